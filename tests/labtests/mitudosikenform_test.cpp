/*
 * Drives the density test sheet end to end: a design goes in, the sheet is filled by key, mouse,
 * paste or direct cell writes, and the results are read back from the grid, the header and the
 * design. Some tests go through RunDensityTest, where a step queued in ScriptedModals plays the
 * user while the sheet is open, and the design is compared after the call returns. Others build
 * the form themselves, open gradation 0 through its logic and then show it, so that cells can be
 * set without typing. Expected figures follow one chain: diameter and height give the volume, the
 * mass gives the density, and the theoretical density gives the voids.
 */
#include "labtests/forms/mitudosikenform.h"

#include "document/masterdatafixture.h"
#include "harness/gridtyping.h"
#include "labtestdesign.h"
#include "platform/dialogs.h"
#include "platform/forms/modalform.h"
#include "platform/forms/stringgridview.h"
#include "platform/modalresult.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace {

using gridtyping::sendKey;
using gridtyping::typeAndEnter;

namespace mr = zv::platform::modalresult;
using zv::document::TLumivex;
using zv::labtests::forms::RunDensityTest;
using zv::labtests::forms::TFormHaisuiseiMitudoSiken;
using zv::platform::StringGrid;
using zv::platform::forms::ScriptedModals;
using zv::platform::forms::StringGridView;

using MitudoSikenFormTest = MasterDataTest;

// The step's way through the sheet: the gradation's blocks are shown, a value typed into
// the grid and Enter recompute the sheet, and "次へ＞" stores header and blocks.  The
// binder density and the proving-ring factor only show the design's, which keeps
// neither: the stabilities stored are those of the plant's factor.
TEST_F(MitudoSikenFormTest, TypeEnterAndStore)
{
    TLumivex doc = labTestDesign();
    // A reference into doc, so the expectations after the dialog see what it stored through the
    // pointer.
    auto &rec = doc.IHaigosekkei;
    rec.DareSiken[1].SaitekiAsRyo = QStringLiteral("5.3");
    // Height, diameter and ring reading of the first specimen are there beforehand. The mass is
    // left out, so the typed mass is what completes the density.
    rec.MitudoSiken_Data[1][0].HeikinAtsu[0] = QStringLiteral("6.35");
    rec.MitudoSiken_Data[1][0].SuiChu[0] = QStringLiteral("10.16");
    rec.MitudoSiken_Data[1][0].Rikikei[0] = QStringLiteral("3.7");

    // The step has to be queued before RunDensityTest opens the sheet.
    ScriptedModals modals;
    modals.push([](QDialog &dialog) {
        dialog.show();
        auto &form = static_cast<TFormHaisuiseiMitudoSiken &>(dialog);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("密度試験　（中央粒度）"));
        EXPECT_EQ(form.findChild<QLineEdit *>(QStringLiteral("Edit1"))->text(), QStringLiteral("1.03"));
        EXPECT_EQ(form.findChild<QLineEdit *>(QStringLiteral("Edit4"))->text(), QStringLiteral("60±1"));
        EXPECT_TRUE(form.findChild<QCheckBox *>(QStringLiteral("CheckBox1"))->isChecked());
        StringGridView &view = form.SS1View();
        const StringGrid &g = view.grid();
        // Binder contents proposed around the drain-down optimum, with their theoretical
        // densities.
        EXPECT_EQ(g.cell(2, 6), QStringLiteral("5.0"));
        EXPECT_EQ(g.cell(2, 12), QStringLiteral("5.3"));
        EXPECT_EQ(g.cell(9, 9), QStringLiteral("2.485"));
        EXPECT_EQ(g.cell(9, 15), QStringLiteral("2.474"));
        // No density yet, because the specimen has no mass.
        EXPECT_EQ(g.cell(8, 4), QString());
        for (const char *name : {"Edit1", "Edit2"})
            EXPECT_TRUE(form.findChild<QLineEdit *>(QString::fromLatin1(name))->isReadOnly()) << name;
        auto *factor = form.findChild<QLineEdit *>(QStringLiteral("Edit2"));
        EXPECT_EQ(factor->text(), QStringLiteral("1.5"));
        factor->setFocus();
        // These keys would turn 1.5 into 1.2 in an editable field; the text must come through
        // unchanged.
        sendKey(factor, Qt::Key_Backspace);
        sendKey(factor, '2', QStringLiteral("2"));
        sendKey(factor, Qt::Key_Return);
        EXPECT_EQ(factor->text(), QStringLiteral("1.5"));
        view.setFocus();
        // typeAndEnter without a position types into the current cell, here the mass of the first
        // specimen.
        view.grid().setCurrentCell(4, 4);
        typeAndEnter(view, QStringLiteral("1020.5"));
        EXPECT_EQ(g.cell(15, 4), QStringLiteral("5.55")); // 1.5 × 3.7
        EXPECT_EQ(g.cell(4, 4), QStringLiteral("1020.5"));
        // (10.16 / 2)² π × 6.35 = 514.8.
        EXPECT_EQ(g.cell(7, 4), QStringLiteral("514.8"));
        // 1020.5 / 514.8 = 1.982.
        EXPECT_EQ(g.cell(8, 4), QStringLiteral("1.982"));
        EXPECT_EQ(g.cell(11, 9), QStringLiteral("20.2")); // (1 − 1.982 / 2.485) × 100

        form.findChild<QLineEdit *>(QStringLiteral("Edit3"))->setText(QStringLiteral("50"));
        form.findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
        // Passes on the result the button set, so the Ok expected from RunDensityTest is the work
        // of "次へ＞" and not of the script.
        return dialog.result();
    });
    EXPECT_EQ(RunDensityTest(1, &doc), mr::Ok);
    // A step that never ran would leave its expectations unchecked without failing, so the queue
    // must be empty.
    EXPECT_EQ(modals.pendingSteps(), 0);
    EXPECT_EQ(rec.Mrs_Simekatame, QStringLiteral("50"));
    EXPECT_EQ(rec.Mrs_SikenOndo, QStringLiteral("60±1"));
    EXPECT_TRUE(rec.Mrs_Nogisu);
    const auto &block0 = rec.MitudoSiken_Data[1][0];
    EXPECT_EQ(block0.AsRyo, QStringLiteral("5.0"));
    EXPECT_EQ(block0.KuChu[0], QStringLiteral("1020.5"));
    EXPECT_EQ(block0.Jitsumitsu[0], QStringLiteral("1.982"));
    EXPECT_EQ(block0.RironMitsudo, QStringLiteral("2.485"));
    // One specimen of the block is filled, and the mean equals its density: the empty specimens do
    // not count as zeros.
    EXPECT_EQ(block0.HeikinMitsudo, QStringLiteral("1.982"));
    EXPECT_EQ(block0.Anteido[0], QStringLiteral("5.55"));
    EXPECT_EQ(block0.HeikinAnteido, QStringLiteral("5.55"));
    // The factor behind the stored 5.55 is still the plant's 1.5, despite the keys sent to the
    // field.
    EXPECT_EQ(doc.Plant.Rikikei, QStringLiteral("1.5"));
    // The proposed content of the second block is stored although no key touched it.
    EXPECT_EQ(rec.MitudoSiken_Data[1][1].AsRyo, QStringLiteral("5.3"));
}

// The open editor of the grid (closed ones wait hidden for their deletion).
QLineEdit *openEditor(StringGridView &view)
{
    for (QLineEdit *editor : view.viewport()->findChildren<QLineEdit *>())
        if (!editor->isHidden())
            return editor;
    // Null tells the caller that no cell is being edited, which the leave test uses as an expected
    // state.
    return nullptr;
}

// A binder content typed into the grid is kept however the cell is left: Tab, Enter, a
// click on another cell, "次へ＞" pressed while the edit is still open, or the close box
// answered "はい".
TEST_F(MitudoSikenFormTest, ATypedBinderContentIsKeptHoweverTheCellIsLeft)
{
    enum class Leave { Tab, Enter, Click, Next, CloseBox, ActivatedThenTab };
    for (Leave leave :
         {Leave::Tab, Leave::Enter, Leave::Click, Leave::Next, Leave::CloseBox, Leave::ActivatedThenTab}) {
        SCOPED_TRACE(static_cast<int>(leave));
        TLumivex doc = labTestDesign();
        ScriptedModals modals;
        zv::platform::ScriptedDialogs dialogs;
        // The answer is scripted just for the close box, the one way out that is expected to ask.
        if (leave == Leave::CloseBox)
            dialogs.answerButton(mr::Yes);
        modals.push([leave](QDialog &dialog) {
            dialog.show();
            auto &form = static_cast<TFormHaisuiseiMitudoSiken &>(dialog);
            StringGridView &view = form.SS1View();
            view.setFocus();
            view.grid().setCurrentCell(2, 6); // アス量 of block 0
            // The first character goes to the view, since no editor exists yet; it opens one that
            // already holds "4". The remaining characters must go to that editor.
            sendKey(&view, '4', QStringLiteral("4"));
            QLineEdit *editor = openEditor(view);
            if (!editor) {
                // ADD_FAILURE with an explicit return, because the ASSERT macros return void and
                // this lambda has to return a result.
                ADD_FAILURE() << "no editor";
                return mr::Cancel;
            }
            sendKey(editor, '.', QStringLiteral("."));
            sendKey(editor, '8', QStringLiteral("8"));
            switch (leave) {
            case Leave::ActivatedThenTab: {
                // The sheet activated again while the edit is open (back from another
                // window) retitles its grid.
                QEvent activate(QEvent::WindowActivate);
                QApplication::sendEvent(&form, &activate);
                // Retitling the grid must not reset the open editor to the cell's old text.
                EXPECT_EQ(editor->text(), QStringLiteral("4.8"));
                sendKey(editor, Qt::Key_Tab);
                break;
            }
            case Leave::Tab:
                sendKey(editor, Qt::Key_Tab);
                break;
            case Leave::Enter:
                sendKey(editor, Qt::Key_Return);
                break;
            case Leave::Click: {
                // The target is the mass cell of the first specimen. The index takes row before
                // column, the reverse of cell(), which makes no difference at (4, 4).
                const QPoint at = view.visualRect(view.model()->index(4, 4)).center();
                QMouseEvent press(QEvent::MouseButtonPress, at, view.viewport()->mapToGlobal(at), Qt::LeftButton,
                                  Qt::LeftButton, Qt::NoModifier);
                // Sent to the viewport, where an item view receives its mouse events; its
                // coordinates are also those of visualRect.
                QApplication::sendEvent(view.viewport(), &press);
                QMouseEvent release(QEvent::MouseButtonRelease, at, view.viewport()->mapToGlobal(at), Qt::LeftButton,
                                    Qt::NoButton, Qt::NoModifier);
                QApplication::sendEvent(view.viewport(), &release);
                break;
            }
            case Leave::Next:
                form.findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
                // Returns before the grid checks below, as the sheet has been left already; the
                // stored content is checked after RunDensityTest.
                return dialog.result();
            case Leave::CloseBox:
                dialog.close();
                return dialog.result();
            }
            EXPECT_EQ(view.grid().cell(2, 6), QStringLiteral("4.8"));
            // Tab edits the next cell.
            EXPECT_EQ(openEditor(view) != nullptr, leave == Leave::Tab || leave == Leave::ActivatedThenTab);
            form.findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
            return dialog.result();
        });
        RunDensityTest(0, &doc);
        // Common to all six ways: the design must hold the full "4.8", not the "4" that opened the
        // editor.
        EXPECT_EQ(doc.IHaigosekkei.MitudoSiken_Data[0][0].AsRyo, QStringLiteral("4.8"));
        if (leave == Leave::CloseBox) {
            // Exactly one question, so the scripted Yes was spent on saving the changes. ASSERT
            // guards the index below.
            ASSERT_EQ(dialogs.calls().size(), 1);
            EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("変更を保存しますか？"));
        }
    }
}

// "＜戻る" and closing the window store nothing.
TEST_F(MitudoSikenFormTest, BackStoresNothing)
{
    TLumivex doc = labTestDesign();
    doc.IHaigosekkei.DareSiken[0].SaitekiAsRyo = QStringLiteral("5.0");
    // A copy, not a reference; otherwise the final comparison would compare the design with
    // itself.
    const auto before = doc.IHaigosekkei;
    ScriptedModals modals;
    // The steps are taken in order: the first call presses "＜戻る" and gives Yes, the second ends
    // with Cancel as a closed window does.
    modals.push(ScriptedModals::clickButton(QStringLiteral("BitBtn2")));
    modals.push(mr::Cancel);
    EXPECT_EQ(RunDensityTest(0, &doc), mr::Yes);
    EXPECT_EQ(RunDensityTest(0, &doc), mr::Cancel);
    EXPECT_EQ(doc.IHaigosekkei, before);
}

// The grid's pop-up delete and "再計算" recompute; the tester button takes the name
// chosen in the tester form.
TEST_F(MitudoSikenFormTest, PopupDeleteRecalcAndTester)
{
    TLumivex doc = labTestDesign();
    TFormHaisuiseiMitudoSiken form(&doc);
    form.logic().Open(0);
    form.show();
    StringGrid &g = form.logic().SS1();
    g.setCell(3, 4, QStringLiteral("6.35"));
    g.setCell(4, 4, QStringLiteral("1020.5"));
    g.setCell(5, 4, QStringLiteral("10.16"));
    // The cell to delete lies in another row than the measurements, so the density expected in row
    // 4 shows that the delete recomputes more than its own row.
    g.setCell(1, 5, QStringLiteral("x"));
    g.setCurrentCell(1, 5);
    form.SS1View().runClipboardCommand(StringGridView::ClipboardCommand::Delete);
    EXPECT_EQ(g.cell(1, 5), QString());
    EXPECT_EQ(g.cell(8, 4), QStringLiteral("1.982"));

    g.setCell(4, 4, QStringLiteral("1000"));
    form.findChild<QPushButton *>(QStringLiteral("BitBtn4"))->click();
    // The volume enters the density rounded: 1000 / 514.8 = 1.9425 gives 1.943, whereas the
    // unrounded 514.815 would give 1.942.
    EXPECT_EQ(g.cell(8, 4), QStringLiteral("1.943"));

    ScriptedModals modals;
    // Queued before the click, which opens the tester form. That form has its own ComboBox1,
    // distinct from the one on the sheet.
    modals.push([](QDialog &dialog) {
        dialog.findChild<QComboBox *>(QStringLiteral("ComboBox1"))->setEditText(QStringLiteral("高橋"));
        return mr::Ok;
    });
    form.findChild<QPushButton *>(QStringLiteral("Button1"))->click();
    EXPECT_EQ(form.findChild<QComboBox *>(QStringLiteral("ComboBox1"))->currentText(), QStringLiteral("高橋"));
    // The name must reach the header data as well as the widget.
    EXPECT_EQ(form.logic().header().ComboBox1, QStringLiteral("高橋"));
    form.close();
}

// Ctrl+A then Ctrl+V fills the measured cells only: headings, labels, the theoretical
// densities and the computed cells keep what the sheet shows, and the sheet recomputes.
TEST_F(MitudoSikenFormTest, SelectAllAndPasteKeepTheSheet)
{
    TLumivex doc = labTestDesign();
    TFormHaisuiseiMitudoSiken form(&doc);
    form.logic().Open(0);
    form.show();
    StringGrid &g = form.logic().SS1();
    g.setCell(2, 6, QStringLiteral("5.0"));
    g.setCell(9, 9, QStringLiteral("2.485"));
    const QString heading = g.cell(4, 1);
    const QString average = g.cell(2, 9);
    // Two empty texts would also compare equal after the paste, so the captions must hold
    // something first.
    ASSERT_FALSE(heading.isEmpty());
    ASSERT_FALSE(average.isEmpty());

    // A single value on the clipboard is spread over the whole selection, so each protected cell
    // is really offered a 7.
    QGuiApplication::clipboard()->setText(QStringLiteral("7"));
    StringGridView &view = form.SS1View();
    view.setFocus();
    for (int key : {Qt::Key_A, Qt::Key_V}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
        QApplication::sendEvent(&view, &press);
    }
    EXPECT_EQ(g.cell(4, 1), heading);
    EXPECT_EQ(g.cell(0, 4), QString());
    EXPECT_EQ(g.cell(2, 9), average);
    // Stays 2.485 even though the binder content it stood beside has become 7.
    EXPECT_EQ(g.cell(9, 9), QStringLiteral("2.485"));
    // Measured cells and the binder content take the value ...
    EXPECT_EQ(g.cell(2, 6), QStringLiteral("7"));
    EXPECT_EQ(g.cell(4, 4), QStringLiteral("7"));
    // Row 8 is the last specimen row of the first block; row 9 below it is the mean row, whose
    // caption had to survive.
    EXPECT_EQ(g.cell(5, 8), QStringLiteral("7"));
    // ... and the computed cells are the sheet's: area (7 / 2)² π, volume 7 × area.
    EXPECT_EQ(g.cell(6, 4), QStringLiteral("38.48"));
    EXPECT_EQ(g.cell(7, 4), QStringLiteral("269.4"));
    // 7 / 269.4 = 0.026.
    EXPECT_EQ(g.cell(8, 4), QStringLiteral("0.026"));
    form.close();
}

} // namespace
