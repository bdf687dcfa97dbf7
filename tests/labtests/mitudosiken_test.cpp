#include "labtests/mitudosiken.h"

#include "document/designsession.h"
#include "document/masterdatafixture.h"
#include "document/shimei.h"
#include "labtestdesign.h"
#include "platform/dialogs.h"

#include <functional>

namespace {

using zv::document::TImrsData;
using zv::document::TLumivex;
using zv::labtests::DensitySheetSimulations;
using zv::labtests::MitudoSikenLogic;
using zv::platform::StringGrid;
using zv::platform::gridcolor::rgb;

using MitudoSikenTest = MasterDataTest;

constexpr zv::platform::BgrColor kLightGreen = rgb(164, 240, 177);

// Specimen 1 of block 0 typed in, not yet computed: 1020.5 g, 6.35 cm high, 10.16 cm
// across; its density is 1.982.
void typeSpecimen(StringGrid &g)
{
    g.setCell(3, 4, QStringLiteral("6.35"));
    g.setCell(4, 4, QStringLiteral("1020.5"));
    g.setCell(5, 4, QStringLiteral("10.16"));
}

// A block of a density page with a distinct text in every field.
TImrsData page(int gradation, int block)
{
    TImrsData d;
    const auto t = [&](const char *field, int j = -1) {
        return QStringLiteral("%1-%2-%3%4")
            .arg(gradation)
            .arg(block)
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

TEST_F(MitudoSikenTest, GridLayoutAndTitles)
{
    TLumivex doc = labTestDesign();
    MitudoSikenLogic sheet(&doc);
    const StringGrid &g = sheet.SS1();
    ASSERT_EQ(g.colCount(), 20);
    ASSERT_EQ(g.rowCount(), 64);
    EXPECT_EQ(g.fixedCols(), 1);
    EXPECT_EQ(g.fixedRows(), 4);
    EXPECT_EQ(sheet.caption(), QStringLiteral("密度試験"));

    EXPECT_EQ(g.cell(2, 0), QStringLiteral("①"));
    EXPECT_EQ(g.cell(16, 0), QStringLiteral("⑮"));
    EXPECT_EQ(g.cell(17, 0), QStringLiteral("⑬"));
    EXPECT_EQ(g.cell(19, 0), QStringLiteral("⑮"));
    EXPECT_EQ(g.cell(1, 1), QStringLiteral("試料\n\r番号"));
    EXPECT_EQ(g.cell(8, 2), QStringLiteral("(g/cm3)"));
    EXPECT_EQ(g.cell(11, 3), QStringLiteral("1-(⑦-⑧)\n\r*100"));
    EXPECT_EQ(g.cell(15, 3), QStringLiteral("B*⑬"));

    // Merged cells and colours of every block.
    for (int i = 0; i < 10; ++i) {
        const int first = 6 * i + 4;
        EXPECT_EQ(g.spanAt(2, first + 1).rows, 2);
        EXPECT_EQ(g.spanAt(2, first + 4).row, first + 3);
        EXPECT_FALSE(g.isMerged(2, first + 2));
        EXPECT_EQ(g.spanAt(9, first + 2).rows, 5);
        EXPECT_EQ(g.spanAt(3, first + 5).col, 2);
        EXPECT_EQ(g.cell(3, first + 5), QStringLiteral("平　  均"));
        EXPECT_EQ(g.color(2, first + 2), kLightGreen);
        EXPECT_EQ(g.color(12, first + 5), kLightGreen);
        EXPECT_EQ(g.color(17, first + 5), kLightGreen);
    }
    EXPECT_EQ(g.color(4, 2), zv::platform::clAqua);
    EXPECT_EQ(g.color(16, 3), zv::platform::clAqua);
    EXPECT_EQ(g.color(17, 4), zv::platform::clWhite);
    EXPECT_EQ(g.alignment(5, 30), StringGrid::Align::Center);
    // Typing reaches the measured cells, the binder content and the theoretical density
    // (stored with the page; paste never writes it); the computed cells and the rest of
    // the average row are the sheet's own.
    struct Cell {
        int col, row;
        bool typed, pasted;
    };
    const Cell cells[] = {
        {2, 6, true, true},    // binder content
        {4, 4, true, true},    // mass in air
        {14, 8, true, true},   // proving-ring reading
        {9, 9, true, false},   // theoretical density
        {7, 4, false, false},  // volume
        {8, 5, false, false},  // bulk density
        {11, 9, false, false}, // mean void ratio
        {3, 9, false, false},  // "平均"
        {2, 4, false, false},  // merged cell over the binder content
        {9, 4, false, false},  // merged cell over the theoretical density
    };
    for (const Cell &c : cells) {
        EXPECT_EQ(g.isCellEditable(c.col, c.row), c.typed) << c.col << "," << c.row;
        EXPECT_EQ(g.takesClipboardInput(c.col, c.row), c.pasted) << c.col << "," << c.row;
    }

    // The caliper method, and weighing in water; stability and flow always hidden, the
    // continuous voids only with both boxes.
    EXPECT_EQ(g.cell(5, 1), QStringLiteral("供試体\r\n直径"));
    EXPECT_EQ(g.cell(6, 3), QStringLiteral("(④/2)2×π"));
    EXPECT_EQ(g.cell(7, 3), QStringLiteral("②×面積"));
    for (int c : {14, 15, 16})
        EXPECT_TRUE(g.isColHidden(c));
    EXPECT_FALSE(g.isColHidden(17));
    sheet.setCheckBox2(false);
    for (int c : {17, 18, 19})
        EXPECT_TRUE(g.isColHidden(c));
    sheet.setCheckBox2(true);
    sheet.setCheckBox1(false);
    EXPECT_TRUE(g.isColHidden(18));
    EXPECT_EQ(g.cell(6, 1), QStringLiteral("表乾\r\n重量"));
    EXPECT_EQ(g.cell(6, 2), QStringLiteral("(ｇ)"));
    EXPECT_EQ(g.cell(6, 3), QString());
    EXPECT_EQ(g.cell(7, 3), QStringLiteral("⑤-④"));
    EXPECT_EQ(g.cell(5, 1), QStringLiteral("水中\r\n重量"));
}

// Opening a gradation loads its ten blocks; "次へ＞" on the step stores them back
// unchanged, the theoretical densities included.
TEST_F(MitudoSikenTest, BlocksLoadAndStoreUnchanged)
{
    TLumivex doc = labTestDesign();
    auto &rec = doc.IHaigosekkei;
    for (int i = 0; i < 10; ++i)
        rec.MitudoSiken_Data[1][i] = page(1, i);
    const auto before = rec.MitudoSiken_Data;

    MitudoSikenLogic sheet(&doc);
    sheet.Open(1);
    EXPECT_EQ(sheet.Number, 1);
    EXPECT_EQ(sheet.caption(), QStringLiteral("密度試験　（中央粒度）"));
    const StringGrid &g = sheet.SS1();
    EXPECT_EQ(g.cell(2, 18), QStringLiteral("1-2-as"));
    EXPECT_EQ(g.cell(1, 16), QStringLiteral("1-2-no0"));
    EXPECT_EQ(g.cell(5, 20), QStringLiteral("1-2-suichu4"));
    EXPECT_EQ(g.cell(17, 17), QStringLiteral("1-2-ex11"));
    EXPECT_EQ(g.cell(9, 21), QStringLiteral("1-2-riron"));
    EXPECT_EQ(g.cell(13, 21), QStringLiteral("1-2-howado"));
    EXPECT_EQ(g.cell(19, 21), QStringLiteral("1-2-htandoku"));

    for (auto &p : rec.MitudoSiken_Data[1])
        p = TImrsData();
    sheet.DensityTestSave(1);
    EXPECT_EQ(rec.MitudoSiken_Data, before);
}

// Binder contents proposed from the drain-down optimum, and nothing of one gradation
// left over in the next one opened on the same sheet.
TEST_F(MitudoSikenTest, ProposedBinderContentsAndNoLeftoversBetweenGradations)
{
    TLumivex doc = labTestDesign();
    auto &rec = doc.IHaigosekkei;
    rec.DareSiken[0].SaitekiAsRyo = QStringLiteral("5.0");
    rec.MitudoSiken_Data[0][1].AsRyo = QStringLiteral("5.1");
    rec.MitudoSiken_Data[0][4].AsRyo = QStringLiteral("6.0");
    rec.MitudoSiken_Data[0][5].RironMitsudo = QStringLiteral("2.400");
    rec.MitudoSiken_Data[0][5].KuChu[0] = QStringLiteral("999");

    MitudoSikenLogic sheet(&doc);
    sheet.Open(0);
    const StringGrid &g = sheet.SS1();
    const QStringList expected{"4.7", "5.1", "5.3", "", "6.0", "", "", "", "", ""};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(g.cell(2, 6 * i + 6), expected[i]) << i;
    EXPECT_EQ(g.cell(9, 39), QStringLiteral("2.400"));

    // Gradation 1 has neither data nor an optimum: its blocks are empty, the
    // theoretical density of block 5 included, and so is what it stores.
    sheet.Open(1);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(g.cell(2, 6 * i + 6), QString()) << i;
    EXPECT_EQ(g.cell(4, 34), QString());
    EXPECT_EQ(g.cell(9, 39), QString());
    sheet.DensityTestSave(1);
    for (const TImrsData &p : rec.MitudoSiken_Data[1])
        EXPECT_EQ(p, TImrsData());
}

// A drain-down optimum that is no number proposes no binder contents (not −0.3, 0.0 and
// 0.3 %, nor their theoretical densities): the blocks stay empty, the sheet names the
// value under its header, and "次へ＞" stores nothing for them.  The optimum is read as
// the drain-down sheet reads it: "5.0 %" proposes 4.7, 5.0 and 5.3.
TEST_F(MitudoSikenTest, AnOptimumThatIsNoNumberProposesNothing)
{
    {
        TLumivex doc = labTestDesign();
        doc.IHaigosekkei.DareSiken[0].SaitekiAsRyo = QStringLiteral("5.0 %");
        MitudoSikenLogic sheet(&doc);
        sheet.Open(0);
        EXPECT_EQ(sheet.SS1().cell(2, 6), QStringLiteral("4.7"));
        EXPECT_EQ(sheet.SS1().cell(2, 18), QStringLiteral("5.3"));
    }
    for (const char16_t *optimum : {u"x", u"5,0", u"4.5-5.0"}) {
        SCOPED_TRACE(QString::fromUtf16(optimum).toStdString());
        TLumivex doc = labTestDesign();
        auto &rec = doc.IHaigosekkei;
        rec.DareSiken[0].SaitekiAsRyo = QString::fromUtf16(optimum);
        MitudoSikenLogic sheet(&doc);
        sheet.Open(0);
        sheet.formShown();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(sheet.SS1().cell(2, 6 * i + 6), QString()) << i;
            EXPECT_EQ(sheet.SS1().cell(9, 6 * i + 9), QString()) << i;
        }
        EXPECT_TRUE(sheet.header().notice().contains(
            QStringLiteral("ダレ試験の最適アスファルト量「%1」").arg(QString::fromUtf16(optimum))))
            << sheet.header().notice().toStdString();
        sheet.nextCommand();
        sheet.DensityTestSave(0);
        for (const TImrsData &p : rec.MitudoSiken_Data[0])
            EXPECT_EQ(p.AsRyo, QString());
    }
}

TEST_F(MitudoSikenTest, HeaderAndFlagsToAndFromTheDesign)
{
    TLumivex doc = labTestDesign();
    auto &rec = doc.IHaigosekkei;
    rec.Mrs_Simekatame = QStringLiteral("50");
    rec.Mrs_Sikensya = QStringLiteral("山田");
    rec.Mrs_KongoOndo = {QStringLiteral("165"), QStringLiteral("170")};
    rec.Mrs_SimeOndo = {QStringLiteral("150"), QStringLiteral("155")};
    rec.Mrs_Renzoku = true;
    rec.MitudoSiken_Data[2][0].AsRyo = QStringLiteral("5.0");
    rec.MitudoSiken_Data[2][3].RironMitsudo = QStringLiteral("2.999"); // no binder content

    MitudoSikenLogic sheet(&doc);
    sheet.Open(2);
    typeSpecimen(sheet.SS1());
    sheet.formShown();

    const auto &h = sheet.header();
    EXPECT_EQ(h.Edit1, QStringLiteral("1.03"));
    EXPECT_EQ(h.Edit2, QStringLiteral("1.5"));
    EXPECT_EQ(h.Edit3, QStringLiteral("50"));
    EXPECT_EQ(h.Edit4, QStringLiteral("60±1"));
    EXPECT_EQ(h.ComboBox1, QStringLiteral("山田"));
    EXPECT_EQ(h.SS2().cell(1, 1), QStringLiteral("165"));
    EXPECT_EQ(h.SS2().cell(2, 1), QStringLiteral("170"));
    EXPECT_EQ(h.SS2().cell(1, 2), QStringLiteral("150"));
    EXPECT_EQ(h.SS2().cell(2, 2), QStringLiteral("155"));
    EXPECT_EQ(h.SS2().cell(0, 2), QStringLiteral("締固め時"));
    EXPECT_EQ(h.SS2().cell(2, 0), QStringLiteral("設定温度"));
    EXPECT_TRUE(sheet.CheckBox1());
    EXPECT_TRUE(sheet.CheckBox2());
    EXPECT_FALSE(sheet.CheckBox3());

    // Theoretical densities of the blocks with a binder content; the others keep theirs.
    EXPECT_EQ(sheet.SS1().cell(9, 9), QStringLiteral("2.485"));
    EXPECT_EQ(sheet.SS1().cell(9, 27), QStringLiteral("2.999"));
    // Showing computes nothing, whatever the design's flags say: the specimen typed is
    // computed by the first calculation.
    EXPECT_EQ(sheet.SS1().cell(8, 4), QString());
    sheet.recalcCommand();
    EXPECT_EQ(sheet.SS1().cell(8, 4), QStringLiteral("1.982"));

    // Shown again: the binder density of the after-mixing set when there is a recycled
    // aggregate.
    rec.Mrs_Nogisu = true;
    rec.Mrs_SikenOndo = QStringLiteral("40");
    doc.Recycle[1].assignName(QStringLiteral("再生"));
    sheet.formShown();
    EXPECT_EQ(h.Edit1, QStringLiteral("1.04"));
    EXPECT_EQ(h.Edit4, QStringLiteral("40"));
    EXPECT_EQ(sheet.SS1().cell(8, 4), QStringLiteral("1.982"));

    // Back into the design: the shared header and the three flags.
    rec.Mrs_Nogisu = false;
    sheet.header().Edit3 = QStringLiteral("75");
    sheet.header().Edit4.clear();
    sheet.header().ComboBox1 = QStringLiteral("鈴木");
    sheet.header().SS2().setCell(2, 2, QStringLiteral("160"));
    sheet.setCheckBox2(false);
    sheet.setCheckBox3(true);
    sheet.nextCommand();
    EXPECT_EQ(rec.Mrs_Simekatame, QStringLiteral("75"));
    EXPECT_EQ(rec.Mrs_SikenOndo, QString());
    EXPECT_EQ(rec.Mrs_Sikensya, QStringLiteral("鈴木"));
    EXPECT_EQ(rec.Mrs_SimeOndo[1], QStringLiteral("160"));
    EXPECT_EQ(rec.Mrs_KongoOndo[0], QStringLiteral("165"));
    EXPECT_TRUE(rec.Mrs_Nogisu);
    EXPECT_FALSE(rec.Mrs_Renzoku);
    EXPECT_TRUE(rec.MitudoSiken_Check);
}

// An empty test temperature is shown as "60±1" and then stored so.
TEST_F(MitudoSikenTest, DefaultTestTemperatureIsStored)
{
    TLumivex doc = labTestDesign();
    MitudoSikenLogic sheet(&doc);
    sheet.Open(0);
    sheet.formShown();
    sheet.nextCommand();
    EXPECT_EQ(doc.IHaigosekkei.Mrs_SikenOndo, QStringLiteral("60±1"));
}

// Enter fills the theoretical densities of the blocks with a binder content and
// recomputes; without any binder content it does nothing.
TEST_F(MitudoSikenTest, EnterComputesTheoreticalDensitiesThenTheSheet)
{
    TLumivex doc = labTestDesign();
    MitudoSikenLogic sheet(&doc);
    sheet.Open(0);
    sheet.formShown();
    StringGrid &g = sheet.SS1();

    typeSpecimen(g);
    sheet.enterPressed();
    EXPECT_EQ(g.cell(8, 4), QString());

    g.setCell(2, 6, QStringLiteral("5.0"));
    g.setCell(2, 12, QStringLiteral("4.5"));
    g.setCell(2, 18, QStringLiteral("x")); // no number: no theoretical density, and named
    zv::platform::ScriptedDialogs dialogs;
    sheet.enterPressed();
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_TRUE(dialogs.calls()[0].text.contains(QStringLiteral("「x」"))) << dialogs.calls()[0].text.toStdString();
    EXPECT_EQ(g.cell(9, 9), QStringLiteral("2.485"));
    EXPECT_EQ(g.cell(9, 15), QStringLiteral("2.504"));
    EXPECT_EQ(g.cell(9, 21), QString());
    // One calculation gives the whole average row: 5.0 × 1.982 / 1.03 = 9.6,
    // (1 − 1.982 / 2.485) × 100 = 20.2, VMA 29.8, saturation 32.2.
    EXPECT_EQ(g.cell(8, 4), QStringLiteral("1.982"));
    EXPECT_EQ(g.cell(8, 9), QStringLiteral("1.982"));
    EXPECT_EQ(g.cell(10, 9), QStringLiteral("9.6"));
    EXPECT_EQ(g.cell(11, 9), QStringLiteral("20.2"));
    EXPECT_EQ(g.cell(12, 9), QStringLiteral("29.8"));
    EXPECT_EQ(g.cell(13, 9), QStringLiteral("32.2"));
}

// A stored binder content that is no number gives its block no theoretical density (not
// that of 0 %): the block keeps the one stored, the notice under the header names the
// binder content when the sheet is shown, and Enter, with no other binder content to
// work one out for, computes nothing and leaves the notice naming it.
TEST_F(MitudoSikenTest, ABinderContentThatIsNoNumberIsNamedAndKeepsTheTheoreticalDensity)
{
    for (const char16_t *binder : {u"x", u"-", u"5.0 %"}) {
        SCOPED_TRACE(QString::fromUtf16(binder).toStdString());
        TLumivex doc = labTestDesign();
        auto &rec = doc.IHaigosekkei;
        rec.MitudoSiken_Data[0][1].AsRyo = QString::fromUtf16(binder);
        rec.MitudoSiken_Data[0][1].RironMitsudo = QStringLiteral("2.400");
        MitudoSikenLogic sheet(&doc);
        sheet.Open(0);
        zv::platform::ScriptedDialogs dialogs;
        sheet.formShown();
        const StringGrid &g = sheet.SS1();
        EXPECT_EQ(g.cell(9, 15), QStringLiteral("2.400"));
        const QString named = QStringLiteral("「%1」").arg(QString::fromUtf16(binder));
        EXPECT_TRUE(sheet.header().notice().contains(named)) << sheet.header().notice().toStdString();
        sheet.enterPressed();
        EXPECT_EQ(g.cell(9, 15), QStringLiteral("2.400"));
        EXPECT_TRUE(sheet.header().notice().contains(named)) << sheet.header().notice().toStdString();
    }
}

// Which events recompute the sheet: typing alone and copying do not; cut, paste,
// delete, "再計算" and a change of CheckBox3 do.
TEST_F(MitudoSikenTest, CommandsThatRecompute)
{
    struct Command {
        const char *what;
        std::function<void(MitudoSikenLogic &)> run;
        bool recomputes;
    };
    const Command commands[] = {
        {"typing", [](MitudoSikenLogic &s) { s.SS1().setCell(1, 5, QStringLiteral("2")); }, false},
        {"copy", [](MitudoSikenLogic &s) { EXPECT_EQ(s.copyCommand(), QStringLiteral("1020.5")); }, false},
        {"cut", [](MitudoSikenLogic &s) { EXPECT_EQ(s.cutCommand(), QStringLiteral("1020.5")); }, true},
        {"paste", [](MitudoSikenLogic &s) { s.pasteCommand(QStringLiteral("1020.5")); }, true},
        {"delete", [](MitudoSikenLogic &s) { s.deleteCommand(); }, true},
        {"再計算", [](MitudoSikenLogic &s) { s.recalcCommand(); }, true},
        {"CheckBox3", [](MitudoSikenLogic &s) { s.setCheckBox3(true); }, true},
    };
    for (const Command &c : commands) {
        SCOPED_TRACE(c.what);
        TLumivex doc = labTestDesign();
        MitudoSikenLogic sheet(&doc);
        sheet.Open(0);
        sheet.formShown();
        typeSpecimen(sheet.SS1());
        sheet.SS1().setCell(4, 5, QStringLiteral("1020.5")); // specimen 2: mass only
        sheet.SS1().setCurrentCell(4, 5);
        c.run(sheet);
        // Specimen 1's density shows whether the sheet was computed.
        EXPECT_EQ(sheet.SS1().cell(8, 4), c.recomputes ? QStringLiteral("1.982") : QString());
    }
}

// The simulation forms as a test sees them.
class FakeSimulations : public DensitySheetSimulations {
public:
    StringGrid &rangeSimulationGrid() override { return grid; }
    void showRangeSimulation(MitudoSikenLogic &sheet) override
    {
        calls << QStringLiteral("range %1").arg(sheet.Number);
    }
    void showTargetSimulation(MitudoSikenLogic &sheet) override
    {
        calls << QStringLiteral("target %1").arg(sheet.Number);
    }
    void closeSimulations() override { calls << QStringLiteral("close"); }

    StringGrid grid{9, 38};
    QStringList calls;
};

TEST_F(MitudoSikenTest, SimulationButtons)
{
    TLumivex doc = labTestDesign();
    MitudoSikenLogic sheet(&doc);
    sheet.Open(1);

    // Without the simulation forms the first button still marks the caliper method.
    sheet.simulation1Command();
    sheet.simulation2Command();
    sheet.formClosed();
    EXPECT_TRUE(doc.IHaigosekkei.Mrs_Nogisu);

    FakeSimulations sims;
    sims.grid.setRowHidden(5, true);
    auto *before = zv::labtests::setDensitySheetSimulations(&sims);
    doc.IHaigosekkei.Mrs_Nogisu = false;
    sheet.simulation1Command();
    sheet.simulation2Command();
    sheet.formClosed();
    zv::labtests::setDensitySheetSimulations(before);
    EXPECT_TRUE(doc.IHaigosekkei.Mrs_Nogisu);
    EXPECT_EQ(sims.calls, (QStringList{"range 1", "target 1", "close"}));

    // The range simulation shows the ten rows of the middle gradation only.
    const StringGrid &g = sims.grid;
    for (int r = 1; r <= 37; ++r)
        EXPECT_EQ(g.isRowHidden(r), r < 18 || r > 27) << r;
    EXPECT_EQ(g.cell(2, 0), QStringLiteral("試料名"));
    EXPECT_EQ(g.cell(5, 0), QStringLiteral("空中重量と\n\r表乾重量の\n\r差"));
    EXPECT_EQ(g.cell(2, 4), QStringLiteral("標準"));
    EXPECT_EQ(g.cell(2, 18), QStringLiteral("1"));
    EXPECT_EQ(g.cell(2, 27), QStringLiteral("10"));
    EXPECT_TRUE(g.isChecked(1, 20));
    for (int c = 0; c < 9; ++c)
        EXPECT_EQ(g.isColHidden(c), c == 3 || c == 7 || c == 8) << c;
    EXPECT_EQ(g.alignment(6, 30), StringGrid::Align::Center);
}

// The tester box lists the testers of the data folder.
TEST_F(MitudoSikenTest, TesterList)
{
    zv::document::TShimei t;
    t.assignName(QStringLiteral("佐藤"));
    t.PutData();
    TLumivex doc = labTestDesign();
    MitudoSikenLogic sheet(&doc);
    EXPECT_EQ(sheet.testerItems(), QStringList{QStringLiteral("佐藤")});
}

// Without a design of its own the sheet works on the session's open design.
TEST_F(MitudoSikenTest, SessionDesign)
{
    TLumivex doc = labTestDesign();
    doc.IHaigosekkei.MitudoSiken_Data[0][0].AsRyo = QStringLiteral("4.4");
    zv::document::session().CurrentDoc = &doc;
    MitudoSikenLogic sheet;
    sheet.Open(0);
    zv::document::session().CurrentDoc = nullptr;
    EXPECT_EQ(sheet.SS1().cell(2, 6), QStringLiteral("4.4"));
    EXPECT_THROW(sheet.CopyToForm(), std::logic_error);
}

} // namespace
