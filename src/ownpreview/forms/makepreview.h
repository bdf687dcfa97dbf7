#pragma once

#include "reports/reportcatalogue.h"

#include <vector>

class QWidget;

namespace zv::document {
class TLumivex;
}

namespace zv::ownpreview::forms {

// The own preview's report: a fresh own preview window for this run, the report built
// on its control (buildOwnPreviewReport), then mode 0 shows the window modally and any
// other mode prints every page without showing it.  The window is released on every
// way out, also when a sheet or the printer raises.  Nothing of the main window calls
// it.
void MakePreview(int mode, document::TLumivex &Doc, reports::ReportContext &ctx, int printerIndex = -1,
                 QWidget *parent = nullptr, const std::vector<reports::SectionRow> &rows = reports::reportCatalogue());

} // namespace zv::ownpreview::forms
