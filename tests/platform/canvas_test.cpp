/*
 * Checks the drawing layer from number conversion up to finished pixels. The first tests cover the
 * conversion of doubles to device integers and of colour values to QColor and back. The painter
 * tests draw through QPainterCanvas into a small image and then read single pixels back, while the
 * font tests compare measurements at several resolutions. RecordingCanvas needs no painter: it is
 * checked by the operations it stores and by its computed text sizes.
 */
#include "platform/colors.h"
#include "platform/devicecoords.h"
#include "platform/qpaintercanvas.h"
#include "platform/recordingcanvas.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

using namespace zv::platform;

namespace {

// Covers both conversions with one table of values. Ties go to the even neighbour, so 2.5 gives 2
// and 3.5 gives 4, while truncation drops the fraction towards zero. Values beyond the int range,
// infinities included, stop at INT_MAX or INT_MIN, and NaN gives 0.
TEST(DeviceCoords, ConversionsTruncateOrRoundToEvenAndSaturate)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double v;
        int trunc;
        int roundEven;
    };
    const Case cases[] = {
        {236.22, 236, 236},
        {-0.9, 0, -1},
        {2.5, 2, 2},
        {3.5, 3, 4},
        {-2.5, -2, -2},
        {10.67, 10, 11},
        {1e300, INT_MAX, INT_MAX},
        {-1e300, INT_MIN, INT_MIN},
        {inf, INT_MAX, INT_MAX},
        {-inf, INT_MIN, INT_MIN},
        {nan, 0, 0},
        {2147483647.9, INT_MAX, INT_MAX},
        {-2147483648.9, INT_MIN, INT_MIN},
        {2147483646.6, 2147483646, 2147483647},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(truncToInt(c.v), c.trunc);
        EXPECT_EQ(roundEvenToInt(c.v), c.roundEven);
    }
}

// The byte order is blue, green, red from high to low: 0x123456 has blue 0x12, green 0x34 and red
// 0x56, the reverse of QColor's argument order.
TEST(Colors, WindowsValuesHoldRedInTheLowByte)
{
    EXPECT_EQ(toQColor(255), QColor(255, 0, 0));
    EXPECT_EQ(toQColor(clBlue), QColor(0, 0, 255));
    EXPECT_EQ(toQColor(0x123456), QColor(0x56, 0x34, 0x12));
    EXPECT_EQ(toQColor(0xFF00FF00u), QColor(0, 255, 0)); // bits above the colour are ignored
    EXPECT_EQ(fromQColor(QColor(0x56, 0x34, 0x12)), 0x123456u);
    // -1 has all its bits set; only the low 24 remain, which is white.
    EXPECT_EQ(bgrFromInt(-1), 0xFFFFFFu);
}

class PainterCanvasTest : public ::testing::Test {
protected:
    // The order of these members matters: the painter opens on the image and the canvas draws
    // through the painter, so each must be constructed after the one it uses and destroyed before
    // it.
    QImage image = newCanvasImage(QSize(120, 80));
    QPainter painter{&image};
    QPainterCanvas canvas{painter};

    // Reads one pixel as a BGR value. The painter is ended first so that the drawing is complete
    // in the image, then begun again. Since begin() resets the painter's pen, brush, font and
    // clip, a test should finish drawing before its first call.
    BgrColor at(int x, int y)
    {
        painter.end();
        const BgrColor c = fromQColor(image.pixelColor(x, y));
        painter.begin(&image);
        return c;
    }
};

// Areas exclude their right and bottom edge, fill with the brush, outline with the pen
// and stop at the clip rectangle; colours arrive as $BBGGRR.
TEST_F(PainterCanvasTest, AreasFollowPenBrushEdgesAndClip)
{
    EXPECT_EQ(canvas.dpiX(), 96);
    EXPECT_EQ(canvas.bounds(), (CanvasRect{0, 0, 120, 80}));
    EXPECT_EQ(canvas.clipRect(), canvas.bounds());

    canvas.setPenColor(clBlue);
    canvas.setBrushColor(255);
    // With the right and bottom edges excluded, the outline's last corner is (29,19), and (30,20)
    // stays white.
    canvas.rectangle(10, 10, 30, 20);
    canvas.setBrushColor(clGreen);
    canvas.fillRect({40, 10, 50, 20});
    // Of the fill over columns 55 to 74 only 60 to 69 pass the clip, so the probe at 65 is green
    // and those at 57 and 72 are white.
    canvas.setClipRect({60, 0, 70, 80});
    canvas.fillRect({55, 30, 75, 40});
    canvas.removeClip();
    // A clear brush fills nothing, so the probe at (5,55) still finds the white background.
    canvas.setBrushStyle(BrushStyle::Clear);
    canvas.fillRect({0, 50, 10, 60});

    struct Probe {
        int x, y;
        BgrColor expected;
    };
    const Probe probes[] = {
        {10, 10, clBlue},  {29, 19, clBlue},  {20, 15, clRed},   {30, 20, clWhite}, {30, 15, clWhite},
        {40, 10, clGreen}, {49, 19, clGreen}, {50, 19, clWhite}, {49, 20, clWhite}, {57, 35, clWhite},
        {65, 35, clGreen}, {72, 35, clWhite}, {5, 55, clWhite},
    };
    for (const Probe &p : probes) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        EXPECT_EQ(at(p.x, p.y), p.expected);
    }
}

// Device pens draw their dash pattern only one unit wide; wider pens draw solid lines.
TEST_F(PainterCanvasTest, OnlyOneUnitPensAreDashed)
{
    struct Case {
        int width;
        PenStyle style;
        int y;
        bool gaps;
    };
    // Width 0 is expected to behave like width 1 and keep its dots, while the dashed pen of width
    // 3 must come out solid.
    const Case cases[] = {
        {1, PenStyle::Dash, 10, true},   {1, PenStyle::Dot, 20, true},   {1, PenStyle::DashDot, 30, true},
        {1, PenStyle::Solid, 40, false}, {3, PenStyle::Dash, 50, false}, {0, PenStyle::Dot, 60, true},
    };
    for (const Case &c : cases) {
        canvas.setPen({clRed, c.width, c.style});
        canvas.moveTo(0, c.y);
        canvas.lineTo(100, c.y);
    }
    // A clear pen draws no line at all, so row 70 must stay white.
    canvas.setPen({clRed, 1, PenStyle::Clear});
    canvas.moveTo(0, 70);
    canvas.lineTo(100, 70);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.y);
        int red = 0;
        for (int x = 0; x < 100; ++x)
            red += at(x, c.y) == clRed;
        // Of 100 pixels, fewer than 95 red ones count as a line with gaps. The lower limit of 30
        // makes sure that a missing line does not pass as a dashed one.
        EXPECT_EQ(red < 95, c.gaps) << red;
        EXPECT_GT(red, 30);
    }
    for (int x = 0; x < 100; ++x)
        EXPECT_EQ(at(x, 70), clWhite);
}

// Every pixel of the filled square must be exactly the brush colour or the background colour. A
// blended shade at the edge of a hatch line would land in the third counter and fail the test.
TEST_F(PainterCanvasTest, DiagonalCrossHatchDrawsBrushLinesOverTheBackgroundColour)
{
    canvas.setBrush({clRed, BrushStyle::DiagCross});
    canvas.setBackgroundColor(clYellow);
    canvas.fillRect({0, 0, 40, 40});
    int red = 0, yellow = 0, other = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const BgrColor c = at(x, y);
            (c == clRed ? red : c == clYellow ? yellow : other)++;
        }
    EXPECT_GT(red, 100);
    EXPECT_GT(yellow, 100);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(at(45, 20), clWhite);
}

// Under a solid brush text stands on a box of the brush colour; under a clear brush
// only the glyphs are drawn.
TEST_F(PainterCanvasTest, TextIsOpaqueUnderASolidBrushAndTransparentUnderAClearOne)
{
    canvas.setFontSize(12);
    canvas.setFontColor(clBlack);
    canvas.setBrushColor(clAqua);
    canvas.textOut(5, 5, QStringLiteral("1"));
    const int w = canvas.textWidth(QStringLiteral("1"));
    // Writing text moves the pen to the right end of the text, at the same height.
    EXPECT_EQ(canvas.penPos(), QPoint(5 + w, 5));
    canvas.setBrushStyle(BrushStyle::Clear);
    canvas.textOut(5, 40, QStringLiteral("1"));

    // TextRect draws only inside its rectangle.
    canvas.setBrushStyle(BrushStyle::Solid);
    // The rectangle is only half a character wide, so the right half of the glyph must be cut off.
    // The loop below checks that the columns from there up to 79 stay white.
    canvas.textRect({60, 5, 60 + w / 2, 5 + canvas.textHeight(QStringLiteral("1"))}, 60, 5, QStringLiteral("1"));

    EXPECT_EQ(at(5, 5), clAqua);
    EXPECT_EQ(at(60, 5), clAqua);
    for (int y = 0; y < 40; ++y)
        for (int x = 60 + w / 2; x < 80; ++x)
            ASSERT_EQ(at(x, y), clWhite) << x << "," << y;
    EXPECT_EQ(at(5, 40), clWhite);
    int dark = 0;
    // The corner pixel alone would also be white if nothing had been drawn, so dark pixels are
    // counted too. The lightness limit allows for glyph edges smoothed to grey.
    for (int y = 40; y < 40 + canvas.textHeight(QStringLiteral("1")); ++y)
        for (int x = 5; x < 5 + w; ++x)
            dark += toQColor(at(x, y)).lightness() < 128;
    EXPECT_GT(dark, 5);
}

// A size in points scales with the canvas resolution; a height in device units gives
// text of that height.
TEST(PainterCanvasFont, SizesInPointsFollowTheResolutionAndHeightsAreCellHeights)
{
    QImage screen = newCanvasImage(QSize(10, 10), 96);
    QImage fine = newCanvasImage(QSize(10, 10), 192);
    QPainter p1(&screen), p2(&fine);
    QPainterCanvas c1(p1), c2(p2);
    ASSERT_EQ(c2.dpiY(), 192);
    for (QPainterCanvas *c : {&c1, &c2}) {
        c->setFontName(QStringLiteral("ＭＳ ゴシック"));
        c->setFontSize(12);
        EXPECT_NEAR(c->fontSize(), 12.0, 1e-9);
    }
    const QString s = QStringLiteral("100 ふるい");
    EXPECT_NEAR(c2.textWidth(s), 2 * c1.textWidth(s), 2);
    EXPECT_NEAR(c2.textHeight(s), 2 * c1.textHeight(s), 2);
    // 12 points at 96 units per inch are 12 * 96 / 72 = 16 units.
    EXPECT_NEAR(c1.textHeight(s), 16, 1);

    // A page in 0.1 mm units (254 per inch) shown scaled on the screen picture measures
    // text in page units.
    QImage page = newCanvasImage(QSize(10, 10), 96);
    QPainter p3(&page);
    // The painter scales page units down to picture pixels, and the canvas is given 254 units per
    // inch and the page bounds explicitly. Text must then measure 254 / 96, about 2.65 times, as
    // many units as on the plain screen canvas.
    p3.scale(96.0 / 254, 96.0 / 254);
    QPainterCanvas c3(p3, 254, 254, CanvasRect{0, 0, 2100, 2970});
    c3.setFontSize(12);
    EXPECT_NEAR(c3.textWidth(s), c1.textWidth(s) * 254.0 / 96, 3);

    // Measurements follow a change of font on the same canvas.
    const int w12 = c1.textWidth(s);
    // Doubling the size doubles the width, and a stretch of 50 percent brings it back to the first
    // value. A measurement kept from the earlier font would show up here.
    c1.setFontSize(24);
    EXPECT_NEAR(c1.textWidth(s), 2 * w12, 2);
    c1.setFontStretch(50);
    EXPECT_NEAR(c1.textWidth(s), w12, 2);
    c1.setFontStretch(100);

    c1.setFontHeight(25);
    EXPECT_NEAR(c1.textHeight(s), 25, 1);
    EXPECT_NEAR(c1.fontHeight(), 25, 1);
}

// Sizes set in whole points read back whole at any resolution (callers truncate them).
TEST(CanvasFont, WholePointSizesReadBackWhole)
{
    // A height rounded to whole units would break this: 1 point at 81 dpi is 1.125 units, and a
    // stored 1 would read back as 0.89 and truncate to 0.
    for (const int dpi : {72, 81, 96, 120, 254, 300, 600, 720}) {
        RecordingCanvas c(dpi, dpi);
        for (int pt = 1; pt <= 72; ++pt) {
            c.setFontSize(pt);
            ASSERT_EQ(std::trunc(c.fontSize()), pt) << dpi << " dpi, " << pt << " pt";
        }
    }
}

// Synthetic widths depend only on the font height: at height 10 each ASCII character counts 5 and
// the μ counts 10, so "75μ" is 20 wide. A size of 9 points at 96 dpi gives a height of 9 * 96 / 72
// = 12.
TEST(RecordingCanvas, RecordsOperationsWithTheirStateAndMeasuresSynthetically)
{
    RecordingCanvas c(96, 96);
    c.setFontHeight(10);
    EXPECT_EQ(c.textWidth(QStringLiteral("100")), 15);
    EXPECT_EQ(c.textWidth(QStringLiteral("75μ")), 20);
    EXPECT_EQ(c.textHeight(QStringLiteral("x")), 10);
    c.setFontSize(9);
    EXPECT_EQ(c.fontHeight(), 12);

    c.moveTo(1, 2);
    c.setPen({clRed, 3, PenStyle::Dot});
    c.lineTo(5, 6);
    c.setBrush({clYellow, BrushStyle::Clear});
    c.textOut(7, 8, QStringLiteral("ab"));
    const QPoint tri[] = {{0, 0}, {4, 0}, {0, 4}};
    c.polygon(tri);

    // The four entries are the move, the line, the text and the polygon. Changes of pen, brush and
    // font add no entry; the pen and brush in force are stored with the operation.
    ASSERT_EQ(c.ops().size(), 4u);
    const CanvasOp &line = c.ops()[1];
    EXPECT_EQ(line.kind, CanvasOp::Line);
    // The line holds its start as well, taken from the pen position that moveTo set.
    EXPECT_EQ(line.points, (QList<QPoint>{{1, 2}, {5, 6}}));
    EXPECT_EQ(line.pen, (CanvasPen{clRed, 3, PenStyle::Dot}));
    EXPECT_EQ(c.ops()[2].points[0], QPoint(7, 8));
    EXPECT_EQ(c.ops()[2].brush.style, BrushStyle::Clear);
    // Two ASCII characters at height 12 are 6 wide each, so the pen moves on by 12.
    EXPECT_EQ(c.penPos(), QPoint(7 + 12, 8));
    EXPECT_EQ(c.ops(CanvasOp::Polygon).at(0).points.size(), 3);
    EXPECT_EQ(c.texts(), QStringList{QStringLiteral("ab")});
}

} // namespace
