#pragma once

#include "reports/reportcontext.h"

namespace zv::reports {

// "骨材配合率及び合成粒度": the aggregate proportions of the three trial gradations and,
// per trial gradation, the table that derives the combined gradation from every
// material's gradation (B), its proportion (A) and the products (A)×(B).  Section
// number N1, table number N2; N3 is not used.  Drawn at (X, Y) cm, never starting a
// page.
void PrintHaisuiSeiGoseiRyudo(ReportRun &r, int N1, int N2, int N3, double X, double Y);

// The combined gradations of the three trial gradations side by side, their gradation
// chart over the standard's band with the 2.36 mm marker of each curve, the legend, the
// drain-down conditions and the gradation remark.  Table number N2, figure number N3;
// N1 is not used.
void PrintHaisuiSeiGoseiRyudoGraph(ReportRun &r, int N1, int N2, int N3, double X, double Y);

// "決定骨材配合率及び合成粒度": the adopted proportions, the calculation table of the
// adopted combined gradation, its one-row table and its chart over the standard's band.
// Section number N1, table number N2, figure number N3.
void PrintHaisuiseiKetteiHaigoritu(ReportRun &r, int N1, int N2, int N3, double X, double Y);

// The height the decided-proportions sheet draws below its Y: 14 cm and its
// calculation table.
double KetteiHaigorituDrawnHeight(const ReportRun &r);

} // namespace zv::reports
