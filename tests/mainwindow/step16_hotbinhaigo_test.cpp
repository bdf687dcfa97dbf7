#include "mainwindow/forms/step16_hotbinhaigoform.h"
#include "mainwindow/step16_hotbinhaigo.h"

#include "platform/dialogs.h"
#include "platform/forms/stringgridview.h"
#include "stepformfixture.h"
#include "support/typednumbers.h"
#include "support/usersettings.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

namespace mr = zv::platform::modalresult;
using zv::mainwindow::HotBinHaigoLogic;
using zv::mainwindow::forms::TFormHaisuiseiHotbinHaigo;
using zv::platform::ScriptedDialogs;
using zv::platform::StringGrid;
using zv::platform::forms::ScriptedModals;
using zv::platform::forms::StringGridView;

// Sieve entries (index − 1) with a limit: 19.0, 13.2, 4.75, 2.36 and 0.075 mm, and the
// pan, which has no sieve row.
constexpr int k19 = 7, k13 = 8, k95 = 9, k475 = 10, k236 = 11, k0075 = 17, kPan = 18;
constexpr int kEntries[] = {k19, k13, k475, k236, k0075};
// SS1 rows 3 to 7 and SS2 rows 2 to 6 are the five sieve rows.
constexpr int ss1Row(int k)
{
    return k + 3;
}
constexpr int ss2Row(int k)
{
    return k + 2;
}

// A plant with a gap in its bin names ("1号ビン", "", "3号ビン"), stone powder 1 named
// and stone powder 2 and the pigment not.  The stored hot-bin entries are those of an
// older version, by column: entry 1 belongs to "3号ビン", which is bin 2 of the plant.
class HotBinHaigoTest : public StepFormTest {
protected:
    void SetUp() override
    {
        StepFormTest::SetUp();
        auto &limits = doc.RKikaku.Kikakuchi;
        limits[k19] = QStringLiteral("100");
        limits[k13] = QStringLiteral("90_100");
        limits[k475] = QStringLiteral("10_30");
        limits[k236] = QStringLiteral("10_25");
        limits[k0075] = QStringLiteral("3_7");
        limits[kPan] = QStringLiteral("-");

        doc.Plant.BinName[0] = {QStringLiteral("1号ビン"), QString(), QStringLiteral("3号ビン"),
                                QStringLiteral(" "),       QString(), QString()};
        doc.Ishiko[0].assignName(QStringLiteral("石粉"));
        doc.Ishiko[0].RyudoD[k236] = QStringLiteral("100");
        doc.Ishiko[0].RyudoD[k0075] = QStringLiteral("85.5");

        auto &rec = doc.IHaigosekkei;
        rec.KotsuzaiName[0] = QStringLiteral("6号砕石");
        rec.KotsuzaiName[1] = QStringLiteral("石粉");
        rec.SaiyoHaigoritu[1] = QStringLiteral("4.7");
        rec.HotBinName[0] = QStringLiteral("1号ビン");
        rec.HotBinHaigoritu[0] = QStringLiteral("60.04");
        rec.HotBinRyudo[0][k13] = QStringLiteral("95");
        rec.HotBinRyudo[0][k236] = QStringLiteral("0");
        rec.HotBinRyudo[0][k0075] = QStringLiteral("x");
        rec.HotBinName[1] = QStringLiteral("3号ビン");
        rec.HotBinHaigoritu[1] = QStringLiteral("35.25");
        const char *bin3[] = {"100", "100", "80.5", "40.3", "3.3"};
        for (int k = 0; k < 5; ++k)
            rec.HotBinRyudo[1][kEntries[k]] = QString::fromLatin1(bin3[k]);
        // Entry 2 is where the plant index of "3号ビン" points: it must not be shown.
        rec.HotBinName[2] = QStringLiteral("石粉");
        rec.HotBinHaigoritu[2] = QStringLiteral("99");
        // The powder's stored entry is not shown either: the material's values are.
        rec.HotBinRyudo[2][k236] = QStringLiteral("1");
        const char *target[] = {"100", "97.0", "33.1", "18.9", "5.2"};
        for (int k = 0; k < 5; ++k)
            rec.SaiyoGoseiRyudo[kEntries[k]] = QString::fromLatin1(target[k]);
    }

    QStringList column(const StringGrid &grid, int col, int firstRow, int rows) const
    {
        QStringList out;
        for (int r = firstRow; r < firstRow + rows; ++r)
            out << grid.cell(col, r);
        return out;
    }
};

TEST_F(HotBinHaigoTest, CopyToFormFillsColumnsWithoutGapsByName)
{
    HotBinHaigoLogic logic;
    logic.CopyToForm(doc);
    const StringGrid &ss1 = logic.SS1();
    EXPECT_EQ(ss1.rowCount(), 5 + 3);
    EXPECT_EQ(logic.SS2().rowCount(), 5 + 2);
    EXPECT_EQ(column(ss1, 2, 3, 5), (QStringList{"19.0", "13.2", "4.75", "2.36", "0.075"}));
    EXPECT_EQ(column(logic.SS2(), 1, 2, 5), column(ss1, 2, 3, 5));
    EXPECT_EQ(column(ss1, 3, 1, 7), (QStringList{"1号ビン", "60.04", "", "95", "", "0", "x"}));
    EXPECT_EQ(column(ss1, 4, 1, 7), (QStringList{"3号ビン", "35.25", "100", "100", "80.5", "40.3", "3.3"}));
    EXPECT_EQ(column(ss1, 5, 1, 7), (QStringList{"石粉", "4.7", "", "", "", "100", "85.5"}));
    for (int c = 6; c < ss1.colCount(); ++c) {
        EXPECT_TRUE(ss1.isColHidden(c)) << c;
        EXPECT_EQ(ss1.cell(c, 1), QString()) << c;
    }
    EXPECT_FALSE(ss1.isColHidden(5));
    EXPECT_EQ(column(logic.SS2(), 3, 2, 5), (QStringList{"100", "97.0", "33.1", "18.9", "5.2"}));
    EXPECT_EQ(ss1.cell(1, 1), QStringLiteral("項目＼骨材"));
    EXPECT_EQ(logic.SS2().cell(2, 1), QStringLiteral("合成粒度"));
}

// 1号ビン (60.0 after rounding): the empty 19.0 mm cell above its first positive value
// counts 100, the empty 4.75 mm cell below counts 0, a typed 0 counts 0; its malformed
// value at 0.075 mm is no 0: that sieve keeps the stored combined gradation and the value
// is named.  3号ビン (35.25 → 35.3): 35.3, 35.3, 28.4, 14.2, 1.2.  石粉 (4.7): 100 down to
// 2.36 mm, then 4.0.
TEST_F(HotBinHaigoTest, KeisanRoundsProportionsAndCountsEmptyCells)
{
    doc.IHaigosekkei.HotBinGoseiRyudo[k0075] = QStringLiteral("5.5");
    HotBinHaigoLogic logic;
    logic.CopyToForm(doc);
    // A hidden column's values take no part.
    logic.SS1().setCell(8, 2, QStringLiteral("50"));
    logic.SS1().setCell(8, 3, QStringLiteral("100"));
    logic.keisan();
    EXPECT_EQ(logic.SS1().cell(3, 2), QStringLiteral("60.0"));
    EXPECT_EQ(logic.SS1().cell(4, 2), QStringLiteral("35.3"));
    EXPECT_EQ(logic.SS1().cell(5, 2), QStringLiteral("4.7"));
    EXPECT_EQ(column(logic.SS2(), 2, 2, 5), (QStringList{"100.0", "97.0", "33.1", "18.9", "5.5"}));
    EXPECT_TRUE(logic.notice().contains(QStringLiteral("1号ビンの0.075mmふるいの通過質量百分率「x」")))
        << logic.notice().toStdString();

    // An empty proportion stays empty and contributes nothing.
    logic.SS1().setCell(3, 2, QString());
    logic.keisan();
    EXPECT_EQ(logic.SS1().cell(3, 2), QString());
    EXPECT_EQ(column(logic.SS2(), 2, 2, 5), (QStringList{"40.0", "40.0", "33.1", "18.9", "5.5"}));

    // A number there: the sieve is worked out (1号ビン's 0 adds nothing).
    logic.SS1().setCell(3, 2, QStringLiteral("60.04"));
    logic.SS1().setCell(3, ss1Row(4), QStringLiteral("0"));
    logic.keisan();
    EXPECT_EQ(column(logic.SS2(), 2, 2, 5), (QStringList{"100.0", "97.0", "33.1", "18.9", "5.2"}));
    EXPECT_EQ(logic.notice(), QString());

    // A proportion that is no number stays as it is (not "0.0") and keeps every sieve's
    // stored combined gradation.
    logic.SS1().setCell(4, 2, QStringLiteral("35.3 %"));
    logic.keisan();
    EXPECT_EQ(logic.SS1().cell(4, 2), QStringLiteral("35.3 %"));
    EXPECT_EQ(column(logic.SS2(), 2, 2, 5), (QStringList{"", "", "", "", "5.5"}));
    EXPECT_TRUE(logic.notice().contains(QStringLiteral("3号ビンの配合率「35.3 %」"))) << logic.notice().toStdString();
}

// Plant bin k is stored in entry k, which the report prints for that bin; the stone
// powder takes the first entry no named plant bin uses (here the gap, entry 1).
TEST_F(HotBinHaigoTest, CopyFromFormStoresPlantBinsAtTheirPlantIndexAndReloadsTheSameValues)
{
    auto &rec = doc.IHaigosekkei;
    rec.HotBinRyudo[0][k95] = QStringLiteral("untouched"); // a sieve without limit
    rec.HotBinRyudo[2][kPan] = QStringLiteral("0");
    rec.HotBinName[9] = QStringLiteral("old");
    rec.HotBinName[10] = QStringLiteral("old");
    rec.HotBinRyudo[10][k19] = QStringLiteral("old");
    HotBinHaigoLogic logic;
    logic.CopyToForm(doc);
    logic.keisan();
    logic.CopyFromForm(doc);

    EXPECT_EQ(rec.HotBinName[0], QStringLiteral("1号ビン"));
    EXPECT_EQ(rec.HotBinHaigoritu[0], QStringLiteral("60.0"));
    EXPECT_EQ(rec.HotBinRyudo[0][k19], QString());
    EXPECT_EQ(rec.HotBinRyudo[0][k13], QStringLiteral("95"));
    EXPECT_EQ(rec.HotBinRyudo[0][k95], QStringLiteral("untouched"));
    EXPECT_EQ(rec.HotBinName[2], QStringLiteral("3号ビン"));
    EXPECT_EQ(rec.HotBinHaigoritu[2], QStringLiteral("35.3"));
    EXPECT_EQ(rec.HotBinRyudo[2][k475], QStringLiteral("80.5"));
    EXPECT_EQ(rec.HotBinRyudo[2][k236], QStringLiteral("40.3"));
    EXPECT_EQ(rec.HotBinRyudo[2][kPan], QString()); // the pan has no sieve row
    EXPECT_EQ(rec.HotBinName[1], QStringLiteral("石粉"));
    EXPECT_EQ(rec.HotBinHaigoritu[1], QStringLiteral("4.7"));
    EXPECT_EQ(rec.HotBinRyudo[1][k0075], QStringLiteral("85.5"));
    for (int i : {3, 9, 10}) {
        EXPECT_EQ(rec.HotBinName[static_cast<size_t>(i)], QString()) << i;
        EXPECT_EQ(rec.HotBinRyudo[static_cast<size_t>(i)][k19], QString()) << i;
    }
    EXPECT_EQ(rec.HotBinGoseiRyudo[k19], QStringLiteral("100.0"));
    // 1号ビン's malformed value there keeps the stored combined gradation (none).
    EXPECT_EQ(rec.HotBinGoseiRyudo[k0075], QString());
    EXPECT_EQ(rec.HotBinGoseiRyudo[kPan], QString());

    // The next showing finds every bin's values again.
    HotBinHaigoLogic again;
    again.CopyToForm(doc);
    for (int c = 3; c <= 5; ++c)
        EXPECT_EQ(column(again.SS1(), c, 1, 7), column(logic.SS1(), c, 1, 7)) << c;

    // A bin's own entry wins over another entry of the same name.
    rec.HotBinName[4] = QStringLiteral("3号ビン");
    rec.HotBinHaigoritu[4] = QStringLiteral("1.0");
    HotBinHaigoLogic third;
    third.CopyToForm(doc);
    EXPECT_EQ(third.SS1().cell(4, 2), QStringLiteral("35.3"));
}

// Three free bins with the 2.36 mm sieve as the first sieve row leave no rows for the
// equations: the user is told why and the proportions stay.
TEST_F(HotBinHaigoTest, AutomaticProportionsRefuseASystemWithoutRows)
{
    ScriptedDialogs dialogs;
    for (int entry : {k19, k13, k475})
        doc.RKikaku.Kikakuchi[entry].clear();
    doc.Plant.BinName[0][3] = QStringLiteral("4号ビン");
    auto &rec = doc.IHaigosekkei;
    rec.HotBinName[3] = QStringLiteral("4号ビン");
    rec.HotBinHaigoritu[3] = QStringLiteral("10.0");
    rec.HotBinRyudo[3][k236] = QStringLiteral("30");
    rec.HotBinRyudo[0][k236] = QStringLiteral("2");
    rec.SaiyoGoseiRyudo[k236] = QStringLiteral("20");
    HotBinHaigoLogic logic;
    logic.CopyToForm(doc);
    logic.keisan();
    auto proportions = [&logic] {
        QStringList row;
        for (int c = 3; c <= 6; ++c)
            row << logic.SS1().cell(c, 2);
        return row;
    };
    const QStringList before = proportions();
    const QStringList combined = column(logic.SS2(), 2, 2, 2);
    // First the fixture's malformed passing value of 1号ビン, which the solver would read
    // as 0: refused and named.  Then a number there: refused for the rows.
    EXPECT_FALSE(logic.AutoProportions(doc));
    logic.SS1().setCell(3, ss1Row(1), QStringLiteral("1")); // 0.075 mm, the second sieve row here
    EXPECT_FALSE(logic.AutoProportions(doc));
    EXPECT_EQ(proportions(), before);
    EXPECT_EQ(before, (QStringList{"60.0", "35.3", "10.0", "4.7"}));
    EXPECT_EQ(column(logic.SS2(), 2, 2, 2), combined);
    ASSERT_EQ(dialogs.calls().size(), 2);
    for (const auto &call : dialogs.calls())
        EXPECT_TRUE(call.text.startsWith(QStringLiteral("自動計算できません。"))) << call.text.toStdString();
    EXPECT_TRUE(dialogs.calls()[0].text.contains(QStringLiteral("1号ビンの0.075mmふるいの通過質量百分率「x」")))
        << dialogs.calls()[0].text.toStdString();
    EXPECT_TRUE(dialogs.calls()[1].text.contains(QStringLiteral("2.36mm"))) << dialogs.calls()[1].text.toStdString();
}

// Two free bins and the powder (4.7 %, 100 % passing at 2.36 mm) against a target of
// 20 at 2.36 mm: 100 x1 + 100 x2 = 95.3 and 2 x1 + 60 x2 = 15.3 give 72.207 and 23.093.
// Shown and stored with one decimal also when the setting asks for two; with none the
// larger bin takes the remainder (72 + 0.3).
TEST_F(HotBinHaigoTest, AutomaticProportionsReachTheGrid)
{
    struct Case {
        const char *decimals;
        const char *bin1, *bin3;
    };
    for (const Case &c : {Case{"", "72.2", "23.1"}, Case{"2", "72.2", "23.1"}, Case{"0", "72.3", "23.0"}}) {
        zv::support::WriteRegString(QStringLiteral("value2"), QString::fromLatin1(c.decimals));
        auto &rec = doc.IHaigosekkei;
        const char *bin1[] = {"100", "100", "10", "2", "1"};
        const char *bin3[] = {"100", "100", "100", "60", "5"};
        for (int k = 0; k < 5; ++k) {
            rec.HotBinRyudo[0][kEntries[k]] = QString::fromLatin1(bin1[k]);
            rec.HotBinRyudo[1][kEntries[k]] = QString::fromLatin1(bin3[k]);
        }
        rec.SaiyoGoseiRyudo[k236] = QStringLiteral("20");
        HotBinHaigoLogic logic;
        logic.CopyToForm(doc);
        logic.keisan();
        logic.AutoProportions(doc);
        SCOPED_TRACE(c.decimals);
        EXPECT_EQ(logic.SS1().cell(3, 2), QString::fromLatin1(c.bin1));
        EXPECT_EQ(logic.SS1().cell(4, 2), QString::fromLatin1(c.bin3));
        EXPECT_EQ(logic.SS1().cell(5, 2), QStringLiteral("4.7")); // the powder is fixed
    }
    // With one decimal the target is met: 1.4 + 13.9 + 4.7 at 2.36 mm.
    zv::support::WriteRegString(QStringLiteral("value2"), QStringLiteral("1"));
    HotBinHaigoLogic logic;
    logic.CopyToForm(doc);
    logic.AutoProportions(doc);
    EXPECT_EQ(logic.SS2().cell(2, ss2Row(3)), QStringLiteral("20.0"));
}

TEST_F(HotBinHaigoTest, FormRecomputesOnPasteGoesBackAndStoresOnNext)
{
    auto &rec = doc.IHaigosekkei;
    ScriptedModals modals;
    ScriptedDialogs dialogs;
    QStringList seen;
    int simulations = 0;
    modals.push(pressAfter(QStringLiteral("BitBtn2"), [&](QDialog &f) {
        auto &form = static_cast<TFormHaisuiseiHotbinHaigo &>(f);
        EXPECT_EQ(TFormHaisuiseiHotbinHaigo::current(), &form);
        seen << form.logic().SS2().cell(2, ss2Row(0)); // computed when shown
        form.logic().SS1().setCell(3, 2, QString());
    }));
    modals.push(pressAfter(QStringLiteral("BitBtn1"), [&](QDialog &f) {
        auto &form = static_cast<TFormHaisuiseiHotbinHaigo &>(f);
        form.showSimulation = [&](TFormHaisuiseiHotbinHaigo &) { ++simulations; };
        form.findChild<QAbstractButton *>(QStringLiteral("BitBtn4"))->click();
        auto *ss1 = form.findChild<StringGridView *>(QStringLiteral("SS1"));
        QGuiApplication::clipboard()->setText(QStringLiteral("0"));
        form.logic().SS1().setSelection(QRect(3, 3, 1, 1));
        ss1->clipboardAction(StringGridView::ClipboardCommand::Paste)->trigger();
        seen << form.logic().SS2().cell(2, ss2Row(0));
    }));
    {
        TFormHaisuiseiHotbinHaigo form;
        EXPECT_EQ(form.showModal(), mr::Yes);
    }
    EXPECT_EQ(rec.HotBinHaigoritu[0], QStringLiteral("60.04"));
    {
        TFormHaisuiseiHotbinHaigo form;
        EXPECT_EQ(form.showModal(), mr::Ok);
    }
    EXPECT_EQ(TFormHaisuiseiHotbinHaigo::current(), nullptr);
    // 100.0 when shown; a typed 0 at 19.0 mm in 1号ビン leaves 35.3 + 4.7.
    EXPECT_EQ(seen, (QStringList{"100.0", "40.0"}));
    EXPECT_EQ(simulations, 1);
    EXPECT_EQ(rec.HotBinRyudo[0][k19], QStringLiteral("0"));
    EXPECT_EQ(rec.HotBinGoseiRyudo[k19], QStringLiteral("40.0"));
    EXPECT_EQ(modals.pendingSteps(), 0);
    // Each showing tells the fixture's passing value that is no number.
    ASSERT_EQ(dialogs.calls().size(), 2);
    for (const auto &call : dialogs.calls())
        EXPECT_TRUE(call.text.contains(QStringLiteral("1号ビンの0.075mmふるいの通過質量百分率「x」")))
            << call.text.toStdString();
}

// A paste into the proportion row or a bin's sieve rows is read by the typed-number
// rule: a full-width number is taken, while a comma, a range mark or an exponent is
// refused naming the cell, which keeps what it held, and "次へ＞" stores that.
TEST_F(HotBinHaigoTest, PastesAreTypedNumbers)
{
    auto &rec = doc.IHaigosekkei;
    struct Cell {
        const char *name;
        int col, row;
        const char *shown; // when the form is shown
        const char *taken; // "６１" as kept after keisan
        QString *stored;
    };
    const Cell cells[] = {
        {"1号ビン（配合率%）", 3, 2, "60.0", "61.0", &rec.HotBinHaigoritu[0]},
        {"3号ビン（13.2）", 4, ss1Row(1), "100", "61", &rec.HotBinRyudo[2][k13]}, // its plant index
    };
    const char *texts[] = {"６１", "60,5", "60_5", "1e1", "12.5.3"};
    for (const Cell &c : cells) {
        for (const char *text : texts) {
            const QString typed = QString::fromUtf8(text);
            SCOPED_TRACE(std::string(c.name) + " <- " + text);
            const bool taken = typed == QStringLiteral("６１");
            ScriptedDialogs dialogs;
            ScriptedModals modals;
            QString shown;
            modals.push(pressAfter(QStringLiteral("BitBtn1"), [&](QDialog &f) {
                auto *ss1 = f.findChild<StringGridView *>(QStringLiteral("SS1"));
                QGuiApplication::clipboard()->setText(typed);
                ss1->grid().setSelection(QRect(c.col, c.row, 1, 1));
                ss1->runClipboardCommand(StringGridView::ClipboardCommand::Paste);
                shown = ss1->grid().cell(c.col, c.row);
            }));
            {
                TFormHaisuiseiHotbinHaigo form;
                EXPECT_EQ(form.showModal(), mr::Ok);
            }
            const QString kept = QString::fromUtf8(taken ? c.taken : c.shown);
            EXPECT_EQ(shown, kept);
            EXPECT_EQ(*c.stored, kept);
            // The refusals; the showing also tells the fixture's value that is no number.
            QString message;
            for (const auto &call : dialogs.calls())
                if (call.kind != QStringLiteral("information"))
                    message += call.text;
            EXPECT_EQ(message, taken ? QString()
                                     : zv::support::TypedNumberMessage(typed, QString::fromUtf8(c.name),
                                                                       zv::support::Commas::Refused));
            SetUp(); // the stored values as they were
        }
    }
}

// A limit added to the standard for a sieve that no bin and no material has a value for
// (9.5 mm between 13.2 and 4.75) gets no combined gradation: an empty cell, stored
// empty, rather than the sum of the columns' empty cells counted as 0.  The rows above
// every value (19.0 mm for 1号ビン) still count 100.
TEST_F(HotBinHaigoTest, ASieveWithoutValuesHasNoCombinedGradation)
{
    doc.RKikaku.Kikakuchi[k95] = QStringLiteral("35_60");
    HotBinHaigoLogic logic;
    logic.CopyToForm(doc);
    logic.keisan();
    EXPECT_EQ(column(logic.SS1(), 2, 3, 6), (QStringList{"19.0", "13.2", "9.5", "4.75", "2.36", "0.075"}));
    // 0.075 mm keeps the stored combined gradation (none) beside the fixture's "x".
    EXPECT_EQ(column(logic.SS2(), 2, 2, 6), (QStringList{"100.0", "97.0", "", "33.1", "18.9", ""}));
    logic.CopyFromForm(doc);
    EXPECT_EQ(doc.IHaigosekkei.HotBinGoseiRyudo[k95], QString());
    EXPECT_EQ(doc.IHaigosekkei.HotBinGoseiRyudo[k475], QStringLiteral("33.1"));

    // One value at that sieve in any column gives the sieve its combined gradation again.
    logic.SS1().setCell(4, ss1Row(2), QStringLiteral("50"));
    logic.keisan();
    EXPECT_EQ(logic.SS2().cell(2, ss2Row(2)), QStringLiteral("22.4")); // 17.7 + the powder's 4.7
}

} // namespace

namespace {

// A sieve the materials have no value at has no target either (step 9 stores none).
// With two free bins the exact system takes the 2.36 mm row alone and solves as with a
// target at 9.5 mm; with four it takes 9.5, 4.75 and 2.36 mm and does not run where it
// would read the missing target as 0 %: it says which sieve and changes nothing.
TEST_F(HotBinHaigoTest, AutomaticProportionsDoNotTakeAMissingTargetForZero)
{
    doc.RKikaku.Kikakuchi[k95] = QStringLiteral("35_60");
    auto &rec = doc.IHaigosekkei;
    const char *bin1[] = {"100", "100", "10", "2", "1"};
    const char *bin3[] = {"100", "100", "100", "60", "5"};
    for (int k = 0; k < 5; ++k) {
        rec.HotBinRyudo[0][kEntries[k]] = QString::fromLatin1(bin1[k]);
        rec.HotBinRyudo[1][kEntries[k]] = QString::fromLatin1(bin3[k]);
    }
    rec.SaiyoGoseiRyudo[k236] = QStringLiteral("20");
    auto proportions = [](const HotBinHaigoLogic &logic, int bins) {
        QStringList row;
        for (int c = 3; c < 3 + bins; ++c)
            row << logic.SS1().cell(c, 2);
        return row;
    };
    QStringList solved[2];
    for (const char *target : {"", "60.0"}) {
        rec.SaiyoGoseiRyudo[k95] = QString::fromLatin1(target);
        ScriptedDialogs dialogs;
        HotBinHaigoLogic logic;
        logic.CopyToForm(doc);
        logic.keisan();
        EXPECT_TRUE(logic.AutoProportions(doc)) << target;
        EXPECT_TRUE(dialogs.calls().empty());
        solved[*target ? 1 : 0] = proportions(logic, 2);
    }
    EXPECT_EQ(solved[0], solved[1]);
    EXPECT_EQ(solved[0], (QStringList{"72.2", "23.1"}));

    rec.SaiyoGoseiRyudo[k95].clear();
    doc.Plant.BinName[0][3] = QStringLiteral("4号ビン");
    doc.Plant.BinName[0][4] = QStringLiteral("5号ビン");
    rec.HotBinName[3] = QStringLiteral("4号ビン");
    rec.HotBinName[4] = QStringLiteral("5号ビン");
    for (int b : {3, 4}) {
        rec.HotBinHaigoritu[b] = QStringLiteral("5.0");
        for (int k = 0; k < 5; ++k)
            rec.HotBinRyudo[b][kEntries[k]] = QString::fromLatin1(b == 3 ? bin3[k] : bin1[k]);
    }
    ScriptedDialogs dialogs;
    HotBinHaigoLogic logic;
    logic.CopyToForm(doc);
    logic.keisan();
    const QStringList before = proportions(logic, 5);
    EXPECT_FALSE(logic.AutoProportions(doc));
    EXPECT_EQ(proportions(logic, 5), before);
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_TRUE(dialogs.calls()[0].text.startsWith(QStringLiteral("自動計算できません。")));
    EXPECT_TRUE(dialogs.calls()[0].text.contains(QStringLiteral("9.5mm の目標粒度がありません")))
        << dialogs.calls()[0].text.toStdString();
}

} // namespace
