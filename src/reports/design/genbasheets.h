#pragma once

#include "reports/reportcontext.h"

namespace zv::reports {

// "ホットビンの性状と合成粒度": the hot bins' proportions, the table that derives the
// combined gradation from the gradations of the plant's bins, the stone powders and the
// pigment, the adopted gradation in one row and the chart of the standard's band, the
// adopted and the hot-bin combined gradation.  Section N1, table N2, figure N3.
void PrintHaisuiseiHotBinSeijo(ReportRun &r, int N1, int N2, int N3, double X, double Y);

// The plant's batch table: Mode 0 the site mix table ("現場配合"), any other the final
// site mix table ("最終現場配合").  One row per named material slot of that table, the
// total row and the batch size.  Section N1, table N2.
void PrintHaisuiseiGenbaHaigo(ReportRun &r, int N1, int N2, int Mode, double X, double Y);

// The body rows of the site mix sheet: the named slots of the site mix table or of the
// final site mix table, whichever has more; at least 1.  The sheet's frame and the
// height the driver reserves both follow it, so a slot named only in the final table
// never lands on the total row.
int SiteMixBodyRows(const ReportRun &r);

} // namespace zv::reports
