#include "mainwindow/forms/porousmainform.h"

#include "document/masterdatafixture.h"
#include "platform/dialogs.h"
#include "platform/modalresult.h"
#include "reports/printersettings.h"
#include "support/usersettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

using zv::document::session;
using zv::mainwindow::WizardStep;
using zv::mainwindow::forms::TfPorousMain;

using PorousMainFormTest = MasterDataTest;

// The window builds over its data folder and publishes its design and name box to the
// session; ">" widens it to uncover the step buttons and "<" narrows it again; a step
// button runs the wizard from its step with saving; a name refused from the list puts
// the name box back.
TEST_F(PorousMainFormTest, BuildsTogglesAndForwards)
{
    zv::support::WriteRegString(QStringLiteral("RW58FilePath"), folder.path());
    TfPorousMain w;
    w.show();
    EXPECT_EQ(session().CurrentDoc, &w.logic().CurrentDoc());
    EXPECT_TRUE(w.windowTitle().startsWith(QStringLiteral("Zelvaria(国土交通省タイプ) ver.")));
    EXPECT_EQ(w.findChild<QLineEdit *>(QStringLiteral("Edit3"))->text(), QStringLiteral("17"));

    auto *side = w.findChild<QPushButton *>(QStringLiteral("BitBtn48"));
    ASSERT_NE(side, nullptr);
    QPushButton *step3 = w.stepButton(3);
    ASSERT_NE(step3, nullptr);
    EXPECT_EQ(step3->text(), QStringLiteral("改質材混入率"));
    const auto uncovered = [&] { return w.centralWidget()->rect().contains(step3->geometry()); };
    EXPECT_EQ(side->text(), QStringLiteral(">"));
    EXPECT_EQ(w.width(), 485 - 6);
    EXPECT_FALSE(uncovered());
    side->click();
    EXPECT_EQ(side->text(), QStringLiteral("<"));
    EXPECT_EQ(w.logic().windowWidth(), 680);
    EXPECT_EQ(w.width(), 680 - 6);
    EXPECT_TRUE(uncovered());
    side->click();
    EXPECT_EQ(w.width(), 485 - 6);
    EXPECT_FALSE(w.logic().WFlag());

    auto *name = w.findChild<QComboBox *>(QStringLiteral("ComboBox1"));
    name->lineEdit()->setText(QStringLiteral("排水13"));
    emit name->lineEdit()->textEdited(QStringLiteral("排水13"));
    EXPECT_EQ(session().mixtureName, QStringLiteral("排水13"));
    auto *second = w.findChild<QCheckBox *>(QStringLiteral("CheckBox2"));
    // The caption says which sheet step 12 shows, whole inside the narrow window; the
    // tooltip says more.
    EXPECT_EQ(second->text(), QStringLiteral("透水試験を透水性アスファルト混合物の様式にする"));
    EXPECT_LE(second->sizeHint().width(), second->width());
    EXPECT_LE(second->geometry().right(), w.width());
    EXPECT_TRUE(second->toolTip().contains(QStringLiteral("手順12"))) << second->toolTip().toStdString();
    second->click();
    EXPECT_TRUE(session().secondPermeabilitySheet);

    std::vector<int> steps;
    w.logic().steps().setRunner(3, [&](const WizardStep &step) {
        steps.push_back(step.number);
        EXPECT_TRUE(QFile::exists(file(QStringLiteral("排水13.KGoz"))));
        return zv::platform::modalresult::Cancel;
    });
    step3->click();
    EXPECT_EQ(steps, std::vector<int>{3});

    zv::platform::ScriptedDialogs dialogs;
    name->addItem(QStringLiteral("別の設計"));
    name->setCurrentIndex(0);
    EXPECT_EQ(name->currentText(), QStringLiteral("別の設計"));
    emit name->activated(0);
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("標準プラントを設定してください。"));
    EXPECT_EQ(name->currentText(), QStringLiteral("排水13"));
    EXPECT_EQ(session().mixtureName, QStringLiteral("排水13"));
}

// Closing the window offers unsaved changes for saving: Cancel keeps the window open,
// No closes it; an unchanged design closes without a question.
TEST_F(PorousMainFormTest, ClosingAsksAboutUnsavedChanges)
{
    zv::support::WriteRegString(QStringLiteral("RW58FilePath"), folder.path());
    zv::platform::ScriptedDialogs dialogs;
    TfPorousMain w;
    w.show();
    EXPECT_TRUE(w.close());
    EXPECT_TRUE(dialogs.calls().isEmpty());

    w.show();
    auto *print = w.findChild<QLineEdit *>(QStringLiteral("Edit1"));
    print->setText(QStringLiteral("未保存の印刷名"));
    emit print->textEdited(print->text());
    dialogs.answerButton(zv::platform::modalresult::Cancel);
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("変更を保存しますか？"));
    dialogs.answerButton(zv::platform::modalresult::No);
    EXPECT_TRUE(w.close());
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
}

} // namespace

namespace {

// The notice of a printed report, long name and all, fits the status bar: its end "へ送り
// ました。" shows, shortened in the middle, the whole text in the tip.  The window keeps
// its size and its client area shows as much as before, narrow or widened.
TEST_F(PorousMainFormTest, PrintedNoticeFitsAndTheWindowKeepsItsSize)
{
    zv::mainwindow::forms::TfPorousMain w;
    w.show();
    auto *scroll = qobject_cast<QScrollArea *>(w.centralWidget());
    ASSERT_NE(scroll, nullptr);
    auto *label = w.findChild<QLabel *>(QStringLiteral("NoticeLabel"));
    ASSERT_NE(label, nullptr);
    const QString notice = zv::reports::printedMessage(
        QStringLiteral("排水性アスファルト混合物（13）国道１２３号線　上り車線　第２工区　試験練り"), 12,
        QStringLiteral("Cups-PDF-Printer-On-The-Laboratory-Server"));
    for (const bool wide : {false, true}) {
        SCOPED_TRACE(wide ? "wide" : "narrow");
        if (wide != (w.width() > zv::mainwindow::PorousMainLogic::NarrowWidth))
            w.findChild<QPushButton *>(QStringLiteral("BitBtn48"))->click();
        QCoreApplication::processEvents();
        const QSize before = w.size();
        const QSize viewport = scroll->viewport()->size();
        const bool scrolls = scroll->verticalScrollBar()->isVisible() || scroll->horizontalScrollBar()->isVisible();
        w.showNotice(notice);
        QCoreApplication::processEvents();
        EXPECT_EQ(w.size(), before);
        // The client area shows as much as before: no scroll bar came with the notice.
        EXPECT_EQ(scroll->viewport()->size(), viewport);
        EXPECT_EQ(scroll->verticalScrollBar()->isVisible() || scroll->horizontalScrollBar()->isVisible(), scrolls);
        EXPECT_EQ(w.noticeText(), notice);
        EXPECT_TRUE(label->text().endsWith(QStringLiteral("へ送りました。"))) << label->text().toStdString();
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width());
        EXPECT_EQ(label->toolTip(), notice);
        // A short notice is shown whole.
        w.showNotice(QStringLiteral("印刷しました。"));
        EXPECT_EQ(label->text(), QStringLiteral("印刷しました。"));
        EXPECT_EQ(w.size(), before);
    }
}

} // namespace
