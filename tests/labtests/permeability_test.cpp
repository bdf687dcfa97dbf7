#include "labtests/tousuisiken.h"

#include "permeabilityfixture.h"
#include "platform/datetime.h"
#include "platform/error.h"

#include <QDate>

namespace {

using zv::labtests::K15MantissaExponent;
using zv::labtests::PermeabilityComputedColor;
using zv::labtests::TousuiSikenLogic;
using Row = TousuiSikenLogic::Row;

constexpr int C1 = TousuiSikenLogic::FirstSpecimenCol;

using PermeabilitySheetTest = PermeabilityTest;

// The worked specimen: thickness 5.0, diameter 10.0, head 2.0, time 15, overflow 300,
// water temperature 20 and correction factor 0.8.
void fillWorkedSpecimen(zv::platform::StringGrid &g, int col, const char *factor = "0.8")
{
    g.setCell(col, Row::RowThickness, QStringLiteral("5.0"));
    g.setCell(col, Row::RowDiameter, QStringLiteral("10.0"));
    g.setCell(col, Row::RowWaterHead, QStringLiteral("2.0"));
    g.setCell(col, Row::RowTime, QStringLiteral("15"));
    g.setCell(col, Row::RowOverflow, QStringLiteral("300"));
    g.setCell(col, Row::RowWaterTemperature, QStringLiteral("20"));
    g.setCell(col, Row::RowCorrection, QString::fromLatin1(factor));
}

TEST(K15Notation, MantissaAndExponentOfTheMean)
{
    const struct {
        double mean;
        const char *mantissa;
        const char *exponent;
    } cases[] = {
        {0.0123, "1.23", "-2"}, {0.5, "5.00", "-1"},   {1.0, "10.00", "-1"},    {12.5, "1.25", "1"},
        {0.0001, "1.00", "-4"}, {0.1, "1.00", "-1"},   {0.9999, "10.00", "-1"}, // 9.999 rounds up to 10.00
        {0.5419, "5.42", "-1"}, {100.0, "10.00", "1"}, {3.4567, "3.46", "0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mean);
        const auto n = K15MantissaExponent(c.mean);
        ASSERT_TRUE(n.has_value());
        EXPECT_EQ(n->mantissa, QString::fromLatin1(c.mantissa));
        EXPECT_EQ(n->exponent, QString::fromLatin1(c.exponent));
    }
    EXPECT_FALSE(K15MantissaExponent(0).has_value());
    EXPECT_FALSE(K15MantissaExponent(-0.5).has_value());
    EXPECT_FALSE(K15MantissaExponent(std::numeric_limits<double>::infinity()).has_value());
    EXPECT_FALSE(K15MantissaExponent(std::numeric_limits<double>::quiet_NaN()).has_value());
}

// One specimen column computed from its entered rows, with the area shown with one or
// two decimals and read back as shown.
TEST_F(PermeabilitySheetTest, KeisanComputesEachSpecimenColumn)
{
    // Results: area, 1 / 4, 6 / (3 × 5), K and K15, separated by "|".
    const struct {
        const char *name;
        int decimals;
        std::initializer_list<std::pair<int, const char *>> inputs;
        const char *results;
    } cases[] = {
        {"worked example",
         1,
         {{1, "5.0"}, {2, "10.0"}, {4, "2.0"}, {5, "15"}, {6, "300"}, {7, "20"}, {8, "0.8"}},
         "78.5|2.500|0.255|0.6375|0.5100"},
        {"area with two decimals",
         2,
         {{1, "5.0"}, {2, "10.0"}, {4, "2.0"}, {5, "15"}, {6, "300"}, {8, "0.8"}},
         "78.54|2.500|0.255|0.6375|0.5100"},
        // 400 / 785 = 0.50955 but 400 / 785.4 = 0.50929: row 10 reads the area as shown.
        {"one decimal of area",
         1,
         {{1, "5.0"}, {2, "10.0"}, {4, "2.0"}, {5, "10"}, {6, "400"}, {8, "1.0"}},
         "78.5|2.500|0.510|1.2750|1.2750"},
        {"two decimals of area",
         2,
         {{1, "5.0"}, {2, "10.0"}, {4, "2.0"}, {5, "10"}, {6, "400"}, {8, "1.0"}},
         "78.54|2.500|0.509|1.2725|1.2725"},
        {"nothing entered", 1, {}, "||||"},
        {"no water head", 1, {{1, "5.0"}, {2, "10.0"}, {4, "0"}, {5, "15"}, {6, "300"}, {8, "0.8"}}, "78.5||0.255||"},
        {"no measuring time", 1, {{1, "5.0"}, {2, "10.0"}, {4, "2.0"}, {6, "300"}, {8, "0.8"}}, "78.5|2.500|||"},
        {"no correction factor",
         1,
         {{1, "5.0"}, {2, "10.0"}, {4, "2.0"}, {5, "15"}, {6, "300"}},
         "78.5|2.500|0.255|0.6375|"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TousuiSikenLogic sheet(&doc);
        sheet.MakeSS();
        // Stale results must be replaced or emptied.
        for (int row : {3, 9, 10, 11, 12})
            sheet.SS1().setCell(C1, row, QStringLiteral("9.9"));
        fill(sheet.SS1(), C1, c.inputs);
        sheet.setUpDown1(c.decimals);
        const auto &g = sheet.SS1();
        const QStringList results = QString::fromLatin1(c.results).split(u'|');
        ASSERT_EQ(results.size(), 5);
        const int rows[] = {Row::RowArea, Row::RowHeightByHead, Row::RowFlowByAreaTime, Row::RowK, Row::RowK15};
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(g.cell(C1, rows[i]), results[i]) << "row " << rows[i];
        EXPECT_EQ(g.cell(C1, Row::RowMean), results[4]); // the only specimen
    }
    // A stored value that is no number (an older file's "10.0 cm"): the specimen's
    // results cannot be worked out again and keep what they hold, its K15 in the mean.
    TousuiSikenLogic sheet(&doc);
    sheet.MakeSS();
    auto &g = sheet.SS1();
    for (int row : {3, 9, 10, 11})
        g.setCell(C1, row, QStringLiteral("9.9"));
    g.setCell(C1, Row::RowK15, QStringLiteral("0.5100"));
    fill(g, C1, {{1, "5.0"}, {2, "10.0 cm"}, {4, "2.0"}, {5, "15"}, {6, "300"}, {8, "0.8"}});
    sheet.setUpDown1(1);
    for (int row : {3, 9, 10, 11})
        EXPECT_EQ(g.cell(C1, row), QStringLiteral("9.9")) << "row " << row;
    EXPECT_EQ(g.cell(C1, Row::RowK15), QStringLiteral("0.5100"));
    EXPECT_EQ(g.cell(C1, Row::RowMean), QStringLiteral("0.5100"));
}

// The mean is taken over the specimens with a K15; the result line shows it as mantissa
// and power of ten.  Deleting every value empties the derived cells, the mean and the
// result line, which would otherwise show a result the grid no longer has.
TEST_F(PermeabilitySheetTest, MeanOverTheSpecimensWithResultsAndTheResultLine)
{
    TousuiSikenLogic sheet(&doc);
    sheet.MakeSS();
    auto &g = sheet.SS1();
    fillWorkedSpecimen(g, C1);            // K15 0.5100
    fillWorkedSpecimen(g, C1 + 1, "0.9"); // 0.6375 × 0.9 = 0.57375 → 0.5738
    fillWorkedSpecimen(g, C1 + 2, "");    // no factor: no K15
    int changes = 0;
    QObject::connect(&sheet, &TousuiSikenLogic::changed, [&] { ++changes; });
    sheet.Keisan();
    EXPECT_EQ(g.cell(C1 + 1, Row::RowK15), QStringLiteral("0.5738"));
    EXPECT_EQ(g.cell(C1 + 2, Row::RowK), QStringLiteral("0.6375"));
    EXPECT_EQ(g.cell(C1 + 2, Row::RowK15), QString());
    EXPECT_EQ(g.cell(C1 + 2, Row::RowMean), QStringLiteral("0.5419")); // merged over the three
    EXPECT_EQ(sheet.header().Edit3, QStringLiteral("5.42"));
    EXPECT_EQ(sheet.header().Edit4, QStringLiteral("-1"));
    EXPECT_GT(changes, 0);

    g.setSelection(QRect(C1, 1, 3, Row::RowMean));
    sheet.deleteCommand();
    for (int row = 1; row <= Row::RowMean; ++row) {
        for (int col = C1; col < C1 + 3; ++col)
            EXPECT_EQ(g.cell(col, row), QString()) << col << "," << row;
    }
    EXPECT_EQ(sheet.header().Edit3, QString());
    EXPECT_EQ(sheet.header().Edit4, QString());
}

// Cut, paste and delete recompute the sheet; copy does not.
TEST_F(PermeabilitySheetTest, GridCommandsRecomputeExceptCopy)
{
    TousuiSikenLogic sheet(&doc);
    sheet.MakeSS();
    auto &g = sheet.SS1();
    fillWorkedSpecimen(g, C1);
    sheet.Keisan();
    ASSERT_EQ(g.cell(C1, Row::RowHeightByHead), QStringLiteral("2.500"));

    g.setCell(C1, Row::RowThickness, QStringLiteral("6.0")); // typed, not yet computed
    g.setCurrentCell(C1, Row::RowThickness);
    EXPECT_EQ(sheet.copyCommand(), QStringLiteral("6.0"));
    EXPECT_EQ(g.cell(C1, Row::RowHeightByHead), QStringLiteral("2.500"));

    g.setCurrentCell(C1, Row::RowWaterHead);
    EXPECT_EQ(sheet.cutCommand(), QStringLiteral("2.0"));
    EXPECT_EQ(g.cell(C1, Row::RowHeightByHead), QString());
    EXPECT_EQ(g.cell(C1, Row::RowMean), QString());

    sheet.pasteCommand(QStringLiteral("3.0"));
    EXPECT_EQ(g.cell(C1, Row::RowHeightByHead), QStringLiteral("2.000"));
    EXPECT_EQ(g.cell(C1, Row::RowK), QStringLiteral("0.5100"));
}

TEST(PermeabilitySheet, PositionOfTheAreaDecimals)
{
    const struct {
        const char *stored;
        int position;
    } cases[] = {{"1", 1}, {"2", 2}, {"0", 1}, {"-3", 1}, {"3", 2}, {"abc", 1}, {"", 1}, {"1.5", 1}};
    for (const auto &c : cases)
        EXPECT_EQ(TousuiSikenLogic::positionOf(QString::fromLatin1(c.stored)), c.position) << c.stored;
}

// The decimals of the area go into the design with every calculation, also when the
// step is left without "次へ＞"; a showing starts from the stored value ("1" when none,
// and one of 1 and 2 whatever the file held).
TEST_F(PermeabilitySheetTest, AreaDecimalsFollowTheDesign)
{
    auto &t = doc.IHaigosekkei.TousuiSiken;
    t.HeikinChokkei[0] = QStringLiteral("10.0");
    const struct {
        const char *stored;
        int position;
        const char *area;
    } cases[] = {{"", 1, "78.5"}, {"1", 1, "78.5"}, {"2", 2, "78.54"}, {"7", 2, "78.54"}, {"x", 1, "78.5"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        t.DanmenKeta = QString::fromLatin1(c.stored);
        TousuiSikenLogic sheet; // the session's design
        sheet.formShown();
        EXPECT_EQ(sheet.UpDown1(), c.position);
        EXPECT_EQ(t.DanmenKeta, QString::number(c.position));
        EXPECT_EQ(sheet.SS1().cell(C1, Row::RowArea), QString::fromLatin1(c.area));
    }

    TousuiSikenLogic sheet;
    t.DanmenKeta = QStringLiteral("2");
    TousuiSikenLogic created; // takes the stored value when created
    EXPECT_EQ(created.UpDown1(), 2);
    sheet.formShown();
    sheet.setUpDown1(1);
    EXPECT_EQ(t.DanmenKeta, QStringLiteral("1"));
    sheet.setUpDown1(5);
    EXPECT_EQ(sheet.UpDown1(), 2);
    EXPECT_EQ(t.DanmenKeta, QStringLiteral("2"));
}

// Showing the sheet fills it from TousuiSiken (binder content from the set binder
// content) and recomputes; "次へ＞" stores boxes and grid back.
TEST_F(PermeabilitySheetTest, RecordRoundTrip)
{
    auto &rec = doc.IHaigosekkei;
    auto &t = rec.TousuiSiken;
    rec.SekkeiAsRyo = QStringLiteral("4.8");
    t.Asryo = QStringLiteral("5.5");
    t.Hiduke = zv::platform::dateTimeOf(QDate(2024, 5, 1));
    t.Sikensya = QStringLiteral("髙橋①");
    t.K15Heikin = QStringLiteral("9.9999"); // stale: recomputed
    t.DanmenKeta = QStringLiteral("1");
    const char *entered[][3] = {{"5.0", "5.1", "5.2"}, {"10.0", "10.0", "10.0"}, {"2.0", "2.0", "2.0"},
                                {"15", "15", "15"},    {"300", "300", ""},       {"20", "21", "22"},
                                {"0.8", "0.8", "0.8"}};
    for (int s = 0; s < 3; ++s) {
        t.HeikinAtu[s] = QString::fromLatin1(entered[0][s]);
        t.HeikinChokkei[s] = QString::fromLatin1(entered[1][s]);
        t.WaterHead[s] = QString::fromLatin1(entered[2][s]);
        t.SokuteiJikan[s] = QString::fromLatin1(entered[3][s]);
        t.EtuRyuRyo[s] = QString::fromLatin1(entered[4][s]);
        t.Suion[s] = QString::fromLatin1(entered[5][s]);
        t.Hoseikeisu[s] = QString::fromLatin1(entered[6][s]);
        t.K[s] = QStringLiteral("stale");
    }

    TousuiSikenLogic sheet;
    sheet.formShown();
    EXPECT_EQ(sheet.header().Edit1, QStringLiteral("4.8"));
    EXPECT_EQ(sheet.header().Edit2, QStringLiteral("2024/05/01"));
    EXPECT_EQ(sheet.header().ComboBox1, QStringLiteral("髙橋①"));
    const auto &g = sheet.SS1();
    EXPECT_EQ(g.cell(C1, Row::RowK15), QStringLiteral("0.5100"));
    EXPECT_EQ(g.cell(C1 + 1, Row::RowHeightByHead), QStringLiteral("2.550"));
    EXPECT_EQ(g.cell(C1 + 2, Row::RowK), QString()); // no overflow
    // 5.1 / 2 = 2.550 → K 0.6503 → K15 0.5202; mean of 0.5100 and 0.5202.
    EXPECT_EQ(g.cell(C1, Row::RowMean), QStringLiteral("0.5151"));

    sheet.header().Edit1 = QStringLiteral("4.9");
    sheet.header().Edit2 = QStringLiteral("2024-06-02");
    sheet.header().ComboBox1 = QStringLiteral("佐藤");
    sheet.nextCommand();
    EXPECT_EQ(t.Asryo, QStringLiteral("4.9"));
    EXPECT_EQ(zv::platform::dateOf(t.Hiduke), QDate(2024, 6, 2));
    EXPECT_EQ(t.Sikensya, QStringLiteral("佐藤"));
    EXPECT_EQ(t.K15Heikin, QStringLiteral("0.5151"));
    EXPECT_EQ(t.Danmenseki, (zv::document::Texts<3>{"78.5", "78.5", "78.5"}));
    EXPECT_EQ(t.K, (zv::document::Texts<3>{"0.6375", "0.6503", ""}));
    EXPECT_EQ(t.K15, (zv::document::Texts<3>{"0.5100", "0.5202", ""}));
    EXPECT_EQ(t.Suion, (zv::document::Texts<3>{"20", "21", "22"}));
    EXPECT_EQ(t.DanmenKeta, QStringLiteral("1"));

    // A stored record shows again exactly as it was stored.
    const zv::document::TITousuiSiken stored = t;
    TousuiSikenLogic again;
    again.formShown();
    again.nextCommand();
    zv::document::TITousuiSiken expected = stored;
    expected.Asryo = rec.SekkeiAsRyo; // the box shows the set binder content
    EXPECT_EQ(t, expected);
}

TEST_F(PermeabilitySheetTest, TestDateBoxes)
{
    auto &t = doc.IHaigosekkei.TousuiSiken;
    TousuiSikenLogic sheet;
    sheet.formShown();
    EXPECT_EQ(sheet.header().Edit2, QString()); // no date stored
    const struct {
        const char *typed;
        QDate date;
    } cases[] = {{"2023/12/31", QDate(2023, 12, 31)}, {"2023-01-05", QDate(2023, 1, 5)}, {"", QDate()}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        sheet.header().Edit2 = QString::fromUtf8(c.typed);
        sheet.CopyFromForm();
        if (c.date.isValid())
            EXPECT_EQ(zv::platform::dateOf(t.Hiduke), c.date);
        else
            EXPECT_EQ(t.Hiduke, 0);
    }
    // A date that cannot be read is refused and nothing of the sheet is stored.
    sheet.header().Edit2 = QStringLiteral("2023/12/31");
    sheet.CopyFromForm();
    const auto stored = t;
    sheet.header().Edit1 = QStringLiteral("9.9");
    for (const char *unreadable : {"あした", "2023/13/01"}) {
        SCOPED_TRACE(unreadable);
        sheet.header().Edit2 = QString::fromUtf8(unreadable);
        EXPECT_THROW(sheet.nextCommand(), zv::platform::Error);
        EXPECT_EQ(t, stored);
    }
}

TEST_F(PermeabilitySheetTest, LayoutOfTheGrid)
{
    TousuiSikenLogic sheet(&doc);
    sheet.MakeSS();
    const auto &g = sheet.SS1();
    EXPECT_EQ(g.colCount(), 5);
    EXPECT_EQ(g.rowCount(), 14);
    EXPECT_EQ(g.cell(1, 1), QStringLiteral("①供試体の平均厚さ"));
    EXPECT_EQ(g.cell(1, 8), QStringLiteral("⑧水温T℃における補正係数"));
    EXPECT_EQ(g.cell(1, 10), QStringLiteral("⑩【⑥/(③×⑤)】"));
    EXPECT_EQ(g.cell(1, 13), QStringLiteral("⑬ K15の平均値"));
    EXPECT_EQ(g.spanAt(C1 + 2, Row::RowMean).cols, 3);
    for (int row = 1; row <= Row::RowMean; ++row) {
        const bool computed = row == 3 || row >= 9;
        EXPECT_EQ(g.color(C1 + 1, row) == PermeabilityComputedColor, computed) << row;
        EXPECT_EQ(g.isCellEditable(C1 + 1, row), !computed) << row;
        EXPECT_FALSE(g.isCellEditable(1, row));
    }
}

} // namespace
