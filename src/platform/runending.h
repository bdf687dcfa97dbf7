#pragma once

#include <chrono>
#include <functional>

// The end of the run asked for by the system: SIGTERM (a logout, a system shutdown, a
// kill), SIGINT (Ctrl+C in a terminal) and SIGHUP (the terminal or the session went
// away).  The program takes these signals itself: the signal handler only notes the
// signal, and the main thread's event loop then ends the run as if its windows were
// closed without questions (platform/forms/application.h, endRunWithoutQuestions).  A
// run whose main thread does not come back to its event loop in time (a command that
// does not return) is ended by a thread of its own, after the routines given to
// atForcedEnd (the database link detaches there).  Files are written whole through a
// temporary file renamed into place (platform/fileio.h), so even that end leaves every
// file as it was or as it was last saved.
namespace zv::platform {

// Catches SIGTERM, SIGINT and SIGHUP from now on (the first call of a process; later
// calls change nothing).  The first such signal calls `endRun` with its number, once, in
// the main thread's event loop; later signals add nothing (a logout sends SIGTERM and
// SIGHUP together).  When the process still runs `grace` after the first signal and has
// not begun to exit, the routines of atForcedEnd run and the process ends at once with
// endingExitCode.  Needs the application object.
void catchEndingSignals(std::function<void(int signal)> endRun,
                        std::chrono::milliseconds grace = std::chrono::seconds(5));

// Adds a routine that a forced end runs before the process ends.  It runs in a thread of
// its own while the main thread may be anywhere: it must not wait for the main thread.
void atForcedEnd(void (*routine)());

// Whether an ending signal came.  From then on nothing asks the user: the message boxes
// and dialogs of dialogs() answer as their close box would, modal forms are not shown.
bool runEnding();

// The exit code of a run ended by this signal: 128 plus its number, as a shell shows it.
int endingExitCode(int signal);

} // namespace zv::platform
