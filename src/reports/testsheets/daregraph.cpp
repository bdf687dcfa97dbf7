#include "reports/testsheets/daregraph.h"

#include "document/lumivex.h"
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

int filledRows(const document::TIDareSiken &d)
{
    int n = 0;
    for (const document::TIDareSikenData &row : d.SikenData)
        if (!row.AsRyo.isEmpty())
            ++n;
    return n;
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
    const int n = std::min(filledRows(D), int(document::TestPageCount));

    double yMax = 0;
    for (const document::TIDareSiken &t : tests)
        for (int a = 0; a < n; ++a)
            yMax = std::max(yMax, t.GraphPosY[std::size_t(a)]);
    double yMin = 100000, xMax = 0, xMin = 100000;
    for (int a = 0; a < n; ++a) {
        yMin = std::min(yMin, D.GraphPosY[std::size_t(a)]);
        xMax = std::max(xMax, D.GraphPosX[std::size_t(a)]);
        xMin = std::min(xMin, D.GraphPosX[std::size_t(a)]);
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
        n, D.GraphPosX, D.GraphPosY,
        [&](int a) {
            const document::TIDareSikenData &row = D.SikenData[std::size_t(a)];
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
