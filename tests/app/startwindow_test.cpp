#include "mainwindow/forms/startwindow.h"

#include "harness/testenv.h"

#include <QDir>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

// The window the program opens with can be built and drawn without a screen; its
// picture is kept in the build folder for a look.
TEST(StartWindow, ShowsAndDraws)
{
    zv::mainwindow::forms::StartWindow w;
    w.show();
    EXPECT_TRUE(w.windowTitle().startsWith(QStringLiteral("Zelvaria(国交省)ver.")));
    const QImage shot = w.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(zv::testing::artifactPath(QStringLiteral("startwindow.png"))));
}

} // namespace
