#pragma once

#include "platform/canvas.h"
#include "platform/devicecoords.h"
#include "support/mgraph.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

// Shared by the graph's drawing files only.
namespace zv::support {

// Where values lie on the chart drawn into RT: the plot area runs from RT.left + w0 to
// RT.right and from RT.top to RT.bottom - h0, with w0 the width of "0000" and h0 the
// height of "0" in the canvas font.
struct TMGraph::Geometry {
    platform::CanvasRect RT;
    int w0 = 0;
    int h0 = 0;
    double MinX = 0, MinY = 0, DX = 0, DY = 0;

    // Truncated offsets from the plot's corner; sums are formed in double and a far
    // value is held at ±1e9, far off any canvas yet with room for the small offsets
    // the drawing adds (labels, circles, arrowheads) without overflowing an int.
    static int dev(double v) { return platform::truncToInt(std::clamp(v, -1.0e9, 1.0e9)); }
    double dx(double X) const { return std::trunc((X - MinX) * DX); }
    double dy(double Y) const { return std::trunc((Y - MinY) * DY); }
    int ValueToY(double Y) const { return dev(double(RT.bottom) - dy(Y)); }
    int x(double X) const { return dev(double(RT.left) + w0 + dx(X)); }
    int y(double Y) const { return dev(double(RT.bottom) - dy(Y) - h0); }
};

namespace mgraph_detail {

// A value as a count of ten-thousandths, saturating well inside the 64-bit range so
// that sums of two such counts cannot overflow; NaN gives 0.
inline qint64 toTenThousandths(double v)
{
    constexpr double limit = 4.0e18;
    if (std::isnan(v))
        return 0;
    const double t = std::round(v * 10000.0);
    if (t >= limit)
        return qint64(limit);
    if (t <= -limit)
        return -qint64(limit);
    return qint64(t);
}

} // namespace mgraph_detail

} // namespace zv::support
