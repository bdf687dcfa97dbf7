// The grid's input side: which cells take typing and clipboard input, where Enter goes,
// the current cell and the selection, and the clipboard commands on the model.

#include "platform/stringgrid.h"

#include <algorithm>

namespace zv::platform {

// Cells without a typing mark of their own follow this flag, so the whole grid is announced as
// changed and not single cells.
void StringGrid::setEditable(bool editable)
{
    m_editable = editable;
    rangeChanged(0, 0, m_cols - 1, m_rows - 1);
}

void StringGrid::setCellEditable(int col, int row, bool editable)
{
    if (!inRange(col, row))
        return;
    // The mark is stored in the span's top-left cell, where isCellEditable looks it up, so marking
    // a covered cell changes the answer for the whole span.
    m_cells[anchorOf(col, row)].editable = editable ? 1 : 0;
    cellChanged(col, row);
}

void StringGrid::setCellEditable(const QRect &cells, bool editable)
{
    const QRect r = cells.normalized().intersected(QRect(0, 0, m_cols, m_rows));
    if (r.isEmpty())
        return;
    for (int row = r.top(); row <= r.bottom(); ++row)
        for (int col = r.left(); col <= r.right(); ++col)
            m_cells[anchorOf(col, row)].editable = editable ? 1 : 0;
    rangeChanged(r.left(), r.top(), r.right(), r.bottom());
}

void StringGrid::resetCellEditable(int col, int row)
{
    if (!inRange(col, row))
        return;
    m_cells[anchorOf(col, row)].editable = -1;
    cellChanged(col, row);
}

bool StringGrid::isCellEditable(int col, int row) const
{
    if (!inRange(col, row) || isFixed(col, row))
        return false;
    const Cell &c = m_cells[anchorOf(col, row)];
    // A mark of -1 defers to the grid; 0 or 1 overrides it, so a cell marked 1 takes typing in a
    // grid that refuses it.
    return c.editable < 0 ? m_editable : c.editable == 1;
}

void StringGrid::setClipboardInput(const QRect &cells, bool input)
{
    // No test for an empty rectangle is needed: its bottom lies above its top, so the loops do not
    // run. Unlike setCellEditable, this sends no change notice.
    const QRect r = cells.normalized().intersected(QRect(0, 0, m_cols, m_rows));
    for (int row = r.top(); row <= r.bottom(); ++row)
        for (int col = r.left(); col <= r.right(); ++col)
            m_cells[anchorOf(col, row)].input = input ? 1 : 0;
}

void StringGrid::resetClipboardInput(const QRect &cells)
{
    const QRect r = cells.normalized().intersected(QRect(0, 0, m_cols, m_rows));
    for (int row = r.top(); row <= r.bottom(); ++row)
        for (int col = r.left(); col <= r.right(); ++col)
            m_cells[anchorOf(col, row)].input = -1;
}

void StringGrid::setClipboardInput(bool input)
{
    // From here on unmarked cells stop following their typing state. Marks set for single cells
    // still win, because takesClipboardInput reads them first.
    m_clipboardInput = input ? 1 : 0;
}

// The first rule that applies decides: heading or outside the grid (no), the cell's own mark, the
// grid's mark, and last whether the cell takes typing. With typing refused and the grid's mark at
// 1, an unmarked cell still takes a paste.
bool StringGrid::takesClipboardInput(int col, int row) const
{
    if (!inRange(col, row) || isFixed(col, row))
        return false;
    const Cell &c = m_cells[anchorOf(col, row)];
    if (c.input >= 0)
        return c.input == 1;
    return m_clipboardInput < 0 ? isCellEditable(col, row) : m_clipboardInput == 1;
}

// The check may rewrite text in place, so callers pass a copy of their own and store that copy
// only when this returns true.
bool StringGrid::passesInputCheck(int col, int row, QString &text)
{
    if (!m_inputCheck)
        return true;
    const QString refusal = m_inputCheck(col, row, text);
    if (refusal.isEmpty())
        return true;
    emit inputRefused(col, row, refusal);
    return false;
}

bool StringGrid::isInputCell(int col, int row) const
{
    if (!isCellEditable(col, row) || !takesClipboardInput(col, row) || isRowHidden(row) || isColHidden(col))
        return false;
    // Covered cells share the marks of their span's top-left cell and would pass the tests above;
    // this comparison leaves one stop for Enter per span.
    const Span s = spanAt(col, row);
    return s.col == col && s.row == row;
}

std::optional<QPoint> StringGrid::nextInputCell(int col, int row) const
{
    if (!inRange(col, row))
        return std::nullopt;
    const Span here = spanAt(col, row);
    // The search starts below the whole span: from a span at row 2 that is 3 rows high, the first
    // row tried is 5.
    for (int r = here.row + here.rows; r < m_rows; ++r)
        if (isInputCell(col, r))
            return QPoint(col, r);
    // Later columns are searched from the first row under the headings. The search does not wrap
    // round, so input cells in earlier columns are not found.
    for (int c = col + 1; c < m_cols; ++c)
        for (int r = m_fixedRows; r < m_rows; ++r)
            if (isInputCell(c, r))
                return QPoint(c, r);
    return std::nullopt;
}

void StringGrid::clampCursor()
{
    // The lower bound is the first column after the headings, or the last column when all are
    // headings: 1 heading column in a 1-column grid gives 0. The upper bound is raised to at least
    // this value, because std::clamp needs ordered bounds; an empty grid thus ends at 0.
    const int minCol = std::min(m_fixedCols, std::max(m_cols - 1, 0));
    const int minRow = std::min(m_fixedRows, std::max(m_rows - 1, 0));
    m_curCol = std::clamp(m_curCol, minCol, std::max(m_cols - 1, minCol));
    m_curRow = std::clamp(m_curRow, minRow, std::max(m_rows - 1, minRow));
    const QRect grid(0, 0, m_cols, m_rows);
    m_selection = m_selection.intersected(grid);
    if (m_selection.isEmpty() || !m_selection.contains(m_curCol, m_curRow))
        m_selection = QRect(m_curCol, m_curRow, 1, 1);
}

void StringGrid::setCurrentCell(int col, int row)
{
    if (!inRange(col, row))
        return;
    m_curCol = col;
    m_curRow = row;
    m_selection = QRect(col, row, 1, 1);
    emit cursorChanged();
}

void StringGrid::setSelection(const QRect &cells)
{
    const QRect r = cells.normalized().intersected(QRect(0, 0, m_cols, m_rows));
    if (r.isEmpty())
        return;
    m_selection = r;
    if (!r.contains(m_curCol, m_curRow)) {
        m_curCol = r.left();
        m_curRow = r.top();
    }
    emit cursorChanged();
}

// Emits no cursorChanged, so the view is not told of its own move. A cell outside the grid leaves
// the current cell as it was, and a rectangle that misses the current cell shrinks to that cell.
void StringGrid::setCursorFromView(int col, int row, const QRect &cells)
{
    if (inRange(col, row)) {
        m_curCol = col;
        m_curRow = row;
    }
    const QRect r = cells.normalized().intersected(QRect(0, 0, m_cols, m_rows));
    m_selection = r.contains(m_curCol, m_curRow) ? r : QRect(m_curCol, m_curRow, 1, 1);
}

namespace {

// The indices from first to last (clipped to the vector) that are not hidden.
std::vector<int> shownIn(const std::vector<bool> &hidden, int first, int last)
{
    std::vector<int> shown;
    // The size is converted to int before 1 is taken off, so an empty vector gives -1 and no pass
    // through the loop.
    for (int i = std::max(first, 0); i <= std::min(last, int(hidden.size()) - 1); ++i)
        if (!hidden[i])
            shown.push_back(i);
    return shown;
}

} // namespace

std::vector<int> StringGrid::displayedRowsIn(int row0, int row1) const
{
    return shownIn(m_rowHidden, row0, row1);
}

std::vector<int> StringGrid::displayedColsIn(int col0, int col1) const
{
    return shownIn(m_colHidden, col0, col1);
}

QString StringGrid::selectionText() const
{
    const std::vector<int> rows = displayedRowsIn(m_selection.top(), m_selection.bottom());
    const std::vector<int> cols = displayedColsIn(m_selection.left(), m_selection.right());
    QStringList lines;
    for (int r : rows) {
        QStringList cells;
        for (int c : cols)
            cells << cell(c, r);
        lines << cells.join(u'\t');
    }
    return lines.join(QStringLiteral("\r\n"));
}

QString StringGrid::cutSelection()
{
    // The text must be taken before the cells are emptied. It also holds cells that refuse
    // clipboard input and so keep their text.
    QString text = selectionText();
    clearSelectionCells();
    return text;
}

void StringGrid::pasteText(const QString &text)
{
    if (text.isEmpty() || !inRange(m_curCol, m_curRow))
        return;
    QStringList rowsText = lines(text);
    // A block copied elsewhere usually ends with a line break: no empty row for it.
    if (rowsText.size() > 1 && rowsText.last().isEmpty())
        rowsText.removeLast();
    UpdateBatch batch(*this);
    int r = m_curRow;
    for (const QString &line : rowsText) {
        // Hidden rows are skipped without using up a line of the text: pasting two lines at row 3
        // with row 4 hidden fills rows 3 and 5.
        while (r < m_rows && m_rowHidden[r])
            ++r;
        if (r >= m_rows)
            break;
        int c = m_curCol;
        for (const QString &value : line.split(u'\t')) {
            while (c < m_cols && m_colHidden[c])
                ++c;
            if (c >= m_cols)
                break;
            QString taken = value;
            if (takesClipboardInput(c, r) && passesInputCheck(c, r, taken))
                setCell(c, r, taken);
            // A cell that refuses its value still uses it up, so the values after it stay in their
            // own columns.
            ++c;
        }
        ++r;
    }
}

void StringGrid::pasteAtEverySelectedCell(const QString &text)
{
    if (text.isEmpty())
        return;
    // Saved because the block branch moves the current cell to the selection's corner, where
    // pasteText starts; all three are put back at the end without cursorChanged.
    const QRect sel = m_selection;
    const int curCol = m_curCol;
    const int curRow = m_curRow;
    QStringList rowsText = lines(text);
    if (rowsText.size() > 1 && rowsText.last().isEmpty())
        rowsText.removeLast();
    // Decided after the trailing empty line is dropped, so one value copied with a line break
    // behind it still fills the selection.
    const bool singleValue = rowsText.size() == 1 && !rowsText.first().contains(u'\t');
    UpdateBatch batch(*this);
    if (singleValue) {
        for (int c : displayedColsIn(sel.left(), sel.right()))
            for (int r : displayedRowsIn(sel.top(), sel.bottom())) {
                // A fresh copy for each cell, so a rewrite by the input check for one cell does
                // not reach the next.
                QString taken = rowsText.first();
                if (takesClipboardInput(c, r) && passesInputCheck(c, r, taken))
                    setCell(c, r, taken);
            }
    } else {
        m_curCol = sel.left();
        m_curRow = sel.top();
        pasteText(text);
    }
    m_curCol = curCol;
    m_curRow = curRow;
    m_selection = sel;
}

void StringGrid::clearSelectionCells()
{
    UpdateBatch batch(*this);
    for (int r : displayedRowsIn(m_selection.top(), m_selection.bottom()))
        for (int c : displayedColsIn(m_selection.left(), m_selection.right()))
            if (takesClipboardInput(c, r))
                setCell(c, r, QString());
}

} // namespace zv::platform
