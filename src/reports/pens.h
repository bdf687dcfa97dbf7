#pragma once

// The pens of the report sheets, named after what they draw.  Each holds its width on
// the preview component (0.1 mm) and on the own preview (tenths of a screen pixel), so
// a sheet names the line it draws instead of writing both numbers.

#include "reports/sheetsurface.h"

namespace zv::reports::pens {

// The outer frame of a sheet or a table.
inline constexpr PenWidths Frame{3, 10};
// A rule that divides a sheet into its parts (title band, table head).
inline constexpr PenWidths Divider{2, 5};
// A heavy rule inside a table (band edges, the head of a test sheet).
inline constexpr PenWidths HeavyRule{3, 5};
// A rule as heavy as the frame on paper but thin on the own preview.
inline constexpr PenWidths Rule{3, 3};
// A grid heavier than Grid (test sheet cells, column rules).
inline constexpr PenWidths MediumGrid{2, 3};
// A thin rule (title underline, inner table rule).
inline constexpr PenWidths ThinRule{2, 2};
// The grid of a table's cells.
inline constexpr PenWidths Grid{1, 3};
// A fine grid of small cells.
inline constexpr PenWidths FineGrid{1, 2};
// Dotted guide lines.
inline constexpr PenWidths Dots{1, 1};
// A box that is thin on paper but frame-wide on the own preview.
inline constexpr PenWidths ThinFrame{1, 10};

// The curves of a chart drawn thin over its own grid (the trial gradations' chart).
inline constexpr PenWidths ChartCurve{1, 5};

} // namespace zv::reports::pens
