#pragma once

#include <functional>

class QWidget;

// What the program tells the window system outside its event loop.  A command that
// blocks the thread (a database attachment, a file read) shows the busy cursor first; the
// change goes to the display server only when the connection's buffer is sent, which the
// event loop would do after the command: passWindowSystemChanges sends it at once and
// waits until the server has handled it, so that the cursor is what the user sees while
// the thread blocks.
namespace zv::platform::forms {

// Sends the requests made so far to the window system and returns when it has handled
// them (an X11 round trip).  Nothing on a platform without such a connection (offscreen).
void passWindowSystemChanges();

// Counts the calls of passWindowSystemChanges in this run, for tests.
int windowSystemPasses();

// Runs `painted` once, from the event loop, right after the first paint of the window
// (its contents drawn and handed to the window system), or a second after the window was
// shown should no paint come (a window hidden behind others).  Nothing when the window is
// deleted before.
void whenFirstPainted(QWidget &window, std::function<void()> painted);

} // namespace zv::platform::forms
