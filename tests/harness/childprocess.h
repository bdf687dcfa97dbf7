#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Tests that need several copies of the program at once (two engineers saving into one
// data folder) run routines of the test program in processes of their own: the test
// program started again as "<program> --zv-child=<name> <arguments>" runs the routine
// registered under that name instead of the tests and ends with its return value.
namespace zv::testing {

using ChildRoutine = int (*)(const QStringList &arguments);

// Registers a routine at start-up:
//   const zv::testing::ChildRoutineEntry entry("saveRounds", &saveRounds);
struct ChildRoutineEntry {
    ChildRoutineEntry(const char *name, ChildRoutine routine);
};

// In the test main, after the application exists: when the command line asks for a
// routine, runs it and gives its return value (2 for an unknown routine); nothing
// otherwise.
std::optional<int> runChildRoutineIfAsked(int argc, char **argv);

// The arguments that start the test program again running the routine `name` with
// `arguments` (for a test that drives one child process itself).
QStringList childRoutineArguments(const QString &name, const QStringList &arguments);

struct ChildResult {
    int exitCode = -1; // -1: it crashed or did not end in time
    QString output;    // what it wrote to standard output and standard error
};

// Starts one process per argument list, all running the routine `name`, and waits for
// all of them, at most `timeoutMs` in all (a process still running then is killed).  The
// processes start together: each routine should wait for startSignal() (see below) so
// that their work overlaps.
QList<ChildResult> runChildrenTogether(const QString &name, const QList<QStringList> &argumentLists, int timeoutMs);

// For a routine: waits until the parent has started every process (at most 60 s); false
// when the signal never came.
bool waitForStartSignal();

} // namespace zv::testing
