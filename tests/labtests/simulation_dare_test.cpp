#include "labtests/simulation_dare.h"

#include "document/designsession.h"
#include "draindown_fixture.h"
#include "labtests/dareshiken.h"
#include "labtests/simfiles.h"
#include "platform/numberformat.h"
#include "simulation_fixture.h"

namespace {

using L = zv::labtests::DareShikenLogic;
using zv::labtests::DareRangeSimulation;
using zv::platform::StringGrid;

using DareRangeSimulationTest = SimulationTest;

void setRanges(StringGrid &g, int r, const char *asRyo, const char *container, const char *sample, const char *loss)
{
    g.setCell(2, r, QString::fromUtf8(asRyo));
    g.setCell(3, r, QString::fromUtf8(container));
    g.setCell(4, r, QString::fromUtf8(sample));
    g.setCell(5, r, QString::fromUtf8(loss));
}

// Shown for the middle gradation, the form loads the ranges of "ABC2" and ticks every row;
// "実行" saves them there, fills the first N specimens of every ticked row with a binder
// content and lets the sheet recompute.
TEST_F(DareRangeSimulationTest, FillsTheTickedPagesAndSavesTheRanges)
{
    zv::document::session().mixtureName = QStringLiteral("ABC");
    QStringList lines(zv::labtests::SimDataLineCount);
    lines[42 + 4 * 5] = QStringLiteral("6.0"); // binder content of row 6
    lines[82] = QStringLiteral("cantabro");
    zv::labtests::WriteSimDataFile(QStringLiteral("ABC2"), lines);

    RecordingSheetGraph chart;
    L sheet(chart);
    sheet.FormClear();
    sheet.Number = 1;
    StringGrid &s = sheet.grid();
    for (int row = L::firstRow(0) + 3; row <= L::firstRow(0) + 4; ++row)
        s.setCell(L::ColUkezara, row, QStringLiteral("keep")); // specimens 4 and 5
    s.setCell(L::ColUkezara, L::firstRow(1), QStringLiteral("untouched"));

    DareRangeSimulation sim;
    sim.setTarget(sheet);
    sim.formShown();
    StringGrid &g = sim.SS1();
    EXPECT_EQ(sim.ComboBox1, QStringLiteral("ABC2"));
    EXPECT_EQ(g.cell(2, 6), QStringLiteral("6.0"));
    for (int r = 1; r <= 10; ++r)
        EXPECT_TRUE(g.isChecked(1, r)) << r;
    g.setCell(2, 6, QString());

    setRanges(g, 1, "4.0_5.0", "100_110", "1000", "0.2");
    setRanges(g, 2, "5.0", "100", "1000", "0.2"); // unticked below
    setRanges(g, 3, "", "100", "1000", "0.2");    // no binder content
    setRanges(g, 4, "5.5", "100", "0", "0.2");    // sample mass 0
    setRanges(g, 5, "6.0", "100", "1000", "");    // no loss range
    g.setChecked(1, 2, false);
    sim.Execute();

    // r = 0.5: binder 4.5, container 105.0, sample 1000.0, after 1105 - 1000 × 0.998.
    EXPECT_EQ(s.cell(L::ColAsRyo, L::firstRow(0)), QStringLiteral("4.5"));
    for (int row = L::firstRow(0); row < L::firstRow(0) + 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(s.cell(L::ColUkezara, row), QStringLiteral("105.0"));
        EXPECT_EQ(s.cell(L::ColUkePlusSiryo, row), QStringLiteral("1105.0"));
        EXPECT_EQ(s.cell(L::ColSiryo, row), QStringLiteral("1000.0"));
        EXPECT_EQ(s.cell(L::ColBat, row), QStringLiteral("107.0"));
        // The sheet recomputed the loss rate from the written cells.
        EXPECT_DOUBLE_EQ(zv::platform::SafeStrToFloat(s.cell(L::ColDare, row)), 0.2);
    }
    EXPECT_EQ(s.cell(L::ColUkezara, L::firstRow(0) + 3), QStringLiteral("keep"));
    EXPECT_EQ(s.cell(L::ColUkezara, L::firstRow(1)), QStringLiteral("untouched"));
    EXPECT_EQ(s.cell(L::ColAsRyo, L::firstRow(1)), QString());
    EXPECT_EQ(s.cell(L::ColAsRyo, L::firstRow(2)), QString());
    // No sample mass, or no loss range: no container mass after the test.
    EXPECT_EQ(s.cell(L::ColSiryo, L::firstRow(3)), QStringLiteral("0.0"));
    EXPECT_EQ(s.cell(L::ColBat, L::firstRow(3)), QString());
    EXPECT_EQ(s.cell(L::ColSiryo, L::firstRow(4)), QStringLiteral("1000.0"));
    EXPECT_EQ(s.cell(L::ColBat, L::firstRow(4)), QString());

    const QStringList saved = zv::labtests::ReadSimDataFile(QStringLiteral("ABC2"));
    EXPECT_EQ(saved[42], QStringLiteral("4.0_5.0"));
    EXPECT_EQ(saved[45], QStringLiteral("0.2"));
    EXPECT_EQ(saved[42 + 4 * 5], QString());
    EXPECT_EQ(saved[82], QStringLiteral("cantabro")); // the Cantabro block stays
}

// Without a mixture name nothing is loaded or saved, and "実行" generates from the
// cells shown: the rows are ticked as a load ticks them; an unticked row generates
// nothing.
TEST_F(DareRangeSimulationTest, WithoutANameNothingIsReadOrWritten)
{
    zv::document::session().mixtureName.clear();
    RecordingSheetGraph chart;
    L sheet(chart);
    sheet.FormClear();
    DareRangeSimulation sim;
    sim.setTarget(sheet);
    sim.formShown();
    EXPECT_EQ(sim.ComboBox1, QString()); // not the gradation's digit alone
    EXPECT_TRUE(sim.SS1().isChecked(1, 1));
    setRanges(sim.SS1(), 1, "5.0", "100", "1000", "0.2");
    setRanges(sim.SS1(), 2, "6.0", "100", "1000", "0.2");
    sim.SS1().setChecked(1, 2, false);
    sim.Edit1 = QStringLiteral("1");
    sim.Execute();
    EXPECT_EQ(sheet.grid().cell(L::ColAsRyo, L::firstRow(0)), QStringLiteral("5.0"));
    EXPECT_EQ(sheet.grid().cell(L::ColBat, L::firstRow(0)), QStringLiteral("102.0"));
    EXPECT_EQ(sheet.grid().cell(L::ColUkezara, L::firstRow(0) + 1), QString());
    EXPECT_EQ(sheet.grid().cell(L::ColAsRyo, L::firstRow(1)), QString());
    EXPECT_TRUE(zv::labtests::MakeSimList().isEmpty());
}

} // namespace
