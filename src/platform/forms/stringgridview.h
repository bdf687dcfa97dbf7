#pragma once

#include "platform/stringgrid.h"

#include <QPointer>
#include <QTableView>

class QAction;
class QLineEdit;
class QMenu;

namespace zv::platform::forms {

class GridDelegate;
class FrozenPane;

// The widget of a grid: a QTableView over a StringGrid.  It follows the grid's spans,
// hidden rows and columns, sizes in pixels, heading rows and columns (kept in view
// while the cells scroll), current cell and selection.
//
// Events for the forms, raised only by the user's actions, never by writes from code:
//   editCommitted  an in-place edit ended with its text stored in the grid;
//   enterPressed   Enter or Return, after the edit (if any) was committed;
//   keyReleased    a key released in the grid or in its editor, with its Qt key code;
//   cellSelected   the user moved the current cell;
//   cellClicked    a click on a cell.
//
// Clipboard: the four commands copy, cut, paste (StringGrid::pasteAtEverySelectedCell)
// and delete run on the grid with the system clipboard.  The pop-up menu items and the
// keyboard shortcuts trigger the same actions, and every command ends with
// clipboardCommandDone, so a form recomputes after a paste by shortcut exactly as
// after one from the menu.  The keys work when switched on (setClipboardShortcuts) and
// for every command of the pop-up menu: a key shown beside an item runs it (any item a
// form adds with a key of its own too).  The Delete key always runs the delete command.  The commands
// that write (cut, paste, delete) change only the cells that take clipboard input
// (StringGrid::takesClipboardInput).
//
// A text the grid's input check refuses (StringGrid::setInputCheck) is shown in an error
// box once the edit is over: at Enter, which then leaves the current cell where it is so
// the value can be typed again, after a paste, or else as soon as the events of the edit
// are done.  Refusals of one paste share one box.
class StringGridView : public QTableView {
    Q_OBJECT
public:
    enum class ClipboardCommand { Copy, Cut, Paste, Delete };
    Q_ENUM(ClipboardCommand)

    // With a grid of its own (5 x 5, one heading row and column).
    explicit StringGridView(QWidget *parent = nullptr);
    ~StringGridView() override;

    StringGrid &grid() const { return *m_grid; }
    // Shows another grid (not owned); when it is destroyed the view shows its own again.
    void setGrid(StringGrid *grid);

    // Enter (after the commit and enterPressed) moves the current cell to the next input
    // cell (StringGrid::nextInputCell): down the column, then to the top of the next one.
    // On by default, so that values typed row by row each land in a cell of their own.
    void setEnterMovesDown(bool on) { m_enterMovesDown = on; }
    // Selection of a rectangle of cells (otherwise a single cell).
    void setRangeSelect(bool on);
    // Ctrl+C, Ctrl+X, Ctrl+V run the clipboard commands, also those not in the pop-up
    // menu (which run by their keys in any case).
    void setClipboardShortcuts(bool on) { m_clipboardShortcuts = on; }
    // No input method (Japanese conversion) in this grid and its editor from now on.
    void switchInputMethodOff();
    bool isInputMethodOff() const { return m_imeOff; }

    // The pop-up menu shown on a right click when it holds any item.  Forms add the
    // clipboard actions and items of their own.
    QMenu *popupMenu() const { return m_popup; }
    QAction *clipboardAction(ClipboardCommand command) const;
    void addClipboardCommandsToPopup(std::initializer_list<ClipboardCommand> commands);
    void runClipboardCommand(ClipboardCommand command);

    // Scrolls so that the row is the first one under the heading rows (a page of a
    // test sheet brought to the top); topRow() is the row shown there now.
    void setTopRow(int row);
    int topRow() const;

    // The width that shows every visible column whole (each at least as wide as its
    // widest text) with the frame and a vertical scroll bar; forms size the grid by it.
    int naturalWidth() const;

    // Stores the text of an edit still open into its cell (through the input check, with
    // editCommitted) and closes the editor, as leaving the cell does; false when no edit
    // was open.  A form closing calls it, so a value typed last is not lost with the form.
    bool commitOpenEdit();

    // Selects every cell below and right of the headings (Ctrl+A), when the view selects
    // ranges.
    void selectAll() override;

    // Scrolls as QTableView does, then keeps the cell out from under the heading bands.
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;

signals:
    void editCommitted(int col, int row);
    void enterPressed();
    void keyReleased(int key);
    void cellSelected(int col, int row);
    void cellClicked(int col, int row);
    void clipboardCommandDone(zv::platform::forms::StringGridView::ClipboardCommand command);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void updateGeometries() override;
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QList<int> &roles = QList<int>()) override;

private:
    void attach();
    void syncSpans();
    void syncHidden();
    void syncSizes();
    void syncWidths();
    int textWidthOfColumn(int col) const;
    int shownColumnWidth(int col) const;
    void syncCursor();
    void layoutPanes();
    int fixedHeight() const;
    int fixedWidth() const;
    void pressEnter();
    // The pop-up menu's item (or clipboard command switched on) a key press runs; nullptr
    // when none.
    QAction *actionOfKey(QKeyEvent *event) const;
    void editorCommitted(const QModelIndex &index);
    // The editor of the edit open now; nullptr when none is.
    QLineEdit *openEditor() const;
    void inputRefused(const QString &message);
    // Shows the refusals not shown yet; true when there were any.
    bool showRefusals();

    StringGrid *m_grid = nullptr;
    StringGrid *m_ownGrid = nullptr;
    GridDelegate *m_delegate = nullptr;
    FrozenPane *m_top = nullptr;
    FrozenPane *m_left = nullptr;
    FrozenPane *m_corner = nullptr;
    QMenu *m_popup = nullptr;
    QAction *m_actions[4] = {};
    QList<QMetaObject::Connection> m_connections;
    bool m_enterMovesDown = true;
    bool m_clipboardShortcuts = false;
    bool m_imeOff = false;
    bool m_syncing = false;
    QStringList m_refusals;
};

} // namespace zv::platform::forms
