#pragma once

#include "reports/reportcatalogue.h"

#include <QString>

namespace zv::platform {
class PreviewDocument;
}

namespace zv::reports {

// The title of the report document (the preview window's and the print job's).
inline const QString ReportTitle = QStringLiteral("Zelvaria");
// The report font when the print settings choose none.
inline const QString DefaultReportFont = QStringLiteral("ＭＳ ゴシック");

// The decided mix's Cantabro test is always printed in the full table: when the rows
// print it (the back data row is among them and selected), the design keeps that choice
// (its Yousiki becomes 1).  Both drivers call it before the sheets run.
void markPrintedForms(document::TLumivex &Doc, const ReportContext &ctx, const std::vector<SectionRow> &rows);

// The report font of the print settings: the font list's text when one of its items is
// selected, else "ＭＳ ゴシック".
QString reportFontName(int fontIndex, const QString &fontText);
// The report origin's offset in centimetres for a shift typed in millimetres:
// -1 - shift / 10 (an empty or bad text is 0 mm).
float reportOriginOffset(const QString &shiftMm);

// Builds the whole report of the design on the preview component (MakePreviewPL's
// building half): a fresh A4 portrait document titled ReportTitle, the origin from
// the context's shifts, the selected sections in catalogue order, and at the end the
// pages that hold nothing but their frame removed.  ctx.Fontmei is set
// here.  Faults of the sheets propagate.
void buildPreviewReport(platform::PreviewDocument &pl, document::TLumivex &Doc, ReportContext &ctx,
                        const std::vector<SectionRow> &rows = reportCatalogue());

} // namespace zv::reports
