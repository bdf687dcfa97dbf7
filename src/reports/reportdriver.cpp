/*
 * Builds the report into a preview document and tidies it afterwards. The origin and the change to
 * the design are settled before the first sheet draws, because the sheets read the design while
 * ReportLayout places them.
 */
#include "reports/reportdriver.h"

#include "document/lumivex.h"
#include "platform/previewdocument.h"
#include "reports/previewsurface.h"
#include "reports/reportlayout.h"
#include "support/textvalues.h"

#include <algorithm>

namespace zv::reports {

void markPrintedForms(document::TLumivex &Doc, const ReportContext &ctx, const std::vector<SectionRow> &rows)
{
    const bool printed = std::any_of(rows.begin(), rows.end(), [&](const SectionRow &row) {
        return row.flag == BackDataFlag && ctx.PrintCheck[std::size_t(BackDataFlag)];
    });
    if (printed)
        Doc.IHaigosekkei.TeionKantaburoSiken.Yousiki = 1;
}

QString reportFontName(int fontIndex, const QString &fontText)
{
    return fontIndex >= 0 ? fontText : DefaultReportFont;
}

float reportOriginOffset(const QString &shiftMm)
{
    // A shift of "5" gives -1.0 - 0.5 = -1.5.
    return static_cast<float>(-1.0 - support::SafeStrToFloat(shiftMm) / 10.0);
}

void buildPreviewReport(platform::PreviewDocument &pl, document::TLumivex &Doc, ReportContext &ctx,
                        const std::vector<SectionRow> &rows)
{
    if (ctx.Fontmei.isEmpty())
        ctx.Fontmei = DefaultReportFont;
    pl.SetTitle(ReportTitle);
    pl.BeginDoc();
    pl.SetPrintMargins(reportOriginOffset(ctx.ShiftRight), reportOriginOffset(ctx.ShiftDown));
    markPrintedForms(Doc, ctx, rows);

    PreviewSurface surface(pl);
    ReportRun run{surface, Doc, ctx};
    ReportLayout layout(run, rows);
    try {
        layout.startFirstPage();
        layout.run();
    } catch (...) {
        // The document is closed on a fault as well, before the exception goes on to the caller.
        pl.EndDoc();
        throw;
    }
    pl.EndDoc();
    std::vector<int> empty = layout.frameOnlyPages();
    // Pages are removed from the highest index down, since removing one moves the later ones: with
    // 2 and 5, taking 2 first would turn 5 into 4.
    std::sort(empty.rbegin(), empty.rend());
    for (int page : empty)
        pl.RemovePage(page);
}

} // namespace zv::reports
