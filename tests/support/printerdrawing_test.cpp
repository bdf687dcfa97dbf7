#include "support/printerdrawing.h"

#include "platform/previewcanvas.h"
#include "platform/printermetrics.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zv;
using platform::CanvasRect;
using platform::PreviewOp;
using platform::PrinterMetrics;
using support::PrinterPlacement;

namespace {

struct Piece {
    QString text;
    int x;
    int y;
    bool operator==(const Piece &) const = default;
};

void PrintTo(const Piece &r, std::ostream *os)
{
    *os << '"' << r.text.toStdString() << "\" at (" << r.x << ", " << r.y << ")";
}

// A 600 dpi page canvas with synthetic text metrics: at 12 pt (100 pixels) a Latin
// character is 50 pixels wide, any other 100, every character 100 high.  1 cm is
// 236.22 pixels.
class PrinterDrawing : public ::testing::Test {
protected:
    PrinterDrawing()
    {
        canvas.setPage(&page);
        canvas.setFontSize(12);
    }

    std::vector<Piece> pieces() const
    {
        std::vector<Piece> out;
        for (const PreviewOp *op : page.opsOf(PreviewOp::Text))
            for (const auto &r : op->runs)
                out.push_back(Piece{r.text, r.topLeft.x(), r.topLeft.y()});
        return out;
    }

    std::vector<std::pair<QPoint, QPoint>> lines() const
    {
        std::vector<std::pair<QPoint, QPoint>> out;
        for (const PreviewOp *op : page.opsOf(PreviewOp::Line))
            out.emplace_back(op->points[0], op->points[1]);
        return out;
    }

    platform::PreviewPage page;
    platform::PreviewCanvas canvas{600, QSize(4961, 7016), platform::TextMetrics::Synthetic};
    support::PrinterCanvas pc{canvas, PrinterPlacement{}};
};

// The report origin (margins -1 - shift / 10) lands at the same place on the paper on
// every printer: device position + physical offset is the distance from the corner.
TEST_F(PrinterDrawing, ThePhysicalOffsetIsSubtractedInPixels)
{
    struct Case {
        PrinterMetrics printer;
        int paperX; // expected device X + offsetX of X = 0 cm
        int paperY;
    };
    const Case cases[] = {
        {{600, 600, 0, 0}, 236, 354},
        {{600, 600, 100, 120}, 236, 354},
        {{300, 300, 50, 71}, 118, 177},
        {{1200, 600, 210, 95}, 472, 354},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.printer.offsetX);
        pc.Place = support::GetPrinterMetrics(c.printer, -1.0f, -1.0f - 5.0f / 10); // 5 mm shift down
        EXPECT_EQ(support::CmToDevX(pc, 0.0) + c.printer.offsetX, c.paperX);
        EXPECT_EQ(support::CmToDevY(pc, 0.0) + c.printer.offsetY, c.paperY);
        const CanvasRect r = support::CmRectToDev(pc, 0.0f, 0.0f, 1.0f, 2.0f);
        EXPECT_EQ(r.left, support::CmToDevX(pc, 0.0));
        EXPECT_EQ(r.bottom, support::CmToDevY(pc, 2.0));
    }
    // Positions are truncated towards zero.
    pc.Place = support::GetPrinterMetrics(PrinterMetrics{}, 0, 0);
    EXPECT_EQ(support::CmToDevX(pc, 1.0), 236);
    EXPECT_EQ(support::CmToDevY(pc, -1.0), -236);
}

TEST_F(PrinterDrawing, RectangleLineAndCircle)
{
    support::PrintRect(pc, 1, 1, 2, 3);
    using L = std::pair<QPoint, QPoint>;
    EXPECT_EQ(
        lines(),
        (std::vector<L>{
            {{236, 236}, {472, 236}}, {{472, 236}, {472, 708}}, {{472, 708}, {236, 708}}, {{236, 708}, {236, 236}}}));

    page.ops.clear();
    canvas.setPenWidth(3);
    canvas.setPenStyle(platform::PenStyle::Dot);
    support::PrintLine(pc, 0, 1, 2, 1);
    const std::vector<L> dotted = lines();
    EXPECT_EQ(dotted.size(), 8u); // 4 pt (33-pixel) dots and gaps over 472 pixels
    for (const PreviewOp *op : page.opsOf(PreviewOp::Line))
        EXPECT_EQ(op->pen.width, 3);
    EXPECT_EQ(canvas.penStyle(), platform::PenStyle::Solid);
    EXPECT_EQ(canvas.penWidth(), 3);

    page.ops.clear();
    support::PrintLine(pc, 0, 1, 2, 1); // now solid: one stroke
    EXPECT_EQ(lines(), (std::vector<L>{{{0, 236}, {472, 236}}}));

    support::PrintCircle(pc, 1, 1, 0.5f);
    const auto ellipses = page.opsOf(PreviewOp::Ellipse);
    ASSERT_EQ(ellipses.size(), 1u);
    EXPECT_EQ(ellipses[0]->rect, (CanvasRect{118, 118, 354, 354}));
}

// Where each piece of a text lands for every alignment, across and down, and how a
// text too wide or too tall for its box is wrapped, narrowed or shortened.
TEST_F(PrinterDrawing, TextInABoxByAlignment)
{
    enum Routine { Text, Box };
    struct Case {
        const char *name;
        Routine routine;
        QString text;
        std::uint8_t align;
        float x1, y1, x2, y2;
        std::uint8_t vertical;
        std::vector<Piece> expected;
    };
    // Box (1, 1)-(3, 2): 472 x 236 pixels from (236.22, 236.22); "AB" is 100 wide.
    const Case cases[] = {
        {"left", Box, "AB", 0, 1, 1, 3, 2, 0, {{"AB", 236, 304}}},
        {"centre", Box, "AB", 1, 1, 1, 3, 2, 0, {{"AB", 422, 304}}},
        {"right", Box, "AB", 2, 1, 1, 3, 2, 0, {{"AB", 608, 304}}},
        {"spread", Box, "AB", 3, 1, 1, 3, 2, 0, {{"A", 236, 304}, {"B", 658, 304}}},
        {"spread one character", Box, "A", 3, 1, 1, 3, 2, 0, {{"A", 447, 304}}},
        {"spread in a margin", Box, "AB", 4, 1, 1, 3, 2, 0, {{"A", 283, 304}, {"B", 610, 304}}},
        {"unknown alignment", Box, "AB", 7, 1, 1, 3, 2, 0, {}},
        // Vertical: each character centred across the 236-pixel column, "ー" as "｜".
        {"down centred", Box, "アー", 1, 1, 1, 2, 5, 1, {{"ア", 304, 608}, {"｜", 304, 708}}},
        {"down from the top", Box, "アイ", 0, 1, 1, 2, 5, 1, {{"ア", 304, 236}, {"イ", 304, 336}}},
        {"down spread", Box, "アイ", 3, 1, 1, 2, 5, 1, {{"ア", 304, 236}, {"イ", 304, 1080}}},
        {"other vertical", Box, "AB", 0, 1, 1, 3, 2, 2, {}},
        // Wrapping: 4 of 8 characters fit 1 cm; the rest goes into the lower half.
        {"wrapped", Box, "ABCDEFGH", 0, 0, 0, 1, 2, 0, {{"ABCD", 0, 68}, {"EFGH", 0, 304}}},
        // A box without width: one character per line in equal bands, no endless split.
        {"no width", Box, "AB", 0, 1, 0, 1, 2, 0, {{"A", 236, 68}, {"B", 236, 304}}},
        {"empty vertical in a flat box", Box, "", 3, 1, 1, 2, 1, 1, {}},
        // The line-break mark splits into halves, the rest again: 1/2, 1/4, 1/4.
        {"three lines", Text, "a\\\\b\\\\c", 0, 0, 0, 5, 4, 0, {{"a", 0, 186}, {"b", 0, 540}, {"c", 0, 776}}},
        {"two columns", Text, "ア\\\\イ", 0, 0, 0, 2, 1, 1, {{"ア", 68, 0}, {"イ", 304, 0}}},
        // PrintText narrows a text wider than its box and puts it at the left edge.
        {"narrowed", Text, "ABCDEFGH", 2, 0, 0, 1, 1, 0, {{"ABCDEFGH", 0, 68}}},
        // Align 5: the whole part low left (0.01 cm in), the fraction at 80 % high right.
        {"number", Box, "12.5", 5, 0, 0, 2, 2, 0, {{"12", 2, 304}, {".5", 398, 80}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        page.ops.clear();
        if (c.routine == Text)
            support::PrintText(pc, c.text, c.align, c.x1, c.y1, c.x2, c.y2, c.vertical);
        else
            support::PrintTextBox(pc, c.text, c.align, c.x1, c.y1, c.x2, c.y2, c.vertical);
        EXPECT_EQ(pieces(), c.expected);
        EXPECT_DOUBLE_EQ(canvas.fontSize(), 12);
    }
}

TEST_F(PrinterDrawing, NarrowedAndShortenedFonts)
{
    support::PrintText(pc, "ABCDEFGH", 0, 0, 0, 1, 1, 0); // 1.69 cm into 1 cm: 59 %
    auto texts = page.opsOf(PreviewOp::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->font.stretch, 59);
    EXPECT_DOUBLE_EQ(texts[0]->font.pixelSize, 100);
    EXPECT_EQ(texts[0]->brush.style, platform::BrushStyle::Clear);

    page.ops.clear();
    support::PrintText(pc, "アイウ", 0, 0, 0, 1, 1, 1); // 1.27 cm into 1 cm: 78 %
    texts = page.opsOf(PreviewOp::Text);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_DOUBLE_EQ(texts[0]->font.pixelSize, 78);
    EXPECT_EQ(texts[0]->font.stretch, 128);
    // Each centred across the column, 0.78 of a character's height below the one before.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(texts[static_cast<std::size_t>(i)]->runs[0].topLeft.x(), 68);
        EXPECT_NEAR(texts[static_cast<std::size_t>(i)]->runs[0].topLeft.y(), 78 * i, 1);
    }
    EXPECT_EQ(canvas.font().stretch, 100);
}

// The unit's digit is drawn at 80 % (9 pt) with its top where the top of "m" is, then
// the rest follows after it.
TEST_F(PrinterDrawing, UnitTextRaisesTheDigit)
{
    support::PrintTextBox(pc, "1.5m3/t", 1, 0, 0, 5, 1, 0);
    const auto texts = page.opsOf(PreviewOp::Text);
    ASSERT_EQ(texts.size(), 4u);
    const std::vector<QString> order = {texts[0]->text, texts[1]->text, texts[2]->text, texts[3]->text};
    EXPECT_EQ(order, (std::vector<QString>{"1.5", "m", "3", "/t"}));
    const QPoint m = texts[1]->runs[0].topLeft;
    const QPoint digit = texts[2]->runs[0].topLeft;
    EXPECT_EQ(texts[0]->runs[0].topLeft, QPoint(0, 68)); // left aligned whatever the align
    EXPECT_NEAR(m.x(), 150, 1);
    EXPECT_NEAR(digit.x(), 200, 1);
    EXPECT_DOUBLE_EQ(texts[2]->font.pixelSize, 75);
    EXPECT_EQ(digit.y(), m.y()); // centred it would stand 12 pixels lower
    EXPECT_NEAR(texts[3]->runs[0].topLeft.x(), 237, 1);
    EXPECT_DOUBLE_EQ(canvas.fontSize(), 12);

    page.ops.clear();
    support::PrintTextBox(pc, "10m2", 0, 0, 0, 5, 1, 0);
    EXPECT_EQ(page.texts(), (QStringList{"10", "m", "2"}));
}

// Widths in cm are compared with widths in cm: a 2.5 cm text fits 2 cm at 9 pt, a
// 10 cm text goes down to the 5 pt floor; the size is left as it was.
TEST_F(PrinterDrawing, FitFontSizeShrinksInWholePoints)
{
    struct Case {
        QString text;
        double width;
        int expected;
    };
    const Case cases[] = {
        {QString(12, 'A'), 2.0, 9},  // 2.54 cm at 12 pt
        {QString(47, 'A'), 2.0, 5},  // 9.95 cm at 12 pt
        {QString(12, 'A'), 3.0, 12}, // fits already
        {QString(), 0.0, 12},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.size());
        EXPECT_EQ(support::FitFontSize(pc, c.text, c.width), c.expected);
        EXPECT_DOUBLE_EQ(canvas.fontSize(), 12);
    }
    canvas.setFontSize(12.7); // fractional sizes start from the whole point below
    EXPECT_EQ(support::FitFontSize(pc, "A", 3.0), 12);
    EXPECT_NEAR(support::GetTextWidthCm(pc, "AB"), 104 * 2.54 / 600, 1e-6); // 2 x 52 pixels
    EXPECT_NEAR(support::GetTextHeightCm(pc, "AB"), 105 * 2.54 / 600, 1e-6);
}

} // namespace
