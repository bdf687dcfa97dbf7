#include "labtests/simulation_kantaburo.h"

#include "document/designsession.h"
#include "labtestdesign.h"
#include "labtests/kantaburosiken.h"
#include "labtests/simfiles.h"
#include "platform/dialogs.h"
#include "simulation_fixture.h"

namespace {

namespace kb = zv::labtests::kantaburo;
using zv::document::TLumivex;
using zv::labtests::KantaburoRangeSimulation;
using zv::labtests::KantaburoSikenLogic;
using zv::platform::StringGrid;

using KantaburoRangeSimulationTest = SimulationTest;

void setRanges(StringGrid &g, int r, std::initializer_list<const char *> texts)
{
    int c = 2;
    for (const char *t : texts)
        g.setCell(c++, r, QString::fromUtf8(t));
}

// First style: column 3 is the mass before the test and column 4 the loss rate; the
// columns of the second style are hidden.  Specimens beyond N of a generated page are
// emptied; unticked rows and rows without a binder content leave their page alone.
TEST_F(KantaburoRangeSimulationTest, FirstStyleMassAndLossRate)
{
    TLumivex doc = labTestDesign();
    zv::document::session().mixtureName = QStringLiteral("ABC");
    KantaburoSikenLogic sheet(&doc);
    sheet.FormClear();
    sheet.Number = 2;
    StringGrid &s = sheet.SS1();
    s.setCell(kb::colRironMitudo, kb::resultRow(0), QStringLiteral("2.500"));
    for (int row : {4, 5})
        s.setCell(kb::colKuchuJyuryo, row, QStringLiteral("old")); // specimens 4 and 5 of page 0
    s.setCell(kb::colKuchuJyuryo, kb::firstSpecimenRow(1), QStringLiteral("keep"));

    KantaburoRangeSimulation sim;
    sim.setTarget(sheet);
    sim.formShown();
    StringGrid &g = sim.SS1();
    EXPECT_EQ(sim.ComboBox1, QStringLiteral("ABC3"));
    EXPECT_EQ(g.cell(5, 1), QStringLiteral("2.500")); // copied from the sheet
    EXPECT_EQ(g.cell(3, 0), QStringLiteral("試験前質量"));
    EXPECT_EQ(g.cell(4, 0), QStringLiteral("損失率"));
    for (int c = 5; c <= 7; ++c)
        EXPECT_TRUE(g.isColHidden(c)) << c;

    setRanges(g, 1, {"4.0_5.0", "1000", "20"});
    setRanges(g, 2, {"5.0", "900", "10"});
    setRanges(g, 3, {"", "900", "10"});
    g.setChecked(1, 2, false);
    zv::platform::ScriptedDialogs dialogs;
    sim.Execute();
    // The sheet's recalculation names the mass it cannot read, that of the page not drawn.
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_TRUE(dialogs.calls()[0].text.contains(QStringLiteral("「keep」")));

    EXPECT_EQ(s.cell(kb::colAsRyo, kb::binderRow(0)), QStringLiteral("4.5"));
    for (int row = 1; row <= 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(s.cell(kb::colKuchuJyuryo, row), QStringLiteral("1000.0"));
        EXPECT_EQ(s.cell(kb::colSikengoKuchu, row), QStringLiteral("800.0"));
        EXPECT_EQ(s.cell(kb::colSonsituryo, row), QStringLiteral("20.0")); // recomputed
    }
    for (int row : {4, 5})
        EXPECT_EQ(s.cell(kb::colKuchuJyuryo, row), QString());
    EXPECT_EQ(s.cell(kb::colSonsituryo, kb::resultRow(0)), QStringLiteral("20.0"));
    EXPECT_EQ(s.cell(kb::colKuchuJyuryo, kb::firstSpecimenRow(1)), QStringLiteral("keep"));
    EXPECT_EQ(s.cell(kb::colAsRyo, kb::binderRow(1)), QString());
    EXPECT_EQ(s.cell(kb::colAsRyo, kb::binderRow(2)), QString());

    const QStringList saved = zv::labtests::ReadSimDataFile(QStringLiteral("ABC3"));
    EXPECT_EQ(saved[82], QStringLiteral("4.0_5.0"));
    EXPECT_EQ(saved[82 + 6 + 2], QStringLiteral("10"));
    EXPECT_EQ(saved[82 + 3], QStringLiteral("2.500"));
    // Loaded again, the ranges come back.
    KantaburoRangeSimulation again;
    again.Number = 2;
    again.formShown();
    EXPECT_EQ(again.SS1().cell(4, 2), QStringLiteral("10"));
}

// Second style: height, diameter, the theoretical density as a plain number, the void
// ratio and the loss rate; the mass before the test follows from density and volume.
TEST_F(KantaburoRangeSimulationTest, SecondStyleFromVolumeAndVoidRatio)
{
    TLumivex doc = labTestDesign();
    zv::document::session().mixtureName = QStringLiteral("ABC");
    KantaburoSikenLogic sheet(&doc);
    sheet.FormClear();
    sheet.RadioGroup1 = 1;
    StringGrid &s = sheet.SS1();

    KantaburoRangeSimulation sim;
    sim.setTarget(sheet);
    sim.formShown();
    StringGrid &g = sim.SS1();
    EXPECT_EQ(g.cell(3, 0), QStringLiteral("高さ"));
    EXPECT_EQ(g.cell(4, 0), QStringLiteral("直径"));
    for (int c = 5; c <= 7; ++c) {
        EXPECT_FALSE(g.isColHidden(c)) << c;
        EXPECT_EQ(g.colWidth(c), 70) << c;
    }
    setRanges(g, 1, {"5.0", "5.00", "10.00", "2.500", "20", "10"});
    sim.Edit1 = QStringLiteral("2");
    sim.Execute();

    EXPECT_EQ(s.cell(kb::colRironMitudo, kb::resultRow(0)), QStringLiteral("2.500"));
    for (int row = 1; row <= 2; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(s.cell(kb::colTakasa, row), QStringLiteral("5.00"));
        EXPECT_EQ(s.cell(kb::colChokkei, row), QStringLiteral("10.00"));
        EXPECT_EQ(s.cell(kb::colYoseki, row), QStringLiteral("392.7"));
        EXPECT_EQ(s.cell(kb::colMitudo, row), QStringLiteral("2.000"));
        EXPECT_EQ(s.cell(kb::colKuchuJyuryo, row), QStringLiteral("785.4"));
        EXPECT_EQ(s.cell(kb::colSikengoKuchu, row), QStringLiteral("706.9"));
    }
    EXPECT_EQ(s.cell(kb::colTakasa, 3), QString());
    // The sheet's own calculation: air-void ratio from the mean density.
    EXPECT_EQ(s.cell(kb::colKugekiritu, kb::resultRow(0)), QStringLiteral("20.0"));

    // Switching the sheet back to the first style hides the columns on the next look.
    sheet.RadioGroup1 = 0;
    sim.ApplyStyle();
    EXPECT_TRUE(g.isColHidden(6));
}

// Measured specimens and ranges for some quantities only: a drawn height alone gives a
// new volume, from which the mass of a drawn void ratio is worked out; the cells without
// a range keep their measured values; a mass that cannot be worked out (no theoretical
// density, no mass before the test) is not written over a measured one.
TEST_F(KantaburoRangeSimulationTest, OnlyDrawnQuantitiesAndWhatFollowsFromThem)
{
    TLumivex doc = labTestDesign();
    KantaburoSikenLogic sheet(&doc);
    sheet.FormClear();
    sheet.RadioGroup1 = 1;
    StringGrid &s = sheet.SS1();
    for (int page : {0, 1}) {
        s.setCell(kb::colAsRyo, kb::binderRow(page), QStringLiteral("5.0"));
        for (int row = kb::firstSpecimenRow(page); row < kb::firstSpecimenRow(page) + 3; ++row) {
            s.setCell(kb::colTakasa, row, QStringLiteral("6.30"));
            s.setCell(kb::colChokkei, row, QStringLiteral("10.00"));
            s.setCell(kb::colKuchuJyuryo, row, QStringLiteral("1010.0"));
            s.setCell(kb::colSikengoKuchu, row, QStringLiteral("700.0"));
        }
    }
    s.setCell(kb::colRironMitudo, kb::resultRow(0), QStringLiteral("2.485"));
    s.setCell(kb::colKuchuJyuryo, kb::firstSpecimenRow(0) + 2, QString()); // specimen 3: no mass before
    sheet.keisan();

    KantaburoRangeSimulation sim;
    sim.setTarget(sheet);
    sim.formShown();
    StringGrid &g = sim.SS1();
    // Page 0: height, void ratio and loss rate; page 1 (no theoretical density): the void
    // ratio only.
    setRanges(g, 1, {"5.0", "5.00", "", "", "20", "10"});
    setRanges(g, 2, {"5.0", "", "", "", "20", ""});
    sim.Execute();

    for (int j = 0; j < 2; ++j) {
        const int row = kb::firstSpecimenRow(0) + j;
        SCOPED_TRACE(row);
        EXPECT_EQ(s.cell(kb::colTakasa, row), QStringLiteral("5.00"));
        EXPECT_EQ(s.cell(kb::colChokkei, row), QStringLiteral("10.00"));
        // 5.00 × 78.54 = 392.7; 2.485 × 0.8 = 1.988; 1.988 × 392.7 = 780.7.
        EXPECT_EQ(s.cell(kb::colYoseki, row), QStringLiteral("392.7"));
        EXPECT_EQ(s.cell(kb::colKuchuJyuryo, row), QStringLiteral("780.7"));
        EXPECT_EQ(s.cell(kb::colSikengoKuchu, row), QStringLiteral("702.6"));
    }
    // Specimen 3 has a mass before the test now (it had a volume): its after-test mass
    // follows; the measured one of page 1 stays where no density could be worked out.
    EXPECT_EQ(s.cell(kb::colKuchuJyuryo, kb::firstSpecimenRow(0) + 2), QStringLiteral("780.7"));
    for (int row = kb::firstSpecimenRow(1); row < kb::firstSpecimenRow(1) + 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(s.cell(kb::colTakasa, row), QStringLiteral("6.30"));
        EXPECT_EQ(s.cell(kb::colKuchuJyuryo, row), QStringLiteral("1010.0"));
        EXPECT_EQ(s.cell(kb::colSikengoKuchu, row), QStringLiteral("700.0"));
    }
    EXPECT_EQ(s.cell(kb::colRironMitudo, kb::resultRow(1)), QString());

    // First style: a loss rate alone; the specimen without a mass before keeps its mass
    // after the test.
    sheet.RadioGroup1 = 0;
    sim.ApplyStyle();
    s.setCell(kb::colKuchuJyuryo, kb::firstSpecimenRow(1) + 2, QString());
    setRanges(g, 1, {"", "", "", "", "", ""});
    setRanges(g, 2, {"5.0", "", "20"});
    sim.Execute();
    EXPECT_EQ(s.cell(kb::colSikengoKuchu, kb::firstSpecimenRow(1)), QStringLiteral("808.0"));
    EXPECT_EQ(s.cell(kb::colSikengoKuchu, kb::firstSpecimenRow(1) + 2), QStringLiteral("700.0"));
    EXPECT_EQ(s.cell(kb::colKuchuJyuryo, kb::firstSpecimenRow(1)), QStringLiteral("1010.0"));
}

} // namespace
