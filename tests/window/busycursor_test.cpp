// The busy cursor of database work as the display shows it, read through a connection
// of the test's own to the display server (XFixes) while the program's thread holds the
// busy indication and does not return to its event loop, as it does while it waits for
// the database.
#include "windowsystem.h"

#include "qclink/busywait.h"
#include "qclink/forms/busycursor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWidget>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <functional>
#include <thread>

// Last: Xlib defines macros (None, Bool, Status) that other headers use as names.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

namespace {

using namespace zv::qclink;

void pause(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
}

// The shape of the cursor the display shows now: its size and hot spot.  (The pixels
// would not do: the wait cursor of a theme is animated.)
using Shape = std::array<int, 4>;

Shape shownCursor(Display *display)
{
    XFixesCursorImage *image = XFixesGetCursorImage(display);
    if (!image)
        return {};
    const Shape shape{int(image->width), int(image->height), int(image->xhot), int(image->yhot)};
    XFree(image);
    return shape;
}

// Waits, with the thread asleep and no event processed, until the display shows that
// shape (a cursor takes a moment to appear on the screen); false after half a second.
bool showsWithoutEvents(Display *display, const Shape &shape)
{
    for (int i = 0; i < 50; ++i) {
        if (shownCursor(display) == shape)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(BusyCursorOnTheDisplay, ShowsWhileTheThreadWorksWithoutItsEventLoop)
{
    const zv::testing::WindowSystem *ws = zv::testing::windowSystem();
    if (!ws || !ws->running())
        GTEST_SKIP() << "no window system: " << (ws ? ws->problem().toStdString() : "not started");
    Display *display = XOpenDisplay(nullptr);
    ASSERT_TRUE(display);
    int event = 0, error = 0;
    ASSERT_TRUE(XFixesQueryExtension(display, &event, &error));

    QWidget window;
    window.setGeometry(100, 100, 400, 300);
    window.show();
    pause(300);
    // The pointer over the window.
    const QPoint centre = window.mapToGlobal(window.rect().center());
    XWarpPointer(display, 0, DefaultRootWindow(display), 0, 0, 0, 0, centre.x(), centre.y());
    XSync(display, False);
    pause(200);
    const Shape idle = shownCursor(display);
    // The wait cursor as the window's own, passed on by the event loop.
    window.setCursor(Qt::WaitCursor);
    pause(200);
    const Shape wait = shownCursor(display);
    window.unsetCursor();
    pause(200);
    ASSERT_NE(wait, idle);
    ASSERT_EQ(shownCursor(display), idle);

    const BusyIndicator before = setBusyIndicator({});
    zv::qclink::forms::installBusyCursor();
    {
        const BusyIndication busy;
        // From here on no event is processed while the indication lasts.
        EXPECT_TRUE(showsWithoutEvents(display, wait)) << "the busy cursor did not reach the display";
    }
    EXPECT_TRUE(showsWithoutEvents(display, idle)) << "the busy cursor stayed after the work";
    setBusyIndicator(before);
    XCloseDisplay(display);
}

} // namespace
