#include "support/pldrawing.h"

#include "platform/previewdocument.h"
#include "platform/printermetrics.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zv;
using platform::CanvasRect;
using platform::PreviewOp;
using platform::PreviewTextMode;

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

// Drawing with synthetic text metrics: at a font height of 50 units a Latin character
// is 25 units (0.25 cm) wide, any other 50 units, and every character 50 units high.
class PLDrawing : public ::testing::Test {
protected:
    PLDrawing()
    {
        doc.BeginDoc();
        doc.GetCanvas().setFontHeight(50);
    }

    void TearDown() override { platform::setPrinterMetricsQuery({}); }

    const platform::PreviewPage &page() const { return doc.Page(0); }

    std::vector<Piece> runs() const
    {
        std::vector<Piece> out;
        for (const PreviewOp &op : page().ops)
            for (const auto &r : op.runs)
                out.push_back(Piece{r.text, r.topLeft.x(), r.topLeft.y()});
        return out;
    }

    std::vector<const PreviewOp *> textOps() const { return page().opsOf(PreviewOp::Text); }

    platform::PreviewDocument doc{platform::TextMetrics::Synthetic};
};

// With both margins at -1 the page frame lands 1 cm inside the paper; the margin is
// subtracted in single precision before the product, so 16.9 + 1 (slightly below 17.9
// as a float) truncates to 1789 and 0.29 + 1 to 128.
TEST_F(PLDrawing, CentimetresBecomePageUnitsAfterTheMarginsInSinglePrecision)
{
    doc.SetPrintMargins(-1.0f, -1.0f);
    support::PrintRectPL(doc, 0, 0, 16.9f, 25.9f, 1);
    support::PrintLinePL(doc, 0.29f, 0.29f, 0.5f, -0.5f, 1);
    support::PrintCirclePL(doc, 0, 0, 0.5f, 1);

    std::vector<std::pair<QPoint, QPoint>> lines;
    for (const PreviewOp *op : page().opsOf(PreviewOp::Line))
        lines.emplace_back(op->points[0], op->points[1]);
    const std::vector<std::pair<QPoint, QPoint>> expected = {
        {{100, 100}, {1789, 100}}, {{1789, 100}, {1789, 2689}}, {{1789, 2689}, {100, 2689}},
        {{100, 2689}, {100, 100}}, {{128, 128}, {150, 50}},
    };
    EXPECT_EQ(lines, expected);

    const auto circles = page().opsOf(PreviewOp::Ellipse);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(circles[0]->rect, (CanvasRect{50, 50, 150, 150}));

    EXPECT_EQ(support::CmRectToPL(doc, 0, 0, 16.9f, 0.29f), (CanvasRect{100, 100, 1789, 128}));
    // Chart rectangles: no margins, truncated towards zero.
    EXPECT_EQ(support::CmToPLX(doc, 2.5), 250);
    EXPECT_EQ(support::CmToPLY(doc, -0.29), -28);
}

// Every mode of horizontal and vertical writing, the line-break mark, wrapping and
// squeezing, as the pieces of text land on the page (Latin 25 units wide, other
// characters 50, all 50 high).
TEST_F(PLDrawing, TextInABoxByModeWrappingSqueezingAndVerticalWriting)
{
    enum Routine { Squeeze, Wrap };
    struct Case {
        const char *name;
        Routine routine;
        QString text;
        std::uint8_t mode;
        float x1, y1, x2, y2;
        std::uint8_t vertical;
        std::vector<Piece> expected;
    };
    const Case cases[] = {
        {"left", Squeeze, "AB", 0, 0, 0, 2, 1, 0, {{"AB", 0, 25}}},
        {"centred", Squeeze, "AB", 1, 0, 0, 2, 1, 0, {{"AB", 75, 25}}},
        {"right", Squeeze, "AB", 2, 0, 0, 2, 1, 0, {{"AB", 150, 25}}},
        {"spread", Squeeze, "ABCD", 3, 0, 0, 2, 1, 0, {{"A", 0, 25}, {"B", 59, 25}, {"C", 117, 25}, {"D", 175, 25}}},
        {"spread inside 10 %",
         Squeeze,
         "ABCD",
         4,
         0,
         0,
         2.5f,
         1,
         0,
         {{"A", 25, 25}, {"B", 84, 25}, {"C", 142, 25}, {"D", 200, 25}}},
        {"one character spread is centred", Squeeze, "A", 3, 0, 0, 2, 1, 0, {{"A", 87, 25}}},
        {"line-break mark", Squeeze, "A\\\\B", 1, 0, 0, 2, 1, 0, {{"A", 87, 0}, {"B", 87, 50}}},
        {"marks at the ends give empty bands", Wrap, "\\\\A", 0, 0, 0, 2, 1, 0, {{"A", 0, 50}}},
        {"wrapped into two bands", Wrap, "ABCDEFGH", 0, 0, 0, 1, 1, 0, {{"ABCD", 0, 0}, {"EFGH", 0, 50}}},
        {"squeezed onto one line",
         Squeeze,
         "ABCDEFGH",
         0,
         0,
         0,
         1,
         1,
         0,
         {{"A", 0, 25},
          {"B", 13, 25},
          {"C", 26, 25},
          {"D", 39, 25},
          {"E", 52, 25},
          {"F", 64, 25},
          {"G", 76, 25},
          {"H", 88, 25}}},
        {"vertical from the top", Wrap, "あい", 0, 0, 0, 1, 3, 1, {{"あ", 25, 0}, {"い", 25, 50}}},
        {"vertical centred", Squeeze, "あい", 1, 0, 0, 1, 3, 1, {{"あ", 25, 100}, {"い", 25, 150}}},
        {"vertical ending at the bottom", Wrap, "あい", 2, 0, 0, 1, 3, 1, {{"あ", 25, 200}, {"い", 25, 250}}},
        {"vertical spread", Wrap, "あい", 3, 0, 0, 1, 3, 1, {{"あ", 25, 0}, {"い", 25, 250}}},
        {"vertical too long is spread with a smaller font",
         Squeeze,
         "あいう",
         1,
         0,
         0,
         1,
         1,
         1,
         {{"あ", 33, 0}, {"い", 33, 34}, {"う", 33, 67}}},
        {"vertical mark: left and right half", Squeeze, "あ\\\\い", 0, 0, 0, 2, 3, 1, {{"あ", 25, 0}, {"い", 125, 0}}},
        {"other vertical values draw nothing", Squeeze, "AB", 1, 0, 0, 2, 1, 2, {}},
        {"other modes draw nothing", Wrap, "AB", 6, 0, 0, 2, 1, 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        doc.BeginDoc();
        if (c.routine == Squeeze)
            support::PrintTextPL(doc, c.text, c.mode, c.x1, c.y1, c.x2, c.y2, c.vertical, 1);
        else
            support::PrintTextWrapPL(doc, c.text, c.mode, c.x1, c.y1, c.x2, c.y2, c.vertical, 1);
        EXPECT_EQ(runs(), c.expected);
    }
}

// What the text operations record besides the positions: the box and mode of each
// operation, the narrowed font of a squeezed line and the transparent background.
TEST_F(PLDrawing, OperationsKeepTheirBoxModeAndNarrowedFont)
{
    doc.SetBrushStyle(platform::BrushStyle::Solid);
    support::PrintTextPL(doc, "AB", 2, 0, 0, 2, 1, 0);
    support::PrintTextPL(doc, "ABCDEFGH", 0, 0, 1, 1, 2, 0);
    support::PrintTextPL(doc, "ABCDEFG", 3, 0, 2, 1.6f, 3, 0); // 1.75 cm in 1.6: spread, not narrowed
    const auto ops = textOps();
    ASSERT_EQ(ops.size(), 3u);
    // Right alignment passes the box from X2 - text width.
    EXPECT_EQ(ops[0]->textMode, PreviewTextMode::RightCentre);
    EXPECT_EQ(ops[0]->rect, (CanvasRect{150, 0, 200, 100}));
    EXPECT_EQ(ops[1]->textMode, PreviewTextMode::Just);
    EXPECT_EQ(ops[1]->rect, (CanvasRect{0, 100, 100, 200}));
    EXPECT_EQ(ops[1]->font.stretch, 50); // 0.85 x 200 > 100: narrowed to 100 / 200
    EXPECT_EQ(ops[2]->font.stretch, 100);
    EXPECT_EQ(ops[2]->runs.back().topLeft.x(), 160 - 25); // the last character ends at the edge
    for (const PreviewOp *op : ops)
        EXPECT_EQ(op->brush.style, platform::BrushStyle::Clear);
    EXPECT_EQ(doc.GetCanvas().font().stretch, 100); // the narrowing does not last
}

// The number split at its point: the integer part fitted low left, the point and
// fraction from 0.8 of the size fitted high right; the size is set back.
TEST_F(PLDrawing, NumberSplitAtItsPoint)
{
    doc.SetFontSize(10);
    support::PrintTextBoxPL(doc, "12.34", 5, 0, 0, 2, 1, 0);
    const auto ops = textOps();
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_EQ(ops[0]->text, "12");
    EXPECT_EQ(ops[0]->textMode, PreviewTextMode::LeftCentre);
    EXPECT_EQ(ops[0]->rect, (CanvasRect{0, 50, 200, 100}));
    EXPECT_NEAR(ops[0]->font.pixelSize * 72 / 254, 10.0, 1e-9);
    EXPECT_EQ(ops[1]->text, ".34");
    EXPECT_EQ(ops[1]->textMode, PreviewTextMode::RightCentre);
    EXPECT_EQ(ops[1]->rect, (CanvasRect{0, 0, 200, 50}));
    EXPECT_NEAR(ops[1]->font.pixelSize * 72 / 254, 8.0, 1e-9);
    EXPECT_EQ(doc.GetFontSize(), 10.0);
}

// Wrapping makes no progress when one character is wider than its box or the box has
// no width; such text used to be wrapped again and again without end.  It is drawn
// unwrapped by its mode instead, and an empty text in a box of negative width draws
// nothing.
TEST_F(PLDrawing, WrappingWithoutProgressDrawsTheLineUnwrapped)
{
    struct Case {
        const char *name;
        QString text;
        std::uint8_t mode;
        float x1, x2;
        std::vector<Piece> expected;
    };
    const Case cases[] = {
        {"character wider than its box", "あ", 1, 0, 0.3f, {{"あ", -10, 25}}},
        {"box of width 0", "AB", 0, 1, 1, {{"A", 100, 25}, {"B", 100, 58}}},
        {"box of negative width", "AB", 2, 1, 0.5f, {{"A", 25, 25}, {"B", 25, 58}}},
        {"empty text in a box of negative width", "", 0, 1, 0.5f, {}},
        {"wide first character leaves an empty band", "あA", 0, 0, 0.3f, {{"あ", 0, 25}, {"A", 0, 58}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        doc.BeginDoc();
        support::PrintTextWrapPL(doc, c.text, c.mode, c.x1, 0, c.x2, 1, 0, 1);
        EXPECT_EQ(runs(), c.expected);
    }
}

TEST_F(PLDrawing, EmptyTextDrawsNothingAndKeepsTheFont)
{
    doc.SetFontSize(10.5);
    for (std::uint8_t vertical : {0, 1})
        for (std::uint8_t mode = 0; mode <= 5; ++mode) {
            support::PrintTextPL(doc, "", mode, 0, 0, 2, 1, vertical);
            support::PrintTextWrapPL(doc, "", mode, 0, 0, 2, 1, vertical);
        }
    EXPECT_TRUE(textOps().empty());
    EXPECT_EQ(doc.GetFontSize(), 10.5);
}

// Sizes go down in tenths of a point from the current one to the first that fits, or
// to 5 pt; the current size is restored.  At 10 pt a Latin character is 17 units wide
// ("ABCD" 0.68 cm), at 9.1 pt 16 and at 9.0 pt 15.
TEST_F(PLDrawing, FitFontSizeStepsDownInTenthsToAFivePointFloor)
{
    struct Case {
        double start;
        double width;
        double fitted;
    };
    const Case cases[] = {
        {10.0, 1.0, 10.0}, {10.0, 0.68, 10.0}, {10.0, 0.6, 9.0}, {10.0, 0.01, 5.0}, {10.5, 0.01, 5.0}, {4.0, 0.01, 4.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        doc.SetFontSize(c.start);
        EXPECT_EQ(support::FitFontSizePL(doc, "ABCD", c.width), c.fitted);
        EXPECT_EQ(doc.GetFontSize(), c.start);
    }
    doc.SetFontSize(10);
    EXPECT_FLOAT_EQ(support::GetTextWidthPL(doc, "AあB"), 0.0f + (17 + 35 + 17) / 100.0f);
}

} // namespace
