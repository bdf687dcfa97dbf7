#pragma once

#include "platform/canvas.h"

namespace zv::support {

// The current printer's metrics as the centimetre routines of a printer canvas use
// them: pixels per inch across and down, and the device pixels subtracted from every
// converted X and Y (the physical offset of the printable area plus the print margin).
inline int DpiX = 0;
inline int DpiY = 0;
inline int OffX = 0;
inline int OffY = 0;

// Refreshes DpiX, DpiY, OffX and OffY from the current printer (a 600 dpi page with no
// offset when there is none) and PrintMarginX / PrintMarginY.  The whole physical
// offset is subtracted, so centimetre positions are measured from the paper's corner
// whatever the printer's unprintable border.
void GetPrinterMetrics();

// Centimetres to device pixels of the printer: Trunc(DpiX x X / 2.54 - OffX), after
// refreshing the metrics.  The canvas and the scale are not consulted: the printer's
// resolution is used for every canvas.
int CmToDevX(const platform::Canvas &canvas, double x, double scale = 1.0);
int CmToDevY(const platform::Canvas &canvas, double y, double scale = 1.0);

// The device rectangle of a centimetre box by the same conversion.
platform::CanvasRect CmRectToDev(const platform::Canvas &canvas, double x1, double y1, double x2, double y2,
                                 double scale = 1.0);

} // namespace zv::support
