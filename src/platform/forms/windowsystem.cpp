#include "platform/forms/windowsystem.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <cstdlib>
#include <utility>

#if defined(ZV_HAVE_XCB) && QT_CONFIG(xcb)
#define ZV_PASS_TO_X11 1
#include <xcb/xcb.h>
#endif

namespace zv::platform::forms {

namespace {

int s_passes = 0;

// Waits for the window's first paint event; the call queued then runs once the paint
// pass (the window and its children, drawn and flushed) has ended.  A window that is shown
// but not painted (hidden behind others) has it run a second later all the same.
class FirstPaint : public QObject {
public:
    FirstPaint(QWidget &window, std::function<void()> painted) : QObject(&window), m_painted(std::move(painted))
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && m_painted) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] { run(); });
        } else if (event->type() == QEvent::Show && m_painted) {
            QTimer::singleShot(1000, this, [this] { run(); });
        }
        return false;
    }

private:
    void run()
    {
        if (std::function<void()> painted = std::exchange(m_painted, {}))
            painted();
    }

    std::function<void()> m_painted;
};

} // namespace

void passWindowSystemChanges()
{
    ++s_passes;
#if defined(ZV_PASS_TO_X11)
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t *connection = x11->connection();
    // A request with a reply: it is sent with everything before it, and the reply comes
    // only after the server has handled those.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
#endif
}

int windowSystemPasses()
{
    return s_passes;
}

void whenFirstPainted(QWidget &window, std::function<void()> painted)
{
    new FirstPaint(window, std::move(painted));
}

} // namespace zv::platform::forms
