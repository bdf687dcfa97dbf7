#pragma once

#include "platform/canvas.h"

#include <array>
#include <initializer_list>

namespace zv::support {

enum TLStyle { lsCustom, lsSolid, lsDot, lsDash, lsDashDot, lsDashDotDot };

// Draws dotted, dashed, dash-dot and dash-dot-dot lines of any pen width on a canvas
// (device pens draw their patterns only one pixel wide and at a fixed length).  Dash
// and gap lengths are given in points and scaled by the canvas's horizontal resolution;
// the dash phase runs on from one LineTo to the next, so a polyline drawn segment by
// segment shows one continuous pattern, and MoveTo starts it afresh.
class TStyleLine {
public:
    explicit TStyleLine(platform::Canvas *canvas = nullptr) : Canvas(canvas) {}

    // Set the canvas before the style: the style reads its resolution.
    platform::Canvas *Canvas = nullptr;

    // Dash and gap lengths in device pixels; entries 1, 3, ... (1-based) are dashes,
    // entries 2, 4, ... gaps.
    std::array<int, 100> Pattern{20, 20};
    int NoOfPattern = 2;
    int UnitLength = 40; // sum of the entries in use
    int PPattern = 1;    // 1-based entry where the next segment continues
    int PPoint = 1;      // 1-based position inside that entry

    TLStyle Style() const { return FStyle; }
    void SetStyle(TLStyle style);
    int Width() const { return FWidth; }
    void SetWidth(int width) { FWidth = width > 0 ? width : 1; }

    // A custom pattern in units of 1/96 inch, ending at the first 0 after the first value.
    void SetPattern(std::initializer_list<int> values);

    void MoveTo(int x, int y);
    void LineTo(int x, int y);

private:
    int dpiX() const;
    int entry(int p) const { return Pattern[static_cast<std::size_t>(p - 1)]; }

    TLStyle FStyle = lsCustom;
    int FWidth = 1;
};

} // namespace zv::support
