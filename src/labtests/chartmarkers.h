#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

// The curve points of a test chart (the markers the user can drag, kept in the design as
// "グラフ座標") belong to the measured points they were placed on, one per page of the
// sheet.  When the grid gives a page a new measured point, its curve point moves by the
// same change: a curve point that sat on the measured point follows it, and one the user
// dragged away keeps its distance from it.  The drain-down and Cantabro sheets apply this
// whenever they take the measured points from their grid.
namespace zv::labtests {

// One plotted page: its page of the sheet and its measured point (binder content, mean).
struct MeasuredPoint {
    int page = 0;
    double X = 0;
    double Y = 0;
    bool operator==(const MeasuredPoint &) const = default;
};

// The order in which a chart holds its points and markers: by binder content, pages of
// equal binder content in page order.
inline void sortForChart(std::vector<MeasuredPoint> &points)
{
    std::stable_sort(points.begin(), points.end(),
                     [](const MeasuredPoint &a, const MeasuredPoint &b) { return a.X < b.X; });
}

// A curve coordinate after its measured coordinate went from `before` to `after`: moved
// by (after - before).  A coordinate on the measured value takes the new value exactly
// (no rounding left behind); one that is not placed (not above 0) stays as it is, as the
// chart puts it on its measured point anyway, and so it does with a coordinate the move
// takes to 0 or below.
inline double followMeasured(double curve, double before, double after)
{
    if (!(curve > 0))
        return curve;
    if (curve == before)
        return after;
    return curve + (after - before);
}

// Moves the markers X, Y, indexed like `before` (the measured points they were placed
// on, in chart order), to the order of `after` (the measured points now, in chart
// order): the marker of a page in both moves with its point (followMeasured, in X and
// in Y); a page new in `after` gets no marker (0: the chart places it on its point); the
// marker of a page gone is dropped, and so is every entry beyond `after`.
template <std::size_t N>
void moveMarkers(std::array<double, N> &X, std::array<double, N> &Y, const std::vector<MeasuredPoint> &before,
                 const std::vector<MeasuredPoint> &after)
{
    std::array<double, N> movedX{}, movedY{};
    for (std::size_t k = 0; k < after.size() && k < N; ++k) {
        const MeasuredPoint &now = after[k];
        const auto was =
            std::find_if(before.begin(), before.end(), [&now](const MeasuredPoint &p) { return p.page == now.page; });
        const auto i = std::size_t(was - before.begin());
        if (was == before.end() || i >= N)
            continue;
        movedX[k] = followMeasured(X[i], was->X, now.X);
        movedY[k] = followMeasured(Y[i], was->Y, now.Y);
    }
    X = movedX;
    Y = movedY;
}

} // namespace zv::labtests
