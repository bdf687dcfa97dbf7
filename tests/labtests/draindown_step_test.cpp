#include "draindown_fixture.h"

#include "document/remarks.h"
#include "labtests/darekekka.h"
#include "labtests/forms/darekekkaform.h"
#include "labtests/forms/dareshikenform.h"
#include "platform/modalresult.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

namespace {

namespace mr = zv::platform::modalresult;
using zv::document::MemoPlainText;
using zv::labtests::DareJokenDefaultLines;
using zv::labtests::DareKekkaLogic;
using zv::labtests::GetDareJokenDefault;
using zv::labtests::forms::TfDareKekka;
using zv::labtests::forms::TfDareShiken;
using zv::platform::forms::ScriptedModals;

using DrainDownStepTest = DrainDownTest;

QString &remarkOf(zv::document::TLumivex &doc)
{
    return doc.IHaigosekkei.KotuzaiHaigobikouDareJoken;
}

TEST_F(DrainDownStepTest, DefaultRemarkIsStoredAsLinesEachEndingInATab)
{
    const QStringList lines = DareJokenDefaultLines();
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0],
              QStringLiteral("　2.36mm通過質量百分率を基準に設定した３粒度の骨材配合率について、アスファルト"));
    EXPECT_EQ(lines[4], QStringLiteral("のアスファルト量について変曲点が明確になるまで0.5％刻みで試験を追加する。"));
    EXPECT_EQ(GetDareJokenDefault(), lines.join(u'\t') + u'\t');
}

// The step shows each gradation's optimum (upper in Edit1, lower in Edit3) and the remark;
// an empty remark gets the default at once, so it stays in the design after "< 戻る".
TEST_F(DrainDownStepTest, ShowingFillsTheBoxesAndAnEmptyRemarkGetsTheDefault)
{
    doc.IHaigosekkei.DareSiken[0].SaitekiAsRyo = QStringLiteral("4.6");
    doc.IHaigosekkei.DareSiken[1].SaitekiAsRyo = QStringLiteral("4.9");
    doc.IHaigosekkei.DareSiken[2].SaitekiAsRyo = QStringLiteral("5.3");
    TfDareKekka step;
    ScriptedModals modals;
    modals.push([](QDialog &d) {
        d.show();
        EXPECT_EQ(d.findChild<QLineEdit *>(QStringLiteral("Edit1"))->text(), QStringLiteral("5.3"));
        EXPECT_EQ(d.findChild<QLineEdit *>(QStringLiteral("Edit2"))->text(), QStringLiteral("4.9"));
        EXPECT_EQ(d.findChild<QLineEdit *>(QStringLiteral("Edit3"))->text(), QStringLiteral("4.6"));
        // The sheets' results are shown only; the long sentences of the remark wrap.
        for (const char *name : {"Edit1", "Edit2", "Edit3"})
            EXPECT_TRUE(d.findChild<QLineEdit *>(QString::fromLatin1(name))->isReadOnly()) << name;
        EXPECT_NE(d.findChild<QPlainTextEdit *>(QStringLiteral("Memo1"))->lineWrapMode(), QPlainTextEdit::NoWrap);
        EXPECT_EQ(d.findChild<QPlainTextEdit *>(QStringLiteral("Memo1"))->toPlainText(),
                  MemoPlainText(DareJokenDefaultLines()));
        d.done(mr::Yes);
        return mr::Yes;
    });
    EXPECT_EQ(step.showModal(), mr::Yes);
    EXPECT_EQ(remarkOf(doc), GetDareJokenDefault());
    EXPECT_EQ(step.windowTitle(), QStringLiteral("ダレ試験"));
}

// "次へ >" stores the memo lines each followed by a tab and closes with OK; "< 戻る" closes
// with Yes and stores nothing; "文章を初期値に戻す" stores the default at once.
TEST_F(DrainDownStepTest, NextStoresTheRemarkBackDoesNot)
{
    remarkOf(doc) = QStringLiteral("条件1\t条件2");
    auto edit = [](const QString &text, const QString &button) {
        return [text, button](QDialog &d) {
            d.show();
            d.findChild<QPlainTextEdit *>(QStringLiteral("Memo1"))->setPlainText(text);
            return ScriptedModals::clickButton(button)(d);
        };
    };
    {
        TfDareKekka step;
        ScriptedModals modals;
        modals.push([](QDialog &d) {
            d.show();
            EXPECT_EQ(d.findChild<QPlainTextEdit *>(QStringLiteral("Memo1"))->toPlainText(),
                      QStringLiteral("条件1\n条件2\n"));
            return ScriptedModals::clickButton(QStringLiteral("BitBtn1"))(d);
        });
        EXPECT_EQ(step.showModal(), mr::Yes);
        EXPECT_EQ(remarkOf(doc), QStringLiteral("条件1\t条件2"));
    }
    {
        TfDareKekka step;
        ScriptedModals modals;
        modals.push(edit(QStringLiteral("温度170℃\n\n養生1時間"), QStringLiteral("BitBtn2")));
        EXPECT_EQ(step.showModal(), mr::Ok);
        EXPECT_EQ(remarkOf(doc), QStringLiteral("温度170℃\t\t養生1時間\t"));
    }
    {
        TfDareKekka step;
        ScriptedModals modals;
        modals.push(edit(QString(), QStringLiteral("BitBtn2")));
        EXPECT_EQ(step.showModal(), mr::Ok);
        EXPECT_EQ(remarkOf(doc), QString());
    }
    {
        TfDareKekka step;
        ScriptedModals modals;
        modals.push([](QDialog &d) {
            d.show();
            d.findChild<QPlainTextEdit *>(QStringLiteral("Memo1"))->setPlainText(QStringLiteral("消える"));
            d.findChild<QPushButton *>(QStringLiteral("Button1"))->click();
            EXPECT_EQ(d.findChild<QPlainTextEdit *>(QStringLiteral("Memo1"))->toPlainText(),
                      MemoPlainText(DareJokenDefaultLines()));
            return ScriptedModals::clickButton(QStringLiteral("BitBtn1"))(d);
        });
        EXPECT_EQ(step.showModal(), mr::Yes);
        EXPECT_EQ(remarkOf(doc), GetDareJokenDefault());
    }
    // The default restored and left with "< 戻る" comes back line for line.
    DareKekkaLogic logic;
    logic.CopyToForm(doc);
    EXPECT_EQ(logic.Memo, DareJokenDefaultLines());
}

// An empty last line of the remark survives when the user edits another line.
TEST_F(DrainDownStepTest, AnEmptyLastLineSurvivesAnEdit)
{
    remarkOf(doc) = QStringLiteral("条件1\t\t");
    TfDareKekka step;
    ScriptedModals modals;
    modals.push([](QDialog &d) {
        d.show();
        auto *memo = d.findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
        memo->moveCursor(QTextCursor::Start);
        memo->insertPlainText(QStringLiteral("追記"));
        return ScriptedModals::clickButton(QStringLiteral("BitBtn2"))(d);
    });
    EXPECT_EQ(step.showModal(), mr::Ok);
    EXPECT_EQ(remarkOf(doc), QStringLiteral("追記条件1\t\t"));
}

// A gradation button opens that gradation's sheet with its caption.  After the sheet
// closes the step's box shows what the design holds: the new optimum after "次へ >", the
// former one after "< 戻る", which stores nothing.
TEST_F(DrainDownStepTest, GradationButtonsOpenTheirSheet)
{
    doc.IHaigosekkei.DareSiken[2].SaitekiAsRyo = QStringLiteral("5.0");
    remarkOf(doc) = QStringLiteral("r\t");
    auto sheetStep = [](const QString &caption, const QString &optimum, const QString &button) {
        return [=](QDialog &d) {
            EXPECT_EQ(d.objectName(), QStringLiteral("fDareShiken"));
            EXPECT_EQ(d.windowTitle(), caption);
            d.show();
            d.findChild<QLineEdit *>(QStringLiteral("Edit7"))->setText(optimum);
            d.findChild<QLineEdit *>(QStringLiteral("Edit5"))->setText(QStringLiteral("表層"));
            return ScriptedModals::clickButton(button)(d);
        };
    };

    TfDareKekka step;
    ScriptedModals modals;
    modals.push([](QDialog &d) {
        d.show();
        auto *upper = d.findChild<QLineEdit *>(QStringLiteral("Edit1"));
        d.findChild<QPushButton *>(QStringLiteral("BitBtn3"))->click(); // back from the sheet
        EXPECT_EQ(upper->text(), QStringLiteral("5.0"));
        d.findChild<QPushButton *>(QStringLiteral("BitBtn3"))->click(); // next
        EXPECT_EQ(upper->text(), QStringLiteral("5.4"));
        d.findChild<QPushButton *>(QStringLiteral("BitBtn5"))->click(); // lower, next
        EXPECT_EQ(d.findChild<QLineEdit *>(QStringLiteral("Edit3"))->text(), QStringLiteral("4.4"));
        return ScriptedModals::clickButton(QStringLiteral("BitBtn1"))(d);
    });
    modals.push(sheetStep(QStringLiteral("ダレ試験　（上方粒度）"), QStringLiteral("9.9"), QStringLiteral("BitBtn2")));
    modals.push(sheetStep(QStringLiteral("ダレ試験　（上方粒度）"), QStringLiteral("5.4"), QStringLiteral("BitBtn3")));
    modals.push(sheetStep(QStringLiteral("ダレ試験　（下方粒度）"), QStringLiteral("4.4"), QStringLiteral("BitBtn3")));
    EXPECT_EQ(step.showModal(), mr::Yes);
    EXPECT_EQ(modals.pendingSteps(), 0);

    const auto &D = doc.IHaigosekkei.DareSiken;
    EXPECT_EQ(D[2].SaitekiAsRyo, QStringLiteral("5.4"));
    EXPECT_EQ(D[2].Youto, QStringLiteral("表層"));
    EXPECT_EQ(D[0].SaitekiAsRyo, QStringLiteral("4.4"));
    EXPECT_EQ(D[1], zv::document::TIDareSiken{});
    EXPECT_EQ(remarkOf(doc), QStringLiteral("r\t"));
    EXPECT_EQ(DareKekkaLogic::SheetCaption(1), QStringLiteral("ダレ試験　（中央粒度）"));
}

// The step stands level with the main window's top, its right edge on the main window's.
TEST_F(DrainDownStepTest, StepIsPlacedAgainstTheMainWindow)
{
    // Inside the 800 x 600 screen of the offscreen platform.
    const QRect mainFrame(40, 50, 740, 540);
    zv::document::session().mainWindowFrame = mainFrame;
    TfDareKekka step;
    ScriptedModals modals;
    QRect frame;
    modals.push([&frame](QDialog &d) {
        d.show();
        frame = d.frameGeometry();
        d.done(mr::Cancel);
        return mr::Cancel;
    });
    EXPECT_EQ(step.showModal(), mr::Cancel);
    zv::document::session().mainWindowFrame = QRect();
    EXPECT_EQ(frame.top(), 50);
    EXPECT_EQ(frame.right(), mainFrame.right());
}

} // namespace
