#include "reports/testsheets/daregraph.h"

#include "document/lumivex.h"
#include "labtests/daremarkers.h"
#include "reports/charts/chartcommon.h"
#include "reports/pens.h"
#include "reports/sheetsurface.h"
#include "reports/testsheets/testsheetparts.h"
#include "support/mgraph.h"
#include "support/textvalues.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace zv::reports {

namespace {

// The rows the chart plots, in row order: those with a binder content, but for one whose
// binder content or mean drain-down is no number (labtests::DarePlotted): such a row has
// no point at 0, and the stored positions are taken to the plotted rows
// (labtests::DareStoredMarkers).
std::vector<int> plottedRows(const document::TIDareSiken &d)
{
    std::vector<int> rows;
    for (int i = 0; i < int(d.SikenData.size()); ++i)
        if (labtests::DarePlotted(d.SikenData[std::size_t(i)].AsRyo, d.SikenData[std::size_t(i)].Dare[5]))
            rows.push_back(i);
    return rows;
}

// A value as the chart holds it: a whole number of ten-thousandths.
double toTenThousandths(double v)
{
    return static_cast<double>(support::TMGraph::ToCrossPos(v)) / 10000.0;
}

using Point = std::pair<double, double>;

} // namespace

void DrawDareGraph(ReportRun &r, int N, double X1, double Y1, double X2, double Y2)
{
    if (N < 0 || N >= document::TrialCount)
        return;
    SheetSurface &s = r.PL;
    const auto &tests = r.Doc.IHaigosekkei.DareSiken;
    const document::TIDareSiken &D = tests[std::size_t(N)];
    const std::vector<int> rows = plottedRows(D);
    const int n = std::min(int(rows.size()), int(document::TestPageCount));
    const labtests::DareMarkers markers = labtests::DareStoredMarkers(D);

    double yMax = 0;
    for (const document::TIDareSiken &t : tests) {
        const labtests::DareMarkers m = labtests::DareStoredMarkers(t);
        for (int a = 0; a < n; ++a)
            yMax = std::max(yMax, m.Y[std::size_t(a)]);
    }
    double yMin = 100000, xMax = 0, xMin = 100000;
    for (int a = 0; a < n; ++a) {
        yMin = std::min(yMin, markers.Y[std::size_t(a)]);
        xMax = std::max(xMax, markers.X[std::size_t(a)]);
        xMin = std::min(xMin, markers.X[std::size_t(a)]);
    }

    support::TMGraph graph;
    graph.YMax = yMax + 1;
    graph.XMax = xMax + 0.5;
    // A margin below the lowest point, but neither axis starts below 0: a negative
    // drain-down or binder content means nothing.
    graph.YMin = yMin - 1 > 0 ? yMin - 1 : 0;
    graph.XMin = xMin - 0.5 > 0 ? xMin - 0.5 : 0;
    graph.SetDataCount(n);
    // Thin lines: the preview component's thin rule, 4 printer pixels on the own preview.
    s.setChartPenWidth(pens::ThinRule.preview, 4);
    const FontSizeGuard font(s);
    s.setFontSize(s.fontSize() - 1);

    const auto [measured, curve] = testsheets::MeasuredAndCurvePoints<Point>(
        n, markers.X, markers.Y,
        [&](int a) {
            const document::TIDareSikenData &row = D.SikenData[std::size_t(rows[std::size_t(a)])];
            return Point{toTenThousandths(support::CleanStrToFloat(row.AsRyo)),
                         toTenThousandths(support::CleanStrToFloat(row.Dare[5]))};
        },
        toTenThousandths);
    for (int a = 0; a < n; ++a) {
        const Point &m = measured[std::size_t(a)];
        const Point &c = curve[std::size_t(a)];
        graph.PVal[std::size_t(a)] = {m.first, m.second};
        graph.TVal[std::size_t(a)] = {c.first > 0 ? c.first : m.first, c.second > 0 ? c.second : m.second};
    }

    const platform::CanvasRect RT = s.deviceRect(X1, Y1, X2, Y2);
    platform::Canvas &cv = s.canvas();
    try {
        graph.SetOverRange(false);
        charts_detail::SetUpDareGraph(graph, cv, RT);
        // The own preview draws the chart once without and once with the tangents.
        const bool bareGraphFirst = s.perRenderer(false, true);
        if (bareGraphFirst)
            graph.DrawLines(cv, RT);
        for (int i = 0; i < 3; ++i) {
            graph.CrossPosX[std::size_t(i)] = support::TMGraph::ToCrossPos(D.LinePosX[std::size_t(i)]);
            graph.CrossPosY[std::size_t(i)] = support::TMGraph::ToCrossPos(D.LinePosY[std::size_t(i)]);
        }
        graph.DrawLines(cv, RT);
    } catch (...) {
        // What the graph drew stays; the report goes on.
    }
}

} // namespace zv::reports
