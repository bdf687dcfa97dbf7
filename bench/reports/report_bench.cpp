// The whole report of the full design fixture: building its display lists (into a new
// document and into the same one again, each against one replay of its pages), replaying
// every page into 100-dpi pictures, and repainting one page at screen size as the
// preview window does.
#include "document/lumivex.h"
#include "fulldesignfixture.h"
#include "platform/forms/previewwindow.h"
#include "platform/previewdocument.h"
#include "platform/previewpage.h"
#include "reports/reportdriver.h"

#include <QCoreApplication>

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <memory>

namespace {

using namespace zv;

using Fixture = bench::FullDesign;

Fixture &fixture()
{
    return bench::fullDesign();
}

// The processor time of the process in seconds: on a machine busy with other work it
// compares a build with a replay better than the time on the clock.
double processorSeconds()
{
    return double(std::clock()) / CLOCKS_PER_SEC;
}

// One replay of every page into 100-dpi pictures, in processor seconds: the least of
// three.
double replaySeconds(const platform::PreviewDocument &pl)
{
    double best = 0;
    for (int round = 0; round < 3; ++round) {
        const double start = processorSeconds();
        for (const platform::PreviewPage &page : pl.Pages())
            benchmark::DoNotOptimize(platform::renderPageImage(page, 100).width());
        const double seconds = processorSeconds() - start;
        best = round == 0 ? seconds : std::min(best, seconds);
    }
    return best;
}

// Builds the report `state.iterations()` times, each into the document `documentFor`
// gives, and sets the counter "x replay": one build's processor time over one replay of
// its pages.
template <typename DocumentFor> void buildAgainstReplay(benchmark::State &state, DocumentFor documentFor)
{
    Fixture &f = fixture();
    double built = 0;
    const platform::PreviewDocument *last = nullptr;
    for (auto _ : state) {
        platform::PreviewDocument &pl = documentFor(); // the old one dropped outside the time
        const double start = processorSeconds();
        reports::ReportContext ctx = f.ctx;
        reports::buildPreviewReport(pl, f.doc, ctx);
        benchmark::DoNotOptimize(pl.PageCount());
        built += processorSeconds() - start;
        last = &pl;
    }
    if (last && state.iterations() > 0)
        state.counters["x replay"] = built / double(state.iterations()) / replaySeconds(*last);
}

// The report built into a new document each time, as every preview opens one: the
// character widths measured by the builds before it are known to it.
void BM_BuildReportIntoNewDocument(benchmark::State &state)
{
    std::unique_ptr<platform::PreviewDocument> pl;
    buildAgainstReplay(state, [&]() -> platform::PreviewDocument & {
        pl = std::make_unique<platform::PreviewDocument>();
        return *pl;
    });
}
BENCHMARK(BM_BuildReportIntoNewDocument)->Unit(benchmark::kMillisecond);

// The report built again into the document that holds it.
void BM_RebuildReportIntoSameDocument(benchmark::State &state)
{
    platform::PreviewDocument pl;
    buildAgainstReplay(state, [&]() -> platform::PreviewDocument & { return pl; });
}
BENCHMARK(BM_RebuildReportIntoSameDocument)->Unit(benchmark::kMillisecond);

void BM_ReplayReportAt100Dpi(benchmark::State &state)
{
    Fixture &f = fixture();
    platform::PreviewDocument pl;
    reports::ReportContext ctx = f.ctx;
    reports::buildPreviewReport(pl, f.doc, ctx);
    for (auto _ : state)
        for (const platform::PreviewPage &page : pl.Pages())
            benchmark::DoNotOptimize(platform::renderPageImage(page, 100).width());
    state.counters["pages"] = pl.PageCount();
}
BENCHMARK(BM_ReplayReportAt100Dpi)->Unit(benchmark::kMillisecond);

// One page painted on a 1000-pixel-high screen picture, as the preview window repaints.
void BM_RepaintPreviewPage(benchmark::State &state)
{
    Fixture &f = fixture();
    platform::PreviewDocument pl;
    reports::ReportContext ctx = f.ctx;
    reports::buildPreviewReport(pl, f.doc, ctx);
    const platform::PreviewPage &page = pl.Page(0);
    const double scale = 1000.0 / page.size.height();
    QImage screen(int(page.size.width() * scale), 1000, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        screen.fill(Qt::white);
        QPainter p(&screen);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        platform::paintPage(p, page);
    }
}
BENCHMARK(BM_RepaintPreviewPage)->Unit(benchmark::kMillisecond);

// The preview window opened on the built report until its first page is painted: a
// window of a laptop screen's size, shown, and grabbed (which paints it).
void BM_OpenPreviewWindow(benchmark::State &state)
{
    Fixture &f = fixture();
    platform::PreviewDocument pl;
    reports::ReportContext ctx = f.ctx;
    reports::buildPreviewReport(pl, f.doc, ctx);
    for (auto _ : state) {
        platform::forms::PreviewWindow window(pl);
        window.resize(1366, 728);
        window.show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(window.grab().width());
    }
}
BENCHMARK(BM_OpenPreviewWindow)->Unit(benchmark::kMillisecond);

// The report of the full design with wild chart values (a drain-down curve point at
// 1e20 on both axes, a void scale of 99999): built, then its busiest page painted as
// the preview window does.  The counters give that page's drawing operations.
void BM_WildChartValuesReport(benchmark::State &state)
{
    Fixture &f = fixture();
    document::TLumivex doc = f.doc;
    doc.IHaigosekkei.DareSiken[1].GraphPosX[0] = 1e20;
    doc.IHaigosekkei.DareSiken[2].GraphPosY[0] = 1e20;
    doc.IHaigosekkei.DareRyoikiKugekiBairitu = QStringLiteral("99999");
    std::size_t busiest = 0;
    for (auto _ : state) {
        platform::PreviewDocument pl;
        reports::ReportContext ctx = f.ctx;
        reports::buildPreviewReport(pl, doc, ctx);
        int page = 0;
        for (int i = 0; i < pl.PageCount(); ++i)
            if (pl.Page(i).ops.size() > pl.Page(page).ops.size())
                page = i;
        busiest = pl.Page(page).ops.size();
        QImage screen(707, 1000, QImage::Format_ARGB32_Premultiplied);
        screen.fill(Qt::white);
        QPainter p(&screen);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(1000.0 / pl.Page(page).size.height(), 1000.0 / pl.Page(page).size.height());
        platform::paintPage(p, pl.Page(page));
    }
    state.counters["busiest page ops"] = double(busiest);
}
BENCHMARK(BM_WildChartValuesReport)->Unit(benchmark::kMillisecond);

} // namespace
