#pragma once

#include "document/designrecord.h"
#include "labtests/chartmarkers.h"

#include <QString>

#include <array>
#include <vector>

// The drain-down chart's points and the curve points (markers) stored with it, as the
// drain-down sheet and the printed drain-down chart read them.  The chart plots every
// page with a binder content; an empty mean drain-down counts 0 as it always did, but a
// binder content or a mean that is no number ("x", "98,5", a lone "-"; read leniently,
// platform::ReadLenientNumber) gives the page no point: not one at 0.  Tests written
// before stored a marker for such a page too, so their markers are taken to their pages
// here before anything uses them.
namespace zv::labtests {

// True when the chart plots a page with these texts: a binder content, and neither it
// nor the mean drain-down is no number.
bool DarePlotted(const QString &asRyo, const QString &mean);

// The pages the chart plots, with their points (support::CleanStrToFloat), in chart
// order (sortForChart).
std::vector<MeasuredPoint> DareChartPoints(const document::TIDareSiken &t);

// The points the test's stored markers belong to, in their order: those of the plotted
// pages, or, for a test written when every page with a binder content kept a marker (a
// marker placed beyond the plotted pages' tells it), those of every such page, a value
// that is no number at 0.  Passed to moveMarkers with DareChartPoints, each plotted page
// gets its own marker back.
std::vector<MeasuredPoint> DareMarkedPoints(const document::TIDareSiken &t);

// The stored markers, one per plotted page in chart order (0 where none is placed and
// after them).  A test without a page that is no number keeps its stored arrays as they
// are.
struct DareMarkers {
    std::array<double, document::MarkerCount> X{};
    std::array<double, document::MarkerCount> Y{};
};
DareMarkers DareStoredMarkers(const document::TIDareSiken &t);

} // namespace zv::labtests
