#pragma once

#include "document/designrecord.h"
#include "labtests/chartmarkers.h"

#include <QString>

#include <array>
#include <vector>

// The loss chart of a Cantabro test and the curve points (markers) stored with it, as
// the Cantabro sheet and the printed Cantabro charts read them.  The chart plots the
// pages whose binder content and mean loss are numbers; a page without a binder content
// or whose loss was not measured, or whose stored binder content or loss is no number
// ("x"), has no point (not one at 0 %, nor one at a binder content of 0) and no marker.
// Tests written before that stored a marker for every page with a binder content, for
// every page with a loss text, or for every page with a binder content text and a loss,
// so their markers are taken to their pages here before anything uses them.
namespace zv::labtests {

// True when the chart plots a page with these texts: a binder content and a mean loss
// that are numbers (support::StoredNumberValue; an empty text, one that is no number and
// the lone "-" are none).
bool KantaburoLossPlotted(const QString &asRyo, const QString &meanLoss);

// A page's point as the chart holds it: binder content and mean loss as values with four
// decimals (support::StrToRoundNum; a text that is no number gives 0).
MeasuredPoint KantaburoChartPoint(int page, const QString &asRyo, const QString &meanLoss);

// The pages of the test the chart plots, in chart order (sortForChart): those
// KantaburoLossPlotted takes.
std::vector<MeasuredPoint> KantaburoChartPoints(const document::TIKantaburoSiken &t);

// The points the test's stored markers (GraphPosX/Y) belong to, in their order.  This
// program stores one marker per plotted page (KantaburoChartPoints) and leaves the
// entries after them 0.  Tests written earlier hold one marker for every page with a
// binder content text and a loss that is a number (a binder content that is no number
// at 0), for every page with a binder content and a loss text, a loss that is no number
// included, or, older still, for every page with a binder content, in the same chart
// order (by binder content): a marker placed after the plotted pages' tells such an
// order, and the points returned are the pages of the shortest of those orders that
// holds every placed marker.  Passed to moveMarkers with the plotted points, each
// plotted page gets its own marker back.
std::vector<MeasuredPoint> KantaburoMarkedPoints(const document::TIKantaburoSiken &t);

// The test's stored markers, one per plotted page in chart order (0 where none is
// placed and for the entries after them): those of an older test taken to their pages,
// the marker of a page without a loss dropped.
struct KantaburoMarkers {
    std::array<double, document::MarkerCount> X{};
    std::array<double, document::MarkerCount> Y{};
};
KantaburoMarkers KantaburoStoredMarkers(const document::TIKantaburoSiken &t);

} // namespace zv::labtests
