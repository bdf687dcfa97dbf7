#include "labtests/kantaburomarkers.h"

#include "support/mgraph.h"
#include "support/textvalues.h"

namespace zv::labtests {

namespace {

// The pages with a binder content (and, with `measuredOnly`, a mean loss), in chart
// order, as many as the chart holds.
std::vector<MeasuredPoint> pagesOf(const document::TIKantaburoSiken &t, bool measuredOnly)
{
    std::vector<MeasuredPoint> points;
    for (int i = 0; i < document::TestPageCount && int(points.size()) < support::TMGraph::MaxPoints; ++i) {
        const document::TIKantaburoSikenData &p = t.SikenData[std::size_t(i)];
        if (!p.AsRyo.isEmpty() && (!measuredOnly || !p.HeikinSonsituryo.isEmpty()))
            points.push_back(KantaburoChartPoint(i, p.AsRyo, p.HeikinSonsituryo));
    }
    sortForChart(points);
    return points;
}

} // namespace

MeasuredPoint KantaburoChartPoint(int page, const QString &asRyo, const QString &meanLoss)
{
    return MeasuredPoint{page, double(support::StrToRoundNum(asRyo)) / 10000,
                         double(support::StrToRoundNum(meanLoss)) / 10000};
}

std::vector<MeasuredPoint> KantaburoChartPoints(const document::TIKantaburoSiken &t)
{
    return pagesOf(t, true);
}

std::vector<MeasuredPoint> KantaburoMarkedPoints(const document::TIKantaburoSiken &t)
{
    std::vector<MeasuredPoint> plotted = pagesOf(t, true);
    std::vector<MeasuredPoint> withBinder = pagesOf(t, false);
    // Entries after the plotted pages' are 0 in what this program stores; one placed
    // there belongs to a page of the older order.
    for (std::size_t k = plotted.size(); k < withBinder.size() && k < std::size_t(document::MarkerCount); ++k)
        if (t.GraphPosX[k] > 0 || t.GraphPosY[k] > 0)
            return withBinder;
    return plotted;
}

KantaburoMarkers KantaburoStoredMarkers(const document::TIKantaburoSiken &t)
{
    KantaburoMarkers m{t.GraphPosX, t.GraphPosY};
    moveMarkers(m.X, m.Y, KantaburoMarkedPoints(t), KantaburoChartPoints(t));
    return m;
}

} // namespace zv::labtests
