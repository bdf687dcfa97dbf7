#pragma once

// The shared sheet routines the summary table calls, in one place so that the sheet
// reaches them through one include.
#include "reports/sheetsurface.h"

#include <QString>

namespace zv::reports::design {

// S (a number already formatted as text) in the box with its decimal point at the
// middle of the box: the integer part right-aligned in the left half, the point and
// the fraction left-aligned in the right half, both at the smaller of the sizes that
// fit each half.  A text without a point (or beginning with one) is printed without
// it, right-aligned in the left half, sized as if it carried a point.  The font size is
// left as it was found.
inline void PrintStringKetaSoroe(SheetSurface &PL, double X1, double Y1, double X2, double Y2, const QString &S)
{
    FontSizeGuard keep(PL);
    const double W = (X2 - X1) / 2;
    const qsizetype dot = S.indexOf(u'.');
    const QString I = dot < 0 ? QString() : S.left(dot);
    const QString F = dot < 0 ? S : S.mid(dot + 1);
    if (!I.isEmpty()) {
        const double a = PL.fitFontSize(I, W);
        const double b = PL.fitFontSize(u'.' + F, W);
        PL.setFontSize(b >= a ? a : b);
        PL.text(I, 2, X1, Y1, X1 + W, Y2);
        PL.text(u'.' + F, 0, X1 + W, Y1, X2, Y2);
    } else {
        PL.setFontSize(PL.fitFontSize(u'.' + F, W));
        PL.text(F, 2, X1, Y1, X1 + W, Y2);
    }
}

} // namespace zv::reports::design
