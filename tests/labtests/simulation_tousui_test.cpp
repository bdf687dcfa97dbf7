#include "labtests/simulation_tousui.h"

#include "document/datapath.h"
#include "labtests/simfiles.h"
#include "labtests/tousuisiken.h"
#include "labtests/tousuisiken2.h"
#include "permeabilityfixture.h"
#include "simulation_fixture.h"

#include <QDir>

namespace {

using zv::labtests::ReadSimDataFile;
using zv::labtests::TFormHaisuiseiTousuiSikenSim2Logic;
using zv::labtests::TFormHaisuiseiTousuiSikenSimLogic;
using zv::labtests::TousuiSiken2Logic;
using zv::labtests::TousuiSikenLogic;

// A permeability sheet of the session's design, with draws in the middle of each range.
class TousuiSimulationTest : public PermeabilityTest {
protected:
    void SetUp() override
    {
        PermeabilityTest::SetUp();
        // DataPath ends with its separator: file names are appended to it.
        zv::document::DataPath = folder.path() + QLatin1Char('/');
    }
    CyclingRandom middle{{0.5}};
    zv::platform::ScopedRandomSource scopedRandom{middle};
};

void setRanges(zv::platform::StringGrid &g, std::initializer_list<const char *> ranges)
{
    int r = 1;
    for (const char *text : ranges)
        g.setCell(1, r++, QString::fromUtf8(text));
}

TEST_F(TousuiSimulationTest, FirstSheetDrawsEachSpecimenAndSavesItsLines)
{
    zv::document::session().mixtureName = QStringLiteral("ABC");
    TousuiSikenLogic sheet(&doc);
    sheet.formShown();
    sheet.setUpDown1(2);
    TFormHaisuiseiTousuiSikenSimLogic sim(sheet);
    sim.formShown();
    EXPECT_EQ(sim.SS1().cell(0, 5), QStringLiteral("K15範囲(cm/s)"));
    setRanges(sim.SS1(), {"5.00_5.10", "10", "30_32", "20", "0.01"});
    sim.Edit1 = QStringLiteral("15");
    sim.Edit2 = QStringLiteral("1.000");
    sim.Execute();

    const auto &g = sheet.SS1();
    for (int c = 2; c <= 4; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(g.cell(c, TousuiSikenLogic::RowThickness), QStringLiteral("5.05"));
        EXPECT_EQ(g.cell(c, TousuiSikenLogic::RowDiameter), QStringLiteral("10.00"));
        EXPECT_EQ(g.cell(c, TousuiSikenLogic::RowArea), QStringLiteral("78.54"));
        EXPECT_EQ(g.cell(c, TousuiSikenLogic::RowWaterHead), QStringLiteral("31.0"));
        EXPECT_EQ(g.cell(c, TousuiSikenLogic::RowTime), QStringLiteral("20"));
        EXPECT_EQ(g.cell(c, TousuiSikenLogic::RowWaterTemperature), QStringLiteral("15"));
        EXPECT_EQ(g.cell(c, TousuiSikenLogic::RowCorrection), QStringLiteral("1.000"));
        // Q = 0.01 × 31 × 78.54 × 20 / (1 × 5.05) = 96.4
        EXPECT_EQ(g.cell(c, TousuiSikenLogic::RowOverflow), QStringLiteral("96"));
        // The sheet recomputed its coefficients from the written cells.
        EXPECT_FALSE(g.cell(c, TousuiSikenLogic::RowK15).isEmpty());
    }

    const QStringList lines = ReadSimDataFile(QStringLiteral("ABC"));
    const QStringList expected = {"5.00_5.10", "10", "30_32", "20", "0.01", "15", "1.000"};
    EXPECT_EQ(lines.mid(250, 7), expected);
    EXPECT_EQ(lines.at(257), QString());

    // A new showing loads the saved settings.
    TFormHaisuiseiTousuiSikenSimLogic again(sheet);
    again.formShown();
    EXPECT_EQ(again.SS1().cell(1, 3), QStringLiteral("30_32"));
    EXPECT_EQ(again.Edit2, QStringLiteral("1.000"));
}

// The area follows the design's decimals of the cross-section area.
TEST_F(TousuiSimulationTest, AreaDecimalsOfTheDesign)
{
    TousuiSikenLogic sheet(&doc);
    sheet.formShown();
    TFormHaisuiseiTousuiSikenSimLogic sim(sheet);
    setRanges(sim.SS1(), {"5", "10", "30", "20", "0.01"});
    sim.Edit1 = QStringLiteral("15");
    sim.Edit2 = QStringLiteral("1");
    const std::pair<const char *, const char *> cases[] = {{"0", "79"}, {"1", "78.5"}, {"2", "78.54"}};
    for (const auto &[keta, area] : cases) {
        SCOPED_TRACE(keta);
        doc.IHaigosekkei.TousuiSiken.DanmenKeta = QString::fromUtf8(keta);
        sim.Execute();
        // Keisan may rewrite the area with the sheet's own decimals: read what the
        // simulation based the flow volume on through the volume itself.
        const double A = QString::fromUtf8(area).toDouble();
        const QString q = QString::number(qRound(0.01 * 30 * A * 20 / 5));
        EXPECT_EQ(sheet.SS1().cell(2, TousuiSikenLogic::RowOverflow), q);
    }
}

// Without a mixture name nothing is loaded or saved, yet "実行" generates; empty ranges
// keep the sheet's cells, and a flow volume drawn from a K15 range that cannot be
// computed is emptied; without a K15 range the measured volume stays.
TEST_F(TousuiSimulationTest, EmptyNameEmptyRangesAndZeroDivisors)
{
    TousuiSikenLogic sheet(&doc);
    sheet.formShown();
    sheet.SS1().setCell(2, TousuiSikenLogic::RowThickness, QStringLiteral("4.80"));
    sheet.SS1().setCell(2, TousuiSikenLogic::RowOverflow, QStringLiteral("500"));
    TFormHaisuiseiTousuiSikenSimLogic sim(sheet);
    setRanges(sim.SS1(), {"", "10", "30", "20", "0.01"});
    sim.Edit1 = QStringLiteral("15");
    sim.Edit2 = QStringLiteral("1");
    sim.Execute();
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(sheet.SS1().cell(2, TousuiSikenLogic::RowThickness), QStringLiteral("4.80"));
    EXPECT_EQ(sheet.SS1().cell(2, TousuiSikenLogic::RowOverflow), QStringLiteral("98")); // 0.01 × 30 × 78.5 × 20 / 4.8
    // Specimens without a thickness get no flow volume instead of a division by zero.
    EXPECT_EQ(sheet.SS1().cell(3, TousuiSikenLogic::RowOverflow), QString());

    sim.SS1().setCell(1, 1, QStringLiteral("5"));
    sim.Edit2 = QStringLiteral("0");
    sim.Execute();
    EXPECT_EQ(sheet.SS1().cell(2, TousuiSikenLogic::RowOverflow), QString());

    sim.Edit2 = QStringLiteral("1");
    sim.SS1().setCell(1, 5, QString());
    sheet.SS1().setCell(2, TousuiSikenLogic::RowOverflow, QStringLiteral("412"));
    sim.Execute();
    EXPECT_EQ(sheet.SS1().cell(2, TousuiSikenLogic::RowOverflow), QStringLiteral("412"));
}

// Measured specimens: a drawn thickness replaces the thickness only (the sheet's K follows
// it, the measured flow volumes stay); a K15 range alone replaces the flow volumes,
// worked out from the measured cells, and "次へ＞" stores what the sheet shows.
TEST_F(TousuiSimulationTest, OnlyWhatIsDrawnReplacesMeasuredValues)
{
    using L = TousuiSikenLogic;
    TousuiSikenLogic sheet(&doc);
    sheet.formShown();
    auto &g = sheet.SS1();
    const char *overflow[] = {"412", "398", "405"};
    for (int c = 2; c <= 4; ++c)
        fill(g, c,
             {{L::RowThickness, "5.00"},
              {L::RowDiameter, "10.00"},
              {L::RowWaterHead, "30.0"},
              {L::RowTime, "15"},
              {L::RowOverflow, overflow[c - 2]},
              {L::RowWaterTemperature, "20"},
              {L::RowCorrection, "0.890"}});
    sheet.Keisan();
    TFormHaisuiseiTousuiSikenSimLogic sim(sheet);

    setRanges(sim.SS1(), {"4.00", "", "", "", ""});
    sim.Execute();
    for (int c = 2; c <= 4; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(g.cell(c, L::RowThickness), QStringLiteral("4.00"));
        EXPECT_EQ(g.cell(c, L::RowOverflow), QString::fromLatin1(overflow[c - 2]));
        EXPECT_EQ(g.cell(c, L::RowDiameter), QStringLiteral("10.00"));
        EXPECT_EQ(g.cell(c, L::RowCorrection), QStringLiteral("0.890"));
        // ⑨ = 4.00 / 30.0
        EXPECT_EQ(g.cell(c, L::RowHeightByHead), QStringLiteral("0.133"));
    }

    setRanges(sim.SS1(), {"", "", "", "", "0.01"});
    sim.Execute();
    // Q = 0.01 × 30 × 78.5 × 15 / (0.89 × 4) = 99.2, from the sheet's own cells.
    for (int c = 2; c <= 4; ++c)
        EXPECT_EQ(g.cell(c, L::RowOverflow), QStringLiteral("99")) << c;
    EXPECT_EQ(g.cell(2, L::RowThickness), QStringLiteral("4.00"));
    sheet.CopyFromForm();
    EXPECT_EQ(doc.IHaigosekkei.TousuiSiken.EtuRyuRyo[0], QStringLiteral("99"));
    EXPECT_EQ(doc.IHaigosekkei.TousuiSiken.HeikinChokkei[0], QStringLiteral("10.00"));
}

TEST_F(TousuiSimulationTest, SecondSheetUsesItsOwnFileAndTheRoundedArea)
{
    zv::document::session().mixtureName = QStringLiteral("ABC");
    QStringList first(zv::labtests::SimDataLineCount);
    first[250] = QStringLiteral("keep");
    zv::labtests::WriteSimDataFile(QStringLiteral("ABC"), first);

    TousuiSiken2Logic sheet(&doc);
    sheet.formShown();
    TFormHaisuiseiTousuiSikenSim2Logic sim(sheet);
    sim.formShown();
    EXPECT_EQ(sim.SS1().rowCount(), 8);
    EXPECT_EQ(sim.SS1().cell(0, 3), QStringLiteral("空中重量"));
    setRanges(sim.SS1(), {"5.00_5.10", "10", "1000_1010", "550", "30_32", "20", "0.01"});
    sim.Edit1 = QStringLiteral("14_16");
    sim.Edit2 = QStringLiteral("1.000");
    sim.Execute();

    const auto &g = sheet.SS1();
    for (int c = 4; c <= 6; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(g.cell(c, TousuiSiken2Logic::RowThickness), QStringLiteral("5.05"));
        EXPECT_EQ(g.cell(c, TousuiSiken2Logic::RowDiameter), QStringLiteral("10.00"));
        EXPECT_EQ(g.cell(c, TousuiSiken2Logic::RowMassInAir), QStringLiteral("1005.00"));
        EXPECT_EQ(g.cell(c, TousuiSiken2Logic::RowMassInWater), QStringLiteral("550.00"));
        EXPECT_EQ(g.cell(c, TousuiSiken2Logic::RowWaterHead), QStringLiteral("31.00"));
        EXPECT_EQ(g.cell(c, TousuiSiken2Logic::RowTime), QStringLiteral("20.00"));
        EXPECT_EQ(g.cell(c, TousuiSiken2Logic::RowWaterTemperature), QStringLiteral("15"));
        EXPECT_EQ(g.cell(c, TousuiSiken2Logic::RowCorrection), QStringLiteral("1.000"));
        // A = 78.54 (two decimals): Q = 0.01 × 31 × 78.54 × 20 / 5.05 = 96.4
        EXPECT_EQ(g.cell(c, TousuiSiken2Logic::RowOverflow), QStringLiteral("96"));
        EXPECT_EQ(g.cell(c, TousuiSiken2Logic::RowArea), QStringLiteral("78.54"));
    }

    const QStringList lines = ReadSimDataFile(QStringLiteral("ABC現場透水"));
    const QStringList expected = {"5.00_5.10", "10", "1000_1010", "550", "30_32", "20", "0.01", "14_16", "1.000"};
    EXPECT_EQ(lines.mid(250, 9), expected);
    EXPECT_EQ(ReadSimDataFile(QStringLiteral("ABC")).at(250), QStringLiteral("keep"));
}

TEST_F(TousuiSimulationTest, SecondSheetWithoutMixtureNameWritesNoFile)
{
    TousuiSiken2Logic sheet(&doc);
    sheet.formShown();
    TFormHaisuiseiTousuiSikenSim2Logic sim(sheet);
    EXPECT_EQ(sim.simName(), QString());
    sim.formShown();
    sim.Execute();
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
}

} // namespace
