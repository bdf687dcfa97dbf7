#include "labtests/marshallsheet.h"
#include "labtests/marshallsiken.h"
#include "labtests/mitudosiken.h"

#include "document/masterdatafixture.h"
#include "labtestdesign.h"
#include "platform/dialogs.h"

#include <functional>
#include <vector>

// What the density sheet and the two Marshall sheets keep when they are shown and passed
// with "次へ＞" (nothing is computed but the pages typed since the last calculation), the
// volume method of pages typed by weighing in water, and the cells that cannot be used.
namespace {

namespace mb = zv::labtests::marshallblock;
using zv::document::TImrsData;
using zv::document::TLumivex;
using zv::labtests::KeisanMarshallBlock;
using zv::labtests::MarshallBlockOptions;
using zv::labtests::MarshallFindings;
using zv::labtests::MarshallHeader;
using zv::labtests::MarshallSheetKind;
using zv::labtests::MarshallSikenLogic;
using zv::labtests::MitudoSikenLogic;
using zv::labtests::VolumeMethod;
using zv::platform::ScriptedDialogs;
using zv::platform::StringGrid;

using MarshallVisitTest = MasterDataTest;

constexpr double kA = 1.03;   // labTestDesign's fresh binder
constexpr double kB = 0.0312; // the plant's factor of these designs

// The design of these tests: set binder content 5.0 % with the theoretical density 2.485
// (step 10's, and what the density sheet computes at 5.0 %), the plant factor 0.0312.
TLumivex visitDesign()
{
    TLumivex doc = labTestDesign();
    doc.IHaigosekkei.SekkeiAsRyo = QStringLiteral("5.0");
    doc.IHaigosekkei.RironSaidaiMitsudo[3] = QStringLiteral("2.485");
    doc.Plant.Rikikei = QStringLiteral("0.0312");
    return doc;
}

// A page typed with two specimens and computed in full as a sheet computes it: by
// weighing in water (mass in air 1100.0 and 1098.0 g, in water 580.0 and 579.0 g,
// surface-dry 1100.3 and 1098.5 g) or by caliper (6.35 cm high, 10.16 cm across,
// 1020.5 and 1018.0 g), readings `reading` and reading + 2, flows 25 and 27.
TImrsData computedPage(bool water, int reading, bool continuous = false)
{
    TImrsData d;
    d.AsRyo = QStringLiteral("5.0");
    const char *air[] = {"1100.0", "1098.0"};
    const char *inWater[] = {"580.0", "579.0"};
    const char *dry[] = {"1100.3", "1098.5"};
    const char *caliperAir[] = {"1020.5", "1018.0"};
    for (int j = 0; j < 2; ++j) {
        d.KyositaiNo[j] = QString::number(j + 1);
        d.HeikinAtsu[j] = QStringLiteral("6.35");
        d.KuChu[j] = QString::fromLatin1(water ? air[j] : caliperAir[j]);
        d.SuiChu[j] = water ? QString::fromLatin1(inWater[j]) : QStringLiteral("10.16");
        if (water)
            d.Hyokan[j] = QString::fromLatin1(dry[j]);
        d.Rikikei[j] = QString::number(reading + 2 * j);
        d.Fllow[j] = QString::number(25 + 2 * j);
        if (continuous)
            d.Ex1[j] = QStringLiteral("600.2");
    }
    StringGrid grid(MarshallSikenLogic::ColCount, MarshallSikenLogic::RowCount);
    zv::labtests::WriteMarshallBlock(grid, 0, d);
    grid.setCell(mb::colAsRyo, mb::binderRow(0), d.AsRyo);
    grid.setCell(mb::colRironMitsudo, mb::averageRow(0), QStringLiteral("2.485"));
    KeisanMarshallBlock(grid, 0, {kA, kB, !water, continuous});
    zv::labtests::ReadMarshallBlock(grid, 0, d);
    d.RironMitsudo = QStringLiteral("2.485");
    return d;
}

// The pages of one sheet in a design: Mrs_Data 3 and 4, 5 and 6, or the middle
// gradation's first two density blocks.
struct Sheet {
    const char *name;
    std::function<TImrsData &(TLumivex &, int block)> page;
    // Shows the sheet on the design, runs `during` on it, then "次へ＞" (and the opener's
    // store for the density sheet).
    std::function<void(TLumivex &, const std::function<void(StringGrid &, MarshallHeader &)> &during)> pass;
    // Shows the sheet, "再計算", "次へ＞".
    std::function<void(TLumivex &)> recalcAndPass;
};

void passMarshall(MarshallSheetKind kind, TLumivex &doc,
                  const std::function<void(StringGrid &, MarshallHeader &)> &during)
{
    MarshallSikenLogic sheet(kind, &doc);
    if (kind == MarshallSheetKind::SetteiAs)
        sheet.presetCheckBoxesFromDesign();
    sheet.formShown();
    if (during)
        during(sheet.SS1(), sheet.header());
    sheet.nextCommand();
}

void recalcMarshall(MarshallSheetKind kind, TLumivex &doc)
{
    MarshallSikenLogic sheet(kind, &doc);
    sheet.formShown();
    sheet.recalcCommand();
    sheet.nextCommand();
}

void recalcDensity(TLumivex &doc)
{
    MitudoSikenLogic sheet(&doc);
    sheet.Open(1);
    sheet.formShown();
    sheet.recalcCommand();
    sheet.nextCommand();
    sheet.DensityTestSave(1);
}

void passDensity(TLumivex &doc, const std::function<void(StringGrid &, MarshallHeader &)> &during)
{
    MitudoSikenLogic sheet(&doc);
    sheet.Open(1);
    sheet.formShown();
    if (during)
        during(sheet.SS1(), sheet.header());
    sheet.nextCommand();
    sheet.DensityTestSave(1);
}

const Sheet kSheets[] = {
    {"density sheet", [](TLumivex &doc, int b) -> TImrsData & { return doc.IHaigosekkei.MitudoSiken_Data[1][b]; },
     [](TLumivex &doc, const auto &during) { passDensity(doc, during); }, recalcDensity},
    {"step 11", [](TLumivex &doc, int b) -> TImrsData & { return doc.IHaigosekkei.Mrs_Data[3 + b]; },
     [](TLumivex &doc, const auto &during) { passMarshall(MarshallSheetKind::SetteiAs, doc, during); },
     [](TLumivex &doc) { recalcMarshall(MarshallSheetKind::SetteiAs, doc); }},
    {"step 18", [](TLumivex &doc, int b) -> TImrsData & { return doc.IHaigosekkei.Mrs_Data[5 + b]; },
     [](TLumivex &doc, const auto &during) { passMarshall(MarshallSheetKind::Plant, doc, during); },
     [](TLumivex &doc) { recalcMarshall(MarshallSheetKind::Plant, doc); }},
};

// A design as older versions write it, each variant on both pages of the sheet.
struct OlderDesign {
    const char *name;
    bool water;
    bool continuous;
    std::function<void(TImrsData &page, int block)> dress;
};

const OlderDesign kOlderDesigns[] = {
    {"computed by caliper", false, false, [](TImrsData &, int) {}},
    {"weighed in water, caliper choice off", true, false, [](TImrsData &, int) {}},
    {"units after numbers", true, false,
     [](TImrsData &p, int) {
         p.SuiChu[0] = QStringLiteral("580.0 g");
         p.KuChu[1] = QStringLiteral("1098.0 g");
         p.HeikinAtsu[0] = QStringLiteral("6.35 cm");
     }},
    {"thousands commas", true, false,
     [](TImrsData &p, int) {
         p.KuChu[0] = QStringLiteral("1,100.0");
         p.Hyokan[1] = QStringLiteral("1,098.5");
     }},
    {"full-width digits", false, false,
     [](TImrsData &p, int) {
         p.KuChu[0] = QStringLiteral("１０２０．５");
         p.HeikinAtsu[1] = QStringLiteral("６．３５");
     }},
    {"mean stabilities without readings", false, false,
     [](TImrsData &p, int block) {
         for (int j = 0; j < 5; ++j) {
             p.Rikikei[j].clear();
             p.Anteido[j].clear();
         }
         p.HeikinAnteido = block == 0 ? QStringLiteral("8.50") : QStringLiteral("7.65");
     }},
    {"continuous voids", false, true, [](TImrsData &, int) {}},
    {"a specimen without a mass in air", false, false,
     [](TImrsData &p, int) {
         p.KuChu[1].clear();
         p.HeikinAtsu[2] = QStringLiteral("6.30"); // a third specimen begun
     }},
};

// Every sheet passed with "次へ＞" without typing, on designs as older versions write
// them: nothing measured changes and no stored result is emptied.  The results stored
// agree with the factors the sheets show, so the whole page comes back as it was.
TEST_F(MarshallVisitTest, NextWithoutTypingChangesNoPage)
{
    for (const Sheet &sheet : kSheets) {
        for (const OlderDesign &older : kOlderDesigns) {
            SCOPED_TRACE(testing::Message() << sheet.name << ", " << older.name);
            TLumivex doc = visitDesign();
            doc.IHaigosekkei.Mrs_Nogisu = !older.water;
            doc.IHaigosekkei.Mrs_Renzoku = older.continuous;
            for (int b : {0, 1}) {
                TImrsData &p = sheet.page(doc, b);
                p = computedPage(older.water, b == 0 ? 178 : 160, older.continuous);
                older.dress(p, b);
            }
            const TImrsData before[] = {sheet.page(doc, 0), sheet.page(doc, 1)};
            ScriptedDialogs dialogs;
            sheet.pass(doc, {});
            for (int b : {0, 1})
                EXPECT_EQ(sheet.page(doc, b), before[b]) << "block " << b;
            // Pages weighed in water keep the design's choice of weighing in water.
            if (older.water) {
                EXPECT_FALSE(doc.IHaigosekkei.Mrs_Nogisu);
            }
        }
    }
}

// The residual stability of stored means without the specimen readings: shown from the
// means (8.50 and 7.65 give 90.0), which stay stored.
TEST_F(MarshallVisitTest, StoredMeansWithoutReadingsGiveTheResidualStability)
{
    for (MarshallSheetKind kind : {MarshallSheetKind::SetteiAs, MarshallSheetKind::Plant}) {
        TLumivex doc = visitDesign();
        doc.IHaigosekkei.Mrs_Nogisu = true;
        const int first = kind == MarshallSheetKind::SetteiAs ? 3 : 5;
        doc.IHaigosekkei.Mrs_Data[first].HeikinAnteido = QStringLiteral("8.50");
        doc.IHaigosekkei.Mrs_Data[first + 1].HeikinAnteido = QStringLiteral("7.65");
        MarshallSikenLogic sheet(kind, &doc);
        sheet.formShown();
        EXPECT_EQ(sheet.Edit5(), QStringLiteral("90.0"));
        sheet.nextCommand();
        EXPECT_EQ(doc.IHaigosekkei.Mrs_Data[first].HeikinAnteido, QStringLiteral("8.50"));
        EXPECT_EQ(doc.IHaigosekkei.Mrs_Data[first + 1].HeikinAnteido, QStringLiteral("7.65"));
    }
}

// A stored mean stability that is no number gives no residual stability, not one worked
// out from 0: the notice under the header names it when the sheet is shown, and the
// message after "次へ＞" names it again; the mean stays stored as it was.
TEST_F(MarshallVisitTest, AMeanStabilityThatIsNoNumberIsNamedAndGivesNoResidualStability)
{
    const struct {
        const char *name;
        const char16_t *standard;
        const char16_t *immersed;
        const char16_t *named;
    } cases[] = {
        {"standard mean", u"x", u"7.65", u"標準試験 平均）「x」"},
        {"immersed mean", u"8.50", u"x", u"水浸試験 平均）「x」"},
        {"standard mean a lone hyphen", u"-", u"7.65", u"標準試験 平均）「-」"},
    };
    for (MarshallSheetKind kind : {MarshallSheetKind::SetteiAs, MarshallSheetKind::Plant}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(testing::Message() << int(kind) << ", " << c.name);
            TLumivex doc = visitDesign();
            doc.IHaigosekkei.Mrs_Nogisu = true;
            const int first = kind == MarshallSheetKind::SetteiAs ? 3 : 5;
            doc.IHaigosekkei.Mrs_Data[first].HeikinAnteido = QString::fromUtf16(c.standard);
            doc.IHaigosekkei.Mrs_Data[first + 1].HeikinAnteido = QString::fromUtf16(c.immersed);
            MarshallSikenLogic sheet(kind, &doc);
            sheet.formShown();
            EXPECT_EQ(sheet.Edit5(), QString());
            const QString named = QString::fromUtf16(c.named);
            EXPECT_TRUE(sheet.header().notice().contains(named)) << sheet.header().notice().toStdString();
            ScriptedDialogs dialogs;
            sheet.nextCommand();
            EXPECT_EQ(sheet.Edit5(), QString());
            QString told;
            for (const auto &call : dialogs.calls())
                told += call.text;
            EXPECT_TRUE(told.contains(named)) << told.toStdString();
            EXPECT_EQ(doc.IHaigosekkei.Mrs_Data[first].HeikinAnteido, QString::fromUtf16(c.standard));
            EXPECT_EQ(doc.IHaigosekkei.Mrs_Data[first + 1].HeikinAnteido, QString::fromUtf16(c.immersed));
        }
    }
}

// The side panel opens step 18 before step 11: a page typed there by weighing in water
// (the design's caliper choice off) is reached again after step 11's or the density
// sheet's "次へ＞" has set the choice.  Shown, step 18 keeps to the method its pages were
// typed with and says so; "再計算" and "次へ＞" compute by it, so the masses stay masses.
TEST_F(MarshallVisitTest, PlantPagesWeighedInWaterStayAfterTheCaliperChoiceIsSet)
{
    const struct {
        const char *name;
        std::function<void(TLumivex &)> setChoice;
    } setters[] = {
        {"step 11", [](TLumivex &doc) { passMarshall(MarshallSheetKind::SetteiAs, doc, {}); }},
        {"density sheet", [](TLumivex &doc) { passDensity(doc, {}); }},
    };
    for (const auto &setter : setters) {
        SCOPED_TRACE(setter.name);
        TLumivex doc = visitDesign();
        auto &rec = doc.IHaigosekkei;
        rec.Mrs_Nogisu = false;
        {
            MarshallSikenLogic plant(MarshallSheetKind::Plant, &doc);
            plant.formShown();
            ASSERT_FALSE(plant.CheckBox1());
            StringGrid &g = plant.SS1();
            g.setCell(mb::colHeikinAtsu, 4, QStringLiteral("6.35"));
            g.setCell(mb::colKuChu, 4, QStringLiteral("1100.0"));
            g.setCell(mb::colSuiChu, 4, QStringLiteral("580.0"));
            g.setCell(mb::colHyokan, 4, QStringLiteral("1100.3"));
            g.setCell(mb::colRikikei, 4, QStringLiteral("178"));
            plant.enterPressed();
            EXPECT_EQ(g.cell(mb::colYoseki, 4), QStringLiteral("520.3"));
            EXPECT_EQ(g.cell(mb::colJitsumitsu, 4), QStringLiteral("2.114"));
            plant.nextCommand();
        }
        const TImrsData typed = rec.Mrs_Data[5];
        EXPECT_EQ(typed.Hyokan[0], QStringLiteral("1100.3"));

        setter.setChoice(doc);
        ASSERT_TRUE(rec.Mrs_Nogisu);

        ScriptedDialogs dialogs;
        MarshallSikenLogic plant(MarshallSheetKind::Plant, &doc);
        plant.formShown();
        plant.formActivated();
        EXPECT_FALSE(plant.CheckBox1());
        const StringGrid &g = plant.SS1();
        EXPECT_EQ(g.cell(mb::colSuiChu, 1), QStringLiteral("水中\r\n重量"));
        EXPECT_EQ(g.cell(mb::colHyokan, 1), QStringLiteral("表乾\r\n重量"));
        EXPECT_TRUE(plant.header().notice().contains(zv::labtests::VolumeMethodNotice(VolumeMethod::Water)))
            << plant.header().notice().toStdString();
        plant.recalcCommand();
        EXPECT_EQ(g.cell(mb::colHyokan, 4), QStringLiteral("1100.3"));
        EXPECT_EQ(g.cell(mb::colYoseki, 4), QStringLiteral("520.3"));
        EXPECT_EQ(g.cell(mb::colJitsumitsu, 4), QStringLiteral("2.114"));
        plant.nextCommand();
        EXPECT_EQ(rec.Mrs_Data[5], typed);
        EXPECT_TRUE(dialogs.calls().isEmpty());
    }
}

// The printed sheets read the method off the stored pages (StoredVolumeMethod) and the
// laboratory sheets off their grid (PagesVolumeMethod): both tell the same of the same
// values, so a printed sheet is headed as the laboratory sheet shows it.
TEST_F(MarshallVisitTest, StoredPagesShowTheMethodTheirGridShows)
{
    const TImrsData water = computedPage(true, 178);
    const TImrsData caliper = computedPage(false, 178);
    TImrsData mixed = caliper;
    for (auto field : {&TImrsData::HeikinAtsu, &TImrsData::KuChu, &TImrsData::SuiChu, &TImrsData::Hyokan,
                       &TImrsData::Yoseki, &TImrsData::Jitsumitsu})
        (mixed.*field)[1] = (water.*field)[1];
    const TImrsData empty;
    const struct {
        const char *name;
        std::vector<const TImrsData *> pages;
        VolumeMethod shown;
    } cases[] = {
        {"caliper", {&caliper, &caliper}, VolumeMethod::Caliper},
        {"water", {&water, &water}, VolumeMethod::Water},
        {"an empty page and one weighed in water", {&empty, &water}, VolumeMethod::Water},
        {"one page of each", {&caliper, &water}, VolumeMethod::None},
        {"rows of each on one page", {&mixed}, VolumeMethod::None},
        {"empty pages", {&empty, &empty}, VolumeMethod::None},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        StringGrid g(MarshallSikenLogic::ColCount, MarshallSikenLogic::RowCount);
        for (std::size_t b = 0; b < c.pages.size(); ++b)
            zv::labtests::WriteMarshallBlock(g, int(b), *c.pages[b]);
        EXPECT_EQ(zv::labtests::PagesVolumeMethod(g, int(c.pages.size())), c.shown);
        EXPECT_EQ(zv::labtests::StoredVolumeMethod(c.pages), c.shown);
    }
    // What the printed sheets take: the method shown, else the design's choice.
    for (const bool otherwise : {false, true}) {
        EXPECT_TRUE(zv::labtests::ShownByCaliper(VolumeMethod::Caliper, otherwise));
        EXPECT_FALSE(zv::labtests::ShownByCaliper(VolumeMethod::Water, otherwise));
        EXPECT_EQ(zv::labtests::ShownByCaliper(VolumeMethod::None, otherwise), otherwise);
    }
}

// Rows of both methods on one page: the calculation of the sheet's method keeps the
// volume of a row typed by the other one (its area or surface-dry mass and its volume as
// they are) and says which; a diameter typed over it in this visit is the sheet's.
TEST_F(MarshallVisitTest, ARowOfTheOtherMethodKeepsItsVolume)
{
    StringGrid g(MarshallSikenLogic::ColCount, MarshallSikenLogic::RowCount);
    const TImrsData water = computedPage(true, 178);
    const TImrsData caliper = computedPage(false, 178);
    TImrsData mixed = caliper;
    for (auto field : {&TImrsData::HeikinAtsu, &TImrsData::KuChu, &TImrsData::SuiChu, &TImrsData::Hyokan,
                       &TImrsData::Yoseki, &TImrsData::Jitsumitsu})
        (mixed.*field)[1] = (water.*field)[1];
    zv::labtests::WriteMarshallBlock(g, 0, mixed);
    g.setCell(mb::colAsRyo, mb::binderRow(0), QStringLiteral("5.0"));
    g.setCell(mb::colRironMitsudo, mb::averageRow(0), QStringLiteral("2.485"));
    EXPECT_EQ(zv::labtests::RowVolumeMethod(g, 4), VolumeMethod::Caliper);
    EXPECT_EQ(zv::labtests::RowVolumeMethod(g, 5), VolumeMethod::Water);
    EXPECT_EQ(zv::labtests::PagesVolumeMethod(g, 1), VolumeMethod::None);

    MarshallFindings findings;
    KeisanMarshallBlock(g, 0, {kA, kB, true, false}, {}, &findings);
    EXPECT_EQ(findings.keptVolumes, QList<int>{5});
    EXPECT_EQ(g.cell(mb::colHyokan, 5), QStringLiteral("1098.5"));
    EXPECT_EQ(g.cell(mb::colYoseki, 5), water.Yoseki[1]);
    EXPECT_EQ(g.cell(mb::colJitsumitsu, 5), water.Jitsumitsu[1]);
    EXPECT_EQ(g.cell(mb::colYoseki, 4), caliper.Yoseki[0]);

    // Typed over in this visit: a diameter under the caliper headings.
    g.setCell(mb::colSuiChu, 5, QStringLiteral("10.16"));
    const auto changed = [](int col, int row) { return col == mb::colSuiChu && row == 5; };
    findings = {};
    KeisanMarshallBlock(g, 0, {kA, kB, true, false}, changed, &findings);
    EXPECT_TRUE(findings.keptVolumes.isEmpty());
    EXPECT_EQ(g.cell(mb::colHyokan, 5), QStringLiteral("81.07"));
    EXPECT_EQ(g.cell(mb::colYoseki, 5), QStringLiteral("514.8"));
}

// A specimen cell that holds no number is named and not read as 0: the results that
// follow from it keep what they hold, on "再計算" as on "次へ＞"; a mass with a
// thousands comma is read as the cell takes it.
TEST_F(MarshallVisitTest, CellsThatHoldNoNumberAreNamed)
{
    struct Case {
        const char *name;
        bool water;
        int col;
        int specimen;
        const char16_t *text;
        const char16_t *named; // nullptr: a number
    };
    const Case cases[] = {
        {"mass in water with a unit", true, mb::colSuiChu, 0, u"580.0 g", u"「580.0 g」"},
        {"mass in air with a unit", false, mb::colKuChu, 1, u"1018.0 g", u"「1018.0 g」"},
        {"height with a unit", false, mb::colHeikinAtsu, 0, u"6.35 cm", u"「6.35 cm」"},
        {"mass in air with a thousands comma", false, mb::colKuChu, 0, u"1,020.5", nullptr},
        {"surface-dry mass with a thousands comma", true, mb::colHyokan, 1, u"1,098.5", nullptr},
    };
    for (const Sheet &sheet : kSheets) {
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << sheet.name << ", " << c.name);
            TLumivex doc = visitDesign();
            doc.IHaigosekkei.Mrs_Nogisu = !c.water;
            for (int b : {0, 1})
                sheet.page(doc, b) = computedPage(c.water, b == 0 ? 178 : 160);
            const TImrsData computed = sheet.page(doc, 0);
            TImrsData &stored = sheet.page(doc, 0);
            // An older file: the cell's value as text, the results those of the number.
            (stored.*(c.col == mb::colSuiChu   ? &TImrsData::SuiChu
                      : c.col == mb::colKuChu  ? &TImrsData::KuChu
                      : c.col == mb::colHyokan ? &TImrsData::Hyokan
                                               : &TImrsData::HeikinAtsu))[c.specimen] = QString::fromUtf16(c.text);
            const TImrsData before = stored;
            ScriptedDialogs dialogs;
            sheet.pass(doc, [&c](StringGrid &, MarshallHeader &header) {
                if (c.named) {
                    EXPECT_TRUE(header.notice().contains(QString::fromUtf16(c.named))) << header.notice().toStdString();
                }
            });
            // Passed without typing: the page stays as it was.
            EXPECT_EQ(stored, before);

            // "再計算": the specimen's results as they were (a number: as the number gives
            // them), and the cell named in a message.
            TLumivex recalculated = doc;
            ScriptedDialogs recalcDialogs;
            sheet.recalcAndPass(recalculated);
            const TImrsData &after = sheet.page(recalculated, 0);
            const int j = c.specimen;
            EXPECT_EQ(after.Yoseki[j], computed.Yoseki[j]);
            EXPECT_EQ(after.Jitsumitsu[j], computed.Jitsumitsu[j]);
            EXPECT_EQ(after.HeikinMitsudo, computed.HeikinMitsudo);
            EXPECT_EQ(after.KugekiRitsu, computed.KugekiRitsu);
            const QList<ScriptedDialogs::Call> &calls = recalcDialogs.calls();
            if (c.named) {
                ASSERT_FALSE(calls.isEmpty());
                EXPECT_TRUE(calls[0].text.startsWith(QStringLiteral("次の値は数値として読めないため")))
                    << calls[0].text.toStdString();
                EXPECT_TRUE(calls[0].text.contains(QString::fromUtf16(c.named))) << calls[0].text.toStdString();
            } else {
                EXPECT_TRUE(calls.isEmpty());
            }
        }
    }
}

// Step 11 without a theoretical density from step 10: the void ratio, the VMA and the
// saturation the page holds are not shown beside the empty value, and stored again as
// they were when nothing of the page was changed; hiding them is no typing, so the page
// is not computed again (here with a factor other than the test's).
TEST_F(MarshallVisitTest, NoResultBesideAnEmptyTheoreticalDensity)
{
    TLumivex doc = visitDesign();
    doc.IHaigosekkei.Mrs_Nogisu = true;
    doc.IHaigosekkei.Mrs_Data[3] = computedPage(false, 178);
    doc.IHaigosekkei.Mrs_Data[4] = computedPage(false, 160);
    doc.IHaigosekkei.RironSaidaiMitsudo[3].clear();
    // A factor other than the test's: the page nothing was typed in is not computed again.
    doc.Plant.Rikikei = QStringLiteral("0.0325");
    const TImrsData before = doc.IHaigosekkei.Mrs_Data[3];
    ASSERT_FALSE(before.KugekiRitsu.isEmpty());
    ASSERT_FALSE(before.Howado.isEmpty());
    MarshallSikenLogic sheet(MarshallSheetKind::SetteiAs, &doc);
    sheet.presetCheckBoxesFromDesign();
    sheet.formShown();
    const StringGrid &g = sheet.SS1();
    EXPECT_EQ(g.cell(mb::colRironMitsudo, 9), QString());
    for (int col : {mb::colKugeki, mb::colKangeki, mb::colHowado})
        EXPECT_EQ(g.cell(col, 9), QString()) << col;
    EXPECT_EQ(g.cell(mb::colJitsumitsu, 9), before.HeikinMitsudo);
    EXPECT_EQ(g.cell(mb::colAsYoseki, 9), before.AsYosekiRitsu);
    sheet.nextCommand();
    EXPECT_EQ(doc.IHaigosekkei.Mrs_Data[3], before);
}

// The header reads the binder density and the factor as every stored number is read,
// as the simulations read them: an exponent and full-width digits are numbers.
TEST_F(MarshallVisitTest, HeaderReadsTheStoredFactorsAsStoredNumbers)
{
    const struct {
        const char16_t *text;
        double value;
    } cases[] = {
        {u"3.12E-2", 0.0312}, {u"０．０３１２", 0.0312}, {u"0.0312", 0.0312}, {u"abc", 0}, {u"0,0312", 0},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        MarshallHeader h;
        h.Edit1 = text;
        h.Edit2 = text;
        EXPECT_DOUBLE_EQ(h.A(), c.value);
        EXPECT_DOUBLE_EQ(h.B(), c.value);
        EXPECT_EQ(h.factorProblem().isEmpty(), c.value > 0);
        EXPECT_EQ(h.densityProblem().isEmpty(), c.value > 0);
    }
}

} // namespace

namespace {

// The two pages of `sheet` computed by caliper with the readings 178 and 160.
TLumivex designWithPages(const Sheet &sheet, bool water = false)
{
    TLumivex doc = visitDesign();
    doc.IHaigosekkei.Mrs_Nogisu = !water;
    for (int b : {0, 1})
        sheet.page(doc, b) = computedPage(water, b == 0 ? 178 : 160);
    return doc;
}

// Void ratios, VMA and saturation stored otherwise than this program rounds them: shown
// and passed, and shown, computed and passed with the page typed back, each sheet.
TEST_F(MarshallVisitTest, ResultsRoundedOtherwiseStayUntilAPageIsComputed)
{
    for (const Sheet &sheet : kSheets) {
        SCOPED_TRACE(sheet.name);
        TLumivex doc = designWithPages(sheet);
        for (int b : {0, 1}) {
            TImrsData &p = sheet.page(doc, b);
            p.KugekiRitsu = QStringLiteral("9.9");
            p.KangekiRitsu = QStringLiteral("29.9");
            p.Howado = QStringLiteral("32.4");
        }
        const TImrsData before = sheet.page(doc, 0);
        sheet.pass(doc, {});
        TImrsData expected = before;
        expected.RironMitsudo = sheet.page(doc, 0).RironMitsudo; // worked out again by the density sheet
        EXPECT_EQ(sheet.page(doc, 0), expected);
        // "再計算" computes the page as this program rounds it.
        sheet.recalcAndPass(doc);
        EXPECT_NE(sheet.page(doc, 0).KugekiRitsu, QStringLiteral("9.9"));
    }
}

// The caliper choice of the design is not changed by the method stored pages show: step
// 11 and the density sheet shown on pages weighed in water and passed keep "使用する";
// the user's tick changes it.
TEST_F(MarshallVisitTest, PagesWeighedInWaterLeaveTheCaliperChoiceAsItWas)
{
    for (const Sheet &sheet : {kSheets[0], kSheets[1]}) {
        SCOPED_TRACE(sheet.name);
        TLumivex doc = designWithPages(sheet, true);
        auto &rec = doc.IHaigosekkei;
        rec.Mrs_Nogisu = true;
        sheet.pass(doc, {});
        EXPECT_TRUE(rec.Mrs_Nogisu);
        rec.Mrs_Nogisu = false;
        sheet.pass(doc, {});
        EXPECT_FALSE(rec.Mrs_Nogisu);
    }
    // A tick of the user's is stored.
    TLumivex doc = designWithPages(kSheets[1], true);
    MarshallSikenLogic sheet(MarshallSheetKind::SetteiAs, &doc);
    sheet.formShown();
    sheet.checkBox1Ticked(true);
    sheet.nextCommand();
    EXPECT_TRUE(doc.IHaigosekkei.Mrs_Nogisu);
}

// Step 18 shown on pages weighed in water with a cell that is no number: the notice names
// the cells by the headings the grid shows, from the first showing on.
TEST_F(MarshallVisitTest, TheFirstNoticeNamesCellsByTheHeadingsShown)
{
    TLumivex doc = designWithPages(kSheets[2], true);
    doc.IHaigosekkei.Mrs_Nogisu = true;
    doc.IHaigosekkei.Mrs_Data[5].SuiChu[0] = QStringLiteral("580.0 g");
    MarshallSikenLogic sheet(MarshallSheetKind::Plant, &doc);
    sheet.formShown();
    const QString notice = sheet.header().notice();
    EXPECT_TRUE(notice.contains(QStringLiteral("④水中重量"))) << notice.toStdString();
    EXPECT_FALSE(notice.contains(QStringLiteral("供試体直径"))) << notice.toStdString();
}

// A measured value below 0 is named as a value that is no number is, when shown and
// when a calculation meets it, and the specimen's results keep what they held.
TEST_F(MarshallVisitTest, AMeasuredValueBelowZeroIsNamed)
{
    for (const Sheet &sheet : kSheets) {
        SCOPED_TRACE(sheet.name);
        TLumivex doc = designWithPages(sheet);
        sheet.page(doc, 0).KuChu[0] = QStringLiteral("-1020.5");
        const TImrsData before = sheet.page(doc, 0);
        ScriptedDialogs dialogs;
        sheet.recalcAndPass(doc);
        ASSERT_FALSE(dialogs.calls().isEmpty());
        EXPECT_TRUE(dialogs.calls()[0].text.startsWith(QStringLiteral("次の測定値は0より小さいため")))
            << dialogs.calls()[0].text.toStdString();
        EXPECT_TRUE(dialogs.calls()[0].text.contains(QStringLiteral("「-1020.5」")));
        const TImrsData &after = sheet.page(doc, 0);
        EXPECT_EQ(after.Jitsumitsu[0], before.Jitsumitsu[0]);
        EXPECT_EQ(after.HeikinMitsudo, before.HeikinMitsudo);
    }
}

// The density sheet works its theoretical densities out again when shown: where one
// differs from the stored one at the digits shown (a material's density changed since),
// the line under the header says so and the void ratios stay as stored until "再計算",
// which works them out with it; one that differs only beyond the digits shown is told
// nothing.
TEST_F(MarshallVisitTest, ATheoreticalDensityWorkedOutAgainIsToldAndKeepsTheVoids)
{
    const struct {
        const char *stored;
        bool told;
    } cases[] = {{"2.510", true}, {"2.4851", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        TLumivex doc = designWithPages(kSheets[0]);
        TImrsData &page = doc.IHaigosekkei.MitudoSiken_Data[1][0];
        page.RironMitsudo = QString::fromLatin1(c.stored);
        const QString voids = page.KugekiRitsu;
        MitudoSikenLogic sheet(&doc);
        sheet.Open(1);
        sheet.formShown();
        EXPECT_EQ(sheet.SS1().cell(mb::colRironMitsudo, mb::averageRow(0)), QStringLiteral("2.485"));
        EXPECT_EQ(sheet.SS1().cell(mb::colKugeki, mb::averageRow(0)), voids);
        const QString notice = sheet.header().notice();
        EXPECT_EQ(notice.contains(QStringLiteral("アス量5.0%：%1 → 2.485").arg(QString::fromLatin1(c.stored))), c.told)
            << notice.toStdString();
        sheet.recalcCommand();
        EXPECT_FALSE(sheet.header().notice().contains(QStringLiteral("理論密度")));
    }
}

} // namespace
