// Test main of the tests that need a window system: a virtual screen of the size in
// ZV_TEST_SCREEN ("1366x768" when unset) with a window manager, started before the
// application.  Without Xvfb or openbox the tests skip and say why.
#include "harness/testenv.h"
#include "windowsystem.h"

#include <QString>

#include <cstdlib>

int main(int argc, char **argv)
{
    QSize screen(1366, 768);
    if (const char *text = std::getenv("ZV_TEST_SCREEN")) {
        const QStringList parts = QString::fromLatin1(text).split(QLatin1Char('x'));
        if (parts.size() == 2 && parts[0].toInt() > 0 && parts[1].toInt() > 0)
            screen = QSize(parts[0].toInt(), parts[1].toInt());
    }
    zv::testing::WindowSystem windows(screen);
    return zv::testing::runTests(argc, argv);
}
