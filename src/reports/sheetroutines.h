#pragma once

#include "reports/reportcontext.h"
#include "reports/sheetsurface.h"

#include <QString>
#include <QStringList>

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

// Remarks: one line per 0.4 cm, and the lowest a line may end on a page, 0.1 cm inside
// the frame.
inline constexpr double RemarkLinePitch = 0.4;
inline constexpr double RemarkPageEnd = PageFrameBottom - 0.1;

// The smallest size a remark box shrinks its lines to: that of the smallest words the
// report prints elsewhere (the legend of the decision chart, the column captions of the
// site sheets); only raised exponents print smaller.
inline constexpr double RemarkMinSize = 6;

// What a remark line wider than x2 − x1 becomes.  Wrap: it breaks between any two
// characters and goes on on the next lines, for remarks continued on pages of their own,
// where nothing below counts their lines.  Fit: it stays one line, at the largest size
// in whole points at which it fits, never below RemarkMinSize, and cut to end with "…"
// where even that is too wide, for remarks whose lines the section heights count.
enum class RemarkOverflow { Fit, Wrap };

// Prints lines[from..] of a remark left-aligned in (x1, y)-(x2, y + 0.4), one under the
// other from y = top, at `size` points, on `sheet`, a surface whose origin lies Y cm
// below the report origin of the current page.  Lines go on this page while they end
// by `bottom` (sheet coordinates); the next starts a new page with its frame
// (DrawPageFrame) and the remark goes on there from 0.5 cm down to RemarkPageEnd, page
// after page.  A line wider than x2 − x1 wraps or fits (RemarkOverflow), so that none
// runs past x2; lines that fit print as they always did.  Returns where the next line
// would begin, in the sheet's coordinates, on the page the remark ended on.  The font
// size is left at `size`.
double PrintRemarkFlow(ReportRun &r, SheetSurface &sheet, double Y, const QStringList &lines, qsizetype from, double x1,
                       double x2, double top, double bottom, double size,
                       RemarkOverflow overflow = RemarkOverflow::Fit);

// Prints lines[0..count) of a remark in its framed box of `count` lines, 0.4 cm apart
// from `first` down, left-aligned at `size` points.  A line that would pass x = limit
// (a little inside the box's right rule) breaks there, between any two characters, and
// goes on on the box's next line.  Only when the pieces are more than the box's lines
// does the remark shrink, in whole points with its line pitch, to the largest size at
// which they fit, never below RemarkMinSize.  So no piece runs over the rule, and a
// remark that fits is printed as it always was.  The font size is left at `size`.
// With RemarkRest::Elsewhere (sheets that continue their remark on pages of their own)
// the lines from `count` on are the caller's to print there, and so is what the box
// does not hold even at RemarkMinSize: the box's lines are filled and the text after
// them is returned, the rest of the line broken at the box's end first and then the
// box's further lines, for the caller to print before lines[count..].  With
// RemarkRest::Cut there is no elsewhere: the box's last line ends with "…" when the
// remark does not fit or has more lines, and nothing is returned.
enum class RemarkRest { Elsewhere, Cut };
QStringList PrintRemarkBoxLines(SheetSurface &sheet, const QStringList &lines, qsizetype count, const Box &first,
                                double limit, double size, RemarkRest rest = RemarkRest::Elsewhere);

// How far a remark of `lines` lines pushes what follows it when its space holds `room`
// lines: 0.4 cm per line beyond them.
double RemarkPush(qsizetype lines, int room);

// A section's remark and where the rest of the section goes.  The remark's lines go from
// (x1, top) of `sheet` (origin Y cm below the page's report origin); `room` lines fit
// before the rest, which begins 0.4 * room below `top` and ends at `bottom`.  Returns
// how far down the rest is drawn: 0 for a remark that fits.  A longer one pushes the
// rest down by its further lines; where it passes the page's end it continues on new
// framed pages and the rest follows it at the same distance, or starts a new framed
// page of its own when it would pass the frame there.
double PrintRemarkThenRest(ReportRun &r, SheetSurface &sheet, double Y, const QStringList &lines, double x1, double x2,
                           double top, int room, double bottom, double size);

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
