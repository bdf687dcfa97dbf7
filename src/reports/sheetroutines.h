#pragma once

#include "reports/reportcontext.h"
#include "reports/sheetsurface.h"

#include <QString>

// Small routines the report sheets share: the page frame, the sizes of table columns,
// the print name of a material and the number printed aligned on its decimal point.
namespace zv::reports {

// The page frame of the report, (0, 0)-(PageFrameRight, PageFrameBottom) cm from the
// report origin.
inline constexpr double PageFrameRight = 16.9;
inline constexpr double PageFrameBottom = 25.9;

// The page frame every page of the report carries, drawn as the driver draws it on the
// pages it starts: the report font at 12 pt, no style, black, the frame pen.  A sheet
// that continues on a page of its own calls it after newPage().
void DrawPageFrame(ReportRun &r);

// Where the report origin lies on the paper, in cm from its corner: 1 cm plus the print
// settings' shift (typed in millimetres).  Charts a sheet places on the paper itself
// (the preview component's chart canvas has no report origin) are moved by it.
double PaperOriginX(const ReportContext &ctx);
double PaperOriginY(const ReportContext &ctx);

// Sieve columns of the design's gradation standard: every entry that is neither empty
// nor "-"; a "-" counts too when the setting "value1" reads exactly "true".  At least 1.
int GetFuruiCount(const ReportRun &r);

// True when the setting "PMA_SaiyoMitudo" reads exactly "true": the densities adopted
// are the oven-dry ones, and the sheets name the oven-dry mass and density (絶乾)
// instead of the saturated surface-dry ones (表乾).
bool OvenDryDensities();

// Named materials among the seven new aggregates, the two stone powders and the
// pigment; at least 1.
int GetKotuCount(const ReportRun &r);

// The print name of the material named DName (exact match): the stone powders and the
// pigment first (the first match wins); otherwise the fine aggregates 5 to 7 and then
// the coarse aggregates 1 to 4, a coarse match replacing a fine one.  Empty when no
// material has that name.
QString GetPrnName(const ReportRun &r, const QString &DName);

// Prints the number text S in its box with its decimal point at the box's middle: the digits before the point end
// there, the point and the fraction start there, both at the size at which each half fits.  A text without digits
// before the point (a whole number, or one that begins with ".") is printed in the left half, sized as if it carried a
// point; one that begins with "." keeps its point.  The font size is left as it was.
void PrintStringKetaSoroe(SheetSurface &s, const Box &box, const QString &S);

} // namespace zv::reports
