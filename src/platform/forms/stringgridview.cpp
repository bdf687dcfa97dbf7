#include "platform/forms/stringgridview.h"

#include "platform/dialogs.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace zv::platform::forms {

// Draws the cells: a text wider or taller than its cell in a smaller font, so that a
// heading or value is read whole instead of cut off with an ellipsis.
class FitTextDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt = option;
        const QString text = index.data(Qt::DisplayRole).toString();
        if (!text.isEmpty()) {
            const QStringList lines = text.split(u'\n');
            const QFontMetricsF fm(opt.font);
            qreal width = 0;
            for (const QString &line : lines)
                width = std::max(width, fm.horizontalAdvance(line));
            const qreal height = fm.height() * lines.size();
            qreal room = opt.rect.width() - 8; // the style's text margins
            if (index.data(Qt::CheckStateRole).isValid())
                room -= 20;
            const qreal scale = std::min(width > room && width > 0 ? room / width : 1.0,
                                         height > opt.rect.height() && height > 0 ? opt.rect.height() / height : 1.0);
            if (scale < 1.0 && opt.font.pointSizeF() > 0) {
                opt.font.setPointSizeF(std::max(opt.font.pointSizeF() * scale, 5.0));
                opt.fontMetrics = QFontMetrics(opt.font);
            }
        }
        QStyledItemDelegate::paint(painter, opt, index);
    }
};

// Editors of the grid's cells.  Enter commits the edit at once (not queued, as Qt's
// own delegate does) so that the form sees the stored text before the Enter event, and
// key releases in the editor become the grid's key events.
class GridDelegate : public FitTextDelegate {
    Q_OBJECT
public:
    explicit GridDelegate(StringGridView *view) : FitTextDelegate(view), m_view(view) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (editor && m_view->isInputMethodOff()) {
            editor->setAttribute(Qt::WA_InputMethodEnabled, false);
            editor->setInputMethodHints(Qt::ImhPreferLatin | Qt::ImhNoPredictiveText);
        }
        return editor;
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        QStyledItemDelegate::setModelData(editor, model, index);
        emit committed(index);
    }

signals:
    void committed(const QModelIndex &index) const;
    void enterInEditor();
    void keyReleasedInEditor(int key);

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        auto *editor = qobject_cast<QWidget *>(object);
        if (editor && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                emit enterInEditor();
                return true;
            }
        }
        if (editor && event->type() == QEvent::KeyRelease) {
            emit keyReleasedInEditor(static_cast<QKeyEvent *>(event)->key());
            return true;
        }
        return FitTextDelegate::eventFilter(object, event);
    }

private:
    StringGridView *m_view;
};

// A band of the heading rows or columns laid over the grid's viewport: the same
// model and geometry, scrolled with the grid along one axis only.
class FrozenPane : public QTableView {
    Q_OBJECT
public:
    explicit FrozenPane(StringGridView *main) : QTableView(main), m_main(main)
    {
        setFocusPolicy(Qt::NoFocus);
        horizontalHeader()->hide();
        verticalHeader()->hide();
        horizontalHeader()->setMinimumSectionSize(0);
        verticalHeader()->setMinimumSectionSize(0);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollMode(ScrollPerPixel);
        setVerticalScrollMode(ScrollPerPixel);
        setFrameShape(QFrame::NoFrame);
        setEditTriggers(NoEditTriggers);
        setSelectionMode(NoSelection);
        setWordWrap(false);
    }

protected:
    void wheelEvent(QWheelEvent *event) override { QCoreApplication::sendEvent(m_main->viewport(), event); }

private:
    StringGridView *m_main;
};

StringGridView::StringGridView(QWidget *parent) : QTableView(parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerPixel);
    setSelectionBehavior(SelectItems);
    setSelectionMode(SingleSelection);
    setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed);
    setWordWrap(false);
    // Cells without a colour of their own are white, whatever the style's base colour.
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::white);
    setPalette(pal);

    m_delegate = new GridDelegate(this);
    setItemDelegate(m_delegate);
    connect(m_delegate, &GridDelegate::committed, this, &StringGridView::editorCommitted);
    connect(m_delegate, &GridDelegate::enterInEditor, this, &StringGridView::pressEnter);
    connect(m_delegate, &GridDelegate::keyReleasedInEditor, this, &StringGridView::keyReleased);

    m_top = new FrozenPane(this);
    m_left = new FrozenPane(this);
    m_corner = new FrozenPane(this);
    // The heading bands draw alike but edit nothing, so they have a delegate of their own
    // (a shared one would send them the grid's editor events).
    for (FrozenPane *pane : {m_top, m_left, m_corner})
        pane->setItemDelegate(new FitTextDelegate(pane));
    for (FrozenPane *pane : {m_top, m_left, m_corner})
        connect(pane, &QAbstractItemView::clicked, this,
                [this](const QModelIndex &i) { emit cellClicked(i.column(), i.row()); });
    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex &i) { emit cellClicked(i.column(), i.row()); });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, m_top->horizontalScrollBar(), &QScrollBar::setValue);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, m_left->verticalScrollBar(), &QScrollBar::setValue);

    m_popup = new QMenu(this);
    const QString captions[4] = {QStringLiteral("コピー(&C)"), QStringLiteral("切り取り(&X)"),
                                 QStringLiteral("貼り付け(&V)"), QStringLiteral("削除(&D)")};
    const QKeySequence keys[4] = {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste, QKeySequence()};
    for (int i = 0; i < 4; ++i) {
        m_actions[i] = new QAction(captions[i], this);
        m_actions[i]->setShortcut(keys[i]);
        m_actions[i]->setShortcutContext(Qt::WidgetShortcut);
        const auto command = ClipboardCommand(i);
        connect(m_actions[i], &QAction::triggered, this, [this, command] { runClipboardCommand(command); });
    }
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        if (!m_popup->isEmpty())
            m_popup->popup(viewport()->mapToGlobal(pos));
    });

    m_ownGrid = new StringGrid(5, 5, this);
    setGrid(m_ownGrid);
}

StringGridView::~StringGridView() = default;

void StringGridView::setGrid(StringGrid *grid)
{
    if (!grid || grid == m_grid)
        return;
    for (const auto &c : m_connections)
        disconnect(c);
    m_connections.clear();
    m_grid = grid;
    setModel(grid);
    for (FrozenPane *pane : {m_top, m_left, m_corner})
        pane->setModel(grid);
    // Connected after the views took the model: a destroyed grid is first dropped by
    // each view itself, so that taking the own grid then detaches nothing from an object
    // that is no longer a model.
    if (grid != m_ownGrid)
        m_connections << connect(grid, &QObject::destroyed, this, [this] {
            m_grid = nullptr;
            setGrid(m_ownGrid);
        });
    attach();
}

void StringGridView::attach()
{
    StringGrid *g = m_grid;
    m_connections << connect(g, &StringGrid::spansChanged, this, &StringGridView::syncSpans)
                  << connect(g, &StringGrid::hiddenChanged, this, &StringGridView::syncHidden)
                  << connect(g, &StringGrid::sizesChanged, this, &StringGridView::syncSizes)
                  << connect(g, &StringGrid::fixedChanged, this, &StringGridView::layoutPanes)
                  << connect(g, &StringGrid::cursorChanged, this, &StringGridView::syncCursor)
                  << connect(g, &StringGrid::inputRefused, this,
                             [this](int, int, const QString &message) { inputRefused(message); })
                  << connect(g, &QAbstractItemModel::dataChanged, this, &StringGridView::syncWidths)
                  << connect(g, &QAbstractItemModel::modelReset, this, [this] {
                         syncSpans();
                         syncHidden();
                         syncSizes();
                         syncCursor();
                     });
    syncSpans();
    syncHidden();
    syncSizes();
    syncCursor();
}

void StringGridView::syncSpans()
{
    for (QTableView *v : std::initializer_list<QTableView *>{this, m_top, m_left, m_corner}) {
        v->clearSpans();
        for (const StringGrid::Span &s : m_grid->spans())
            v->setSpan(s.row, s.col, s.rows, s.cols);
    }
}

void StringGridView::syncHidden()
{
    for (QTableView *v : std::initializer_list<QTableView *>{this, m_top, m_left, m_corner}) {
        for (int r = 0; r < m_grid->rowCount(); ++r)
            v->setRowHidden(r, m_grid->isRowHidden(r));
        for (int c = 0; c < m_grid->colCount(); ++c)
            v->setColumnHidden(c, m_grid->isColHidden(c));
    }
    layoutPanes();
}

void StringGridView::syncSizes()
{
    for (QTableView *v : std::initializer_list<QTableView *>{this, m_top, m_left, m_corner}) {
        v->verticalHeader()->setDefaultSectionSize(m_grid->defaultRowHeight());
        v->horizontalHeader()->setDefaultSectionSize(m_grid->defaultColWidth());
        for (int r = 0; r < m_grid->rowCount(); ++r)
            v->setRowHeight(r, m_grid->rowHeight(r));
    }
    syncWidths();
}

int StringGridView::textWidthOfColumn(int col) const
{
    const QFontMetrics fm(font());
    int widest = 0;
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        // A merged cell spreads its text over several columns: it sizes none of them.
        const StringGrid::Span span = m_grid->spanAt(col, r);
        if (span.cols > 1)
            continue;
        const QModelIndex index = m_grid->index(r, col);
        const QString text = index.data(Qt::DisplayRole).toString();
        if (text.isEmpty())
            continue;
        int width = 0;
        for (const QString &line : text.split(u'\n'))
            width = std::max(width, fm.horizontalAdvance(line));
        width += 8; // the style's text margins
        if (index.data(Qt::CheckStateRole).isValid())
            width += 20;
        widest = std::max(widest, width);
    }
    return widest;
}

int StringGridView::shownColumnWidth(int col) const
{
    const int width = m_grid->colWidth(col);
    // A column collapsed on purpose (a pixel or two) stays so.
    if (width <= 2)
        return width;
    return std::max(width, textWidthOfColumn(col));
}

void StringGridView::syncWidths()
{
    // A column is never narrower than its widest text at the grid's font, so every
    // cell is read whole at its normal size.
    for (int c = 0; c < m_grid->colCount(); ++c) {
        const int width = shownColumnWidth(c);
        for (QTableView *v : std::initializer_list<QTableView *>{this, m_top, m_left, m_corner})
            if (v->columnWidth(c) != width)
                v->setColumnWidth(c, width);
    }
    layoutPanes();
}

int StringGridView::naturalWidth() const
{
    int width = 2 * frameWidth();
    if (verticalHeader()->isVisible())
        width += verticalHeader()->width();
    for (int c = 0; c < m_grid->colCount(); ++c)
        if (!m_grid->isColHidden(c))
            width += shownColumnWidth(c);
    if (verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        width += verticalScrollBar()->sizeHint().width();
    return width;
}

void StringGridView::syncCursor()
{
    if (!selectionModel())
        return;
    const QModelIndex cur = m_grid->index(m_grid->currentRow(), m_grid->currentCol());
    const QRect sel = m_grid->selection();
    m_syncing = true;
    selectionModel()->setCurrentIndex(cur, QItemSelectionModel::NoUpdate);
    if (!sel.isEmpty())
        selectionModel()->select(
            QItemSelection(m_grid->index(sel.top(), sel.left()), m_grid->index(sel.bottom(), sel.right())),
            QItemSelectionModel::ClearAndSelect);
    m_syncing = false;
}

int StringGridView::fixedHeight() const
{
    int h = 0;
    for (int r = 0; r < std::min(m_grid->fixedRows(), m_grid->rowCount()); ++r)
        if (!m_grid->isRowHidden(r))
            h += rowHeight(r);
    return h;
}

int StringGridView::fixedWidth() const
{
    int w = 0;
    for (int c = 0; c < std::min(m_grid->fixedCols(), m_grid->colCount()); ++c)
        if (!m_grid->isColHidden(c))
            w += columnWidth(c);
    return w;
}

void StringGridView::layoutPanes()
{
    if (!m_grid)
        return;
    const QRect vp = viewport()->geometry();
    const int h = std::min(fixedHeight(), vp.height());
    const int w = std::min(fixedWidth(), vp.width());
    m_top->setGeometry(vp.x(), vp.y(), vp.width(), h);
    m_left->setGeometry(vp.x(), vp.y(), w, vp.height());
    m_corner->setGeometry(vp.x(), vp.y(), w, h);
    m_top->setVisible(h > 0);
    m_left->setVisible(w > 0);
    m_corner->setVisible(h > 0 && w > 0);
    m_top->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
    m_left->verticalScrollBar()->setValue(verticalScrollBar()->value());
    m_corner->raise();
}

void StringGridView::updateGeometries()
{
    QTableView::updateGeometries();
    layoutPanes();
}

void StringGridView::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    layoutPanes();
}

void StringGridView::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    QTableView::scrollTo(index, hint);
    if (!index.isValid() || !m_grid)
        return;
    // Keep the cell out from under the heading bands.
    const QRect r = visualRect(index);
    if (index.row() >= m_grid->fixedRows() && r.top() < fixedHeight())
        verticalScrollBar()->setValue(verticalScrollBar()->value() - (fixedHeight() - r.top()));
    if (index.column() >= m_grid->fixedCols() && r.left() < fixedWidth())
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - (fixedWidth() - r.left()));
}

void StringGridView::setTopRow(int row)
{
    if (row < 0 || row >= m_grid->rowCount())
        return;
    verticalScrollBar()->setValue(verticalHeader()->sectionPosition(row) - fixedHeight());
}

int StringGridView::topRow() const
{
    return rowAt(fixedHeight());
}

QModelIndex StringGridView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex next = QTableView::moveCursor(action, modifiers);
    if (next.isValid() && m_grid->isFixed(next.column(), next.row()))
        return currentIndex();
    return next;
}

void StringGridView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (m_syncing || !current.isValid())
        return;
    m_grid->setCursorFromView(current.column(), current.row(), m_grid->selection());
    emit cellSelected(current.column(), current.row());
}

void StringGridView::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    QTableView::selectionChanged(selected, deselected);
    if (m_syncing)
        return;
    QRect box;
    for (const QItemSelectionRange &range : selectionModel()->selection())
        box |= QRect(QPoint(range.left(), range.top()), QPoint(range.right(), range.bottom()));
    const QModelIndex cur = currentIndex();
    m_grid->setCursorFromView(cur.isValid() ? cur.column() : -1, cur.isValid() ? cur.row() : -1, box);
}

void StringGridView::selectAll()
{
    if (selectionMode() != ContiguousSelection && selectionMode() != ExtendedSelection &&
        selectionMode() != MultiSelection)
        return;
    const StringGrid &g = *m_grid;
    m_grid->setSelection(
        QRect(g.fixedCols(), g.fixedRows(), g.colCount() - g.fixedCols(), g.rowCount() - g.fixedRows()));
}

void StringGridView::setRangeSelect(bool on)
{
    setSelectionMode(on ? ContiguousSelection : SingleSelection);
}

void StringGridView::switchInputMethodOff()
{
    m_imeOff = true;
    setAttribute(Qt::WA_InputMethodEnabled, false);
    for (QLineEdit *editor : viewport()->findChildren<QLineEdit *>())
        editor->setAttribute(Qt::WA_InputMethodEnabled, false);
}

QAction *StringGridView::clipboardAction(ClipboardCommand command) const
{
    return m_actions[int(command)];
}

void StringGridView::addClipboardCommandsToPopup(std::initializer_list<ClipboardCommand> commands)
{
    for (ClipboardCommand c : commands)
        m_popup->addAction(clipboardAction(c));
}

void StringGridView::runClipboardCommand(ClipboardCommand command)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    switch (command) {
    case ClipboardCommand::Copy:
        clipboard->setText(m_grid->selectionText());
        break;
    case ClipboardCommand::Cut:
        clipboard->setText(m_grid->cutSelection());
        break;
    case ClipboardCommand::Paste:
        m_grid->pasteAtEverySelectedCell(clipboard->text());
        break;
    case ClipboardCommand::Delete:
        m_grid->clearSelectionCells();
        break;
    }
    showRefusals();
    emit clipboardCommandDone(command);
}

QLineEdit *StringGridView::openEditor() const
{
    if (state() != EditingState)
        return nullptr;
    // A closed editor is hidden until it is deleted.
    for (QLineEdit *editor : viewport()->findChildren<QLineEdit *>())
        if (!editor->isHidden())
            return editor;
    return nullptr;
}

bool StringGridView::commitOpenEdit()
{
    QLineEdit *editor = openEditor();
    if (!editor)
        return false;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
}

void StringGridView::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles)
{
    // A notice over several cells (a sheet retitled as it is activated again, a batch of
    // writes) makes the view put the stored text of every cell in it back into its
    // editor, which would drop what is being typed: the open editor keeps its text.  A
    // write to the edited cell alone still reaches the editor.
    QLineEdit *editor = topLeft != bottomRight ? openEditor() : nullptr;
    const QString typed = editor ? editor->text() : QString();
    QTableView::dataChanged(topLeft, bottomRight, roles);
    if (editor && editor->text() != typed)
        editor->setText(typed);
}

void StringGridView::editorCommitted(const QModelIndex &index)
{
    emit editCommitted(index.column(), index.row());
}

void StringGridView::inputRefused(const QString &message)
{
    // Not shown here: the refusal comes while the editor is still open, and a message
    // box taking the focus from it would commit the same text once more.
    if (m_refusals.isEmpty())
        QMetaObject::invokeMethod(
            this, [this] { showRefusals(); }, Qt::QueuedConnection);
    if (!m_refusals.contains(message))
        m_refusals << message;
}

bool StringGridView::showRefusals()
{
    if (m_refusals.isEmpty())
        return false;
    const QString text = m_refusals.join(QStringLiteral("\n\n"));
    m_refusals.clear();
    showError(text);
    return true;
}

void StringGridView::pressEnter()
{
    // The editor is closed by now.  A refused text leaves the current cell where it is.
    const bool refused = showRefusals();
    emit enterPressed();
    if (!m_enterMovesDown || refused)
        return;
    const QModelIndex cur = currentIndex();
    if (!cur.isValid())
        return;
    if (const std::optional<QPoint> next = m_grid->nextInputCell(cur.column(), cur.row()))
        setCurrentIndex(m_grid->index(next->y(), next->x()));
}

QAction *StringGridView::actionOfKey(QKeyEvent *event) const
{
    // The clipboard commands answer to every key the platform gives them (Ctrl+V and
    // Shift+Insert) when they are switched on or shown in the pop-up menu.
    for (ClipboardCommand c : {ClipboardCommand::Copy, ClipboardCommand::Cut, ClipboardCommand::Paste}) {
        QAction *action = clipboardAction(c);
        const bool on = m_clipboardShortcuts || (m_popup->actions().contains(action) && action->isVisible());
        if (on && event->matches(c == ClipboardCommand::Copy  ? QKeySequence::Copy
                                 : c == ClipboardCommand::Cut ? QKeySequence::Cut
                                                              : QKeySequence::Paste))
            return action;
    }
    // Any other item of the pop-up menu answers to the key shown beside it.
    const QKeySequence pressed(event->keyCombination());
    for (QAction *action : m_popup->actions()) {
        if (action->isEnabled() && action->isVisible() && action->shortcuts().contains(pressed))
            return action;
    }
    return nullptr;
}

void StringGridView::keyPressEvent(QKeyEvent *event)
{
    // The pop-up menu's items shown with a key run by that key, as from the menu; the
    // actions' own shortcuts do not, since they belong to the menu, not to the grid.
    if (QAction *action = actionOfKey(event)) {
        action->trigger();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        pressEnter();
        return;
    }
    // The Delete key empties the selected input cells, as the pop-up "削除" does.
    if (event->key() == Qt::Key_Delete && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
        state() != EditingState) {
        event->accept();
        clipboardAction(ClipboardCommand::Delete)->trigger();
        return;
    }
    QTableView::keyPressEvent(event);
}

void StringGridView::keyReleaseEvent(QKeyEvent *event)
{
    emit keyReleased(event->key());
    QTableView::keyReleaseEvent(event);
}

} // namespace zv::platform::forms

#include "stringgridview.moc"
