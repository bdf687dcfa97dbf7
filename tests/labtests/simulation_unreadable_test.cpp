// Every value of its sheet that a range simulation works something out from, in turn
// holding "x": nothing is worked out from it as from 0 (each cell that follows from it
// keeps what the sheet held, stays empty, or is what an empty value gives), and the user
// is told of it (the simulation's message, the sheet's message after its calculation, or
// the drain-down sheet's status line).  "0" in the same cell gives results "x" does not
// where 0 is a value the simulation can work with.

#include "document/designsession.h"
#include "draindown_fixture.h"
#include "labtestdesign.h"
#include "labtests/dareshiken.h"
#include "labtests/kantaburosiken.h"
#include "labtests/marshallsiken.h"
#include "labtests/mitudosiken.h"
#include "labtests/simulation_dare.h"
#include "labtests/simulation_kantaburo.h"
#include "labtests/simulation_marshall.h"
#include "labtests/simulation_target.h"
#include "labtests/simulation_tousui.h"
#include "labtests/tousuisiken.h"
#include "labtests/tousuisiken2.h"
#include "platform/dialogs.h"
#include "simulation_fixture.h"

#include <functional>
#include <utility>
#include <vector>

namespace {

using zv::document::TLumivex;
using zv::platform::StringGrid;
namespace kb = zv::labtests::kantaburo;

struct Cell {
    int col;
    int row;
};

struct Outcome {
    QStringList results; // the watched cells after the run
    QStringList before;  // and before it
    QString notice;
};

struct Input {
    const char *name;
    Cell cell;
    const char *named;       // as the user is told of it
    bool zeroIsNone = false; // "0" gives nothing to work out either
};

struct Screen {
    const char *name;
    // Fills the sheet, writes `text` into `cell`, runs the simulation.
    std::function<Outcome(TLumivex &, Cell, const QString &)> run;
    std::vector<Input> inputs;
};

QStringList watched(const StringGrid &g, const std::vector<Cell> &cells)
{
    QStringList texts;
    for (const Cell &c : cells)
        texts << g.cell(c.col, c.row);
    return texts;
}

// What the dialogs showed from call `from` on.
QString told(const zv::platform::ScriptedDialogs &dialogs, qsizetype from = 0)
{
    QString text;
    for (qsizetype k = from; k < dialogs.calls().size(); ++k)
        text += dialogs.calls()[k].text + QLatin1Char('\n');
    return text;
}

// Runs `execute` and gathers the watched cells before and after it, and what `notice`
// then says.
template <typename Execute, typename Notice>
Outcome watchRun(const StringGrid &s, const std::vector<Cell> &cells, Execute execute, Notice notice)
{
    Outcome o;
    o.before = watched(s, cells);
    execute();
    o.results = watched(s, cells);
    o.notice = notice();
    return o;
}

void fillRow(StringGrid &g, int row, std::initializer_list<int> cols, std::initializer_list<const char *> texts)
{
    auto t = texts.begin();
    for (int c : cols)
        g.setCell(c, row, QString::fromLatin1(*t++));
}

// Block 0 of a density sheet: binder content, theoretical density, three specimens.
void fillDensityBlock(StringGrid &g)
{
    g.setCell(2, 6, QStringLiteral("5.0"));
    g.setCell(9, 9, QStringLiteral("2.485"));
    for (int row = 4; row <= 6; ++row)
        fillRow(g, row, {3, 4, 5}, {"6.30", "1040.0", "10.16"});
}

// Runs the Marshall range simulation, its grid prepared, on `sheet` with a void ratio of
// 20 % drawn in settings row `row` (a factor of 1.0), watching `cells` of the sheet.
template <typename Sheet>
Outcome marshallRange(zv::labtests::MrsRangeSimulation &sim, Sheet &sheet, zv::platform::ScriptedDialogs &dialogs,
                      int row, const std::vector<Cell> &cells)
{
    const char *ranges[] = {"1.0", "", "", "20", "", ""};
    for (int c = 3; c <= 8; ++c)
        sim.SS1().setCell(c, row, QString::fromLatin1(ranges[c - 3]));
    sim.setTarget(sheet);
    const qsizetype shown = dialogs.calls().size();
    return watchRun(
        sheet.SS1(), cells, [&] { sim.Execute(); }, [&] { return told(dialogs, shown); });
}

// The Marshall range simulation on the lower gradation's density sheet: a void ratio
// drawn, the mass and the diameter the sheet's own.
Outcome marshallOnDensity(TLumivex &doc, Cell cell, const QString &text)
{
    zv::platform::ScriptedDialogs dialogs;
    zv::labtests::MitudoSikenLogic sheet(&doc);
    sheet.Open(0);
    sheet.formShown();
    StringGrid &s = sheet.SS1();
    fillDensityBlock(s);
    sheet.Keisan();
    s.setCell(cell.col, cell.row, text);
    zv::labtests::MrsRangeSimulation sim;
    zv::labtests::PrepareRangeSimulationGrid(sim.SS1(), 0);
    return marshallRange(sim, sheet, dialogs, 8, {{3, 4}, {6, 4}, {3, 5}, {6, 5}});
}

// The Marshall range simulation on the Marshall sheet, volumes by weighing in water: a
// void ratio drawn, the masses the sheet's own.
Outcome marshallInWater(TLumivex &doc, Cell cell, const QString &text)
{
    zv::platform::ScriptedDialogs dialogs;
    doc.IHaigosekkei.SekkeiAsRyo = QStringLiteral("5.0");
    doc.IHaigosekkei.RironSaidaiMitsudo[3] = QStringLiteral("2.485");
    zv::labtests::MarshallSikenLogic sheet(zv::labtests::MarshallSheetKind::SetteiAs, &doc);
    sheet.formShown();
    sheet.setCheckBox1(false);
    StringGrid &s = sheet.SS1();
    s.setCell(9, 9, QStringLiteral("2.485"));
    for (int row = 4; row <= 6; ++row)
        fillRow(s, row, {3, 4, 5, 6}, {"6.30", "1040.0", "600.0", "1045.0"});
    sheet.Keisan();
    s.setCell(cell.col, cell.row, text);
    zv::labtests::MrsRangeSimulation sim;
    zv::labtests::PrepareMarshallRangeSimulationGrid(sim.SS1(), zv::labtests::MarshallSheetKind::SetteiAs);
    return marshallRange(sim, sheet, dialogs, 4, {{3, 4}, {5, 4}, {3, 5}, {5, 5}});
}

// The target simulation on the lower gradation's density sheet: a target density, the
// mass and the diameter the sheet's own.
Outcome targetOnDensity(TLumivex &doc, Cell cell, const QString &text)
{
    zv::platform::ScriptedDialogs dialogs;
    zv::labtests::MitudoSikenLogic sheet(&doc);
    sheet.Open(0);
    sheet.formShown();
    StringGrid &s = sheet.SS1();
    fillDensityBlock(s);
    sheet.Keisan();
    s.setCell(cell.col, cell.row, text);
    zv::labtests::TargetSimulation sim;
    sim.formShown(sheet);
    sim.SS2.setCell(2, 1, QString());
    sim.SS2.setCell(3, 1, QStringLiteral("2.000"));
    sim.SS2.setCell(5, 1, QStringLiteral("15.0"));
    sim.SpinEdit1 = QStringLiteral("3");
    const std::vector<Cell> cells = {{3, 4}, {17, 4}, {3, 5}, {17, 5}};
    const qsizetype shown = dialogs.calls().size();
    return watchRun(
        s, cells, [&] { sim.Simulate(); }, [&] { return told(dialogs, shown); });
}

// The Cantabro simulation on page 1 of the sheet, in the style of the column labels
// ① to ⑦ (void ratio and loss drawn) or in the first style (loss drawn).
Outcome cantabro(TLumivex &doc, Cell cell, const QString &text, int style)
{
    zv::platform::ScriptedDialogs dialogs;
    zv::labtests::KantaburoSikenLogic sheet(&doc);
    sheet.FormClear();
    sheet.RadioGroup1 = style;
    StringGrid &s = sheet.SS1();
    s.setCell(kb::colAsRyo, kb::binderRow(0), QStringLiteral("4.5"));
    s.setCell(kb::colRironMitudo, kb::resultRow(0), QStringLiteral("2.485"));
    for (int row = 1; row <= 3; ++row)
        fillRow(s, row, {kb::colTakasa, kb::colChokkei, kb::colKuchuJyuryo, kb::colSikengoKuchu},
                {"6.30", "10.16", "1010.0", "850.0"});
    sheet.keisan();
    zv::labtests::KantaburoRangeSimulation sim;
    sim.setTarget(sheet);
    sim.formShown();
    s.setCell(cell.col, cell.row, text);
    StringGrid &g = sim.SS1();
    const char *ranges[] = {"4.5", "", "", "", "20", "20"};
    for (int c = 2; c <= 7; ++c)
        g.setCell(c, 1, QString::fromLatin1(ranges[c - 2]));
    if (style == 0)
        g.setCell(4, 1, QStringLiteral("20")); // the loss rate
    const std::vector<Cell> cells = {{kb::colMitudo, 1}, {kb::colKuchuJyuryo, 1}, {kb::colSikengoKuchu, 1}};
    return watchRun(
        s, cells, [&] { sim.Execute(); }, [&] { return told(dialogs); });
}

// The drain-down simulation on page 1: the loss drawn, the masses the sheet's own.
Outcome drainDown(TLumivex &, Cell cell, const QString &text)
{
    using L = zv::labtests::DareShikenLogic;
    RecordingSheetGraph chart;
    L sheet(chart);
    sheet.FormClear();
    StringGrid &s = sheet.grid();
    s.setCell(L::ColAsRyo, L::firstRow(0), QStringLiteral("4.5"));
    for (int row = L::firstRow(0); row < L::firstRow(0) + 3; ++row)
        fillRow(s, row, {L::ColUkezara, L::ColUkePlusSiryo, L::ColBat}, {"100.0", "1100.0", "101.5"});
    sheet.Keisan();
    s.setCell(cell.col, cell.row, text);
    zv::labtests::DareRangeSimulation sim;
    sim.setTarget(sheet);
    sim.formShown();
    const char *ranges[] = {"4.5", "", "", "0.2"};
    for (int c = 2; c <= 5; ++c)
        sim.SS1().setCell(c, 1, QString::fromLatin1(ranges[c - 2]));
    const int R = L::firstRow(0);
    const std::vector<Cell> cells = {{L::ColUkePlusSiryo, R}, {L::ColSiryo, R}, {L::ColBat, R}};
    return watchRun(
        s, cells, [&] { sim.Execute(); }, [&] { return sheet.statusText(); });
}

// The permeability simulations: K15 drawn, the other quantities the sheet's own.
template <typename Sheet, typename Simulation>
Outcome permeability(TLumivex &doc, Cell cell, const QString &text,
                     std::initializer_list<std::pair<int, const char *>> measured, int k15Row)
{
    zv::platform::ScriptedDialogs dialogs;
    Sheet sheet(&doc);
    sheet.formShown();
    StringGrid &s = sheet.SS1();
    for (int c = Sheet::FirstSpecimenCol; c < Sheet::FirstSpecimenCol + 3; ++c)
        for (const auto &[row, t] : measured)
            s.setCell(c, row, QString::fromLatin1(t));
    sheet.Keisan();
    s.setCell(cell.col, cell.row, text);
    Simulation sim(sheet);
    sim.formShown();
    for (int r = 1; r < sim.SS1().rowCount(); ++r)
        sim.SS1().setCell(1, r, QString());
    sim.SS1().setCell(1, k15Row, QStringLiteral("0.01"));
    sim.Edit1.clear();
    sim.Edit2.clear();
    const int c = Sheet::FirstSpecimenCol;
    const std::vector<Cell> cells = {{c, Sheet::RowArea}, {c, Sheet::RowOverflow}};
    return watchRun(
        s, cells, [&] { sim.Execute(); }, [&] { return told(dialogs); });
}

Outcome permeability1(TLumivex &doc, Cell cell, const QString &text)
{
    using L = zv::labtests::TousuiSikenLogic;
    return permeability<L, zv::labtests::TFormHaisuiseiTousuiSikenSimLogic>(doc, cell, text,
                                                                            {{L::RowThickness, "5.02"},
                                                                             {L::RowDiameter, "10.01"},
                                                                             {L::RowWaterHead, "30.0"},
                                                                             {L::RowTime, "15"},
                                                                             {L::RowOverflow, "405"},
                                                                             {L::RowWaterTemperature, "20"},
                                                                             {L::RowCorrection, "0.890"}},
                                                                            5);
}

Outcome permeability2(TLumivex &doc, Cell cell, const QString &text)
{
    using L = zv::labtests::TousuiSiken2Logic;
    return permeability<L, zv::labtests::TFormHaisuiseiTousuiSikenSim2Logic>(doc, cell, text,
                                                                             {{L::RowThickness, "5.02"},
                                                                              {L::RowDiameter, "10.01"},
                                                                              {L::RowMassInAir, "785.20"},
                                                                              {L::RowMassInWater, "430.10"},
                                                                              {L::RowWaterHead, "30.00"},
                                                                              {L::RowTime, "15.00"},
                                                                              {L::RowOverflow, "405"},
                                                                              {L::RowWaterTemperature, "20"},
                                                                              {L::RowCorrection, "0.890"}},
                                                                             7);
}

class SimulationUnreadableTest : public SimulationTest {
protected:
    void SetUp() override
    {
        SimulationTest::SetUp();
        saved = zv::document::session();
        zv::document::session() = {};
    }
    void TearDown() override
    {
        zv::document::session() = saved;
        SimulationTest::TearDown();
    }
    zv::document::DesignSession saved;
};

TEST_F(SimulationUnreadableTest, ASheetValueThatIsNoNumberGivesNothingWorkedOutFromZero)
{
    using D = zv::labtests::DareShikenLogic;
    using P1 = zv::labtests::TousuiSikenLogic;
    using P2 = zv::labtests::TousuiSiken2Logic;
    const auto cantabroTwo = [](TLumivex &d, Cell c, const QString &t) { return cantabro(d, c, t, 1); };
    const auto cantabroOne = [](TLumivex &d, Cell c, const QString &t) { return cantabro(d, c, t, 0); };
    const Screen screens[] = {
        {"Marshall range simulation on the density sheet",
         marshallOnDensity,
         {{"the binder content", {2, 6}, "①アス量(%)（3行目）「x」", true},
          {"the theoretical density", {9, 9}, "⑧理論密度(g/cm3)(1-⑦/⑧)*100（6行目）「x」", true},
          {"a mass", {4, 4}, "③空中重量(g)（1行目）「x」", true},
          {"a diameter", {5, 4}, "④供試体直径(㎝)（1行目）「x」", true}}},
        {"Marshall range simulation on the Marshall sheet, weighing in water",
         marshallInWater,
         {{"the theoretical density", {9, 9}, "⑧理論密度(g/cm3)(1-⑦/⑧)*100（標準試験 平均）「x」", true},
          {"a mass in air", {4, 4}, "③空中重量(g)（標準試験 1行目）「x」", true},
          {"a surface-dry mass", {6, 4}, "⑤表乾重量(ｇ)（標準試験 1行目）「x」", true}}},
        {"target simulation on the density sheet",
         targetOnDensity,
         {{"a mass", {4, 4}, "③空中重量(g)（1行目）「x」", true},
          {"a diameter", {5, 4}, "④供試体直径(㎝)（1行目）「x」", true}}},
        {"Cantabro simulation, labelled style",
         cantabroTwo,
         {{"the theoretical density", {kb::colRironMitudo, kb::resultRow(0)}, "理論密度（6行目）「x」", true},
          {"a height", {kb::colTakasa, 1}, "高さ（1行目）「x」", true},
          {"a diameter", {kb::colChokkei, 1}, "直径（1行目）「x」", true}}},
        {"Cantabro simulation, first style",
         cantabroOne,
         {{"a mass before the test", {kb::colKuchuJyuryo, 1}, "空中重量（1行目）「x」", true}}},
        {"drain-down simulation",
         drainDown,
         {{"the container", {D::ColUkezara, D::firstRow(0)}, "1ページ1番の試験前容器「x」"},
          {"the container with the sample", {D::ColUkePlusSiryo, D::firstRow(0)}, "1ページ1番の容器+試料「x」"}}},
        {"first permeability simulation",
         permeability1,
         {{"the diameter", {2, P1::RowDiameter}, "②供試体の平均直径（供試体1）「x」"},
          {"the water head", {2, P1::RowWaterHead}, "④水頭（供試体1）「x」"},
          {"the time", {2, P1::RowTime}, "⑤測定時間（供試体1）「x」"},
          {"the correction factor", {2, P1::RowCorrection}, "⑧水温T℃における補正係数（供試体1）「x」"},
          {"the thickness", {2, P1::RowThickness}, "①供試体の平均厚さ（供試体1）「x」"}}},
        {"second permeability simulation",
         permeability2,
         {{"the diameter", {4, P2::RowDiameter}, "②供試体の直径 cm（供試体1）「x」"},
          {"the water head", {4, P2::RowWaterHead}, "⑬水頭 cm（供試体1）「x」"},
          {"the time", {4, P2::RowTime}, "⑭測定時間 sec（供試体1）「x」"},
          {"the correction factor", {4, P2::RowCorrection}, "⑰温度における補正係数（供試体1）「x」"},
          {"the thickness", {4, P2::RowThickness}, "①供試体平均厚さ cm（供試体1）「x」"}}},
    };
    for (const Screen &screen : screens) {
        for (const Input &in : screen.inputs) {
            SCOPED_TRACE(std::string(screen.name) + ": " + in.name);
            TLumivex zeroDoc = labTestDesign();
            const Outcome zero = screen.run(zeroDoc, in.cell, QStringLiteral("0"));
            TLumivex emptyDoc = labTestDesign();
            const Outcome empty = screen.run(emptyDoc, in.cell, QString());
            TLumivex doc = labTestDesign();
            const Outcome x = screen.run(doc, in.cell, QStringLiteral("x"));

            EXPECT_TRUE(x.notice.contains(QString::fromUtf8(in.named))) << x.notice.toStdString();
            ASSERT_EQ(x.results.size(), zero.results.size());
            bool differsFromZero = false;
            for (qsizetype k = 0; k < x.results.size(); ++k) {
                const QString &r = x.results[k];
                const bool allowed = r == x.before[k] || r.isEmpty() || r == empty.results[k];
                EXPECT_TRUE(allowed) << k << ": " << r.toStdString() << " (from 0: " << zero.results[k].toStdString()
                                     << ")";
                differsFromZero = differsFromZero || r != zero.results[k];
            }
            EXPECT_TRUE(differsFromZero || in.zeroIsNone) << "the input reads as 0";
        }
    }
}

// A mass an older file stored with a thousands comma reads as the sheet reads it: the
// same heights and masses in water as without the comma, and nothing named.
TEST_F(SimulationUnreadableTest, AMassWithAThousandsCommaIsReadAsTheSheetReadsIt)
{
    const std::pair<const char *, std::function<Outcome(TLumivex &, Cell, const QString &)>> screens[] = {
        {"density sheet", marshallOnDensity}, {"Marshall sheet, weighing in water", marshallInWater}};
    for (const auto &[name, run] : screens) {
        SCOPED_TRACE(name);
        TLumivex plainDoc = labTestDesign();
        const Outcome plain = run(plainDoc, {4, 4}, QStringLiteral("1040.0"));
        TLumivex doc = labTestDesign();
        const Outcome comma = run(doc, {4, 4}, QStringLiteral("1,040.0"));
        EXPECT_EQ(comma.results, plain.results);
        EXPECT_FALSE(comma.notice.contains(QStringLiteral("1,040.0"))) << comma.notice.toStdString();
        EXPECT_NE(comma.results, comma.before);
    }
}

} // namespace
