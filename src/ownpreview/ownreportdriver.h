#pragma once

#include "reports/reportcatalogue.h"

#include <QString>

#include <vector>

namespace zv::document {
class TLumivex;
}

namespace zv::ownpreview {

class PrevgamenLogic;

// The title of the own preview's print job.
inline const QString OwnReportTitle = QStringLiteral("マーシャル試験一覧表");

// A print-settings shift as the own preview reads it: whole millimetres; a fractional
// or malformed entry counts as 0.
int ownShiftMm(const QString &shift);

// Builds the whole report of the design on the own preview window's control (the
// building half of MakePreview): the printer of the print settings' list by its index
// (-1: the default printer) made the printer-settings utility's current one and used in
// portrait, the job title, the origin from the context's
// shifts read as whole millimetres, zoom 60, the first page with its frame, the
// selected sections of the catalogue laid out as on the preview component, the pages
// holding nothing but their frame removed, and the page selector prepared.  The report
// origin belongs to this run.  Faults of the sheets propagate.
void buildOwnPreviewReport(PrevgamenLogic &window, document::TLumivex &Doc, reports::ReportContext &ctx,
                           int printerIndex = -1,
                           const std::vector<reports::SectionRow> &rows = reports::reportCatalogue());

} // namespace zv::ownpreview
