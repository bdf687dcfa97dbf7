// The whole report of the full design fixture built on the preview component and on
// the own preview (600 dpi pages, no printer), side by side, and one own-preview page
// repainted as its window does.
#include "document/datapath.h"
#include "document/lumivex.h"
#include "ownpreview/ownreportdriver.h"
#include "ownpreview/prevgamen.h"
#include "platform/previewdocument.h"
#include "reports/reportdriver.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace zv;

// The fixture copied into a temporary data folder and loaded, with every part selected.
struct Fixture {
    QTemporaryDir dir;
    document::TLumivex doc;
    reports::ReportContext ctx;

    Fixture()
    {
        const QDir source(QStringLiteral(ZV_TEST_DATA_DIR "/fulldesign"));
        for (const QString &f : source.entryList(QDir::Files))
            QFile::copy(source.filePath(f), dir.filePath(f));
        document::DataPath = dir.path() + QLatin1Char('/');
        doc.setGozaiName(QStringLiteral("排水性13-試験練り"));
        ctx.PrintCheck.fill(true);
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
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
    countPages(state, [&](int i) -> const auto & { return pl.Page(i); }, pl.PageCount());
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
    countPages(state, [&](int i) -> const auto & { return window.PrevX1.Page(i); }, window.PrevX1.PageCount());
}
BENCHMARK(BM_OwnPreviewReport)->Unit(benchmark::kMillisecond);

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
