#pragma once

#include "reports/reportcontext.h"

#include <QString>

namespace zv::document {
struct TIHaigoSekkei;
}

namespace zv::reports {

// The blank Marshall stability test form with its reference corner at (X, Y) cm: the
// title (N 0 the decided mix, 1 the site mix, any other none), the test conditions, the
// numbered column heads with captions, units and formulas, two blocks of five specimens
// and a mean row, and the notes.  SetteiAsMrsTitle has 15 columns (the caliper layout
// with `caliper`, else that of weighing in water), SetteiAsMrsTitle2 18 (caliper layout
// with continuous and closed voids).  Leaves the font at 10 pt and a solid pen of the
// thin width.
void SetteiAsMrsTitle(ReportRun &r, int N, bool caliper, double X, double Y);
void SetteiAsMrsTitle2(ReportRun &r, int N, double X, double Y);

// Whether the Marshall sheet of the records `standard` and `immersed` is printed by the
// caliper method: by the method their values show (labtests::StoredVolumeMethod, as the
// laboratory sheet shows them), Mrs_Nogisu when they show none.  Step 11 and step 18 are
// each headed by their own values, so a plant test weighed in water is never printed
// under the caliper's headings of a design measured by caliper.
bool MarshallPagesByCaliper(const document::TIHaigoSekkei &rec, int standard, int immersed);

// The Marshall sheets of the decided mix (standard and immersed records 3 and 4) and of
// the plant mix (records 5 and 6): the form filled with the stored values and the
// residual stability.  The form is that of the caliper method (with the continuous and
// closed voids by Mrs_Renzoku) when MarshallPagesByCaliper, else that of weighing in
// water.  The counters are accepted and not printed.
void PrintHaisuiseiSetteiAsMrs(ReportRun &r, int N1, int N2, int N3, double X, double Y);
void PrintHaisuiseiPlantMrs(ReportRun &r, int N1, int N2, double X, double Y);

// A temperature range text as printed: "lo_hi" as "lo～hi" (the smaller bound first),
// "lo_" as "lo以上", "_hi" as "hi以下", a text without "_" as it stands.  A text with a
// side that is not a number is printed as it stands.
QString TemperatureRangeText(const QString &S);

} // namespace zv::reports
