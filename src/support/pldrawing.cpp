/*
 * Draws outlines, lines, circles and text on a preview document from positions in centimetres,
 * turning them into page units of 100 per cm. Text comes in through PrintTextPL, which squeezes a
 * wide line, or PrintTextWrapPL, which wraps it. Both lead to PrintTextBoxPL, which splits text at
 * break marks, then wraps it and calls itself for the pieces until each can be drawn as one line
 * by its mode. Measuring depends on the font currently set in the document, so that font is shared
 * state: code that changes the size to measure or draw puts the old one back.
 */
#include "support/pldrawing.h"

#include "platform/devicecoords.h"
#include "platform/previewdocument.h"

#include <QStringList>

namespace zv::support {

using platform::CanvasRect;
using platform::PreviewDocument;
using platform::truncToInt;

namespace {

// The line-break mark: two backslashes.
const QString kLineBreak = QStringLiteral("\\\\");

int devX(const PreviewDocument &pl, float x)
{
    return truncToInt(static_cast<double>(PLMarginX(pl, x)) * 100.0);
}

int devY(const PreviewDocument &pl, float y)
{
    return truncToInt(static_cast<double>(PLMarginY(pl, y)) * 100.0);
}

CanvasRect devRect(const PreviewDocument &pl, float x1, float y1, float x2, float y2)
{
    // Each edge is converted from its own position, not as a corner plus a size, so two boxes that
    // share an edge in cm also share it in page units.
    return CanvasRect{devX(pl, x1), devY(pl, y1), devX(pl, x2), devY(pl, y2)};
}

// The width of a text in device units: the sum of its characters' widths.
int widthUnits(PreviewDocument &pl, const QString &text)
{
    return pl.GetCanvas().textWidth(text);
}

// Every character counts one full cell, whatever its own height. drawVertical advances by the same
// cell through the same character walk, so this sum is exactly the column it draws: three
// characters with a cell of 42 give 126, or 1.26 cm.
int heightUnits(PreviewDocument &pl, const QString &text)
{
    int sum = 0;
    const int cell = pl.GetCanvas().cellHeight();
    platform::forEachCharacter(text, [&](char32_t) { sum += cell; });
    return sum;
}

// Whether a width in device units is wider than a box width in cm.  The fit test and
// the wrapping walk both use this one comparison, so a text found too wide always
// breaks somewhere.
bool wider(int units, double widthCm)
{
    // The comparison is strict, so a text exactly as wide as the box still fits: 250 units in 2.5
    // cm is not wider.
    return units / 100.0 > widthCm;
}

// Draws lines i = 0 .. n-1 by drawLine into n equal bands of the box, top to bottom.
template <typename Draw> void drawBands(const QStringList &lines, float x1, float y1, float x2, float y2, Draw drawLine)
{
    const int n = static_cast<int>(lines.size());
    if (n == 0)
        return;
    const double h = static_cast<double>(y2 - y1) / n;
    // Band edges are computed from y1 each time instead of being added up, so rounding does not
    // build up and one band ends where the next begins. Three lines in a box from 1 to 4 get 1 to
    // 2, 2 to 3 and 3 to 4.
    for (int i = 0; i < n; ++i)
        drawLine(lines[i], x1, static_cast<float>(y1 + i * h), x2, static_cast<float>(y1 + (i + 1) * h));
}

// One horizontal line of text in the box by its mode (0 to 5), without wrapping.
void drawLineByMode(PreviewDocument &pl, const QString &text, std::uint8_t mode, float x1, float y1, float x2, float y2,
                    int widthU)
{
    const float w = x2 - x1;
    switch (mode) {
    case 0:
        pl.TextRectLC(devRect(pl, x1, y1, x2, y2), text);
        break;
    case 1:
        pl.TextRectCC(devRect(pl, x1, y1, x2, y2), text);
        break;
    case 2:
        // The left edge is set back from x2 by the measured width, so the rectangle is just as
        // wide as the text: 150 units ending at 10 cm start at 8.5. A text wider than the box
        // therefore reaches out past x1.
        pl.TextRectRC(devRect(pl, static_cast<float>(x2 - widthU / 100.0), y1, x2, y2), text);
        break;
    case 3:
        pl.TextRectJust(devRect(pl, x1, y1, x2, y2), text);
        break;
    case 4:
        pl.TextRectJust(devRect(pl, static_cast<float>(x1 + 0.1 * w), y1, static_cast<float>(x2 - 0.1 * w), y2), text);
        break;
    case 5: {
        // The integer part low left, the point and fraction high right, each fitted.
        const double entry = pl.GetFontSize();
        // The point stays with the fraction: "12.5" becomes "12" and ".5". Without a point the
        // whole text goes low left and the fraction is empty.
        const qsizetype dot = text.indexOf(QLatin1Char('.'));
        const QString whole = dot < 0 ? text : text.left(dot);
        const QString fraction = dot < 0 ? QString() : text.mid(dot);
        const float mid = static_cast<float>((static_cast<double>(y1) + y2) / 2);
        pl.SetFontSize(FitFontSizePL(pl, whole, w));
        pl.TextRectLC(devRect(pl, x1, mid, x2, y2), whole);
        pl.SetFontSize(0.8 * entry);
        // The fraction starts from 0.8 of the entry size and may shrink further. The space is only
        // measured, not drawn, which keeps some room beside the digits.
        pl.SetFontSize(FitFontSizePL(pl, fraction + QLatin1Char(' '), w));
        pl.TextRectRC(devRect(pl, x1, y1, x2, mid), fraction);
        pl.SetFontSize(entry);
        break;
    }
    default:
        break;
    }
}

// One line of vertical writing: the characters upright one under the other.
void drawVertical(PreviewDocument &pl, const QString &text, std::uint8_t mode, float x1, float y1, float x2, float y2)
{
    const float w = x2 - x1;
    const float h = y2 - y1;
    if (mode == 3) {
        pl.TextRectJustTate(devRect(pl, x1, y1, x2, y2), text);
        return;
    }
    if (mode == 4) {
        pl.TextRectJustTate(devRect(pl, x1, static_cast<float>(y1 + 0.1 * h), x2, static_cast<float>(y2 - 0.1 * h)),
                            text);
        return;
    }
    // Must be measured before drawing, since modes 1 and 2 derive the top of the first character
    // from it. A column of 3 cm centred in a box 5 cm high starts 1 cm down; one taller than the
    // box starts above y1.
    const double column = heightUnits(pl, text) / 100.0;
    double y = 0;
    switch (mode) {
    case 0:
        y = y1;
        break;
    case 1:
        y = y1 + (h - column) / 2;
        break;
    case 2:
        y = y2 - column;
        break;
    default:
        return;
    }
    platform::PreviewCanvas &canvas = pl.GetCanvas();
    const int cell = canvas.cellHeight();
    platform::forEachCharacter(text, [&](char32_t c) {
        // Each character is centred by its own width, so narrow and wide ones share one vertical
        // axis.
        const double x = x1 + (w - canvas.charWidth(c) / 100.0) / 2;
        pl.TextOut(devX(pl, static_cast<float>(x)), devY(pl, static_cast<float>(y)), QString::fromUcs4(&c, 1));
        y += cell / 100.0;
    });
}

} // namespace

float PLMarginX(const PreviewDocument &pl, float x)
{
    return x - pl.PrintMarginX();
}

float PLMarginY(const PreviewDocument &pl, float y)
{
    return y - pl.PrintMarginY();
}

int CmToPLX(PreviewDocument &, double x)
{
    return truncToInt(x * 100);
}

int CmToPLY(PreviewDocument &, double y)
{
    return truncToInt(y * 100);
}

CanvasRect CmRectToPL(PreviewDocument &pl, float x1, float y1, float x2, float y2, float)
{
    return devRect(pl, x1, y1, x2, y2);
}

void PrintRectPL(PreviewDocument &pl, float x1, float y1, float x2, float y2, float)
{
    pl.MoveTo(devX(pl, x1), devY(pl, y1));
    pl.LineTo(devX(pl, x2), devY(pl, y1));
    pl.LineTo(devX(pl, x2), devY(pl, y2));
    pl.LineTo(devX(pl, x1), devY(pl, y2));
    pl.LineTo(devX(pl, x1), devY(pl, y1));
}

void PrintLinePL(PreviewDocument &pl, float x1, float y1, float x2, float y2, float)
{
    pl.MoveTo(devX(pl, x1), devY(pl, y1));
    pl.LineTo(devX(pl, x2), devY(pl, y2));
}

void PrintCirclePL(PreviewDocument &pl, float cx, float cy, float radius, float)
{
    // Circle is given the diameter. Doubling before truncating keeps the half unit: a radius of
    // 0.125 cm gives 25, not 24.
    pl.Circle(devX(pl, cx), devY(pl, cy), truncToInt(2.0 * radius * 100));
}

float GetTextWidthPL(PreviewDocument &pl, const QString &text, float)
{
    return static_cast<float>(widthUnits(pl, text) / 100.0);
}

double FitFontSizePL(PreviewDocument &pl, const QString &text, double width)
{
    const double entry = pl.GetFontSize();
    // The width must be measured again after each step because it follows the font just set. The
    // lower limit ends the loop even for a box without width, so the result does not guarantee a
    // fit.
    while (wider(widthUnits(pl, text), width) && pl.GetFontSize() > 5)
        pl.SetFontSize(pl.GetFontSize() - 0.1);
    const double fitted = pl.GetFontSize();
    pl.SetFontSize(entry);
    return fitted;
}

void PrintTextBoxPL(PreviewDocument &pl, const QString &text, std::uint8_t mode, float x1, float y1, float x2, float y2,
                    std::uint8_t vertical)
{
    if (vertical > 1)
        return;
    // Marks are handled before anything is measured, and the pieces hold no mark, so this branch
    // is not entered again for them. An empty piece between two marks still takes a band and shows
    // as a blank line. Vertical text is also stacked in bands here, not set side by side.
    if (text.contains(kLineBreak)) {
        drawBands(text.split(kLineBreak), x1, y1, x2, y2, [&](const QString &line, float a, float b, float c, float d) {
            PrintTextBoxPL(pl, line, mode, a, b, c, d, vertical);
        });
        return;
    }
    if (vertical == 1) {
        drawVertical(pl, text, mode, x1, y1, x2, y2);
        return;
    }
    const float w = x2 - x1;
    const int widthU = widthUnits(pl, text);
    // Mode 5 is left out because it shrinks its two parts to fit instead of wrapping.
    if (wider(widthU, w) && mode != 5) {
        // Wrap: walk the characters, starting a new line where the next one would
        // carry the line past the box.
        platform::PreviewCanvas &canvas = pl.GetCanvas();
        QStringList lines;
        QString line;
        int accumulated = 0;
        int filled = 0; // lines with text
        platform::forEachCharacter(text, [&](char32_t c) {
            const int cw = canvas.charWidth(c);
            // With a box of 1 cm and characters of 40 units, the third would reach 120, so five
            // characters split into 2, 2 and 1. A first character wider than the box pushes an
            // empty line ahead of it, which is why filled is counted apart from the list's size.
            if (wider(accumulated + cw, w)) {
                if (!line.isEmpty())
                    ++filled;
                lines << line;
                line = QString::fromUcs4(&c, 1);
                accumulated = cw;
            } else {
                line += QString::fromUcs4(&c, 1);
                accumulated += cw;
            }
        });
        if (!line.isEmpty()) {
            ++filled;
            lines << line;
        }
        if (lines.isEmpty())
            return;
        if (filled < 2) {
            // No progress (one character wider than the box, or a box without width):
            // the text stays on one line instead of being wrapped again and again.
            drawLineByMode(pl, text, mode, x1, y1, x2, y2, widthU);
            return;
        }
        // The box width is unchanged, so each piece now fits, or is a single character too wide
        // for it, which ends in the one-line case above. That is what stops the recursion.
        drawBands(lines, x1, y1, x2, y2, [&](const QString &part, float a, float b, float c, float d) {
            PrintTextBoxPL(pl, part, mode, a, b, c, d, 0);
        });
        return;
    }
    drawLineByMode(pl, text, mode, x1, y1, x2, y2, widthU);
}

void PrintTextSqueezePL(PreviewDocument &pl, const QString &text, std::uint8_t mode, float x1, float y1, float x2,
                        float y2, std::uint8_t vertical)
{
    if (vertical == 0) {
        if (text.contains(kLineBreak)) {
            drawBands(text.split(kLineBreak), x1, y1, x2, y2,
                      [&](const QString &line, float a, float b, float c, float d) {
                          // Lines from a marked text go to the wrapping drawer, so one that is too
                          // wide is wrapped within its band; only a text without marks is
                          // squeezed.
                          PrintTextBoxPL(pl, line, mode, a, b, c, d, 0);
                      });
            return;
        }
        // A text that is too wide is spread over the full box whatever its mode, so a mode 5
        // number is not split at its point here.
        if (!wider(widthUnits(pl, text), x2 - x1))
            PrintTextBoxPL(pl, text, mode, x1, y1, x2, y2, 0);
        else
            pl.TextRectJust(devRect(pl, x1, y1, x2, y2), text);
        return;
    }
    if (vertical == 1) {
        // Only the first mark divides the box, into a left and a right half. Later marks stay in
        // the second part and stack as bands there: with A, B and C, A fills the left half and B
        // stands above C in the right.
        const qsizetype mark = text.indexOf(kLineBreak);
        if (mark >= 0) {
            const float mid = static_cast<float>((static_cast<double>(x1) + x2) / 2);
            PrintTextWrapPL(pl, text.left(mark), mode, x1, y1, mid, y2, 1, 1);
            PrintTextWrapPL(pl, text.mid(mark + kLineBreak.size()), mode, mid, y1, x2, y2, 1, 1);
            return;
        }
        // The column is measured by the characters' widths.
        if (!wider(widthUnits(pl, text), y2 - y1))
            PrintTextBoxPL(pl, text, mode, x1, y1, x2, y2, 1);
        else
            pl.TextRectJustTate(devRect(pl, x1, y1, x2, y2), text);
    }
}

void PrintTextPL(PreviewDocument &pl, const QString &text, std::uint8_t mode, float x1, float y1, float x2, float y2,
                 std::uint8_t vertical, float)
{
    PrintTextSqueezePL(pl, text, mode, x1, y1, x2, y2, vertical);
}

void PrintTextWrapPL(PreviewDocument &pl, const QString &text, std::uint8_t mode, float x1, float y1, float x2,
                     float y2, std::uint8_t vertical, float)
{
    PrintTextBoxPL(pl, text, mode, x1, y1, x2, y2, vertical);
}

} // namespace zv::support
