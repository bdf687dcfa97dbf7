#include "mainwindow/forms/porousmainform.h"

#include "document/datapath.h"
#include "harness/testenv.h"

#include <QDir>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

// The window the program opens with can be built and drawn without a screen, narrow
// and with its side panel open; its pictures are kept in the build folder for a look.
TEST(MainWindow, ShowsAndDraws)
{
    zv::testing::IsolatedSettings settings;
    {
        zv::mainwindow::forms::TfPorousMain w;
        w.show();
        EXPECT_TRUE(w.windowTitle().startsWith(QStringLiteral("Zelvaria(国土交通省タイプ) ver.")));
        QImage shot = w.grab().toImage();
        ASSERT_FALSE(shot.isNull());
        EXPECT_TRUE(shot.save(zv::testing::artifactPath(QStringLiteral("mainwindow.png"))));

        w.logic().toggleSidePanel();
        shot = w.grab().toImage();
        ASSERT_FALSE(shot.isNull());
        EXPECT_TRUE(shot.save(zv::testing::artifactPath(QStringLiteral("mainwindow-sidepanel.png"))));
    }
    zv::document::DataPath.clear();
    QDir::setCurrent(zv::testing::sandboxHome());
}

} // namespace
