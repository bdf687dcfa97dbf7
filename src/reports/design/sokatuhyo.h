#pragma once

#include "reports/reportcontext.h"

#include <QString>

namespace zv::reports {

// The summary table (総括表): one page with the binder, modifier, stone powder, pigment
// and aggregate properties against their standards, the laboratory mix with its
// gradations and hot bins, the Marshall properties, the final site mix and the quality
// tests of the design.  It lays out the whole page from fixed positions (its own origin
// 2.6 cm left of and 2.0 cm above the report origin, the lower four blocks 2.55 cm
// higher still), so the caller gives it an empty page of its own.  It draws the frames
// of all blocks first and the values afterwards, reads the design and the settings
// "value1" and "PMA_Saiyomitudo", and changes nothing but the surface's font and pen.
// The Marshall properties have the continuous and closed void ratios with Mrs_Renzoku
// when the laboratory or the plant Marshall sheet is printed by caliper
// (MarshallPagesByCaliper), as those sheets then print them.
void PrintHaisuiseiSokatuHyo(ReportRun &r);

// A standard's range text in printed form: "lo_" gives lo + "以上", "_hi" hi + "以下",
// "lo_hi" lo + "～" + hi; a text without "_" stays as it is.  "", "_" and "-" give
// the empty text (cells that show "-" for an empty standard then show "-").  Other texts
// of one character print as they are: a limit of one digit ("5") is a standard like any
// other, and emptying every one-character text would leave its cell blank.
QString MakeKikakuRangeText(const QString &S);

} // namespace zv::reports
