#include "reports/sheetsurface.h"

namespace zv::reports {

double fitText(SheetSurface &s, const QString &text, const Box &box, Align mode, double from,
               std::optional<double> width)
{
    FontSizeGuard keep(s);
    s.setFontSize(from);
    const double size = s.fitFontSize(text, width.value_or(box.width()));
    s.setFontSize(size);
    s.text(text, mode, box);
    return s.fontSize();
}

} // namespace zv::reports
