#include "labtests/tousuisiken2.h"

#include "permeabilityfixture.h"
#include "platform/datetime.h"
#include "platform/error.h"

#include <QDate>

namespace {

using zv::labtests::PermeabilityComputedColor;
using zv::labtests::TousuiSiken2Logic;
using Row = TousuiSiken2Logic::Row;

constexpr int C1 = TousuiSiken2Logic::FirstSpecimenCol;

class PermeabilitySheet2Test : public PermeabilityTest {
protected:
    void SetUp() override
    {
        PermeabilityTest::SetUp();
        doc.IHaigosekkei.RironSaidaiMitsudo[3] = QStringLiteral("2.500");
    }
};

// The worked specimen: thickness 5.0, diameter 10.0, masses 800.0 in air and 450.0 in
// water, head 2.0, time 15, overflow 300, water temperature 20, factor 0.8.
const std::initializer_list<std::pair<int, const char *>> kWorked = {
    {1, "5.0"}, {2, "10.0"}, {4, "800.0"}, {5, "450.0"}, {13, "2.0"}, {14, "15"}, {15, "300"}, {16, "20"}, {17, "0.8"},
};

// Every derived row of one specimen, against values computed by hand:
//   area 78.54, caliper volume 5.0 × 78.54 = 392.7, immersed volume 350.0, bulk density
//   800 / 392.7 = 2.037, voids (1 − 2.037 / 2.5) × 100 = 18.5, continuous voids
//   42.7 / 392.7 × 100 = 10.9, closed voids 7.6, 5.0 / 2.0 = 2.5000,
//   300 / (78.54 × 15) = 0.2546, K 0.6365, K15 0.5092.
TEST_F(PermeabilitySheet2Test, KeisanComputesEveryDerivedRow)
{
    TousuiSiken2Logic sheet(&doc);
    sheet.MakeSS();
    auto &g = sheet.SS1();
    fill(g, C1, kWorked);
    sheet.Keisan();
    const struct {
        int row;
        const char *text;
    } expected[] = {
        {3, "78.54"}, {6, "392.7"},   {7, "350.0"},   {8, "2.037"},   {9, "2.500"},   {10, "18.5"},   {11, "10.9"},
        {12, "7.6"},  {18, "2.5000"}, {19, "0.2546"}, {20, "0.6365"}, {21, "0.5092"}, {22, "0.5092"},
    };
    for (const auto &e : expected)
        EXPECT_EQ(g.cell(C1, e.row), QString::fromLatin1(e.text)) << "row " << e.row;
    EXPECT_EQ(sheet.header().Edit3, QStringLiteral("5.09"));
    EXPECT_EQ(sheet.header().Edit4, QStringLiteral("-1"));
}

// Which derived cells stay empty when an input is missing or 0.
TEST_F(PermeabilitySheet2Test, MissingInputsLeaveTheirDerivedCellsEmpty)
{
    const struct {
        const char *name;
        std::initializer_list<std::pair<int, const char *>> change;
        const char *theoreticalDensity;
        std::initializer_list<int> empty;
        std::initializer_list<std::pair<int, const char *>> written;
    } cases[] = {
        // The same mass in air and in water: the immersed volume 0.0 is written, and then
        // there is no continuous void ratio and no closed one.
        {"equal masses", {{4, "1100.0"}, {5, "1100.0"}}, "2.500", {11, 12}, {{7, "0.0"}, {8, "2.801"}}},
        {"no mass in water", {{5, ""}}, "2.500", {7, 11, 12}, {{8, "2.037"}, {10, "18.5"}}},
        // Wizard step 10 not done: no theoretical density, so no void ratio.
        {"no theoretical density", {}, "", {9, 10, 12}, {{11, "10.9"}, {21, "0.5092"}}},
        {"no diameter", {{2, ""}}, "2.500", {3, 6, 8, 10, 11, 12, 19, 20, 21}, {{7, "350.0"}, {18, "2.5000"}}},
        {"no water head", {{13, "0"}}, "2.500", {18, 20, 21, 22}, {{19, "0.2546"}}},
        // K without the factor, and then no K15 and nothing to average.
        {"no correction factor", {{17, ""}}, "2.500", {21, 22}, {{20, "0.6365"}}},
        // A stored value that is no number (an older file's "6.0 cm"): the specimen's
        // results keep what they hold.
        {"thickness not a number", {{1, "x"}}, "2.500", {}, {{3, "9.9"}, {6, "9.9"}, {18, "9.9"}, {21, "9.9"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        doc.IHaigosekkei.RironSaidaiMitsudo[3] = QString::fromLatin1(c.theoreticalDensity);
        TousuiSiken2Logic sheet(&doc);
        sheet.MakeSS();
        auto &g = sheet.SS1();
        for (int row = 1; row <= Row::RowMean; ++row)
            g.setCell(C1, row, QStringLiteral("9.9")); // stale values to be replaced
        for (int row : {1, 2, 4, 5, 13, 14, 15, 16, 17})
            g.setCell(C1, row, QString());
        fill(g, C1, kWorked);
        fill(g, C1, c.change);
        sheet.Keisan();
        for (int row : c.empty)
            EXPECT_EQ(g.cell(C1, row), QString()) << "row " << row;
        for (const auto &[row, text] : c.written)
            EXPECT_EQ(g.cell(C1, row), QString::fromLatin1(text)) << "row " << row;
    }
}

// A specimen without a K15 does not count in the mean.
TEST_F(PermeabilitySheet2Test, MeanOverTheSpecimensWithK15)
{
    TousuiSiken2Logic sheet(&doc);
    sheet.MakeSS();
    auto &g = sheet.SS1();
    fill(g, C1, kWorked);
    fill(g, C1 + 1, kWorked);
    fill(g, C1 + 1, {{17, "1.0"}}); // K15 0.6365
    fill(g, C1 + 2, kWorked);
    fill(g, C1 + 2, {{17, ""}});
    sheet.Keisan();
    EXPECT_EQ(g.cell(C1 + 2, Row::RowK15), QString());
    EXPECT_EQ(g.cell(C1, Row::RowMean), QStringLiteral("0.5729")); // (0.5092 + 0.6365) / 2 = 0.57285
    EXPECT_EQ(sheet.header().Edit3, QStringLiteral("5.73"));

    g.setSelection(QRect(C1, 1, 3, Row::RowK15));
    sheet.deleteCommand();
    EXPECT_EQ(g.cell(C1, Row::RowMean), QString());
    EXPECT_EQ(g.cell(C1, Row::RowMaxDensity), QStringLiteral("2.500")); // written again by the calculation
    EXPECT_EQ(sheet.header().Edit3, QString());
    EXPECT_EQ(sheet.header().Edit4, QString());
}

// The sheet shows its own test (TousuiSiken2), the theoretical density of the design
// rather than the stored one, and stores every row, row 9 into RionMax.
TEST_F(PermeabilitySheet2Test, RecordRoundTrip)
{
    auto &rec = doc.IHaigosekkei;
    rec.SekkeiAsRyo = QStringLiteral("4.8");
    rec.TousuiSiken.Hiduke = zv::platform::dateTimeOf(QDate(2020, 1, 1));
    rec.TousuiSiken.Sikensya = QStringLiteral("first sheet");
    rec.TousuiSiken.K15Heikin = QStringLiteral("0.1111");
    auto &t = rec.TousuiSiken2;
    t.Asryo = QStringLiteral("5.5");
    t.Hiduke = zv::platform::dateTimeOf(QDate(2024, 5, 1));
    t.Sikensya = QStringLiteral("髙橋");
    t.K15Heikin = QStringLiteral("0.5092");
    for (int s = 0; s < 3; ++s) {
        t.HeikinAtu[s] = QStringLiteral("5.0");
        t.HeikinChokkei[s] = QStringLiteral("10.0");
        t.Kuucyu[s] = QStringLiteral("800.0");
        t.Suicyu[s] = QStringLiteral("450.0");
        t.RionMax[s] = QStringLiteral("2.999"); // not shown
        t.WaterHead[s] = QStringLiteral("2.0");
        t.SokuteiJikan[s] = QStringLiteral("15");
        t.EtuRyuRyo[s] = QStringLiteral("300");
        t.Suion[s] = QStringLiteral("20");
        t.Hoseikeisu[s] = QStringLiteral("0.8");
    }

    TousuiSiken2Logic sheet;
    sheet.formShown();
    EXPECT_EQ(sheet.header().Edit1, QStringLiteral("4.8"));
    EXPECT_EQ(sheet.header().Edit2, QStringLiteral("2024/05/01"));
    EXPECT_EQ(sheet.header().ComboBox1, QStringLiteral("髙橋"));
    EXPECT_EQ(sheet.SS1().cell(C1 + 2, Row::RowMaxDensity), QStringLiteral("2.500"));
    EXPECT_EQ(sheet.SS1().cell(C1 + 2, Row::RowVoids), QStringLiteral("18.5"));
    EXPECT_EQ(sheet.SS1().cell(C1, Row::RowMean), QStringLiteral("0.5092"));

    // A date that cannot be read is refused and nothing is stored.
    const zv::document::TITousuiSiken2 untouched = t;
    sheet.header().Edit2 = QStringLiteral("2024/02/30");
    EXPECT_THROW(sheet.nextCommand(), zv::platform::Error);
    EXPECT_EQ(t, untouched);

    sheet.header().Edit2 = QStringLiteral("2024-06-02");
    sheet.nextCommand();
    EXPECT_EQ(t.Asryo, QStringLiteral("4.8"));
    EXPECT_EQ(zv::platform::dateOf(t.Hiduke), QDate(2024, 6, 2));
    const zv::document::Texts<3> density{"2.500", "2.500", "2.500"};
    EXPECT_EQ(t.RionMax, density);
    EXPECT_EQ(t.YousekiSuicyu, (zv::document::Texts<3>{"350.0", "350.0", "350.0"}));
    EXPECT_EQ(t.Kugeki, (zv::document::Texts<3>{"18.5", "18.5", "18.5"}));
    EXPECT_EQ(t.DokurituKugeki, (zv::document::Texts<3>{"7.6", "7.6", "7.6"}));
    EXPECT_EQ(t.K15, (zv::document::Texts<3>{"0.5092", "0.5092", "0.5092"}));
    EXPECT_EQ(t.K15Heikin, QStringLiteral("0.5092"));
    // The first test is not touched.
    EXPECT_EQ(rec.TousuiSiken.Sikensya, QStringLiteral("first sheet"));
    EXPECT_EQ(rec.TousuiSiken.K15Heikin, QStringLiteral("0.1111"));

    const zv::document::TITousuiSiken2 stored = t;
    TousuiSiken2Logic again;
    again.formShown();
    again.nextCommand();
    EXPECT_EQ(t, stored);
}

// Clearing the sheet writes the design's theoretical density into row 9 at once.
TEST_F(PermeabilitySheet2Test, FormClearKeepsTheTheoreticalDensity)
{
    TousuiSiken2Logic sheet(&doc);
    sheet.MakeSS();
    fill(sheet.SS1(), C1, kWorked);
    sheet.header().Edit1 = QStringLiteral("5.0");
    sheet.FormClear();
    for (int row = 1; row <= Row::RowMean; ++row) {
        const QString expected = row == Row::RowMaxDensity ? QStringLiteral("2.500") : QString();
        for (int col = C1; col < C1 + 3; ++col)
            EXPECT_EQ(sheet.SS1().cell(col, row), expected) << col << "," << row;
    }
    EXPECT_EQ(sheet.header().Edit1, QString());
}

TEST_F(PermeabilitySheet2Test, LayoutOfTheGrid)
{
    TousuiSiken2Logic sheet(&doc);
    sheet.MakeSS();
    const auto &g = sheet.SS1();
    EXPECT_EQ(g.colCount(), 7);
    EXPECT_EQ(g.rowCount(), 23);
    EXPECT_EQ(g.cell(C1, 0), QStringLiteral("1"));
    EXPECT_EQ(g.cell(C1 + 2, 0), QStringLiteral("3"));
    EXPECT_EQ(g.cell(1, 21), QStringLiteral("㉑"));
    EXPECT_EQ(g.cell(2, 20), QStringLiteral("透水係数　K cm/sec"));
    EXPECT_EQ(g.cell(3, 7), QStringLiteral("④－⑤"));
    EXPECT_EQ(g.cell(3, 19), QStringLiteral("⑮／(③×⑭)"));
    EXPECT_EQ(g.cell(2, 18), QString());
    EXPECT_EQ(g.spanAt(C1 + 1, Row::RowMean).cols, 3);
    EXPECT_EQ(g.alignment(2, 5), zv::platform::StringGrid::Align::Left);
    EXPECT_EQ(g.alignment(3, 5), zv::platform::StringGrid::Align::Center);
    const std::initializer_list<int> computed = {3, 6, 7, 8, 10, 11, 12, 18, 19, 20, 21, 22};
    for (int row = 1; row <= Row::RowMean; ++row) {
        const bool isComputed = std::find(computed.begin(), computed.end(), row) != computed.end();
        EXPECT_EQ(g.color(C1 + 2, row) == PermeabilityComputedColor, isComputed) << row;
        EXPECT_EQ(g.isCellEditable(C1 + 2, row), !isComputed && row != Row::RowMaxDensity) << row;
    }
}

} // namespace
