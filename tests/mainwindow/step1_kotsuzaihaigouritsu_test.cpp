#include "mainwindow/forms/step1_kotsuzaihaigouritsuform.h"
#include "mainwindow/step1_kotsuzaihaigouritsu.h"

#include "platform/dialogs.h"
#include "platform/forms/stringgridview.h"
#include "stepformfixture.h"
#include "support/gradationchart.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>

namespace {

namespace mr = zv::platform::modalresult;
using zv::mainwindow::KotsuzaiHaigouritsuLogic;
using zv::mainwindow::forms::TfKotsuzaiHaigouritsu;
using zv::platform::CanvasRect;
using zv::platform::RecordingCanvas;
using zv::platform::StringGrid;
using zv::platform::forms::ScriptedModals;
using zv::platform::forms::StringGridView;
using zv::support::FD;

// Sieve entries (index − 1) with a limit: 19.0, 13.2, 4.75, 2.36 and 0.075 mm, and the pan.
constexpr int k19 = 7, k13 = 8, k95 = 9, k475 = 10, k236 = 11, k0075 = 17, kPan = 18;
constexpr int kShown[] = {k19, k13, k475, k236, k0075};
// SS1 row and SS2 row of a sieve entry.
constexpr int ss1Row(int entry)
{
    return entry + 4;
}
constexpr int ss2Row(int entry)
{
    return entry + 1;
}

// Four materials in the columns stone powder 1, new aggregate 5, new aggregates 1 and 2
// (stone powder 2 and the pigment unnamed), with proportions that need every rule of the
// calculation: a coarse sieve left empty above tested finer ones, two decimals, an
// empty finest sieve, a proportion in a hidden column.
class KotsuzaiHaigouritsuTest : public StepFormTest {
protected:
    void SetUp() override
    {
        StepFormTest::SetUp();
        auto &limits = doc.RKikaku.Kikakuchi;
        limits[k19] = QStringLiteral("100");
        limits[k13] = QStringLiteral("95_100");
        limits[k475] = QStringLiteral("20_40");
        limits[k236] = QStringLiteral("15_30");
        limits[k0075] = QStringLiteral("3_7");
        limits[kPan] = QStringLiteral("-");

        doc.Ishiko[0].assignName(QStringLiteral("石粉"));
        doc.Ishiko[0].RyudoD[k0075] = QStringLiteral("85.5");
        auto &sand = doc.Shinkotsuzai[4];
        sand.assignName(QStringLiteral("細目砂"));
        sand.RyudoD[k475] = QStringLiteral("100");
        sand.RyudoD[k236] = QStringLiteral("92.25");
        sand.RyudoD[k0075] = QStringLiteral("3.4");
        auto &a6 = doc.Shinkotsuzai[0];
        a6.assignName(QStringLiteral("6号砕石"));
        a6.RyudoD = {};
        a6.RyudoD[k19] = QStringLiteral("100");
        a6.RyudoD[k13] = QStringLiteral("97.3");
        a6.RyudoD[k95] = QStringLiteral("50"); // no limit: not shown, not counted
        a6.RyudoD[k475] = QStringLiteral("5.1");
        a6.RyudoD[k236] = QStringLiteral("1.2");
        a6.RyudoD[k0075] = QStringLiteral("0.4");
        auto &a7 = doc.Shinkotsuzai[1];
        a7.assignName(QStringLiteral("7号砕石"));
        a7.RyudoD[k19] = QStringLiteral("100");
        a7.RyudoD[k13] = QStringLiteral("100");
        a7.RyudoD[k475] = QStringLiteral("35.6");
        a7.RyudoD[k236] = QStringLiteral("4.0");
        a7.RyudoD[k0075] = QString(); // the finest sieve left empty counts 0

        auto &p = doc.IHaigosekkei.KotsuzaiHaigoritsu;
        p[0] = {"5", "10", "60", "25", "", "", "50", "", "", "", "", "", "9"};
        p[1] = {"5", "12.5", "57.5", "25.00"};
        p[2] = {"5.0", "15", "45.55", "34.45"};
    }

    // Combined gradations of the three trial gradations per shown sieve, computed by hand.
    static QStringList expectedCombined(int entry)
    {
        switch (entry) {
        case k19:
            return {"100.0", "100.0", "100.1"}; // 45.6 + 34.5 in the upper one
        case k13:
            return {"98.4", "98.4", "98.8"};
        case k475:
            return {"27.0", "29.3", "34.6"}; // the empty powder cell counts 100
        case k236:
            return {"15.9", "18.2", "20.7"};
        case k0075:
            return {"4.8", "4.9", "5.0"}; // 4.3 + 0.3 + 0.2: each product rounded first
        }
        return {"", "", ""};
    }
};

TEST_F(KotsuzaiHaigouritsuTest, GridsShowTheColumnOrderAndTheStandard)
{
    KotsuzaiHaigouritsuLogic logic;
    logic.CopyToForm(doc);
    const StringGrid &ss1 = logic.SS1();
    const StringGrid &ss2 = logic.SS2();

    const QStringList names{"石粉", "細目砂", "6号砕石", "7号砕石"};
    EXPECT_EQ(KotsuzaiHaigouritsuLogic::MaterialNames(doc), names);
    for (int c = 1; c < ss1.colCount(); ++c) {
        EXPECT_EQ(ss1.cell(c, 0), names.value(c - 1)) << c;
        EXPECT_EQ(ss1.isColHidden(c), c > 4) << c;
    }
    EXPECT_EQ(ss1.cell(0, 1), QStringLiteral("下方"));
    EXPECT_EQ(ss1.cell(0, 3), QStringLiteral("上方"));
    // Proportions by position, also in hidden columns; row colours aqua throughout.
    EXPECT_EQ(ss1.cell(2, 2), QStringLiteral("12.5"));
    EXPECT_EQ(ss1.cell(7, 1), QStringLiteral("50"));
    EXPECT_EQ(ss1.color(0, 1), zv::platform::clAqua);
    EXPECT_EQ(ss1.color(12, 3), zv::platform::clAqua);
    EXPECT_FALSE(ss1.color(1, 4).has_value());

    for (int entry = 0; entry < 18; ++entry) {
        const bool shown = std::ranges::find(kShown, entry) != std::end(kShown);
        EXPECT_EQ(ss1.isRowHidden(ss1Row(entry)), !shown) << entry;
        EXPECT_EQ(ss2.isRowHidden(ss2Row(entry)), !shown) << entry;
        EXPECT_EQ(ss1.cell(0, ss1Row(entry)), ss2.cell(0, ss2Row(entry)));
        EXPECT_EQ(ss2.color(1, ss2Row(entry)), entry == k236 ? zv::platform::clAqua : zv::platform::clWhite);
    }
    // Gradations only at sieves with a limit; empty cells stay empty.
    EXPECT_EQ(ss1.cell(3, ss1Row(k95)), QString());
    EXPECT_EQ(ss1.cell(3, ss1Row(k13)), QStringLiteral("97.3"));
    EXPECT_EQ(ss1.cell(1, ss1Row(k475)), QString());
    EXPECT_EQ(ss2.cell(4, 0), QStringLiteral("規格中央"));
    EXPECT_EQ(ss2.cell(4, ss2Row(k13)), QStringLiteral("97.5"));
    EXPECT_EQ(ss2.cell(4, ss2Row(k95)), QStringLiteral("-"));
}

// The midpoint of the standard; a range with an open or unreadable side has none.
TEST_F(KotsuzaiHaigouritsuTest, StandardMidpoint)
{
    const std::pair<const char *, const char *> cases[] = {
        {"100", "100.0"}, {"95_100", "97.5"}, {"40_20", "30.0"}, {"2.5_7", "4.8"},
        {"-", "-"},       {"_30", "-"},       {"30_", "-"},      {"abc_5", "-"},
    };
    KotsuzaiHaigouritsuLogic logic;
    for (const auto &[limit, midpoint] : cases) {
        doc.RKikaku.Kikakuchi[k475] = QString::fromUtf8(limit);
        logic.CopyToForm(doc);
        EXPECT_EQ(logic.SS2().cell(4, ss2Row(k475)), QString::fromUtf8(midpoint)) << limit;
    }
}

TEST_F(KotsuzaiHaigouritsuTest, CombinedGradationsOfTheThreeTrialGradations)
{
    KotsuzaiHaigouritsuLogic logic;
    logic.CopyToForm(doc);
    logic.keisan();
    for (int entry : kShown)
        for (int g = 1; g <= 3; ++g)
            EXPECT_EQ(logic.SS2().cell(g, ss2Row(entry)), expectedCombined(entry)[g - 1]) << entry << "/" << g;
    EXPECT_EQ(logic.SS2().cell(1, ss2Row(k95)), QString());  // hidden rows are not computed
    EXPECT_EQ(logic.SS1().cell(1, ss1Row(k475)), QString()); // the empty cell stays empty

    // A trial gradation without proportions combines to nothing.
    for (int c = 1; c <= 4; ++c)
        logic.SS1().setCell(c, 2, QString());
    logic.keisan();
    EXPECT_EQ(logic.SS2().cell(2, ss2Row(k19)), QStringLiteral("0.0"));
    EXPECT_EQ(logic.SS2().cell(1, ss2Row(k19)), QStringLiteral("100.0"));

    // Without any material the grids have nothing to combine.
    zv::document::TLumivex bare;
    bare.RKikaku = doc.RKikaku;
    logic.CopyToForm(bare);
    logic.keisan();
    EXPECT_EQ(logic.SS2().cell(1, ss2Row(k19)), QStringLiteral("0.0"));
}

// Material gradations as older versions and users stored them: a percent sign after the
// value, full-width digits, a blank before.  Each reads as its number, so the combined
// gradations are those of the plain values (a value read as 0 would count 100 below a
// finer sieve's value and change them).
TEST_F(KotsuzaiHaigouritsuTest, GradationsWithAPercentSignCombineAsTheirNumbers)
{
    doc.Shinkotsuzai[0].RyudoD[k13] = QStringLiteral("97.3 %");
    doc.Shinkotsuzai[0].RyudoD[k475] = QStringLiteral("５．１");
    doc.Shinkotsuzai[1].RyudoD[k475] = QStringLiteral("35.6%");
    doc.Shinkotsuzai[4].RyudoD[k236] = QStringLiteral(" 92.25 ％");
    KotsuzaiHaigouritsuLogic logic;
    logic.CopyToForm(doc);
    logic.keisan();
    for (int entry : kShown)
        for (int g = 1; g <= 3; ++g)
            EXPECT_EQ(logic.SS2().cell(g, ss2Row(entry)), expectedCombined(entry)[g - 1]) << entry << "/" << g;

    // A single material at 98.5 % on the 13.2 mm sieve: 98.5, not 100.
    zv::document::TLumivex one;
    one.RKikaku = doc.RKikaku;
    one.Shinkotsuzai[0].assignName(QStringLiteral("6号砕石"));
    one.Shinkotsuzai[0].RyudoD[k19] = QStringLiteral("100");
    one.Shinkotsuzai[0].RyudoD[k13] = QStringLiteral("98.5 %");
    one.Shinkotsuzai[0].RyudoD[k475] = QStringLiteral("20.0");
    one.IHaigosekkei.KotsuzaiHaigoritsu[0] = {"100"};
    logic.CopyToForm(one);
    logic.keisan();
    EXPECT_EQ(logic.SS2().cell(1, ss2Row(k13)), QStringLiteral("98.5"));
    EXPECT_EQ(logic.SS2().cell(1, ss2Row(k475)), QStringLiteral("20.0"));
}

// Stored values that are no number are no value: a gradation "98,5" (a decimal comma)
// was read as 0, which below the finer sieve's value counted 100 % passing, and 100.0
// was stored for every trial gradation.  The step names the values when it shows, and
// the combined gradations that would use them keep what was stored (the others are
// computed): that of the value's sieve, that of a sieve above it whose value might be
// below it (7号砕石's 35.6 at 4.75 mm over "x" at 2.36 mm), and every one of a trial
// gradation whose proportion is no number.  A material without a share in a trial
// gradation holds none of them up.
TEST_F(KotsuzaiHaigouritsuTest, ValuesThatAreNoNumberAreNamedAndKeepTheStoredCombinedGradations)
{
    auto &rec = doc.IHaigosekkei;
    for (size_t g = 0; g < 3; ++g)
        for (int entry : kShown)
            rec.GoseiRyudo[g][static_cast<size_t>(entry)] = QStringLiteral("s%1").arg(entry);
    doc.Shinkotsuzai[0].RyudoD[k13] = QStringLiteral("98,5");
    doc.Shinkotsuzai[1].RyudoD[k236] = QStringLiteral("x");
    rec.KotsuzaiHaigoritsu[0][3] = QStringLiteral("0"); // no 7号砕石 in the lower gradation
    rec.KotsuzaiHaigoritsu[2][1] = QStringLiteral("1５,5");
    const QString head = QStringLiteral("次の値は数値として読めないため、計算に使っていません。"
                                        "登録されている値を数値（1.03 など）に直してください。\n");

    zv::platform::ScriptedDialogs dialogs;
    ScriptedModals modals;
    QStringList lower, middle, upper;
    modals.push(pressAfter(QStringLiteral("BitBtn2"), [&](QDialog &f) {
        const StringGrid &ss2 = static_cast<TfKotsuzaiHaigouritsu &>(f).logic().SS2();
        for (int entry : kShown) {
            lower << ss2.cell(1, ss2Row(entry));
            middle << ss2.cell(2, ss2Row(entry));
            upper << ss2.cell(3, ss2Row(entry));
        }
    }));
    {
        TfKotsuzaiHaigouritsu form;
        EXPECT_EQ(form.showModal(), mr::Ok);
    }
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].kind, QStringLiteral("information"));
    EXPECT_EQ(dialogs.calls()[0].text,
              head + QStringLiteral("6号砕石の13.2mmふるいの通過質量百分率「98,5」\n"
                                    "7号砕石の2.36mmふるいの通過質量百分率「x」\n"
                                    "細目砂（上方）の配合率「1５,5」\n"
                                    "これらの値を使う合成粒度は計算し直さず、登録されている値のままにしています。"));
    // 19.0, 13.2, 4.75, 2.36 and 0.075 mm.  Lower, without 7号砕石: 5 + 10 + 60 at 19 mm,
    // 13.2 mm kept, 5 + 10 + 3.1 and 5 + 9.2 + 0.7, 4.8.  Middle: 13.2, 4.75 and 2.36 mm
    // kept.  Upper: every one kept.
    EXPECT_EQ(lower, (QStringList{"75.0", "s8", "18.1", "14.9", "4.8"}));
    EXPECT_EQ(middle, (QStringList{"100.0", "s8", "s10", "s11", "4.9"}));
    EXPECT_EQ(upper, (QStringList{"s7", "s8", "s10", "s11", "s17"}));
    EXPECT_EQ(rec.GoseiRyudo[0][k13], QStringLiteral("s8"));
    EXPECT_EQ(rec.GoseiRyudo[1][k236], QStringLiteral("s11"));
    EXPECT_EQ(rec.GoseiRyudo[2][k475], QStringLiteral("s10"));
    EXPECT_EQ(rec.GoseiRyudo[0][k475], QStringLiteral("18.1"));

    // "98.5 %" reads as 98.5: the sieve is combined, and nothing is named.
    doc.Shinkotsuzai[0].RyudoD[k13] = QStringLiteral("98.5 %");
    doc.Shinkotsuzai[1].RyudoD[k236] = QStringLiteral("4.0");
    rec.KotsuzaiHaigoritsu[2][1] = QStringLiteral("15");
    KotsuzaiHaigouritsuLogic logic;
    logic.CopyToForm(doc);
    logic.keisan();
    EXPECT_EQ(logic.notice(), QString());
    EXPECT_EQ(logic.SS2().cell(2, ss2Row(k13)), QStringLiteral("99.1"));

    // "補完" does not work a remainder out of a proportion that is no number.
    logic.SS1().setCell(2, 1, QStringLiteral("x"));
    logic.SS1().setCurrentCell(1, 1);
    logic.Complement();
    EXPECT_EQ(logic.SS1().cell(1, 1), QStringLiteral("5"));
}

// A limit added to the standard for a sieve that no material has a value for (9.5 mm
// between 13.2 and 4.75) gets no combined gradation: empty cells, stored empty, rather
// than the materials' empty cells counted as 100 % passing.  As soon as one material
// has a value there, the sieve is combined as any other.
TEST_F(KotsuzaiHaigouritsuTest, ASieveWithoutMaterialValuesHasNoCombinedGradation)
{
    doc.RKikaku.Kikakuchi[k95] = QStringLiteral("35_60");
    doc.Shinkotsuzai[0].RyudoD[k95].clear();
    KotsuzaiHaigouritsuLogic logic;
    logic.CopyToForm(doc);
    logic.keisan();
    for (int g = 1; g <= 3; ++g)
        EXPECT_EQ(logic.SS2().cell(g, ss2Row(k95)), QString()) << g;
    for (int entry : kShown)
        for (int g = 1; g <= 3; ++g)
            EXPECT_EQ(logic.SS2().cell(g, ss2Row(entry)), expectedCombined(entry)[g - 1]) << entry << "/" << g;
    logic.CopyFromForm(doc);
    for (size_t g = 0; g < 3; ++g)
        EXPECT_EQ(doc.IHaigosekkei.GoseiRyudo[g][k95], QString()) << g;

    // 6号砕石 at 50: 5 + 10 + 30 + 25 in the lower gradation (the others count 100).
    doc.Shinkotsuzai[0].RyudoD[k95] = QStringLiteral("50");
    logic.CopyToForm(doc);
    logic.keisan();
    EXPECT_EQ(logic.SS2().cell(1, ss2Row(k95)), QStringLiteral("70.0"));
}

TEST_F(KotsuzaiHaigouritsuTest, ComplementFillsTheRemainderOfAProportionRow)
{
    KotsuzaiHaigouritsuLogic logic;
    logic.CopyToForm(doc);
    StringGrid &ss1 = logic.SS1();
    struct Case {
        int col, row;
        const char *typed; // the cell before
        const char *filled;
    };
    const Case cases[] = {
        {3, 1, "", "60.0"},   // 100 − (5 + 10 + 25); the hidden 50 is not counted
        {2, 3, "99", "15.0"}, // 100 − (5.0 + 45.55 + 34.45)
        {4, 2, "", "25.0"},   // 100 − (5 + 12.5 + 57.5)
    };
    for (const Case &c : cases) {
        ss1.setCell(c.col, c.row, QString::fromUtf8(c.typed));
        ss1.setCurrentCell(c.col, c.row);
        logic.Complement();
        EXPECT_EQ(ss1.cell(c.col, c.row), QString::fromUtf8(c.filled)) << c.col << "," << c.row;
    }
    // The combined gradations follow at once: without 7号砕石 the lower row's 6号砕石 takes
    // 85.0, which passes 1.0 at 2.36 mm.
    ss1.setCell(4, 1, QStringLiteral("0"));
    ss1.setCurrentCell(3, 1);
    logic.Complement();
    EXPECT_EQ(ss1.cell(3, 1), QStringLiteral("85.0"));
    EXPECT_EQ(logic.SS2().cell(1, ss2Row(k236)), QStringLiteral("15.2")); // 5 + 9.2 + 1.0 + 0
    EXPECT_EQ(logic.SS2().cell(1, ss2Row(k19)), QStringLiteral("100.0"));
    // A gradation cell is the material's own and is left alone.
    ss1.setCurrentCell(4, ss1Row(k236));
    logic.Complement();
    EXPECT_EQ(ss1.cell(4, ss1Row(k236)), QStringLiteral("4.0"));
}

TEST_F(KotsuzaiHaigouritsuTest, NextFixesTheColumnsAndStoresTheCombinedGradations)
{
    auto &rec = doc.IHaigosekkei;
    rec.GoseiRyudo[0][kPan] = QStringLiteral("pan");
    rec.GoseiRyudo[1][k95] = QStringLiteral("stale");
    rec.KotsuzaiName[9] = QStringLiteral("stale");
    rec.KotuzaiHaigobikou = QStringLiteral("前回\t");
    KotsuzaiHaigouritsuLogic logic;
    logic.CopyToForm(doc);
    EXPECT_EQ(logic.memoLines(), QStringList{QStringLiteral("前回")});
    logic.keisan();
    logic.setMemoLines({QStringLiteral("一"), QStringLiteral("二")});
    logic.CopyFromForm(doc);

    const QStringList names{"石粉", "細目砂", "6号砕石", "7号砕石"};
    for (size_t k = 0; k < 13; ++k) {
        EXPECT_EQ(rec.KotsuzaiName[k], names.value(static_cast<qsizetype>(k))) << k;
        EXPECT_EQ(rec.KotsuzaiHaigoritsu[0][k], (QStringList{"5", "10", "60", "25"}).value(static_cast<qsizetype>(k)))
            << k; // the hidden column's 50 and the 13th entry are gone
    }
    EXPECT_EQ(rec.KotsuzaiHaigoritsu[2][3], QStringLiteral("34.45"));
    for (int g = 0; g < 3; ++g) {
        for (int entry = 0; entry < 18; ++entry) {
            const bool shown = std::ranges::find(kShown, entry) != std::end(kShown);
            EXPECT_EQ(rec.GoseiRyudo[static_cast<size_t>(g)][static_cast<size_t>(entry)],
                      shown ? expectedCombined(entry)[g] : QString())
                << g << "/" << entry;
        }
    }
    EXPECT_EQ(rec.GoseiRyudo[0][kPan], QStringLiteral("pan"));
    EXPECT_EQ(rec.KotuzaiHaigobikou, QStringLiteral("一\t二\t"));

    // Another material in the first column takes over the stored proportions there.
    doc.Ishiko[0].assignName(QString());
    logic.CopyToForm(doc);
    EXPECT_EQ(logic.SS1().cell(1, 0), QStringLiteral("細目砂"));
    EXPECT_EQ(logic.SS1().cell(1, 1), QStringLiteral("5"));
    EXPECT_EQ(logic.SS1().cell(4, 1), QStringLiteral("25"));
    EXPECT_TRUE(logic.SS1().isColHidden(4));
}

// Through the form: grid commands recompute, "次へ>" stores, "<戻る" does not.
TEST_F(KotsuzaiHaigouritsuTest, FormRecomputesAfterGridCommandsAndStoresOnNext)
{
    auto &rec = doc.IHaigosekkei;
    ScriptedModals modals;
    QStringList seen;
    modals.push(pressAfter(QStringLiteral("BitBtn1"), [&](QDialog &f) {
        auto &form = static_cast<TfKotsuzaiHaigouritsu &>(f);
        seen << form.logic().SS2().cell(1, ss2Row(k0075)); // computed when shown
        form.findChild<QPlainTextEdit *>(QStringLiteral("Memo1"))->setPlainText(QStringLiteral("戻る"));
    }));
    modals.push(pressAfter(QStringLiteral("BitBtn2"), [&](QDialog &f) {
        auto &form = static_cast<TfKotsuzaiHaigouritsu &>(f);
        auto *ss1 = form.findChild<StringGridView *>(QStringLiteral("SS1"));
        StringGrid &grid = form.logic().SS1();
        // Paste 0 over the powder's proportions, then complete the lower row's first cell.
        QGuiApplication::clipboard()->setText(QStringLiteral("0"));
        grid.setSelection(QRect(1, 1, 1, 3));
        ss1->clipboardAction(StringGridView::ClipboardCommand::Paste)->trigger();
        seen << form.logic().SS2().cell(1, ss2Row(k0075));
        grid.setCurrentCell(1, 1);
        form.findChild<QAction *>(QStringLiteral("N1"))->trigger();
        seen << grid.cell(1, 1) << form.logic().SS2().cell(1, ss2Row(k0075));
        grid.setSelection(QRect(2, 2, 1, 1));
        ss1->clipboardAction(StringGridView::ClipboardCommand::Delete)->trigger();
        seen << form.logic().SS2().cell(2, ss2Row(k19));
        EXPECT_FALSE(form.picture().isNull());
    }));

    {
        TfKotsuzaiHaigouritsu form;
        EXPECT_EQ(form.showModal(), mr::Yes);
    }
    EXPECT_EQ(rec.KotsuzaiName[0], QString());
    EXPECT_EQ(rec.KotuzaiHaigobikou, QString());
    {
        TfKotsuzaiHaigouritsu form;
        EXPECT_EQ(form.showModal(), mr::Ok);
    }
    // 4.8; without the powder 0.5 (0.3 + 0.2); the powder completing the lower row
    // (100 − 95) and 4.8 again; the middle row without powder and sand: 82.5.
    EXPECT_EQ(seen, (QStringList{"4.8", "0.5", "5.0", "4.8", "82.5"}));
    EXPECT_EQ(rec.KotsuzaiName[3], QStringLiteral("7号砕石"));
    EXPECT_EQ(rec.KotsuzaiHaigoritsu[0][0], QStringLiteral("5.0"));
    EXPECT_EQ(rec.KotsuzaiHaigoritsu[1][1], QString());
    EXPECT_EQ(rec.GoseiRyudo[0][k0075], QStringLiteral("4.8"));
    EXPECT_EQ(rec.GoseiRyudo[1][k19], QStringLiteral("82.5"));
    EXPECT_EQ(modals.pendingSteps(), 0);
}

// The chart: the standard's band over the sieves with a limit, then the three combined
// curves and the midpoints over the shown rows, in their colours, as the chart routine
// draws the hand-made data below.
TEST_F(KotsuzaiHaigouritsuTest, ChartDrawsTheBandAndFourCurves)
{
    KotsuzaiHaigouritsuLogic logic;
    logic.CopyToForm(doc);
    logic.keisan();
    const CanvasRect rect{0, 0, 556, 210};
    RecordingCanvas drawn(96, 96, rect);
    drawn.setPenStyle(zv::platform::PenStyle::Dash); // every layer sets a solid pen
    logic.DrawGraph(drawn, rect);

    const auto data = [](const QStringList &texts) {
        std::array<FD, 20> d{};
        for (size_t i = 0; i < 5; ++i)
            d[i] = FD{kShown[i] + 1, texts.value(static_cast<qsizetype>(i))};
        return d;
    };
    RecordingCanvas expected(96, 96, rect);
    zv::support::DrawRyudoKikakuChart(data({"100", "95_100", "20_40", "15_30", "3_7"}), expected, rect, false, 1,
                                      zv::platform::clBlack, 1.0);
    const QStringList curves[] = {{"100.0", "98.4", "27.0", "15.9", "4.8"},
                                  {"100.0", "98.4", "29.3", "18.2", "4.9"},
                                  {"100.1", "98.8", "34.6", "20.7", "5.0"},
                                  {"100.0", "97.5", "30.0", "22.5", "5.0"}};
    const zv::platform::BgrColor colours[] = {zv::platform::clRed, zv::platform::clGreen, zv::platform::clBlue,
                                              zv::platform::clBlack};
    for (int j = 0; j < 4; ++j)
        zv::support::DrawRyudoKikakuChart(data(curves[j]), expected, rect, true, 2, colours[j], 1.0);

    EXPECT_EQ(drawnOps(drawn), drawnOps(expected));
    ASSERT_EQ(drawn.ops(zv::platform::CanvasOp::Polygon).size(), 5u); // the band and four curves
}

} // namespace
