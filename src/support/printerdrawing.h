#pragma once

#include "platform/canvas.h"
#include "platform/printermetrics.h"

#include <QString>

#include <cstdint>

namespace zv::support {

// Where the centimetres of one printer canvas land: its pixels per inch across and
// down, and the device pixels subtracted from every converted X and Y (the physical
// offset of the printable area plus the report origin).  Each canvas (each report)
// carries its own, so two reports never share an origin.
struct PrinterPlacement {
    int DpiX = 600;
    int DpiY = 600;
    int OffX = 0;
    int OffY = 0;
    bool operator==(const PrinterPlacement &) const = default;
};

// The placement for a printer and the report origin offsets in cm (32-bit floats,
// -1 - shift / 10 as the report driver sets them): OffX = the whole physical offset in
// pixels + Trunc(DpiX x PrintMarginX / 2.54), likewise OffY, so that X = 0 cm lies
// 1 cm plus the shift from the paper's corner on every printer.
PrinterPlacement GetPrinterMetrics(const platform::PrinterMetrics &printer, float printMarginX, float printMarginY);

// The placement the graph's printing works with (TMGraph::PrintLines), by the same rule;
// it is kept in the printer canvas the chart is printed on, apart from any other.
PrinterPlacement GetPrinterMetrics2(const platform::PrinterMetrics &printer, float printMarginX, float printMarginY);

// A canvas in printer pixels with its placement: what the centimetre routines below
// draw on (the own preview's page canvas).
struct PrinterCanvas {
    platform::Canvas &Canvas;
    PrinterPlacement Place;
};

// Centimetres to device pixels: Trunc(DpiX x X / 2.54 - OffX), Trunc(DpiY x Y / 2.54 -
// OffY).  A trailing scale argument is ignored throughout.
int CmToDevX(const PrinterCanvas &pc, double x, double scale = 1.0);
int CmToDevY(const PrinterCanvas &pc, double y, double scale = 1.0);
platform::CanvasRect CmRectToDev(const PrinterCanvas &pc, float x1, float y1, float x2, float y2, float scale = 1);

// Drawing in centimetres from the report origin (32-bit float coordinates).
//
// The outline of a box as four separate strokes in the current pen: top left to
// right, right side down, bottom right to left, left side up.
void PrintRect(PrinterCanvas &pc, float x1, float y1, float x2, float y2, float scale = 1);
// The same in 64-bit centimetres, for the graph's printing, whose box is converted
// from doubles: the frame lies on the edges of that device rectangle.
void PrintRect2(PrinterCanvas &pc, double x1, double y1, double x2, double y2, double scale = 1);
// A line in the canvas pen's width, patterned after its style (dotted and dash-dot as
// such, solid plain, any other style 20 on / 20 off pixels); the pen is left solid.
void PrintLine(PrinterCanvas &pc, float x1, float y1, float x2, float y2, float scale = 1);
// The canvas ellipse in the box (CX - R, CY - R)-(CX + R, CY + R).
void PrintCircle(PrinterCanvas &pc, float cx, float cy, float radius, float scale = 1);

// The width and height of a text in the canvas's current font, in cm.
float GetTextWidthCm(PrinterCanvas &pc, const QString &text, float scale = 1);
float GetTextHeightCm(PrinterCanvas &pc, const QString &text, float scale = 1);

// The largest whole-point size, going down one point at a time from the current one,
// at which the text is not wider than width (cm), or 5 pt when none above is.  The
// current size is left as it was; the caller sets the size it wants.
int FitFontSize(PrinterCanvas &pc, const QString &text, double width);

// The report's text routine.  Two backslashes in a row split the text: the part
// before the first mark goes into the upper half of the box (vertical: the left half)
// and the rest, split again, into the lower (right) half.  A horizontal text wider
// than the box is narrowed into it (PrintTextNarrow) and starts at the box's left
// edge; a vertical text taller than the box is shortened into it (PrintTextShort);
// anything else goes to PrintTextBox.
void PrintText(PrinterCanvas &pc, const QString &text, std::uint8_t align, float x1, float y1, float x2, float y2,
               std::uint8_t vertical, float scale = 1);

// Text in a box in device pixels.  Align: 0 left, 1 centred, 2 right, 3 spread over
// the box, 4 spread inside a 10 % margin, 5 a number split at its point (the whole
// part low left, the point and fraction at 80 % high right).  Two backslashes split as
// in PrintText; a text with "m3" (else "m2") raises the unit's digit (PrintUnitText).
// A horizontal text wider than the box wraps: what fits goes into the upper half, the
// rest into the lower half, wrapped again.  When not even one character fits (or the
// box has no width), the characters go one per line into equal bands.  Vertical 1
// stands the characters one under the other, centred across, with "ー" drawn as "｜";
// spread (3) shrinks the font when the column is taller than the box.  Other vertical
// values and other aligns draw nothing.
void PrintTextBox(PrinterCanvas &pc, const QString &text, std::uint8_t align, float x1, float y1, float x2, float y2,
                  std::uint8_t vertical, float scale = 1);

// A text holding the unit "m3" (else "m2"), left aligned in the box: the text before
// the unit, "m", the digit raised at 80 % of the size, then the rest.
void PrintUnitText(PrinterCanvas &pc, const QString &text, float x1, float y1, float x2, float y2);

// Text with its top-left corner at (X, Y) cm in a temporary font: Narrow keeps the
// height and makes the characters Pct % as wide; Short keeps the width and makes them
// Pct % as high.  Angle in degrees, counter-clockwise.  The brush is left clear; the
// canvas font is as before.
void PrintTextNarrow(PrinterCanvas &pc, int angle, int pct, float x, float y, const QString &text);
void PrintTextShort(PrinterCanvas &pc, int angle, int pct, float x, float y, const QString &text);

} // namespace zv::support
