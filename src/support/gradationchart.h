#pragma once

#include "platform/canvas.h"
#include "support/sievetable.h"

#include <array>
#include <cstdint>
#include <span>

namespace zv::support {

// Counts the one-millimetre steps of every patterned segment; never reset, so the dash
// phase runs on from one segment and one chart to the next.  Bit (PatternStep mod 16)
// of the pattern decides whether a step is drawn.
inline std::uint32_t PatternStep = 0;

// The 16-bit dash pattern of a pattern number: 1 gives 0x7777, 2 0x5555, 3 0xE4E4,
// 4 0xEAEA, anything else 0xFFFF (a solid line).
std::uint16_t PatternBits(int patternNo);

// What DrawRyudoChart draws: the gradation's entries, read from entry 0 (coarse) on,
// and the dash pattern of its curve (a pattern number of PatternBits; 0 solid).  The
// entries are only borrowed for the call.
struct GradationCurve {
    std::span<const FD> Data;
    std::uint8_t Pattern = 0;
    // A chart on screen: the sieve labels keep at least this font height (canvas units,
    // the height of the form's text) instead of shrinking to fit crowded sieves; a label
    // that would then run into one already written is left out.  0: labels shrink.
    int MinLabelHeight = 0;
};

// Joins each point to the next with DrawPatternSegment.
void DrawPatternPolyline(platform::Canvas &Canvas, std::span<const QPoint> Points, std::uint16_t Pattern, double Step);

// Walks the segment P0-P1 in steps of Step units (one millimetre) along its own
// direction, the last step ending at P1.  Each step advances PatternStep and is drawn
// when bit (PatternStep mod 16) of Pattern is set; coordinates are truncated.
void DrawPatternSegment(platform::Canvas &Canvas, QPoint P0, QPoint P1, std::uint16_t Pattern, double Step);

// Gradation chart: percentage passing (0 to 100 %, upwards) over the sieve size on a
// logarithmic scale, coarse sieves to the right.  Draws the band of a standard when
// any entry's text holds "_", else the curve of a gradation, dash-patterned by the
// curve's Pattern.  Data is read from entry 0 (coarse) on; a sieve index of 1 to 18 marks a
// plotted entry.  With no plotted entry the grid of all eighteen sieves is drawn.
// Unless NoFill, Rect is first filled with the canvas brush.  The caller's pen colour
// outlines the band and draws the curve; the band is filled with the colour of the
// setting "GraphColor".  DpiX sets the one-millimetre step of the dash pattern.  A
// chart of one sieve puts its labels at the right edge and draws no curve.
void DrawRyudoChart(const GradationCurve &Curve, platform::Canvas &Canvas, const platform::CanvasRect &Rect,
                    bool NoFill, int PenWidth, int DpiX, int DpiY);

// DrawRyudoChart at the canvas's own resolution (Scale has no effect).
void DrawRyudoChartCanvas(const GradationCurve &Curve, platform::Canvas &Canvas, const platform::CanvasRect &Rect,
                          bool NoFill, int PenWidth, double Scale = 1.0);

// DrawRyudoChart on a preview page in 0.1 mm units (254 per inch).  RectCm holds top,
// left, right and bottom in centimetres; each becomes Trunc(cm x 100), without the
// page origin offsets.
void DrawRyudoChartPL(const GradationCurve &Curve, platform::Canvas &PageCanvas, const std::array<float, 4> &RectCm,
                      bool NoFill, int PenWidth);

// Framed chart of a gradation standard: grid, labels and the band between the lower
// and upper limits of the leading entries (always twenty are read).  The caller's pen
// style selects the outline: solid or dotted fill the band and outline it all; other
// styles draw only the upper-limit line, dash-dotted for a dash-dot pen.  The font size
// is scaled by FontScale during the call.
void DrawRyudoKikakuChart(std::span<const FD> Data, platform::Canvas &Canvas, const platform::CanvasRect &Rect,
                          bool NoFill, int LineWidth, platform::BgrColor LineColor, double FontScale);

} // namespace zv::support
