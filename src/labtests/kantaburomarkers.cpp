#include "labtests/kantaburomarkers.h"

#include "support/mgraph.h"
#include "support/textvalues.h"

#include <algorithm>

namespace zv::labtests {

namespace {

// The pages a chart took, newest rule first: those it plots now; those with a binder
// content text and a loss that is a number (a binder content that is no number was
// plotted at 0 %); those with a binder content and a loss text (a loss that is no number
// was plotted at 0 %); those with a binder content.
enum class Pages { Plotted, WithLossNumber, WithLossText, WithBinder };

bool taken(const document::TIKantaburoSikenData &p, Pages pages)
{
    switch (pages) {
    case Pages::Plotted:
        return KantaburoLossPlotted(p.AsRyo, p.HeikinSonsituryo);
    case Pages::WithLossNumber:
        return !p.AsRyo.isEmpty() && support::StoredNumberValue(p.HeikinSonsituryo).has_value();
    case Pages::WithLossText:
        return !p.AsRyo.isEmpty() && !p.HeikinSonsituryo.isEmpty();
    case Pages::WithBinder:
        break;
    }
    return !p.AsRyo.isEmpty();
}

// The pages taken by `pages`, in chart order, as many as the chart holds.
std::vector<MeasuredPoint> pagesOf(const document::TIKantaburoSiken &t, Pages pages)
{
    std::vector<MeasuredPoint> points;
    for (int i = 0; i < document::TestPageCount && int(points.size()) < support::TMGraph::MaxPoints; ++i) {
        const document::TIKantaburoSikenData &p = t.SikenData[std::size_t(i)];
        if (taken(p, pages))
            points.push_back(KantaburoChartPoint(i, p.AsRyo, p.HeikinSonsituryo));
    }
    sortForChart(points);
    return points;
}

// The pages the earliest program plotted: as many pages as have a binder content, but
// the first ones of the test, an empty page among them at 0 % and 0 (its marker then
// unplaced), in chart order.
std::vector<MeasuredPoint> firstPages(const document::TIKantaburoSiken &t)
{
    int count = 0;
    for (const document::TIKantaburoSikenData &p : t.SikenData)
        count += p.AsRyo.isEmpty() ? 0 : 1;
    count = std::min(count, int(support::TMGraph::MaxPoints));
    std::vector<MeasuredPoint> points;
    for (int i = 0; i < count; ++i) {
        const document::TIKantaburoSikenData &p = t.SikenData[std::size_t(i)];
        points.push_back(KantaburoChartPoint(i, p.AsRyo, p.HeikinSonsituryo));
    }
    sortForChart(points);
    return points;
}

// How many placed markers sit exactly on the point `points` gives their entry: a marker
// nobody dragged is stored on its point, so the order that wrote the markers is the one
// they sit on.
int markersOnTheirPoints(const document::TIKantaburoSiken &t, const std::vector<MeasuredPoint> &points)
{
    int on = 0;
    for (std::size_t k = 0; k < points.size() && k < std::size_t(document::MarkerCount); ++k) {
        const bool placed = t.GraphPosX[k] > 0 || t.GraphPosY[k] > 0;
        on += placed && t.GraphPosX[k] == points[k].X && t.GraphPosY[k] == points[k].Y ? 1 : 0;
    }
    return on;
}

} // namespace

bool KantaburoLossPlotted(const QString &asRyo, const QString &meanLoss)
{
    return support::StoredNumberValue(asRyo).has_value() && support::StoredNumberValue(meanLoss).has_value();
}

MeasuredPoint KantaburoChartPoint(int page, const QString &asRyo, const QString &meanLoss)
{
    return MeasuredPoint{page, double(support::StrToRoundNum(asRyo)) / 10000,
                         double(support::StrToRoundNum(meanLoss)) / 10000};
}

std::vector<MeasuredPoint> KantaburoChartPoints(const document::TIKantaburoSiken &t)
{
    return pagesOf(t, Pages::Plotted);
}

std::vector<MeasuredPoint> KantaburoMarkedPoints(const document::TIKantaburoSiken &t)
{
    // Entries after the pages of an order are 0 in what a program of that order stored;
    // one placed there belongs to a page of an older order.  Each order holds the pages
    // of the one before it, so the longest holds every marker.
    const std::size_t all = pagesOf(t, Pages::WithBinder).size();
    const auto placedFrom = [&](std::size_t first) {
        for (std::size_t k = first; k < all && k < std::size_t(document::MarkerCount); ++k)
            if (t.GraphPosX[k] > 0 || t.GraphPosY[k] > 0)
                return true;
        return false;
    };
    std::vector<MeasuredPoint> chosen = pagesOf(t, Pages::WithBinder);
    for (Pages pages : {Pages::Plotted, Pages::WithLossNumber, Pages::WithLossText}) {
        std::vector<MeasuredPoint> points = pagesOf(t, pages);
        if (!placedFrom(points.size())) {
            chosen = std::move(points);
            break;
        }
    }
    // The earliest program took the first pages of the test, an empty one among them: its
    // markers are those that sit on its points.
    std::vector<MeasuredPoint> first = firstPages(t);
    if (!placedFrom(first.size()) && markersOnTheirPoints(t, first) > markersOnTheirPoints(t, chosen))
        return first;
    return chosen;
}

KantaburoMarkers KantaburoStoredMarkers(const document::TIKantaburoSiken &t)
{
    KantaburoMarkers m{t.GraphPosX, t.GraphPosY};
    moveMarkers(m.X, m.Y, KantaburoMarkedPoints(t), KantaburoChartPoints(t));
    return m;
}

} // namespace zv::labtests
