#include "labtests/marshallsiken.h"
#include "labtests/mitudosiken.h"

#include "document/designsession.h"
#include "document/masterdatafixture.h"
#include "document/shimei.h"
#include "harness/testenv.h"
#include "labtestdesign.h"
#include "marshallpage.h"
#include "platform/dialogs.h"

#include <QDir>
#include <QFile>

#include <functional>
#include <memory>
#include <vector>

namespace {

using zv::document::TImrsData;
using zv::document::TLumivex;
using zv::labtests::MarshallHeader;
using zv::labtests::MarshallSheetKind;
using zv::labtests::MarshallSheetSimulations;
using zv::labtests::MarshallSikenLogic;
using zv::labtests::MitudoSikenLogic;
using zv::platform::StringGrid;
using zv::platform::gridcolor::rgb;

using MarshallSheetTest = MasterDataTest;

constexpr MarshallSheetKind kKinds[] = {MarshallSheetKind::SetteiAs, MarshallSheetKind::Plant};
constexpr zv::platform::BgrColor kLightGreen = rgb(164, 240, 177);

const char *kindName(MarshallSheetKind kind)
{
    return kind == MarshallSheetKind::SetteiAs ? "set binder content" : "plant";
}

// The laboratory-test design with the set binder content 5.0 % and its theoretical
// maximum density 2.485 from step 10.
TLumivex marshallDesign()
{
    TLumivex doc = labTestDesign();
    doc.IHaigosekkei.SekkeiAsRyo = QStringLiteral("5.0");
    doc.IHaigosekkei.RironSaidaiMitsudo[3] = QStringLiteral("2.485");
    return doc;
}

// A Marshall page with a distinct text in every field.
TImrsData page(int number)
{
    TImrsData d;
    const auto t = [&](const char *field, int j = -1) {
        return QStringLiteral("%1-%2%3")
            .arg(number)
            .arg(QLatin1String(field))
            .arg(j < 0 ? QString() : QString::number(j));
    };
    d.AsRyo = t("as");
    for (int j = 0; j < 5; ++j) {
        d.KyositaiNo[j] = t("no", j);
        d.HeikinAtsu[j] = t("atsu", j);
        d.KuChu[j] = t("kuchu", j);
        d.SuiChu[j] = t("suichu", j);
        d.Hyokan[j] = t("hyokan", j);
        d.Yoseki[j] = t("yoseki", j);
        d.Jitsumitsu[j] = t("jitsu", j);
        d.Rikikei[j] = t("rikikei", j);
        d.Anteido[j] = t("antei", j);
        d.Fllow[j] = t("flow", j);
        d.Ex1[j] = t("ex1", j);
        d.Ex2[j] = t("ex2", j);
        d.Ex3[j] = t("ex3", j);
    }
    d.HeikinMitsudo = t("hmitsu");
    d.RironMitsudo = t("riron");
    d.AsYosekiRitsu = t("asyoseki");
    d.KugekiRitsu = t("kugeki");
    d.KangekiRitsu = t("kangeki");
    d.Howado = t("howado");
    d.HeikinAnteido = t("hantei");
    d.HeikinFllow = t("hflow");
    d.HeikinRenzokuKugekiRitsu = t("hrenzoku");
    d.HeikinTandokuKugekiRitsu = t("htandoku");
    return d;
}

// Specimen 1 of the standard block typed in: 6.35 cm high, 1020.5 g, 10.16 cm across,
// so area 81.07, volume 514.8 and density 1.982.
void typeSpecimen(StringGrid &g)
{
    g.setCell(3, 4, QStringLiteral("6.35"));
    g.setCell(4, 4, QStringLiteral("1020.5"));
    g.setCell(5, 4, QStringLiteral("10.16"));
}

TEST_F(MarshallSheetTest, GridLayoutAndTitles)
{
    for (MarshallSheetKind kind : kKinds) {
        SCOPED_TRACE(kindName(kind));
        TLumivex doc = marshallDesign();
        MarshallSikenLogic sheet(kind, &doc);
        const StringGrid &g = sheet.SS1();
        ASSERT_EQ(g.colCount(), 20);
        ASSERT_EQ(g.rowCount(), 16);
        EXPECT_EQ(g.fixedRows(), 4);

        EXPECT_EQ(g.cell(2, 0), QStringLiteral("①"));
        EXPECT_EQ(g.cell(19, 0), QStringLiteral("⑱"));
        EXPECT_EQ(g.cell(2, 1), QStringLiteral("ｱｽ量"));
        EXPECT_EQ(g.cell(10, 3), QStringLiteral("(①*⑦)"));
        EXPECT_EQ(g.cell(11, 3), QStringLiteral("1(⑦/⑧)\n\r*100"));
        EXPECT_EQ(g.cell(16, 2), QStringLiteral("1/100cm"));
        EXPECT_EQ(g.cell(18, 1), QStringLiteral("連続空\n\r隙率"));
        EXPECT_EQ(g.cell(19, 1), QStringLiteral("独立空\n\r隙率"));
        for (int b = 0; b < 2; ++b) {
            const int first = 6 * b + 4;
            for (int j = 0; j < 5; ++j)
                EXPECT_EQ(g.cell(0, first + j), QString::number(j + 1));
            EXPECT_EQ(g.spanAt(2, first + 1).rows, 2);
            EXPECT_EQ(g.spanAt(9, first + 3).rows, 5);
            EXPECT_EQ(g.cell(3, first + 5), QStringLiteral("平　均"));
            EXPECT_EQ(g.color(2, first + 2), kLightGreen);
            EXPECT_EQ(g.color(14, first + 5), kLightGreen);
        }
        EXPECT_EQ(g.color(15, 2), zv::platform::clAqua);
        // Proving-ring reading, stability and flow are shown on both sheets.
        for (int c : {14, 15, 16})
            EXPECT_FALSE(g.isColHidden(c)) << c;
        // Typing reaches the measured cells and the binder content only; the theoretical
        // density (step 10's, not kept by the page), the computed cells and the average
        // rows take none, as the clipboard commands.
        for (int b = 0; b < 2; ++b) {
            const int first = 6 * b + 4;
            for (int row = first; row <= first + 5; ++row) {
                for (int col = 1; col < g.colCount(); ++col) {
                    // The caliper's cross-section area (column 6) is computed.
                    const bool measured =
                        row < first + 5 && (col == 1 || (col >= 3 && col <= 5) || (col == 6 && !sheet.CheckBox1()) ||
                                            col == 14 || col == 16 || col == 17);
                    const bool binder = col == 2 && row == first + 2;
                    EXPECT_EQ(g.isCellEditable(col, row), measured || binder) << col << "," << row;
                    EXPECT_EQ(g.takesClipboardInput(col, row), measured || binder) << col << "," << row;
                }
            }
        }
        EXPECT_EQ(sheet.standardLabel(), QStringLiteral("　　　標準試験"));
    }

    TLumivex doc = marshallDesign();
    MarshallSikenLogic setteiAs(MarshallSheetKind::SetteiAs, &doc);
    MarshallSikenLogic plant(MarshallSheetKind::Plant, &doc);
    EXPECT_EQ(setteiAs.caption(), QStringLiteral("マーシャル安定度試験"));
    EXPECT_EQ(plant.caption(), QStringLiteral("マーシャル試験"));
    EXPECT_EQ(setteiAs.immersedLabel(), QStringLiteral("　　　水浸試験"));
    EXPECT_EQ(plant.immersedLabel(), QStringLiteral("　　水浸試験"));
}

// One calculation of both blocks by caliper with continuous voids.  Every value is worked
// by hand from the texts as the cells show them; the sheets differ only in how the
// specimen's continuous void ratio is rounded: (514.8 − (1020.5 − 600.16578)) / 514.8 ×
// 100 = 18.349996, which RoundKeta takes up to 18.4 and the formatting down to 18.3.
TEST_F(MarshallSheetTest, BothBlocksAndTheResidualStability)
{
    struct Case {
        MarshallSheetKind kind;
        const char *continuous; // specimen 1, column 18 and the mean
        const char *closed;     // specimen 1, column 19: 20.2 − continuous
        const char *closedMean; // average row, column 19: 20.1 − continuous
    };
    const Case cases[] = {
        {MarshallSheetKind::SetteiAs, "18.4", "1.8", "1.7"},
        {MarshallSheetKind::Plant, "18.3", "1.9", "1.8"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(kindName(c.kind));
        TLumivex doc = marshallDesign();
        doc.IHaigosekkei.Mrs_Nogisu = true;
        MarshallSikenLogic sheet(c.kind, &doc);
        sheet.formShown();
        sheet.setCheckBox2(true);
        StringGrid &g = sheet.SS1();
        // Standard block: two specimens, the first with a second mass in water.
        typeSpecimen(g);
        g.setCell(14, 4, QStringLiteral("10"));
        g.setCell(16, 4, QStringLiteral("25"));
        g.setCell(17, 4, QStringLiteral("600.16578"));
        g.setCell(3, 5, QStringLiteral("6.30"));
        g.setCell(4, 5, QStringLiteral("1015.0"));
        g.setCell(5, 5, QStringLiteral("10.16"));
        g.setCell(14, 5, QStringLiteral("11"));
        g.setCell(16, 5, QStringLiteral("27"));
        g.setCell(17, 5, QStringLiteral("x")); // no number: named, and no void ratios from it
        g.setCell(11, 5, QStringLiteral("99.9"));
        // Immersed block: one specimen.
        g.setCell(3, 10, QStringLiteral("6.35"));
        g.setCell(4, 10, QStringLiteral("1020.5"));
        g.setCell(5, 10, QStringLiteral("10.16"));
        g.setCell(14, 10, QStringLiteral("9"));
        g.setCell(16, 10, QStringLiteral("30"));
        zv::platform::ScriptedDialogs dialogs;
        sheet.Keisan();
        ASSERT_EQ(dialogs.calls().size(), 1);
        EXPECT_TRUE(dialogs.calls()[0].text.contains(QStringLiteral("（標準試験 2行目）「x」")))
            << dialogs.calls()[0].text.toStdString();

        const std::vector<std::tuple<int, int, QString>> expected = {
            {6, 4, "81.07"},
            {7, 4, "514.8"},
            {8, 4, "1.982"},
            {15, 4, "15.00"}, // 1.5 × 10
            {11, 4, "20.2"},  // (1 − 1.982 / 2.485) × 100
            {18, 4, c.continuous},
            {19, 4, c.closed},
            {7, 5, "510.7"},
            {8, 5, "1.987"},
            {15, 5, "16.50"},
            {11, 5, "99.9"}, // what follows from a text that is no number stays as it is
            {17, 5, "x"},    // typed text is never emptied by a calculation
            {18, 5, ""},
            // Average of the standard block: (1.982 + 1.987) / 2 = 1.9845 → 1.985;
            // 5.0 × 1.985 / 1.03 = 9.6; (1 − 1.985 / 2.485) × 100 = 20.1; VMA 29.7;
            // saturation 9.6 / 29.7 = 32.3 %.
            {8, 9, "1.985"},
            {9, 9, "2.485"},
            {10, 9, "9.6"},
            {11, 9, "20.1"},
            {12, 9, "29.7"},
            {13, 9, "32.3"},
            {15, 9, "15.75"},
            {16, 9, "26"},
            {18, 9, c.continuous},
            {19, 9, c.closedMean},
            // Immersed block.
            {8, 10, "1.982"},
            {15, 10, "13.50"},
            {8, 15, "1.982"},
            {15, 15, "13.50"},
            {16, 15, "30"},
            {18, 15, ""},
        };
        for (const auto &[col, row, text] : expected)
            EXPECT_EQ(g.cell(col, row), text) << "column " << col << ", row " << row;
        // 13.50 / 15.75 × 100 = 85.714
        EXPECT_EQ(sheet.Edit5(), QStringLiteral("85.7"));

        // Unticking the continuous voids empties the computed void cells only; the
        // typed second masses in water come back into use when it is ticked again.
        g.setCell(17, 5, QString());
        sheet.setCheckBox2(false);
        sheet.Keisan();
        EXPECT_EQ(g.cell(17, 4), QStringLiteral("600.16578"));
        EXPECT_EQ(g.cell(11, 4), QString());
        EXPECT_EQ(g.cell(18, 4), QString());
        EXPECT_EQ(g.cell(19, 4), QString());
        sheet.setCheckBox2(true);
        sheet.Keisan();
        EXPECT_EQ(g.cell(18, 4), c.continuous);
    }
}

// The residual stability from the mean stabilities as the sheet computes them (here from
// proving-ring readings without a mass in air; B = 1.5).
TEST_F(MarshallSheetTest, ResidualStability)
{
    struct Case {
        const char *what;
        QStringList standard;
        QStringList immersed;
        const char *expected;
    };
    const Case cases[] = {
        {"ninety percent", {"5.6"}, {"5.04"}, "90.0"},    {"means of several", {"6", "4"}, {"6"}, "120.0"},
        {"no standard specimen", {}, {"5.04"}, ""},       {"no immersed specimen", {"5.6"}, {}, ""},
        {"standard mean reads 0", {"abc"}, {"5.04"}, ""}, {"immersed mean reads 0", {"5.6"}, {"0"}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TLumivex doc = marshallDesign();
        zv::platform::ScriptedDialogs dialogs; // a reading that is no number is named
        MarshallSikenLogic sheet(MarshallSheetKind::SetteiAs, &doc);
        sheet.header().Edit2 = QStringLiteral("1.5");
        for (qsizetype j = 0; j < c.standard.size(); ++j)
            sheet.SS1().setCell(14, 4 + int(j), c.standard[j]);
        for (qsizetype j = 0; j < c.immersed.size(); ++j)
            sheet.SS1().setCell(14, 10 + int(j), c.immersed[j]);
        sheet.Keisan();
        EXPECT_EQ(sheet.Edit5(), QString::fromUtf8(c.expected));
    }
}

// Showing a sheet: the set binder content and the theoretical density of step 10 in
// both blocks and the two pages of the kind; "次へ＞" stores both pages back and touches
// no other page.  Every value of these pages is a text that is no number: the sheet
// names them and computes nothing from them, so the pages come back as they were, with
// the binder content shown.  The page's theoretical density is not the sheet's to store.
TEST_F(MarshallSheetTest, PagesRoundTrip)
{
    for (MarshallSheetKind kind : kKinds) {
        SCOPED_TRACE(kindName(kind));
        TLumivex doc = marshallDesign();
        auto &rec = doc.IHaigosekkei;
        for (int p = 0; p < 7; ++p) {
            rec.Mrs_Data[p] = page(p);
            rec.Mrs_Data[p].RironMitsudo = QStringLiteral("kept");
        }
        const auto before = rec.Mrs_Data;
        const int standard = kind == MarshallSheetKind::SetteiAs ? 3 : 5;

        zv::platform::ScriptedDialogs dialogs;
        MarshallSikenLogic sheet(kind, &doc);
        sheet.formShown();
        const StringGrid &g = sheet.SS1();
        for (int b = 0; b < 2; ++b) {
            const QString p = QString::number(standard + b);
            EXPECT_EQ(g.cell(2, 6 * b + 6), QStringLiteral("5.0"));
            EXPECT_EQ(g.cell(9, 6 * b + 9), QStringLiteral("2.485"));
            EXPECT_EQ(g.cell(1, 6 * b + 4), p + QStringLiteral("-no0"));
            EXPECT_EQ(g.cell(3, 6 * b + 7), p + QStringLiteral("-atsu3"));
            EXPECT_EQ(g.cell(5, 6 * b + 8), p + QStringLiteral("-suichu4"));
            EXPECT_EQ(g.cell(14, 6 * b + 5), p + QStringLiteral("-rikikei1"));
            EXPECT_EQ(g.cell(17, 6 * b + 6), p + QStringLiteral("-ex12"));
        }
        EXPECT_TRUE(sheet.header().notice().contains(QStringLiteral("「%1-rikikei1」").arg(standard)));
        EXPECT_TRUE(dialogs.calls().isEmpty());

        sheet.nextCommand();
        ASSERT_EQ(dialogs.calls().size(), 1);
        EXPECT_TRUE(dialogs.calls()[0].text.startsWith(QStringLiteral("次の値は数値として読めないため")));
        for (int p = 0; p < 7; ++p) {
            SCOPED_TRACE(p);
            TImrsData expected = before[p];
            if (p == standard || p == standard + 1)
                expected.AsRyo = QStringLiteral("5.0");
            EXPECT_EQ(rec.Mrs_Data[p], expected);
        }
    }
}

// The full design was built through the sheets: its Marshall pages agree with the
// binder density and the plant factor it shows, so showing step 11 or step 18 and
// "次へ＞" change nothing of the design.
TEST_F(MarshallSheetTest, TheFullDesignsPagesAreStoredUnchanged)
{
    const QDir source(zv::testing::fixturePath(QStringLiteral("fulldesign")));
    const QStringList files = source.entryList(QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString &f : files)
        ASSERT_TRUE(QFile::copy(source.filePath(f), file(f)));
    TLumivex doc;
    doc.setGozaiName(QStringLiteral("排水性13-試験練り"));
    ASSERT_EQ(doc.Plant.Rikikei, QStringLiteral("0.0312"));
    ASSERT_FALSE(doc.IHaigosekkei.Mrs_Data[5].HeikinAnteido.isEmpty());
    const auto before = doc.IHaigosekkei;
    for (MarshallSheetKind kind : kKinds) {
        SCOPED_TRACE(kindName(kind));
        MarshallSikenLogic sheet(kind, &doc);
        sheet.formShown();
        sheet.nextCommand();
        EXPECT_EQ(doc.IHaigosekkei, before);
    }
}

// What "次へ＞" stores of the header: step 11 the whole Marshall header and its flags,
// step 18 only the temperatures.
TEST_F(MarshallSheetTest, HeaderWrites)
{
    for (MarshallSheetKind kind : kKinds) {
        SCOPED_TRACE(kindName(kind));
        const bool all = kind == MarshallSheetKind::SetteiAs;
        TLumivex doc = marshallDesign();
        auto &rec = doc.IHaigosekkei;
        rec.Mrs_Simekatame = QStringLiteral("50");
        rec.Mrs_Sikensya = QStringLiteral("山田");
        rec.Mrs_KongoOndo = {QStringLiteral("165"), QStringLiteral("170")};
        rec.Mrs_SimeOndo = {QStringLiteral("150"), QStringLiteral("155")};

        MarshallSikenLogic sheet(kind, &doc);
        sheet.formShown();
        auto &h = sheet.header();
        EXPECT_EQ(h.Edit1, QStringLiteral("1.03"));
        EXPECT_EQ(h.Edit2, QStringLiteral("1.5"));
        EXPECT_EQ(h.Edit3, QStringLiteral("50"));
        EXPECT_EQ(h.Edit4, QStringLiteral("60±1"));
        EXPECT_EQ(h.ComboBox1, QStringLiteral("山田"));
        EXPECT_EQ(h.SS2().cell(2, 1), QStringLiteral("170"));
        EXPECT_EQ(h.SS2().cell(1, 2), QStringLiteral("150"));

        h.Edit3 = QStringLiteral("75");
        h.ComboBox1 = QStringLiteral("鈴木");
        h.SS2().setCell(1, 1, QStringLiteral("160"));
        h.SS2().setCell(2, 2, QStringLiteral("158"));
        sheet.setCheckBox2(true);
        sheet.setCheckBox3(true);
        sheet.nextCommand();

        EXPECT_EQ(rec.Mrs_KongoOndo[0], QStringLiteral("160"));
        EXPECT_EQ(rec.Mrs_KongoOndo[1], QStringLiteral("170"));
        EXPECT_EQ(rec.Mrs_SimeOndo[1], QStringLiteral("158"));
        EXPECT_EQ(rec.Mrs_Simekatame, all ? QStringLiteral("75") : QStringLiteral("50"));
        EXPECT_EQ(rec.Mrs_Sikensya, all ? QStringLiteral("鈴木") : QStringLiteral("山田"));
        EXPECT_EQ(rec.Mrs_SikenOndo, all ? QStringLiteral("60±1") : QString());
        EXPECT_EQ(rec.Mrs_Nogisu, all);
        EXPECT_EQ(rec.Mrs_Renzoku, all);
        EXPECT_EQ(rec.ZanryuAnteidoHide, all);
    }
}

// A sheet with the shared Marshall header, shown on a design: step 11, step 18 or the
// density sheet of the lower trial gradation.
struct HeaderSheet {
    std::unique_ptr<QObject> logic;
    MarshallHeader *header = nullptr;
    StringGrid *grid = nullptr;
    std::function<void()> keisan;
    std::function<void()> store;     // "次へ＞", and the density sheet's blocks by its opener
    const TImrsData *page = nullptr; // where its first block is stored
    std::shared_ptr<int> changes = std::make_shared<int>(0);
};

template <class Logic>
HeaderSheet headerSheet(std::unique_ptr<Logic> logic, std::function<void(Logic &)> store, const TImrsData &page)
{
    HeaderSheet s;
    Logic *l = logic.get();
    s.header = &l->header();
    s.grid = &l->SS1();
    s.keisan = [l] { l->Keisan(); };
    s.store = [l, store] { store(*l); };
    s.page = &page;
    QObject::connect(l, &Logic::changed, [count = s.changes] { ++*count; });
    s.logic = std::move(logic);
    return s;
}

HeaderSheet showMarshall(MarshallSheetKind kind, TLumivex &doc)
{
    auto sheet = std::make_unique<MarshallSikenLogic>(kind, &doc);
    sheet->formShown();
    const int standard = kind == MarshallSheetKind::SetteiAs ? 3 : 5;
    return headerSheet<MarshallSikenLogic>(
        std::move(sheet), [](MarshallSikenLogic &l) { l.nextCommand(); }, doc.IHaigosekkei.Mrs_Data[standard]);
}

HeaderSheet showDensity(TLumivex &doc)
{
    auto sheet = std::make_unique<MitudoSikenLogic>(&doc);
    sheet->Open(0);
    sheet->formShown();
    return headerSheet<MitudoSikenLogic>(
        std::move(sheet),
        [](MitudoSikenLogic &l) {
            l.nextCommand();
            l.DensityTestSave(0);
        },
        doc.IHaigosekkei.MitudoSiken_Data[0][0]);
}

// The factors the sheets compute with.  The design keeps neither the binder density nor
// the proving-ring factor (they are the binder's and the plant's), so no sheet with the
// Marshall header takes them as its boxes were given them: each computes with the
// design's, which its boxes show again, and what it stores is what it shows and computes
// again when shown once more (a factor of 2.38 in the box made the 5.55 kN of the plant's
// 1.5 into 8.81 kN, and was not stored).
TEST_F(MarshallSheetTest, SheetsComputeWithTheDesignsFactors)
{
    const struct {
        const char *name;
        std::function<HeaderSheet(TLumivex &)> show;
    } cases[] = {
        {"set binder content", [](TLumivex &doc) { return showMarshall(MarshallSheetKind::SetteiAs, doc); }},
        {"plant", [](TLumivex &doc) { return showMarshall(MarshallSheetKind::Plant, doc); }},
        {"density", showDensity},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TLumivex doc = marshallDesign();
        HeaderSheet sheet = c.show(doc);
        EXPECT_EQ(sheet.header->Edit2, QStringLiteral("1.5"));
        *sheet.changes = 0;
        sheet.header->Edit1 = QStringLiteral("1.10");
        sheet.header->Edit2 = QStringLiteral("2.38");
        sheet.grid->setCell(14, 4, QStringLiteral("3.7"));
        sheet.keisan();
        EXPECT_EQ(sheet.header->Edit1, QStringLiteral("1.03"));
        EXPECT_EQ(sheet.header->Edit2, QStringLiteral("1.5"));
        EXPECT_GT(*sheet.changes, 0) << "the form shows the boxes again";
        EXPECT_EQ(sheet.grid->cell(15, 4), QStringLiteral("5.55")); // 1.5 × 3.7
        sheet.store();
        EXPECT_EQ(sheet.page->Rikikei[0], QStringLiteral("3.7"));
        EXPECT_EQ(sheet.page->Anteido[0], QStringLiteral("5.55"));
        EXPECT_EQ(doc.Plant.Rikikei, QStringLiteral("1.5"));

        // Shown again, the sheet shows the factor its stored stabilities were computed
        // with, and computing again changes none of them.
        HeaderSheet again = c.show(doc);
        EXPECT_EQ(again.header->Edit2, QStringLiteral("1.5"));
        EXPECT_EQ(again.grid->cell(15, 4), QStringLiteral("5.55"));
        again.keisan();
        EXPECT_EQ(again.grid->cell(15, 4), QStringLiteral("5.55"));
        EXPECT_EQ(again.grid->cell(15, 9), QStringLiteral("5.55"));
    }
}

// The check boxes when shown: step 11 ticks the caliper method whatever the design
// says, step 18 follows the design and then weighs in water; only step 11 retitles at
// once when a box changes, step 18 at its next activation.
TEST_F(MarshallSheetTest, CaliperAndContinuousVoidBoxes)
{
    TLumivex doc = marshallDesign();
    auto &rec = doc.IHaigosekkei;
    rec.Mrs_Renzoku = true;
    rec.ZanryuAnteidoHide = true;

    MarshallSikenLogic setteiAs(MarshallSheetKind::SetteiAs, &doc);
    setteiAs.presetCheckBoxesFromDesign();
    EXPECT_FALSE(setteiAs.CheckBox1());
    setteiAs.formShown();
    EXPECT_TRUE(setteiAs.CheckBox1());
    EXPECT_TRUE(setteiAs.CheckBox2());
    EXPECT_TRUE(setteiAs.CheckBox3());
    EXPECT_FALSE(setteiAs.residualPanelVisible());
    EXPECT_EQ(setteiAs.SS1().cell(5, 1), QStringLiteral("供試体\r\n直径"));
    EXPECT_FALSE(setteiAs.SS1().isColHidden(18));
    setteiAs.setCheckBox2(false);
    EXPECT_TRUE(setteiAs.SS1().isColHidden(18));

    MarshallSikenLogic plant(MarshallSheetKind::Plant, &doc);
    plant.formShown();
    plant.formActivated();
    EXPECT_FALSE(plant.CheckBox1());
    EXPECT_EQ(plant.SS1().cell(5, 1), QStringLiteral("水中\r\n重量"));
    EXPECT_EQ(plant.SS1().cell(6, 1), QStringLiteral("表乾\r\n重量"));
    EXPECT_EQ(plant.SS1().cell(7, 3), QStringLiteral("⑤-④"));
    EXPECT_TRUE(plant.SS1().isColHidden(18));
    // Without the caliper the volume is surface-dry mass − mass in water.
    StringGrid &g = plant.SS1();
    g.setCell(4, 4, QStringLiteral("1020.5"));
    g.setCell(5, 4, QStringLiteral("580.0"));
    g.setCell(6, 4, QStringLiteral("1100.3"));
    plant.enterPressed();
    EXPECT_EQ(g.cell(6, 4), QStringLiteral("1100.3"));
    EXPECT_EQ(g.cell(7, 4), QStringLiteral("520.3"));
    EXPECT_EQ(g.cell(8, 4), QStringLiteral("1.961"));

    plant.setCheckBox1(true);
    EXPECT_EQ(g.cell(5, 1), QStringLiteral("水中\r\n重量"));
    EXPECT_TRUE(g.isColHidden(18));
    plant.formActivated();
    EXPECT_EQ(g.cell(5, 1), QStringLiteral("供試体\r\n直径"));
    EXPECT_FALSE(g.isColHidden(18));
}

// Shown, a sheet computes nothing, whatever the design's flags: stabilities that are not
// those of the factor shown, mean stabilities 8.50 and 7.65 and a stored density its
// readings do not give stay as stored, the residual stability is that of the means
// shown, and the line under the header says that the stabilities are not those of the
// factor (no one factor gives both).  "再計算" computes the pages with the factor shown.
TEST_F(MarshallSheetTest, ShownTheSheetKeepsWhatIsStoredUntilRecalculated)
{
    struct Case {
        MarshallSheetKind kind;
        bool flags;
    };
    const Case cases[] = {
        {MarshallSheetKind::SetteiAs, false},
        {MarshallSheetKind::SetteiAs, true},
        {MarshallSheetKind::Plant, false},
        {MarshallSheetKind::Plant, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << kindName(c.kind) << (c.flags ? ", flags set" : ""));
        TLumivex doc = marshallDesign();
        auto &rec = doc.IHaigosekkei;
        rec.Mrs_Nogisu = c.flags;
        rec.Mrs_Renzoku = c.flags;
        const int standard = c.kind == MarshallSheetKind::SetteiAs ? 3 : 5;
        TImrsData &s = rec.Mrs_Data[standard];
        s.HeikinAtsu[0] = QStringLiteral("6.35");
        s.KuChu[0] = QStringLiteral("1020.5");
        s.SuiChu[0] = QStringLiteral("10.16");
        s.Jitsumitsu[0] = QStringLiteral("stored");
        s.Rikikei[0] = QStringLiteral("10"); // 15.00
        s.Anteido[0] = QStringLiteral("10.00");
        s.HeikinAnteido = QStringLiteral("8.50");
        rec.Mrs_Data[standard + 1].Rikikei[0] = QStringLiteral("8"); // 12.00
        rec.Mrs_Data[standard + 1].Anteido[0] = QStringLiteral("12.00");
        rec.Mrs_Data[standard + 1].HeikinAnteido = QStringLiteral("7.65");

        zv::platform::ScriptedDialogs dialogs;
        MarshallSikenLogic sheet(c.kind, &doc);
        sheet.formShown();
        const StringGrid &g = sheet.SS1();
        EXPECT_EQ(g.cell(8, 4), QStringLiteral("stored"));
        EXPECT_EQ(g.cell(15, 4), QStringLiteral("10.00"));
        EXPECT_EQ(g.cell(15, 9), QStringLiteral("8.50"));
        EXPECT_EQ(sheet.Edit5(), QStringLiteral("90.0"));
        EXPECT_TRUE(sheet.header().notice().contains(
            QStringLiteral("保存されている安定度は、表示している力計の係数 B=1.5 で計算した値ではありません"
                           "（どの係数で計算した値とも一致しません）")))
            << sheet.header().notice().toStdString();

        sheet.recalcCommand();
        EXPECT_EQ(g.cell(15, 4), QStringLiteral("15.00"));
        EXPECT_EQ(g.cell(15, 9), QStringLiteral("15.00"));
        EXPECT_EQ(sheet.Edit5(), QStringLiteral("80.0"));
        EXPECT_FALSE(sheet.header().notice().contains(QStringLiteral("保存されている安定度")));
    }
}

// Which events recompute a sheet: typing and copying never; cut, paste and delete only
// on step 11; "再計算", Enter and a change of CheckBox3 on both.
TEST_F(MarshallSheetTest, CommandsThatRecompute)
{
    struct Command {
        const char *what;
        std::function<void(MarshallSikenLogic &)> run;
        bool setteiAs;
        bool plant;
    };
    const Command commands[] = {
        {"typing", [](MarshallSikenLogic &s) { s.SS1().setCell(1, 5, QStringLiteral("2")); }, false, false},
        {"copy", [](MarshallSikenLogic &s) { EXPECT_EQ(s.copyCommand(), QStringLiteral("1020.5")); }, false, false},
        {"cut", [](MarshallSikenLogic &s) { EXPECT_EQ(s.cutCommand(), QStringLiteral("1020.5")); }, true, false},
        {"paste", [](MarshallSikenLogic &s) { s.pasteCommand(QStringLiteral("1020.5")); }, true, false},
        {"delete", [](MarshallSikenLogic &s) { s.deleteCommand(); }, true, false},
        {"再計算", [](MarshallSikenLogic &s) { s.recalcCommand(); }, true, true},
        {"Enter", [](MarshallSikenLogic &s) { s.enterPressed(); }, true, true},
        {"CheckBox3", [](MarshallSikenLogic &s) { s.setCheckBox3(true); }, true, true},
    };
    for (const Command &c : commands) {
        for (MarshallSheetKind kind : kKinds) {
            SCOPED_TRACE(testing::Message() << c.what << ", " << kindName(kind));
            TLumivex doc = marshallDesign();
            doc.IHaigosekkei.Mrs_Nogisu = true;
            MarshallSikenLogic sheet(kind, &doc);
            sheet.formShown();
            typeSpecimen(sheet.SS1());
            sheet.SS1().setCell(4, 5, QStringLiteral("1020.5")); // specimen 2: mass only
            sheet.SS1().setCurrentCell(4, 5);
            c.run(sheet);
            const bool recomputes = kind == MarshallSheetKind::SetteiAs ? c.setteiAs : c.plant;
            EXPECT_EQ(sheet.SS1().cell(8, 4), recomputes ? QStringLiteral("1.982") : QString());
        }
    }
}

// Without a theoretical density from step 10 no void ratio is computed, and none of the
// stored ones is kept: they belonged to another theoretical density.
TEST_F(MarshallSheetTest, NoTheoreticalDensity)
{
    TLumivex doc = marshallDesign();
    auto &rec = doc.IHaigosekkei;
    rec.RironSaidaiMitsudo[3].clear();
    rec.Mrs_Nogisu = true;
    rec.Mrs_Renzoku = true;
    rec.Mrs_Data[3].KugekiRitsu = QStringLiteral("19.0");
    rec.Mrs_Data[3].Ex2[0] = QStringLiteral("17.0");

    MarshallSikenLogic sheet(MarshallSheetKind::SetteiAs, &doc);
    sheet.formShown();
    StringGrid &g = sheet.SS1();
    typeSpecimen(g);
    g.setCell(17, 4, QStringLiteral("600.0"));
    sheet.Keisan();
    EXPECT_EQ(g.cell(8, 4), QStringLiteral("1.982"));
    EXPECT_EQ(g.cell(9, 9), QString());
    EXPECT_EQ(g.cell(11, 4), QString());
    EXPECT_EQ(g.cell(18, 4), QString());
    EXPECT_EQ(g.cell(11, 9), QString());
}

// The simulation forms as a test sees them.
class FakeSimulations : public MarshallSheetSimulations {
public:
    StringGrid &rangeSimulationGrid() override { return grid; }
    void showRangeSimulation(MarshallSikenLogic &sheet) override
    {
        calls << QStringLiteral("range %1").arg(sheet.simulationId());
    }
    void showTargetSimulation(MarshallSikenLogic &sheet) override
    {
        calls << QStringLiteral("target %1").arg(sheet.simulationId());
    }
    void closeSimulations() override { calls << QStringLiteral("close"); }

    StringGrid grid{9, 38};
    QStringList calls;
};

// "ｼﾐｭﾚｰｼｮﾝ1" stores the caliper box at once and shows the sheet's own two rows of the
// range simulation; "シミュレーション2" fills the rows of the sheet's ID; closing the sheet
// closes both.  Without installed forms the buttons open nothing.
TEST_F(MarshallSheetTest, SimulationButtons)
{
    struct Case {
        MarshallSheetKind kind;
        int firstRow;
        bool nogisuAfter; // the design has Mrs_Nogisu false
        QStringList calls;
    };
    const Case cases[] = {
        {MarshallSheetKind::SetteiAs, 4, true, {"range 3", "target 3", "close"}},
        {MarshallSheetKind::Plant, 6, false, {"range 4", "target 4", "close"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(kindName(c.kind));
        TLumivex doc = marshallDesign();
        MarshallSikenLogic sheet(c.kind, &doc);
        sheet.formShown();
        sheet.simulation1Command();
        sheet.simulation2Command();
        sheet.formClosed();
        EXPECT_EQ(doc.IHaigosekkei.Mrs_Nogisu, c.nogisuAfter);

        FakeSimulations sims;
        sims.grid.setColHidden(7, true);
        auto *before = zv::labtests::setMarshallSheetSimulations(&sims);
        sheet.simulation1Command();
        sheet.simulation2Command();
        sheet.formClosed();
        zv::labtests::setMarshallSheetSimulations(before);
        EXPECT_EQ(sims.calls, c.calls);
        for (int r = 1; r <= 37; ++r)
            EXPECT_EQ(sims.grid.isRowHidden(r), r != c.firstRow && r != c.firstRow + 1) << r;
        for (int col = 0; col < 9; ++col)
            EXPECT_FALSE(sims.grid.isColHidden(col)) << col;
        EXPECT_EQ(sims.grid.cell(2, c.firstRow), QStringLiteral("標準"));
        EXPECT_TRUE(sims.grid.isChecked(1, c.firstRow + 1));
    }
}

TEST_F(MarshallSheetTest, TesterListAndSessionDesign)
{
    zv::document::TShimei t;
    t.assignName(QStringLiteral("佐藤"));
    t.PutData();

    TLumivex doc = marshallDesign();
    doc.IHaigosekkei.Mrs_Data[5].KuChu[0] = QStringLiteral("1001.0");
    zv::document::session().CurrentDoc = &doc;
    MarshallSikenLogic sheet(MarshallSheetKind::Plant);
    sheet.formShown();
    zv::document::session().CurrentDoc = nullptr;
    EXPECT_EQ(sheet.SS1().cell(4, 4), QStringLiteral("1001.0"));
    EXPECT_EQ(sheet.testerItems(), QStringList{QStringLiteral("佐藤")});
    EXPECT_THROW(sheet.CopyFromForm(), std::logic_error);
}

} // namespace
