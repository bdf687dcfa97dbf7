#include "mainwindow/forms/step10_setteiassitunaiform.h"
#include "mainwindow/forms/step89_ketteihaigoforms.h"
#include "mainwindow/step10_setteiassitunai.h"

#include "stepformfixture.h"

#include "platform/dialogs.h"
#include "support/textvalues.h"

#include <QLineEdit>

namespace {

namespace mr = zv::platform::modalresult;
using zv::mainwindow::SetteiAsSitunaiLogic;
using zv::mainwindow::forms::TFormHaisuiseiSetteiAsSitunai;
using zv::platform::StringGrid;
using zv::platform::forms::ScriptedModals;

// Columns 2 to 8 of a row as one line: name, outer, content, inner, content, K, density.
QString rowText(const StringGrid &ss, int row)
{
    QStringList cells;
    for (int c = 2; c <= 8; ++c)
        cells << ss.cell(c, row);
    return cells.join(QChar(u'|'));
}

// Stone powder, sand and a coarse aggregate at 5 : 25 : 70, and the binder.
class SetteiAsSitunaiTest : public StepFormTest {
protected:
    void SetUp() override
    {
        StepFormTest::SetUp();
        doc.Ishiko[0].assignName(QStringLiteral("石粉"));
        doc.Shinkotsuzai[4].assignName(QStringLiteral("砂"));
        doc.Shinkotsuzai[0].assignName(QStringLiteral("6号"));
        doc.Asfalt.assignName(QStringLiteral("ストアス"));
        doc.Asfalt.Shikenchi[0][8] = QStringLiteral("1.030");
        doc.Asfalt.Shikenchi[1][8] = QStringLiteral("9.999"); // after mixing: not used
        auto &rec = doc.IHaigosekkei;
        rec.KotsuzaiName = {"石粉", "砂", "6号"};
        rec.SaiyoHaigoritu = {"5.0", "25.0", "70.0"};
        rec.SaiyoMitsudo = {"2.700", "2.600", "2.650"};
        rec.KetteiHaigoAs = QStringLiteral("5.0");
    }

    void addModifierAndAdditive()
    {
        doc.Kai.assignName(QStringLiteral("改質剤"));
        doc.Kai.Shikenchi[5] = QStringLiteral("1.050");
        doc.Ten.assignName(QStringLiteral("添加剤"));
        doc.Ten.Shikenchi[0] = QStringLiteral("0.980");
        doc.IHaigosekkei.KaisituzaiKonNyuRitu = QStringLiteral("10");
        doc.IHaigosekkei.KetteiHaigoAs = QStringLiteral("4.0");
    }
};

// Without a modifier: binder 5 / 0.95 = 5.26 outside, total 105.26; inner 4.8, 23.8, 66.5
// and 5.00 add up to 100.1, so the coarse aggregate (largest) takes −0.1.
TEST_F(SetteiAsSitunaiTest, TableWithoutModifier)
{
    SetteiAsSitunaiLogic logic;
    logic.Keisan(doc);
    const StringGrid &ss = logic.SS1();
    EXPECT_EQ(ss.cell(2, 1), QStringLiteral("材料＼配合"));
    EXPECT_EQ(ss.cell(7, 1), QStringLiteral("(K)"));
    EXPECT_TRUE(ss.isColHidden(1));
    EXPECT_EQ(ss.alignment(2, 3), StringGrid::Align::Left);
    EXPECT_EQ(ss.alignment(5, 3), StringGrid::Align::Right);
    const QStringList rows = {
        "石粉|5.0||4.8||1.778|2.700",
        "砂|25.0||23.8||9.154|2.600",
        "6号|70.0||66.4||25.057|2.650",
    };
    for (int i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rowText(ss, i + 2), rows[i]) << i;
    EXPECT_EQ(rowText(ss, 5), QStringLiteral("||||||"));
    EXPECT_EQ(rowText(ss, 12), QStringLiteral("ストアス||5.26||5.00|4.854|1.030"));
    EXPECT_EQ(rowText(ss, 13), QStringLiteral("||||||"));
    EXPECT_EQ(rowText(ss, 16), QStringLiteral("|105.26|||ΣＫ＝|40.843|"));
    EXPECT_EQ(logic.Edit1(), QStringLiteral("5.0"));
    EXPECT_EQ(logic.Edit2(), QStringLiteral("2.448"));
    // Showing stores the set binder content and the modifier proportion.
    EXPECT_EQ(doc.IHaigosekkei.SekkeiAsRyo, QStringLiteral("5.0"));
    EXPECT_EQ(doc.IHaigosekkei.KaisituzaiHaigoRitu, QStringLiteral("0.000"));
}

// With a modifier (10 % of 4.0 = 0.400): P = 4.167, binder 4.167 − 0.417 outside, three
// decimals throughout; the additive shows name and density and adds nothing.
TEST_F(SetteiAsSitunaiTest, TableWithModifierAndAdditive)
{
    addModifierAndAdditive();
    SetteiAsSitunaiLogic logic;
    logic.Keisan(doc);
    const StringGrid &ss = logic.SS1();
    const std::pair<int, const char *> rows[] = {
        {2, "石粉|5.0||4.8||1.778|2.700"},   {3, "砂|25.0||24.0||9.231|2.600"},
        {4, "6号|70.0||67.2||25.358|2.650"}, {12, "ストアス||3.750||3.600|3.495|1.030"},
        {13, "添加剤|||||0.000|0.980"},      {14, "改質剤||0.417||0.400|0.381|1.050"},
        {16, "|104.167|||ΣＫ＝|40.243|"},
    };
    for (const auto &[row, text] : rows)
        EXPECT_EQ(rowText(ss, row), QString::fromUtf8(text)) << row;
    EXPECT_EQ(logic.Edit2(), QStringLiteral("2.485"));
    EXPECT_EQ(doc.IHaigosekkei.KaisituzaiHaigoRitu, QStringLiteral("0.400"));
}

TEST_F(SetteiAsSitunaiTest, InnerProportionsAddUpToHundred)
{
    for (const char *content : {"5.0", "4.0", "4.5", "5.7"}) {
        doc.IHaigosekkei.KetteiHaigoAs = QString::fromUtf8(content);
        SetteiAsSitunaiLogic logic;
        logic.Keisan(doc);
        double total = 0;
        for (int r : {2, 3, 4})
            total += logic.SS1().cell(5, r).toDouble();
        total += logic.SS1().cell(6, 12).toDouble();
        EXPECT_NEAR(total, 100.0, 1e-9) << content;
    }
}

// Cases that leave the density box empty instead of showing a wrong density, and the
// modifier content without a modifier material.
TEST_F(SetteiAsSitunaiTest, MissingDensitiesContentsAndDivisors)
{
    {
        // A modifier content without a modifier still lowers the binder: (5 − 0.5) / 0.95.
        doc.IHaigosekkei.KaisituzaiKonNyuRitu = QStringLiteral("10");
        SetteiAsSitunaiLogic logic;
        logic.Keisan(doc);
        EXPECT_EQ(rowText(logic.SS1(), 12), QStringLiteral("ストアス||4.74||4.50|4.369|1.030"));
        doc.IHaigosekkei.KaisituzaiKonNyuRitu.clear();
    }
    {
        // No density for the stone powder: K 0.000 and no density (its volume would be
        // missing), and no ΣK, which would leave it out; a density that is no number for
        // the largest aggregate: its K emptied, its stored text shown.
        doc.IHaigosekkei.SaiyoMitsudo[0] = QString();
        doc.IHaigosekkei.SaiyoMitsudo[2] = QStringLiteral("abc");
        SetteiAsSitunaiLogic logic;
        logic.Keisan(doc);
        EXPECT_EQ(logic.SS1().cell(7, 2), QStringLiteral("0.000"));
        EXPECT_EQ(logic.SS1().cell(8, 2), QStringLiteral("0.000"));
        EXPECT_EQ(logic.SS1().cell(7, 4), QString());
        EXPECT_EQ(logic.SS1().cell(8, 4), QStringLiteral("abc"));
        EXPECT_EQ(logic.SS1().cell(5, 4), QStringLiteral("66.4"));
        EXPECT_EQ(logic.SS1().cell(7, 16), QString());
        EXPECT_EQ(logic.Edit2(), QString());
        EXPECT_EQ(logic.notice(), zv::support::UnreadableValuesMessage({QStringLiteral("6号の密度「abc」")}));
        doc.IHaigosekkei.SaiyoMitsudo = {"2.700", "2.600", "2.650"};
    }
    {
        // The empty stone powder density alone: ΣK is no total of every material either.
        doc.IHaigosekkei.SaiyoMitsudo[0] = QString();
        SetteiAsSitunaiLogic logic;
        logic.Keisan(doc);
        EXPECT_EQ(logic.SS1().cell(7, 16), QString());
        EXPECT_EQ(logic.notice(), QString());
        doc.IHaigosekkei.SaiyoMitsudo[0] = QStringLiteral("2.700");
    }
    {
        // A binder content of 100 % leaves nothing to divide by.
        doc.IHaigosekkei.KetteiHaigoAs = QStringLiteral("100");
        SetteiAsSitunaiLogic logic;
        logic.Keisan(doc);
        EXPECT_EQ(logic.SS1().cell(4, 12), QString());
        EXPECT_EQ(logic.SS1().cell(3, 16), QStringLiteral("100.00"));
        EXPECT_EQ(logic.Edit2(), QString());
    }
    {
        // Nothing named: ΣK 0, no density, no division by a zero total.
        zv::document::TLumivex empty;
        SetteiAsSitunaiLogic logic;
        logic.Keisan(empty);
        EXPECT_EQ(rowText(logic.SS1(), 16), QStringLiteral("|0.00|||ΣＫ＝|0.000|"));
        EXPECT_EQ(logic.Edit2(), QString());
    }
}

// A stored density or proportion that is no number ("2,712": a density takes no comma)
// is named and leaves no total worked out without its material; each row shows what it
// can, and a full-width number reads as the number it is.
TEST_F(SetteiAsSitunaiTest, StoredValuesThatAreNoNumberLeaveTheTotalsEmpty)
{
    using zv::support::UnreadableValuesMessage;
    auto &rec = doc.IHaigosekkei;
    struct Case {
        const char *what;
        std::function<void()> store;
        std::vector<std::pair<int, const char *>> rows; // rowText of these rows
        const char *density;
        QStringList named;
    };
    const Case cases[] = {
        {"aggregate density with a comma",
         [&] { rec.SaiyoMitsudo[1] = QStringLiteral("2,712"); },
         {{2, "石粉|5.0||4.8||1.778|2.700"},
          {3, "砂|25.0||23.8|||2,712"},
          {4, "6号|70.0||66.4||25.057|2.650"},
          {12, "ストアス||5.26||5.00|4.854|1.030"},
          {16, "|105.26|||ΣＫ＝||"}},
         "",
         {QStringLiteral("砂の密度「2,712」")}},
        {"binder density with a unit",
         [&] { doc.Asfalt.Shikenchi[0][8] = QStringLiteral("1.030 g/cm3"); },
         {{3, "砂|25.0||23.8||9.154|2.600"}, {12, "ストアス||5.26||5.00||1.030 g/cm3"}, {16, "|105.26|||ΣＫ＝||"}},
         "",
         {QStringLiteral("ストアスの密度「1.030 g/cm3」")}},
        {"aggregate proportion with a comma",
         [&] { rec.SaiyoHaigoritu[1] = QStringLiteral("25,0"); },
         {{2, "石粉|5.0|||||2.700"},
          {3, "砂|25,0|||||2.600"},
          {4, "6号|70.0|||||2.650"},
          {12, "ストアス||5.26||5.00|4.854|1.030"},
          {16, "||||ΣＫ＝||"}},
         "",
         {QStringLiteral("砂の配合率「25,0」")}},
        {"full-width density",
         [&] { rec.SaiyoMitsudo[1] = QStringLiteral("２．６００"); },
         {{3, "砂|25.0||23.8||9.154|2.600"}, {16, "|105.26|||ΣＫ＝|40.843|"}},
         "2.448",
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        zv::document::TLumivex kept = doc;
        c.store();
        SetteiAsSitunaiLogic logic;
        logic.Keisan(doc);
        for (const auto &[row, text] : c.rows)
            EXPECT_EQ(rowText(logic.SS1(), row), QString::fromUtf8(text)) << row;
        EXPECT_EQ(logic.Edit2(), QString::fromUtf8(c.density));
        EXPECT_EQ(logic.notice(), UnreadableValuesMessage(c.named));
        // "次へ" keeps the stored inner proportions and density the table could not work
        // out.
        rec.SaiyoHaigorituUti[0] = QStringLiteral("4.7");
        rec.RironSaidaiMitsudo[3] = QStringLiteral("2.500");
        logic.CopyFromForm(doc);
        EXPECT_EQ(rec.RironSaidaiMitsudo[3],
                  c.named.isEmpty() ? QString::fromUtf8(c.density) : QStringLiteral("2.500"));
        EXPECT_EQ(rec.SaiyoHaigorituUti[0],
                  logic.SS1().cell(5, 2).isEmpty() ? QStringLiteral("4.7") : logic.SS1().cell(5, 2));
        doc = kept;
    }
}

// A binder content or modifier rate that is no number is named and read as no 0: the
// binder's and modifier's contents, the outer total, the inner proportions and K that
// follow from them and the density stay empty, and the stored modifier proportion is
// kept.  The set binder content takes the decided one's text as it is.
TEST_F(SetteiAsSitunaiTest, BinderContentOrModifierRateThatIsNoNumber)
{
    using zv::support::UnreadableValuesMessage;
    auto &rec = doc.IHaigosekkei;
    const char *const unknownRows[] = {
        "石粉|5.0|||||2.700",  "砂|25.0|||||2.600",      "6号|70.0|||||2.650",
        "ストアス||||||1.030", "添加剤|||||0.000|0.980", "改質剤||||||1.050",
    };
    struct Case {
        const char *binder; // KetteiHaigoAs
        const char *rate;   // KaisituzaiKonNyuRitu
        bool modifier;      // the modifier and the additive named
        QStringList named;
    };
    const Case cases[] = {
        {"x", "10", true, {QStringLiteral("設定アス量「x」")}},
        {"4,0", "10", true, {QStringLiteral("設定アス量「4,0」")}},
        {"4.0 %", "10", true, {QStringLiteral("設定アス量「4.0 %」")}},
        {"4.0", "1,0", true, {QStringLiteral("改質剤混入率「1,0」")}},
        {"4.0", "10%", true, {QStringLiteral("改質剤混入率「10%」")}},
        {"受皿", "x", true, {QStringLiteral("設定アス量「受皿」"), QStringLiteral("改質剤混入率「x」")}},
        // Without a modifier the rate still lowers the binder.
        {"5,0", "", false, {QStringLiteral("設定アス量「5,0」")}},
        {"5.0", "x", false, {QStringLiteral("改質剤混入率「x」")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.binder) + " / " + c.rate);
        const zv::document::TLumivex kept = doc;
        if (c.modifier)
            addModifierAndAdditive();
        rec.KetteiHaigoAs = QString::fromUtf8(c.binder);
        rec.KaisituzaiKonNyuRitu = QString::fromUtf8(c.rate);
        rec.KaisituzaiHaigoRitu = QStringLiteral("0.123");
        rec.SaiyoHaigorituUti[0] = QStringLiteral("4.7");
        rec.RironSaidaiMitsudo[3] = QStringLiteral("2.500");
        SetteiAsSitunaiLogic logic;
        logic.Keisan(doc);
        const StringGrid &ss = logic.SS1();
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(rowText(ss, i < 3 ? i + 2 : 12), QString::fromUtf8(unknownRows[i])) << i;
        EXPECT_EQ(rowText(ss, 13), c.modifier ? QString::fromUtf8(unknownRows[4]) : QStringLiteral("||||||"));
        EXPECT_EQ(rowText(ss, 14), c.modifier ? QString::fromUtf8(unknownRows[5]) : QStringLiteral("||||||"));
        EXPECT_EQ(rowText(ss, 16), QStringLiteral("||||ΣＫ＝||"));
        EXPECT_EQ(logic.Edit1(), QString::fromUtf8(c.binder));
        EXPECT_EQ(logic.Edit2(), QString());
        EXPECT_EQ(logic.notice(), UnreadableValuesMessage(c.named));
        EXPECT_EQ(rec.SekkeiAsRyo, QString::fromUtf8(c.binder));
        EXPECT_EQ(rec.KaisituzaiHaigoRitu, QStringLiteral("0.123"));
        // "次へ" keeps the stored density and inner proportions; a density typed then is
        // stored.
        logic.CopyFromForm(doc);
        EXPECT_EQ(rec.RironSaidaiMitsudo[3], QStringLiteral("2.500"));
        EXPECT_EQ(rec.SaiyoHaigorituUti[0], QStringLiteral("4.7"));
        logic.setEdit2(QStringLiteral("2.461"));
        logic.CopyFromForm(doc);
        EXPECT_EQ(rec.RironSaidaiMitsudo[3], QStringLiteral("2.461"));
        doc = kept;
    }
    {
        // Full-width numbers and a lone "-" read (as 4.0, 10 and 0) and are not named.
        addModifierAndAdditive();
        rec.KetteiHaigoAs = QStringLiteral("４．０");
        rec.KaisituzaiKonNyuRitu = QStringLiteral("１０");
        SetteiAsSitunaiLogic logic;
        logic.Keisan(doc);
        EXPECT_EQ(logic.notice(), QString());
        EXPECT_EQ(rowText(logic.SS1(), 16), QStringLiteral("|104.167|||ΣＫ＝|40.243|"));
        EXPECT_EQ(logic.Edit2(), QStringLiteral("2.485"));
        EXPECT_EQ(rec.KaisituzaiHaigoRitu, QStringLiteral("0.400"));
        rec.KaisituzaiKonNyuRitu = QStringLiteral("-");
        logic.Keisan(doc);
        EXPECT_EQ(logic.notice(), QString());
        EXPECT_EQ(rec.KaisituzaiHaigoRitu, QStringLiteral("0.000"));
    }
}

// The form names an unreadable binder content when it shows the step and shows it as
// stored, with no density.
TEST_F(SetteiAsSitunaiTest, FormNamesABinderContentThatIsNoNumber)
{
    doc.IHaigosekkei.KetteiHaigoAs = QStringLiteral("5,0");
    zv::platform::ScriptedDialogs dialogs;
    ScriptedModals modals;
    QString binder;
    QString density;
    modals.push(pressAfter(QStringLiteral("BitBtn2"), [&](QDialog &f) {
        binder = f.findChild<QLineEdit *>(QStringLiteral("Edit1"))->text();
        density = f.findChild<QLineEdit *>(QStringLiteral("Edit2"))->text();
    }));
    TFormHaisuiseiSetteiAsSitunai form;
    EXPECT_EQ(form.showModal(), mr::Yes);
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].kind, QStringLiteral("information"));
    EXPECT_TRUE(dialogs.calls()[0].text.contains(QStringLiteral("設定アス量「5,0」")));
    EXPECT_EQ(binder, QStringLiteral("5,0"));
    EXPECT_EQ(density, QString());
}

// The form names the value when it shows the step, and shows no density.
TEST_F(SetteiAsSitunaiTest, FormNamesAnAggregateDensityThatIsNoNumber)
{
    doc.IHaigosekkei.SaiyoMitsudo[1] = QStringLiteral("2,712");
    zv::platform::ScriptedDialogs dialogs;
    ScriptedModals modals;
    QString shown;
    QString sumK;
    modals.push(pressAfter(QStringLiteral("BitBtn2"), [&](QDialog &f) {
        shown = f.findChild<QLineEdit *>(QStringLiteral("Edit2"))->text();
        auto *grid = f.findChild<zv::platform::forms::StringGridView *>(QStringLiteral("SS1"));
        sumK = grid->model()->index(16, 7).data().toString();
    }));
    TFormHaisuiseiSetteiAsSitunai form;
    EXPECT_EQ(form.showModal(), mr::Yes);
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].kind, QStringLiteral("information"));
    EXPECT_TRUE(dialogs.calls()[0].text.contains(QStringLiteral("砂の密度「2,712」")));
    EXPECT_EQ(shown, QString());
    EXPECT_EQ(sumK, QString());
}

// Showing stores the set binder content also when the step is left with "< 戻る"; the
// density and the inner proportions only with "次へ >".
TEST_F(SetteiAsSitunaiTest, LongBinderNameShowsWhole)
{
    const QString name = QStringLiteral("高粘度改質アスファルトH型");
    doc.Asfalt.assignName(name);
    expectGridsShowWhole<TFormHaisuiseiSetteiAsSitunai>(name, 2, {QStringLiteral("SS1")});
}

TEST_F(SetteiAsSitunaiTest, FormStoresOnShowingAndOnNext)
{
    auto &rec = doc.IHaigosekkei;
    rec.SaiyoHaigorituUti[3] = QStringLiteral("kept");
    ScriptedModals modals;
    modals.push(pressAfter(QStringLiteral("BitBtn2")));
    {
        TFormHaisuiseiSetteiAsSitunai form;
        EXPECT_EQ(form.showModal(), mr::Yes);
    }
    EXPECT_EQ(rec.SekkeiAsRyo, QStringLiteral("5.0"));
    EXPECT_EQ(rec.RironSaidaiMitsudo[3], QString());
    EXPECT_EQ(rec.SaiyoHaigorituUti[0], QString());

    QString shown;
    modals.push(pressAfter(QStringLiteral("BitBtn1"),
                           [&](QDialog &f) { shown = f.findChild<QLineEdit *>(QStringLiteral("Edit2"))->text(); }));
    {
        TFormHaisuiseiSetteiAsSitunai form;
        EXPECT_EQ(form.showModal(), mr::Ok);
    }
    EXPECT_EQ(shown, QStringLiteral("2.448"));
    EXPECT_EQ(rec.RironSaidaiMitsudo[3], QStringLiteral("2.448"));
    EXPECT_EQ(rec.SaiyoHaigorituUti[0], QStringLiteral("4.8"));
    EXPECT_EQ(rec.SaiyoHaigorituUti[2], QStringLiteral("66.4"));
    EXPECT_EQ(rec.SaiyoHaigorituUti[3], QStringLiteral("kept"));
    EXPECT_EQ(modals.pendingSteps(), 0);
}

// A design filled up to the decided mix whose step 9 was passed without proportions
// (it stores "0.0" for each): step 10 works out no theoretical density from them (the
// largest row would take the whole remainder, 95 % stone powder and 5 % binder, 2.509),
// says why when it shows, and stores the density and the inner proportions empty.  The
// same for proportions left empty, and a density typed into the box is stored.
TEST_F(SetteiAsSitunaiTest, WithoutAdoptedProportionsNoDensityIsWorkedOut)
{
    auto &rec = doc.IHaigosekkei;
    rec.SaiyoHaigoritu = {};
    zv::platform::ScriptedDialogs dialogs;
    ScriptedModals modals;
    modals.push(pressAfter(QStringLiteral("BitBtn1"))); // step 9: 次へ
    {
        zv::mainwindow::forms::TFormHaisuiseiSaiyohaigoritu form;
        EXPECT_EQ(form.showModal(), mr::Ok);
    }
    EXPECT_EQ(rec.SaiyoHaigoritu[0], QStringLiteral("0.0"));

    QString shown;
    modals.push(pressAfter(QStringLiteral("BitBtn1"),
                           [&](QDialog &f) { shown = f.findChild<QLineEdit *>(QStringLiteral("Edit2"))->text(); }));
    {
        TFormHaisuiseiSetteiAsSitunai form;
        EXPECT_EQ(form.showModal(), mr::Ok);
    }
    EXPECT_EQ(shown, QString());
    EXPECT_EQ(rec.RironSaidaiMitsudo[3], QString());
    EXPECT_EQ(rec.SaiyoHaigorituUti[0], QString());
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].kind, QStringLiteral("information"));
    EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("骨材配合率の決定で採用する配合率が入力されていないため、"
                                                      "骨材の内割と理論最大密度は求めていません。"));

    for (const auto &proportions : {zv::document::Texts<zv::document::AggregateColumns>{"0.0", "0.0", "0.0"},
                                    zv::document::Texts<zv::document::AggregateColumns>{}}) {
        rec.SaiyoHaigoritu = proportions;
        rec.RironSaidaiMitsudo[3] = QStringLiteral("2.509");
        SetteiAsSitunaiLogic logic;
        logic.Keisan(doc);
        EXPECT_EQ(logic.Edit2(), QString());
        for (int r = 2; r <= 4; ++r) {
            EXPECT_EQ(logic.SS1().cell(5, r), QString()) << r; // inner proportion
            EXPECT_EQ(logic.SS1().cell(7, r), QString()) << r; // K
        }
        EXPECT_EQ(logic.SS1().cell(7, 16), QString());              // ΣK
        EXPECT_EQ(logic.SS1().cell(6, 12), QStringLiteral("5.00")); // the binder's content still shows
        logic.CopyFromForm(doc);
        EXPECT_EQ(rec.RironSaidaiMitsudo[3], QString());
        logic.setEdit2(QStringLiteral("2.450"));
        logic.CopyFromForm(doc);
        EXPECT_EQ(rec.RironSaidaiMitsudo[3], QStringLiteral("2.450"));
    }
    EXPECT_EQ(modals.pendingSteps(), 0);
}

} // namespace
