#pragma once

#include <QSize>
#include <QString>

#include <sys/types.h>

namespace zv::testing {

// A virtual X screen (Xvfb) with a window manager (openbox) on it, for the few tests
// that need real window frames, placement and activation.  Started before the
// application, on the first free display of :90 to :99; the test program then uses the
// xcb platform on it.  Both processes end with the object.
class WindowSystem {
public:
    explicit WindowSystem(QSize screen);
    ~WindowSystem();
    WindowSystem(const WindowSystem &) = delete;
    WindowSystem &operator=(const WindowSystem &) = delete;

    bool running() const { return m_wm > 0; }
    // Why there is no window system (a program missing, a server that did not start).
    const QString &problem() const { return m_problem; }
    QSize screenSize() const { return m_screen; }

private:
    bool startServer(int display);
    bool startWindowManager(int display);
    void stop();

    QSize m_screen;
    pid_t m_server = -1;
    pid_t m_wm = -1;
    QString m_readyFile;
    QString m_problem;
};

// The window system of the running test program (nullptr before main starts it).
const WindowSystem *windowSystem();

} // namespace zv::testing
