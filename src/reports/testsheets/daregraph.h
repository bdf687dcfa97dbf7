#pragma once

#include "reports/reportcontext.h"

namespace zv::reports {

// The drain-down chart of trial gradation N (0 lower, 1 middle, 2 upper) in the box
// (X1, Y1)-(X2, Y2) cm: the filled rows' binder content and mean drain-down as the
// measured points (not a row whose binder content or mean is no number,
// labtests/daremarkers.h), the positions placed on the entry screen as the curve, the stored
// tangent construction, and a Y range shared by the three gradations.  Drawn through a
// temporary graph on the page canvas; an error of the graph leaves what was drawn and
// the report goes on.  The font size is left as it was.
void DrawDareGraph(ReportRun &r, int N, double X1, double Y1, double X2, double Y2);

} // namespace zv::reports
