#pragma once

#include "reports/reportcontext.h"

namespace zv::reports {

// "理論最大密度の計算": for each trial gradation a table of the component shares, their
// K = share / density, ΣK and the theoretical maximum density 100 / ΣK at every binder
// content of that gradation's density test.  Section number N1, table number N2; drawn
// at (X, Y) cm, never starting a page.
void PrintHaisuiseiRironMitudo(ReportRun &r, int N1, int N2, double X, double Y);

// "決定配合における理論最大密度の計算": the same calculation for the decided mix at the set
// binder content, one table of one row.
void PrintHaisuiseiSetteiAsSitunaiHaigo(ReportRun &r, int N1, int N2, double X, double Y);

// The heading line of a section on deciding the set binder content.  No section of the
// report draws it.
void PrintHaisuiseiSaitekiAsfaltRyo(ReportRun &r, int N1, int N2, double X, double Y);

} // namespace zv::reports
