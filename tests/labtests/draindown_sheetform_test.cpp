#include "draindown_fixture.h"
#include "harness/gridtyping.h"

#include "document/forms/shimeiform.h"
#include "labtests/forms/dareshikenform.h"
#include "platform/dialogs.h"
#include "platform/forms/stringgridview.h"
#include "platform/modalresult.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>

namespace {

using gridtyping::sendKey;
using gridtyping::typeAndEnter;

namespace mr = zv::platform::modalresult;
using zv::labtests::DareShikenLogic;
using zv::labtests::forms::TfDareShiken;
using zv::platform::ScriptedDialogs;
using zv::platform::forms::ScriptedModals;
using zv::platform::forms::StringGridView;
using L = DareShikenLogic;

class DrainDownSheetFormTest : public DrainDownTest {
protected:
    void SetUp() override
    {
        DrainDownTest::SetUp();
        doc.IHaigosekkei.DareSiken[1].KongoOndo = QStringLiteral("170");
        sheet.setNumber(1);
        sheet.show();
        view = sheet.findChild<StringGridView *>(QStringLiteral("SS1"));
        ASSERT_NE(view, nullptr);
    }
    QString cell(int col, int row) { return sheet.logic().grid().cell(col, row); }

    TfDareShiken sheet;
    StringGridView *view = nullptr;
};

// Typing masses into the grid and pressing Enter recomputes the specimen and the mean;
// typing alone and showing the sheet do not.
TEST_F(DrainDownSheetFormTest, TypingIntoACellAndPressingEnterRecomputes)
{
    EXPECT_EQ(sheet.findChild<QLineEdit *>(QStringLiteral("Edit3"))->text(), QStringLiteral("170"));
    auto &grid = sheet.logic().grid();
    const int r = L::firstRow(0);
    grid.setCurrentCell(L::ColUkezara, r);
    typeAndEnter(*view, QStringLiteral("100"));
    EXPECT_EQ(cell(L::ColSiryo, r), QString()); // the container with sample is missing

    grid.setCurrentCell(L::ColUkePlusSiryo, r);
    typeAndEnter(*view, QStringLiteral("600"));
    grid.setCurrentCell(L::ColBat, r);
    typeAndEnter(*view, QStringLiteral("104.5"));
    EXPECT_EQ(cell(L::ColSiryo, r), QStringLiteral("500.0"));
    EXPECT_EQ(cell(L::ColZanryu, r), QStringLiteral("4.5"));
    EXPECT_EQ(cell(L::ColDare, r), QStringLiteral("0.90"));
    EXPECT_EQ(cell(L::ColDare, L::averageRow(0)), QStringLiteral("0.90"));

    // A zero sample mass is reported in the status bar, not by stopping the sheet.
    grid.setCurrentCell(L::ColUkePlusSiryo, r + 1);
    typeAndEnter(*view, QStringLiteral("5"));
    grid.setCurrentCell(L::ColBat, r + 1);
    typeAndEnter(*view, QStringLiteral("5"));
    grid.setCurrentCell(L::ColUkezara, r + 1);
    typeAndEnter(*view, QStringLiteral("5"));
    auto *status = sheet.findChild<QStatusBar *>();
    EXPECT_EQ(status->currentMessage(), QStringLiteral("試料質量が0のため損失率を計算できません：1ページの2番"));
    EXPECT_EQ(cell(L::ColDare, r + 1), QString());

    // The binder content plots the page, the chart follows the next edit.
    grid.setCurrentCell(L::ColAsRyo, r);
    typeAndEnter(*view, QStringLiteral("4.5"));
    EXPECT_EQ(sheet.logic().graph().DataCount(), 1);
}

// Enter goes down to the next input cell, so masses typed row by row each fill a row;
// past a page's last specimen it skips the mean row, past the column's last cell it goes
// to the top of the next column.
TEST_F(DrainDownSheetFormTest, EnterMovesToTheNextInputCellBelow)
{
    auto &grid = sheet.logic().grid();
    const int r = L::firstRow(0);
    grid.setCurrentCell(L::ColUkezara, r);
    for (const char *mass : {"100", "101", "102", "103", "104", "110"})
        typeAndEnter(*view, QString::fromLatin1(mass));
    EXPECT_EQ(cell(L::ColUkezara, r), QStringLiteral("100"));
    EXPECT_EQ(cell(L::ColUkezara, r + 4), QStringLiteral("104"));
    EXPECT_EQ(cell(L::ColUkezara, L::averageRow(0)), QString());
    EXPECT_EQ(cell(L::ColUkezara, L::firstRow(1)), QStringLiteral("110"));
    EXPECT_EQ(gridtyping::currentCell(*view), QStringLiteral("%1,%2").arg(L::ColUkezara).arg(L::firstRow(1) + 1));

    // The binder content is one merged cell per page: Enter goes to the next page's.
    grid.setCurrentCell(L::ColAsRyo, r);
    typeAndEnter(*view, QStringLiteral("4.0"));
    EXPECT_EQ(gridtyping::currentCell(*view), QStringLiteral("%1,%2").arg(L::ColAsRyo).arg(L::firstRow(1)));

    // Past the last page the computed sample mass column is passed over.
    grid.setCurrentCell(L::ColUkePlusSiryo, L::firstRow(9) + 4);
    typeAndEnter(*view, QStringLiteral("600"));
    EXPECT_EQ(cell(L::ColUkePlusSiryo, L::firstRow(9) + 4), QStringLiteral("600"));
    EXPECT_EQ(gridtyping::currentCell(*view), QStringLiteral("%1,%2").arg(L::ColBat).arg(L::firstRow(0)));
}

// The computed columns ③ ⑤ ⑥ and the mean rows take no typing: Tab out of ④ moves onto
// ⑤ without opening an editor there, and a key typed on it changes nothing.
TEST_F(DrainDownSheetFormTest, TheComputedColumnsTakeNoTyping)
{
    auto &grid = sheet.logic().grid();
    for (int page : {0, 9}) {
        for (int row = L::firstRow(page); row <= L::averageRow(page); ++row) {
            const bool mean = row == L::averageRow(page);
            for (int col = L::ColAsRyo; col < L::ColCount; ++col) {
                const bool computed = col == L::ColSiryo || col == L::ColZanryu || col == L::ColDare;
                EXPECT_EQ(grid.isCellEditable(col, row), !mean && !computed) << col << "," << row;
            }
        }
    }

    const int r = L::firstRow(0);
    view->setFocus();
    grid.setCurrentCell(L::ColBat, r);
    sendKey(view, '1', QStringLiteral("1"));
    QLineEdit *editor = nullptr;
    for (QLineEdit *e : view->viewport()->findChildren<QLineEdit *>())
        if (!e->isHidden())
            editor = e;
    ASSERT_NE(editor, nullptr);
    sendKey(editor, '0', QStringLiteral("0"));
    sendKey(editor, Qt::Key_Tab);
    EXPECT_EQ(cell(L::ColBat, r), QStringLiteral("10"));
    EXPECT_EQ(gridtyping::currentCell(*view), QStringLiteral("%1,%2").arg(L::ColZanryu).arg(r));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    sendKey(view, '7', QStringLiteral("7"));
    for (QLineEdit *e : view->viewport()->findChildren<QLineEdit *>())
        EXPECT_TRUE(e->isHidden());
    EXPECT_EQ(cell(L::ColZanryu, r), QString());
}

// Cut, paste and delete of the grid menu and the arrow keys recompute; copy does not.
TEST_F(DrainDownSheetFormTest, GridCommandsThatChangeCellsRecompute)
{
    auto &grid = sheet.logic().grid();
    const int r = L::firstRow(1);
    grid.setCell(L::ColUkezara, r, QStringLiteral("100.0"));
    grid.setCell(L::ColUkePlusSiryo, r, QStringLiteral("600.0"));
    grid.setCurrentCell(L::ColUkezara, r);
    view->runClipboardCommand(StringGridView::ClipboardCommand::Copy);
    EXPECT_EQ(cell(L::ColSiryo, r), QString());
    view->runClipboardCommand(StringGridView::ClipboardCommand::Delete);
    EXPECT_EQ(cell(L::ColSiryo, r), QString());
    view->runClipboardCommand(StringGridView::ClipboardCommand::Paste);
    EXPECT_EQ(cell(L::ColUkezara, r), QStringLiteral("100.0"));
    EXPECT_EQ(cell(L::ColSiryo, r), QStringLiteral("500.0"));
    grid.setCurrentCell(L::ColBat, r);
    view->runClipboardCommand(StringGridView::ClipboardCommand::Paste);
    EXPECT_EQ(cell(L::ColBat, r), QStringLiteral("100.0"));
    EXPECT_EQ(cell(L::ColZanryu, r), QStringLiteral("0.0"));

    // Moving with an arrow key recomputes; other keys do not.
    grid.setCell(L::ColUkezara, r + 1, QStringLiteral("50.0"));
    grid.setCell(L::ColUkePlusSiryo, r + 1, QStringLiteral("100.0"));
    sendKey(view, Qt::Key_Shift);
    EXPECT_EQ(cell(L::ColSiryo, r + 1), QString());
    sendKey(view, Qt::Key_Down);
    EXPECT_EQ(cell(L::ColSiryo, r + 1), QStringLiteral("50.0"));

    // The page box brings the page's first specimen row forward.
    sheet.findChild<QSpinBox *>(QStringLiteral("SpinEdit1"))->setValue(3);
    EXPECT_EQ(grid.currentRow(), 14);
    EXPECT_EQ(grid.currentCol(), 1);
}

// A comma typed for a decimal point ("1319,9") is refused with a message naming the
// cell: the cell keeps what it held, nothing is computed from it and Enter leaves the
// cell current for the value to be typed again.  A thousands comma ("1,319.9") is taken
// and the cell keeps the number without it; "次へ >" stores what the sheet took.
TEST_F(DrainDownSheetFormTest, CommaForADecimalPointIsRefused)
{
    ScriptedDialogs dialogs;
    auto &grid = sheet.logic().grid();
    const int r = L::firstRow(0) + 2;
    typeAndEnter(*view, L::ColUkezara, r, QStringLiteral("319.9"));
    typeAndEnter(*view, L::ColUkePlusSiryo, r, QStringLiteral("1319,9"));
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].kind, QStringLiteral("error"));
    EXPECT_EQ(
        dialogs.calls()[0].text,
        QStringLiteral("②容器+試料（3行目）に入力された「1319,9」は数値として読めないため、入力を取り消しました。\n"
                       "カンマ「,」は3桁ごとの区切り（1,319.9 など）にだけ使えます。"
                       "小数点は「.」で入力してください。"));
    EXPECT_EQ(cell(L::ColUkePlusSiryo, r), QString());
    EXPECT_EQ(cell(L::ColSiryo, r), QString());
    EXPECT_EQ(gridtyping::currentCell(*view), QStringLiteral("%1,%2").arg(L::ColUkePlusSiryo).arg(r));

    // Typed again over a value, the value stays.
    typeAndEnter(*view, L::ColUkePlusSiryo, r, QStringLiteral("1319.9"));
    EXPECT_EQ(cell(L::ColSiryo, r), QStringLiteral("1000.0"));
    typeAndEnter(*view, L::ColUkePlusSiryo, r, QStringLiteral("1,3199"));
    EXPECT_EQ(dialogs.calls().size(), 2);
    EXPECT_EQ(cell(L::ColUkePlusSiryo, r), QStringLiteral("1319.9"));
    EXPECT_EQ(cell(L::ColSiryo, r), QStringLiteral("1000.0"));

    // The binder content is named by its caption and the page's first row.
    typeAndEnter(*view, L::ColAsRyo, L::firstRow(1), QStringLiteral("4,5"));
    ASSERT_EQ(dialogs.calls().size(), 3);
    EXPECT_TRUE(dialogs.calls()[2].text.startsWith(QStringLiteral("ﾊﾞｲﾝﾀﾞ量（7行目）に入力された「4,5」")))
        << dialogs.calls()[2].text.toStdString();
    EXPECT_EQ(cell(L::ColAsRyo, L::firstRow(1)), QString());

    // A pasted one is refused as well.
    QGuiApplication::clipboard()->setText(QStringLiteral("1319,9"));
    grid.setCurrentCell(L::ColUkePlusSiryo, r + 1);
    view->runClipboardCommand(StringGridView::ClipboardCommand::Paste);
    EXPECT_EQ(dialogs.calls().size(), 4);
    EXPECT_EQ(cell(L::ColUkePlusSiryo, r + 1), QString());

    typeAndEnter(*view, L::ColUkePlusSiryo, r, QStringLiteral("1,319.9"));
    EXPECT_EQ(cell(L::ColUkePlusSiryo, r), QStringLiteral("1319.9"));
    typeAndEnter(*view, L::ColBat, r, QStringLiteral("324.4"));
    EXPECT_EQ(dialogs.calls().size(), 4);
    EXPECT_EQ(cell(L::ColSiryo, r), QStringLiteral("1000.0"));
    EXPECT_EQ(cell(L::ColZanryu, r), QStringLiteral("4.5"));
    EXPECT_EQ(cell(L::ColDare, r), QStringLiteral("0.45"));

    sheet.findChild<QPushButton *>(QStringLiteral("BitBtn3"))->click();
    EXPECT_EQ(dialogs.calls().size(), 4);
    const auto &stored = doc.IHaigosekkei.DareSiken[1].SikenData[0];
    EXPECT_EQ(stored.UkePlusSiryo[2], QStringLiteral("1319.9"));
    EXPECT_EQ(stored.Siryo[2], QStringLiteral("1000.0"));
    EXPECT_EQ(stored.Dare[5], QStringLiteral("0.45"));
}

// A mass typed with the range mark for its point ("512_3" for 512.3) or with a mark left
// over ("2.65_") is refused like any text that is no number: the cell keeps its mass and
// the loss rate stays that of the masses shown (read as 5123 it was 0.16 % for 1.60 %,
// read as 2.65 it was -85.11 %).
TEST_F(DrainDownSheetFormTest, RangeMarkInAMassIsRefused)
{
    ScriptedDialogs dialogs;
    const int r = L::firstRow(0);
    typeAndEnter(*view, L::ColUkezara, r, QStringLiteral("12.3"));
    typeAndEnter(*view, L::ColUkePlusSiryo, r, QStringLiteral("512.3"));
    typeAndEnter(*view, L::ColBat, r, QStringLiteral("20.3"));
    EXPECT_EQ(cell(L::ColDare, r), QStringLiteral("1.60"));
    for (const char16_t *typed : {u"512_3", u"2.65_", u"５１２＿３", u"_"}) {
        const QString text = QString::fromUtf16(typed);
        SCOPED_TRACE(text.toStdString());
        const qsizetype before = dialogs.calls().size();
        typeAndEnter(*view, L::ColUkePlusSiryo, r, text);
        ASSERT_EQ(dialogs.calls().size(), before + 1);
        EXPECT_TRUE(dialogs.calls().last().text.startsWith(QStringLiteral("②容器+試料（1行目）に入力された「") + text +
                                                           QStringLiteral("」は数値として読めないため")))
            << dialogs.calls().last().text.toStdString();
        EXPECT_EQ(cell(L::ColUkePlusSiryo, r), QStringLiteral("512.3"));
        EXPECT_EQ(cell(L::ColSiryo, r), QStringLiteral("500.0"));
        EXPECT_EQ(cell(L::ColDare, r), QStringLiteral("1.60"));
    }
    sheet.findChild<QPushButton *>(QStringLiteral("BitBtn3"))->click();
    const auto &stored = doc.IHaigosekkei.DareSiken[1].SikenData[0];
    EXPECT_EQ(stored.UkePlusSiryo[0], QStringLiteral("512.3"));
    EXPECT_EQ(stored.Dare[0], QStringLiteral("1.60"));
}

// The box "最適アスファルト量" is read by the typed-number rule when "次へ >" stores the
// sheet: a comma is refused with a message naming the box, the sheet stays open with
// what was typed and nothing is stored; a full-width number is stored in its plain form.
TEST_F(DrainDownSheetFormTest, OptimumBinderContentIsTakenByTheTypedNumberRule)
{
    ScriptedDialogs dialogs;
    auto *optimum = sheet.findChild<QLineEdit *>(QStringLiteral("Edit7"));
    ASSERT_NE(optimum, nullptr);
    auto &stored = doc.IHaigosekkei.DareSiken[1];
    stored.SaitekiAsRyo = QStringLiteral("5.0");
    optimum->setText(QStringLiteral("5,3"));
    sheet.findChild<QPushButton *>(QStringLiteral("BitBtn3"))->click();
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_TRUE(dialogs.calls()[0].text.startsWith(QStringLiteral(
        "最適アスファルト量に入力された「5,3」は数値として読めません。\nこの欄ではカンマ「,」は使えません。")))
        << dialogs.calls()[0].text.toStdString();
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_EQ(optimum->text(), QStringLiteral("5,3"));
    EXPECT_EQ(stored.SaitekiAsRyo, QStringLiteral("5.0"));

    optimum->setText(QStringLiteral("５．３"));
    sheet.findChild<QPushButton *>(QStringLiteral("BitBtn3"))->click();
    EXPECT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(stored.SaitekiAsRyo, QStringLiteral("5.3"));
    EXPECT_EQ(optimum->text(), QStringLiteral("5.3"));
}

// "試験者" takes the name chosen in the tester form; "次へ >" registers it, stores the
// sheet and closes with OK; "< 戻る" stores nothing.
TEST_F(DrainDownSheetFormTest, TesterButtonAndNextStoreTheSheet)
{
    sheet.hide();
    ScriptedModals modals;
    modals.push([](QDialog &d) {
        d.show();
        d.findChild<QPushButton *>(QStringLiteral("BitBtn4"))->click();
        d.findChild<QLineEdit *>(QStringLiteral("Edit7"))->setText(QStringLiteral("9.9"));
        return ScriptedModals::clickButton(QStringLiteral("BitBtn2"))(d);
    });
    modals.push([](QDialog &d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("fShimei"));
        d.show();
        d.findChild<QComboBox *>(QStringLiteral("ComboBox1"))->setEditText(QStringLiteral("山田"));
        return ScriptedModals::clickButton(QStringLiteral("AdoptButton"))(d);
    });
    EXPECT_EQ(sheet.showModal(), mr::Yes);
    EXPECT_EQ(sheet.findChild<QComboBox *>(QStringLiteral("ComboBox1"))->currentText(), QStringLiteral("山田"));
    EXPECT_EQ(doc.IHaigosekkei.DareSiken[1].SaitekiAsRyo, QString());
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("山田.K04"))));

    modals.push([](QDialog &d) {
        d.show();
        d.findChild<QComboBox *>(QStringLiteral("ComboBox1"))->setEditText(QStringLiteral("山田"));
        d.findChild<QLineEdit *>(QStringLiteral("Edit7"))->setText(QStringLiteral("4.8"));
        return ScriptedModals::clickButton(QStringLiteral("BitBtn3"))(d);
    });
    EXPECT_EQ(sheet.showModal(), mr::Ok);
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("山田.K04"))));
    EXPECT_EQ(doc.IHaigosekkei.DareSiken[1].Sikensya, QStringLiteral("山田"));
    EXPECT_EQ(doc.IHaigosekkei.DareSiken[1].SaitekiAsRyo, QStringLiteral("4.8"));
    EXPECT_EQ(doc.IHaigosekkei.DareSiken[1].KongoOndo, QStringLiteral("170"));

    // A refused store is told in a message box and keeps the sheet open.
    ScriptedDialogs dialogs;
    modals.push([](QDialog &d) {
        d.show();
        d.findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(QStringLiteral("2024/02/30"));
        d.findChild<QLineEdit *>(QStringLiteral("Edit7"))->setText(QStringLiteral("5.5"));
        EXPECT_EQ(ScriptedModals::clickButton(QStringLiteral("BitBtn3"))(d), mr::None);
        d.done(mr::Cancel);
        return mr::Cancel;
    });
    EXPECT_EQ(sheet.showModal(), mr::Cancel);
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].kind, QStringLiteral("error"));
    EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("試験年月日「2024/02/30」は日付として読めません。"));
    EXPECT_EQ(doc.IHaigosekkei.DareSiken[1].SaitekiAsRyo, QStringLiteral("4.8"));
}

// The tangent buttons: the pressed one turns bold and the two others are disabled until
// it is pressed again.  Without a simulation form installed its button is disabled.
TEST_F(DrainDownSheetFormTest, TangentButtonsAndSimulationHook)
{
    auto *intersection = sheet.findChild<QPushButton *>(QStringLiteral("BitBtn5"));
    auto *tangent1 = sheet.findChild<QPushButton *>(QStringLiteral("BitBtn6"));
    auto *tangent2 = sheet.findChild<QPushButton *>(QStringLiteral("BitBtn7"));
    intersection->click();
    EXPECT_TRUE(intersection->font().bold());
    EXPECT_FALSE(tangent1->isEnabled());
    EXPECT_FALSE(tangent2->isEnabled());
    intersection->click();
    EXPECT_FALSE(intersection->font().bold());
    EXPECT_TRUE(tangent1->isEnabled());

    EXPECT_FALSE(sheet.findChild<QPushButton *>(QStringLiteral("BitBtn1"))->isEnabled());

    QPointer<QWidget> simulation;
    TfDareShiken::setSimulationOpener([&simulation](TfDareShiken &s) {
        auto *w = new QWidget;
        w->setObjectName(QStringLiteral("sim%1").arg(s.Number()));
        simulation = w;
        return w;
    });
    {
        TfDareShiken other;
        other.setNumber(2);
        auto *button = other.findChild<QPushButton *>(QStringLiteral("BitBtn1"));
        ASSERT_TRUE(button->isEnabled());
        other.show();
        button->click();
        ASSERT_TRUE(simulation);
        EXPECT_EQ(simulation->objectName(), QStringLiteral("sim2"));
        EXPECT_TRUE(simulation->isVisible());
        other.done(mr::Yes);
        EXPECT_TRUE(simulation.isNull());
    }
    TfDareShiken::setSimulationOpener(nullptr);
}

} // namespace
