// What every range simulation leaves of a sheet holding measured values: with every
// range, target and setting empty, "実行" changes no cell at all; the sheet's own
// calculation then only reproduces what it showed before.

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
#include "simulation_fixture.h"

#include <functional>
#include <utility>
#include <vector>

namespace {

using zv::document::TLumivex;
using zv::platform::StringGrid;
namespace kb = zv::labtests::kantaburo;

// Without a mixture name no simulation loads a settings file, so every form starts with
// its ranges empty.
class MeasuredSheetTest : public SimulationTest {
protected:
    // The base set-up runs first. The process-wide session is then copied and replaced by an empty
    // one, which also clears the mixture name. CurrentDoc must be set after that reset, or the
    // reset would drop the pointer again.
    void SetUp() override
    {
        SimulationTest::SetUp();
        saved = zv::document::session();
        zv::document::session() = {};
        zv::document::session().CurrentDoc = &doc;
    }
    void TearDown() override
    {
        // Undone in reverse order of SetUp: the session stops pointing at this fixture's doc
        // before the base class tears down and the fixture is destroyed.
        zv::document::session() = saved;
        SimulationTest::TearDown();
    }

    // Built while the fixture is constructed, so it exists before SetUp takes its address and
    // lives until after TearDown. A static function supplies the value because no other member may
    // be relied on at that point.
    TLumivex doc = design();
    zv::document::DesignSession saved;

    // The lab test design with a binder content of 5.0 and, at index 3, a theoretical density of
    // 2.485, the same figures that fillMarshallBlocks types into the sheets.
    static TLumivex design()
    {
        TLumivex d = labTestDesign();
        d.IHaigosekkei.SekkeiAsRyo = QStringLiteral("5.0");
        d.IHaigosekkei.RironSaidaiMitsudo[3] = QStringLiteral("2.485");
        return d;
    }
};

// Writes values[k] into column cols[k] of `row`.
void fillRow(StringGrid &g, int row, std::initializer_list<int> cols, std::initializer_list<double> values)
{
    // Both lists are walked in step without a length check, so `values` needs at least as many
    // entries as `cols`. QString::number keeps no trailing zeros: 1040.0 is written as "1040" and
    // 6.30 as "6.3".
    auto v = values.begin();
    for (int c : cols)
        g.setCell(c, row, QString::number(*v++));
}

// The cells of `g` that differ from `before`, as "(col, row) before -> after".
QStringList changedCells(const StringGrid &g, const std::vector<QString> &before)
{
    QStringList changed;
    for (int r = 0; r < g.rowCount(); ++r)
        for (int c = 0; c < g.colCount(); ++c) {
            // `before` must come from texts() on the same grid at the same size, because the index
            // assumes its row-by-row order: with 20 columns, cell (4, 10) is entry 10 × 20 + 4 =
            // 204.
            const QString &was = before[static_cast<size_t>(r * g.colCount() + c)];
            // The two texts go into one arg() call, which fills %3 and %4 together; a cell text
            // that itself holds a "%4" is then not taken for a placeholder.
            if (g.cell(c, r) != was)
                changed << QStringLiteral("(%1, %2) %3 -> %4").arg(c).arg(r).arg(was, g.cell(c, r));
        }
    return changed;
}

// Writes the texts of `cells` (row, text) into column `col`.
void fillColumn(StringGrid &g, int col, std::initializer_list<std::pair<int, const char *>> cells)
{
    for (const auto &[row, text] : cells)
        g.setCell(col, row, QString::fromLatin1(text));
}

// Snapshot of the whole grid, row by row, with row 0 and column 0 included, so a changed heading
// counts as a change too. changedCells depends on this order.
std::vector<QString> texts(const StringGrid &g)
{
    std::vector<QString> all;
    for (int r = 0; r < g.rowCount(); ++r)
        for (int c = 0; c < g.colCount(); ++c)
            all.push_back(g.cell(c, r));
    return all;
}

// The sheet's calculation runs first, so that its derived cells are its own; then the
// simulation runs with nothing to generate from.
void expectUntouched(StringGrid &g, const std::function<void()> &keisan, const std::function<void()> &simulate)
{
    // Without this first calculation, derived cells filled in during the simulation would be
    // reported as changes.
    keisan();
    const std::vector<QString> before = texts(g);
    simulate();
    // Compared with an empty list rather than by a count, so a failure prints the position and the
    // old and new text of each changed cell.
    EXPECT_EQ(changedCells(g, before), QStringList());
}

// Both permeability sheets get three measured specimens. The simulation form is shown before
// expectUntouched takes its snapshot, so the comparison covers Execute alone.
TEST_F(MeasuredSheetTest, PermeabilitySheets)
{
    {
        SCOPED_TRACE("first permeability sheet");
        using L = zv::labtests::TousuiSikenLogic;
        L sheet(&doc);
        sheet.formShown();
        StringGrid &g = sheet.SS1();
        for (int c = L::FirstSpecimenCol; c < L::FirstSpecimenCol + 3; ++c)
            fillColumn(g, c,
                       {{L::RowThickness, "5.02"},
                        {L::RowDiameter, "10.01"},
                        {L::RowWaterHead, "30.0"},
                        {L::RowTime, "15"},
                        {L::RowWaterTemperature, "20"},
                        {L::RowCorrection, "0.890"}});
        // The three overflows differ, so a reading replaced by a neighbour's or by their mean
        // would show up.
        g.setCell(2, L::RowOverflow, QStringLiteral("412"));
        g.setCell(3, L::RowOverflow, QStringLiteral("398"));
        g.setCell(4, L::RowOverflow, QStringLiteral("405"));
        zv::labtests::TFormHaisuiseiTousuiSikenSimLogic sim(sheet);
        sim.formShown();
        expectUntouched(
            g, [&] { sheet.Keisan(); }, [&] { sim.Execute(); });
        // Guards against an empty comparison: the sheet really had worked out results that the
        // simulation could have disturbed.
        EXPECT_FALSE(g.cell(2, L::RowK15).isEmpty());
        EXPECT_FALSE(g.cell(2, L::RowMean).isEmpty());
    }
    {
        SCOPED_TRACE("second permeability sheet");
        using L = zv::labtests::TousuiSiken2Logic;
        L sheet(&doc);
        sheet.formShown();
        StringGrid &g = sheet.SS1();
        for (int c = L::FirstSpecimenCol; c < L::FirstSpecimenCol + 3; ++c)
            fillColumn(g, c,
                       {{L::RowThickness, "5.02"},
                        {L::RowDiameter, "10.01"},
                        {L::RowMassInAir, "785.20"},
                        {L::RowMassInWater, "430.10"},
                        {L::RowWaterHead, "30.00"},
                        {L::RowTime, "15.00"},
                        {L::RowOverflow, "405"},
                        {L::RowWaterTemperature, "20"},
                        {L::RowCorrection, "0.890"}});
        zv::labtests::TFormHaisuiseiTousuiSikenSim2Logic sim(sheet);
        sim.formShown();
        expectUntouched(
            g, [&] { sheet.Keisan(); }, [&] { sim.Execute(); });
        EXPECT_FALSE(g.cell(4, L::RowK15).isEmpty());
    }
}

// Two pages of five specimens each, with every range of the simulation left empty.
TEST_F(MeasuredSheetTest, DrainDownSheet)
{
    using L = zv::labtests::DareShikenLogic;
    RecordingSheetGraph chart;
    L sheet(chart);
    sheet.FormClear();
    StringGrid &g = sheet.grid();
    for (int page = 0; page < 2; ++page) {
        g.setCell(L::ColAsRyo, L::firstRow(page), QStringLiteral("%1").arg(4.5 + page, 0, 'f', 1));
        for (int s = 0; s < 5; ++s) {
            const int R = L::firstRow(page) + s;
            // The offsets are the same for each specimen: the second value lies 1000 above the
            // first and the third 1.5 above it. For s = 2 the row holds 102, 1102 and 103.5.
            fillRow(g, R, {L::ColUkezara, L::ColUkePlusSiryo, L::ColBat}, {100.0 + s, 1100.0 + s, 101.5 + s});
        }
    }
    zv::labtests::DareRangeSimulation sim;
    sim.setTarget(sheet);
    sim.formShown();
    expectUntouched(
        g, [&] { sheet.Keisan(); }, [&] { sim.Execute(); });
}

TEST_F(MeasuredSheetTest, CantabroSheetInBothStyles)
{
    // Sheet and simulation are built anew for each style, so nothing written under style 0 carries
    // over to style 1.
    for (int style : {0, 1}) {
        SCOPED_TRACE(style);
        zv::labtests::KantaburoSikenLogic sheet(&doc);
        sheet.FormClear();
        sheet.RadioGroup1 = style;
        StringGrid &g = sheet.SS1();
        for (int page = 0; page < 2; ++page) {
            g.setCell(kb::colAsRyo, kb::binderRow(page), QStringLiteral("%1").arg(4.5 + page, 0, 'f', 1));
            g.setCell(kb::colRironMitudo, kb::resultRow(page), QStringLiteral("2.485"));
            // Heights run from 6.30 to 6.34, and the last mass is 160 below the one before it for
            // each specimen, for example 1012 and 852 at s = 2.
            for (int s = 0; s < 5; ++s)
                fillRow(g, kb::firstSpecimenRow(page) + s,
                        {kb::colTakasa, kb::colChokkei, kb::colKuchuJyuryo, kb::colSikengoKuchu},
                        {6.3 + 0.01 * s, 10.16, 1010.0 + s, 850.0 + s});
        }
        zv::labtests::KantaburoRangeSimulation sim;
        sim.setTarget(sheet);
        sim.formShown();
        // The theoretical densities shown in column 5 are the sheet's, not ranges.
        EXPECT_EQ(sim.SS1().cell(5, 1), QStringLiteral("2.485"));
        expectUntouched(
            g, [&] { sheet.keisan(); }, [&] { sim.Execute(); });
    }
}

// Three specimens of the first two blocks of a Marshall-type grid: height, mass in air,
// diameter, proving-ring reading, flow and second mass in water.
void fillMarshallBlocks(StringGrid &g)
{
    // Blocks are six rows apart. Block 0 has its specimens in rows 4 to 6, its binder content in
    // row 6 and its density in row 9; for block 1 these are rows 10 to 12, 12 and 15.
    for (int b = 0; b < 2; ++b) {
        g.setCell(2, 6 * b + 6, QStringLiteral("5.0"));
        g.setCell(9, 6 * b + 9, QStringLiteral("2.485"));
        for (int j = 0; j < 3; ++j)
            fillRow(g, 6 * b + 4 + j, {3, 4, 5, 14, 16, 17}, {6.30, 1040.0 + j, 10.16, 3.0 + j, 30.0 + j, 520.0});
    }
}

// The range form is not shown here; its grid is prepared directly, and the preparation must match
// the sheet: gradation 1 for the density sheet, the same sheet kind for the Marshall sheet.
TEST_F(MeasuredSheetTest, MarshallRangeSimulationOnTheDensityAndMarshallSheets)
{
    {
        SCOPED_TRACE("density sheet");
        zv::labtests::MitudoSikenLogic sheet(&doc);
        sheet.Open(1);
        sheet.formShown();
        fillMarshallBlocks(sheet.SS1());
        zv::labtests::MrsRangeSimulation sim;
        zv::labtests::PrepareRangeSimulationGrid(sim.SS1(), 1);
        // A thickness factor alone draws nothing.
        for (int r = 18; r <= 27; ++r)
            sim.SS1().setCell(3, r, QStringLiteral("1.0"));
        sim.setTarget(sheet);
        expectUntouched(
            sheet.SS1(), [&] { sheet.Keisan(); }, [&] { sim.Execute(); });
    }
    {
        SCOPED_TRACE("Marshall sheet");
        zv::labtests::MarshallSikenLogic sheet(zv::labtests::MarshallSheetKind::SetteiAs, &doc);
        sheet.formShown();
        fillMarshallBlocks(sheet.SS1());
        zv::labtests::MrsRangeSimulation sim;
        zv::labtests::PrepareMarshallRangeSimulationGrid(sim.SS1(), zv::labtests::MarshallSheetKind::SetteiAs);
        // Here even the thickness factors are left as the preparation set them; no range is
        // entered.
        sim.setTarget(sheet);
        expectUntouched(
            sheet.SS1(), [&] { sheet.Keisan(); }, [&] { sim.Execute(); });
    }
}

// The form ticks the opener's rows when shown; with every target, range and scatter
// empty (and with the scatters alone) the blocks keep what was measured: their binder
// contents, theoretical densities and specimens, those past the count included.
TEST_F(MeasuredSheetTest, TargetSimulationOnTheDensityAndMarshallSheets)
{
    // The second pass fills in only the scatters. A scatter has no target to spread around, so it
    // must not generate anything either.
    for (bool scatters : {false, true}) {
        SCOPED_TRACE(scatters ? "scatters only" : "all empty");
        {
            SCOPED_TRACE("density sheet");
            zv::labtests::MitudoSikenLogic sheet(&doc);
            sheet.Open(0);
            sheet.formShown();
            fillMarshallBlocks(sheet.SS1());
            zv::labtests::TargetSimulation sim;
            sim.formShown(sheet);
            // An unticked row would generate nothing and the test would pass without proving
            // anything, so the tick is a precondition.
            ASSERT_TRUE(sim.SS6.isChecked(1, 1));
            if (scatters)
                for (int r = 1; r <= 3; ++r)
                    for (int c : {5, 8})
                        sim.SS6.setCell(c, r, QStringLiteral("0.2"));
            // The count is 2 but fillMarshallBlocks wrote three specimens, so the third one (rows
            // 6 and 12) lies past the count and would be lost if the blocks were treated as
            // generated.
            sim.SpinEdit1 = QStringLiteral("2");
            expectUntouched(
                sheet.SS1(), [&] { sheet.Keisan(); }, [&] { sim.Simulate(); });
        }
        {
            SCOPED_TRACE("plant Marshall sheet");
            zv::labtests::MarshallSikenLogic sheet(zv::labtests::MarshallSheetKind::Plant, &doc);
            sheet.formShown();
            fillMarshallBlocks(sheet.SS1());
            zv::labtests::TargetSimulation sim;
            sim.formShown(sheet);
            // For the plant sheet the ticked row is row 3 of SS1, and the scatters below go into
            // that same row.
            ASSERT_TRUE(sim.SS1.isChecked(1, 3));
            if (scatters)
                for (int c = 5; c <= 8; ++c)
                    sim.SS1.setCell(c, 3, QStringLiteral("0.5"));
            sim.SpinEdit1 = QStringLiteral("2");
            expectUntouched(
                sheet.SS1(), [&] { sheet.Keisan(); }, [&] { sim.Simulate(); });
        }
    }
}

} // namespace
