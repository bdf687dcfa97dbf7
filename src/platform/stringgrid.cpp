// The grid's cells: their storage and merging, colours, alignment, check boxes, hidden
// rows and columns, sizes, change notices and the model the view reads.  Typing,
// clipboard input, the current cell and the clipboard commands are in stringgridinput.cpp.

#include "platform/stringgrid.h"

#include <QColor>

#include <algorithm>

namespace zv::platform {

// Keeps the cells of a table in one row-major vector and serves them to a Qt view as a table
// model. Beside it runs a vector of anchors: each cell's entry is the index of the cell that holds
// its contents, itself or, in a merged area, the top-left one. Texts, colours, alignments and
// check boxes are read and written through that anchor, so a merged area behaves as one cell
// wherever it is addressed. Whatever changes the size or the spans must therefore bring the
// anchors up to date before a cell is read again. Content changes reach the view through
// cellChanged() and rangeChanged(), which an UpdateBatch folds into a single notice.
StringGrid::StringGrid(int cols, int rows, QObject *parent) : QAbstractTableModel(parent)
{
    // Negative counts become 0 here because resize() does not check them; cast to size_t they
    // would ask for a huge vector.
    resize(std::max(cols, 0), std::max(rows, 0));
    clampCursor();
}

StringGrid::~StringGrid() = default;

// A table's cells have no children, so a valid parent has no rows.
int StringGrid::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int StringGrid::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_cols;
}

// Takes counts that are not negative and tells nobody: setSize() wraps it in a model reset. Cells
// inside both the old and the new size keep their contents.
void StringGrid::resize(int cols, int rows)
{
    std::vector<Cell> cells(size_t(cols) * size_t(rows));
    const int keepCols = std::min(cols, m_cols);
    const int keepRows = std::min(rows, m_rows);
    // indexOf() still works with the old column count, so m_cols may change only after this loop.
    // Going from 3 to 4 columns, the cell in column 1 of row 2 moves from index 7 to index 9.
    for (int r = 0; r < keepRows; ++r)
        for (int c = 0; c < keepCols; ++c)
            cells[size_t(r) * cols + c] = std::move(m_cells[indexOf(c, r)]);
    m_cells = std::move(cells);
    m_cols = cols;
    m_rows = rows;
    m_rowHidden.resize(rows, false);
    m_colHidden.resize(cols, false);
    // A height or width of 0 means that the row or column has none of its own and follows the
    // default.
    m_rowHeight.resize(rows, 0);
    m_colWidth.resize(cols, 0);
    // A span that no longer fits whole is dropped, not cropped; left in place, it would make
    // rebuildAnchors() write outside the grid.
    std::erase_if(m_spans, [&](const Span &s) { return s.col + s.cols > cols || s.row + s.rows > rows; });
    rebuildAnchors();
}

// An unchanged size returns before the reset, so a view keeps its state when the same size is set
// again.
void StringGrid::setSize(int cols, int rows)
{
    cols = std::max(cols, 0);
    rows = std::max(rows, 0);
    if (cols == m_cols && rows == m_rows)
        return;
    beginResetModel();
    resize(cols, rows);
    // Done before the reset ends, since views read the grid anew at endResetModel().
    clampCursor();
    endResetModel();
    emit spansChanged();
    emit hiddenChanged();
    emit sizesChanged();
    emit cursorChanged();
}

void StringGrid::setColCount(int cols)
{
    setSize(cols, m_rows);
}

void StringGrid::setRowCount(int rows)
{
    setSize(m_cols, rows);
}

// The number is not limited to the rows present. Being fixed decides a cell's default background
// and whether it can be selected, so the whole grid is announced as changed.
void StringGrid::setFixedRows(int rows)
{
    m_fixedRows = std::max(rows, 0);
    clampCursor();
    emit fixedChanged();
    rangeChanged(0, 0, m_cols - 1, m_rows - 1);
}

void StringGrid::setFixedCols(int cols)
{
    m_fixedCols = std::max(cols, 0);
    clampCursor();
    emit fixedChanged();
    rangeChanged(0, 0, m_cols - 1, m_rows - 1);
}

QString StringGrid::cell(int col, int row) const
{
    if (!inRange(col, row))
        return {};
    return m_cells[anchorOf(col, row)].text;
}

// Setting the text a cell already has sends no notice.
void StringGrid::setCell(int col, int row, const QString &text)
{
    if (!inRange(col, row))
        return;
    const int a = anchorOf(col, row);
    Cell &target = m_cells[a];
    if (target.text == text)
        return;
    target.text = text;
    // Turns the index back into a position: with 3 columns, index 7 is column 1, row 2. For a
    // merged area this reports the anchor, whichever of its cells was named.
    cellChanged(a % m_cols, a / m_cols);
}

void StringGrid::clearTexts()
{
    clearTexts(QRect(0, 0, m_cols, m_rows));
}

// Clears texts only; colours, alignments and check boxes stay.
void StringGrid::clearTexts(const QRect &cells)
{
    const QRect r = cells.intersected(QRect(0, 0, m_cols, m_rows));
    if (r.isEmpty())
        return;
    for (int row = r.top(); row <= r.bottom(); ++row)
        for (int col = r.left(); col <= r.right(); ++col)
            m_cells[anchorOf(col, row)].text.clear();
    // A merged area that merely reaches into the rectangle loses its text too, and its anchor may
    // lie outside the rectangle, so the notice covers the whole grid.
    rangeChanged(0, 0, m_cols - 1, m_rows - 1);
}

// Gives one entry more than there are breaks, so an empty text is one empty line and a final break
// adds an empty last line. "a", CR, LF, LF, "b" gives "a", "" and "b": the first LF belongs to the
// CR, the second is a break of its own.
QStringList StringGrid::lines(const QString &text)
{
    QStringList result;
    QString current;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (ch == u'\r' || ch == u'\n') {
            result << current;
            current.clear();
            // The other character of a CR LF or LF CR pair belongs to the same break.
            if (i + 1 < text.size()) {
                const QChar next = text[i + 1];
                if ((next == u'\r' || next == u'\n') && next != ch)
                    ++i;
            }
        } else {
            current += ch;
        }
    }
    result << current;
    return result;
}

// Needs m_cells, m_cols and m_spans to agree already. Every cell first becomes its own anchor,
// then the spans redirect theirs.
void StringGrid::rebuildAnchors()
{
    m_anchor.resize(m_cells.size());
    for (size_t i = 0; i < m_anchor.size(); ++i)
        m_anchor[i] = int(i);
    for (const Span &s : m_spans)
        anchorSpan(s, true);
}

// Points the cells of a span at its top-left cell, or back at themselves when merged is false. The
// span must lie within the grid.
void StringGrid::anchorSpan(const Span &s, bool merged)
{
    const int a = indexOf(s.col, s.row);
    for (int r = s.row; r < s.row + s.rows; ++r)
        for (int c = s.col; c < s.col + s.cols; ++c)
            m_anchor[indexOf(c, r)] = merged ? a : indexOf(c, r);
}

// Cuts the area off at the grid's edge: 4 columns from column 3 of a 5-column grid become 2. An
// old span that touches the area is dissolved whole, and a 1 by 1 area does only that. The
// contents of covered cells are not erased, so they show again after a split.
void StringGrid::mergeCells(int col, int row, int cols, int rows)
{
    if (cols < 1 || rows < 1 || !inRange(col, row))
        return;
    cols = std::min(cols, m_cols - col);
    rows = std::min(rows, m_rows - row);
    const QRect area(col, row, cols, rows);
    // Spans never overlap, so only the cells of the spans replaced and of the new one
    // change their anchors (a sheet merges hundreds of cells one after another).
    const auto overlaps = [&](const Span &s) { return QRect(s.col, s.row, s.cols, s.rows).intersects(area); };
    // The anchors are reset while the old spans are still listed; after the erase their extents
    // would be lost.
    for (const Span &s : m_spans)
        if (overlaps(s))
            anchorSpan(s, false);
    std::erase_if(m_spans, overlaps);
    if (cols > 1 || rows > 1) {
        m_spans.push_back({col, row, cols, rows});
        anchorSpan(m_spans.back(), true);
    }
    emit spansChanged();
    rangeChanged(col, row, col + cols - 1, row + rows - 1);
}

// Any cell of the merged area will do, not just its top-left one.
void StringGrid::splitCell(int col, int row)
{
    if (!inRange(col, row))
        return;
    // A copy, because the entry in m_spans is erased before its extent is last used.
    const Span s = spanAt(col, row);
    if (s.cols == 1 && s.rows == 1)
        return;
    std::erase_if(m_spans, [&](const Span &t) { return t.col == s.col && t.row == s.row; });
    anchorSpan(s, false);
    emit spansChanged();
    rangeChanged(s.col, s.row, s.col + s.cols - 1, s.row + s.rows - 1);
}

void StringGrid::splitAllCells()
{
    if (m_spans.empty())
        return;
    m_spans.clear();
    rebuildAnchors();
    emit spansChanged();
    rangeChanged(0, 0, m_cols - 1, m_rows - 1);
}

bool StringGrid::isMerged(int col, int row) const
{
    const Span s = spanAt(col, row);
    return s.cols > 1 || s.rows > 1;
}

// Finds the span by the cell's anchor, searching the list from its start. A cell that is not
// merged, or lies outside the grid, comes back as a 1 by 1 span at its own position, which
// isMerged() and splitCell() rely on.
StringGrid::Span StringGrid::spanAt(int col, int row) const
{
    if (!inRange(col, row))
        return {col, row, 1, 1};
    const int a = anchorOf(col, row);
    const int ac = a % m_cols;
    const int ar = a / m_cols;
    for (const Span &s : m_spans)
        if (s.col == ac && s.row == ar)
            return s;
    return {col, row, 1, 1};
}

std::vector<StringGrid::Span> StringGrid::spans() const
{
    return m_spans;
}

void StringGrid::setColor(int col, int row, BgrColor bgr)
{
    if (!inRange(col, row))
        return;
    Cell &c = m_cells[anchorOf(col, row)];
    c.color = bgr;
    // The flag, not the value, tells a coloured cell from a plain one, so a fixed cell set to
    // white stays white instead of taking the button colour.
    c.hasColor = true;
    cellChanged(col, row);
}

// The rectangle may reach beyond the grid. If nothing of it lies inside, the loops do not run and
// no notice is sent.
void StringGrid::setColor(const QRect &cells, BgrColor bgr)
{
    const QRect r = cells.intersected(QRect(0, 0, m_cols, m_rows));
    for (int row = r.top(); row <= r.bottom(); ++row)
        for (int col = r.left(); col <= r.right(); ++col) {
            Cell &c = m_cells[anchorOf(col, row)];
            c.color = bgr;
            c.hasColor = true;
        }
    if (!r.isEmpty())
        rangeChanged(r.left(), r.top(), r.right(), r.bottom());
}

// The cell falls back to the default that data() picks: the button colour when fixed, otherwise
// white.
void StringGrid::clearColor(int col, int row)
{
    if (!inRange(col, row))
        return;
    m_cells[anchorOf(col, row)].hasColor = false;
    cellChanged(col, row);
}

// No value means either a cell without a colour of its own or a position outside the grid.
std::optional<BgrColor> StringGrid::color(int col, int row) const
{
    if (!inRange(col, row))
        return std::nullopt;
    const Cell &c = m_cells[anchorOf(col, row)];
    if (!c.hasColor)
        return std::nullopt;
    return c.color;
}

void StringGrid::setAlignment(int col, int row, Align align)
{
    setAlignment(QRect(col, row, 1, 1), align);
}

void StringGrid::setAlignment(const QRect &cells, Align align)
{
    const QRect r = cells.intersected(QRect(0, 0, m_cols, m_rows));
    for (int row = r.top(); row <= r.bottom(); ++row)
        for (int col = r.left(); col <= r.right(); ++col) {
            Cell &c = m_cells[anchorOf(col, row)];
            c.align = align;
            c.hasAlign = true;
        }
    if (!r.isEmpty())
        rangeChanged(r.left(), r.top(), r.right(), r.bottom());
}

void StringGrid::setDefaultAlignment(Align align)
{
    m_defaultAlign = align;
    rangeChanged(0, 0, m_cols - 1, m_rows - 1);
}

// A provider, when set, overrides both the cell's own alignment and the default, and is asked with
// the anchor's position. Positions outside the grid get the default without asking it.
StringGrid::Align StringGrid::alignment(int col, int row) const
{
    if (!inRange(col, row))
        return m_defaultAlign;
    const int a = anchorOf(col, row);
    if (m_alignProvider)
        return m_alignProvider(a % m_cols, a / m_cols);
    const Cell &c = m_cells[a];
    return c.hasAlign ? c.align : m_defaultAlign;
}

// An empty function removes the provider, and the alignments stored in the cells count again.
void StringGrid::setAlignmentProvider(std::function<Align(int, int)> provider)
{
    m_alignProvider = std::move(provider);
    rangeChanged(0, 0, m_cols - 1, m_rows - 1);
}

// On a cell that already has a box, this just sets its state.
void StringGrid::addCheckBox(int col, int row, bool checked)
{
    if (!inRange(col, row))
        return;
    Cell &c = m_cells[anchorOf(col, row)];
    c.hasCheck = true;
    c.checked = checked;
    cellChanged(col, row);
}

void StringGrid::removeCheckBox(int col, int row)
{
    if (!inRange(col, row))
        return;
    Cell &c = m_cells[anchorOf(col, row)];
    c.hasCheck = false;
    c.checked = false;
    cellChanged(col, row);
}

bool StringGrid::hasCheckBox(int col, int row) const
{
    return inRange(col, row) && m_cells[anchorOf(col, row)].hasCheck;
}

// Does nothing on a cell without a box; it does not create one.
void StringGrid::setChecked(int col, int row, bool checked)
{
    if (!hasCheckBox(col, row))
        return;
    Cell &c = m_cells[anchorOf(col, row)];
    if (c.checked == checked)
        return;
    c.checked = checked;
    cellChanged(col, row);
}

bool StringGrid::isChecked(int col, int row) const
{
    if (!inRange(col, row))
        return false;
    const Cell &c = m_cells[anchorOf(col, row)];
    return c.hasCheck && c.checked;
}

// Hiding leaves rowCount() and the model's indexes alone: a hidden row keeps its number and its
// cells, and only hiddenChanged() tells of it.
void StringGrid::setRowHidden(int row, bool hidden)
{
    if (row < 0 || row >= m_rows || m_rowHidden[row] == hidden)
        return;
    m_rowHidden[row] = hidden;
    emit hiddenChanged();
}

void StringGrid::setColHidden(int col, bool hidden)
{
    if (col < 0 || col >= m_cols || m_colHidden[col] == hidden)
        return;
    m_colHidden[col] = hidden;
    emit hiddenChanged();
}

bool StringGrid::isRowHidden(int row) const
{
    return row >= 0 && row < m_rows && m_rowHidden[row];
}

bool StringGrid::isColHidden(int col) const
{
    return col >= 0 && col < m_cols && m_colHidden[col];
}

void StringGrid::showAllRows()
{
    std::fill(m_rowHidden.begin(), m_rowHidden.end(), false);
    emit hiddenChanged();
}

void StringGrid::showAllCols()
{
    std::fill(m_colHidden.begin(), m_colHidden.end(), false);
    emit hiddenChanged();
}

int StringGrid::displayRowCount() const
{
    return int(std::count(m_rowHidden.begin(), m_rowHidden.end(), false));
}

int StringGrid::displayColCount() const
{
    return int(std::count(m_colHidden.begin(), m_colHidden.end(), false));
}

namespace {

// Gives the real index of the n-th entry not hidden, counting from 0, or -1 when there are too
// few. With the middle one of three hidden, n = 1 gives 2.
int nthShown(const std::vector<bool> &hidden, int n)
{
    if (n < 0)
        return -1;
    // n counts down on shown entries only, because the && skips the decrement for hidden ones.
    for (size_t i = 0; i < hidden.size(); ++i)
        if (!hidden[i] && n-- == 0)
            return int(i);
    return -1;
}

// The inverse of nthShown(): counts the shown entries before this one. With the middle one of
// three hidden, 2 gives 1 and 1 gives -1.
int shownIndex(const std::vector<bool> &hidden, int real)
{
    if (real < 0 || real >= int(hidden.size()) || hidden[real])
        return -1;
    return int(std::count(hidden.begin(), hidden.begin() + real, false));
}

} // namespace

int StringGrid::realRow(int displayRow) const
{
    return nthShown(m_rowHidden, displayRow);
}

int StringGrid::realCol(int displayCol) const
{
    return nthShown(m_colHidden, displayCol);
}

int StringGrid::displayRow(int realRow) const
{
    return shownIndex(m_rowHidden, realRow);
}

int StringGrid::displayCol(int realCol) const
{
    return shownIndex(m_colHidden, realCol);
}

void StringGrid::setDefaultColWidth(int px)
{
    m_defaultColWidth = std::max(px, 0);
    emit sizesChanged();
}

void StringGrid::setDefaultRowHeight(int px)
{
    m_defaultRowHeight = std::max(px, 0);
    emit sizesChanged();
}

void StringGrid::setColWidth(int col, int px)
{
    if (col < 0 || col >= m_cols)
        return;
    // At least 1, since a stored 0 would mean the default width.
    m_colWidth[col] = std::max(px, 1);
    emit sizesChanged();
}

void StringGrid::setRowHeight(int row, int px)
{
    if (row < 0 || row >= m_rows)
        return;
    m_rowHeight[row] = std::max(px, 1);
    emit sizesChanged();
}

// A column outside the grid also gets the default width.
int StringGrid::colWidth(int col) const
{
    if (col < 0 || col >= m_cols || m_colWidth[col] == 0)
        return m_defaultColWidth;
    return m_colWidth[col];
}

int StringGrid::rowHeight(int row) const
{
    if (row < 0 || row >= m_rows || m_rowHeight[row] == 0)
        return m_defaultRowHeight;
    return m_rowHeight[row];
}

StringGrid::UpdateBatch::UpdateBatch(StringGrid &grid) : m_grid(grid)
{
    ++m_grid.m_batch;
}

// Batches nest, and only the last one to end sends the notice, for the whole grid and only if a
// cell changed. Just dataChanged() is held back; the signals for spans, sizes and hidden rows go
// out at once.
StringGrid::UpdateBatch::~UpdateBatch()
{
    if (--m_grid.m_batch == 0 && m_grid.m_batchDirty) {
        // Cleared before the signal, so that a receiver opening a batch of its own starts with a
        // clear flag.
        m_grid.m_batchDirty = false;
        if (m_grid.m_cols > 0 && m_grid.m_rows > 0)
            emit m_grid.dataChanged(m_grid.index(0, 0), m_grid.index(m_grid.m_rows - 1, m_grid.m_cols - 1));
    }
}

void StringGrid::cellChanged(int col, int row)
{
    if (m_batch > 0) {
        m_batchDirty = true;
        return;
    }
    // index() takes the row first, unlike the grid's own methods.
    const QModelIndex i = index(row, col);
    emit dataChanged(i, i);
}

void StringGrid::rangeChanged(int col0, int row0, int col1, int row1)
{
    // In an empty grid, callers that pass m_cols - 1 would ask for column -1.
    if (m_cols == 0 || m_rows == 0)
        return;
    if (m_batch > 0) {
        m_batchDirty = true;
        return;
    }
    emit dataChanged(index(row0, col0), index(row1, col1));
}

// Covered cells of a merged area answer with the anchor's contents.
QVariant StringGrid::data(const QModelIndex &index, int role) const
{
    const int col = index.column();
    const int row = index.row();
    if (!index.isValid() || !inRange(col, row))
        return {};
    const Cell &c = m_cells[anchorOf(col, row)];
    switch (role) {
    case Qt::DisplayRole:
        if (!c.text.contains(u'\r') && !c.text.contains(u'\n'))
            return c.text;
        // For display every kind of break becomes a single LF, while EditRole hands out the text
        // as stored.
        return lines(c.text).join(u'\n');
    case Qt::EditRole:
        return c.text;
    case Qt::BackgroundRole: {
        // White cells are left to the view's white base, which saves a fill per cell.
        const BgrColor bgr = c.hasColor ? c.color : (isFixed(col, row) ? gridcolor::ButtonFace : clWhite);
        if (bgr == clWhite)
            return {};
        return toQColor(bgr);
    }
    case Qt::TextAlignmentRole: {
        Qt::Alignment h = Qt::AlignLeft;
        // Asked through alignment(), so that the provider and the default apply here too.
        switch (alignment(col, row)) {
        case Align::Left:
            h = Qt::AlignLeft;
            break;
        case Align::Center:
            h = Qt::AlignHCenter;
            break;
        case Align::Right:
            h = Qt::AlignRight;
            break;
        }
        return QVariant::fromValue(h | Qt::AlignVCenter);
    }
    case Qt::CheckStateRole:
        // An empty value, unlike Qt::Unchecked, makes the view draw no box at all.
        if (!c.hasCheck)
            return {};
        return c.checked ? Qt::Checked : Qt::Unchecked;
    default:
        return {};
    }
}

// The way in for edits made in the view. Text must pass isCellEditable() and passesInputCheck(),
// which setCell() called directly does not ask; a check box can be switched even in a cell whose
// text is not editable.
bool StringGrid::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const int col = index.column();
    const int row = index.row();
    if (!index.isValid() || !inRange(col, row))
        return false;
    if (role == Qt::EditRole) {
        if (!isCellEditable(col, row))
            return false;
        QString text = value.toString();
        if (!passesInputCheck(col, row, text))
            return false;
        setCell(col, row, text);
        return true;
    }
    if (role == Qt::CheckStateRole && hasCheckBox(col, row)) {
        // Anything but Qt::Checked, the partial state included, counts as not checked.
        setChecked(col, row, value.toInt() == Qt::Checked);
        return true;
    }
    return false;
}

// Fixed cells stay enabled but cannot be selected.
Qt::ItemFlags StringGrid::flags(const QModelIndex &index) const
{
    const int col = index.column();
    const int row = index.row();
    if (!index.isValid() || !inRange(col, row))
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled;
    if (!isFixed(col, row))
        f |= Qt::ItemIsSelectable;
    if (isCellEditable(col, row))
        f |= Qt::ItemIsEditable;
    if (hasCheckBox(col, row))
        f |= Qt::ItemIsUserCheckable;
    return f;
}

} // namespace zv::platform
