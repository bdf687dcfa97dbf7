/*
 * Works out which pages the stored markers of a drain-down test belong to. The arrays hold
 * coordinates without page numbers, so the pages are rebuilt from the test's texts in chart order.
 * moveMarkers then brings the markers into line with the plotted pages.
 */
#include "labtests/daremarkers.h"

#include "platform/numberformat.h"
#include "support/textvalues.h"

namespace zv::labtests {

namespace {

// Every page with a binder content, as the chart plotted them before: a value that is
// no number at 0.
std::vector<MeasuredPoint> everyPage(const document::TIDareSiken &t)
{
    std::vector<MeasuredPoint> pts;
    for (int i = 0; i < document::TestPageCount; ++i) {
        const document::TIDareSikenData &row = t.SikenData[std::size_t(i)];
        if (!row.AsRyo.isEmpty())
            pts.push_back(MeasuredPoint{i, support::CleanStrToFloat(row.AsRyo), support::CleanStrToFloat(row.Dare[5])});
    }
    sortForChart(pts);
    return pts;
}

bool placed(const document::TIDareSiken &t, std::size_t i)
{
    return i < t.GraphPosX.size() && (t.GraphPosX[i] > 0 || t.GraphPosY[i] > 0);
}

} // namespace

bool DarePlotted(const QString &asRyo, const QString &mean)
{
    return !asRyo.isEmpty() && !platform::ReadLenientNumber(asRyo).isNoNumber() &&
           !platform::ReadLenientNumber(mean).isNoNumber();
}

std::vector<MeasuredPoint> DareChartPoints(const document::TIDareSiken &t)
{
    std::vector<MeasuredPoint> pts;
    // Filtering the sorted list keeps chart order, so no second sort is needed.
    for (const MeasuredPoint &p : everyPage(t)) {
        const document::TIDareSikenData &row = t.SikenData[std::size_t(p.page)];
        if (DarePlotted(row.AsRyo, row.Dare[5]))
            pts.push_back(p);
    }
    return pts;
}

std::vector<MeasuredPoint> DareMarkedPoints(const document::TIDareSiken &t)
{
    const std::vector<MeasuredPoint> plotted = DareChartPoints(t);
    const std::vector<MeasuredPoint> every = everyPage(t);
    // Binder contents 4.0, "x" and 5.0 give two plotted points but three in every, where "x" comes
    // first at 0. A marker placed at index 2 therefore shows that the longer list was stored, and
    // index 1 belongs to 4.0.
    for (std::size_t i = plotted.size(); i < every.size(); ++i)
        if (placed(t, i))
            return every;
    return plotted;
}

DareMarkers DareStoredMarkers(const document::TIDareSiken &t)
{
    DareMarkers m{t.GraphPosX, t.GraphPosY};
    const std::vector<MeasuredPoint> plotted = DareChartPoints(t);
    // The plotted pages are a subset of every page, so equal sizes mean equal lists and no marker
    // has to move.
    if (plotted.size() == everyPage(t).size())
        return m;
    moveMarkers(m.X, m.Y, DareMarkedPoints(t), plotted);
    return m;
}

} // namespace zv::labtests
