#include "harness/goldenpages.h"
#include "ownpreview/ownreportdriver.h"
#include "ownpreview/prevgamen.h"
#include "ownpreviewfixture.h"
#include "platform/previewdocument.h"
#include "reports/reportdriver.h"
#include "reports/reportfixture.h"
#include "support/gradationchart.h"

#include <gtest/gtest.h>

using namespace zv;

namespace {

// The whole report of the full design, every part selected, on both renderers, page by
// page against the kept copies (ZV_UPDATE_GOLDEN=1 rewrites them).  The own preview
// records for a machine without a printer: a 600 dpi A4 page.  The dash phase of the
// patterned chart curves runs on through the whole program run, so each renderer starts
// it afresh here, whatever the tests before drew.
TEST(GoldenPages, FullDesignOnBothRenderers)
{
    ownpreview::testing::ScriptedPrinterGuard guard;
    guard.printer->installed = false;
    FullDesignFixture f;
    f.ctx.PrintCheck.fill(true);

    support::PatternStep = 0;
    reports::ReportContext plCtx = f.ctx;
    platform::PreviewDocument pl(platform::TextMetrics::Synthetic);
    reports::buildPreviewReport(pl, f.doc, plCtx);
    zv::testing::expectGoldenPages(QStringLiteral("preview"), QStringLiteral("fulldesign"), zv::testing::pagesOf(pl),
                                   zv::testing::GoldenUnits::Millimetres);

    support::PatternStep = 0;
    reports::ReportContext ownCtx = f.ctx;
    ownpreview::PrevgamenLogic window(platform::TextMetrics::Synthetic);
    ownpreview::buildOwnPreviewReport(window, f.doc, ownCtx);
    zv::testing::expectGoldenPages(QStringLiteral("own"), QStringLiteral("fulldesign"),
                                   zv::testing::pagesOf(window.PrevX1), zv::testing::GoldenUnits::Pixels);
}

} // namespace
