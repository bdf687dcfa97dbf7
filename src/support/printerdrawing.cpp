/*
 * Turns centimetre coordinates into device pixels and draws boxes, lines, circles and fitted text
 * on one printer canvas. A placement computed from the printer's resolution and the margins
 * travels with the canvas, and each conversion subtracts its offsets. PrintText narrows or
 * shortens text that is too large and hands the rest to PrintTextBox, which calls itself on
 * smaller boxes until a piece can be drawn as one row or one column. The canvas's current font is
 * shared state: the text measurements depend on it, so it must be set before measuring, and
 * routines that change it put it back.
 */
#include "support/printerdrawing.h"

#include "platform/devicecoords.h"
#include "platform/previewcanvas.h"
#include "support/styleline.h"

#include <QStringList>

#include <algorithm>
#include <vector>

namespace zv::support {

using platform::Canvas;
using platform::CanvasRect;
using platform::truncToInt;

namespace {

// The line-break mark: two backslashes.
const QString kLineBreak = QStringLiteral("\\\\");

// Each character becomes its own string, so that it can be measured and placed alone. The reserve
// counts UTF-16 units, of which a character outside the basic plane takes two.
std::vector<QString> characters(const QString &text)
{
    std::vector<QString> out;
    out.reserve(static_cast<std::size_t>(text.size()));
    platform::forEachCharacter(text, [&](char32_t c) { out.push_back(QString::fromUcs4(&c, 1)); });
    return out;
}

// Unrounded device position of a centimetre coordinate.
double devXd(const PrinterCanvas &pc, float x)
{
    // Kept as a double so that callers can add a centring or spreading offset first and truncate
    // only once.
    return pc.Place.DpiX * static_cast<double>(x) / 2.54 - pc.Place.OffX;
}

double devYd(const PrinterCanvas &pc, float y)
{
    return pc.Place.DpiY * static_cast<double>(y) / 2.54 - pc.Place.OffY;
}

// Puts back the canvas font it found when it goes out of scope.
class CanvasFontKeep {
public:
    // Must be constructed before the font is changed, as it records what it finds. Only the font
    // is kept; brush and pen are the caller's concern.
    explicit CanvasFontKeep(Canvas &c) : m_c(c), m_font(c.font()) {}
    ~CanvasFontKeep() { m_c.setFont(m_font); }
    // A copy would put the font back a second time, at its own later end of scope.
    CanvasFontKeep(const CanvasFontKeep &) = delete;
    CanvasFontKeep &operator=(const CanvasFontKeep &) = delete;

private:
    Canvas &m_c;
    platform::CanvasFont m_font;
};

float half(float a, float b)
{
    return static_cast<float>((static_cast<double>(a) + b) / 2);
}

// Draws the text before the first line-break mark into the first half of the box and
// the rest into the second half (upper / lower across, left / right down).
template <typename Draw>
void splitAtMark(const QString &text, qsizetype mark, std::uint8_t vertical, float x1, float y1, float x2, float y2,
                 Draw draw)
{
    // mark must be an index found by indexOf, not -1. Further marks stay in rest, and draw splits
    // them when it calls the caller's routine again.
    const QString first = text.left(mark);
    const QString rest = text.mid(mark + kLineBreak.size());
    if (vertical == 0) {
        const float mid = half(y1, y2);
        draw(first, x1, y1, x2, mid);
        draw(rest, x1, mid, x2, y2);
    } else if (vertical == 1) {
        const float mid = half(x1, x2);
        draw(first, x1, y1, mid, y2);
        draw(rest, mid, y1, x2, y2);
    }
}

// One horizontal line that fits its box (bw, bh: the box in pixels; tw: the text's
// width), placed by align.
void drawAcross(PrinterCanvas &pc, const QString &text, std::uint8_t align, float x1, float y1, int bw, int bh, int tw)
{
    Canvas &c = pc.Canvas;
    // Centres the line in the height: a box of 50 pixels and a text of 20 start 15 pixels down. A
    // text taller than the box gives a negative shift and starts above it.
    const int y = truncToInt(devYd(pc, y1)) + truncToInt((bh - c.textHeight(text)) / 2.0);
    const double x0 = devXd(pc, x1);
    switch (align) {
    case 0:
        c.textOut(truncToInt(x0), y, text);
        break;
    case 1:
        c.textOut(truncToInt(x0 + (bw - tw) / 2.0), y, text);
        break;
    case 2:
        c.textOut(truncToInt(x0 + (bw - tw)), y, text);
        break;
    case 3: {
        const std::vector<QString> chars = characters(text);
        // With one character or none there is no gap to share the slack between, and size() - 1
        // would be zero or wrap around.
        if (chars.size() <= 1) {
            c.textOut(truncToInt(x0 + (bw - tw) / 2.0), y, text);
            break;
        }
        // The slack is shared by the gaps between characters: bw 100, tw 70 and four characters
        // give 10 pixels each. x stays unrounded, so fractions of a pixel do not add up along the
        // line.
        const double gap = static_cast<double>(bw - tw) / static_cast<double>(chars.size() - 1);
        double x = x0;
        for (const QString &ch : chars) {
            c.textOut(truncToInt(x), y, ch);
            x += c.textWidth(ch) + gap;
        }
        break;
    }
    // PrintTextBox has already turned aligns 4 and 5 into 3, 0 and 2, so only unknown values end
    // here.
    default:
        break;
    }
}

// One column of characters, one under the other, each centred across the box.
void drawDown(PrinterCanvas &pc, const QString &text, std::uint8_t align, float x1, float y1, int bw, int bh)
{
    Canvas &c = pc.Canvas;
    std::vector<QString> chars = characters(text);
    if (chars.empty())
        return;
    // Swapped before anything is measured, so that the column height and the centring use the
    // character really drawn.
    for (QString &ch : chars)
        if (ch == QStringLiteral("ー"))
            ch = QStringLiteral("｜");
    int h = 0;
    for (const QString &ch : chars)
        h += c.textHeight(ch);
    // The product is truncated before the offset comes off, unlike in devYd: 10.7 less an offset
    // of 20 gives -10 here, where truncating -9.3 gives -9.
    double y = truncToInt(pc.Place.DpiY * static_cast<double>(y1) / 2.54) - pc.Place.OffY;
    double gap = 0;
    switch (align) {
    case 0:
        break;
    case 1:
        y += (bh - h) / 2; // integer division, as the column is placed in whole pixels
        break;
    case 2:
        y += bh - h;
        break;
    case 3:
        if (chars.size() == 1) {
            y += (bh - h) / 2;
        } else if (bh > h) {
            // Four characters of 70 pixels together in a box of 100 get gaps of 10.
            gap = static_cast<double>(bh - h) / static_cast<double>(chars.size() - 1);
        } else if (h > 0) {
            // A column of 200 pixels in a box of 100 halves the font height. The loop below
            // measures again in the smaller font, and PrintTextBox restores the font afterwards.
            c.setFontHeight(truncToInt(static_cast<double>(c.fontHeight()) * bh / h));
        }
        break;
    default:
        return;
    }
    const int x0 = truncToInt(devXd(pc, x1));
    for (const QString &ch : chars) {
        c.textOut(truncToInt((bw - c.textWidth(ch)) / 2.0) + x0, truncToInt(y), ch);
        y += c.textHeight(ch) + gap;
    }
}

} // namespace

// The offsets are subtracted later, so a negative margin moves the drawing inwards. At 600 dpi a
// margin of -1 gives -236 pixels; with a physical offset of 100 OffX is -136, and X = 0 cm lands
// on pixel 136.
PrinterPlacement GetPrinterMetrics(const platform::PrinterMetrics &printer, float printMarginX, float printMarginY)
{
    PrinterPlacement p;
    p.DpiX = printer.dpiX;
    p.DpiY = printer.dpiY;
    // The margins are 32-bit floats; their exact values take part in the products.
    p.OffX = printer.offsetX + truncToInt(p.DpiX * static_cast<double>(printMarginX) / 2.54);
    p.OffY = printer.offsetY + truncToInt(p.DpiY * static_cast<double>(printMarginY) / 2.54);
    return p;
}

PrinterPlacement GetPrinterMetrics2(const platform::PrinterMetrics &printer, float printMarginX, float printMarginY)
{
    return GetPrinterMetrics(printer, printMarginX, printMarginY);
}

int CmToDevX(const PrinterCanvas &pc, double x, double)
{
    // Truncation follows the subtraction and goes toward zero, so results between -1 and 1 all
    // land on pixel 0. At 600 dpi and OffX 100, 1 cm gives 136.22 and so pixel 136.
    return truncToInt(pc.Place.DpiX * x / 2.54 - pc.Place.OffX);
}

int CmToDevY(const PrinterCanvas &pc, double y, double)
{
    return truncToInt(pc.Place.DpiY * y / 2.54 - pc.Place.OffY);
}

// Each edge is converted on its own, not as origin plus size, so boxes that share a coordinate
// share the pixel too.
CanvasRect CmRectToDev(const PrinterCanvas &pc, float x1, float y1, float x2, float y2, float)
{
    return CanvasRect{CmToDevX(pc, x1), CmToDevY(pc, y1), CmToDevX(pc, x2), CmToDevY(pc, y2)};
}

void PrintRect(PrinterCanvas &pc, float x1, float y1, float x2, float y2, float scale)
{
    PrintRect2(pc, x1, y1, x2, y2, scale);
}

void PrintRect2(PrinterCanvas &pc, double x1, double y1, double x2, double y2, double)
{
    // Every corner is converted once and reused, so the four strokes meet exactly.
    const int l = CmToDevX(pc, x1);
    const int t = CmToDevY(pc, y1);
    const int r = CmToDevX(pc, x2);
    const int b = CmToDevY(pc, y2);
    Canvas &c = pc.Canvas;
    c.moveTo(l, t);
    c.lineTo(r, t);
    c.moveTo(r, t);
    c.lineTo(r, b);
    c.moveTo(r, b);
    c.lineTo(l, b);
    c.moveTo(l, b);
    c.lineTo(l, t);
}

void PrintLine(PrinterCanvas &pc, float x1, float y1, float x2, float y2, float)
{
    Canvas &c = pc.Canvas;
    // Read before line.MoveTo, which sets the canvas pen to solid and to the style line's width.
    // The pen style below has to be read before that call for the same reason.
    const int width = c.penWidth();
    TStyleLine line(&c);
    line.SetWidth(width);
    switch (c.penStyle()) {
    case platform::PenStyle::Solid:
        line.SetStyle(lsSolid);
        break;
    case platform::PenStyle::Dot:
        line.SetStyle(lsDot);
        break;
    case platform::PenStyle::DashDot:
        line.SetStyle(lsDashDot);
        break;
    default:
        break; // the style line's own 20 on / 20 off
    }
    line.MoveTo(CmToDevX(pc, x1), CmToDevY(pc, y1));
    line.LineTo(CmToDevX(pc, x2), CmToDevY(pc, y2));
    // SetWidth raises widths below 1 to 1, and MoveTo passes that to the canvas; this puts the
    // caller's own value back.
    c.setPenWidth(width);
}

void PrintCircle(PrinterCanvas &pc, float cx, float cy, float radius, float)
{
    // The radius is converted separately on each axis, so the circle stays round on paper when
    // DpiX and DpiY differ.
    pc.Canvas.ellipse(CmToDevX(pc, cx - radius), CmToDevY(pc, cy - radius), CmToDevX(pc, cx + radius),
                      CmToDevY(pc, cy + radius));
}

float GetTextWidthCm(PrinterCanvas &pc, const QString &text, float)
{
    // Avoids a division by zero. The 0 returned reads as a text that fits, so FitFontSize stops at
    // its first size for any width that is not negative.
    if (pc.Place.DpiX <= 0)
        return 0;
    return static_cast<float>(pc.Canvas.textWidth(text) * 2.54 / pc.Place.DpiX);
}

float GetTextHeightCm(PrinterCanvas &pc, const QString &text, float)
{
    if (pc.Place.DpiY <= 0)
        return 0;
    return static_cast<float>(pc.Canvas.textHeight(text) * 2.54 / pc.Place.DpiY);
}

int FitFontSize(PrinterCanvas &pc, const QString &text, double width)
{
    Canvas &c = pc.Canvas;
    const double entry = c.fontSize();
    int size = truncToInt(entry);
    // Measuring uses the canvas font, so each candidate has to be set there. A size of 10.5 starts
    // the search at 10.
    c.setFontSize(size);
    // A text exactly as wide as the limit fits. A starting size of 5 or less is returned
    // unchanged, even when the text is too wide.
    while (width < GetTextWidthCm(pc, text) && size > 5) {
        --size;
        c.setFontSize(size);
    }
    c.setFontSize(entry);
    return size;
}

void PrintText(PrinterCanvas &pc, const QString &text, std::uint8_t align, float x1, float y1, float x2, float y2,
               std::uint8_t vertical, float)
{
    if (const qsizetype mark = text.indexOf(kLineBreak); mark >= 0) {
        splitAtMark(text, mark, vertical, x1, y1, x2, y2, [&](const QString &part, float a, float b, float c, float d) {
            PrintText(pc, part, align, a, b, c, d, vertical);
        });
        return;
    }
    if (vertical == 0) {
        const float width = GetTextWidthCm(pc, text);
        if (width <= x2 - x1) {
            PrintTextBox(pc, text, align, x1, y1, x2, y2, vertical);
            return;
        }
        // A text of 5 cm in a box of 4 cm gives 80 %. Rounding down keeps it inside the box, and
        // the minimum of 1 keeps the stretch from being multiplied by zero.
        const int pct = std::max(1, truncToInt(100.0 * static_cast<double>(x2 - x1) / width));
        const float height = GetTextHeightCm(pc, text);
        // PrintTextNarrow places the top left corner, so the vertical centring is done here: a
        // text 0.4 cm high in a 1 cm box starts 0.3 cm down. align plays no part, as the text
        // fills the width.
        PrintTextNarrow(pc, 0, pct, x1, static_cast<float>(y1 + ((y2 - y1) - height) / 2.0), text);
        return;
    }
    const std::vector<QString> chars = characters(text);
    if (chars.empty())
        return;
    double column = 0;
    for (const QString &ch : chars)
        column += GetTextHeightCm(pc, ch);
    if (y2 - y1 > column) {
        PrintTextBox(pc, text, align, x1, y1, x2, y2, vertical);
        return;
    }
    // A column of 4 cm in a box of 3 cm gives 75 %. A column exactly as tall as the box also comes
    // here, at 100 %.
    const int pct = std::max(1, truncToInt(100.0 * static_cast<double>(y2 - y1) / column));
    double y = y1;
    for (const QString &ch : chars) {
        const double x = x1 + ((x2 - x1) - GetTextWidthCm(pc, ch)) / 2.0;
        PrintTextShort(pc, 0, pct, static_cast<float>(x), static_cast<float>(y), ch);
        // PrintTextShort restores the font, so the height measured here is the full one and has to
        // be scaled by pct to get the step.
        y += pct * static_cast<double>(GetTextHeightCm(pc, ch)) / 100.0;
    }
}

// The order of the checks matters: aligns 5 and 4 are rewritten into simpler ones, then marks are
// split, then units, and only plain text is measured and wrapped. Each piece comes back through
// the same checks with a smaller box or a shorter text.
void PrintTextBox(PrinterCanvas &pc, const QString &text, std::uint8_t align, float x1, float y1, float x2, float y2,
                  std::uint8_t vertical, float)
{
    Canvas &c = pc.Canvas;
    if (align == 5) {
        const qsizetype dot = text.indexOf(QLatin1Char('.'));
        // "12.5" gives "12" and ".5"; without a point the whole text counts as the whole part and
        // the fraction is empty.
        const QString whole = dot < 0 ? text : text.left(dot);
        const QString fraction = dot < 0 ? QString() : text.mid(dot);
        const float mid = half(y1, y2);
        PrintTextBox(pc, whole, 0, x1 + 0.01f, mid, x2, y2, vertical);
        // Taken after the whole part is drawn at full size; the return restores the font. A size
        // of 12 becomes 9 for the fraction.
        const CanvasFontKeep keep(c);
        c.setFontSize(truncToInt(0.8 * c.fontSize()));
        PrintTextBox(pc, fraction, 2, x1, y1, x2, mid, vertical);
        return;
    }
    if (align == 4) {
        // The margin is taken before marks are split, so it comes off the whole box once and not
        // off each part. A box 10 cm wide keeps 8 cm.
        if (vertical == 0) {
            const float w = (x2 - x1) / 10;
            PrintTextBox(pc, text, 3, x1 + w, y1, x2 - w, y2, vertical);
        } else {
            const float w = (y2 - y1) / 10;
            PrintTextBox(pc, text, 3, x1, y1 + w, x2, y2 - w, vertical);
        }
        return;
    }
    if (const qsizetype mark = text.indexOf(kLineBreak); mark >= 0) {
        splitAtMark(text, mark, vertical, x1, y1, x2, y2,
                    [&](const QString &part, float a, float b, float cc, float d) {
                        PrintTextBox(pc, part, align, a, b, cc, d, vertical);
                    });
        return;
    }
    // From here align and vertical no longer count: the unit routine lays its pieces out across,
    // from the left.
    if (text.contains(QStringLiteral("m3")) || text.contains(QStringLiteral("m2"))) {
        PrintUnitText(pc, text, x1, y1, x2, y2);
        return;
    }

    // Needed for drawDown, which may shrink the font for align 3.
    const platform::CanvasFont font = c.font();
    const platform::BrushStyle brush = c.brushStyle();
    // The size comes from the difference in centimetres, so the placement's offsets play no part
    // in it.
    const int bw = truncToInt(static_cast<double>(x2 - x1) * pc.Place.DpiX / 2.54);
    const int bh = truncToInt(static_cast<double>(y2 - y1) * pc.Place.DpiY / 2.54);
    c.setBrushStyle(platform::BrushStyle::Clear);
    if (vertical == 0) {
        const int tw = c.textWidth(text);
        if (tw > bw) {
            // Wrap: the longest prefix that fits goes into the upper half, the rest,
            // wrapped again, into the lower half.  The brush stays clear.
            const std::vector<QString> chars = characters(text);
            QString prefix;
            std::size_t fit = 0;
            for (; fit < chars.size(); ++fit) {
                // The prefix is measured as a whole string, the same way as tw. It therefore fits
                // when drawn again below, and the rest is at least one character shorter, which
                // ends the recursion.
                if (c.textWidth(prefix + chars[fit]) > bw)
                    break;
                prefix += chars[fit];
            }
            if (fit == 0) {
                // Not even one character fits (or the box has no width): one
                // character per line in equal bands, so the text is not wrapped
                // without end.
                const double band = static_cast<double>(y2 - y1) / static_cast<double>(chars.size());
                for (std::size_t i = 0; i < chars.size(); ++i) {
                    const float top = static_cast<float>(y1 + band * static_cast<double>(i));
                    const int bandPx = truncToInt(band * pc.Place.DpiY / 2.54);
                    // Calls drawAcross directly, since PrintTextBox would find the character too
                    // wide and come back here.
                    drawAcross(pc, chars[i], align, x1, top, bw, bandPx, c.textWidth(chars[i]));
                }
                return;
            }
            QString rest;
            for (std::size_t i = fit; i < chars.size(); ++i)
                rest += chars[i];
            const float mid = half(y1, y2);
            PrintTextBox(pc, prefix, align, x1, y1, x2, mid, 0);
            // The rest halves its own box again, so a text of three lines gets heights of 1/2, 1/4
            // and 1/4.
            PrintTextBox(pc, rest, align, x1, mid, x2, y2, 0);
            return;
        }
        drawAcross(pc, text, align, x1, y1, bw, bh, tw);
    } else if (vertical == 1) {
        drawDown(pc, text, align, x1, y1, bw, bh);
    }
    c.setFont(font);
    c.setBrushStyle(brush);
}

void PrintUnitText(PrinterCanvas &pc, const QString &text, float x1, float y1, float x2, float y2)
{
    Canvas &c = pc.Canvas;
    // "m3" wins when both occur. The other unit then sits in before or after and is handled when
    // that piece passes through PrintTextBox.
    const QString unit = text.contains(QStringLiteral("m3")) ? QStringLiteral("m3") : QStringLiteral("m2");
    const qsizetype at = text.indexOf(unit);
    if (at < 0) {
        PrintTextBox(pc, text, 0, x1, y1, x2, y2, 0);
        return;
    }
    const QString before = text.left(at);
    const QString after = text.mid(at + unit.size());
    const QString m = QStringLiteral("m");
    const QString digit = unit.right(1);

    PrintTextBox(pc, before, 0, x1, y1, x2, y2, 0);
    // Each piece starts where the measured width of the one before it ends, so these widths must
    // be taken before the size changes.
    const float mLeft = x1 + GetTextWidthCm(pc, before);
    const float mRight = mLeft + GetTextWidthCm(pc, m);
    // Should truncation make this box a pixel narrower than the "m", the character goes into a
    // single full-height band and lands in the same place.
    PrintTextBox(pc, m, 0, mLeft, y1, mRight, y2, 0);
    const float mHeight = GetTextHeightCm(pc, m);

    const double entry = c.fontSize();
    c.setFontSize(truncToInt(entry * 0.8));
    const float digitRight = mRight + GetTextWidthCm(pc, digit);
    // The top of the digit lines up with the top of the centred "m". Its box is as high as the
    // digit itself, so centring adds no further shift.
    const float digitTop = y1 + ((y2 - y1) - mHeight) / 2;
    PrintTextBox(pc, digit, 0, mRight, digitTop, digitRight, digitTop + GetTextHeightCm(pc, digit), 0);
    // Restored before the remaining text, which is drawn at full size and may hold another unit.
    c.setFontSize(entry);
    PrintTextBox(pc, after, 0, digitRight, y1, x2, y2, 0);
}

namespace {

void drawInFont(PrinterCanvas &pc, const platform::CanvasFont &font, float x, float y, const QString &text)
{
    Canvas &c = pc.Canvas;
    const CanvasFontKeep keep(c);
    c.setFont(font);
    c.setBrushStyle(platform::BrushStyle::Clear);
    c.textOut(truncToInt(devXd(pc, x)), truncToInt(devYd(pc, y)), text);
}

} // namespace

void PrintTextNarrow(PrinterCanvas &pc, int angle, int pct, float x, float y, const QString &text)
{
    platform::CanvasFont font = pc.Canvas.font();
    // Scales the stretch already set, so a font at 50 narrowed to 80 % ends at 40. The orientation
    // below is in tenths of a degree.
    font.stretch = font.stretch * pct / 100;
    font.orientation = angle * 10;
    drawInFont(pc, font, x, y, text);
}

void PrintTextShort(PrinterCanvas &pc, int angle, int pct, float x, float y, const QString &text)
{
    platform::CanvasFont font = pc.Canvas.font();
    // Guards the division below; with pct at 0 or less the font keeps its size.
    if (pct > 0) {
        // The height shrinks to Pct % while the characters keep their width.
        font.pixelSize = font.pixelSize * pct / 100;
        // A smaller font is narrower too, so the stretch grows by the inverse: at 50 % a stretch
        // of 100 becomes 200.
        font.stretch = font.stretch * 100 / pct;
    }
    font.orientation = angle * 10;
    drawInFont(pc, font, x, y, text);
}

} // namespace zv::support
