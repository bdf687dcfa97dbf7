#include "labtests/numbercells.h"

#include "platform/stringgrid.h"
#include "support/typednumbers.h"

namespace zv::labtests {

QString headedCellName(const platform::StringGrid &grid, int col, int row)
{
    QString caption;
    for (int r = 0; r < grid.fixedRows(); ++r) {
        const platform::StringGrid::Span span = grid.spanAt(col, r);
        if (span.row != r)
            continue; // the rest of a caption merged with the row above
        QString text = grid.cell(col, r);
        text.remove(u'\r').remove(u'\n');
        caption += text.trimmed();
    }
    const QString label = grid.cell(0, row).trimmed();
    if (label.isEmpty())
        return caption;
    return QStringLiteral("%1（%2行目）").arg(caption, label);
}

void refuseMisplacedCommas(platform::StringGrid &grid)
{
    const platform::StringGrid *g = &grid;
    support::RefuseMisplacedCommas(grid, [g](int col, int row) { return headedCellName(*g, col, row); });
}

} // namespace zv::labtests
