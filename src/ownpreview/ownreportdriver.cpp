#include "ownpreview/ownreportdriver.h"

#include "ownpreview/ownpreviewsurface.h"
#include "ownpreview/prevgamen.h"
#include "reports/printersettings.h"
#include "reports/reportdriver.h"
#include "reports/reportlayout.h"
#include "support/textvalues.h"

#include <algorithm>

namespace zv::ownpreview {

int ownShiftMm(const QString &shift)
{
    return support::SafeStrToInt(shift);
}

void buildOwnPreviewReport(PrevgamenLogic &window, document::TLumivex &Doc, reports::ReportContext &ctx,
                           int printerIndex, const std::vector<reports::SectionRow> &rows)
{
    TPrevX &prev = window.PrevX1;
    prev.SetTitle(OwnReportTitle);
    if (ctx.Fontmei.isEmpty())
        ctx.Fontmei = reports::DefaultReportFont;
    // The printer of the list's index becomes the utility's current printer (an index
    // outside the list is refused there), and the pages are made for it, in portrait.
    reports::printerSettings().SelectPrinterIndex(printerIndex);
    if (OwnPrinter *printer = ownPrinter())
        printer->selectPortrait(reports::printerSettings().currentPrinterName());

    // The shifts in whole millimetres; the origin -1 - shift / 10 cm.
    prev.SetMarginLeft(-ownShiftMm(ctx.ShiftRight));
    prev.SetMarginTop(-ownShiftMm(ctx.ShiftDown));
    OwnPreviewSurface surface(prev);
    surface.setPrintMargins(static_cast<float>(prev.MarginLeft() / 10.0 - 1),
                            static_cast<float>(prev.MarginTop() / 10.0 - 1));

    prev.BeginDoc();
    prev.SetZoomScale(60);
    reports::markPrintedForms(Doc, ctx, rows);

    reports::ReportRun run{surface, Doc, ctx};
    reports::ReportLayout layout(run, rows);
    try {
        layout.startFirstPage();
        layout.run();
    } catch (...) {
        prev.EndDoc();
        throw;
    }
    prev.EndDoc();
    std::vector<int> empty = layout.frameOnlyPages();
    std::sort(empty.rbegin(), empty.rend());
    for (int page : empty)
        prev.RemovePage(page);
    window.preparePageSelector();
}

} // namespace zv::ownpreview
