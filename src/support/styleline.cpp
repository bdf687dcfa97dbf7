/*
 * Draws patterned lines by cutting each segment into solid strokes and pen moves. SetStyle or
 * SetPattern fills the pattern, MoveTo prepares the pen and resets the phase, and LineTo walks the
 * pattern from the canvas's pen position. PPattern and PPoint carry the phase between LineTo
 * calls, so the pen must not be moved elsewhere in between.
 */
#include "support/styleline.h"

#include "platform/devicecoords.h"

#include <cmath>

namespace zv::support {

using platform::roundEvenToInt;

int TStyleLine::dpiX() const
{
    return Canvas ? Canvas->dpiX() : 96;
}

void TStyleLine::SetStyle(TLStyle style)
{
    // At 600 dpi a point is 8.33 pixels, so the 4 point dot becomes 33 pixels and UnitLength 66.
    // lsSolid and lsCustom leave the pattern entries as they were.
    FStyle = style;
    // Pixels per point, held in single precision.
    const double r = static_cast<float>(dpiX() / 72.0);
    auto use = [&](std::initializer_list<int> points) {
        int i = 0;
        for (const int pt : points)
            Pattern[static_cast<std::size_t>(i++)] = roundEvenToInt(pt * r);
        NoOfPattern = i;
    };
    switch (style) {
    case lsDot:
        use({4, 4});
        break;
    case lsDash:
        use({24, 8});
        break;
    case lsDashDot:
        use({12, 8, 4, 8});
        break;
    case lsDashDotDot:
        use({12, 4, 4, 4, 4, 4});
        break;
    case lsSolid:
    case lsCustom:
        break;
    }
    UnitLength = 0;
    for (int p = 1; p <= NoOfPattern; ++p)
        UnitLength += entry(p);
}

void TStyleLine::SetPattern(std::initializer_list<int> values)
{
    int count = 0;
    for (const int v : values) {
        // A leading 0 is accepted as an empty first dash; a later one ends the list.
        if (count > 0 && v == 0)
            break;
        if (count == static_cast<int>(Pattern.size()))
            break;
        Pattern[static_cast<std::size_t>(count++)] = roundEvenToInt(v * static_cast<double>(dpiX()) / 96.0);
    }
    // An odd last value is dropped, because LineTo takes dash and gap in pairs: three values leave
    // two in use. FStyle is untouched, so lsSolid still draws solid.
    NoOfPattern = count / 2 * 2;
    UnitLength = 0;
    for (int p = 1; p <= NoOfPattern; ++p)
        UnitLength += entry(p);
}

void TStyleLine::MoveTo(int x, int y)
{
    if (!Canvas)
        return;
    Canvas->moveTo(x, y);
    // The gaps come from pen moves, so the canvas pen itself has to be solid.
    Canvas->setPenStyle(platform::PenStyle::Solid);
    Canvas->setPenWidth(FWidth);
    PPattern = 1;
    PPoint = 1;
}

void TStyleLine::LineTo(int X, int Y)
{
    if (!Canvas)
        return;
    // A pattern without length would never advance: draw it solid.
    if (FStyle == lsSolid || UnitLength <= 0) {
        Canvas->lineTo(X, Y);
        return;
    }
    double x = Canvas->penPos().x();
    double y = Canvas->penPos().y();
    double L = std::hypot(X - x, Y - y);
    // Without length there is no direction to divide out; the phase stays as it was.
    if (L == 0)
        return;
    const double ux = (X - x) / L;
    const double uy = (Y - y) / L;

    // Dash entries (odd) draw, gap entries (even) move.
    auto to = [&](int p, int px, int py) {
        if (p % 2 == 1)
            Canvas->lineTo(px, py);
        else
            Canvas->moveTo(px, py);
    };
    auto advance = [&](int p, double by) {
        // x and y stay unrounded and only the drawn points are rounded, so the pattern does not
        // drift.
        x += by * ux;
        y += by * uy;
        to(p, roundEvenToInt(x), roundEvenToInt(y));
        L -= by;
    };

    // The rest of a cycle begun by an earlier segment.
    if (PPattern > 1 || PPoint > 1) {
        for (int p = PPattern; p <= NoOfPattern; ++p) {
            // What is left of the entry: 33 pixels at position 11 leave 23. If only 5 pixels of
            // line remain, the position moves on to 16.
            const int e = entry(p) - PPoint + 1;
            if (e > L) {
                to(p, X, Y);
                PPoint += roundEvenToInt(L);
                PPattern = p;
                return;
            }
            advance(p, e);
            PPoint = 1;
        }
    }

    // Whole cycles.
    const double cycles = std::trunc(L / UnitLength);
    // A line of 150 pixels with a unit of 66 takes two cycles and leaves 18 for the loop below.
    for (double c = 0; c < cycles; ++c)
        for (int p = 1; p + 1 <= NoOfPattern; p += 2) {
            x += entry(p) * ux;
            y += entry(p) * uy;
            Canvas->lineTo(roundEvenToInt(x), roundEvenToInt(y));
            x += entry(p + 1) * ux;
            y += entry(p + 1) * uy;
            Canvas->moveTo(roundEvenToInt(x), roundEvenToInt(y));
        }
    L -= cycles * UnitLength;

    // The last, partial cycle.
    for (int p = 1; p <= NoOfPattern; ++p) {
        if (entry(p) > L) {
            // Ends exactly on the target, even inside a gap, so the next segment starts there.
            // With 18 pixels left in a dash of 33, PPoint becomes 19.
            to(p, X, Y);
            PPoint = roundEvenToInt(L) + 1;
            PPattern = p;
            return;
        }
        advance(p, entry(p));
    }
    PPattern = 1;
    PPoint = 1;
}

} // namespace zv::support
