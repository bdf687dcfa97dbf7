// The whole report of the full design fixture: building its display lists, replaying
// every page into 100-dpi pictures, and repainting one page at screen size as the
// preview window does.
#include "document/datapath.h"
#include "document/lumivex.h"
#include "platform/previewdocument.h"
#include "platform/previewpage.h"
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

void BM_BuildReport(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        platform::PreviewDocument pl;
        reports::ReportContext ctx = f.ctx;
        reports::buildPreviewReport(pl, f.doc, ctx);
        benchmark::DoNotOptimize(pl.PageCount());
    }
}
BENCHMARK(BM_BuildReport)->Unit(benchmark::kMillisecond);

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

} // namespace
