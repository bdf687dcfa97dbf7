// Drawing a test chart with a least-squares curve (a 0.01 walk rounding every step)
// on a 500 × 300 screen picture.
#include "platform/qpaintercanvas.h"
#include "platform/settings.h"
#include "support/mgraph.h"

#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace zv::platform;
using zv::support::TMGraph;

// Points the program's settings at a temporary file for the run.
class TemporarySettings {
public:
    TemporarySettings() : m_previous(SettingsStore::instance().filePath())
    {
        SettingsStore::instance().setFilePath(m_dir.filePath(QStringLiteral("settings.ini")));
    }
    ~TemporarySettings() { SettingsStore::instance().setFilePath(m_previous); }

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

// Five binder contents from X0 in steps of Step, a falling loss curve, a band, a
// target and a break-point construction.
void setUpChart(TMGraph &g, double X0, double Step)
{
    const double ys[] = {41, 28, 21, 18.5, 18};
    g.SetDataCount(5);
    for (int i = 0; i < 5; ++i)
        g.PVal[i] = g.TVal[i] = {X0 + i * Step, ys[i]};
    g.LagCheck = true;
    g.RangeY = {30, 15};
    g.MokuhyoKugekiritu = 20;
    g.MokuhyoKugekirituFlg = true;
    g.CrossPosX = {TMGraph::ToCrossPos(X0), TMGraph::ToCrossPos(X0 + 2 * Step), TMGraph::ToCrossPos(X0 + 4 * Step)};
    g.CrossPosY = {TMGraph::ToCrossPos(41), TMGraph::ToCrossPos(21), TMGraph::ToCrossPos(18)};
    g.CrossStr = QStringLiteral("カンタブロ");
}

void drawChart(benchmark::State &state, double X0, double Step)
{
    TemporarySettings settings;
    QImage image = newCanvasImage(QSize(500, 300));
    QPainter painter(&image);
    QPainterCanvas canvas(painter);
    TMGraph g;
    setUpChart(g, X0, Step);
    const CanvasRect rt{0, 0, 500, 300};
    for (auto _ : state) {
        g.SetRanges(canvas, rt);
        g.DrawLines(canvas, rt);
    }
}

// Binder contents 4.0 to 6.0 %: 201 samples, as on the test sheets.
void DrawLines_GaussCurve_500x300(benchmark::State &state)
{
    drawChart(state, 4.0, 0.5);
}
BENCHMARK(DrawLines_GaussCurve_500x300)->Unit(benchmark::kMillisecond);

// The longest walk the drawer takes: 60001 samples.
void DrawLines_GaussCurve_LongestWalk(benchmark::State &state)
{
    drawChart(state, 0.0, 150.0);
}
BENCHMARK(DrawLines_GaussCurve_LongestWalk)->Unit(benchmark::kMillisecond);

} // namespace
