#include "support/mgraph.h"

#include "harness/testenv.h"
#include "platform/previewcanvas.h"
#include "platform/qpaintercanvas.h"
#include "platform/recordingcanvas.h"
#include "support/usersettings.h"

#include <QDir>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

namespace {

using namespace zv::platform;
using zv::support::TGraphPoint;
using zv::support::TMGraph;
using zv::support::TShiftState;

// The recording canvas measures "0000" as 24 and "0" as 12 units high, so the plot of
// this rectangle is 500 × 300 units with its corner at (24, 0).
constexpr CanvasRect kRT{0, 0, 524, 312};

void setPoints(TMGraph &g, const std::vector<TGraphPoint> &pts)
{
    g.SetDataCount(int(pts.size()));
    for (size_t i = 0; i < pts.size(); ++i) {
        g.PVal[i] = pts[i];
        g.TVal[i] = pts[i];
    }
}

// Fixed axis ranges (ErVLine).
void setFixedRanges(TMGraph &g, double xMin, double xMax, double yMin, double yMax)
{
    g.ErVLine = true;
    g.XMin = xMin;
    g.XMax = xMax;
    g.YMin = yMin;
    g.YMax = yMax;
}

std::vector<CanvasOp> linesIn(const RecordingCanvas &cv, BgrColor color, int width = 1)
{
    std::vector<CanvasOp> out;
    for (const CanvasOp &op : cv.ops(CanvasOp::Line))
        if (op.pen.color == color && op.pen.width == width)
            out.push_back(op);
    return out;
}

class GraphTest : public ::testing::Test {
protected:
    zv::testing::IsolatedSettings settings;
    RecordingCanvas cv{96, 96, kRT};
    TMGraph g;
};

TEST_F(GraphTest, RangesFollowDataBandAndFixedSettings)
{
    constexpr double open = 1.0E12;
    struct Case {
        const char *what;
        std::vector<TGraphPoint> pts;
        double rangeY0, rangeY1;
        bool erVLine, rangeYSet;
        double minX, maxX, minY, maxY, dx, dy;
    };
    const std::vector<TGraphPoint> tenToTwenty{{4, 10}, {5, 20}, {6, 15}};
    const Case cases[] = {
        // A band bound of 0 counts: the data range becomes 0..20, then its span is added.
        {"band left at 0", tenToTwenty, 0, 0, false, false, 3.8, 6.2, 0, 40, 500 / 2.4, 300 / 40.0},
        {"no band", tenToTwenty, open, -open, false, false, 3.8, 6.2, 0, 30, 500 / 2.4, 300 / 30.0},
        {"upper bound raises", tenToTwenty, 25, -open, false, false, 3.8, 6.2, 0, 40, 500 / 2.4, 300 / 40.0},
        {"fixed ranges", tenToTwenty, 0, 0, true, false, 50, 0, 1, 3, 500 / -50.0, 300 / 2.0},
        {"explicit Y range", tenToTwenty, 0, 0, false, true, 3.8, 6.2, 5, 25, 500 / 2.4, 300 / 20.0},
        // One X value still has the 0.4 margin; a flat Y range has no scale.
        {"one X, flat Y", {{5, 10}, {5, 10}}, open, -open, false, false, 4.8, 5.2, 10, 10, 500 / 0.4, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TMGraph t;
        setPoints(t, c.pts);
        t.RangeY = {c.rangeY0, c.rangeY1};
        t.ErVLine = c.erVLine;
        t.RangeYSetCheck = c.rangeYSet;
        t.RangeYSet = {25, 5};
        t.SetRanges(cv, kRT);
        EXPECT_NEAR(t.MinX(), c.minX, 1e-9);
        EXPECT_NEAR(t.MaxX(), c.maxX, 1e-9);
        EXPECT_NEAR(t.MinY(), c.minY, 1e-9);
        EXPECT_NEAR(t.MaxY(), c.maxY, 1e-9);
        EXPECT_NEAR(t.DX(), c.dx, 1e-6);
        EXPECT_NEAR(t.DY(), c.dy, 1e-9);
    }
}

// An empty X span under fixed ranges gives no scale rather than an infinite one, and
// nothing drawn lands at a saturated coordinate.
TEST_F(GraphTest, EmptyFixedXSpanHasNoScale)
{
    setPoints(g, {{4, 30}, {5, 20}, {6, 15}});
    g.ErVLine = true;
    g.XMin = g.XMax = 5;
    g.YMin = 0;
    g.YMax = 40;
    g.SetRanges(cv, kRT);
    EXPECT_EQ(g.DX(), 0);
    g.DrawLines(cv, kRT);
    for (const CanvasOp &op : cv.ops(CanvasOp::Line))
        for (const QPoint &p : op.points)
            ASSERT_TRUE(std::abs(p.x()) < 10000 && std::abs(p.y()) < 10000) << p.x() << "," << p.y();
}

TEST_F(GraphTest, DataCountIsClampedAndShowsItsMarkers)
{
    struct Case {
        int n, stored;
    };
    for (const Case c : {Case{3, 3}, Case{0, 0}, Case{12, 10}, Case{-1, 0}, Case{10, 10}}) {
        SCOPED_TRACE(c.n);
        g.SetDataCount(c.n);
        EXPECT_EQ(g.DataCount(), c.stored);
        for (int i = 0; i < TMGraph::MaxPoints; ++i) {
            EXPECT_EQ(g.Cir[i].Visible, i < c.stored);
            EXPECT_EQ(g.Cir[i].Enabled, i < c.stored);
        }
    }
}

// The Y labels: those whose right edge is at the plot's left edge.
QStringList yLabels(const RecordingCanvas &cv)
{
    QStringList out;
    for (const CanvasOp &op : cv.ops(CanvasOp::Text))
        if (op.points[0].x() + cv.textWidth(op.text) == kRT.left + 24)
            out << op.text;
    return out;
}

TEST_F(GraphTest, GridStepAndLabelFormatFollowTheSpan)
{
    struct Case {
        double yMin, yMax;
        QStringList labels;
        int lines;
    };
    const Case cases[] = {
        {0, 3, {"0.0", "0.5", "1.0", "1.5", "2.0", "2.5"}, 6},
        {1, 1.3, {"1.00", "1.05", "1.10", "1.15", "1.20", "1.25"}, 6},
        {10, 40, {"10", "15", "20", "25", "30", "35"}, 6},
        {0.37, 3.37, {"0.5", "1.0", "1.5", "2.0", "2.5", "3.0"}, 6},
        // Negative values get lines but no labels.
        {-1, 1, {"0.0", "0.2", "0.4", "0.6", "0.8"}, 10},
        // Truncated hundredths: -0.005 and 0.005 both count as 0.
        {-0.555, 0.445, {"0.0", "0.2", "0.4"}, 6},
        // Wider spans: a step of 20, 50, 100, ... units, ten lines at most.
        {0, 250, {"0", "50", "100", "150", "200"}, 5},
        {0, 1.0E6, {"0", "100000", "200000", "300000", "400000", "500000", "600000", "700000", "800000", "900000"}, 10},
        // Beyond what the grid can count: no lines at all rather than lines at wrong values.
        {0, 1.0E20, {}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.yMin);
        cv.clearOps();
        setPoints(g, {{4, 1}, {5, 2}});
        g.ErVLine = true;
        g.XMin = 3.5;
        g.XMax = 5.5;
        g.YMin = c.yMin;
        g.YMax = c.yMax;
        g.SetRanges(cv, kRT);
        g.DrawLines(cv, kRT);
        EXPECT_EQ(yLabels(cv), c.labels);
        int lines = 0;
        for (const CanvasOp &op : cv.ops(CanvasOp::Line))
            lines += op.points[0].x() == 24 && op.points[1].x() == 524 && op.points[0].y() == op.points[1].y();
        EXPECT_EQ(lines, c.lines);
    }
}

// Lines never stand closer than their labels need: a low chart thins its Y grid to a
// text height apart, a wide X span its X grid to the widest label apart.
TEST_F(GraphTest, GridLinesStayALabelApart)
{
    const CanvasRect low{0, 0, 524, 57}; // a plot 45 units high
    setPoints(g, {{4, 1}, {5, 2}});
    g.ErVLine = true;
    g.XMin = 0;
    g.XMax = 1.0E9;
    g.YMin = 0;
    g.YMax = 30;
    g.SetRanges(cv, low);
    g.DrawLines(cv, low);
    std::vector<int> ys, xs;
    for (const CanvasOp &op : cv.ops(CanvasOp::Line)) {
        if (op.points[0].x() == 24 && op.points[1].x() == 524 && op.points[0].y() == op.points[1].y())
            ys.push_back(op.points[0].y());
        if (op.points[0].x() == op.points[1].x() && op.points[1].y() == 0)
            xs.push_back(op.points[0].x());
    }
    ASSERT_GE(ys.size(), 2u);
    for (size_t i = 1; i < ys.size(); ++i)
        EXPECT_GE(std::abs(ys[i] - ys[i - 1]), cv.textHeight(QStringLiteral("0")));
    // No label of the Y scale covers another, the bottom one standing on its line included.
    std::vector<std::pair<int, int>> spans;
    for (const CanvasOp &op : cv.ops(CanvasOp::Text))
        if (op.points[0].x() < 24)
            spans.emplace_back(op.points[0].y(), op.points[0].y() + cv.textHeight(op.text));
    ASSERT_GE(spans.size(), 2u);
    std::sort(spans.begin(), spans.end());
    for (size_t i = 1; i < spans.size(); ++i)
        EXPECT_LE(spans[i - 1].second, spans[i].first) << i;
    ASSERT_GE(xs.size(), 2u);
    EXPECT_LE(xs.size(), 10u);
    for (size_t i = 1; i < xs.size(); ++i)
        EXPECT_GT(xs[i] - xs[i - 1], cv.textWidth(QStringLiteral("1000000000")));
}

// A mouse position on the graph's own canvas reads back the values drawn there.
TEST_F(GraphTest, MousePositionsReadAsValues)
{
    g.SetBoundsRect(QRect(0, 0, kRT.right, kRT.bottom));
    setPoints(g, {{4, 30}, {5, 20}, {6, 15}});
    g.SetRanges(cv, kRT); // 208.3 units per X from 3.8, 5 per Y from 0
    for (const TGraphPoint p : {TGraphPoint{5, 20}, TGraphPoint{4.4, 6}, TGraphPoint{6.2, 60}}) {
        SCOPED_TRACE(p.X);
        const int x = 24 + int(std::lround((p.X - 3.8) * g.DX()));
        const int y = 300 - int(std::lround(p.Y * g.DY()));
        EXPECT_NEAR(g.PX(cv, x), p.X, 1e-9);
        EXPECT_NEAR(g.PY(cv, y), p.Y, 1e-9);
    }
}

// Huge ranges from odd data must not freeze the grid or the curve walk.
TEST_F(GraphTest, HugeRangesStayBounded)
{
    setPoints(g, {{0.5, 1}, {1.0E9, 2}, {2.0E9, 1.0E13}});
    g.ErVLine = true;
    g.XMin = -1.0E15;
    g.XMax = 1.0E15;
    g.YMin = -1.0E14;
    g.YMax = 1.0E14;
    g.LagCheck = true;
    g.SetRanges(cv, kRT);
    g.DrawLines(cv, kRT);
    EXPECT_LT(cv.ops().size(), 200000u);

    TMGraph automatic;
    setPoints(automatic, {{4, 1}, {5, 1.0E13}});
    automatic.SetRanges(cv, kRT);
    cv.clearOps();
    automatic.DrawLines(cv, kRT);
    EXPECT_LT(cv.ops().size(), 200000u);
}

TEST_F(GraphTest, LagrangeCurveFindsTheTargetAndTheBand)
{
    setPoints(g, {{4, 30}, {5, 20}, {6, 15}});
    g.RangeY = {18, 25}; // given lower first: the drawer swaps it
    g.MokuhyoKugekiritu = 20;
    g.MokuhyoKugekirituFlg = true;
    g.SetRanges(cv, kRT);
    cv.clearOps();
    g.DrawLagrangeCurve(cv, kRT);

    EXPECT_EQ(g.RangeY[0], 25);
    EXPECT_EQ(g.RangeY[1], 18);
    // y = 2.5x² − 32.5x + 120 lies strictly between 18 and 25 from 4.44 to 5.29.
    EXPECT_DOUBLE_EQ(g.RangeX[1], 4.44);
    EXPECT_DOUBLE_EQ(g.RangeX[0], 5.29);
    EXPECT_EQ(cv.texts(), QStringList{"5.0"});
    // 201 samples from 4.00 to 6.00, each after the first joined to the one before.
    EXPECT_EQ(linesIn(cv, clBlack).size(), 200u);
    EXPECT_EQ(linesIn(cv, clBlack, 2).size(), 3u); // the target guide
    EXPECT_EQ(linesIn(cv, clGreen).size(), 3u);    // the band bracket

    // A curve starting at or below the target has no guide.
    g.MokuhyoKugekiritu = 30;
    cv.clearOps();
    g.DrawLagrangeCurve(cv, kRT);
    EXPECT_TRUE(cv.texts().isEmpty());
    EXPECT_TRUE(linesIn(cv, clBlack, 2).empty());
}

// A last curve point typed ten times too large stretches the walk to thousands of
// 0.01 steps: the target and the band are still found in those steps, but the curve is
// drawn in a few hundred segments and still ends at the last point.  The points lie on
// y = 40 − 0.05 x, which every model reproduces: y reaches 20 at x = 400 and runs
// between 30 and 25 from x = 200 to 300.
TEST_F(GraphTest, CurvesOverAWideSpanDrawFewSegmentsAndFindTheSameValues)
{
    setPoints(g, {{4, 39.8}, {5, 39.75}, {6, 39.7}, {450, 17.5}});
    g.Kind = 1;
    g.MokuhyoKugekiritu = 20.0002;
    g.MokuhyoKugekirituFlg = true;
    g.SetRanges(cv, kRT);
    for (bool lagrange : {false, true}) {
        SCOPED_TRACE(lagrange ? "interpolating" : "least squares");
        g.RangeY = {30.0002, 25.0002};
        cv.clearOps();
        if (lagrange)
            g.DrawLagrangeCurve(cv, kRT);
        else
            g.DrawGaussCurve(cv, kRT);
        const auto curve = linesIn(cv, clBlack);
        EXPECT_GT(curve.size(), 400u);
        EXPECT_LT(curve.size(), 520u);
        ASSERT_FALSE(curve.empty());
        // The curve ends at the last point's circle.
        const auto circles = cv.ops(CanvasOp::Ellipse);
        ASSERT_EQ(circles.size(), 4u);
        EXPECT_EQ(curve.back().points[1].x(), (circles.back().rect.left + circles.back().rect.right) / 2);
        EXPECT_EQ(cv.texts(), QStringList{"400.0"});
        EXPECT_NEAR(g.RangeX[1], 200, 1e-9);
        EXPECT_NEAR(g.RangeX[0], 299.99, 1e-9);
    }
}

TEST_F(GraphTest, GaussCurveWalksTheFittedModel)
{
    setPoints(g, {{4, 30}, {5, 20}, {6, 15}});
    g.TVal[0].X = 0; // an unset end takes the measured point's X
    g.RangeY = {1.0E12, -1.0E12};
    g.SetRanges(cv, kRT);
    cv.clearOps();
    g.DrawGaussCurve(cv, kRT);
    EXPECT_EQ(g.TVal[0].X, 4);
    const auto curve = linesIn(cv, clBlack);
    ASSERT_EQ(curve.size(), 200u);
    // The parabola through the three points: (5, 20) lies at x = 24 + 250, y = 300 − 133.
    EXPECT_EQ(curve[99].points[1], QPoint(274, 300 - 133));
    EXPECT_EQ(curve.front().points[0].x(), 24 + 41);
    EXPECT_EQ(curve.back().points[1].x(), 24 + 458);
    // The bracket is always drawn; the point circles are white.
    EXPECT_EQ(linesIn(cv, clGreen).size(), 3u);
    const auto circles = cv.ops(CanvasOp::Ellipse);
    ASSERT_EQ(circles.size(), 3u);
    EXPECT_EQ(circles[0].brush.color, clWhite);
}

// The curve drawer is chosen by LagCheck and the "MrsLineIsRag2" setting; under fixed
// ranges only the least-squares drawer brackets the band.
TEST_F(GraphTest, DrawLinesChoosesTheCurveDrawer)
{
    struct Case {
        bool lagCheck;
        const char *setting;
        BgrColor circles;
        bool bracket;
    };
    const Case cases[] = {
        {false, "true", clYellow, false},
        {true, "true", clWhite, false},
        {true, "True", clWhite, true},
        {true, "", clWhite, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.lagCheck << " " << c.setting);
        zv::support::WriteRegString("MrsLineIsRag2", c.setting);
        setPoints(g, {{4, 30}, {5, 20}, {6, 15}});
        g.LagCheck = c.lagCheck;
        g.RangeY = {25, 18}; // the curve runs inside this band between X 4.44 and 5.29
        g.ErVLine = true;
        g.XMin = 3.5;
        g.XMax = 6.5;
        g.YMin = 0;
        g.YMax = 40;
        g.SetRanges(cv, kRT);
        cv.clearOps();
        g.DrawLines(cv, kRT);
        const auto ellipses = cv.ops(CanvasOp::Ellipse);
        ASSERT_EQ(ellipses.size(), 3u);
        EXPECT_EQ(ellipses[0].brush.color, c.circles);
        EXPECT_EQ(linesIn(cv, clGreen).empty(), !c.bracket);
    }
}

// The band bracket marks where the curve runs inside the band; a curve that never
// enters it has nothing to mark, and a stray line at X 0 would land outside the chart
// (on a report page, beside it).
TEST_F(GraphTest, BandBracketOnlyWhenTheCurveEntersTheBand)
{
    struct Case {
        const char *what;
        double upper, lower;
        size_t greenLines;
    };
    const Case cases[] = {
        {"band crossed", 25, 18, 3},
        {"band left at 0", 0, 0, 0},
        {"band above the curve", 60, 50, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        setPoints(g, {{4, 30}, {5, 20}, {6, 15}});
        g.RangeY = {c.upper, c.lower};
        g.ErVLine = true;
        g.XMin = 3.5;
        g.XMax = 6.5;
        g.YMin = 0;
        g.YMax = 40;
        g.SetRanges(cv, kRT);
        cv.clearOps();
        g.DrawGaussCurve(cv, kRT);
        EXPECT_EQ(linesIn(cv, clGreen).size(), c.greenLines);
    }
}

// A report chart with no points yet gets an inverted fixed range: it shows its
// background and frame and nothing else, whichever curve drawer is chosen.
TEST_F(GraphTest, NoPointsDrawOnlyBackgroundAndFrame)
{
    for (const char *setting : {"", "true"}) {
        for (bool lagCheck : {false, true}) {
            SCOPED_TRACE(::testing::Message() << lagCheck << " " << setting);
            zv::support::WriteRegString("MrsLineIsRag2", setting);
            TMGraph t;
            t.SetDataCount(0);
            t.ErVLine = true;
            t.XMin = 99999.5;
            t.XMax = 0.5;
            t.YMin = 99999;
            t.YMax = 1;
            t.LagCheck = lagCheck;
            t.SetRanges(cv, kRT);
            cv.clearOps();
            t.DrawLines(cv, kRT);
            EXPECT_EQ(cv.ops(CanvasOp::FillRect).size(), 1u);
            EXPECT_EQ(cv.ops(CanvasOp::Rectangle).size(), 1u);
            EXPECT_TRUE(cv.ops(CanvasOp::Line).empty());
            EXPECT_TRUE(cv.ops(CanvasOp::Ellipse).empty());
            EXPECT_TRUE(cv.texts().isEmpty());
        }
    }
}

TEST_F(GraphTest, BandIsDrawnOnlyInsideTheYRange)
{
    struct Case {
        double upper, lower;
        bool drawn;
    };
    // The Y range is set to 0..40.
    const Case cases[] = {
        {25, 18, true}, {40, 0, false}, {1.0E12, -1.0E12, false}, {25, -1.0E12, true}, {50, -10, false}, {45, 39, true},
    };
    zv::support::WriteRegString("GraphColorMrs", "12648447");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.upper);
        setPoints(g, {{4, 10}, {5, 20}, {6, 15}});
        g.RangeY = {c.upper, c.lower};
        g.RangeYSetCheck = true;
        g.RangeYSet = {40, 0};
        g.SetRanges(cv, kRT);
        cv.clearOps();
        g.DrawLines(cv, kRT);
        int bands = 0;
        for (const CanvasOp &op : cv.ops(CanvasOp::Rectangle))
            if (op.brush.color == 12648447u)
                ++bands;
        EXPECT_EQ(bands, c.drawn ? 1 : 0);
    }
}

TEST(GraphCurves, BezierTangentsAlongChordsWithoutNaN)
{
    using zv::support::BezierCtrl;
    using zv::support::BezierPos;
    // Two points: both tangents point along the segment, so the curve is straight.
    const auto s = BezierCtrl({1, 1}, {1, 1}, {4, 5}, {4, 5});
    EXPECT_NEAR(s.B1.X, 1 + 0.3 * 3, 1e-12);
    EXPECT_NEAR(s.B1.Y, 1 + 0.3 * 4, 1e-12);
    EXPECT_NEAR(s.B2.X, 4 - 0.3 * 3, 1e-12);
    for (double t : {0.1, 0.5, 0.9}) {
        const TGraphPoint p = BezierPos(s, t);
        EXPECT_NEAR((p.X - 1) * 4, (p.Y - 1) * 3, 1e-9);
    }
    // Zero-length chords have no direction: the control points stay on their ends.
    const auto z = BezierCtrl({2, 2}, {2, 2}, {2, 2}, {2, 2});
    EXPECT_EQ(z.B1, (TGraphPoint{2, 2}));
    EXPECT_EQ(z.B2, (TGraphPoint{2, 2}));
}

// Repeated X values among the curve points: the interpolation leaves the repeats out
// and every drawn coordinate is a real point inside the plot.
TEST_F(GraphTest, RepeatedXValuesKeepTheCurvesFinite)
{
    setPoints(g, {{4, 30}, {5, 20}, {5, 25}, {6, 15}});
    EXPECT_DOUBLE_EQ(g.LagrangeValue(g.TVal, 4.5), 24.375);
    EXPECT_DOUBLE_EQ(g.LagrangeValue(g.TVal, 5), 20);

    setPoints(g, {{4, 30}, {4, 30}, {5, 20}, {5, 20}});
    g.SetRanges(cv, kRT);
    for (bool bezier : {true, false}) {
        SCOPED_TRACE(bezier);
        cv.clearOps();
        if (bezier)
            g.DrawBezierCurve(cv, kRT);
        else
            g.DrawLagrangeCurve(cv, kRT);
        const auto curve = linesIn(cv, clBlack);
        ASSERT_FALSE(curve.empty());
        for (const CanvasOp &op : curve)
            for (const QPoint &p : op.points)
                ASSERT_TRUE(p.x() >= 24 && p.x() <= 524 && p.y() >= 0 && p.y() <= 300) << p.x() << "," << p.y();
    }
}

TEST_F(GraphTest, BezierCurveMarksPointsYellowAndBracketsTheBand)
{
    setPoints(g, {{4, 30}, {6, 10}});
    g.RangeY = {25, 15};
    g.SetRanges(cv, kRT);
    cv.clearOps();
    g.DrawBezierCurve(cv, kRT);
    // Two segments of 100 samples; the second has zero length.
    EXPECT_EQ(linesIn(cv, clBlack).size(), 200u);
    EXPECT_NEAR(g.RangeX[1], 4.5, 0.03);
    EXPECT_NEAR(g.RangeX[0], 5.5, 0.03);
    const auto circles = cv.ops(CanvasOp::Ellipse);
    ASSERT_EQ(circles.size(), 2u);
    EXPECT_EQ(circles[0].brush.color, clYellow);
    EXPECT_EQ(cv.brushColor(), clWhite);
}

class CrossLineTest : public GraphTest {
protected:
    void SetUp() override
    {
        setPoints(g, {{4, 40}, {5, 20}, {6, 18}});
        // Plot 500 × 300 for X 3..7 and Y 0..50: 125 units per X, 6 per Y.
        g.ErVLine = true;
        g.XMin = 3;
        g.XMax = 7;
        g.YMin = 0;
        g.YMax = 50;
        g.SetRanges(cv, kRT);
    }
    void place(int i, double x, double y)
    {
        g.CrossPosX[i] = TMGraph::ToCrossPos(x);
        g.CrossPosY[i] = TMGraph::ToCrossPos(y);
    }
    std::vector<std::pair<QPoint, QPoint>> redLines() const
    {
        std::vector<std::pair<QPoint, QPoint>> out;
        for (const CanvasOp &op : linesIn(cv, clRed))
            out.emplace_back(op.points[0], op.points[1]);
        return out;
    }
};

TEST_F(CrossLineTest, CantabroBreakPointIsLabelledMinimumBinderContent)
{
    place(0, 4, 40);
    place(1, 5, 20);
    place(2, 6, 18);
    g.CrossStr = QStringLiteral("カンタブロ");
    cv.clearOps();
    g.DrawCrossLine(cv, kRT);

    // The steep line leaves through the top at X 3.5 and the bottom at X 6; the flat
    // one runs from the left edge to the right edge.
    using Seg = std::pair<QPoint, QPoint>;
    EXPECT_EQ(redLines(), (std::vector<Seg>{{QPoint(24 + 62, 0), QPoint(24 + 375, 300)},
                                            {QPoint(24, 300 - 144), QPoint(524, 300 - 96)}}));
    const auto dots = cv.ops(CanvasOp::Ellipse);
    ASSERT_EQ(dots.size(), 1u);
    EXPECT_EQ(dots[0].brush.color, clBlue);
    EXPECT_EQ(dots[0].rect, (CanvasRect{274 - 3, 180 - 3, 274 + 3, 180 + 3}));

    const auto texts = cv.ops(CanvasOp::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, QStringLiteral("最小バインダ量= 5.0"));
    EXPECT_EQ(texts[0].points[0], QPoint(274 + 24, 180 - 36)); // right of the point
    // The drop line ends at the X axis below the point.
    bool drop = false;
    for (const CanvasOp &op : linesIn(cv, clBlack))
        drop = drop || (op.points[0] == QPoint(274, 180) && op.points[1] == QPoint(274, 300));
    EXPECT_TRUE(drop);
}

TEST_F(CrossLineTest, LinesNeedTheirPointsAndStayInsideTheRanges)
{
    using Seg = std::pair<QPoint, QPoint>;
    struct Case {
        const char *what;
        std::vector<std::pair<int, TGraphPoint>> placed;
        std::vector<Seg> red;
        int ellipses;
    };
    const Case cases[] = {
        {"points 0 and 1", {{0, {4, 40}}, {1, {5, 20}}}, {{QPoint(86, 0), QPoint(399, 300)}}, 1},
        {"point 1 unplaced", {{0, {4, 40}}, {2, {6, 18}}}, {}, 0},
        {"vertical", {{1, {5, 20}}, {2, {5, 30}}}, {{QPoint(274, 300), QPoint(274, 0)}}, 1},
        {"level inside", {{0, {4, 20}}, {1, {5, 20}}}, {{QPoint(24, 180), QPoint(524, 180)}}, 1},
        // A level line above or below the Y range draws nothing.
        {"level above", {{0, {4, 60}}, {1, {5, 60}}}, {}, 1},
        {"level below", {{0, {4, -5}}, {1, {5, -5}}}, {}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        g.CrossPosX = {};
        g.CrossPosY = {};
        for (const auto &[i, p] : c.placed)
            place(i, p.X, p.Y);
        cv.clearOps();
        g.DrawCrossLine(cv, kRT);
        EXPECT_EQ(redLines(), c.red);
        EXPECT_EQ(int(cv.ops(CanvasOp::Ellipse).size()), c.ellipses);
        EXPECT_TRUE(cv.texts().isEmpty());
    }
}

TEST_F(CrossLineTest, OtherWordsNameTheBreakPointAndMayStandLeft)
{
    place(1, 5, 20);
    g.CrossStr = QStringLiteral("ダレ");
    g.CrossStrPos = 1;
    cv.clearOps();
    g.DrawCrossLine(cv, kRT);
    const auto texts = cv.ops(CanvasOp::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, QStringLiteral("ダレの変曲点= 5.0"));
    EXPECT_EQ(texts[0].points[0].x() + cv.textWidth(texts[0].text), 274 - 24);
}

TEST(GraphCrossPos, ValuesAreStoredAsTenThousandthsWithinRange)
{
    constexpr qint64 max = std::numeric_limits<qint64>::max();
    constexpr qint64 min = std::numeric_limits<qint64>::min();
    struct Case {
        double v;
        qint64 stored;
    };
    const Case cases[] = {
        {5.0, 50000},
        {1.23456, 12346},
        {-2.5, -25000},
        {1.0E300, max},
        {-1.0E300, min},
        {9.3E14, max},
        {-9.3E14, min},
        {std::nan(""), 0},
        {std::numeric_limits<double>::infinity(), max},
        // Exact halves of a ten-thousandth go to the even neighbour.
        {5.03125, 50312},
        {7.96875, 79688},
        {-5.03125, -50312},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(TMGraph::ToCrossPos(c.v), c.stored);
    }
}

// A graph with an own canvas, standing for the on-screen control, placed at (100, 50)
// in its parent window.
class DragGraph : public TMGraph {
public:
    RecordingCanvas own{96, 96, kRT};
    int raisedX = -1, raisedY = -1;

    DragGraph()
    {
        SetBoundsRect(QRect(100, 50, kRT.right, kRT.bottom));
        OnMouseMove = [this](TShiftState, int x, int y) {
            raisedX = x;
            raisedY = y;
        };
    }

protected:
    Canvas *OwnCanvas() override { return &own; }
};

// Marker 1 sits centred on (5, 20).  Moving it 10 units up raises its point by 2 (5
// units per value); Ctrl moves every point with it; Shift snaps X to one decimal.
TEST(GraphDrag, MarkerDragMovesItsPoint)
{
    zv::testing::IsolatedSettings settings;
    struct Case {
        const char *what;
        bool left, shift, ctrl;
        int dx, dy;
        std::vector<TGraphPoint> after;
    };
    const Case cases[] = {
        {"up", true, false, false, 0, -10, {{4, 30}, {5, 22}, {6, 15}}},
        {"up with Ctrl", true, false, true, 0, -10, {{4, 32}, {5, 22}, {6, 17}}},
        {"right", true, false, false, 7, 0, {{4, 30}, {5.03, 20}, {6, 15}}},
        {"right with Shift", true, true, false, 7, 0, {{4, 30}, {5.0, 20}, {6, 15}}},
        {"without the button", false, false, false, 0, -10, {{4, 30}, {5, 20}, {6, 15}}},
        {"beyond the graph", true, false, false, 0, -1000, {{4, 30}, {5, 20}, {6, 15}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        DragGraph g;
        setPoints(g, {{4, 30}, {5, 20}, {6, 15}});
        g.DrawMode = 1;
        g.SetOverRange(false);
        g.DrawLines(g.own, kRT);
        ASSERT_EQ(g.Cir[1].Left, 100 + 24 + 250 - 4);
        ASSERT_EQ(g.Cir[1].Top, 50 + 312 - 104 - 12);
        TShiftState s;
        s.Left = c.left;
        s.Shift = c.shift;
        s.Ctrl = c.ctrl;
        g.CirMouseMove(1, s, 4 + c.dx, 4 + c.dy);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(g.TVal[i].X, c.after[i].X, 1e-9) << i;
            EXPECT_NEAR(g.TVal[i].Y, c.after[i].Y, 1e-9) << i;
        }
        if (c.left) {
            EXPECT_EQ(g.XPos, 1);
            EXPECT_EQ(g.raisedX, 370 + 4 + c.dx - 100);
            EXPECT_EQ(g.raisedY, 246 + 4 + c.dy - 50);
        }
    }
}

TEST(GraphDrag, ReleaseStoresTheMarkerCentre)
{
    zv::testing::IsolatedSettings settings;
    DragGraph g;
    setPoints(g, {{4, 30}, {5, 20}, {6, 15}});
    g.SetOverRange(false);
    g.DrawLines(g.own, kRT);
    TShiftState s;
    s.Left = true;
    g.CirMouseMove(2, s, 4, 4 - 20); // DrawMode 0: the point stays while dragging
    EXPECT_EQ(g.TVal[2], (TGraphPoint{6, 15}));
    int upX = -1, upY = -1;
    g.OnMouseUp = [&](zv::support::TMouseButton, TShiftState, int x, int y) {
        upX = x;
        upY = y;
    };
    g.CirMouseUp(2, zv::support::TMouseButton::Left, TShiftState{}, 4, 4);
    EXPECT_NEAR(g.TVal[2].Y, 19, 1e-9);
    EXPECT_NEAR(g.TVal[2].X, 6, 1e-9);
    EXPECT_EQ(upX, g.Cir[2].Left + 4 - 100);
    EXPECT_EQ(upY, g.Cir[2].Top + 4 - 50);
}

// The inverse conversions land on the pixel of a value; read back by PX and PY they
// fall short of it by less than one pixel's worth (the conversion truncates).
TEST_F(GraphTest, ValuesConvertToOwnCanvasPositionsAndBack)
{
    g.SetBoundsRect(QRect(100, 50, kRT.right, kRT.bottom)); // own Height 312
    setPoints(g, {{4, 30}, {5, 20}, {6, 15}});
    g.SetRanges(cv, kRT); // X from 3.8 at 500 / 2.4 units, Y from 0 at 300 / 60 units
    struct Case {
        double x;
        int px;
        double y;
        int py;
    };
    // px = Trunc((x - 3.8) × 208.33 + 24); py = Trunc(312 - 12 - y × 5).
    const Case cases[] = {{4.5, 169, 20, 200}, {6.0, 482, 37.3, 113}, {3.81, 26, 0.1, 299}, {5.55, 388, 59.9, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(g.PX2(cv, c.x), c.px);
        EXPECT_EQ(g.PY2(cv, c.y), c.py);
        const double backX = g.PX(cv, g.PX2(cv, c.x));
        const double backY = g.PY(cv, g.PY2(cv, c.y));
        EXPECT_LE(backX, c.x + 1e-9);
        EXPECT_GT(backX, c.x - 1 / g.DX());
        EXPECT_GE(backY, c.y - 1e-9);
        EXPECT_LT(backY, c.y + 1 / g.DY());
    }
}

// y = 2.5 (x - 5)² - 7.5 (x - 5) + 20 through (4, 30), (5, 20), (6, 15): the values of
// the polynomial through three of its points are its own at any X.
TEST_F(GraphTest, SimulationCarriesTheInterpolatedCurveAcross)
{
    const auto parabola = [](double x) { return 2.5 * (x - 5) * (x - 5) - 7.5 * (x - 5) + 20; };
    g.SetDataCount(3);
    g.TVal = {};
    g.PVal = {};
    const double tx[] = {4, 5, 6}, px[] = {4.5, 5.5, 7};
    for (int i = 0; i < 3; ++i) {
        g.TVal[i] = {tx[i], parabola(tx[i])};
        g.PVal[i] = {px[i], -1};
    }
    g.SetSimulation();
    const double expected[] = {24.375, 16.875, 15};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(g.PVal[i].Y, expected[i], 1e-9) << i;
        EXPECT_EQ(g.PVal[i].X, px[i]);
    }
    EXPECT_EQ(g.PVal[3], (TGraphPoint{})); // beyond DataCount nothing changes

    // The reverse: the curve points take the values of the measured points' polynomial.
    const double mx[] = {3, 4, 7};
    for (int i = 0; i < 3; ++i) {
        g.PVal[i] = {mx[i], parabola(mx[i])};
        g.TVal[i] = {tx[i] + 0.5, -1};
    }
    g.GetSimulation();
    const double back[] = {24.375, 16.875, 14.375};
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(g.TVal[i].Y, back[i], 1e-9) << i;

    // One point gives its own Y everywhere; no points change nothing.
    g.SetDataCount(1);
    g.TVal[0] = {5, 12};
    g.PVal[0] = {8, -1};
    g.SetSimulation();
    EXPECT_EQ(g.PVal[0], (TGraphPoint{8, 12}));
    g.SetDataCount(0);
    g.PVal[0] = {8, -1};
    g.TVal[0] = {8, -1};
    g.SetSimulation();
    g.GetSimulation();
    EXPECT_EQ(g.PVal[0], (TGraphPoint{8, -1}));
    EXPECT_EQ(g.TVal[0], (TGraphPoint{8, -1}));
}

qint64 tenThousandths(double v)
{
    return std::llround(v * 10000);
}

// The curve's value at X: the points themselves, a straight line between two points,
// the segment built on the points as they are between others, and 0 outside the X
// range.
TEST_F(GraphTest, BezierValueFollowsTheCurveThroughThePoints)
{
    struct Case {
        const char *what;
        std::vector<TGraphPoint> pts;
        double x, y;
    };
    const std::vector<TGraphPoint> four{{4, 30}, {5, 20}, {6, 15}, {7, 14}};
    const Case cases[] = {
        {"first point", four, 4, 30},
        {"inner point", four, 5, 20},
        {"inner point", four, 6, 15},
        {"last point", four, 7, 14},
        // Two points: both tangents lie along the segment, so the curve is the segment.
        {"two points, middle", {{4, 30}, {6, 20}}, 5, 25},
        {"two points, quarter", {{4, 30}, {6, 20}}, 4.5, 27.5},
        // (0, 1), (3, 5), (8, -5): the first segment has L = 1.5, B1 = (0.9, 2.2) and
        // B2 = (3 - 1.5 · 8/sqrt(164), 5 + 1.5 · 10/sqrt(164)); its x reaches 1.3875 at
        // t = 0.5, where y = (1 + 3 · 2.2 + 3 · B2.y + 5) / 8.
        {"three points", {{0, 1}, {3, 5}, {8, -5}}, 1.3875, 3.7875},
        {"left of the points", four, 3.2, 0},
        {"right of the points", four, 9, 0},
        {"one point, at it", {{5, 12}}, 5, 12},
        {"one point, beside it", {{5, 12}}, 2, 0},
        {"no points", {}, 5, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        setPoints(g, c.pts);
        EXPECT_NEAR(double(g.BezierValueAt(g.TVal, tenThousandths(c.x))), c.y * 10000, 1);
    }

    // Inside a segment: the segment built on the points (the ends doubled), taken at a
    // t, gives a point (x, y); the value at x is y.
    setPoints(g, four);
    const auto point = [&](int i) { return four[i]; };
    const zv::support::TBezierSegment seg = zv::support::BezierCtrl(point(0), point(1), point(2), point(3));
    const zv::support::TBezierSegment last = zv::support::BezierCtrl(point(1), point(2), point(3), point(3));
    for (const auto &[s, t] : {std::pair{seg, 0.3}, std::pair{seg, 0.5}, std::pair{seg, 0.85}, std::pair{last, 0.4}}) {
        const TGraphPoint q = zv::support::BezierPos(s, t);
        SCOPED_TRACE(q.X);
        // x to the nearest ten-thousandth; the slope is below 20, so y moves by < 10.
        EXPECT_NEAR(double(g.BezierValueAt(g.TVal, tenThousandths(q.X))), q.Y * 10000, 10);
    }

    // Like the drawers it orders the band and clears the band's X range.
    g.RangeY = {18, 25};
    g.RangeX = {1, 2};
    g.BezierValueAt(g.TVal, 50000);
    EXPECT_EQ(g.RangeY, (std::array<double, 2>{25, 18}));
    EXPECT_EQ(g.RangeX, (std::array<double, 2>{0, 0}));
}

// For Gs = 2.650, 1 / Gs = 20 / 53, so the zero-air-voids density is
// 5300 / (2000 + 53 w).
TEST(CompactionDensity, AirVoidsAndSaturationCurves)
{
    struct Case {
        double w;
        double zeroAirVoids;
    };
    for (const Case c : {Case{10, 5300.0 / 2530}, Case{15, 5300.0 / 2795}, Case{20, 5300.0 / 3060}}) {
        SCOPED_TRACE(c.w);
        EXPECT_NEAR(zv::support::AirVoidDensity(2.65, c.w, 0), c.zeroAirVoids, 1e-12);
        EXPECT_NEAR(zv::support::SaturationDensity(2.65, c.w, 100), c.zeroAirVoids, 1e-12);
    }
    EXPECT_NEAR(zv::support::AirVoidDensity(2.65, 15, 5), 0.95 * 5300 / 2795, 1e-12);
    EXPECT_NEAR(zv::support::SaturationDensity(2.65, 15, 90), 318.0 / 173, 1e-12); // 1 / (20/53 + 1/6)
    EXPECT_TRUE(std::isnan(zv::support::AirVoidDensity(0, 15, 0)));
    EXPECT_TRUE(std::isnan(zv::support::SaturationDensity(2.65, 15, 0)));
    EXPECT_TRUE(std::isnan(zv::support::AirVoidDensity(2.65, -40, 0))); // no positive denominator
}

// The peak of the smooth curve.  Four points symmetric about 11: the middle segment
// has its control points at Y 1.9 + 0.6 · 0.1 / sqrt(16.01) (tangents of length 0.6
// along the chords (8, 1.80)-(12, 1.90) and (10, 1.90)-(14, 1.80)), so
// Y(t) = 1.9 + 0.0149953 · 3t(1 - t), at most 1.9112465 at t = 0.5, x = 11.
TEST_F(GraphTest, CompactionPeakOfTheSmoothCurve)
{
    struct Case {
        const char *what;
        std::vector<TGraphPoint> pts;
        double maxX, maxY;
    };
    const Case cases[] = {
        {"between two points", {{8, 1.80}, {10, 1.90}, {12, 1.90}, {14, 1.80}}, 11, 1.9112465},
        // A level chord through the neighbours: the middle point is the top.
        {"at a point", {{8, 1.80}, {10, 1.90}, {12, 1.80}}, 10, 1.90},
        {"rising to the end", {{8, 1.70}, {10, 1.80}, {12, 1.90}}, 12, 1.90},
        {"one point", {{10, 1.85}}, 10, 1.85},
        {"no points", {}, 0, 0},
        // The curve through (0, 1), (3, 5), (8, -5) as built on the points as they are:
        // its top, found by sampling the segments at t steps of 0.00001.
        {"three points", {{0, 1}, {3, 5}, {8, -5}}, 2.6261, 5.1396},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        setPoints(g, c.pts);
        double maxX = -1, maxY = -1;
        g.DrawZeroLine(cv, kRT, 2.65, maxX, maxY, false, 0, 100);
        EXPECT_NEAR(maxX, c.maxX, 0.0002); // "0.00"
        EXPECT_NEAR(maxY, c.maxY, 0.0002); // "0.000"
    }
    EXPECT_TRUE(cv.ops().empty()); // not visible: nothing drawn
}

TEST_F(GraphTest, CompactionChartDrawsCurvesPeakAndLabels)
{
    setPoints(g, {{8, 1.80}, {10, 1.90}, {12, 1.90}, {14, 1.80}});
    setFixedRanges(g, 5, 25, 1.5, 2.5); // 25 units per % of water, 300 per g/cm³
    g.SetRanges(cv, kRT);
    struct Case {
        int va, sr;
        QStringList curves;
    };
    const Case cases[] = {
        {0, 100, {"Va=0%,Sr=100%,Gs=2.650"}},
        {5, 90, {"Va=0%,Sr=100%,Gs=2.650", "Va=5%,Gs=2.650", "Sr=90%,Gs=2.650"}},
        {100, 0, {"Va=0%,Sr=100%,Gs=2.650"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.va);
        cv.clearOps();
        double maxX = 0, maxY = 0;
        g.DrawZeroLine(cv, kRT, 2.65, maxX, maxY, true, c.va, c.sr);
        EXPECT_EQ(cv.texts().filter(",Gs="), c.curves);
        EXPECT_TRUE(cv.texts().contains("ρdmax=1.911"));
        EXPECT_TRUE(cv.texts().contains("ωopt=11.00"));
    }

    // The zero-air-voids curve passes through its values at w = 10, 15, 20:
    // x = 24 + (w - 5) × 25, y = 312 - Trunc((ρ - 1.5) × 300) - 12.
    cv.clearOps();
    double maxX = 0, maxY = 0;
    g.DrawZeroLine(cv, kRT, 2.65, maxX, maxY, true, 0, 100);
    std::vector<QPoint> ends;
    for (const CanvasOp &op : linesIn(cv, clBlue))
        ends.push_back(op.points[1]);
    for (const QPoint p : {QPoint(149, 122), QPoint(274, 182), QPoint(399, 231)})
        EXPECT_NE(std::find(ends.begin(), ends.end(), p), ends.end()) << p.x() << "," << p.y();
    // The peak's guides: across at y of 1.91125 to x of 11, then down to the axis.
    const auto dotted = [&] {
        std::vector<std::pair<QPoint, QPoint>> out;
        for (const CanvasOp &op : cv.ops(CanvasOp::Line))
            if (op.pen.style == PenStyle::Dot && op.pen.color == clBlack)
                out.emplace_back(op.points[0], op.points[1]);
        return out;
    }();
    const std::vector<std::pair<QPoint, QPoint>> guides{{QPoint(24, 177), QPoint(174, 177)},
                                                        {QPoint(174, 177), QPoint(174, 300)}};
    EXPECT_EQ(dotted, guides);
}

// The second style: the band comes from the arguments, the axes carry the "％" unit,
// and XPos is where the curve first lies inside the band.  The Lagrange curve through
// (4, 30), (5, 20), (6, 15) is below 25 from x = 4.44 on and above 18 up to 5.29.
TEST_F(GraphTest, SecondStyleTakesItsBandAndFindsWhereTheCurveEntersIt)
{
    zv::support::WriteRegString("MrsLineIsRag2", "true");
    struct Case {
        double y1, y2;
        double xPos, lastX;
    };
    for (const Case c : {Case{18, 25, 4.44, 5.29}, Case{25, 18, 4.44, 5.29}, Case{40, 35, 0, 0}}) {
        SCOPED_TRACE(c.y1);
        cv.clearOps();
        setPoints(g, {{4, 30}, {5, 20}, {6, 15}});
        g.LagCheck = true;
        double xPos = -1;
        g.DrawLines2(cv, kRT, c.y1, c.y2, xPos);
        EXPECT_DOUBLE_EQ(xPos, c.xPos);
        EXPECT_DOUBLE_EQ(g.RangeX[0], c.lastX);
        EXPECT_EQ(g.RangeY, (std::array<double, 2>{std::max(c.y1, c.y2), std::min(c.y1, c.y2)}));
    }

    // Against DrawLines with the same band and ranges: the same drawing, with the unit
    // inside the plot's top-left and bottom-right corners added.
    cv.clearOps();
    double xPos = 0;
    g.DrawLines2(cv, kRT, 18, 25, xPos);
    const std::vector<CanvasOp> second = cv.ops();
    RecordingCanvas first{96, 96, kRT};
    g.RangeY = {25, 18};
    g.SetRanges(first, kRT);
    g.DrawLines(first, kRT);
    std::vector<CanvasOp> rest;
    std::vector<QPoint> units;
    for (const CanvasOp &op : second) {
        if (op.kind == CanvasOp::Text && op.text == QStringLiteral("％"))
            units.push_back(op.points[0]);
        else
            rest.push_back(op);
    }
    // "％" is 12 units wide and high: at (24 + 2, 2) and (524 - 2 - 12, 312 - 12 - 2 - 12).
    EXPECT_EQ(units, (std::vector<QPoint>{QPoint(26, 2), QPoint(510, 286)}));
    ASSERT_EQ(rest.size(), first.ops().size());
    for (size_t i = 0; i < rest.size(); ++i) {
        EXPECT_EQ(rest[i].kind, first.ops()[i].kind) << i;
        EXPECT_EQ(rest[i].points, first.ops()[i].points) << i;
        EXPECT_EQ(rest[i].text, first.ops()[i].text) << i;
    }
    // The band: from y of 25 (312 - 166 - 12) to y of 18 (312 - 120 - 12) over 0 to 45.
    bool band = false;
    for (const CanvasOp &op : cv.ops(CanvasOp::Rectangle))
        band = band || (op.rect.left == 24 && op.rect.top == 134 && op.rect.right == 524 && op.rect.bottom == 180);
    EXPECT_TRUE(band);
}

// The chart printed into a box of a 600 dpi printer canvas whose printable area starts
// 50 and 70 pixels in, with the report origin 1 cm inside the paper's corner:
// OffX = 50 - 236 = -186, OffY = 70 - 236 = -166.  The box (1, 2)-(11, 8) cm becomes
// (Trunc(236.22 + 186), Trunc(472.44 + 166), Trunc(2598.43 + 186), Trunc(1889.76 + 166)).
TEST(GraphPrint, ChartFillsItsCentimetreBoxOnThePrinterCanvas)
{
    zv::testing::IsolatedSettings settings;
    struct Case {
        int penWidth;
        double r;
        int printed;
    };
    for (const Case c : {Case{1, 2, 2}, Case{2, 3.5, 7}, Case{1, 0.3, 1}}) {
        SCOPED_TRACE(c.r);
        PreviewPage page;
        PreviewCanvas canvas{600, QSize(4961, 7016), TextMetrics::Synthetic};
        canvas.setPage(&page);
        canvas.setFontSize(12);
        canvas.setPenWidth(c.penWidth);
        zv::support::PrinterCanvas pc{canvas, zv::support::GetPrinterMetrics2({600, 600, 50, 70}, -1.0f, -1.0f)};
        TMGraph g;
        setPoints(g, {{4, 30}, {5, 20}, {6, 15}});
        g.PrintLines(pc, 1, 2, 11, 8, c.r);

        const CanvasRect box{422, 638, 2784, 2055};
        const auto fills = page.opsOf(PreviewOp::FillRect);
        ASSERT_EQ(fills.size(), 1u);
        EXPECT_EQ(fills[0]->rect, box);
        const int w0 = canvas.textWidth("0000"), h0 = canvas.textHeight("0");
        const auto frames = page.opsOf(PreviewOp::Rectangle);
        ASSERT_FALSE(frames.empty());
        EXPECT_EQ(frames[0]->rect, (CanvasRect{box.left + w0, box.top, box.right, box.bottom - h0}));
        EXPECT_EQ(frames[0]->pen.width, c.printed);
        EXPECT_NEAR(g.DX(), (box.right - box.left - w0) / 2.4, 1e-9); // ranges for the box

        // The last four strokes frame the box, in the printing pen.
        const auto lines = page.opsOf(PreviewOp::Line);
        ASSERT_GE(lines.size(), 4u);
        const std::vector<std::pair<QPoint, QPoint>> frame{{{422, 638}, {2784, 638}},
                                                           {{2784, 638}, {2784, 2055}},
                                                           {{2784, 2055}, {422, 2055}},
                                                           {{422, 2055}, {422, 638}}};
        for (size_t i = 0; i < 4; ++i) {
            const PreviewOp *op = lines[lines.size() - 4 + i];
            EXPECT_EQ(std::make_pair(op->points[0], op->points[1]), frame[i]) << i;
            EXPECT_EQ(op->pen.width, c.printed) << i;
        }
        EXPECT_EQ(canvas.penWidth(), c.penWidth); // the pen as it was
    }
}

// A chart with band, points, a least-squares curve with its target guide and a
// break-point construction, written for a person to look at.
TEST(GraphPicture, WritesAChartToLookAt)
{
    zv::testing::IsolatedSettings settings;
    zv::support::WriteRegString("GraphColorMrs", "12648447"); // light yellow
    QImage image = newCanvasImage(QSize(640, 400));
    {
        QPainter painter(&image);
        QPainterCanvas canvas(painter);
        TMGraph g;
        setPoints(g, {{4.0, 41}, {4.5, 28}, {5.0, 21}, {5.5, 18.5}, {6.0, 18}});
        g.LagCheck = true;
        g.RangeY = {30, 15};
        g.MokuhyoKugekiritu = 20;
        g.MokuhyoKugekirituFlg = true;
        g.CrossPosX = {TMGraph::ToCrossPos(4.0), TMGraph::ToCrossPos(5.0), TMGraph::ToCrossPos(6.0)};
        g.CrossPosY = {TMGraph::ToCrossPos(41), TMGraph::ToCrossPos(21), TMGraph::ToCrossPos(18)};
        g.CrossStr = QStringLiteral("カンタブロ");
        const CanvasRect rt{10, 10, 630, 390};
        g.SetRanges(canvas, rt);
        g.DrawLines(canvas, rt);
    }
    const QString path = zv::testing::artifactPath(QStringLiteral("mgraph_chart.png"));
    ASSERT_TRUE(image.save(path)) << path.toStdString();
    EXPECT_EQ(QImage(path).size(), QSize(640, 400));
    std::printf("chart picture: %s\n", qPrintable(path));
}

// A compaction chart with its air-void and saturation curves, and the second chart
// style, written for a person to look at.
TEST(GraphPicture, WritesCompactionAndSecondStyleChartsToLookAt)
{
    zv::testing::IsolatedSettings settings;
    zv::support::WriteRegString("GraphColorMrs", "12648447"); // light yellow
    for (const bool compaction : {true, false}) {
        QImage image = newCanvasImage(QSize(640, 400));
        {
            QPainter painter(&image);
            QPainterCanvas canvas(painter);
            TMGraph g;
            const CanvasRect rt{10, 10, 630, 390};
            if (compaction) {
                setPoints(g, {{8, 1.70}, {10, 1.78}, {12, 1.82}, {14, 1.79}, {16, 1.72}});
                setFixedRanges(g, 6, 20, 1.6, 2.1);
                g.SetRanges(canvas, rt);
                double maxX = 0, maxY = 0;
                g.DrawZeroLine(canvas, rt, 2.65, maxX, maxY, true, 5, 90);
            } else {
                setPoints(g, {{4.0, 41}, {4.5, 28}, {5.0, 21}, {5.5, 18.5}, {6.0, 18}});
                double xPos = 0;
                g.DrawLines2(canvas, rt, 30, 15, xPos);
            }
        }
        const QString path = zv::testing::artifactPath(compaction ? QStringLiteral("mgraph_compaction.png")
                                                                  : QStringLiteral("mgraph_style2.png"));
        ASSERT_TRUE(image.save(path)) << path.toStdString();
        std::printf("chart picture: %s\n", qPrintable(path));
    }
}

} // namespace
