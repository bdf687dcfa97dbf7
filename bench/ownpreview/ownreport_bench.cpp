// The report's cover, flow sheet and chapter headings built on the preview component
// and on the own preview (600 dpi pages, no printer), with the installed fonts.
#include "document/lumivex.h"
#include "ownpreview/ownreportdriver.h"
#include "ownpreview/prevgamen.h"
#include "platform/previewdocument.h"
#include "reports/reportdriver.h"

#include <benchmark/benchmark.h>

namespace {

using namespace zv;

document::TLumivex design()
{
    document::TLumivex doc;
    doc.PrintName = QStringLiteral("排水性混合物（13）　試験練り");
    doc.MKugeki = QStringLiteral("20");
    doc.M236mm = QStringLiteral("15");
    doc.IComInfo.ICompName = QStringLiteral("東和道路株式会社");
    doc.IComInfo.IJigyosyo = QStringLiteral("技術研究所");
    doc.IComInfo.IAdress1 = QStringLiteral("茨城県つくば市研究学園1-2-3");
    doc.IComInfo.IPhone = QStringLiteral("029-555-0123");
    for (int g = 0; g < 3; ++g)
        doc.IHaigosekkei.GoseiRyudo[g][11] = QString::number(13.0 + 1.5 * g, 'f', 1);
    return doc;
}

reports::ReportContext context()
{
    reports::ReportContext ctx;
    for (int flag : {1, 23, 2, 15})
        ctx.PrintCheck[static_cast<std::size_t>(flag)] = true;
    return ctx;
}

void BM_PreviewComponentReport(benchmark::State &state)
{
    document::TLumivex doc = design();
    platform::PreviewDocument pl;
    for (auto _ : state) {
        reports::ReportContext ctx = context();
        reports::buildPreviewReport(pl, doc, ctx);
        benchmark::DoNotOptimize(pl.PageCount());
    }
    std::size_t ops = 0;
    for (int i = 0; i < pl.PageCount(); ++i)
        ops += pl.Page(i).ops.size();
    state.counters["pages"] = pl.PageCount();
    state.counters["ops"] = static_cast<double>(ops);
}
BENCHMARK(BM_PreviewComponentReport)->Unit(benchmark::kMillisecond);

void BM_OwnPreviewReport(benchmark::State &state)
{
    document::TLumivex doc = design();
    ownpreview::PrevgamenLogic window;
    for (auto _ : state) {
        reports::ReportContext ctx = context();
        ownpreview::buildOwnPreviewReport(window, doc, ctx);
        benchmark::DoNotOptimize(window.PrevX1.PageCount());
    }
    std::size_t ops = 0;
    for (int i = 0; i < window.PrevX1.PageCount(); ++i)
        ops += window.PrevX1.Page(i).ops.size();
    state.counters["pages"] = window.PrevX1.PageCount();
    state.counters["ops"] = static_cast<double>(ops);
}
BENCHMARK(BM_OwnPreviewReport)->Unit(benchmark::kMillisecond);

} // namespace
