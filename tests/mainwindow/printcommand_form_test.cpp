#include "document/masterdatafixture.h"
#include "mainwindow/forms/porousmainform.h"
#include "mainwindow/forms/programforms.h"
#include "platform/dialogs.h"
#include "platform/forms/modalform.h"
#include "platform/forms/previewwindow.h"
#include "platform/modalresult.h"
#include "reports/printerfake.h"
#include "support/usersettings.h"

#include <QAction>
#include <QMenuBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using zv::platform::forms::PreviewWindow;
using zv::platform::forms::ScriptedModals;
namespace mr = zv::platform::modalresult;
using PrintCommandFormTest = MasterDataTest;

// As a user: "印刷" (the tool button and the menu entry), the print settings, then
// "プレビュー" shows the maximised preview of the open design; "印 刷" without a printer
// says so; "閉じる" builds nothing.
TEST_F(PrintCommandFormTest, FromTheMainWindow)
{
    zv::support::WriteRegString(QStringLiteral("RW58FilePath"), folder.path());
    zv::mainwindow::forms::TfPorousMain w;
    zv::mainwindow::forms::attachProgramForms(w);
    FakePrinters none; // installed after the program's printers: no printer at all
    w.show();
    w.logic().setEditText(1, QStringLiteral("印刷される名前"));

    auto *tool = w.findChild<QToolButton *>(QStringLiteral("SpeedButton3"));
    ASSERT_NE(tool, nullptr);
    QAction *menuEntry = nullptr;
    for (QAction *a : w.findChildren<QAction *>())
        if (a->text() == QStringLiteral("印刷(&P)"))
            menuEntry = a;
    ASSERT_NE(menuEntry, nullptr);

    {
        ScriptedModals modals;
        zv::platform::ScriptedDialogs dialogs;
        modals.push(ScriptedModals::clickButton(QStringLiteral("Button1")));
        bool maximised = false;
        QString caption;
        modals.push([&](QDialog &d) {
            maximised = (dynamic_cast<PreviewWindow &>(d).windowState() & Qt::WindowMaximized) != 0;
            caption = d.windowTitle();
            return mr::Cancel;
        });
        tool->click();
        EXPECT_EQ(modals.shown(), (QStringList{QStringLiteral("fprinterset"), QStringLiteral("PreviewWindow")}));
        EXPECT_TRUE(maximised);
        EXPECT_EQ(caption, QStringLiteral("Zelvaria")); // the report's title
        // The window's inputs went into the design first.
        EXPECT_EQ(w.logic().CurrentDoc().PrintName, QStringLiteral("印刷される名前"));
    }
    {
        ScriptedModals modals;
        zv::platform::ScriptedDialogs dialogs;
        modals.push(ScriptedModals::clickButton(QStringLiteral("Button2")));
        menuEntry->trigger();
        EXPECT_EQ(modals.shown(), QStringList{QStringLiteral("fprinterset")});
        ASSERT_EQ(dialogs.calls().size(), 1);
        EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("プリンタが登録されていません"));
    }
    {
        ScriptedModals modals;
        zv::platform::ScriptedDialogs dialogs;
        modals.push(ScriptedModals::clickButton(QStringLiteral("Button4")));
        tool->click();
        EXPECT_EQ(modals.shown(), QStringList{QStringLiteral("fprinterset")});
        EXPECT_TRUE(dialogs.calls().isEmpty());
    }
}

} // namespace
