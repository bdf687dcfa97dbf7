#include "harness/gridtyping.h"
#include "platform/forms/stringgridview.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using gridtyping::sendKey;
using zv::platform::StringGrid;
using zv::platform::forms::StringGridView;
using Command = StringGridView::ClipboardCommand;

// Records the grid's form events as short texts, in order.
struct EventLog {
    QStringList events;
    explicit EventLog(StringGridView &v)
    {
        QObject::connect(&v, &StringGridView::editCommitted,
                         [this](int c, int r) { events << QStringLiteral("commit %1,%2").arg(c).arg(r); });
        QObject::connect(&v, &StringGridView::enterPressed, [this] { events << QStringLiteral("enter"); });
        QObject::connect(&v, &StringGridView::keyReleased,
                         [this](int key) { events << QStringLiteral("release %1").arg(key); });
        QObject::connect(&v, &StringGridView::cellSelected,
                         [this](int c, int r) { events << QStringLiteral("select %1,%2").arg(c).arg(r); });
        QObject::connect(&v, &StringGridView::cellClicked,
                         [this](int c, int r) { events << QStringLiteral("click %1,%2").arg(c).arg(r); });
        QObject::connect(&v, &StringGridView::clipboardCommandDone,
                         [this](Command c) { events << QStringLiteral("clipboard %1").arg(int(c)); });
    }
};

TEST(StringGridViewTest, TypedEditIsCommittedBeforeEnterAndEnterMovesDown)
{
    // Enter moves on without being told to: every grid that takes typing does so.
    StringGridView view;
    StringGrid &g = view.grid();
    g.setSize(4, 6);
    g.setEditable(true);
    view.resize(400, 300);
    view.show();
    g.setCurrentCell(2, 1);
    view.switchInputMethodOff(); // a numeric grid, clicked
    EventLog log(view);

    // Typing a character opens the editor with it; Enter commits and closes it.
    sendKey(&view, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
    auto *editor = view.viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->testAttribute(Qt::WA_InputMethodEnabled));
    sendKey(editor, Qt::Key_2, Qt::NoModifier, QStringLiteral("2"));
    // Enter goes to the editor; its release comes to the grid, which has the focus again.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(editor, &enter);
    QKeyEvent enterUp(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&view, &enterUp);

    EXPECT_EQ(g.cell(2, 1), QStringLiteral("12"));
    EXPECT_EQ(log.events,
              (QStringList{QStringLiteral("release %1").arg(Qt::Key_1), QStringLiteral("release %1").arg(Qt::Key_2),
                           QStringLiteral("commit 2,1"), QStringLiteral("enter"), QStringLiteral("select 2,2"),
                           QStringLiteral("release %1").arg(Qt::Key_Return)}));
    EXPECT_EQ(g.currentRow(), 2);

    // Escape drops the edit: no commit.
    log.events.clear();
    sendKey(&view, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
    editor = view.viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    sendKey(editor, Qt::Key_Escape);
    EXPECT_FALSE(log.events.join(u' ').contains(QStringLiteral("commit")));
    EXPECT_EQ(g.cell(2, 2), QString());

    // Enter without an edit on the column's last cell goes to the top of the next column.
    g.setCurrentCell(2, 5);
    sendKey(&view, Qt::Key_Return);
    EXPECT_EQ(g.currentCol(), 3);
    EXPECT_EQ(g.currentRow(), 1);
}

TEST(StringGridViewTest, PasteByShortcutAndByMenuGiveTheSameResult)
{
    auto makeView = [] {
        auto view = std::make_unique<StringGridView>();
        StringGrid &g = view->grid();
        g.setSize(4, 5);
        g.setEditable(false); // not typed into, but paste works where marked
        g.setClipboardInput(QRect(1, 1, 3, 4), true);
        view->setRangeSelect(true);
        view->setClipboardShortcuts(true);
        view->addClipboardCommandsToPopup({Command::Copy, Command::Cut, Command::Paste, Command::Delete});
        view->resize(400, 300);
        view->show();
        g.setSelection(QRect(1, 1, 2, 3));
        return view;
    };
    QGuiApplication::clipboard()->setText(QStringLiteral("7.5"));

    auto byKey = makeView();
    EventLog keyLog(*byKey);
    sendKey(byKey.get(), Qt::Key_V, Qt::ControlModifier);

    auto byMenu = makeView();
    EventLog menuLog(*byMenu);
    ASSERT_TRUE(byMenu->popupMenu()->actions().contains(byMenu->clipboardAction(Command::Paste)));
    byMenu->clipboardAction(Command::Paste)->trigger();

    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(byKey->grid().cell(c, r), byMenu->grid().cell(c, r)) << c << "," << r;
    EXPECT_EQ(byKey->grid().cell(2, 3), QStringLiteral("7.5"));
    EXPECT_EQ(byKey->grid().cell(3, 3), QString());
    const QString pasted = QStringLiteral("clipboard %1").arg(int(Command::Paste));
    EXPECT_TRUE(keyLog.events.contains(pasted));
    EXPECT_EQ(menuLog.events, QStringList{pasted});

    // Copy and cut by shortcut go to the clipboard too.
    byKey->grid().setCell(1, 1, QStringLiteral("a"));
    byKey->grid().setSelection(QRect(1, 1, 2, 1));
    sendKey(byKey.get(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("a\t7.5"));
    EXPECT_EQ(byKey->grid().cell(1, 1), QString());
}

TEST(StringGridViewTest, WritesByCodeRaiseNoFormEvents)
{
    StringGridView view;
    StringGrid &g = view.grid();
    g.setSize(6, 8);
    g.setEditable(true);
    view.setRangeSelect(true);
    view.show();
    EventLog log(view);

    g.setCell(2, 2, QStringLiteral("1.0"));
    g.setCurrentCell(3, 4);
    g.setSelection(QRect(1, 1, 3, 3));
    g.pasteAtEverySelectedCell(QStringLiteral("5"));
    g.clearSelectionCells();
    g.mergeCells(1, 5, 1, 2);
    g.setRowHidden(6, true);
    g.addCheckBox(4, 4, true);
    g.setSize(6, 10);

    EXPECT_TRUE(log.events.isEmpty()) << log.events.join(u';').toStdString();
    // The view follows the model's cursor.
    g.setCurrentCell(3, 4);
    EXPECT_EQ(view.currentIndex(), g.index(4, 3));
}

TEST(StringGridViewTest, ViewFollowsSpansHiddenRowsAndPixelSizes)
{
    StringGridView view;
    StringGrid &g = view.grid();
    g.setSize(7, 26);
    g.setFixedRows(2);
    g.setDefaultRowHeight(20);
    g.setColWidth(0, 1); // a 1-pixel column
    g.setRowHeight(0, 1);
    g.mergeCells(1, 24, 1, 2);
    g.setRowHidden(13, true);
    view.resize(300, 200);
    view.show();

    EXPECT_EQ(view.columnWidth(0), 1);
    EXPECT_EQ(view.rowHeight(0), 1);
    EXPECT_EQ(view.rowHeight(5), 20);
    EXPECT_EQ(view.rowSpan(24, 1), 2);
    EXPECT_TRUE(view.isRowHidden(13));

    // Heading rows stay in view: scrolled to the bottom, the band over the cells still
    // shows rows 0 and 1, and the current cell is not hidden under it.
    g.setCurrentCell(3, 25);
    view.scrollTo(g.index(25, 3));
    ASSERT_GT(view.verticalScrollBar()->value(), 0);
    QTableView *band = nullptr;
    for (QTableView *t : view.findChildren<QTableView *>())
        if (t->isVisible() && t->width() > 100 && t->height() == 21)
            band = t;
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->rowAt(0), 0);
    EXPECT_EQ(band->rowAt(5), 1);
    EXPECT_GE(view.visualRect(g.index(25, 3)).top(), 21);

    // A page brought to the top shows its first row right under the heading rows.
    view.setTopRow(8);
    EXPECT_EQ(view.topRow(), 8);
    EXPECT_EQ(view.rowAt(21), 8);

    // A click on a cell is a form event.
    EventLog log(view);
    emit view.clicked(g.index(4, 2));
    EXPECT_EQ(log.events, QStringList{QStringLiteral("click 2,4")});
}

} // namespace

namespace {

QStringList g_warnings;

void recordWarning(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        g_warnings << message;
}

// A column is never narrower than its widest text, so a long name is read whole at the
// grid's font; a column collapsed to a pixel stays so, and a merged heading widens none
// of the columns it spreads over.  The natural width shows every column.
TEST(StringGridViewTest, ColumnsGrowToTheirWidestText)
{
    StringGridView view;
    StringGrid &g = view.grid();
    g.setSize(4, 4);
    g.setDefaultColWidth(40);
    g.setColWidth(0, 1);
    g.setCell(0, 1, QStringLiteral("隠れた列の長いテキスト"));
    g.mergeCells(2, 0, 2, 1);
    g.setCell(2, 0, QStringLiteral("二列にまたがる長い見出しのテキスト"));
    view.resize(200, 150);
    view.show();
    EXPECT_EQ(view.columnWidth(0), 1);
    EXPECT_EQ(view.columnWidth(1), 40);
    EXPECT_EQ(view.columnWidth(2), 40);

    const QString name = QStringLiteral("高粘度改質アスファルトH型");
    g.setCell(1, 2, name);
    const int needed = QFontMetrics(view.font()).horizontalAdvance(name);
    EXPECT_GT(view.columnWidth(1), needed);
    EXPECT_EQ(view.columnWidth(2), 40);
    EXPECT_EQ(g.colWidth(1), 40); // the model keeps its own width
    EXPECT_GE(view.naturalWidth(), 1 + view.columnWidth(1) + 40 + 40);
}

TEST(StringGridViewTest, SharedGridDestroyedFirstLeavesTheViewWorking)
{
    StringGridView view;
    view.show();
    g_warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(recordWarning);
    {
        StringGrid shared(3, 3);
        view.setGrid(&shared);
        EXPECT_EQ(&view.grid(), &shared);
    }
    qInstallMessageHandler(previous);
    // Detaching from the destroyed grid warns about nothing.
    EXPECT_TRUE(g_warnings.isEmpty()) << g_warnings.join(u'\n').toStdString();
    // The view is back on its own grid and still follows it.
    view.grid().setSize(4, 6);
    view.grid().setRowHidden(2, true);
    EXPECT_EQ(view.model()->rowCount(), 6);
    EXPECT_TRUE(view.isRowHidden(2));
}

// A grid whose pop-up menu shows the clipboard commands with their keys, without its
// shortcuts switched on: every key shown beside an item runs that item, as the menu does,
// through the window system's path (shortcuts first).  An item a form adds with a key of
// its own runs too; a hidden one does not.
TEST(StringGridViewTest, EveryKeyShownInThePopupMenuRunsItsItem)
{
    QWidget window;
    auto *view = new StringGridView(&window);
    StringGrid &g = view->grid();
    g.setSize(4, 5);
    g.setEditable(false);
    g.setClipboardInput(QRect(1, 1, 3, 4), true);
    view->setRangeSelect(true);
    view->addClipboardCommandsToPopup({Command::Copy, Command::Cut, Command::Paste, Command::Delete});
    QAction *own = view->popupMenu()->addAction(QStringLiteral("補完"));
    own->setShortcut(QKeySequence(Qt::Key_F5));
    QAction *hidden = view->popupMenu()->addAction(QStringLiteral("隠れた項目"));
    hidden->setShortcut(QKeySequence(Qt::Key_F6));
    hidden->setVisible(false);
    window.resize(400, 300);
    window.show();
    view->setFocus();

    QStringList run;
    for (QAction *a : view->popupMenu()->actions())
        QObject::connect(a, &QAction::triggered, [&run, a] { run << a->text(); });
    QStringList shown;
    for (QAction *a : view->popupMenu()->actions()) {
        if (!a->isVisible() || a->shortcut().isEmpty())
            continue;
        shown << a->text();
        const QKeyCombination key = a->shortcut()[0];
        QTest::keyClick(view, key.key(), key.keyboardModifiers());
    }
    QTest::keyClick(view, Qt::Key_F6);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("コピー(&C)"), QStringLiteral("切り取り(&X)"),
                                  QStringLiteral("貼り付け(&V)"), QStringLiteral("補完")}));
    EXPECT_EQ(run, shown) << "each once, the hidden item not at all";

    // What the keys do is what the menu does: the whole selection is copied, cut and
    // pasted (a key the view handles itself would copy the current cell only).
    g.setCell(1, 1, QStringLiteral("a"));
    g.setCell(2, 1, QStringLiteral("b"));
    g.setSelection(QRect(1, 1, 2, 1));
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("a\tb"));
    QTest::keyClick(view, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(g.cell(1, 1), QString());
    EXPECT_EQ(g.cell(2, 1), QString());
    QGuiApplication::clipboard()->setText(QStringLiteral("7.5"));
    g.setSelection(QRect(2, 2, 2, 2));
    QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
    for (int r = 2; r <= 3; ++r)
        for (int c = 2; c <= 3; ++c)
            EXPECT_EQ(g.cell(c, r), QStringLiteral("7.5")) << c << "," << r;
    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_EQ(g.cell(3, 3), QString());

    // A grid without the commands in its menu and without shortcuts pastes nothing.
    auto *plain = new StringGridView(&window);
    plain->grid().setSize(3, 3);
    plain->grid().setEditable(false);
    plain->grid().setClipboardInput(QRect(1, 1, 2, 2), true);
    plain->grid().setSelection(QRect(1, 1, 1, 1));
    plain->show();
    plain->setFocus();
    QTest::keyClick(plain, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(plain->grid().cell(1, 1), QString());
}

} // namespace
