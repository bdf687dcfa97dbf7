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

// A report built again in the window that shows another is the same, page by page: the
// own preview records a document into the storage of the pages of the one before.  The
// window builds the full design, then every other part of it (compared with a window
// that built nothing before), then the full design again (against the kept copies).
TEST(GoldenPages, OwnPreviewRebuiltInItsWindow)
{
    ownpreview::testing::ScriptedPrinterGuard guard;
    guard.printer->installed = false;
    FullDesignFixture f;
    f.ctx.PrintCheck.fill(true);
    reports::ReportContext partCtx = f.ctx;
    for (std::size_t i = 0; i < partCtx.PrintCheck.size(); i += 2)
        partCtx.PrintCheck[i] = false;

    auto build = [&](ownpreview::PrevgamenLogic &window, const reports::ReportContext &ctx) {
        support::PatternStep = 0;
        reports::ReportContext run = ctx;
        ownpreview::buildOwnPreviewReport(window, f.doc, run);
        std::vector<QStringList> pages;
        for (const platform::PreviewPage *page : zv::testing::pagesOf(window.PrevX1))
            pages.push_back(zv::testing::describePage(*page, zv::testing::GoldenUnits::Pixels));
        return pages;
    };
    ownpreview::PrevgamenLogic fresh(platform::TextMetrics::Synthetic);
    const std::vector<QStringList> part = build(fresh, partCtx);

    ownpreview::PrevgamenLogic window(platform::TextMetrics::Synthetic);
    const std::vector<QStringList> full = build(window, f.ctx);
    ASSERT_GT(full.size(), part.size());
    EXPECT_EQ(build(window, partCtx), part);
    build(window, f.ctx);
    zv::testing::expectGoldenPages(QStringLiteral("own"), QStringLiteral("fulldesign"),
                                   zv::testing::pagesOf(window.PrevX1), zv::testing::GoldenUnits::Pixels);
}

} // namespace
