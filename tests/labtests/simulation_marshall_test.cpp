#include "labtests/simulation_marshall.h"

#include "document/designsession.h"
#include "labtestdesign.h"
#include "labtests/marshallsiken.h"
#include "labtests/mitudosiken.h"
#include "labtests/simfiles.h"
#include "platform/dialogs.h"
#include "simulation_fixture.h"

namespace {

using zv::document::TLumivex;
using zv::labtests::MarshallSheetKind;
using zv::labtests::MarshallSikenLogic;
using zv::labtests::MitudoSikenLogic;
using zv::labtests::MrsRangeSimulation;
using zv::platform::StringGrid;

using MrsRangeSimulationTest = SimulationTest;

void setRanges(StringGrid &g, int r, const char *factor, const char *mass, const char *diameter, const char *voids,
               const char *stability, const char *flow)
{
    const char *texts[] = {factor, mass, diameter, voids, stability, flow};
    for (int c = 3; c <= 8; ++c)
        g.setCell(c, r, QString::fromUtf8(texts[c - 3]));
}

// The density sheet of the middle gradation only takes rows 18 to 27; blocks without a
// binder content stay untouched, and specimens beyond N are emptied.
TEST_F(MrsRangeSimulationTest, DensitySheetOfTheMiddleGradation)
{
    TLumivex doc = labTestDesign();
    MitudoSikenLogic sheet(&doc);
    sheet.Open(1);
    sheet.formShown();
    StringGrid &s = sheet.SS1();
    s.setCell(2, 6, QStringLiteral("5.0")); // block 0
    s.setCell(2, 12, QString());            // block 1: no binder content
    s.setCell(9, 9, QStringLiteral("2.485"));
    for (int row = 10; row <= 14; ++row)
        s.setCell(4, row, QStringLiteral("keep"));
    s.setCell(4, 8, QStringLiteral("old")); // specimen 5 of block 0

    MrsRangeSimulation sim;
    StringGrid &g = sim.SS1();
    zv::labtests::PrepareRangeSimulationGrid(g, 1);
    for (int r = 8; r <= 37; ++r)
        setRanges(g, r, "1.0", "1000_1010", "10.15_10.17", "20", "5", "30");
    setRanges(g, 8, "1.0", "9999", "10.15_10.17", "20", "5", "30"); // lower gradation row
    sim.setTarget(sheet);
    sim.Edit1 = QStringLiteral("4");
    zv::platform::ScriptedDialogs dialogs; // the sheet names the masses "keep"
    sim.Execute();

    // r = 0.5: mass 1005.0, diameter 10.16, area 81.07, density 2.485 × 0.8 = 1.988.
    for (int row = 4; row <= 7; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(s.cell(4, row), QStringLiteral("1005.0"));
        EXPECT_EQ(s.cell(5, row), QStringLiteral("10.16"));
        EXPECT_EQ(s.cell(6, row), QStringLiteral("81.07"));
        // V = 1005 / 1.988 = 505.533, h = V / 81.07 = 6.24.
        EXPECT_EQ(s.cell(3, row), QStringLiteral("6.24"));
        // The sheet recomputed the bulk density from the written cells.
        EXPECT_EQ(s.cell(8, row), QStringLiteral("1.987"));
    }
    EXPECT_EQ(s.cell(4, 8), QString());
    EXPECT_EQ(s.cell(3, 8), QString());
    for (int row = 10; row <= 14; ++row)
        EXPECT_EQ(s.cell(4, row), QStringLiteral("keep"));
}

// Rows 1 to 3 and rows of other sheets never write; unticked or hidden rows neither.
TEST_F(MrsRangeSimulationTest, OnlyTheOpenersTickedRowsGenerate)
{
    TLumivex doc = labTestDesign();
    doc.IHaigosekkei.SekkeiAsRyo = QStringLiteral("5.0");
    doc.IHaigosekkei.RironSaidaiMitsudo[3] = QStringLiteral("2.485");
    MarshallSikenLogic sheet(MarshallSheetKind::Plant, &doc);
    sheet.formShown();
    sheet.setCheckBox1(true);
    MrsRangeSimulation sim;
    StringGrid &g = sim.SS1();
    zv::labtests::PrepareMarshallRangeSimulationGrid(g, MarshallSheetKind::Plant);
    for (int r = 1; r <= 37; ++r)
        setRanges(g, r, "1.0", "1000", "10.16", "20", "5", "30");
    g.setChecked(1, 7, false);
    sim.setTarget(sheet);
    const QString before = sheet.SS1().cell(4, 10);
    sim.Execute();
    EXPECT_EQ(sheet.SS1().cell(4, 4), QStringLiteral("1000.0"));
    EXPECT_EQ(sheet.SS1().cell(4, 10), before); // row 7 unticked: block 1 untouched

    g.setChecked(1, 7, true);
    g.setRowHidden(7, true);
    sim.Execute();
    EXPECT_EQ(sheet.SS1().cell(4, 10), before);
}

// Stability readings follow the proving-ring factor of the plant; the thickness factor
// and the method decide the height.
TEST_F(MrsRangeSimulationTest, ReadingsAndHeights)
{
    struct Case {
        const char *rikikei;
        bool caliper;
        const char *factor;
        const char *reading;
        const char *height;
        const char *diameterCell; // sheet column 5
        const char *areaCell;     // sheet column 6
    };
    // Mass 1000, void ratio 20 % of 2.485: ρ = 1.988, V = 503.018.
    const Case cases[] = {
        {"1", true, "", "5.00", "6.20", "10.16", "81.07"},     // V / A
        {"2.5", true, "1.1", "2", "6.83", "10.16", "81.07"},   // 1.1 × V / A
        {"0", true, "", "0", "6.20", "10.16", "81.07"},        // no factor: reading 0
        {"１．５", true, "", "3", "6.20", "10.16", "81.07"},   // typed full-width: 5 / 1.5
        {"2.5", false, "1.0", "2", "6.20", "503.0", "1006.0"}, // standard area; water mass
        {"2.5", false, "", "2", "6.20", "503.0", "1006.0"},    // empty factor reads 1.0
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.rikikei) + (c.caliper ? " caliper " : " ") + c.factor);
        TLumivex doc = labTestDesign();
        doc.Plant.Rikikei = QString::fromUtf8(c.rikikei);
        doc.IHaigosekkei.SekkeiAsRyo = QStringLiteral("5.0");
        doc.IHaigosekkei.RironSaidaiMitsudo[3] = QStringLiteral("2.485");
        MarshallSikenLogic sheet(MarshallSheetKind::SetteiAs, &doc);
        sheet.formShown();
        sheet.setCheckBox1(c.caliper);
        MrsRangeSimulation sim;
        zv::labtests::PrepareMarshallRangeSimulationGrid(sim.SS1(), MarshallSheetKind::SetteiAs);
        setRanges(sim.SS1(), 4, c.factor, "1000", c.caliper ? "10.16" : "6", "20", "5", "30");
        sim.setTarget(sheet);
        sim.Execute();
        const StringGrid &s = sheet.SS1();
        EXPECT_EQ(s.cell(14, 4), QString::fromUtf8(c.reading));
        EXPECT_EQ(s.cell(3, 4), QString::fromUtf8(c.height));
        EXPECT_EQ(s.cell(5, 4), QString::fromUtf8(c.diameterCell));
        EXPECT_EQ(s.cell(6, 4), QString::fromUtf8(c.areaCell));
        EXPECT_EQ(s.cell(16, 4), QStringLiteral("30"));
    }
}

// A plant factor that is no number draws no readings: the reading cells keep what they
// hold, the other cells are drawn, and a message names the factor.
TEST_F(MrsRangeSimulationTest, AFactorThatIsNoNumberDrawsNoReadings)
{
    for (const char *factor : {"1,5", "abc"}) {
        SCOPED_TRACE(factor);
        zv::platform::ScriptedDialogs dialogs;
        TLumivex doc = labTestDesign();
        doc.Plant.assignName(QStringLiteral("第一工場"));
        doc.Plant.Rikikei = QString::fromUtf8(factor);
        doc.IHaigosekkei.SekkeiAsRyo = QStringLiteral("5.0");
        doc.IHaigosekkei.RironSaidaiMitsudo[3] = QStringLiteral("2.485");
        MarshallSikenLogic sheet(MarshallSheetKind::SetteiAs, &doc);
        sheet.formShown();
        sheet.setCheckBox1(true);
        sheet.SS1().setCell(14, 4, QStringLiteral("412"));
        MrsRangeSimulation sim;
        zv::labtests::PrepareMarshallRangeSimulationGrid(sim.SS1(), MarshallSheetKind::SetteiAs);
        setRanges(sim.SS1(), 4, "", "1000", "10.16", "20", "5", "30");
        sim.setTarget(sheet);
        sim.Execute();
        const StringGrid &s = sheet.SS1();
        EXPECT_EQ(s.cell(14, 4), QStringLiteral("412"));
        EXPECT_EQ(s.cell(3, 4), QStringLiteral("6.20"));
        EXPECT_EQ(s.cell(16, 4), QStringLiteral("30"));
        ASSERT_EQ(dialogs.calls().size(), 1);
        EXPECT_TRUE(dialogs.calls()[0].text.contains(
            QStringLiteral("プラント「第一工場」の力計の係数「%1」").arg(QString::fromUtf8(factor))))
            << dialogs.calls()[0].text.toStdString();
    }
}

// "実行" with empty ranges leaves the measured specimen cells alone: the height, the
// masses and the diameter stay as typed (they became 0.00 and 0.0 where the height and
// the masses were worked out from nothing); a given range still draws.
TEST_F(MrsRangeSimulationTest, EmptyRangesLeaveTheSheetsCellsAlone)
{
    struct Case {
        bool caliper;
        const char *mass;  // range of the mass in air
        const char *voids; // range of the void ratio
        const char *height;
        const char *massCell;
        const char *column5; // mass in water, or the diameter
    };
    const Case cases[] = {
        {false, "", "", "6.35", "1020.5", "600.2"},
        {true, "", "", "6.35", "1020.5", "10.16"},
        {false, "1000", "", "6.35", "1000.0", "600.2"}, // no void ratio: no volume, no height
        {true, "1000", "", "6.35", "1000.0", "10.16"},
        // The measured mass and a void ratio: V = 1020.5 / 1.988 = 513.32.
        {false, "", "20", "6.33", "1020.5", "511.7"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.caliper ? "caliper" : "water") + " mass " + c.mass + " voids " + c.voids);
        TLumivex doc = labTestDesign();
        doc.IHaigosekkei.SekkeiAsRyo = QStringLiteral("5.0");
        doc.IHaigosekkei.RironSaidaiMitsudo[3] = QStringLiteral("2.485");
        MarshallSikenLogic sheet(MarshallSheetKind::SetteiAs, &doc);
        sheet.formShown();
        sheet.setCheckBox1(c.caliper);
        StringGrid &s = sheet.SS1();
        for (int row = 4; row <= 6; ++row) {
            s.setCell(3, row, QStringLiteral("6.35"));
            s.setCell(4, row, QStringLiteral("1020.5"));
            s.setCell(5, row, c.caliper ? QStringLiteral("10.16") : QStringLiteral("600.2"));
            if (!c.caliper)
                s.setCell(6, row, QStringLiteral("1025.0"));
        }
        MrsRangeSimulation sim;
        zv::labtests::PrepareMarshallRangeSimulationGrid(sim.SS1(), MarshallSheetKind::SetteiAs);
        setRanges(sim.SS1(), 4, "1.0", c.mass, "", c.voids, "5", "");
        sim.setTarget(sheet);
        sim.Execute();
        for (int row = 4; row <= 6; ++row) {
            SCOPED_TRACE(row);
            EXPECT_EQ(s.cell(3, row), QString::fromUtf8(c.height));
            EXPECT_EQ(s.cell(4, row), QString::fromUtf8(c.massCell));
            EXPECT_EQ(s.cell(5, row), QString::fromUtf8(c.column5));
            if (!c.caliper) {
                EXPECT_EQ(s.cell(6, row), QStringLiteral("1025.0"));
            }
            EXPECT_FALSE(s.cell(14, row).isEmpty()); // the stability range drew
        }
    }
}

// Without a mass in air the drawn difference to the surface-dry mass has nothing to be
// added to: the measured surface-dry mass stays, and so does everything worked out from
// the mass (no height, no mass in water).
TEST_F(MrsRangeSimulationTest, NoSurfaceDryMassWithoutAMassInAir)
{
    TLumivex doc = labTestDesign();
    doc.IHaigosekkei.SekkeiAsRyo = QStringLiteral("5.0");
    doc.IHaigosekkei.RironSaidaiMitsudo[3] = QStringLiteral("2.485");
    MarshallSikenLogic sheet(MarshallSheetKind::SetteiAs, &doc);
    sheet.formShown();
    sheet.setCheckBox1(false);
    StringGrid &s = sheet.SS1();
    s.setCell(4, 4, QString());
    s.setCell(5, 4, QStringLiteral("600.2"));
    s.setCell(6, 4, QStringLiteral("1025.0"));
    s.setCell(4, 5, QStringLiteral("1020.5"));
    MrsRangeSimulation sim;
    zv::labtests::PrepareMarshallRangeSimulationGrid(sim.SS1(), MarshallSheetKind::SetteiAs);
    setRanges(sim.SS1(), 4, "1.0", "", "6", "20", "", "");
    sim.setTarget(sheet);
    sim.Execute();
    EXPECT_EQ(s.cell(6, 4), QStringLiteral("1025.0"));
    EXPECT_EQ(s.cell(5, 4), QStringLiteral("600.2"));
    EXPECT_EQ(s.cell(3, 4), QString());
    // The next specimen has a mass: 1020.5 + 6.
    EXPECT_EQ(s.cell(6, 5), QStringLiteral("1026.5"));
}

// A ticked row without a range (the thickness factor alone) leaves its block as
// measured: with three specimens the generated standard block loses its 4th and 5th,
// while the immersed block keeps all five and its mean stability.
TEST_F(MrsRangeSimulationTest, ARowWithoutRangesKeepsItsBlockWhole)
{
    TLumivex doc = labTestDesign();
    doc.IHaigosekkei.SekkeiAsRyo = QStringLiteral("5.0");
    doc.IHaigosekkei.RironSaidaiMitsudo[3] = QStringLiteral("2.485");
    MarshallSikenLogic sheet(MarshallSheetKind::SetteiAs, &doc);
    sheet.formShown();
    sheet.setCheckBox1(false);
    StringGrid &s = sheet.SS1();
    const char *readings[] = {"3.40", "3.30", "3.20", "2.95", "3.55"};
    for (int b = 0; b < 2; ++b) {
        for (int j = 0; j < 5; ++j) {
            const int row = 6 * b + 4 + j;
            s.setCell(3, row, QStringLiteral("6.35"));
            s.setCell(4, row, QStringLiteral("1020.5"));
            s.setCell(5, row, QStringLiteral("600.2"));
            s.setCell(6, row, QStringLiteral("1025.0"));
            s.setCell(14, row, QString::fromUtf8(readings[j]));
            s.setCell(16, row, QStringLiteral("30"));
        }
    }
    sheet.Keisan();
    QStringList immersed;
    for (int row = 10; row <= 15; ++row)
        for (int c = 1; c < s.colCount(); ++c)
            immersed << s.cell(c, row);
    const QString immersedMean = s.cell(15, 15);
    ASSERT_EQ(immersedMean, QStringLiteral("4.92")); // 1.5 × mean(3.40 … 3.55)

    MrsRangeSimulation sim;
    StringGrid &g = sim.SS1();
    zv::labtests::PrepareMarshallRangeSimulationGrid(g, MarshallSheetKind::SetteiAs);
    setRanges(g, 4, "1.0", "1000", "6", "20", "5", "30");
    setRanges(g, 5, "1.0", "", "", "", "", ""); // ticked, no range
    ASSERT_TRUE(g.isChecked(1, 5));
    sim.setTarget(sheet);
    sim.Edit1 = QStringLiteral("3");
    sim.Execute();

    for (int row = 4; row <= 6; ++row)
        EXPECT_EQ(s.cell(4, row), QStringLiteral("1000.0")) << row;
    for (int row = 7; row <= 8; ++row) {
        EXPECT_EQ(s.cell(4, row), QString()) << row;
        EXPECT_EQ(s.cell(14, row), QString()) << row;
    }
    QStringList after;
    for (int row = 10; row <= 15; ++row)
        for (int c = 1; c < s.colCount(); ++c)
            after << s.cell(c, row);
    EXPECT_EQ(after, immersed);
    EXPECT_EQ(s.cell(15, 15), immersedMean);
}

// Values inside their ranges for any draw, and the settings file round trip.
TEST_F(MrsRangeSimulationTest, DrawsStayInsideTheRangesAndSettingsRoundTrip)
{
    TLumivex doc = labTestDesign();
    zv::document::session().mixtureName = QStringLiteral("ABC");
    MarshallSikenLogic sheet(MarshallSheetKind::SetteiAs, &doc);
    doc.IHaigosekkei.RironSaidaiMitsudo[3] = QStringLiteral("2.485");
    sheet.formShown();
    sheet.setCheckBox1(true);
    CyclingRandom spread({0.0, 0.999, 0.37, 0.81, 0.13});
    zv::platform::ScopedRandomSource scoped(spread);
    MrsRangeSimulation sim;
    sim.formShown();
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("ABC.HGsm"))));
    EXPECT_EQ(sim.ComboBox1, QStringLiteral("ABC"));
    EXPECT_EQ(sim.SS1().cell(3, 37), QStringLiteral("1.0"));
    zv::labtests::PrepareMarshallRangeSimulationGrid(sim.SS1(), MarshallSheetKind::SetteiAs);
    setRanges(sim.SS1(), 4, "1.0", "1050_1040", "10.15_10.17", "18_20", "4_6", "20_40");
    setRanges(sim.SS1(), 30, "", "9", "", "", "", "1_2");
    sim.Edit1 = QStringLiteral("5");
    sim.setTarget(sheet);
    sim.Execute();
    for (int row = 4; row <= 8; ++row) {
        const double m = sheet.SS1().cell(4, row).toDouble();
        EXPECT_GE(m, 1040.0);
        EXPECT_LE(m, 1050.0);
        const double flow = sheet.SS1().cell(16, row).toDouble();
        EXPECT_GE(flow, 20.0);
        EXPECT_LE(flow, 40.0);
        const double reading = sheet.SS1().cell(14, row).toDouble() * 1.5;
        EXPECT_GE(reading, 4.0 - 0.75);
        EXPECT_LE(reading, 6.0 + 0.75);
    }

    sim.PutSimData(sim.ComboBox1);
    const QStringList lines = zv::labtests::ReadSimDataFile(QStringLiteral("ABC"));
    EXPECT_EQ(lines.at(18), QStringLiteral("1.0"));
    EXPECT_EQ(lines.at(19), QStringLiteral("1050_1040"));
    EXPECT_EQ(lines.at(301 + 6 * 22 + 1), QStringLiteral("9"));
    EXPECT_EQ(lines.at(301 + 6 * 22 + 5), QStringLiteral("1_2"));
    sim.FormClear();
    EXPECT_EQ(sim.SS1().cell(4, 4), QString());
    sim.GetSimData(QStringLiteral("ABC"));
    EXPECT_EQ(sim.SS1().cell(4, 4), QStringLiteral("1050_1040"));
    EXPECT_EQ(sim.SS1().cell(3, 30), QStringLiteral("1.0")); // empty factor filled in
    EXPECT_EQ(sim.SS1().cell(8, 30), QStringLiteral("1_2"));
}

} // namespace
