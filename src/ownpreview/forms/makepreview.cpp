/*
 * Builds a report into a new preview window, then either prints it from page 1 to the last or
 * shows it modally.
 */
#include "ownpreview/forms/makepreview.h"

#include "ownpreview/forms/prevgamen.h"
#include "ownpreview/ownreportdriver.h"
#include "platform/forms/modalform.h"

#include <memory>

namespace zv::ownpreview::forms {

void MakePreview(int mode, document::TLumivex &Doc, reports::ReportContext &ctx, int printerIndex, QWidget *parent,
                 const std::vector<reports::SectionRow> &rows)
{
    const auto window = std::make_unique<TfPrevgamen>(parent);
    buildOwnPreviewReport(window->logic(), Doc, ctx, printerIndex, rows);
    // The constructor filled the page box and sized the view before the report existed, so both
    // are renewed here.
    window->showPageSelector();
    if (mode != 0) {
        TPrevX &prev = window->PrevX1();
        prev.SetFromPage(1);
        prev.SetToPage(prev.PageCount());
        prev.Print();
        return;
    }
    platform::forms::showModal(*window);
}

} // namespace zv::ownpreview::forms
