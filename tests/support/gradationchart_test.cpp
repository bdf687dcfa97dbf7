#include "support/gradationchart.h"

#include "harness/testenv.h"
#include "platform/qpaintercanvas.h"
#include "platform/recordingcanvas.h"
#include "support/usersettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QPainter>

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <vector>

using namespace zv;
using platform::CanvasOp;
using platform::CanvasRect;
using platform::RecordingCanvas;
using support::FD;

namespace {

// The recording canvas measures text synthetically: with the chart's font height of
// Rect height / 20 = 10 units, "100" is 15 wide and 10 high.  So in the 400 x 200
// rectangle the plot area is X0 = 15, Y0 = 5, Y1 = 180, and X1 = 400 - half the width
// of the first sieve's label.
const CanvasRect kRect{0, 0, 400, 200};

std::vector<FD> entries(std::initializer_list<std::pair<int, const char *>> list)
{
    std::vector<FD> out(20);
    std::size_t i = 0;
    for (const auto &[sieve, text] : list)
        out[i++] = FD{sieve, QString::fromUtf8(text)};
    return out;
}

// The sieve lines of the grid, from Y0 = 5 to Y1 = 180.
std::vector<CanvasOp> verticalLines(const RecordingCanvas &c)
{
    std::vector<CanvasOp> out;
    for (const CanvasOp &op : c.ops(CanvasOp::Line))
        if (op.points[0].x() == op.points[1].x() && op.points[0].y() == 5 && op.points[1].y() == 180)
            out.push_back(op);
    return out;
}

// Text ops whose text is not a percentage label.
std::vector<CanvasOp> sieveLabels(const RecordingCanvas &c)
{
    std::vector<CanvasOp> out;
    for (const CanvasOp &op : c.ops(CanvasOp::Text)) {
        bool number = false;
        const int v = op.text.toInt(&number);
        if (!(number && v % 10 == 0 && v <= 100 && !op.text.contains(QLatin1Char('.'))))
            out.push_back(op);
    }
    return out;
}

class GradationChart : public ::testing::Test {
protected:
    zv::testing::IsolatedSettings settings;
    RecordingCanvas canvas{96, 96, CanvasRect{0, 0, 800, 600}};

    void SetUp() override
    {
        canvas.setFontSize(9);
        canvas.setPen({platform::clBlue, 2, platform::PenStyle::Solid});
        canvas.setBrush({platform::clWhite, platform::BrushStyle::Solid});
    }
};

TEST_F(GradationChart, LabelsAlternateRowsWithTheFinestSieveOnTheLowerRowAtTheLeftEdge)
{
    const auto data =
        entries({{8, "100"}, {9, "95"}, {11, "70"}, {12, "40"}, {14, "25"}, {16, "15"}, {17, "10"}, {18, "5"}});
    support::DrawRyudoChartCanvas({data}, canvas, kRect, false, 2);

    const auto labels = sieveLabels(canvas);
    ASSERT_EQ(labels.size(), 8u);
    const QStringList expected{"19.0", "13.2", "4.75", "2.36", "600μ", "300μ", "150μ", "75μ"};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(labels[i].text, expected[i]);
        // An even count starts on the upper row (top at Y1 = 180); the lower row is one
        // text height below.
        EXPECT_EQ(labels[i].points[0].y(), i % 2 == 0 ? 180 : 190);
    }
    // "19.0" is centred on X1 = 400 - 20 / 2; "75μ" (20 wide) on X0 = 15.
    EXPECT_EQ(labels[0].points[0].x(), 390 - 10);
    EXPECT_EQ(labels[7].points[0].x(), 15 - 10);
    const auto grid = verticalLines(canvas);
    ASSERT_EQ(grid.size(), 8u);
    EXPECT_EQ(grid.front().points[0], QPoint(390, 5));
    EXPECT_EQ(grid.back().points, (QList<QPoint>{{15, 5}, {15, 180}}));
    EXPECT_EQ(grid.front().pen.width, 1);

    // The caller's canvas state is back.
    EXPECT_DOUBLE_EQ(canvas.fontSize(), 9);
    EXPECT_EQ(canvas.pen(), (platform::CanvasPen{platform::clBlue, 2, platform::PenStyle::Solid}));
    EXPECT_EQ(canvas.brushColor(), platform::clWhite);
}

// On a small chart the labels of close sieves ("37.5", "31.5", "26.5" or "600μ",
// "425μ", "300μ") still alternate rows and never print over each other on a row; on a
// chart with room they keep the chart's font.
TEST_F(GradationChart, LabelsOfCloseSievesDoNotOverlapOnSmallCharts)
{
    const auto data = entries({{5, "100"},
                               {6, "98"},
                               {7, "95"},
                               {8, "90"},
                               {9, "80"},
                               {10, "60"},
                               {11, "40"},
                               {12, "30"},
                               {13, "20"},
                               {14, "15"},
                               {15, "12"},
                               {16, "10"},
                               {17, "7"},
                               {18, "4"}});
    for (const CanvasRect rect : {CanvasRect{0, 0, 260, 150}, CanvasRect{0, 0, 2600, 300}}) {
        RecordingCanvas c{96, 96, CanvasRect{0, 0, 3000, 2000}};
        c.setFontSize(9);
        support::DrawRyudoChartCanvas({data}, c, rect, false, 1);
        const auto labels = sieveLabels(c);
        ASSERT_EQ(labels.size(), 14u);
        for (std::size_t i = 0; i + 2 < labels.size(); ++i) {
            SCOPED_TRACE(labels[i].text.toStdString() + " / " + labels[i + 2].text.toStdString());
            EXPECT_EQ(labels[i].points[0].y(), labels[i + 2].points[0].y()); // the same row
            RecordingCanvas measure{96, 96};
            measure.setFont(labels[i + 2].font);
            const int finerRight = labels[i + 2].points[0].x() + measure.textWidth(labels[i + 2].text);
            EXPECT_LT(finerRight, labels[i].points[0].x());
        }
        EXPECT_DOUBLE_EQ(c.fontSize(), 9);
        if (rect.right > 1000) { // room enough: the font of the percentage labels
            for (const CanvasOp &op : c.ops(CanvasOp::Text))
                if (op.text == QStringLiteral("100")) {
                    EXPECT_DOUBLE_EQ(labels[0].font.pixelSize, op.font.pixelSize);
                }
        }
    }
}

TEST_F(GradationChart, WithoutDataTheGridOfAllEighteenSievesIsDrawn)
{
    support::DrawRyudoChartCanvas({std::vector<FD>(20)}, canvas, kRect, false, 1);
    const auto labels = sieveLabels(canvas);
    ASSERT_EQ(labels.size(), 18u);
    EXPECT_EQ(labels.front().text, QStringLiteral("106.0"));
    EXPECT_EQ(labels.back().text, QStringLiteral("75μ"));
    EXPECT_EQ(labels.back().points[0].y(), 190); // the finest sieve on the lower row
    EXPECT_EQ(verticalLines(canvas).size(), 18u);
    EXPECT_TRUE(canvas.ops(CanvasOp::Polygon).empty());
    EXPECT_EQ(canvas.ops(CanvasOp::Line).size(), 11u + 18u); // grid only, no curve
    ASSERT_EQ(canvas.ops(CanvasOp::FillRect).size(), 1u);
    EXPECT_EQ(canvas.ops(CanvasOp::FillRect)[0].rect, kRect);
}

// An open bound gives no vertex: the polygon holds the remaining points only.
TEST_F(GradationChart, OpenBoundsOfABandGiveNoVertex)
{
    const auto data = entries({{8, "95_"}, {9, "70_90"}, {12, "_30"}, {16, "-"}, {18, "  "}});
    support::DrawRyudoChartCanvas({data}, canvas, kRect, true, 3);
    const auto polygons = canvas.ops(CanvasOp::Polygon);
    ASSERT_EQ(polygons.size(), 1u);
    const CanvasOp &band = polygons[0];
    ASSERT_EQ(band.points.size(), 4);
    auto y = [](double v) { return static_cast<int>((1 - v / 100) * 175 + 5); };
    // x of a sieve: the first (8, 19.0 mm) at X1, the finest listed (18, 0.075 mm) at X0.
    EXPECT_EQ(band.points[0].y(), y(90));
    EXPECT_EQ(band.points[1].y(), y(30));
    EXPECT_EQ(band.points[2].y(), y(70));
    EXPECT_EQ(band.points[3], QPoint(390, y(95)));
    EXPECT_EQ(band.points[0].x(), band.points[2].x());
    for (const QPoint &p : band.points)
        EXPECT_NE(p, QPoint(0, 0));
    EXPECT_EQ(band.pen.color, platform::clBlue);
    EXPECT_EQ(band.pen.width, 3);
    EXPECT_TRUE(canvas.ops(CanvasOp::FillRect).empty()); // NoFill
}

// "GraphColor" is read leniently by the band chart and strictly by the standard chart.
TEST_F(GradationChart, GraphColorFillsTheBandInBothDrawers)
{
    const auto data = entries({{8, "90_100"}, {12, "20_40"}, {18, "0_5"}});
    struct Case {
        const char *setting;
        platform::BgrColor band;
        platform::BgrColor standard;
    };
    const Case cases[] = {
        {"255", platform::clRed, platform::clRed},
        {"", platform::clYellow, platform::clYellow},
        {"12.7", 12, platform::clYellow},
        {"abc", platform::clBlack, platform::clYellow},
        {"２５５", platform::clRed, platform::clRed}, // full-width digits in both
        {"255 (red)", platform::clRed, platform::clYellow},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.setting);
        support::WriteRegString(QStringLiteral("GraphColor"), QString::fromUtf8(c.setting));
        canvas.clearOps();
        support::DrawRyudoChartCanvas({data}, canvas, kRect, false, 1);
        support::DrawRyudoKikakuChart(data, canvas, kRect, false, 1, platform::clBlack, 1.0);
        const auto polygons = canvas.ops(CanvasOp::Polygon);
        ASSERT_EQ(polygons.size(), 2u);
        EXPECT_EQ(polygons[0].brush.color, c.band);
        EXPECT_EQ(polygons[1].brush.color, c.standard);
    }
}

// A value on a grid line is plotted on that line: in the 175-unit plot area the 80 %
// line lies on a whole unit (Y0 + 35), where a product 0.19999.. x 175 truncated fell
// one unit short.
TEST_F(GradationChart, ValuesOnTheGridLinesArePlottedOnThem)
{
    std::vector<FD> data(20);
    for (int i = 0; i <= 10; ++i)
        data[static_cast<std::size_t>(i)] = FD{i + 1, QStringLiteral("%1_%1").arg(100 - 10 * i)};
    support::DrawRyudoChartCanvas({data}, canvas, kRect, true, 1);

    std::map<int, int> gridY; // percentage -> y of its grid line
    for (const CanvasOp &op : canvas.ops(CanvasOp::Line))
        if (op.points[0].y() == op.points[1].y() && op.points[0].x() == 15)
            gridY.emplace(100 - 10 * static_cast<int>(gridY.size()), op.points[0].y());
    ASSERT_EQ(gridY.size(), 11u);
    EXPECT_EQ(gridY[80], 40);

    const auto polygons = canvas.ops(CanvasOp::Polygon);
    ASSERT_EQ(polygons.size(), 1u);
    ASSERT_EQ(polygons[0].points.size(), 22); // upper pass, then lower pass
    for (int i = 0; i <= 10; ++i) {
        SCOPED_TRACE(100 - 10 * i);
        EXPECT_EQ(polygons[0].points[i].y(), gridY[100 - 10 * i]);
        EXPECT_EQ(polygons[0].points[21 - i].y(), gridY[100 - 10 * i]);
    }
}

// A material's gradation as stored by older versions and users (a percent sign after a
// value, full-width digits) is drawn at its numbers, as the plain values are.
TEST_F(GradationChart, CurveValuesWithAPercentSignAreDrawnAtTheirNumbers)
{
    const auto draw = [&](std::initializer_list<std::pair<int, const char *>> list) {
        RecordingCanvas c{96, 96, CanvasRect{0, 0, 800, 600}};
        const std::vector<FD> data = entries(list);
        support::DrawRyudoChartCanvas({data}, c, kRect, true, 1);
        std::vector<QList<QPoint>> lines;
        for (const CanvasOp &op : c.ops(CanvasOp::Line))
            lines.push_back(op.points);
        return lines;
    };
    const auto plain = draw({{7, "100"}, {8, "98.5"}, {10, "40"}, {11, "10.0"}, {17, "2.5"}});
    const auto stored = draw({{7, "100 %"}, {8, "98.5 %"}, {10, "40%"}, {11, "１０．０"}, {17, " 2.5 ％"}});
    EXPECT_EQ(stored, plain);
    // Read as 0 the 13.2 mm value would be drawn on the bottom line.
    const auto atZero = draw({{7, "100"}, {8, "0"}, {10, "40"}, {11, "10.0"}, {17, "2.5"}});
    EXPECT_NE(stored, atZero);
    // A value that is no number gives no point, as an empty one: not one at 0 %.
    const auto without = draw({{7, "100"}, {8, ""}, {10, "40"}, {11, "10.0"}, {17, "2.5"}});
    for (const char *noNumber : {"x", "98,5", "1.03 g/cm3"}) {
        SCOPED_TRACE(noNumber);
        EXPECT_EQ(draw({{7, "100"}, {8, noNumber}, {10, "40"}, {11, "10.0"}, {17, "2.5"}}), without);
    }
}

// Rectangles far beyond any page draw without integer overflow (the sanitizers of the
// test build report it): the plot area is computed within a bounded range.
TEST_F(GradationChart, HugeRectanglesDoNotOverflow)
{
    const auto band = entries({{8, "90_100"}, {12, "20_40"}, {18, "0_5"}});
    for (const CanvasRect &r :
         {CanvasRect{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, CanvasRect{0, 0, 1000000000, 1000000000}}) {
        canvas.clearOps();
        support::DrawRyudoChartCanvas({band}, canvas, r, false, 1);
        support::DrawRyudoKikakuChart(band, canvas, r, false, 1, platform::clRed, 1.0);
        const auto polygons = canvas.ops(CanvasOp::Polygon);
        ASSERT_EQ(polygons.size(), 2u);
        for (const QPoint &p : polygons[0].points) {
            EXPECT_GE(p.x(), r.left);
            EXPECT_LE(p.y(), r.bottom);
        }
    }
}

// One plotted sieve spans no width: its label stands at the right edge and no curve is
// drawn (instead of dividing by zero).
TEST_F(GradationChart, ASingleSieveIsLabelledAtTheRightEdgeWithoutACurve)
{
    support::DrawRyudoChartCanvas({entries({{12, "40"}})}, canvas, kRect, false, 1);
    const auto labels = sieveLabels(canvas);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].text, QStringLiteral("2.36"));
    const int x1 = 400 - 20 / 2;
    EXPECT_EQ(labels[0].points[0], QPoint(x1 - 10, 190));
    ASSERT_EQ(verticalLines(canvas).size(), 1u);
    EXPECT_EQ(verticalLines(canvas)[0].points[0].x(), x1);
    EXPECT_EQ(canvas.ops(CanvasOp::Line).size(), 11u + 1u);
}

// Segments are walked along their own direction whichever way they run, every step
// within the segment and the last one ending on its end point.
TEST(PatternSegment, SegmentsInEveryDirectionAreWalkedFromStartToEnd)
{
    struct Case {
        QPoint p0, p1;
    };
    const Case cases[] = {
        {{300, 50}, {100, 120}}, // left and down, as a gradation curve runs
        {{100, 120}, {300, 50}}, // right and up
        {{100, 50}, {300, 120}}, // right and down
        {{300, 120}, {100, 50}}, // left and up
        {{200, 50}, {200, 120}}, // straight down: two values on one sieve
        {{200, 120}, {200, 50}}, // straight up
        {{100, 80}, {300, 80}},  // level
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.p0.x() << "," << c.p0.y() << " to " << c.p1.x() << "," << c.p1.y());
        RecordingCanvas canvas(254, 254);
        support::DrawPatternSegment(canvas, c.p0, c.p1, 0xFFFF, 10.0);
        const auto lines = canvas.ops(CanvasOp::Line);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front().points[0], c.p0);
        EXPECT_EQ(lines.back().points[1], c.p1);
        const QRect box(QPoint(std::min(c.p0.x(), c.p1.x()), std::min(c.p0.y(), c.p1.y())),
                        QPoint(std::max(c.p0.x(), c.p1.x()), std::max(c.p0.y(), c.p1.y())));
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_TRUE(box.contains(lines[i].points[1]))
                << i << ": " << lines[i].points[1].x() << "," << lines[i].points[1].y();
            if (i > 0) { // consecutive steps join up, up to the truncation of a unit
                EXPECT_LE((lines[i].points[0] - lines[i - 1].points[1]).manhattanLength(), 2) << i;
            }
        }
    }
}

// A curve is dashed by the pattern it is handed: each pattern draws, out of the same
// steps, those its bits select.
TEST_F(GradationChart, TheCurveIsDashedByItsOwnPattern)
{
    const auto lines = [&](const std::vector<FD> &data, std::uint8_t pattern) {
        RecordingCanvas c(96, 96, CanvasRect{0, 0, 800, 600});
        support::PatternStep = 0;
        support::DrawRyudoChartCanvas({data, pattern}, c, kRect, true, 1);
        return double(c.ops(CanvasOp::Line).size());
    };
    // The grid and labels alone: the same sieves without values.
    const double grid = lines(entries({{8, "-"}, {12, "-"}, {18, "-"}}), 0);
    const auto steps = [&](std::uint8_t pattern) {
        return lines(entries({{8, "100"}, {12, "40"}, {18, "5"}}), pattern) - grid;
    };
    const double solid = steps(0);
    ASSERT_GT(solid, 40);
    EXPECT_EQ(steps(5), solid);
    EXPECT_NEAR(steps(2), solid / 2, 2);     // 0x5555: every other step
    EXPECT_NEAR(steps(1), solid * 3 / 4, 2); // 0x7777: three steps in four
}

// The step counter is never reset: the pattern runs on from one segment to the next.
TEST(PatternSegment, ThePhaseRunsOnAcrossSegments)
{
    RecordingCanvas canvas(254, 254);
    support::PatternStep = 0;
    // 0x5555 draws the steps whose counter is even.  25 units at 10 per step: 3 steps
    // (counters 1, 2, 3), the second drawn; the next segment starts at counter 4, drawn.
    const QPoint pts[] = {{0, 0}, {25, 0}, {45, 0}};
    support::DrawPatternPolyline(canvas, pts, support::PatternBits(2), 10.0);
    std::vector<std::pair<int, int>> drawn;
    for (const CanvasOp &op : canvas.ops(CanvasOp::Line))
        drawn.emplace_back(op.points[0].x(), op.points[1].x());
    EXPECT_EQ(drawn, (std::vector<std::pair<int, int>>{{10, 20}, {25, 35}, {45, 45}}));
    EXPECT_EQ(support::PatternStep, 6u);

    const std::pair<int, std::uint16_t> bits[] = {{0, 0xFFFF}, {1, 0x7777}, {2, 0x5555},
                                                  {3, 0xE4E4}, {4, 0xEAEA}, {5, 0xFFFF}};
    for (const auto &[no, pattern] : bits)
        EXPECT_EQ(support::PatternBits(no), pattern) << no;
}

TEST_F(GradationChart, PreviewPageRectangleIsInTenthsOfAMillimetreWithAOneMillimetreStep)
{
    RecordingCanvas page(254, 254, CanvasRect{0, 0, 2100, 2970});
    support::PatternStep = 0;
    // top, left, right, bottom in centimetres
    support::DrawRyudoChartPL({entries({{8, "100"}, {18, "0"}}), 2}, page, {1.0f, 2.0f, 12.0f, 0.29f + 8.0f}, false, 0);
    ASSERT_EQ(page.ops(CanvasOp::FillRect).size(), 1u);
    EXPECT_EQ(page.ops(CanvasOp::FillRect)[0].rect, (CanvasRect{200, 100, 1200, 828})); // 828.99.. truncated
    // Curve steps are 254 / 25.4 = 10 units long; pen width 0 draws one unit wide.
    const auto lines = page.ops(CanvasOp::Line);
    const CanvasOp &step = lines.back();
    EXPECT_EQ(step.pen.width, 1);
    const QPoint d = lines[lines.size() - 2].points[1] - lines[lines.size() - 2].points[0];
    EXPECT_NEAR(std::hypot(d.x(), d.y()), 10, 1.5);
}

TEST_F(GradationChart, StandardChartOfOneSieveFillsButDrawsNoGrid)
{
    canvas.setFontSize(10);
    support::DrawRyudoKikakuChart(entries({{12, "20_40"}, {0, ""}, {14, "10_20"}}), canvas, kRect, false, 2,
                                  platform::clRed, 1.5);
    ASSERT_EQ(canvas.ops().size(), 1u);
    EXPECT_EQ(canvas.ops()[0].kind, CanvasOp::FillRect);
    EXPECT_EQ(canvas.ops()[0].font.pixelSize, 15 * 96 / 72.0); // Trunc(10 x 1.5) pt while drawing
    EXPECT_DOUBLE_EQ(canvas.fontSize(), 10);
}

TEST_F(GradationChart, StandardChartOutlineFollowsTheCallersPenStyle)
{
    const auto data = entries({{8, "95_100"}, {9, "64_84"}, {12, "10_31"}, {16, "3_10"}, {18, "0_4"}});
    struct Case {
        platform::PenStyle style;
        bool filled;
        int segments; // outline pieces drawn
    };
    // Ten band points (the last lower bound 0 included); a dashed pen outlines the first
    // (10 - 1) / 2 + 1 = 5, the upper limits.
    for (const Case &c : {Case{platform::PenStyle::Solid, true, 9}, Case{platform::PenStyle::Dash, false, 4}}) {
        SCOPED_TRACE(static_cast<int>(c.style));
        canvas.clearOps();
        canvas.setPenStyle(c.style);
        support::DrawRyudoKikakuChart(data, canvas, kRect, true, 3, platform::clRed, 1.0);
        const auto polygons = canvas.ops(CanvasOp::Polygon);
        EXPECT_EQ(polygons.size(), c.filled ? 1u : 0u);
        if (c.filled) {
            EXPECT_EQ(polygons[0].points.size(), 10);
            EXPECT_EQ(polygons[0].pen.color, platform::clWhite);
        }
        int outline = 0;
        for (const CanvasOp &op : canvas.ops(CanvasOp::Line))
            outline += op.pen.color == platform::clRed && op.pen.width == 3;
        EXPECT_EQ(outline, c.segments);
        EXPECT_EQ(canvas.brushColor(), platform::clWhite);
    }
}

// Only a limit with a lower side outlines the standard's band: a limit that is no number
// ("x", whose sides read as open bounds) is none, so limits with upper sides only and such
// a text draw no outline, as those upper sides alone do.
TEST_F(GradationChart, AStandardLimitThatIsNoNumberIsNoLowerBound)
{
    const auto outlineOf = [&](std::initializer_list<std::pair<int, const char *>> list) {
        canvas.clearOps();
        canvas.setPenStyle(platform::PenStyle::Solid);
        support::DrawRyudoKikakuChart(entries(list), canvas, kRect, true, 3, platform::clRed, 1.0);
        int outline = 0;
        for (const CanvasOp &op : canvas.ops(CanvasOp::Line))
            outline += op.pen.color == platform::clRed && op.pen.width == 3;
        return outline;
    };
    EXPECT_EQ(outlineOf({{8, "_100"}, {12, "_31"}, {18, "_4"}}), 0);
    EXPECT_EQ(outlineOf({{8, "_100"}, {12, "x"}, {18, "_4"}}), 0);
    EXPECT_GT(outlineOf({{8, "_100"}, {12, "10_31"}, {18, "_4"}}), 0);
}

// A person looks at this picture: a standard band and three dash-patterned curves.
TEST_F(GradationChart, RendersAChartWithBandAndCurvesToAPicture)
{
    QImage image = platform::newCanvasImage(QSize(700, 300));
    {
        QPainter painter(&image);
        platform::QPainterCanvas c(painter);
        c.setPenColor(platform::clBlack);
        support::DrawRyudoChartCanvas({entries({{8, "100"},
                                                {9, "90_100"},
                                                {10, "64_84"},
                                                {11, "10_31"},
                                                {12, "10_20"},
                                                {15, "4_12"},
                                                {17, "3_8"},
                                                {18, "2_7"}})},
                                      c, CanvasRect{0, 0, 700, 300}, false, 1);
        const std::vector<std::vector<FD>> curves{
            entries({{8, "100"}, {9, "98"}, {10, "80"}, {11, "25"}, {12, "17"}, {15, "9"}, {17, "6"}, {18, "4.5"}}),
            entries({{8, "100"}, {9, "95"}, {10, "72"}, {11, "19"}, {12, "14"}, {15, "7"}, {17, "5"}, {18, "4"}}),
            entries({{8, "100"}, {9, "93"}, {10, "66"}, {11, "13"}, {12, "11"}, {15, "5"}, {17, "4"}, {18, "3"}}),
        };
        const platform::BgrColor colours[] = {platform::clBlue, platform::clRed, platform::clGreen};
        for (std::size_t i = 0; i < curves.size(); ++i) {
            c.setPenColor(colours[i]);
            support::DrawRyudoChartCanvas({curves[i], static_cast<std::uint8_t>(i + 1)}, c, CanvasRect{0, 0, 700, 300},
                                          true, 2);
        }
    }
    const QString path = zv::testing::artifactPath(QStringLiteral("gradation_chart.png"));
    ASSERT_TRUE(image.save(path));
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            red += image.pixelColor(x, y) == QColor(Qt::red);
    EXPECT_GT(red, 50);
}

} // namespace
