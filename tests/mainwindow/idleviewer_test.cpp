#include "mainwindow/forms/idleviewerform.h"

#include "document/datapath.h"
#include "harness/testenv.h"
#include "platform/dialogs.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using zv::mainwindow::forms::TfView;

// "Button1" shows the data folder's "isiko1.Z04" as XML in the memo; a missing file is
// told in a message box and the memo keeps its text.
TEST(IdleViewerTest, ButtonShowsTheStonePowderFileOfTheDataFolder)
{
    zv::testing::TempDataFolder folder;
    zv::document::DataPath = folder.path();
    zv::platform::ScriptedDialogs dialogs;
    TfView view;
    EXPECT_EQ(view.windowTitle(), QStringLiteral("fView"));
    auto *memo = view.findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
    ASSERT_NE(memo, nullptr);

    view.findChild<QPushButton *>(QStringLiteral("Button1"))->click();
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].kind, QStringLiteral("error"));
    EXPECT_TRUE(memo->toPlainText().isEmpty());

    ASSERT_TRUE(zv::testing::writeBytes(folder.filePath(QStringLiteral("ISIKO1.z04")),
                                        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><石粉><名前>石粉A</名前></石粉>"));
    view.findChild<QPushButton *>(QStringLiteral("Button1"))->click();
    EXPECT_EQ(dialogs.calls().size(), 1);
    EXPECT_TRUE(memo->toPlainText().contains(QStringLiteral("<名前>石粉A</名前>")));
    zv::document::DataPath.clear();
}

} // namespace
