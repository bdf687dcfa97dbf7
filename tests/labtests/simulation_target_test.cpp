#include "labtests/simulation_target.h"

#include "document/designsession.h"
#include "labtestdesign.h"
#include "labtests/marshallsiken.h"
#include "labtests/mitudosiken.h"
#include "labtests/simfiles.h"
#include "platform/dialogs.h"
#include "platform/error.h"
#include "simulation_fixture.h"
#include "support/typednumbers.h"

#include <QFile>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace {

using zv::document::TLumivex;
using zv::labtests::MarshallSheetKind;
using zv::labtests::MarshallSikenLogic;
using zv::labtests::MitudoSikenLogic;
using zv::labtests::TargetSimulation;
using zv::platform::StringGrid;

using TargetSimulationTest = SimulationTest;

TLumivex targetDesign()
{
    TLumivex doc = labTestDesign();
    doc.IHaigosekkei.DareSiken[0].SaitekiAsRyo = QStringLiteral("5.0");
    doc.IHaigosekkei.KetteiHaigoAs = QStringLiteral("5.0");
    doc.IHaigosekkei.SekkeiAsRyo = QStringLiteral("5.0");
    doc.IHaigosekkei.RironSaidaiMitsudo[3] = QStringLiteral("2.485");
    return doc;
}

// A new mixture: the file is created with its defaults from the design and the opener's
// rows are ticked.
TEST_F(TargetSimulationTest, NewFileGetsDefaultsFromTheDesign)
{
    TLumivex doc = targetDesign();
    zv::document::session().mixtureName = QStringLiteral("ABC");
    MitudoSikenLogic sheet(&doc);
    sheet.Open(0);
    TargetSimulation sim;
    sim.formShown(sheet);
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("ABC.HGs2"))));
    EXPECT_EQ(sim.ID, 0);
    const char *binder[] = {"4.7", "5.0", "5.3"};
    const char *voids[] = {"20.5", "19.5", "18.5"};
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(sim.SS2.cell(2, r), QString::fromUtf8(binder[r - 1]));
        EXPECT_EQ(sim.SS2.cell(4, r), QString::fromUtf8(voids[r - 1]));
        EXPECT_TRUE(sim.SS6.isChecked(1, r));
    }
    EXPECT_FALSE(sim.SS6.isChecked(1, 4));
    // 100 / 40.239 × (1 − 0.195) = 2.0005 at the optimum.
    EXPECT_EQ(sim.SS2.cell(3, 2), QStringLiteral("2.001"));
    EXPECT_EQ(sim.SS5.cell(2, 1), QStringLiteral("5.0"));
    // The defaults were saved.
    const QStringList lines = zv::labtests::ReadSimDataFile2(QStringLiteral("ABC"));
    EXPECT_EQ(lines.at(100 + 8 + 1), QStringLiteral("2.001"));
    EXPECT_EQ(lines.at(0), QStringLiteral("1045_1050"));

    // Changes survive saving and loading; column 10 is computed, not stored.
    sim.SS2.setCell(5, 2, QStringLiteral("12.5"));
    sim.PutSimData(sim.ComboBox1);
    sim.FormClear();
    EXPECT_EQ(sim.SS2.cell(5, 2), QString());
    sim.GetSimData(QStringLiteral("ABC"), doc);
    EXPECT_EQ(sim.SS2.cell(5, 2), QStringLiteral("12.5"));
    EXPECT_EQ(sim.SS6.cell(8, 1), QStringLiteral("0.2"));
}

// The computed columns: saturation, the thickness range, the stability-to-flow ratio, and
// empty cells where the binder density or binder content is missing.
TEST_F(TargetSimulationTest, Recalc)
{
    TLumivex doc = targetDesign();
    TargetSimulation sim;
    sim.SS2.setCell(2, 1, QStringLiteral("5.0"));
    sim.SS2.setCell(3, 1, QStringLiteral("2.000"));
    sim.SS2.setCell(4, 1, QStringLiteral("20.0"));
    sim.SS6.setCell(3, 1, QStringLiteral("1045_1050"));
    sim.SS6.setCell(4, 1, QStringLiteral("10.15_10.17"));
    sim.SS2.setCell(2, 2, QStringLiteral("5.0"));
    sim.SS2.setCell(3, 2, QStringLiteral("2.000"));
    sim.SS6.setCell(3, 2, QStringLiteral("1050"));
    sim.SS6.setCell(4, 2, QStringLiteral("10.16"));
    sim.SS5.setCell(7, 1, QStringLiteral("4.55"));
    sim.SS5.setCell(8, 1, QStringLiteral("32"));
    sim.SS5.setCell(7, 2, QStringLiteral("4.55"));
    sim.SS5.setCell(8, 2, QStringLiteral("0"));
    sim.Recalc(doc);
    // VA = 2.000 × 5.0 / 1.03 = 9.709; 9.709 / 29.709 = 32.7 %.
    EXPECT_EQ(sim.SS2.cell(6, 1), QStringLiteral("32.7"));
    // Vmin = 522.5 / (10.17² π / 4) = 6.43, Vmax = 525.0 / (10.15² π / 4) = 6.49.
    EXPECT_EQ(sim.SS2.cell(10, 1), QStringLiteral("6.43_6.49"));
    EXPECT_EQ(sim.SS2.cell(10, 2), QStringLiteral("6.48"));
    EXPECT_EQ(sim.SS5.cell(9, 1), QStringLiteral("0.14"));
    EXPECT_EQ(sim.SS5.cell(9, 2), QString()); // zero flow: no ratio

    doc.Asfalt.Shikenchi[0][8] = QStringLiteral("0");
    sim.Recalc(doc);
    EXPECT_EQ(sim.SS2.cell(6, 1), QString());
    EXPECT_EQ(sim.SS2.cell(10, 1), QString());
}

// The saturation, the thickness and the stability-to-flow ratio shown beside cells a
// settings file filled are not worked out from a cell that is no number (nor from the
// open bound of a range typing refuses): they stay empty; a range with thousands commas
// is read as "実行" takes it, and so is a binder density that is no number (none).
TEST_F(TargetSimulationTest, RecalcWorksNothingOutOfALoadedCellThatIsNoNumber)
{
    struct Case {
        const char *what;
        std::function<void(TargetSimulation &, TLumivex &)> set;
        const char *saturation; // SS2 (6, 1)
        const char *thickness;  // SS2 (10, 1)
        const char *ratio;      // SS5 (9, 1)
    };
    const auto cell = [](StringGrid TargetSimulation::*grid, int c, const char *text) {
        return [=](TargetSimulation &sim, TLumivex &) { (sim.*grid).setCell(c, 1, QString::fromUtf8(text)); };
    };
    const Case cases[] = {
        {"as typed", cell(&TargetSimulation::SS2, 2, "5.0"), "32.7", "6.43_6.49", "0.14"},
        {"binder content", cell(&TargetSimulation::SS2, 2, "x"), "", "", "0.14"},
        {"density", cell(&TargetSimulation::SS2, 3, "x"), "", "", "0.14"},
        {"void ratio", cell(&TargetSimulation::SS2, 4, "x"), "", "", "0.14"},
        {"void ratio with a comma", cell(&TargetSimulation::SS2, 4, "20,0"), "", "", "0.14"},
        {"open mass range", cell(&TargetSimulation::SS6, 3, "1045_"), "32.7", "", "0.14"},
        {"mass range with commas", cell(&TargetSimulation::SS6, 3, "1,045_1,050"), "32.7", "6.43_6.49", "0.14"},
        {"diameter no number", cell(&TargetSimulation::SS6, 4, "10.15_x"), "32.7", "", "0.14"},
        {"stability", cell(&TargetSimulation::SS5, 7, "x"), "32.7", "6.43_6.49", ""},
        {"flow", cell(&TargetSimulation::SS5, 8, "x"), "32.7", "6.43_6.49", ""},
        {"binder density", [](TargetSimulation &, TLumivex &doc) { doc.Asfalt.Shikenchi[0][8] = QStringLiteral("x"); },
         "", "", "0.14"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TLumivex doc = targetDesign();
        TargetSimulation sim;
        sim.SS2.setCell(2, 1, QStringLiteral("5.0"));
        sim.SS2.setCell(3, 1, QStringLiteral("2.000"));
        sim.SS2.setCell(4, 1, QStringLiteral("20.0"));
        sim.SS6.setCell(3, 1, QStringLiteral("1045_1050"));
        sim.SS6.setCell(4, 1, QStringLiteral("10.15_10.17"));
        sim.SS5.setCell(7, 1, QStringLiteral("4.55"));
        sim.SS5.setCell(8, 1, QStringLiteral("32"));
        c.set(sim, doc);
        sim.Recalc(doc);
        EXPECT_EQ(sim.SS2.cell(6, 1), QString::fromUtf8(c.saturation));
        EXPECT_EQ(sim.SS2.cell(10, 1), QString::fromUtf8(c.thickness));
        EXPECT_EQ(sim.SS5.cell(9, 1), QString::fromUtf8(c.ratio));
    }
}

// Around the targets: N − 1 specimens within the scatter, the last one makes the mean
// exact; specimens beyond N are emptied; the sheet recomputes.
TEST_F(TargetSimulationTest, DensitySpecimensScatterAroundTheTarget)
{
    TLumivex doc = targetDesign();
    zv::document::session().mixtureName = QStringLiteral("ABC");
    MitudoSikenLogic sheet(&doc);
    sheet.Open(0);
    TargetSimulation sim;
    sim.formShown(sheet);
    CyclingRandom spread({0.9, 0.1, 0.7, 0.3, 0.5});
    zv::platform::ScopedRandomSource scoped(spread);
    StringGrid &s = sheet.SS1();
    s.setCell(4, 7, QStringLiteral("old"));
    sim.SS2.setCell(3, 1, QStringLiteral("2.000"));
    sim.SS2.setCell(5, 1, QStringLiteral("14.5"));
    sim.Simulate();
    EXPECT_EQ(s.cell(2, 6), QStringLiteral("4.7"));
    EXPECT_FALSE(s.cell(9, 9).isEmpty()); // theoretical density written
    double sumDensity = 0;
    double sumVoids = 0;
    for (int j = 1; j <= 3; ++j) {
        const int R = 3 + j;
        const double m = s.cell(4, R).toDouble();
        const double d = s.cell(5, R).toDouble();
        const double h = s.cell(3, R).toDouble();
        EXPECT_GE(m, 1045.0);
        EXPECT_LE(m, 1050.0);
        EXPECT_GE(d, 10.15);
        EXPECT_LE(d, 10.17);
        const double density = m / (h * d * d * 3.141592653589793 / 4);
        if (j < 3) {
            EXPECT_NEAR(density, 2.000, 0.003 + 0.002);
        }
        sumDensity += density;
        const double V = m / density;
        const double water = s.cell(17, R).toDouble();
        sumVoids += (water - (m - V)) / V * 100;
    }
    EXPECT_NEAR(sumDensity / 3, 2.000, 0.002);
    EXPECT_NEAR(sumVoids / 3, 14.5, 0.3);
    EXPECT_EQ(s.cell(4, 7), QString());
    EXPECT_EQ(s.cell(3, 8), QString());
    // Block 3 of the sheet (row 4 of the grid) is not ticked: untouched.
    EXPECT_EQ(s.cell(4, 22), QString());
    EXPECT_FALSE(s.cell(8, 9).isEmpty()); // the sheet's mean density
}

// The Marshall rows: stabilities and flows with exact means, readings through the
// proving-ring factor, 0 when it is 0.
TEST_F(TargetSimulationTest, MarshallStabilityAndFlow)
{
    for (const char *rikikei : {"1.5", "0"}) {
        SCOPED_TRACE(rikikei);
        TLumivex doc = targetDesign();
        doc.Plant.Rikikei = QString::fromUtf8(rikikei);
        zv::document::session().mixtureName = QStringLiteral("ABC");
        MarshallSikenLogic sheet(MarshallSheetKind::Plant, &doc);
        sheet.formShown();
        TargetSimulation sim;
        sim.formShown(sheet);
        EXPECT_EQ(sim.ID, 4);
        EXPECT_TRUE(sim.SS1.isChecked(1, 3));
        EXPECT_FALSE(sim.SS1.isChecked(1, 1));
        CyclingRandom spread({0.9, 0.1, 0.7});
        zv::platform::ScopedRandomSource scoped(spread);
        sim.Simulate();
        const StringGrid &s = sheet.SS1();
        double flow = 0;
        for (int R = 4; R <= 6; ++R) {
            flow += s.cell(16, R).toDouble();
            if (std::string(rikikei) == "0")
                EXPECT_EQ(s.cell(14, R), QStringLiteral("0"));
            else
                EXPECT_NEAR(s.cell(14, R).toDouble() * 1.5, 4.55, 0.5 + 1.0);
        }
        EXPECT_DOUBLE_EQ(flow / 3, 32.0); // row 3 target flow
        EXPECT_EQ(s.cell(4, 7), QString());
    }
}

// Measured blocks and a target or range for one quantity at a time: that quantity and
// what is worked out from it change, from the sheet's other cells as they stand; every
// other measured cell stays.  Specimens past the count are emptied only in a block that
// draws specimen values.
TEST_F(TargetSimulationTest, OnlyWhatHasATargetOrRangeIsGenerated)
{
    struct Case {
        const char *name;
        std::vector<std::pair<int, const char *>> targets; // SS2 row 1: column, text
        std::vector<std::pair<int, const char *>> ranges;  // SS6 row 1
        // Specimen 1 afterwards: height, mass, diameter, second mass in water.
        const char *height, *mass, *diameter, *water;
        const char *binder;
        bool pastCountEmptied;
    };
    // Measured: height 6.30, mass 1040.0, diameter 10.16, second mass in water 520.0.
    // A density target of 2.000 gives h = 1040 / 2.000 / 81.1 = 6.41 and V = 520.0; the
    // sheet's own volume is 6.30 × 81.07 = 510.7.  A continuous void ratio of 12.0 gives
    // W = (M − V) + 0.12 V.
    const Case cases[] = {
        {"mass", {}, {{3, "1050"}}, "6.30", "1050.0", "10.16", "520.0", "5.0", true},
        {"diameter", {}, {{4, "10.00"}}, "6.30", "1040.0", "10.00", "520.0", "5.0", true},
        {"density", {{3, "2.000"}}, {}, "6.41", "1040.0", "10.16", "520.0", "5.0", true},
        {"continuous voids", {{5, "12.0"}}, {}, "6.30", "1040.0", "10.16", "590.6", "5.0", true},
        {"density and continuous voids",
         {{3, "2.000"}, {5, "12.0"}},
         {},
         "6.41",
         "1040.0",
         "10.16",
         "582.4",
         "5.0",
         true},
        {"binder content", {{2, "5.5"}}, {}, "6.30", "1040.0", "10.16", "520.0", "5.5", false},
    };
    zv::document::session().mixtureName.clear();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TLumivex doc = targetDesign();
        MitudoSikenLogic sheet(&doc);
        sheet.Open(0);
        sheet.formShown();
        StringGrid &s = sheet.SS1();
        s.setCell(2, 6, QStringLiteral("5.0"));
        s.setCell(9, 9, QStringLiteral("2.485"));
        for (int R = 4; R <= 8; ++R) {
            s.setCell(3, R, QStringLiteral("6.30"));
            s.setCell(4, R, QStringLiteral("1040.0"));
            s.setCell(5, R, QStringLiteral("10.16"));
            s.setCell(17, R, QStringLiteral("520.0"));
        }
        sheet.Keisan();
        TargetSimulation sim;
        sim.formShown(sheet); // no mixture name: every cell of the form is empty
        for (const auto &[col, text] : c.targets)
            sim.SS2.setCell(col, 1, QString::fromUtf8(text));
        for (const auto &[col, text] : c.ranges)
            sim.SS6.setCell(col, 1, QString::fromUtf8(text));
        sim.Simulate();

        for (int R = 4; R <= 6; ++R) {
            SCOPED_TRACE(R);
            EXPECT_EQ(s.cell(3, R), QString::fromUtf8(c.height));
            EXPECT_EQ(s.cell(4, R), QString::fromUtf8(c.mass));
            EXPECT_EQ(s.cell(5, R), QString::fromUtf8(c.diameter));
            EXPECT_EQ(s.cell(17, R), QString::fromUtf8(c.water));
        }
        EXPECT_EQ(s.cell(2, 6), QString::fromUtf8(c.binder));
        // The theoretical density follows a given binder content only.
        const bool binderGiven = std::any_of(c.targets.begin(), c.targets.end(), [](auto t) { return t.first == 2; });
        EXPECT_EQ(s.cell(9, 9) == QStringLiteral("2.485"), !binderGiven);
        for (int R = 7; R <= 8; ++R)
            EXPECT_EQ(s.cell(4, R), c.pastCountEmptied ? QString() : QStringLiteral("1040.0")) << R;
    }
}

// A Marshall target for the stability alone replaces the proving-ring readings only.
TEST_F(TargetSimulationTest, MarshallStabilityTargetAlone)
{
    zv::document::session().mixtureName.clear();
    TLumivex doc = targetDesign();
    MarshallSikenLogic sheet(MarshallSheetKind::Plant, &doc);
    sheet.formShown();
    StringGrid &s = sheet.SS1();
    const QString binder = s.cell(2, 6);
    for (int R = 4; R <= 6; ++R) {
        s.setCell(4, R, QStringLiteral("1040.0"));
        s.setCell(14, R, QStringLiteral("2"));
        s.setCell(16, R, QStringLiteral("30"));
    }
    TargetSimulation sim;
    sim.formShown(sheet);
    sim.SS5.setCell(7, 3, QStringLiteral("4.55"));
    sim.Simulate();
    for (int R = 4; R <= 6; ++R) {
        SCOPED_TRACE(R);
        EXPECT_EQ(s.cell(14, R), QStringLiteral("3")); // 4.55 / 1.5
        EXPECT_EQ(s.cell(16, R), QStringLiteral("30"));
        EXPECT_EQ(s.cell(4, R), QStringLiteral("1040.0"));
    }
    EXPECT_EQ(s.cell(2, 6), binder);
}

// A settings file may hold what typing refuses (an earlier version wrote it unchecked,
// and it is loaded as it is): "実行" takes the cells of the form's tab as typed ones, and
// the first refused cell is named before anything is drawn or saved.  An open mass range
// "1000_" would draw masses from 0 to 1000.
TEST_F(TargetSimulationTest, ExecuteRefusesLoadedCellsTypingRefuses)
{
    using zv::support::Commas;
    using zv::support::RangeBounds;
    struct Case {
        bool marshall;
        int line;
        const char *text;
        const char *cell;
        bool range;
        Commas commas;
    };
    const Case cases[] = {
        {false, 0, "1000_", "空中重量範囲（密度試験1）", true, Commas::Thousands},
        {false, 3 * 2, "_1000", "空中重量範囲（密度試験3）", true, Commas::Thousands},
        {false, 0, "1,0_2", "空中重量範囲（密度試験1）", true, Commas::Thousands},
        {false, 1, "10.15_", "供試体直径（密度試験1）", true, Commas::Refused},
        {false, 1, "1e1", "供試体直径（密度試験1）", true, Commas::Refused},
        {false, 100, "5.0_", "アス量（密度試験1）", false, Commas::Refused},
        {false, 2, "0,003", "実際密度のばらつき(±)（密度試験1）", false, Commas::Refused},
        {true, 510, "1000_", "空中質量範囲（ﾌﾟﾗﾝﾄ標準）", true, Commas::Thousands},
        {true, 400 + 8 * 2 + 5, "4,55", "安定度（ﾌﾟﾗﾝﾄ標準）", false, Commas::Refused},
    };
    zv::document::session().mixtureName = QStringLiteral("ABC");
    for (const Case &c : cases) {
        const QString loaded = QString::fromUtf8(c.text);
        SCOPED_TRACE(std::string(c.cell) + " <- " + c.text);
        QStringList lines = zv::labtests::InitialSimData2();
        lines[c.line] = loaded;
        zv::labtests::WriteSimDataFile2(QStringLiteral("ABC"), lines);

        TLumivex doc = targetDesign();
        MitudoSikenLogic density(&doc);
        MarshallSikenLogic marshall(MarshallSheetKind::Plant, &doc);
        TargetSimulation sim;
        if (c.marshall) {
            marshall.formShown();
            sim.formShown(marshall);
        } else {
            density.Open(0);
            sim.formShown(density);
        }
        const StringGrid &sheet = c.marshall ? marshall.SS1() : density.SS1();
        const auto cells = [&sheet] {
            QStringList out;
            for (int r = 0; r < sheet.rowCount(); ++r)
                for (int col = 0; col < sheet.colCount(); ++col)
                    out << sheet.cell(col, r);
            return out;
        };
        const QStringList before = cells();
        QString message;
        try {
            sim.Simulate();
        } catch (const zv::platform::Error &e) {
            message = e.message();
        }
        const QString cell = QString::fromUtf8(c.cell);
        EXPECT_EQ(message, c.range ? zv::support::TypedRangeMessage(loaded, cell, c.commas, RangeBounds::Both, false)
                                   : zv::support::TypedNumberMessage(loaded, cell, c.commas, false));
        EXPECT_EQ(cells(), before);                                              // nothing drawn
        EXPECT_EQ(zv::labtests::ReadSimDataFile2(QStringLiteral("ABC")), lines); // nothing saved
    }
}

// What typing takes, loaded from the settings file, is drawn from at 実行: ranges with
// both bounds in either order, thousands commas in the mass ranges, full-width text and
// single values, in the same cells as the refusals above.
TEST_F(TargetSimulationTest, ExecuteTakesLoadedCellsTypingTakes)
{
    struct Case {
        bool marshall;
        int line;
        const char *text;
    };
    const Case cases[] = {
        {false, 0, "1000_1100"},
        {false, 0, "1,000_1,100"},
        {false, 0, "1100_1000"},
        {false, 0,
         "\xEF\xBC\x91\xEF\xBC\x90\xEF\xBC\x90\xEF\xBC\x90\xEF\xBC\xBF\xEF\xBC\x91\xEF\xBC\x91\xEF\xBC\x90\xEF\xBC"
         "\x90"},
        {false, 1, "10.15_10.20"},
        {false, 1, "10.15"},
        {false, 100, "5.0"},
        {false, 2, "0.003"},
        {true, 510, "1,000_1,100"},
        {true, 400 + 8 * 2 + 5, "4.55"},
    };
    zv::document::session().mixtureName = QStringLiteral("ABC");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        QStringList lines = zv::labtests::InitialSimData2();
        lines[c.line] = QString::fromUtf8(c.text);
        zv::labtests::WriteSimDataFile2(QStringLiteral("ABC"), lines);

        TLumivex doc = targetDesign();
        MitudoSikenLogic density(&doc);
        MarshallSikenLogic marshall(MarshallSheetKind::Plant, &doc);
        TargetSimulation sim;
        if (c.marshall) {
            marshall.formShown();
            sim.formShown(marshall);
        } else {
            density.Open(0);
            sim.formShown(density);
        }
        QString message;
        try {
            sim.Simulate();
        } catch (const zv::platform::Error &e) {
            message = e.message();
        }
        EXPECT_EQ(message, QString());
    }
}

// A mass range with thousands commas or in full-width form, loaded from the settings
// file, is drawn from as it is taken at 実行: masses between 1000 and 1100 g, not 0.0
// (the range reader took "1,000" and the full-width "＿" for no number).  The cell then
// shows the range in its plain form.
TEST_F(TargetSimulationTest, ALoadedMassRangeIsDrawnFromAsItIsTaken)
{
    const char *loaded[] = {"1,000_1,100",
                            "\xEF\xBC\x91\xEF\xBC\x90\xEF\xBC\x90\xEF\xBC\x90\xEF\xBC\xBF\xEF\xBC\x91\xEF"
                            "\xBC\x91\xEF\xBC\x90\xEF\xBC\x90"};
    zv::document::session().mixtureName = QStringLiteral("ABC");
    for (const char *text : loaded) {
        SCOPED_TRACE(text);
        QStringList lines = zv::labtests::InitialSimData2();
        lines[0] = QString::fromUtf8(text);
        zv::labtests::WriteSimDataFile2(QStringLiteral("ABC"), lines);

        TLumivex doc = targetDesign();
        MitudoSikenLogic density(&doc);
        density.Open(0);
        TargetSimulation sim;
        sim.formShown(density);
        ASSERT_EQ(sim.SS6.cell(3, 1), QString::fromUtf8(text));
        sim.Simulate();
        EXPECT_EQ(sim.SS6.cell(3, 1), QStringLiteral("1000_1100"));
        for (int j = 1; j <= 3; ++j) {
            const QString mass = density.SS1().cell(4, 3 + j);
            bool ok = false;
            const double m = mass.toDouble(&ok);
            EXPECT_TRUE(ok && m >= 1000 && m <= 1100) << j << " " << mass.toStdString();
        }
    }
}

// Defaults of a new file from a design whose stored values are no number: the binder
// contents of a gradation whose optimum is "x" stay empty rather than −0.3, 0.0 and
// 0.3 %, the bulk densities without a theoretical density stay empty rather than 0.000,
// and the values are named; an optimum "5.0 %" reads as 5.0.
TEST_F(TargetSimulationTest, DefaultsAreNotWorkedOutFromValuesThatAreNoNumber)
{
    TLumivex doc = targetDesign();
    doc.IHaigosekkei.DareSiken[0].SaitekiAsRyo = QStringLiteral("x");
    doc.IHaigosekkei.DareSiken[1].SaitekiAsRyo = QStringLiteral("5.0 %"); // read leniently: 5.0
    doc.IHaigosekkei.KetteiHaigoAs = QStringLiteral("5,0");
    doc.IHaigosekkei.RironSaidaiMitsudo[3] = QStringLiteral("-");
    zv::document::session().mixtureName = QStringLiteral("ABC");
    zv::platform::ScriptedDialogs dialogs;
    MitudoSikenLogic sheet(&doc);
    sheet.Open(0);
    TargetSimulation sim;
    sim.formShown(sheet);
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(sim.SS2.cell(2, r), QString()) << r;
        EXPECT_EQ(sim.SS2.cell(3, r), QString()) << r;
    }
    EXPECT_EQ(sim.SS3.cell(2, 2), QStringLiteral("5.0"));
    for (int r = 1; r <= 4; ++r) {
        EXPECT_EQ(sim.SS5.cell(2, r), QString()) << r;
        EXPECT_EQ(sim.SS5.cell(3, r), QString()) << r;
    }
    ASSERT_EQ(dialogs.calls().size(), 1);
    const QString &text = dialogs.calls()[0].text;
    EXPECT_TRUE(text.contains(QStringLiteral("ダレ試験（下方粒度）の最適アスファルト量「x」"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("決定アスファルト量「5,0」"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("設定アス量における理論最大密度「-」"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("中央粒度"))) << text.toStdString();
}

} // namespace
