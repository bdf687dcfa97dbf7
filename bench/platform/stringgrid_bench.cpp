// The density sheet's grid (20 columns x 64 rows, ten blocks of five samples and an
// average row): every cell written by code, then one column recomputed from every
// cell of its row, as a sheet's calculation does after an edit.
#include "platform/forms/stringgridview.h"
#include "platform/stringgrid.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

using zv::platform::StringGrid;

constexpr int Cols = 20;
constexpr int Rows = 64;
// The grid as the sheet's form shows it: all twenty columns, about thirty rows.
constexpr int ViewWidth = 1100;
constexpr int ViewHeight = 650;

void layOut(StringGrid &g)
{
    g.setSize(Cols, Rows);
    g.setFixedRows(4);
    g.setFixedCols(1);
    g.setEditable(true);
    g.setDefaultAlignment(StringGrid::Align::Center);
    for (int i = 0; i < 10; ++i) {
        g.mergeCells(2, 6 * i + 4, 1, 2);
        g.mergeCells(2, 6 * i + 7, 1, 2);
        g.mergeCells(9, 6 * i + 4, 1, 5);
        g.setColor(QRect(1, 6 * i + 9, 19, 1), zv::platform::gridcolor::rgb(164, 240, 177));
    }
}

void fillAndRecompute(StringGrid &g, int round)
{
    for (int r = 4; r < Rows; ++r)
        for (int c = 1; c < Cols - 1; ++c)
            g.setCell(c, r, QString::number(double(r * Cols + c + round) / 10.0, 'f', 1));
    for (int r = 4; r < Rows; ++r) {
        double sum = 0;
        for (int c = 1; c < Cols - 1; ++c) {
            bool ok = false;
            const double v = g.cell(c, r).toDouble(&ok);
            sum += ok ? v : 0.0;
        }
        g.setCell(Cols - 1, r, QString::number(sum / (Cols - 2), 'f', 3));
    }
}

// The model alone, as a headless calculation sees it.
void BM_GridFillAndRecompute(benchmark::State &state)
{
    StringGrid g;
    layOut(g);
    int round = 0;
    for (auto _ : state) {
        fillAndRecompute(g, ++round);
        benchmark::DoNotOptimize(g.cell(Cols - 1, Rows - 1));
    }
}
BENCHMARK(BM_GridFillAndRecompute)->Unit(benchmark::kMicrosecond);

// The same with the widget shown over the grid: each write tells the view.
void BM_GridFillAndRecomputeWithView(benchmark::State &state)
{
    zv::platform::forms::StringGridView view;
    layOut(view.grid());
    view.resize(ViewWidth, ViewHeight);
    view.show();
    QApplication::processEvents();
    int round = 0;
    for (auto _ : state) {
        fillAndRecompute(view.grid(), ++round);
        benchmark::DoNotOptimize(view.grid().cell(Cols - 1, Rows - 1));
    }
}
BENCHMARK(BM_GridFillAndRecomputeWithView)->Unit(benchmark::kMicrosecond);

// With the view, the writes grouped into one change notice (StringGrid::UpdateBatch).
void BM_GridFillAndRecomputeWithViewBatched(benchmark::State &state)
{
    zv::platform::forms::StringGridView view;
    layOut(view.grid());
    view.resize(ViewWidth, ViewHeight);
    view.show();
    QApplication::processEvents();
    int round = 0;
    for (auto _ : state) {
        StringGrid::UpdateBatch batch(view.grid());
        fillAndRecompute(view.grid(), ++round);
        benchmark::DoNotOptimize(view.grid().cell(Cols - 1, Rows - 1));
    }
}
BENCHMARK(BM_GridFillAndRecomputeWithViewBatched)->Unit(benchmark::kMicrosecond);

// The widget's repaint after such a fill: the whole visible grid drawn once.
void BM_GridRepaintAfterFill(benchmark::State &state)
{
    zv::platform::forms::StringGridView view;
    layOut(view.grid());
    view.resize(ViewWidth, ViewHeight);
    view.show();
    QApplication::processEvents();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fillAndRecompute(view.grid(), ++round);
        state.ResumeTiming();
        view.repaint(); // the cells and the heading bands over them
    }
}
BENCHMARK(BM_GridRepaintAfterFill)->Unit(benchmark::kMillisecond);

} // namespace
