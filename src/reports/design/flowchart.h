#pragma once

#include "reports/reportcontext.h"

namespace zv::reports {

// The flow sheet of the mix design: the steps as a column of boxes joined by arrows,
// with the three trial gradations' 2.36 mm passings, the kind of Cantabro test and the
// quality tests the report contains.  Drawn at fixed places of the page.
void PrintHaisuiseiChart(ReportRun &r);

} // namespace zv::reports
