#include "reports/testsheets/kantaburograph.h"

#include "document/lumivex.h"
#include "labtests/kantaburomarkers.h"
#include "platform/error.h"
#include "reports/pens.h"
#include "reports/sheetsurface.h"
#include "reports/testsheets/testsheetparts.h"
#include "support/textvalues.h"
#include "support/usersettings.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace zv::reports {

namespace {

using document::TIKantaburoSiken;

// The rows the chart plots, in page order: those with a binder content and a measured
// mean loss that is a number (labtests::KantaburoLossPlotted).  A page whose specimens
// were not weighed after the test has no loss, nor has one whose stored loss is no
// number ("x"), and a loss of 0 would be a point no test gave; the sheet keeps no
// marker for it either, and the stored positions are taken to these rows in chart
// order (markers()).
std::vector<int> plottedRows(const TIKantaburoSiken &t)
{
    std::vector<int> rows;
    for (int i = 0; i < int(t.SikenData.size()); ++i)
        if (labtests::KantaburoLossPlotted(t.SikenData[std::size_t(i)].AsRyo,
                                           t.SikenData[std::size_t(i)].HeikinSonsituryo))
            rows.push_back(i);
    return rows;
}

int plottedCount(const TIKantaburoSiken &t)
{
    return int(plottedRows(t).size());
}

// The stored positions, one per plotted row in chart order: those of a test written
// when every row with a binder content kept one are taken to their rows.
labtests::KantaburoMarkers markers(const TIKantaburoSiken &t)
{
    return labtests::KantaburoStoredMarkers(t);
}

// The smallest and largest stored position of the first `count` rows; from 100000 and
// 0, so a test without rows gives (100000, 0).
std::pair<double, double> storedRange(const std::array<double, document::MarkerCount> &pos, int count)
{
    double lo = 100000, hi = 0;
    for (int i = 0; i < count; ++i) {
        lo = std::min(lo, pos[std::size_t(i)]);
        hi = std::max(hi, pos[std::size_t(i)]);
    }
    return {lo, hi};
}

// A value in ten-thousandths (nearest, a half to even); a value that does not fit a
// 64-bit integer is refused.
qint64 tenThousandths(double v)
{
    const double t = std::nearbyint(v * 10000.0);
    constexpr double edge = 9223372036854775808.0; // 2^63
    if (!(t > -edge && t < edge))
        throw platform::Error(QStringLiteral("カンタブロ試験の値が大きすぎるため、グラフを描けません。"));
    return qint64(t);
}

using Pair = std::pair<qint64, qint64>;

// The points of the plotted rows of the test, sorted, and the straight lines.
void fillPoints(KantaburoChart &c, const TIKantaburoSiken &t)
{
    const std::vector<int> rows = plottedRows(t);
    const labtests::KantaburoMarkers m = markers(t);
    const auto [measured, stored] = testsheets::MeasuredAndCurvePoints<Pair>(
        c.Count, m.X, m.Y,
        [&](int i) {
            const auto &row = t.SikenData[std::size_t(rows[std::size_t(i)])];
            return Pair{tenThousandths(support::SafeStrToFloat(row.AsRyo)),
                        tenThousandths(support::SafeStrToFloat(row.HeikinSonsituryo))};
        },
        tenThousandths);
    for (int k = 0; k < c.Count; ++k) {
        const Pair &m = measured[std::size_t(k)];
        const Pair &s = stored[std::size_t(k)];
        const support::TGraphPoint p{double(m.first) / 10000, double(m.second) / 10000};
        c.PVal.push_back(p);
        c.TVal.push_back({s.first > 0 ? double(s.first) / 10000 : p.X, s.second > 0 ? double(s.second) / 10000 : p.Y});
    }
    for (std::size_t i = 0; i < 3; ++i) {
        c.CrossPosX[i] = support::TMGraph::ToCrossPos(t.LinePosX[i]);
        c.CrossPosY[i] = support::TMGraph::ToCrossPos(t.LinePosY[i]);
    }
}

void draw(ReportRun &r, const KantaburoChart &c, double X1, double Y1, double X2, double Y2)
{
    if (c.Count == 0)
        return;
    SheetSurface &s = r.PL;
    s.setPenWidth(pens::Frame);
    const FontSizeGuard font(s);
    s.setFontSize(s.fontSize() - 1);

    support::TMGraph graph;
    graph.XMin = c.XMin;
    graph.XMax = c.XMax;
    graph.YMin = c.YMin;
    graph.YMax = c.YMax;
    graph.SetDataCount(c.Count);
    std::copy(c.PVal.begin(), c.PVal.end(), graph.PVal.begin());
    std::copy(c.TVal.begin(), c.TVal.end(), graph.TVal.begin());

    const platform::CanvasRect RT = s.deviceRect(X1, Y1, X2, Y2);
    platform::Canvas &cv = s.canvas();
    try {
        graph.ErVLine = true;
        graph.CrossStr = QStringLiteral("カンタブロ");
        graph.CrossPosX = c.CrossPosX;
        graph.CrossPosY = c.CrossPosY;
        graph.LagCheck = support::ReadRegString(QStringLiteral("KantaburoSiken_GraphType")) == QStringLiteral("2");
        graph.SetRanges(cv, RT);
        graph.DrawLines(cv, RT);
    } catch (...) {
        // What the graph drew stays; the report goes on.
    }
}

} // namespace

KantaburoChart KantaburoChartOf(const document::TIHaigoSekkei &rec, int N)
{
    const TIKantaburoSiken &t = rec.KantaburoSiken.at(std::size_t(N));
    KantaburoChart c;
    c.Count = plottedCount(t);
    const labtests::KantaburoMarkers m = markers(t);
    const auto [yMin, yMax] = storedRange(m.Y, c.Count);
    const auto [xMin, xMax] = storedRange(m.X, c.Count);
    // The largest spread of the three gradations, each over its own rows.
    double span = 0;
    for (const TIKantaburoSiken &a : rec.KantaburoSiken) {
        const auto [lo, hi] = storedRange(markers(a).Y, plottedCount(a));
        span = std::max(span, hi - lo);
    }
    const double centre = support::RoundKeta(0, yMin + (yMax - yMin) / 2);
    c.YMax = span / 2 + centre + 1;
    c.YMin = std::max(centre - span / 2 - 1, 0.0);
    c.XMax = xMax + 0.2;
    c.XMin = xMin - 0.2 > 0 ? xMin - 0.2 : 0;
    fillPoints(c, t);
    return c;
}

KantaburoChart TeionKantaburoChartOf(const TIKantaburoSiken &t)
{
    KantaburoChart c;
    c.Count = plottedCount(t);
    const labtests::KantaburoMarkers m = markers(t);
    const auto [yMin, yMax] = storedRange(m.Y, c.Count);
    const auto [xMin, xMax] = storedRange(m.X, c.Count);
    c.YMax = yMax + 1;
    c.YMin = yMin - 1 > 0 ? yMin - 1 : 0;
    c.XMax = xMax + 0.5;
    c.XMin = xMin - 0.5 > 0 ? xMin - 0.5 : 0;
    fillPoints(c, t);
    return c;
}

void DrawKantaburoGraph(ReportRun &r, int N, double X1, double Y1, double X2, double Y2, double)
{
    if (N < 0 || N >= document::TrialCount)
        return;
    draw(r, KantaburoChartOf(r.Doc.IHaigosekkei, N), X1, Y1, X2, Y2);
}

void DrawTeionKantaburoGraph(ReportRun &r, double X1, double Y1, double X2, double Y2, double)
{
    draw(r, TeionKantaburoChartOf(r.Doc.IHaigosekkei.TeionKantaburoSiken), X1, Y1, X2, Y2);
}

} // namespace zv::reports
