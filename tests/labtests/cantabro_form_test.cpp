/*
 * Drives the Cantabro form through its widgets and checks what ends up in the TLumivex document.
 * Each test prepares a document, hands the form a pointer to it and queues steps in ScriptedModals
 * before the modal call. A step then receives the live dialog, types into the grid or clicks a
 * button, and returns the result the caller sees. Expectations inside a step cover what is shown;
 * those after the modal call cover what was stored, so document and form must both still exist
 * then.
 */
#include "labtests/forms/kantaburosikenform.h"

#include "document/masterdatafixture.h"
#include "harness/gridtyping.h"
#include "labtestdesign.h"
#include "platform/dialogs.h"
#include "platform/forms/modalform.h"
#include "platform/forms/smallwidgets.h"
#include "platform/modalresult.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

namespace mr = zv::platform::modalresult;
using gridtyping::typeAndEnter;
using zv::document::TLumivex;
using zv::labtests::forms::RunTeionKantaburoSiken;
using zv::labtests::forms::TFormHaisuiseiKantaburoSiken;
using zv::platform::StringGrid;
using zv::platform::forms::ScriptedModals;

using CantabroFormTest = MasterDataTest;

// Looks a widget up by its object name. EXPECT_NE reports a wrong name but does not leave the
// function, because the ASSERT macros cannot be used where a value is returned; the caller then
// gets null.
template <class W> W *child(QWidget &form, const char *name)
{
    W *w = form.findChild<W *>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// A stored mass that is no number is named when the form is shown and again at
// "次へ＞", which stores it as it stands.
TEST_F(CantabroFormTest, CellsThatHoldNoNumberAreNamedWhenShownAndAtNext)
{
    TLumivex doc = labTestDesign();
    // Index 1 is the second specimen, which the message counts as 2行目.
    doc.IHaigosekkei.KantaburoSiken[0].SikenData[0].KuchuJyuryo[1] = QStringLiteral("1050.0 g");
    zv::platform::ScriptedDialogs dialogs;
    TFormHaisuiseiKantaburoSiken form(&doc);
    ScriptedModals modals;
    // Queued here, run inside showModal() below; the result left by the click is what showModal()
    // returns.
    modals.push([](QDialog &dialog) {
        dialog.show();
        child<QPushButton>(dialog, "BitBtn1")->click();
        return dialog.result();
    });
    EXPECT_EQ(form.showModal(), mr::Ok);
    ASSERT_EQ(dialogs.calls().size(), 2);
    for (const auto &call : dialogs.calls())
        EXPECT_TRUE(call.text.contains(QStringLiteral("空中重量（2行目）「1050.0 g」"))) << call.text.toStdString();
    EXPECT_EQ(doc.IHaigosekkei.KantaburoSiken[0].SikenData[0].KuchuJyuryo[1], QStringLiteral("1050.0 g"));
}

// Keys typed into the sheet beside a stored mass that is no number: the typed row is
// computed (a mass typed with a thousands comma read as the mass it is), the other row
// keeps its stored density and loss, and the cell is named, not read as 0.
TEST_F(CantabroFormTest, TypingBesideAStoredMassThatIsNoNumberKeepsItsResults)
{
    TLumivex doc = labTestDesign();
    // A reference into doc, so the expectations at the end read what "次へ＞" stored.
    auto &page = doc.IHaigosekkei.KantaburoSiken[0].SikenData[0];
    page.AsRyo = QStringLiteral("5.0");
    page.Takasa[1] = QStringLiteral("6.35");
    page.Chokkei[1] = QStringLiteral("10.16");
    page.Yoseki[1] = QStringLiteral("514.8");
    page.KuchuJyuryo[1] = QStringLiteral("1050.0 g");
    // The stored results fit a mass of 1050.0: 1050.0 / 514.8 = 2.040 and 50.0 / 1050.0 = 4.8 %.
    // Reading the cell as 0 would leave neither division a result and empty them.
    page.Mitudo[1] = QStringLiteral("2.040");
    page.SikengoKuchu[1] = QStringLiteral("1000.0");
    page.Sonsituryo[1] = QStringLiteral("4.8");
    zv::platform::ScriptedDialogs dialogs;
    TFormHaisuiseiKantaburoSiken form(&doc);
    form.logic().Number = 0;
    ScriptedModals modals;
    modals.push([](QDialog &dialog) {
        dialog.show();
        auto &view = static_cast<TFormHaisuiseiKantaburoSiken &>(dialog).SS1View();
        const StringGrid &g = view.grid();
        // Arguments are column, row, text. Columns 2, 3, 6 and 9 take height, diameter, mass
        // before and mass after; row 1 is the page's first specimen, row 2 the one with the
        // unreadable mass.
        typeAndEnter(view, 2, 1, QStringLiteral("6.35"));
        typeAndEnter(view, 3, 1, QStringLiteral("10.16"));
        typeAndEnter(view, 6, 1, QStringLiteral("1,030.0"));
        typeAndEnter(view, 9, 1, QStringLiteral("990.0"));
        EXPECT_EQ(g.cell(6, 1), QStringLiteral("1030.0"));
        EXPECT_EQ(g.cell(7, 1), QStringLiteral("2.001")); // 1030.0 / 514.8
        EXPECT_EQ(g.cell(10, 1), QStringLiteral("3.9"));  // (1030.0 − 990.0) / 1030.0
        EXPECT_EQ(g.cell(6, 2), QStringLiteral("1050.0 g"));
        EXPECT_EQ(g.cell(7, 2), QStringLiteral("2.040"));
        EXPECT_EQ(g.cell(10, 2), QStringLiteral("4.8"));
        child<QPushButton>(dialog, "BitBtn1")->click();
        return dialog.result();
    });
    EXPECT_EQ(form.showModal(), mr::Ok);
    ASSERT_FALSE(dialogs.calls().isEmpty());
    for (const auto &call : dialogs.calls())
        EXPECT_TRUE(call.text.contains(QStringLiteral("空中重量（2行目）「1050.0 g」"))) << call.text.toStdString();
    // The comma is dropped when the cell is entered, so the record gets the plain number.
    EXPECT_EQ(page.KuchuJyuryo[0], QStringLiteral("1030.0"));
    EXPECT_EQ(page.Mitudo[1], QStringLiteral("2.040"));
    EXPECT_EQ(page.Sonsituryo[1], QStringLiteral("4.8"));
}

// A trial gradation: typing into the grid and Enter recompute the sheet, "次へ＞"
// stores it with the header and the remark.
TEST_F(CantabroFormTest, TypeEnterAndStore)
{
    TLumivex doc = labTestDesign();
    auto &k = doc.IHaigosekkei.KantaburoSiken[0];
    // Style index 1 keeps the height, diameter, volume and density columns visible; index 0 hides
    // them.
    k.Yousiki = 1;
    // In the record a tab ends each remark line; the memo shows a line break in its place.
    k.Bikou = QStringLiteral("前の備考\t");

    TFormHaisuiseiKantaburoSiken form(&doc);
    // Number picks the trial gradation's record and has to be set before the form is shown, as
    // showing fills the sheet from that record.
    form.logic().Number = 0;
    form.logic().setCaption(QStringLiteral("カンタブロ試験　（下方粒度）"));
    ScriptedModals modals;
    modals.push([](QDialog &dialog) {
        // Qt reports a child as visible only once its window is shown, so the isVisible() checks
        // need this first.
        dialog.show();
        auto &f = static_cast<TFormHaisuiseiKantaburoSiken &>(dialog);
        EXPECT_EQ(f.windowTitle(), QStringLiteral("カンタブロ試験　（下方粒度）"));
        EXPECT_EQ(f.height(), 600);
        EXPECT_TRUE(child<QPlainTextEdit>(f, "Memo1")->isVisible());
        EXPECT_EQ(child<QPlainTextEdit>(f, "Memo1")->toPlainText(), QStringLiteral("前の備考\n"));
        // Edit8 holds the core temperature. On a trial gradation it appears only if the design has
        // the low-temperature test, which this one does not.
        EXPECT_FALSE(child<QLineEdit>(f, "Edit8")->isVisible());
        EXPECT_FALSE(child<QLabel>(f, "Label8")->isVisible());
        EXPECT_TRUE(child<QLineEdit>(f, "Edit9")->isVisible());
        EXPECT_TRUE(child<QLabel>(f, "StaticText2")->isVisible());
        EXPECT_FALSE(child<QLineEdit>(f, "Edit7")->isVisible());

        auto &view = f.SS1View();
        const StringGrid &g = view.grid();
        // A page takes six rows, five specimens and a result row. Its binder content sits in the
        // middle specimen row, 3, and Enter puts the theoretical density into result row 6.
        typeAndEnter(view, 1, 3, QStringLiteral("5.0"));
        EXPECT_EQ(g.cell(5, 6), QStringLiteral("2.485"));
        typeAndEnter(view, 2, 1, QStringLiteral("6.35"));
        typeAndEnter(view, 3, 1, QStringLiteral("10.16"));
        // The volume needs both height and diameter, so it is checked after the second entry.
        EXPECT_EQ(g.cell(4, 1), QStringLiteral("514.8"));
        typeAndEnter(view, 6, 1, QStringLiteral("1050.0"));
        typeAndEnter(view, 9, 1, QStringLiteral("1000.0"));
        EXPECT_EQ(g.cell(7, 1), QStringLiteral("2.040"));
        EXPECT_EQ(g.cell(10, 1), QStringLiteral("4.8"));
        // Row 6 holds the page's means; with one specimen filled they equal that specimen's
        // values.
        EXPECT_EQ(g.cell(7, 6), QStringLiteral("2.040"));
        EXPECT_EQ(g.cell(8, 6), QStringLiteral("17.9")); // (1 − 2.040 / 2.485) × 100
        EXPECT_EQ(g.cell(10, 6), QStringLiteral("4.8"));

        child<QLineEdit>(f, "Edit4")->setText(QStringLiteral("300"));
        child<QComboBox>(f, "ComboBox2")->setEditText(QStringLiteral("ストアス"));
        child<QPlainTextEdit>(f, "Memo1")->setPlainText(QStringLiteral("一\n二"));
        child<QPushButton>(f, "BitBtn1")->click();
        return dialog.result();
    });
    EXPECT_EQ(form.showModal(), mr::Ok);
    // Shows that the step really ran; otherwise its expectations would have been skipped silently.
    EXPECT_EQ(modals.pendingSteps(), 0);
    EXPECT_EQ(k.Kaiten, QStringLiteral("300"));
    EXPECT_EQ(k.BinderName, QStringLiteral("ストアス"));
    // The last line gets its tab too, although the memo text has no break after it.
    EXPECT_EQ(k.Bikou, QStringLiteral("一\t二\t"));
    const auto &p = k.SikenData[0];
    EXPECT_EQ(p.AsRyo, QStringLiteral("5.0"));
    EXPECT_EQ(p.Yoseki[0], QStringLiteral("514.8"));
    EXPECT_EQ(p.Sonsituryo[0], QStringLiteral("4.8"));
    EXPECT_EQ(p.RironMitudo, QStringLiteral("2.485"));
    EXPECT_EQ(p.Kugekiritu, QStringLiteral("17.9"));
    EXPECT_EQ(p.HeikinSonsituryo, QStringLiteral("4.8"));
}

// Wizard step 13: the decided mix, without remark, style 1 always left in the design;
// "＜戻る" and closing store nothing else.
TEST_F(CantabroFormTest, LowTemperatureStep)
{
    TLumivex doc = labTestDesign();
    doc.Teion = true;
    auto &t = doc.IHaigosekkei.TeionKantaburoSiken;
    t.Bikou = QStringLiteral("残す");
    // Copied after the remark is set and before the first run, so any other change to the design
    // shows up as a difference.
    auto expected = doc.IHaigosekkei;
    expected.TeionKantaburoSiken.Yousiki = 1;

    ScriptedModals modals;
    modals.push([](QDialog &dialog) {
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("低温カンタブロ試験"));
        EXPECT_EQ(dialog.height(), 450);
        EXPECT_FALSE(child<QPlainTextEdit>(dialog, "Memo1")->isVisible());
        EXPECT_TRUE(child<QLineEdit>(dialog, "Edit8")->isVisible());
        child<QLineEdit>(dialog, "Edit8")->setText(QStringLiteral("-10"));
        // BitBtn6 is "＜戻る" and gives mr::Yes; the temperature typed just before must be dropped.
        child<QPushButton>(dialog, "BitBtn6")->click();
        return dialog.result();
    });
    // A plain result answers the second run without touching the dialog, as closing it would. The
    // three entries are used in order, one for each run.
    modals.push(mr::Cancel);
    modals.push([](QDialog &dialog) {
        dialog.show();
        child<QLineEdit>(dialog, "Edit8")->setText(QStringLiteral("-10"));
        // The memo is hidden in this mode, but text can still be set in it; the stored remark must
        // stay as it was.
        child<QPlainTextEdit>(dialog, "Memo1")->setPlainText(QStringLiteral("書かない"));
        child<QPushButton>(dialog, "BitBtn1")->click();
        return dialog.result();
    });
    EXPECT_EQ(RunTeionKantaburoSiken(&doc), mr::Yes);
    EXPECT_EQ(doc.IHaigosekkei, expected);
    // Set back to 0 so that the comparison shows the cancelled run sets the style itself, not that
    // it was left from the first run.
    t.Yousiki = 0;
    EXPECT_EQ(RunTeionKantaburoSiken(&doc), mr::Cancel);
    EXPECT_EQ(doc.IHaigosekkei, expected);

    // The step does not depend on the design's flag: with it off the form still runs and stores
    // the temperature.
    doc.Teion = false;
    EXPECT_EQ(RunTeionKantaburoSiken(&doc), mr::Ok);
    EXPECT_EQ(t.CoreOndo, QStringLiteral("-10"));
    EXPECT_EQ(t.Bikou, QStringLiteral("残す"));
    EXPECT_EQ(t.Yousiki, 1);
    EXPECT_EQ(doc.IHaigosekkei.KantaburoSiken, expected.KantaburoSiken);
}

// The page box brings the page's binder content forward; the tester button takes the
// name chosen in the tester form.
TEST_F(CantabroFormTest, PageBoxAndTester)
{
    TLumivex doc = labTestDesign();
    TFormHaisuiseiKantaburoSiken form(&doc);
    form.show();
    // From page 1 to page 3, whose rows start at 6 × 2 + 1 = 13; the binder content two rows below
    // is row 15.
    child<zv::platform::forms::StepSpinBox>(form, "UpDown1")->stepBy(2);
    EXPECT_EQ(form.logic().page(), 3);
    EXPECT_EQ(form.SS1View().grid().currentRow(), 15);
    EXPECT_EQ(form.SS1View().grid().currentCol(), 1);

    ScriptedModals modals;
    // Answers the tester form, which the click on BitBtn8 opens modally, so it must be queued
    // before that click. The sheet itself was opened with show() and uses up no step.
    modals.push([](QDialog &dialog) {
        child<QComboBox>(dialog, "ComboBox1")->setEditText(QStringLiteral("高橋"));
        return mr::Ok;
    });
    child<QPushButton>(form, "BitBtn8")->click();
    EXPECT_EQ(form.logic().ComboBox1, QStringLiteral("高橋"));
    // Both forms have a ComboBox1; this one is the sheet's, which must show the name as well as
    // the logic holding it.
    EXPECT_EQ(form.findChild<QComboBox *>(QStringLiteral("ComboBox1"))->currentText(), QStringLiteral("高橋"));
    form.close();
}

} // namespace
