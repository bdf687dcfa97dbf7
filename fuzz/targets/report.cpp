// A design file opened with "開く(&O)" of the main window and its whole report built with
// every section selected, on the preview component and on the own preview, every page of
// both painted.  A design that opens must give at least one page on each.  How long one
// input may take is bounded by the fuzzer's -timeout (see build.sh): a design that keeps
// it busy several times longer than the full design of the seed is a finding like a crash.
#include "fuzzenv.h"

#include "document/designsession.h"
#include "mainwindow/porousmain.h"
#include "ownpreview/ownreportdriver.h"
#include "ownpreview/prevgamen.h"
#include "platform/error.h"
#include "platform/previewdocument.h"
#include "reports/reportcontext.h"
#include "reports/reportdriver.h"

#include <QPainter>

using namespace zv;

namespace {

const QString kName = QStringLiteral("排水性設計");

// Paints the page on a small picture: every operation runs through the painter, at a
// resolution low enough to keep an input fast.
void paint(const platform::PreviewPage &page)
{
    const QImage image = platform::renderPageImage(page, 12);
    ZV_FUZZ_CHECK(!image.isNull(), QStringLiteral("a page did not paint"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::FuzzDialogs &dialogs = fuzz::beginInput();
    fuzz::writeFile(fuzz::dataFile(kName + QStringLiteral(".KGoz")), fuzz::inputBytes(data, size));
    mainwindow::PorousMainLogic main(document::session());
    main.FormCreate();
    dialogs.nextFile = fuzz::dataFile(kName + QStringLiteral(".KGoz"));
    try {
        ZV_FUZZ_CHECK(main.openCommand(), QStringLiteral("the open dialog's file was not taken"));
    } catch (const platform::Error &e) {
        return fuzz::refused(e.message());
    }
    document::TLumivex &doc = main.CurrentDoc();

    reports::ReportContext plCtx;
    plCtx.PrintCheck.fill(true);
    platform::PreviewDocument pl(platform::TextMetrics::Synthetic);
    reports::buildPreviewReport(pl, doc, plCtx);
    ZV_FUZZ_CHECK(pl.PageCount() >= 1, QStringLiteral("the report has no page"));
    for (int i = 0; i < pl.PageCount(); ++i)
        paint(pl.Page(i));

    reports::ReportContext ownCtx;
    ownCtx.PrintCheck.fill(true);
    ownpreview::PrevgamenLogic window(platform::TextMetrics::Synthetic);
    ownpreview::buildOwnPreviewReport(window, doc, ownCtx);
    ZV_FUZZ_CHECK(window.PrevX1.PageCount() >= 1, QStringLiteral("the own preview's report has no page"));
    for (int i = 0; i < window.PrevX1.PageCount(); ++i)
        paint(window.PrevX1.Page(i));
    return 0;
}
