/*
 * Names grid cells for the user and applies the typed-number rule of support/typednumbers.h to
 * them. checkNumberCells hands the rule to the grid for what is entered later, whereas
 * takeCellsAsTyped runs it at once over cells already filled. Both use headedCellName, built on
 * headedCaption, when the sheet supplies no names.
 */
#include "labtests/numbercells.h"

#include "platform/error.h"
#include "platform/stringgrid.h"
#include "support/typednumbers.h"

#include <vector>

namespace zv::labtests {

QString headedCaption(const platform::StringGrid &grid, int col)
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
    return caption;
}

QString headedCellName(const platform::StringGrid &grid, int col, int row)
{
    // Rows hidden above it (a settings grid showing one sheet's rows) are not counted.
    int shown = 0;
    // The cell's own row is counted too: with one heading row and row 2 hidden, row 3 is the
    // second one shown and is named 2行目.
    for (int r = grid.fixedRows(); r <= row; ++r)
        if (!grid.isRowHidden(r))
            ++shown;
    return QStringLiteral("%1（%2行目）").arg(headedCaption(grid, col), QString::number(shown));
}

CellName headingAndRowName(const platform::StringGrid &grid, const platform::StringGrid &rowNames, int nameCol)
{
    // The returned function keeps these pointers and reads heading and row name at each call, so
    // both grids must outlive it, and later changes of their texts show in the names.
    const platform::StringGrid *g = &grid;
    const platform::StringGrid *n = &rowNames;
    return [g, n, nameCol](int col, int row) {
        QString heading = g->cell(col, 0);
        heading.remove(u'\r').remove(u'\n');
        return QStringLiteral("%1（%2）").arg(heading.trimmed(), n->cell(nameCol, row).trimmed());
    };
}

void checkNumberCells(platform::StringGrid &grid, CellKinds cellKinds, CellName cellName)
{
    if (!cellName) {
        const platform::StringGrid *g = &grid;
        cellName = [g](int col, int row) { return headedCellName(*g, col, row); };
    }
    support::CheckTypedNumbers(grid, std::move(cellName), std::move(cellKinds));
}

void takeCellsAsTyped(platform::StringGrid &grid, const CellKinds &cellKinds, const CellName &cellName)
{
    struct Taken {
        int col, row;
        QString text;
    };
    // The scan only collects; a refusal throws before the first setCell and so leaves the grid as
    // it was. Texts already in their plain form are not collected.
    std::vector<Taken> taken;
    for (int row = grid.fixedRows(); row < grid.rowCount(); ++row) {
        if (grid.isRowHidden(row))
            continue;
        for (int col = grid.fixedCols(); col < grid.colCount(); ++col) {
            if (grid.isColHidden(col) || !grid.isCellEditable(col, row))
                continue;
            QString text = grid.cell(col, row);
            const support::CellKind kind = cellKinds ? cellKinds(col, row) : support::CellKind::Number;
            const QString refusal = support::TakeTypedCell(
                text, kind, [&] { return cellName ? cellName(col, row) : headedCellName(grid, col, row); }, false);
            if (!refusal.isEmpty())
                throw platform::Error(refusal);
            if (text != grid.cell(col, row))
                taken.push_back({col, row, text});
        }
    }
    // Every cell taken: each in the plain form the drawing reads ("1,000_1,100" as
    // "1000_1100", "１０００＿１１００" as "1000_1100").
    const platform::StringGrid::UpdateBatch batch(grid);
    for (const Taken &t : taken)
        grid.setCell(t.col, t.row, t.text);
}

} // namespace zv::labtests
