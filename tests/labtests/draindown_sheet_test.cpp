#include "draindown_fixture.h"

#include "document/shimei.h"
#include "labtests/dareshiken.h"
#include "platform/error.h"
#include "platform/numberformat.h"
#include "platform/xmldocument.h"

#include <QDate>
#include <QDomElement>
#include <QFile>
#include <QStringDecoder>

#include <sys/stat.h>

#include <functional>
#include <vector>

namespace {

using zv::document::TIDareSiken;
using zv::labtests::DareShikenLogic;
using zv::labtests::DareZeroMass;
using zv::platform::CanvasOp;
using zv::support::TMGraph;
using zv::support::TShiftState;
using L = DareShikenLogic;

class DrainDownSheetTest : public DrainDownTest {
protected:
    RecordingSheetGraph chart;
    DareShikenLogic sheet{chart};

    QString cell(int col, int row) const { return sheet.grid().cell(col, row); }
    void set(int col, int row, const QString &text) { sheet.grid().setCell(col, row, text); }
    // One specimen's entered masses: container before, with sample, after.
    void specimen(int page, int j, const QString &before, const QString &withSample, const QString &after)
    {
        const int r = L::firstRow(page) + j;
        set(L::ColUkezara, r, before);
        set(L::ColUkePlusSiryo, r, withSample);
        set(L::ColBat, r, after);
    }
    // A page with a binder content and a mean loss rate, as the chart reads them.
    void pagePoint(int page, const QString &asRyo, const QString &mean)
    {
        set(L::ColAsRyo, L::firstRow(page), asRyo);
        set(L::ColDare, L::averageRow(page), mean);
    }
};

TEST_F(DrainDownSheetTest, GridLayoutHasTenPagesOfFiveSpecimensAndAMeanRow)
{
    const auto &g = sheet.grid();
    EXPECT_EQ(g.colCount(), 8);
    EXPECT_EQ(g.rowCount(), 62);
    EXPECT_EQ(g.fixedRows(), 2);
    EXPECT_EQ(g.cell(1, 0), QStringLiteral("\r\rﾊﾞｲﾝﾀﾞ量"));
    EXPECT_EQ(g.spanAt(1, 1).row, 0);
    EXPECT_EQ(g.cell(7, 0), QStringLiteral("⑥"));
    EXPECT_EQ(g.cell(4, 1), QStringLiteral("試料質量"));
    EXPECT_EQ(g.cell(7, 1), QStringLiteral("損失率"));
    EXPECT_EQ(g.cell(0, 2), QStringLiteral("1"));
    EXPECT_EQ(g.cell(0, 61), QStringLiteral("60"));
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const auto span = g.spanAt(1, 6 * i + 4);
        EXPECT_EQ(span.row, 6 * i + 2);
        EXPECT_EQ(span.rows, 5);
        EXPECT_EQ(g.cell(1, 6 * i + 7), QStringLiteral("平均"));
        EXPECT_EQ(g.color(1, 6 * i + 2), zv::platform::gridcolor::rgb(128, 255, 128));
        EXPECT_EQ(g.color(5, 6 * i + 7), zv::platform::gridcolor::rgb(128, 255, 128));
        EXPECT_EQ(g.color(6, 6 * i + 3), zv::platform::gridcolor::rgb(196, 255, 255));
        EXPECT_FALSE(g.color(5, 6 * i + 3).has_value());
    }
    EXPECT_EQ(g.alignment(3, 1), zv::platform::StringGrid::Align::Center);
    EXPECT_EQ(g.alignment(3, 9), zv::platform::StringGrid::Align::Right);
    EXPECT_EQ(DareShikenLogic::pageTopRow(1), 2);
    EXPECT_EQ(DareShikenLogic::pageTopRow(10), 56);
}

// One specimen row: sample mass = with sample − before (one decimal), residue = after −
// before (one decimal), loss rate = residue / sample mass as shown × 100 (two decimals).
// Empty and malformed cells give no result; a sample mass that reads 0 gives no loss
// rate.
TEST_F(DrainDownSheetTest, SpecimenArithmetic)
{
    struct Case {
        const char *what;
        QString before, withSample, mass, after;
        QString expMass, expResidue, expLoss;
        bool zeroMass;
        const char *named = nullptr; // the value the status text names
    };
    const QString E;
    const Case cases[] = {
        {"worked example", "100.0", "600.0", E, "104.5", "500.0", "4.5", "0.90", false},
        {"nothing entered", E, E, E, E, E, E, E, false},
        {"loss from the mass as shown", "100.0", "110.06", E, "105.0", "10.1", "5.0", "49.50", false},
        {"container lighter after", "100.0", "600.0", E, "99.0", "500.0", "-1.0", "-0.20", false},
        // A unit after a mass is ignored, blanks and full-width digits are read; a text
        // that holds no number is no value, as a missing one.
        {"units and blanks cleaned off", "100.0 g", " 600.0g", E, "104.5 g", "500.0", "4.5", "0.90", false},
        {"full-width digits", "100.0 ", " ６００．０", E, "１０４．５ ｇ", "500.0", "4.5", "0.90", false},
        {"malformed mass is no value", "100.0", "abc", E, "104.5", E, "4.5", E, false, "4ページ3番の容器+試料「abc」"},
        // A result needs every input of its formula: a missing one is not read as 0.
        {"only the first container", "100.0", E, E, E, E, E, E, false},
        {"no container after", "100.0", "600.0", E, E, "500.0", E, E, false},
        {"no container with sample", "100.0", E, E, "104.5", E, "4.5", E, false},
        {"a mass left without entries is emptied", E, E, "500.0", E, E, E, E, false},
        {"equal containers", "100.0", "100.0", E, "100.4", "0.0", "0.4", E, true},
        {"mass below 0.05 reads 0", "100.0", "100.04", E, "100.0", "0.0", "0.0", E, true},
        {"all zero", "0", "0", E, "0", "0.0", "0.0", E, true},
        {"zero mass typed by hand", E, E, "0", "3", E, E, E, false},
        // Commas as a design file may hold them: a thousands comma reads without it, a
        // comma for a decimal point makes no value (read leniently it gave 13199).
        {"thousands comma", "319.9", "1,319.9", E, "324.4", "1000.0", "4.5", "0.45", false},
        {"decimal comma is no value", "319.9", "1319,9", E, "324.4", E, "4.5", E, false,
         "4ページ3番の容器+試料「1319,9」"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        sheet.FormClear();
        const int r = L::firstRow(3) + 2; // page 4, third specimen
        specimen(3, 2, c.before, c.withSample, c.after);
        set(L::ColSiryo, r, c.mass);
        set(L::ColDare, r, QStringLiteral("9.99")); // a former result
        sheet.Keisan();
        EXPECT_EQ(cell(L::ColSiryo, r), c.expMass);
        EXPECT_EQ(cell(L::ColZanryu, r), c.expResidue);
        EXPECT_EQ(cell(L::ColDare, r), c.expLoss);
        if (c.zeroMass) {
            EXPECT_EQ(sheet.zeroMass(), (std::vector<DareZeroMass>{{3, 2}}));
            EXPECT_EQ(sheet.statusText(), QStringLiteral("試料質量が0のため損失率を計算できません：4ページの3番"));
        } else {
            EXPECT_TRUE(sheet.zeroMass().empty());
            EXPECT_EQ(sheet.statusText(), c.named ? QStringLiteral("数値として読めない値は計算に使っていません：") +
                                                        QString::fromUtf8(c.named)
                                                  : QString());
        }
    }
}

// A specimen with a zero sample mass does not stop the calculation: later specimens and
// pages are computed, and the page means leave that specimen out.
TEST_F(DrainDownSheetTest, ZeroMassDoesNotStopTheRest)
{
    specimen(0, 0, "100.0", "100.0", "100.0");
    specimen(0, 1, "100.0", "600.0", "104.5");
    specimen(1, 0, "100.0", "600.0", "101.0");
    sheet.Keisan();
    EXPECT_EQ(cell(L::ColDare, L::firstRow(0)), QString());
    EXPECT_EQ(cell(L::ColDare, L::firstRow(0) + 1), QStringLiteral("0.90"));
    EXPECT_EQ(cell(L::ColDare, L::averageRow(0)), QStringLiteral("0.90"));
    EXPECT_EQ(cell(L::ColDare, L::firstRow(1)), QStringLiteral("0.20"));
    EXPECT_EQ(cell(L::ColDare, L::averageRow(1)), QStringLiteral("0.20"));
    EXPECT_EQ(sheet.zeroMass(), (std::vector<DareZeroMass>{{0, 0}}));

    // Fixing the masses clears the report.
    specimen(0, 0, "100.0", "600.0", "100.0");
    sheet.Keisan();
    EXPECT_TRUE(sheet.zeroMass().empty());
    EXPECT_EQ(cell(L::ColDare, L::averageRow(0)), QStringLiteral("0.45"));
}

TEST_F(DrainDownSheetTest, PageMeanCountsTheSpecimensThatHaveASample)
{
    const int avg = L::averageRow(2);
    // Specimens 1, 2 and 4 entered, 3 left empty: the mean of the three loss rates.
    specimen(2, 0, "100.0", "600.0", "104.5"); // 0.90
    specimen(2, 1, "100.0", "600.0", "105.5"); // 1.10
    specimen(2, 3, "100.0", "600.0", "102.5"); // 0.50
    set(L::ColUkezara, avg, QStringLiteral("x"));
    set(L::ColZanryu, avg, QStringLiteral("y"));
    sheet.Keisan();
    EXPECT_EQ(cell(L::ColDare, avg), QStringLiteral("0.83"));
    for (int c = L::ColUkezara; c < L::ColDare; ++c)
        EXPECT_EQ(cell(c, avg), QString()) << c;

    // No drain-down at all is a mean of 0.00, not the former mean.
    for (int j : {0, 1, 3})
        set(L::ColBat, L::firstRow(2) + j, QStringLiteral("100.0"));
    sheet.Keisan();
    EXPECT_EQ(cell(L::ColDare, avg), QStringLiteral("0.00"));

    // Specimens without a positive sample mass do not count; with none left the mean row
    // is empty, not a former mean.
    sheet.FormClear();
    specimen(2, 0, "100.0", "100.0", "104.5");
    specimen(2, 1, "600.0", "100.0", "104.5");
    set(L::ColDare, avg, QStringLiteral("1.23"));
    set(L::ColUkezara, avg, QStringLiteral("x"));
    sheet.Keisan();
    EXPECT_EQ(cell(L::ColDare, avg), QString());
    EXPECT_EQ(cell(L::ColUkezara, avg), QString());

    // Emptying the entered cells of the specimens empties their results and the mean.
    sheet.FormClear();
    specimen(2, 0, "100.0", "600.0", "104.5");
    sheet.Keisan();
    EXPECT_EQ(cell(L::ColDare, avg), QStringLiteral("0.90"));
    sheet.grid().setSelection(QRect(2, L::firstRow(2), 6, 5));
    sheet.grid().clearSelectionCells();
    sheet.Keisan();
    for (int c = L::ColUkezara; c <= L::ColDare; ++c)
        EXPECT_EQ(cell(c, L::firstRow(2)), QString()) << c;
    EXPECT_EQ(cell(L::ColDare, avg), QString());
}

// The chart plots every page that has a binder content, in order of binder content, with
// the fixed ranges around the data.
TEST_F(DrainDownSheetTest, ChartPlotsThePagesWithABinderContent)
{
    struct Case {
        const char *what;
        std::vector<std::tuple<int, QString, QString>> pages; // page, binder content, mean
        std::vector<zv::support::TGraphPoint> points;
        double xMin, xMax, yMin, yMax;
    };
    const Case cases[] = {
        {"pages 1 and 3, sorted",
         {{0, "4.5", "0.20"}, {1, "", "5.00"}, {2, "4.0", "0.10"}},
         {{4.0, 0.10}, {4.5, 0.20}},
         3.5,
         5.0,
         0,
         1.20},
        {"lower bound above 0", {{0, "5.0", "5.00"}, {4, "4.0", "3.00"}}, {{4.0, 3.0}, {5.0, 5.0}}, 3.5, 5.5, 2.0, 6.0},
        {"a page without mean plots at 0",
         {{0, "4.0", ""}, {1, "5.0", "0.50"}},
         {{4.0, 0.0}, {5.0, 0.5}},
         3.5,
         5.5,
         0,
         1.5},
        // A binder content or a mean that is no number gives no point, not one at 0.
        {"values that are no number",
         {{0, "x", "0.20"}, {1, "4.5", "x"}, {2, "4.0", "0.10"}, {3, "5.0", "0.30"}, {4, "-", "0.40"}},
         {{4.0, 0.10}, {5.0, 0.30}},
         3.5,
         5.5,
         0,
         1.30},
        {"equal binder contents keep page order",
         {{0, "4.0", "0.30"}, {1, "4.0", "0.20"}},
         {{4.0, 0.3}, {4.0, 0.2}},
         3.5,
         4.5,
         0,
         1.3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        RecordingSheetGraph g;
        DareShikenLogic s(g);
        for (const auto &[page, asRyo, mean] : c.pages) {
            s.grid().setCell(L::ColAsRyo, L::firstRow(page), asRyo);
            s.grid().setCell(L::ColDare, L::averageRow(page), mean);
        }
        s.DrawGraph();
        ASSERT_EQ(g.DataCount(), int(c.points.size()));
        for (size_t i = 0; i < c.points.size(); ++i) {
            EXPECT_DOUBLE_EQ(g.PVal[i].X, c.points[i].X) << i;
            EXPECT_DOUBLE_EQ(g.PVal[i].Y, c.points[i].Y) << i;
            EXPECT_EQ(g.TVal[i], g.PVal[i]) << i;
            EXPECT_DOUBLE_EQ(s.TvalPosX()[i], c.points[i].X) << i;
        }
        EXPECT_TRUE(g.ErVLine);
        EXPECT_DOUBLE_EQ(g.XMin, c.xMin);
        EXPECT_DOUBLE_EQ(g.XMax, c.xMax);
        EXPECT_DOUBLE_EQ(g.YMin, c.yMin);
        EXPECT_DOUBLE_EQ(g.YMax, c.yMax);
        EXPECT_DOUBLE_EQ(g.MinX(), c.xMin);
        EXPECT_DOUBLE_EQ(g.MaxY(), c.yMax);
        EXPECT_FALSE(g.LagCheck);
        EXPECT_EQ(g.CrossStr, QStringLiteral("ダレ"));
        EXPECT_EQ(g.CrossStrPos, 1);
        EXPECT_FALSE(g.cv.ops(CanvasOp::Line).empty());
    }
}

// A stored test whose binder content or mean is no number: the sheet names the values
// (and the masses that are no number) in its status text and message, plots neither
// page, and the markers an earlier version stored for every page with a binder content
// are taken to their pages, so storing the sheet keeps each plotted page's marker.
TEST_F(DrainDownSheetTest, StoredValuesThatAreNoNumberAreNamedAndNotPlotted)
{
    auto &D = doc.IHaigosekkei.DareSiken[1];
    D.SikenData[0].AsRyo = QStringLiteral("4.0");
    D.SikenData[0].Dare[5] = QStringLiteral("0.10");
    D.SikenData[1].AsRyo = QStringLiteral("x");
    D.SikenData[1].Dare[5] = QStringLiteral("0.20");
    D.SikenData[2].AsRyo = QStringLiteral("4.5");
    D.SikenData[2].Dare[5] = QStringLiteral("0,3");
    D.SikenData[2].Ukezara[1] = QStringLiteral("x");
    D.SikenData[3].AsRyo = QStringLiteral("5.0");
    D.SikenData[3].Dare[5] = QStringLiteral("0.40");
    // Chart order then: x (at 0), 4.0, 4.5 (at 0 %), 5.0; the user dragged 5.0's marker.
    D.GraphPosX = {0, 4.0, 4.5, 5.0};
    D.GraphPosY = {0.20, 0.10, 0, 0.45};

    sheet.Number = 1;
    sheet.FormShow(doc);
    ASSERT_EQ(chart.DataCount(), 2);
    EXPECT_DOUBLE_EQ(chart.PVal[0].X, 4.0);
    EXPECT_DOUBLE_EQ(chart.PVal[1].X, 5.0);
    EXPECT_DOUBLE_EQ(chart.TVal[1].Y, 0.45);
    const QString message = sheet.unreadableMessage();
    EXPECT_TRUE(message.startsWith(QStringLiteral("次の値は数値として読めないため"))) << message.toStdString();
    for (const char *named :
         {"2ページのバインダ量「x」", "3ページ2番の試験前容器「x」", "3ページの損失率の平均「0,3」"})
        EXPECT_TRUE(message.contains(QString::fromUtf8(named))) << named;
    EXPECT_TRUE(sheet.statusText().contains(QStringLiteral("2ページのバインダ量「x」")));

    sheet.DareSaveToDoc(doc, 1);
    EXPECT_EQ(D.GraphPosX, (std::array<double, 10>{4.0, 5.0}));
    EXPECT_EQ(D.GraphPosY, (std::array<double, 10>{0.10, 0.45}));
    // Shown again, the markers are the plotted pages' own.
    sheet.FormClear();
    sheet.FormShow(doc);
    ASSERT_EQ(chart.DataCount(), 2);
    EXPECT_DOUBLE_EQ(chart.TVal[1].Y, 0.45);
}

// The placed intersection is the optimum binder content: it is labelled on the chart and
// shown in Edit7 with one decimal.  Without pages the chart is emptied.
TEST_F(DrainDownSheetTest, IntersectionGivesTheOptimumAndAnEmptySheetClearsTheChart)
{
    pagePoint(0, "4.0", "0.10");
    pagePoint(1, "5.0", "0.20");
    pagePoint(2, "6.0", "1.50");
    chart.CrossPosX = {TMGraph::ToCrossPos(4.0), TMGraph::ToCrossPos(5.26), TMGraph::ToCrossPos(6.0)};
    chart.CrossPosY = {TMGraph::ToCrossPos(0.1), TMGraph::ToCrossPos(0.25), TMGraph::ToCrossPos(1.5)};
    sheet.boxes().SaitekiAsRyo = QStringLiteral("typed");
    sheet.DrawGraph();
    EXPECT_EQ(sheet.boxes().SaitekiAsRyo, QStringLiteral("5.3"));
    EXPECT_TRUE(chart.cv.texts().contains(QStringLiteral("ダレの変曲点= 5.3")));

    // Without a placed intersection Edit7 keeps its text.
    chart.CrossPosX.fill(0);
    sheet.boxes().SaitekiAsRyo = QStringLiteral("4.8");
    chart.cv.clearOps();
    sheet.grid().clearTexts(QRect(1, 2, 7, 60));
    sheet.MakeSS();
    sheet.DrawGraph();
    EXPECT_EQ(chart.DataCount(), 0);
    EXPECT_EQ(sheet.boxes().SaitekiAsRyo, QStringLiteral("4.8"));
    const auto fills = chart.cv.ops(CanvasOp::FillRect);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].rect, RecordingSheetGraph::kRect);
    EXPECT_EQ(fills[0].brush.color, zv::platform::clWhite);
    EXPECT_TRUE(chart.cv.ops(CanvasOp::Line).empty());
}

TIDareSiken sampleRecord()
{
    TIDareSiken D;
    D.Hiduke = zv::platform::dateTimeOf(QDate(2024, 5, 7));
    D.Sikensya = QStringLiteral("高橋");
    D.BinderName = QStringLiteral("改質II型");
    D.KanetuOndo = QStringLiteral("175");
    D.KongoOndo = QStringLiteral("170");
    D.YoujoOndo = QStringLiteral("165");
    D.Youto = QStringLiteral("表層");
    D.YoujoJikan = QStringLiteral("1h");
    D.SaitekiAsRyo = QStringLiteral("4.9");
    for (int i = 0; i < 3; ++i) {
        auto &P = D.SikenData[size_t(i)];
        P.AsRyo = QString::number(4.0 + 0.5 * i, 'f', 1);
        for (int j = 0; j < 6; ++j) {
            const QString tag = QStringLiteral("%1.%2").arg(i).arg(j);
            P.Ukezara[size_t(j)] = QStringLiteral("1") + tag;
            P.UkePlusSiryo[size_t(j)] = QStringLiteral("2") + tag;
            P.Siryo[size_t(j)] = QStringLiteral("3") + tag;
            P.Bat[size_t(j)] = QStringLiteral("4") + tag;
            P.Zanryu[size_t(j)] = QStringLiteral("5") + tag;
            P.Dare[size_t(j)] = QStringLiteral("6") + tag;
        }
    }
    D.SikenData[9].AsRyo = QStringLiteral("7.0"); // the last page too
    D.SikenData[9].Dare[5] = QStringLiteral("2.00");
    // Markers on the four plotted points; the ones beyond them are stored as 0.
    D.GraphPosX = {4.1, 4.5, 5.0, 7.0};
    D.GraphPosY = {0.3, 0.4, 0.5, 2.1};
    D.LinePosX = {4.2, 4.8612, 5.5};
    D.LinePosY = {0.1, 0.2, 1.25};
    D.Bikou = QStringLiteral("一行目\t二行目\t");
    return D;
}

// Showing loads DareSiken[Number] without recomputing; "次へ >" stores the sheet back.
TEST_F(DrainDownSheetTest, RecordRoundTrip)
{
    const TIDareSiken D = sampleRecord();
    doc.IHaigosekkei.DareSiken[2] = D;
    sheet.Number = 2;
    sheet.FormShow(doc);

    const auto &b = sheet.boxes();
    EXPECT_EQ(b.Hiduke, QStringLiteral("2024/05/07"));
    EXPECT_EQ(b.Sikensya, QStringLiteral("高橋"));
    EXPECT_EQ(b.SaitekiAsRyo, QStringLiteral("4.9"));
    EXPECT_EQ(b.Bikou, (QStringList{QStringLiteral("一行目"), QStringLiteral("二行目")}));
    EXPECT_EQ(cell(L::ColAsRyo, L::firstRow(1) + 3), QStringLiteral("4.5")); // merged
    EXPECT_EQ(cell(L::ColUkezara, L::firstRow(1) + 2), QStringLiteral("11.2"));
    EXPECT_EQ(cell(L::ColDare, L::averageRow(2)), QStringLiteral("62.5")); // as stored
    EXPECT_EQ(cell(L::ColSiryo, L::firstRow(0)), QStringLiteral("30.0"));  // not recomputed
    EXPECT_EQ(chart.DataCount(), 4);
    EXPECT_DOUBLE_EQ(chart.TVal[0].X, 4.1);
    EXPECT_EQ(chart.CrossPosX[1], 48612);

    zv::document::TLumivex other;
    sheet.DareSaveToDoc(other, 2);
    EXPECT_EQ(other.IHaigosekkei.DareSiken[2], D);
    EXPECT_EQ(other.IHaigosekkei.DareSiken[0], TIDareSiken{});
    EXPECT_EQ(other.IHaigosekkei.DareSiken[1], TIDareSiken{});
}

// Values the boxes hold in other shapes: no date, an unreadable remark tail, a typed
// optimum without intersection, markers beyond the plotted points.
TEST_F(DrainDownSheetTest, SavingNormalisesWhatTheBoxesCannotHold)
{
    TIDareSiken D;
    D.SikenData[0].AsRyo = QStringLiteral("4.0");
    D.GraphPosX[5] = 9.0; // no plotted point of that index
    D.Bikou = QStringLiteral("a\tb");
    doc.IHaigosekkei.DareSiken[0] = D;
    sheet.FormShow(doc);
    EXPECT_EQ(sheet.boxes().Hiduke, QString());
    EXPECT_EQ(sheet.boxes().Bikou, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));

    sheet.boxes().SaitekiAsRyo = QStringLiteral("4.7"); // typed, no intersection placed
    sheet.NextCommand(doc);
    const TIDareSiken &S = doc.IHaigosekkei.DareSiken[0];
    EXPECT_EQ(S.Hiduke, 0);
    EXPECT_EQ(S.Bikou, QStringLiteral("a\tb\t"));
    EXPECT_EQ(S.GraphPosX[5], 0);
    EXPECT_DOUBLE_EQ(S.GraphPosX[0], 4.0);
    EXPECT_EQ(S.SaitekiAsRyo, QStringLiteral("4.7"));

    // The typed optimum is still there at the next showing.
    RecordingSheetGraph g2;
    DareShikenLogic again(g2);
    again.FormShow(doc);
    EXPECT_EQ(again.boxes().SaitekiAsRyo, QStringLiteral("4.7"));
}

// A design written by an older version holds masses with their unit and a binder content
// with a percent sign: the sheet shows them as stored and computes from their numbers,
// the page mean and the chart point included.
TEST_F(DrainDownSheetTest, StoredMassesWithUnitsGiveTheirResults)
{
    TIDareSiken D;
    auto &page = D.SikenData[0];
    page.AsRyo = QStringLiteral("4.5 %");
    const char *before[] = {"100.0 g", "100.0", "1,000.0"};
    const char *withSample[] = {"600.0 g", "600.0", "1,500.0"};
    const char *after[] = {"104.5 g", "104.0g", "1,005.5 g"};
    for (size_t j = 0; j < 3; ++j) {
        page.Ukezara[j] = QString::fromUtf8(before[j]);
        page.UkePlusSiryo[j] = QString::fromUtf8(withSample[j]);
        page.Bat[j] = QString::fromUtf8(after[j]);
    }
    doc.IHaigosekkei.DareSiken[0] = D;
    sheet.FormShow(doc);
    EXPECT_EQ(cell(L::ColBat, L::firstRow(0)), QStringLiteral("104.5 g")); // shown as stored
    sheet.Keisan();
    sheet.DrawGraph();
    const QString expected[][3] = {{"500.0", "4.5", "0.90"}, {"500.0", "4.0", "0.80"}, {"500.0", "5.5", "1.10"}};
    for (int j = 0; j < 3; ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(cell(L::ColSiryo, L::firstRow(0) + j), expected[j][0]);
        EXPECT_EQ(cell(L::ColZanryu, L::firstRow(0) + j), expected[j][1]);
        EXPECT_EQ(cell(L::ColDare, L::firstRow(0) + j), expected[j][2]);
    }
    EXPECT_EQ(cell(L::ColDare, L::averageRow(0)), QStringLiteral("0.93"));
    ASSERT_EQ(chart.DataCount(), 1);
    EXPECT_DOUBLE_EQ(chart.PVal[0].X, 4.5);
    EXPECT_DOUBLE_EQ(chart.PVal[0].Y, 0.93);
}

// "次へ >" registers the tester (kept as it is when registered already) and refuses a
// date it cannot read or a tester name that cannot be a file name, writing nothing.
TEST_F(DrainDownSheetTest, NextRegistersTheTesterAndRefusesUnreadableInput)
{
    sheet.Number = 1;
    sheet.FormShow(doc);
    set(L::ColAsRyo, L::firstRow(0), QStringLiteral("4.0"));

    const TIDareSiken before = doc.IHaigosekkei.DareSiken[1];
    struct Refused {
        QString date, tester;
    };
    for (const Refused &r : {Refused{QStringLiteral("2024/13/40"), QStringLiteral("佐藤")},
                             Refused{QStringLiteral("昨日"), QStringLiteral("佐藤")},
                             Refused{QStringLiteral("2024/05/07"), QStringLiteral("a/b")}}) {
        SCOPED_TRACE(r.date.toStdString() + " " + r.tester.toStdString());
        sheet.boxes().Hiduke = r.date;
        sheet.boxes().Sikensya = r.tester;
        EXPECT_THROW(sheet.NextCommand(doc), zv::platform::Error);
        EXPECT_EQ(doc.IHaigosekkei.DareSiken[1], before);
    }
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("佐藤.K04"))));

    zv::document::TShimei known;
    known.assignName(QStringLiteral("鈴木"));
    known.Furigana = QStringLiteral("すずき");
    known.PutData();
    sheet.boxes().Hiduke = QStringLiteral(" 2024/5/7 ");
    sheet.boxes().Sikensya = QStringLiteral("鈴木");
    sheet.NextCommand(doc);
    zv::document::TShimei reread;
    reread.setShimei(QStringLiteral("鈴木"));
    EXPECT_EQ(reread.Furigana, QStringLiteral("すずき"));
    EXPECT_EQ(doc.IHaigosekkei.DareSiken[1].Hiduke, zv::platform::dateTimeOf(QDate(2024, 5, 7)));
    EXPECT_EQ(doc.IHaigosekkei.DareSiken[1].SikenData[0].AsRyo, QStringLiteral("4.0"));
    EXPECT_EQ(doc.IHaigosekkei.DareSiken[1].Sikensya, QStringLiteral("鈴木"));

    sheet.boxes().Sikensya = QStringLiteral("田中");
    sheet.NextCommand(doc);
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("田中.K04"))));
    EXPECT_EQ(DareShikenLogic::testerNames().size(), 2);
}

// "次へ >" writes the tester's file only when it does not hold the tester yet: passing the
// sheet again with the same tester leaves the file alone (the same file, not one renamed
// into its place), a file that lacks a part of the tester is written again.
TEST_F(DrainDownSheetTest, NextWritesTheTesterFileOnlyWhenItChanges)
{
    sheet.Number = 0;
    sheet.FormShow(doc);
    const QString tester = file(QStringLiteral("田中.K04"));
    auto identity = [&tester] {
        struct stat st {};
        EXPECT_EQ(::stat(QFile::encodeName(tester).constData(), &st), 0);
        return std::pair(st.st_ino, st.st_mtim.tv_nsec + st.st_mtim.tv_sec * 1000000000LL);
    };
    sheet.boxes().Sikensya = QStringLiteral("田中");
    sheet.NextCommand(doc);
    ASSERT_TRUE(QFile::exists(tester));
    const auto written = identity();
    const QByteArray bytes = zv::testing::readBytes(tester);
    for (int pass = 0; pass < 2; ++pass) {
        sheet.NextCommand(doc);
        EXPECT_EQ(identity(), written) << "pass " << pass;
        EXPECT_EQ(zv::testing::readBytes(tester), bytes);
    }

    // An older file without the reading: written again, now holding it.
    zv::platform::XmlDocument older(QStringLiteral("UTF-16"));
    QDomElement root = older.dom().appendChild(older.dom().createElement(QStringLiteral("試験者"))).toElement();
    zv::platform::setElementText(root.appendChild(older.dom().createElement(QStringLiteral("氏名"))).toElement(),
                                 QStringLiteral("田中"));
    ASSERT_TRUE(zv::testing::writeBytes(tester, older.toBytes()));
    const auto before = identity();
    sheet.NextCommand(doc);
    EXPECT_NE(identity(), before);
    const QString text = QStringDecoder(QStringConverter::Utf16)(zv::testing::readBytes(tester));
    EXPECT_TRUE(text.contains(QStringLiteral("<ふりがな")));
}

class DrainDownChartTest : public DrainDownSheetTest {
protected:
    void SetUp() override
    {
        DrainDownSheetTest::SetUp();
        pagePoint(0, "4.0", "0.10");
        pagePoint(1, "5.0", "0.20");
        pagePoint(2, "6.0", "1.50");
        sheet.DrawGraph();
    }
    static TShiftState left()
    {
        TShiftState s;
        s.Left = true;
        return s;
    }
};

TEST_F(DrainDownChartTest, TangentButtonsToggleOnePointAtATime)
{
    EXPECT_FALSE(sheet.tangentMode());
    for (int p = 0; p < 3; ++p) {
        EXPECT_TRUE(sheet.tangentButtonEnabled(p));
        EXPECT_FALSE(sheet.tangentButtonBold(p));
    }
    sheet.tangentButton(L::Tangent2);
    EXPECT_TRUE(sheet.tangentMode());
    EXPECT_EQ(sheet.cpos(), L::Tangent2);
    EXPECT_TRUE(sheet.tangentButtonBold(L::Tangent2));
    EXPECT_TRUE(sheet.tangentButtonEnabled(L::Tangent2));
    EXPECT_FALSE(sheet.tangentButtonEnabled(L::Intersection));
    EXPECT_FALSE(sheet.tangentButtonEnabled(L::Tangent1));
    sheet.tangentButton(L::Tangent2);
    EXPECT_FALSE(sheet.tangentMode());
    EXPECT_TRUE(sheet.tangentButtonEnabled(L::Intersection));
    EXPECT_FALSE(sheet.tangentButtonBold(L::Tangent2));
}

// While placing, a drag with only the left button held and the release put the point
// under the mouse (four decimals); the intersection's X becomes the optimum.
TEST_F(DrainDownChartTest, MousePlacesTheChosenPoint)
{
    const int x = 150, y = 60;
    const double vx = chart.PX(chart.cv, x), vy = chart.PY(chart.cv, y);

    sheet.graphMouseMove(left(), x, y); // not placing yet
    EXPECT_EQ(chart.CrossPosX[1], 0);

    sheet.tangentButton(L::Intersection);
    TShiftState shifted = left();
    shifted.Shift = true;
    sheet.graphMouseMove(shifted, x, y);
    EXPECT_EQ(chart.CrossPosX[1], 0);

    chart.cv.clearOps();
    sheet.graphMouseMove(left(), x, y);
    EXPECT_EQ(chart.CrossPosX[1], TMGraph::ToCrossPos(vx));
    EXPECT_EQ(chart.CrossPosY[1], TMGraph::ToCrossPos(vy));
    EXPECT_EQ(sheet.boxes().SaitekiAsRyo, zv::platform::FormatFloat(QStringLiteral("%1.1f"), vx));
    bool blueDot = false;
    for (const CanvasOp &op : chart.cv.ops(CanvasOp::Ellipse))
        blueDot |=
            op.rect == zv::platform::CanvasRect{x - 1, y - 1, x + 1, y + 1} && op.brush.color == zv::platform::clBlue;
    EXPECT_TRUE(blueDot);
    EXPECT_EQ(chart.cv.brush().color, zv::platform::clWhite);

    // Placing tangent 1 on release, whatever the buttons.
    sheet.tangentButton(L::Intersection);
    sheet.tangentButton(L::Tangent1);
    sheet.graphMouseUp(zv::support::TMouseButton::Left, TShiftState{}, 60, 100);
    EXPECT_EQ(chart.CrossPosX[0], TMGraph::ToCrossPos(chart.PX(chart.cv, 60)));
    EXPECT_EQ(chart.CrossPosX[1], TMGraph::ToCrossPos(vx));

    // "接線のクリア" removes the points; the optimum box keeps its text and is stored.
    const QString optimum = sheet.boxes().SaitekiAsRyo;
    sheet.clearTangents();
    EXPECT_EQ(chart.CrossPosX, (std::array<qint64, 3>{}));
    EXPECT_EQ(sheet.boxes().SaitekiAsRyo, optimum);
    sheet.DareSaveToDoc(doc, 0);
    EXPECT_EQ(doc.IHaigosekkei.DareSiken[0].SaitekiAsRyo, optimum);
    EXPECT_EQ(doc.IHaigosekkei.DareSiken[0].LinePosX, (std::array<double, 3>{}));
}

// A dragged marker springs back at the next redraw (the chart follows every grid edit)
// unless a tangent button took the
// markers' places in between; a double click puts every marker back on its point.
TEST_F(DrainDownChartTest, MarkersKeepTheirPlaceOnlyAfterAMarkerCopy)
{
    chart.TVal[1].Y = 0.9; // dragged
    sheet.DrawGraph();
    EXPECT_DOUBLE_EQ(chart.TVal[1].Y, 0.2);

    chart.TVal[1].Y = 0.9;
    sheet.tangentButton(L::Tangent1);
    sheet.tangentButton(L::Tangent1);
    sheet.DrawGraph();
    EXPECT_DOUBLE_EQ(chart.TVal[1].Y, 0.9);
    EXPECT_DOUBLE_EQ(sheet.TvalPosY()[1], 0.9);

    sheet.graphDblClick();
    EXPECT_DOUBLE_EQ(chart.TVal[1].Y, 0.2);
    EXPECT_DOUBLE_EQ(sheet.TvalPosY()[1], 0.2);
    sheet.DrawGraph();
    EXPECT_DOUBLE_EQ(chart.TVal[1].Y, 0.2);
}

// Three pages stored through "次へ >": samples of 1000.0 g whose residues give the means
// 0.10, 0.20 and 1.50 % at 4.0, 4.5 and 5.0 % binder, the marker of the 4.5 % page
// dragged to (4.6, 0.50) and kept by a tangent button.
class DrainDownCurveTest : public DrainDownSheetTest {
protected:
    void SetUp() override
    {
        DrainDownSheetTest::SetUp();
        sheet.FormShow(doc);
        const char *binder[] = {"4.0", "4.5", "5.0"};
        const char *after[] = {"101.0", "102.0", "115.0"};
        for (int p = 0; p < 3; ++p) {
            set(L::ColAsRyo, L::firstRow(p), QString::fromLatin1(binder[p]));
            for (int j = 0; j < 3; ++j)
                specimen(p, j, QStringLiteral("100.0"), QStringLiteral("1100.0"), QString::fromLatin1(after[p]));
        }
        sheet.Recalc();
        chart.TVal[1] = {4.6, 0.5};
        sheet.tangentButton(L::Tangent1);
        sheet.tangentButton(L::Tangent1);
        sheet.NextCommand(doc);
    }
    // A cell edited as the form hands it on: the text, then the recalculation.
    static void edit(DareShikenLogic &s, int col, int row, const QString &text)
    {
        s.grid().setCell(col, row, text);
        s.Recalc();
    }
    // The container after the test of the page's three specimens.
    static void after(DareShikenLogic &s, int page, const QString &text)
    {
        for (int j = 0; j < 3; ++j)
            edit(s, L::ColBat, L::firstRow(page) + j, text);
    }
    // The chart's curve points and the stored ones are both `x`, `y` (0 beyond them).
    static void expectCurve(const RecordingSheetGraph &g, const TIDareSiken &D, const std::vector<double> &x,
                            const std::vector<double> &y)
    {
        ASSERT_EQ(g.DataCount(), int(x.size()));
        for (size_t i = 0; i < x.size(); ++i) {
            EXPECT_NEAR(g.TVal[i].X, x[i], 1e-9) << i;
            EXPECT_NEAR(g.TVal[i].Y, y[i], 1e-9) << i;
        }
        for (size_t i = 0; i < D.GraphPosX.size(); ++i) {
            EXPECT_NEAR(D.GraphPosX[i], i < x.size() ? x[i] : 0.0, 1e-9) << i;
            EXPECT_NEAR(D.GraphPosY[i], i < y.size() ? y[i] : 0.0, 1e-9) << i;
        }
    }
};

// A stored curve point moves with its page's measured point, by the same change: onto
// the new point where it sat on the old one, keeping its distance where it was dragged;
// and it stays with its page when the binder contents change places, come or go.  The
// chart shows it so and "次へ >" stores it so.
TEST_F(DrainDownCurveTest, DraggedCurvePointMovesByTheSameChange)
{
    expectCurve(chart, doc.IHaigosekkei.DareSiken[0], {4.0, 4.6, 5.0}, {0.10, 0.50, 1.50});

    struct Case {
        const char *what;
        std::function<void(DareShikenLogic &)> edits;
        std::vector<double> x, y;
    };
    const Case cases[] = {
        {"a mean up: its point follows",
         [](DareShikenLogic &s) { after(s, 0, QStringLiteral("118.7")); },
         {4.0, 4.6, 5.0},
         {1.87, 0.50, 1.50}},
        {"the dragged page's mean up by 0.30: its point keeps its distance",
         [](DareShikenLogic &s) { after(s, 1, QStringLiteral("105.0")); },
         {4.0, 4.6, 5.0},
         {0.10, 0.80, 1.50}},
        {"a mean down to 0: its point follows",
         [](DareShikenLogic &s) { after(s, 2, QStringLiteral("100.0")); },
         {4.0, 4.6, 5.0},
         {0.10, 0.50, 0.0}},
        {"a binder content past the others: the point goes with its page",
         [](DareShikenLogic &s) { edit(s, L::ColAsRyo, L::firstRow(0), QStringLiteral("6.0")); },
         {4.6, 5.0, 6.0},
         {0.50, 1.50, 0.10}},
        {"a dragged page's binder content: its point moves right by as much",
         [](DareShikenLogic &s) { edit(s, L::ColAsRyo, L::firstRow(1), QStringLiteral("4.7")); },
         {4.0, 4.8, 5.0},
         {0.10, 0.50, 1.50}},
        {"a binder content deleted: its point goes",
         [](DareShikenLogic &s) { edit(s, L::ColAsRyo, L::firstRow(0), QString()); },
         {4.6, 5.0},
         {0.50, 1.50}},
        {"a page added between: a point of its own on its mean",
         [](DareShikenLogic &s) {
             edit(s, L::ColAsRyo, L::firstRow(3), QStringLiteral("4.2"));
             for (int j = 0; j < 3; ++j) {
                 edit(s, L::ColUkezara, L::firstRow(3) + j, QStringLiteral("100.0"));
                 edit(s, L::ColUkePlusSiryo, L::firstRow(3) + j, QStringLiteral("1100.0"));
             }
             after(s, 3, QStringLiteral("103.0"));
         },
         {4.0, 4.2, 4.6, 5.0},
         {0.10, 0.30, 0.50, 1.50}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        zv::document::TLumivex copy = doc;
        RecordingSheetGraph g;
        DareShikenLogic s(g);
        s.FormShow(copy);
        c.edits(s);
        s.NextCommand(copy);
        expectCurve(g, copy.IHaigosekkei.DareSiken[0], c.x, c.y);
    }

    // Without leaving the sheet: a marker dragged and kept since the last change moves
    // from where it was dragged.
    chart.TVal[2] = {5.0, 1.80};
    sheet.tangentButton(L::Intersection);
    sheet.tangentButton(L::Intersection);
    after(sheet, 2, QStringLiteral("116.0"));
    sheet.NextCommand(doc);
    expectCurve(chart, doc.IHaigosekkei.DareSiken[0], {4.0, 4.6, 5.0}, {0.10, 0.50, 1.90});
}

} // namespace
