#pragma once

#include "reports/reportcontext.h"

namespace zv::reports {

// "骨材性状": the table of the physical properties of every named material (stone
// powders, pigment, new aggregates) with its tested gradation over the sieves of the
// standard, the figure of all their gradation curves and the materials remark, line by
// line.  Section number N1, table number N2, figure number N3; drawn at (X, Y) cm.
// Remark lines that would pass the page's end continue on a new framed page.
void PrintHaisuiseiSitunaiHaigo(ReportRun &r, int N1, int N2, int N3, double X, double Y);

// Where the sheet drawn at Y ends: the bottom of its chart, or of its last remark line
// when the remark follows on the same page.  When the remark continues on a page of
// its own the result lies past the page's end, so the next section starts on a new
// page after it.
double SitunaiHaigoBottom(const ReportRun &r, double Y);

} // namespace zv::reports
