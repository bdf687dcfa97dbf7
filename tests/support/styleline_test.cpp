#include "support/styleline.h"

#include "platform/devicecoords.h"
#include "platform/recordingcanvas.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zv;
using platform::CanvasOp;
using support::TStyleLine;

namespace {

std::vector<int> patternOf(const TStyleLine &s)
{
    return std::vector<int>(s.Pattern.begin(), s.Pattern.begin() + s.NoOfPattern);
}

// The drawn pieces as (x0, y0, x1, y1).
std::vector<std::array<int, 4>> lines(const platform::RecordingCanvas &c)
{
    std::vector<std::array<int, 4>> out;
    for (const CanvasOp &op : c.ops(CanvasOp::Line))
        out.push_back({op.points[0].x(), op.points[0].y(), op.points[1].x(), op.points[1].y()});
    return out;
}

TEST(StyleLine, StylesScaleTheirPointLengthsByTheResolutionRoundingHalvesToEven)
{
    struct Case {
        int dpi;
        support::TLStyle style;
        std::vector<int> pattern;
        int unit;
    };
    const std::vector<Case> cases = {
        {96, support::lsDash, {32, 11}, 43}, // 8 x 4/3 = 10.67 -> 11
        {96, support::lsDot, {5, 5}, 10},
        {81, support::lsDashDot, {14, 9, 4, 9}, 36}, // 13.5 -> 14, 4.5 -> 4
        {72, support::lsDashDotDot, {12, 4, 4, 4, 4, 4}, 32},
        {600, support::lsDash, {200, 67}, 267},
        {96, support::lsSolid, {20, 20}, 40}, // the pattern stays
        {96, support::lsCustom, {20, 20}, 40},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.dpi << " dpi, style " << c.style);
        platform::RecordingCanvas canvas(c.dpi, c.dpi);
        TStyleLine s(&canvas);
        s.SetStyle(c.style);
        EXPECT_EQ(patternOf(s), c.pattern);
        EXPECT_EQ(s.UnitLength, c.unit);
    }
}

TEST(StyleLine, CustomPatternsAndWidths)
{
    platform::RecordingCanvas canvas(192, 192);
    TStyleLine s(&canvas);
    s.SetPattern({3, 6, 5, 0, 9});
    EXPECT_EQ(patternOf(s), (std::vector<int>{6, 12})); // three values taken, two used
    EXPECT_EQ(s.UnitLength, 18);

    for (const auto &[given, kept] : std::vector<std::pair<int, int>>{{0, 1}, {-3, 1}, {5, 5}}) {
        s.SetWidth(given);
        EXPECT_EQ(s.Width(), kept);
    }
    canvas.setPen({platform::clRed, 1, platform::PenStyle::Dot});
    s.MoveTo(0, 0);
    EXPECT_EQ(canvas.pen(), (platform::CanvasPen{platform::clRed, 5, platform::PenStyle::Solid}));

    // A pattern of no length draws a plain line instead of never advancing.
    s.SetPattern({4});
    EXPECT_EQ(s.UnitLength, 0);
    s.LineTo(30, 0);
    EXPECT_EQ(lines(canvas), (std::vector<std::array<int, 4>>{{0, 0, 30, 0}}));
}

// 96 dpi dash: 32 drawn, 11 left out.
TEST(StyleLine, TheDashPhaseRunsOnAcrossLineToAndRestartsAtMoveTo)
{
    platform::RecordingCanvas canvas(96, 96);
    TStyleLine s(&canvas);
    s.SetStyle(support::lsDash);
    s.SetWidth(3);

    s.MoveTo(0, 0);
    s.LineTo(20, 0);
    EXPECT_EQ(s.PPattern, 1);
    EXPECT_EQ(s.PPoint, 21);
    s.LineTo(20, 0); // to the pen position: nothing, the phase kept
    EXPECT_EQ(s.PPoint, 21);
    s.LineTo(50, 0);
    EXPECT_EQ(s.PPoint, 8);

    s.MoveTo(0, 10);
    s.LineTo(50, 10);
    EXPECT_EQ(lines(canvas), (std::vector<std::array<int, 4>>{
                                 {0, 0, 20, 0},
                                 {20, 0, 32, 0},
                                 {43, 0, 50, 0}, // continued
                                 {0, 10, 32, 10},
                                 {43, 10, 50, 10}, // restarted
                             }));
    for (const CanvasOp &op : canvas.ops(CanvasOp::Line))
        EXPECT_EQ(op.pen.width, 3);

    // A gap that reaches past the end point: the next segment starts inside the gap.
    s.MoveTo(0, 20);
    s.LineTo(40, 20);
    EXPECT_EQ(s.PPattern, 2);
    EXPECT_EQ(s.PPoint, 9);
    canvas.clearOps();
    s.LineTo(100, 20);
    EXPECT_EQ(lines(canvas), (std::vector<std::array<int, 4>>{{43, 20, 75, 20}, {86, 20, 100, 20}}));
}

// Positions are carried as floating values, so rounding does not pile up along a
// long oblique line.
TEST(StyleLine, ObliqueLinesDoNotAccumulateRounding)
{
    platform::RecordingCanvas canvas(96, 96);
    TStyleLine s(&canvas);
    s.SetStyle(support::lsDash);
    s.MoveTo(0, 0);
    s.LineTo(300, 400); // length 500: 11 whole cycles of 43 and a part
    const auto drawn = lines(canvas);
    ASSERT_EQ(drawn.size(), 12u);
    for (int k = 0; k < 11; ++k) {
        SCOPED_TRACE(k);
        const double at = 43.0 * k;
        EXPECT_EQ(drawn[k][0], platform::roundEvenToInt(at * 0.6));
        EXPECT_EQ(drawn[k][1], platform::roundEvenToInt(at * 0.8));
        EXPECT_EQ(drawn[k][2], platform::roundEvenToInt((at + 32) * 0.6));
        EXPECT_EQ(drawn[k][3], platform::roundEvenToInt((at + 32) * 0.8));
    }
    EXPECT_EQ(drawn[11], (std::array<int, 4>{284, 378, 300, 400}));
    EXPECT_EQ(s.PPoint, 28); // 500 - 473 = 27 into the dash
}

} // namespace
