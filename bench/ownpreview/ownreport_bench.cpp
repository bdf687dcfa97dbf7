// The whole report of the full design fixture built on the preview component and on
// the own preview (600 dpi pages, no printer), side by side, and one own-preview page
// repainted as its window does.
#include "document/lumivex.h"
#include "fulldesignfixture.h"
#include "ownpreview/ownreportdriver.h"
#include "ownpreview/prevgamen.h"
#include "platform/previewdocument.h"
#include "platform/previewpage.h"
#include "reports/reportdriver.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

using namespace zv;

using Fixture = bench::FullDesign;

Fixture &fixture()
{
    return bench::fullDesign();
}

template <typename Pages> void countPages(benchmark::State &state, const Pages &pageAt, int count)
{
    std::size_t ops = 0;
    for (int i = 0; i < count; ++i)
        ops += pageAt(i).ops.size();
    state.counters["pages"] = count;
    state.counters["ops"] = static_cast<double>(ops);
}

void BM_PreviewComponentReport(benchmark::State &state)
{
    Fixture &f = fixture();
    platform::PreviewDocument pl;
    for (auto _ : state) {
        reports::ReportContext ctx = f.ctx;
        reports::buildPreviewReport(pl, f.doc, ctx);
        benchmark::DoNotOptimize(pl.PageCount());
    }
    countPages(
        state, [&](int i) -> const auto & { return pl.Page(i); }, pl.PageCount());
}
BENCHMARK(BM_PreviewComponentReport)->Unit(benchmark::kMillisecond);

void BM_OwnPreviewReport(benchmark::State &state)
{
    Fixture &f = fixture();
    ownpreview::PrevgamenLogic window;
    for (auto _ : state) {
        reports::ReportContext ctx = f.ctx;
        ownpreview::buildOwnPreviewReport(window, f.doc, ctx);
        benchmark::DoNotOptimize(window.PrevX1.PageCount());
    }
    countPages(
        state, [&](int i) -> const auto & { return window.PrevX1.Page(i); }, window.PrevX1.PageCount());
}
BENCHMARK(BM_OwnPreviewReport)->Unit(benchmark::kMillisecond);

// Every own-preview page replayed into a 100-dpi picture: the cost a build is compared
// with.
void BM_ReplayOwnPreviewAt100Dpi(benchmark::State &state)
{
    Fixture &f = fixture();
    ownpreview::PrevgamenLogic window;
    reports::ReportContext ctx = f.ctx;
    ownpreview::buildOwnPreviewReport(window, f.doc, ctx);
    for (auto _ : state)
        for (int i = 0; i < window.PrevX1.PageCount(); ++i)
            benchmark::DoNotOptimize(platform::renderPageImage(window.PrevX1.Page(i), 100).width());
    state.counters["pages"] = window.PrevX1.PageCount();
}
BENCHMARK(BM_ReplayOwnPreviewAt100Dpi)->Unit(benchmark::kMillisecond);

// The first page painted into the control at zoom 60 on a 96-ppi screen.
void BM_RepaintOwnPreviewPage(benchmark::State &state)
{
    Fixture &f = fixture();
    ownpreview::PrevgamenLogic window;
    reports::ReportContext ctx = f.ctx;
    ownpreview::buildOwnPreviewReport(window, f.doc, ctx);
    window.PrevX1.Refresh();
    QImage screen(window.PrevX1.controlSize(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        screen.fill(Qt::lightGray);
        QPainter p(&screen);
        p.setRenderHint(QPainter::Antialiasing);
        window.PrevX1.Paint(p);
    }
}
BENCHMARK(BM_RepaintOwnPreviewPage)->Unit(benchmark::kMillisecond);

} // namespace
