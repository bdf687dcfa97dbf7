// Numbers imported from the sibling database are stored as the forms store numbers
// typed into them: the number cells' values in their plain half-width form, every other
// text as the other program wrote it.

#include "document/kotsuzaiformlogic.h"
#include "document/ryudokikakuformlogic.h"
#include "document/zairyoformlogic.h"

#include "masterdatafixture.h"
#include "platform/dialogs.h"
#include "support/textvalues.h"

#include <QDate>

namespace {

using namespace zv::document;
using zv::platform::DateTime;

using ImportedNumbersTest = MasterDataTest;

const QString kDate = QStringLiteral("2024/04/01");

// The day of kDate as a date value. The records carry it, and the tests set it on an empty object
// before the name, so the text and this value have to change together or the stored entry is
// looked up under another day.
DateTime importDay()
{
    return zv::platform::dateTimeOf(QDate(2024, 4, 1));
}

// One entry of each kind the tests import, with the texts they are given.
class Source : public MasterImportSource {
public:
    // Picks everything offered. The list functions below return one entry apiece, which is why a
    // test can expect importCommand to return exactly 1.
    std::optional<QStringList> pickEntries(const QStringList &entries) override { return entries; }
    // A material entry joins name and date with a colon, while the gradation standard is listed by
    // name alone. The read functions put the name they receive straight into the record, and the
    // tests load by that bare name.
    QStringList ASMakeList() override { return {QStringLiteral("ストアス:") + kDate}; }
    QStringList IShikoMakeList() override { return {QStringLiteral("石粉:") + kDate}; }
    QStringList KotsuzaiMakeList(int) override { return {QStringLiteral("6号砕石:") + kDate}; }
    QStringList RKMakeList() override { return {QStringLiteral("規格")}; }

    BinderRecord readBinder(const QString &name, const QString &) override
    {
        BinderRecord r;
        r.AsfaltName = name;
        r.Hiduke = importDay();
        r.Sikenti[0][8] = fresh;
        r.Sikenti[1][8] = mixed;
        r.Sikenti[0][0] = QStringLiteral("６０～８０"); // the penetration: a text, kept
        return r;
    }
    StonePowderRecord readStonePowder(const QString &name, const QString &) override
    {
        // Slots 13 and 17 sit side by side in one column to show that the decision is made by text
        // and not by slot: "１００．０" reads as a number and becomes "100.0", "８５，２" has a comma, does
        // not, and stays full-width.
        StonePowderRecord r;
        r.ISikoName = name;
        r.Hiduke = importDay();
        r.SikenRyudo[13] = QStringLiteral("１００．０");
        r.SikenRyudo[17] = QStringLiteral("８５，２");
        r.Sikenti[0] = QStringLiteral("２．７１");
        r.Sikenti[1] = QStringLiteral("０．５"); // "水分（％）": printed as typed
        return r;
    }
    NewAggregateRecord readNewAggregate(const QString &name, const QString &, int) override
    {
        NewAggregateRecord r;
        r.SinkotuName = name;
        r.ISinkotuData.Hiduke = importDay();
        r.Ryudo[8] = QStringLiteral("９０～１００"); // a limit: kept
        // The blanks around the number go as well as the wide digits, giving "98.2". The exponent
        // form in the next slot counts as a number but is not expanded: it stays "1e2" and does
        // not become 100.
        r.ISinkotuData.Ryudo[8] = QStringLiteral(" ９８．２ ");
        r.ISinkotuData.Ryudo[9] = QStringLiteral("1e2");
        r.ISinkotuData.Sikenti[0] = QStringLiteral("２．６５０");
        r.ISinkotuData.Sikenti[3] = QStringLiteral("－");
        r.ISinkotuData.Sikenti[4] = QStringLiteral("１．２"); // "安定性損失": printed as typed
        return r;
    }
    GradationStandardRecord readGradationStandard(const QString &name) override
    {
        GradationStandardRecord r;
        r.RyudoKikakuName = name;
        // Limits follow rules of their own. The wide underscore turns into "_", a hyphen between
        // two numbers becomes the same separator ("64-84" to "64_84"), and a lone "－" is narrowed
        // to "-", although an aggregate item keeps it wide. "約10" fits none of these and passes
        // through.
        r.kikakuti[8] = QStringLiteral("９５＿１００");
        r.kikakuti[9] = QStringLiteral("64-84");
        r.kikakuti[10] = QStringLiteral("－");
        r.kikakuti[11] = QStringLiteral("約10");
        return r;
    }

    QString fresh = QStringLiteral("１．０３");
    QString mixed = QStringLiteral("1,03");
};

TEST_F(ImportedNumbersTest, BinderDensitiesAreStoredPlain)
{
    zv::platform::ScriptedDialogs dialogs;
    Source source;
    AsfaltFormLogic logic(&source);
    ASSERT_EQ(logic.importCommand(), 1);
    // A fresh object is filled from what the import stored, so the expectations cover the stored
    // texts and not what the form still holds in memory. The date goes in first because setting
    // the name is what triggers the load.
    TAsfalt a;
    a.Hiduke = importDay();
    a.setZairyoName(QStringLiteral("ストアス"));
    EXPECT_EQ(a.Shikenchi[0][8], QStringLiteral("1.03"));
    EXPECT_EQ(a.Shikenchi[1][8], QStringLiteral("1,03")) << "no number: kept as the other program wrote it";
    EXPECT_EQ(a.Shikenchi[0][0], QStringLiteral("６０～８０"));
}

TEST_F(ImportedNumbersTest, StonePowderAndAggregateNumberCellsAreStoredPlain)
{
    zv::platform::ScriptedDialogs dialogs;
    Source source;
    IshikoFormLogic powder(&source);
    ASSERT_EQ(powder.importCommand(), 1);
    TIshiko p;
    p.Hiduke = importDay();
    p.setZairyoName(QStringLiteral("石粉"));
    EXPECT_EQ(p.RyudoD[13], QStringLiteral("100.0"));
    EXPECT_EQ(p.RyudoD[17], QStringLiteral("８５，２"));
    EXPECT_EQ(p.Shikenchi[0], QStringLiteral("2.71"));
    EXPECT_EQ(p.Shikenchi[1], QStringLiteral("０．５"));

    // The same source serves a second form. Item slots 0 and 4 are both wide numbers, yet just
    // slot 0 is converted: the form decides by item whether a text is a number cell.
    ShinkotsuzaiFormLogic aggregate(&source);
    ASSERT_EQ(aggregate.importCommand(), 1);
    TShinkotsuzai s;
    s.Hiduke = importDay();
    s.setZairyoName(QStringLiteral("6号砕石"));
    EXPECT_EQ(s.RyudoK[8], QStringLiteral("９０～１００"));
    EXPECT_EQ(s.RyudoD[8], QStringLiteral("98.2"));
    EXPECT_EQ(s.RyudoD[9], QStringLiteral("1e2"));
    EXPECT_EQ(s.Shikenchi[0], QStringLiteral("2.650"));
    EXPECT_EQ(s.Shikenchi[3], QStringLiteral("－"));
    EXPECT_EQ(s.Shikenchi[4], QStringLiteral("１．２"));
}

TEST_F(ImportedNumbersTest, GradationLimitsAreStoredAsTheFormStoresThem)
{
    zv::platform::ScriptedDialogs dialogs;
    Source source;
    RyudoKikakuFormLogic logic(&source);
    ASSERT_EQ(logic.importCommand(), 1);
    TRyudoKikaku k;
    k.setKikakuName(QStringLiteral("規格"));
    EXPECT_EQ(k.Kikakuchi[8], QStringLiteral("95_100"));
    EXPECT_EQ(k.Kikakuchi[9], QStringLiteral("64_84"));
    EXPECT_EQ(k.Kikakuchi[10], QStringLiteral("-"));
    EXPECT_EQ(k.Kikakuchi[11], QStringLiteral("約10"));
}

} // namespace
