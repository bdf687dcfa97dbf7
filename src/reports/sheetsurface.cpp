/*
 * Fits text to a width, setting sizes only under a FontSizeGuard that restores the caller's.
 */
#include "reports/sheetsurface.h"

namespace zv::reports {

double fittedSize(SheetSurface &s, const QString &text, double from, double width)
{
    FontSizeGuard keep(s);
    s.setFontSize(from);
    return s.fitFontSize(text, width);
}

double fitText(SheetSurface &s, const QString &text, const Box &box, Align mode, double from,
               std::optional<double> width)
{
    FontSizeGuard keep(s);
    s.setFontSize(fittedSize(s, text, from, width.value_or(box.width())));
    s.text(text, mode, box);
    // Evaluated before the guard's destructor runs, so this is the size drawn at.
    return s.fontSize();
}

} // namespace zv::reports
