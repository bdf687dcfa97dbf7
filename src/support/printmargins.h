#pragma once

namespace zv::support {

// Centimetres subtracted from every X and Y by the centimetre drawing routines of the
// preview page and of the printer canvas (32-bit floats, 0 at start).  The report
// driver sets them to -1 - (page shift in mm) / 10, which puts the drawing origin 1 cm
// plus the shift inside the paper's corner.
inline float PrintMarginX = 0.0f;
inline float PrintMarginY = 0.0f;

} // namespace zv::support
