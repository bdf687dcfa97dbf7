#pragma once

// The grid of every form as a model without a widget; platform/forms/stringgridview.h
// shows it and turns the user's edits, Enter, clicks and clipboard keys into the form
// events (writes by code raise none).  The clipboard commands write only cells that take
// clipboard input (takesClipboardInput), so a sheet's headings, averages and computed
// cells survive "select all, paste"; Enter after an edit moves to nextInputCell (down the
// column past labels and computed cells, then to the top of the next column).

#include "platform/colors.h"

#include <QAbstractTableModel>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace zv::platform {

// Grid colours besides those of platform/colors.h, as $BBGGRR values.
namespace gridcolor {
inline constexpr BgrColor MoneyGreen = 0xC0DCC0;
// Headings without a colour of their own.
inline constexpr BgrColor ButtonFace = 0xF0F0F0;

// The colour of red, green and blue parts ("red 164, green 240, blue 177").
constexpr BgrColor rgb(int red, int green, int blue)
{
    return BgrColor(red & 0xFF) | BgrColor(green & 0xFF) << 8 | BgrColor(blue & 0xFF) << 16;
}
} // namespace gridcolor

// The grid of the forms, without a widget: a table of cell texts addressed by
// (column, row) from 0, with the heading rows and columns, merged cells, colours,
// alignment, check boxes, hidden rows and columns, the current cell and the selection.
// Calculations read and write cells here; the view (forms/stringgridview.h) shows it.
//
// Cell access uses real indices: hidden rows and columns keep their place and their
// text.  displayRow()/realRow() (and the column pair) map between the real index and
// the index among the rows as displayed, which is how some calculations count.
//
// Merged cells: a span has its text and attributes in its top-left cell; reading any
// cell of the span gives that text, writing any cell of it writes the top-left cell.
//
// Writes by code change cells and notify the view (dataChanged) but raise none of the
// form events (edit committed, Enter, key, click); only the view raises those.
class StringGrid : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Align { Left, Center, Right };

    struct Span {
        int col = 0;
        int row = 0;
        int cols = 1;
        int rows = 1;
    };

    explicit StringGrid(int cols = 5, int rows = 5, QObject *parent = nullptr);
    ~StringGrid() override;

    // Size.  Growing keeps every cell; shrinking drops the cells beyond the new size,
    // spans that no longer fit and the hidden marks of removed rows and columns.
    int colCount() const { return m_cols; }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    void setColCount(int cols);
    void setRowCount(int rows);
    void setSize(int cols, int rows);

    // Heading rows and columns at the top and the left: never selected, kept in view.
    int fixedRows() const { return m_fixedRows; }
    int fixedCols() const { return m_fixedCols; }
    void setFixedRows(int rows);
    void setFixedCols(int cols);
    bool isFixed(int col, int row) const { return col < m_fixedCols || row < m_fixedRows; }

    // Cell text.  Out-of-range reads give an empty text, out-of-range writes are ignored.
    QString cell(int col, int row) const;
    void setCell(int col, int row, const QString &text);
    // Empties every cell text (attributes, spans and check boxes stay).
    void clearTexts();
    // Empties the texts of the rectangle (clipped to the grid).
    void clearTexts(const QRect &cells);

    // Multi-line text: CR, LF, "CR LF" and "LF CR" each break a line.
    static QStringList lines(const QString &text);

    // Merged cells.  A span over cells already in another span replaces that span.
    void mergeCells(int col, int row, int cols, int rows);
    void splitCell(int col, int row);
    void splitAllCells();
    bool isMerged(int col, int row) const;
    // The span that holds (col, row); a single cell gives a 1 x 1 span.
    Span spanAt(int col, int row) const;
    std::vector<Span> spans() const;

    // Background colour ($BBGGRR).  Cells without a colour of their own show the
    // grid's default: white, headings grey.
    void setColor(int col, int row, BgrColor bgr);
    void setColor(const QRect &cells, BgrColor bgr);
    void clearColor(int col, int row);
    std::optional<BgrColor> color(int col, int row) const;

    // Horizontal alignment; every cell is centred vertically.  Order of precedence:
    // the alignment provider, the cell's own alignment, the grid's default.
    void setAlignment(int col, int row, Align align);
    void setAlignment(const QRect &cells, Align align);
    void setDefaultAlignment(Align align);
    Align alignment(int col, int row) const;
    // Asked for every cell when set (an empty function removes it).
    void setAlignmentProvider(std::function<Align(int col, int row)> provider);

    // Check boxes in cells.
    void addCheckBox(int col, int row, bool checked = false);
    void removeCheckBox(int col, int row);
    bool hasCheckBox(int col, int row) const;
    void setChecked(int col, int row, bool checked);
    // False for a cell without a check box.
    bool isChecked(int col, int row) const;

    // Typing.  A grid may refuse typing as a whole and single cells may differ from the
    // grid.  Headings never take typing.
    void setEditable(bool editable);
    bool isEditable() const { return m_editable; }
    void setCellEditable(int col, int row, bool editable);
    void setCellEditable(const QRect &cells, bool editable);
    void resetCellEditable(int col, int row);
    bool isCellEditable(int col, int row) const;

    // Input by the clipboard commands (paste, cut, delete).  They write only the cells
    // the user fills: by default the cells that take typing.  A cell may be marked to
    // take pasted input although typing is refused (a grid filled by paste only), or to
    // refuse it although typing is allowed (a label or a value the sheet computes), so
    // that selecting everything and pasting never overwrites what the sheet shows
    // itself.  Headings never take input.
    void setClipboardInput(const QRect &cells, bool input);
    void resetClipboardInput(const QRect &cells);
    bool takesClipboardInput(int col, int row) const;
    // The same for the grid as a whole: cells without a mark of their own take (or
    // refuse) clipboard input whatever their typing, cells added later included, so a
    // grid that grows keeps taking paste in its new cells.
    void setClipboardInput(bool input);

    // Typed and pasted texts pass the input check before a cell takes them: it gets the
    // cell and the text and returns "" to take the text, which it may rewrite first (a
    // form storing one spelling of a value), or the message saying why the text is
    // refused.  A refused text is not stored, the cell keeps what it held, and
    // inputRefused carries the message (the view shows it).  Writes by code and the
    // emptying commands (cut, delete) are not checked.  An empty function removes it.
    using InputCheck = std::function<QString(int col, int row, QString &text)>;
    void setInputCheck(InputCheck check) { m_inputCheck = std::move(check); }

    // A cell the user fills by typing: displayed, taking typing and clipboard input, and
    // the top-left cell of its span.
    bool isInputCell(int col, int row) const;
    // Where Enter goes from (col, row): the next input cell below in the same column, and
    // past the last one the first input cell of the next column that has one.  None when
    // no input cell follows.
    std::optional<QPoint> nextInputCell(int col, int row) const;

    // Hidden rows and columns keep their texts; the view does not show them.
    void setRowHidden(int row, bool hidden);
    void setColHidden(int col, bool hidden);
    bool isRowHidden(int row) const;
    bool isColHidden(int col) const;
    void showAllRows();
    void showAllCols();
    int displayRowCount() const;
    int displayColCount() const;
    // Real index of the n-th displayed row (column); -1 when out of range.
    int realRow(int displayRow) const;
    int realCol(int displayCol) const;
    // Displayed index of a real row (column); -1 when it is hidden or out of range.
    int displayRow(int realRow) const;
    int displayCol(int realCol) const;

    // Sizes in pixels for the view (a width or height of 1 is kept as 1).
    void setDefaultColWidth(int px);
    void setDefaultRowHeight(int px);
    void setColWidth(int col, int px);
    void setRowHeight(int row, int px);
    int colWidth(int col) const;
    int rowHeight(int row) const;
    int defaultColWidth() const { return m_defaultColWidth; }
    int defaultRowHeight() const { return m_defaultRowHeight; }

    // Current cell and selection rectangle (x = column, y = row), in real indices.
    // Setting the current cell makes it the whole selection.
    int currentCol() const { return m_curCol; }
    int currentRow() const { return m_curRow; }
    void setCurrentCell(int col, int row);
    QRect selection() const { return m_selection; }
    // The current cell moves to the rectangle's top-left corner when outside it.
    void setSelection(const QRect &cells);
    // The view reports the user's moves here (no form event is raised by it).
    void setCursorFromView(int col, int row, const QRect &cells);

    // Clipboard commands on the model, with the clipboard as text.
    // The selection as text: displayed cells only, tab between cells, CR LF between rows.
    QString selectionText() const;
    QString cutSelection();
    // Pastes a block (tab-separated cells, rows broken by CR LF, LF or CR) with its
    // first cell at the current cell, over displayed rows and columns, dropping what
    // falls outside the grid; cells that take no clipboard input keep their text.
    // An empty text pastes nothing.
    void pasteText(const QString &text);
    // The forms' paste command.  A single copied value is pasted at every displayed
    // cell of the selection, so it fills the whole selection.  A block of several cells
    // is pasted once, with its first cell at the selection's top-left cell: pasting it
    // again at every cell, each paste overwriting the one before, would leave wrong
    // values inside the selection and spill the block past its right and bottom edges.
    // Current cell and selection are the same afterwards.
    void pasteAtEverySelectedCell(const QString &text);
    // Empties every displayed input cell of the selection.
    void clearSelectionCells();

    // Groups many writes into one change notice for the view.
    class UpdateBatch {
    public:
        explicit UpdateBatch(StringGrid &grid);
        ~UpdateBatch();
        UpdateBatch(const UpdateBatch &) = delete;
        UpdateBatch &operator=(const UpdateBatch &) = delete;

    private:
        StringGrid &m_grid;
    };

    // QAbstractItemModel
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
    void spansChanged();
    void hiddenChanged();
    void sizesChanged();
    void fixedChanged();
    void cursorChanged();
    // The input check refused a typed or pasted text for (col, row).
    void inputRefused(int col, int row, const QString &message);

private:
    struct Cell {
        QString text;
        BgrColor color = 0;
        bool hasColor = false;
        bool hasAlign = false;
        bool hasCheck = false;
        bool checked = false;
        qint8 editable = -1; // -1 as the grid, 0 no, 1 yes
        qint8 input = -1;    // clipboard input: -1 as typing, 0 no, 1 yes
        Align align = Align::Left;
    };

    bool inRange(int col, int row) const { return col >= 0 && row >= 0 && col < m_cols && row < m_rows; }
    int indexOf(int col, int row) const { return row * m_cols + col; }
    // The top-left cell of the span that holds (col, row), as an index into m_cells.
    int anchorOf(int col, int row) const { return m_anchor[indexOf(col, row)]; }
    void resize(int cols, int rows);
    void rebuildAnchors();
    // Points the cells of a span at its top-left cell (merged) or each at itself.
    void anchorSpan(const Span &s, bool merged);
    void cellChanged(int col, int row);
    void rangeChanged(int col0, int row0, int col1, int row1);
    void clampCursor();
    // Runs the input check on a text for (col, row): true when the cell takes it (text
    // as the check left it); false after inputRefused.
    bool passesInputCheck(int col, int row, QString &text);
    std::vector<int> displayedRowsIn(int row0, int row1) const;
    std::vector<int> displayedColsIn(int col0, int col1) const;

    int m_cols = 0;
    int m_rows = 0;
    std::vector<Cell> m_cells;
    std::vector<int> m_anchor;
    std::vector<Span> m_spans;
    std::vector<bool> m_rowHidden;
    std::vector<bool> m_colHidden;
    std::vector<int> m_colWidth; // 0 = default
    std::vector<int> m_rowHeight;
    int m_defaultColWidth = 64;
    int m_defaultRowHeight = 24;
    int m_fixedRows = 1;
    int m_fixedCols = 1;
    bool m_editable = false;
    qint8 m_clipboardInput = -1; // -1 as typing, 0 no, 1 yes
    Align m_defaultAlign = Align::Left;
    std::function<Align(int, int)> m_alignProvider;
    InputCheck m_inputCheck;
    int m_curCol = 1;
    int m_curRow = 1;
    QRect m_selection{1, 1, 1, 1};
    int m_batch = 0;
    bool m_batchDirty = false;
};

} // namespace zv::platform
