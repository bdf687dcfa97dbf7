#include "platform/stringgrid.h"

#include <gtest/gtest.h>

namespace {

using zv::platform::StringGrid;

// The grid's texts, one string per row, cells joined by "|".
QStringList texts(const StringGrid &g)
{
    QStringList rows;
    for (int r = 0; r < g.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < g.colCount(); ++c)
            cells << g.cell(c, r);
        rows << cells.join(u'|');
    }
    return rows;
}

// Fills the grid from rows of "|"-separated texts.
void fill(StringGrid &g, const QStringList &rows)
{
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList cells = rows[r].split(u'|');
        for (int c = 0; c < cells.size(); ++c)
            g.setCell(c, r, cells[c]);
    }
}

TEST(StringGridTest, MergedCellsReadAndWriteThroughAnyCell)
{
    // A page of the drain-down sheet: the binder content merged over the five sample rows of a page.
    StringGrid g(8, 14);
    g.setFixedRows(2);
    g.mergeCells(1, 2, 1, 5);
    g.setCell(1, 3, QStringLiteral("4.5")); // written into the middle of the span
    for (int r = 2; r <= 6; ++r) {
        EXPECT_EQ(g.cell(1, r), QStringLiteral("4.5")) << r;
        EXPECT_TRUE(g.isMerged(1, r));
    }
    EXPECT_EQ(g.cell(1, 7), QString());
    EXPECT_EQ(g.cell(2, 3), QString());
    const StringGrid::Span s = g.spanAt(1, 5);
    EXPECT_EQ((std::array{s.col, s.row, s.cols, s.rows}), (std::array{1, 2, 1, 5}));

    // Colour and alignment of any cell of the span are the top-left cell's.
    g.setColor(1, 6, zv::platform::gridcolor::rgb(128, 255, 128));
    EXPECT_EQ(g.color(1, 2), std::optional<zv::platform::BgrColor>(0x80FF80));

    // A new span over part of the old one replaces it; the old cells come apart.
    g.mergeCells(1, 5, 2, 2);
    EXPECT_FALSE(g.isMerged(1, 2));
    EXPECT_EQ(g.cell(1, 2), QStringLiteral("4.5"));
    EXPECT_EQ(g.cell(1, 3), QString());
    g.setCell(2, 6, QStringLiteral("x"));
    EXPECT_EQ(g.cell(1, 5), QStringLiteral("x"));

    // Shrinking the grid drops spans that no longer fit; texts of kept cells stay.
    g.setRowCount(6);
    EXPECT_FALSE(g.isMerged(1, 5));
    EXPECT_EQ(g.cell(1, 2), QStringLiteral("4.5"));
    g.setRowCount(10);
    EXPECT_EQ(g.cell(1, 6), QString());
    g.splitAllCells();
    EXPECT_TRUE(g.spans().empty());
}

TEST(StringGridTest, HiddenRowsAndColumnsMapBetweenDisplayedAndRealIndices)
{
    struct Case {
        std::vector<int> hidden;
        int rows;
        std::vector<int> displayedToReal; // real index of each displayed row
    };
    const Case cases[] = {
        {{}, 4, {0, 1, 2, 3}},
        {{0}, 4, {1, 2, 3}},
        {{3}, 4, {0, 1, 2}},
        {{1, 2}, 5, {0, 3, 4}},
        {{0, 1, 2, 3}, 4, {}},
        // The step-1 grid: rows of sieves the standard does not use are hidden.
        {{4, 5, 6, 12, 14, 21}, 22, {0, 1, 2, 3, 7, 8, 9, 10, 11, 13, 15, 16, 17, 18, 19, 20}},
    };
    for (const Case &c : cases) {
        StringGrid g(3, c.rows);
        for (int r : c.hidden)
            g.setRowHidden(r, true);
        EXPECT_EQ(g.displayRowCount(), int(c.displayedToReal.size()));
        for (int d = 0; d < int(c.displayedToReal.size()); ++d) {
            EXPECT_EQ(g.realRow(d), c.displayedToReal[d]);
            EXPECT_EQ(g.displayRow(c.displayedToReal[d]), d);
        }
        EXPECT_EQ(g.realRow(int(c.displayedToReal.size())), -1);
        EXPECT_EQ(g.realRow(-1), -1);
        for (int r : c.hidden)
            EXPECT_EQ(g.displayRow(r), -1);
    }

    // Columns work the same way, and hidden cells keep their texts.
    StringGrid g(13, 3);
    g.setCell(11, 1, QStringLiteral("kept"));
    for (int c = 10; c < 13; ++c)
        g.setColHidden(c, true);
    EXPECT_EQ(g.displayColCount(), 10);
    EXPECT_EQ(g.realCol(9), 9);
    EXPECT_EQ(g.displayCol(11), -1);
    EXPECT_EQ(g.cell(11, 1), QStringLiteral("kept"));
    g.showAllCols();
    EXPECT_EQ(g.displayCol(12), 12);
}

TEST(StringGridTest, LineBreaksOfMultiLineText)
{
    struct Case {
        QString text;
        QStringList lines;
    };
    const Case cases[] = {
        {QStringLiteral("one line"), {QStringLiteral("one line")}},
        {QStringLiteral("a\r\nb"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QStringLiteral("a\n\rb"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QStringLiteral("a\rb"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QStringLiteral("a\nb"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QStringLiteral("\r\rﾊﾞｲﾝﾀﾞ量"), {QString(), QString(), QStringLiteral("ﾊﾞｲﾝﾀﾞ量")}},
        {QStringLiteral("a\r\n\r\nb"), {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {QStringLiteral("a\n\r\n\rb"), {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {QStringLiteral("a\n\nb"), {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {QStringLiteral("通\n\r過\n\r(%)"), {QStringLiteral("通"), QStringLiteral("過"), QStringLiteral("(%)")}},
        {QString(), {QString()}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(StringGrid::lines(c.text), c.lines) << c.text.toStdString();

    // The view is given the lines broken by LF; the cell keeps its text as written.
    StringGrid g(2, 2);
    g.setCell(1, 0, QStringLiteral("ﾊﾞｲﾝﾀﾞｰ\n\r量"));
    EXPECT_EQ(g.data(g.index(0, 1), Qt::DisplayRole).toString(), QStringLiteral("ﾊﾞｲﾝﾀﾞｰ\n量"));
    EXPECT_EQ(g.cell(1, 0), QStringLiteral("ﾊﾞｲﾝﾀﾞｰ\n\r量"));
}

TEST(StringGridTest, ClipboardCommands)
{
    enum class Op { Copy, Cut, Paste, PasteLoop, Delete };
    struct Case {
        const char *name;
        Op op;
        QRect selection;             // x = column, y = row
        std::vector<int> hiddenRows; // hidden before the command
        QString clipboardIn;
        QString clipboardOut; // copy and cut
        QStringList after;
    };
    // A 4 x 4 grid with one heading row and column.
    const QStringList before = {"|A|B|C", "1|a1|b1|c1", "2|a2|b2|c2", "3|a3|b3|c3"};
    const Case cases[] = {
        {"copy a block", Op::Copy, QRect(1, 1, 2, 2), {}, {}, "a1\tb1\r\na2\tb2", before},
        {"copy skips hidden rows", Op::Copy, QRect(1, 1, 1, 3), {2}, {}, "a1\r\na3", before},
        {"cut empties the selection",
         Op::Cut,
         QRect(2, 2, 2, 2),
         {},
         {},
         "b2\tc2\r\nb3\tc3",
         {"|A|B|C", "1|a1|b1|c1", "2|a2||", "3|a3||"}},
        {"paste a block at the current cell",
         Op::Paste,
         QRect(1, 2, 1, 1),
         {},
         "x\ty\r\nz\tw",
         {},
         {"|A|B|C", "1|a1|b1|c1", "2|x|y|c2", "3|z|w|c3"}},
        {"paste is clipped to the grid",
         Op::Paste,
         QRect(3, 3, 1, 1),
         {},
         "x\ty\r\nz\tw",
         {},
         {"|A|B|C", "1|a1|b1|c1", "2|a2|b2|c2", "3|a3|b3|x"}},
        {"a final line break adds no row",
         Op::Paste,
         QRect(1, 1, 1, 1),
         {},
         "x\r\ny\r\n",
         {},
         {"|A|B|C", "1|x|b1|c1", "2|y|b2|c2", "3|a3|b3|c3"}},
        {"LF rows from other programs",
         Op::Paste,
         QRect(2, 1, 1, 1),
         {},
         "x\ny",
         {},
         {"|A|B|C", "1|a1|x|c1", "2|a2|y|c2", "3|a3|b3|c3"}},
        {"paste skips hidden rows",
         Op::Paste,
         QRect(1, 1, 1, 1),
         {2},
         "x\r\ny",
         {},
         {"|A|B|C", "1|x|b1|c1", "2|a2|b2|c2", "3|y|b3|c3"}},
        {"empty clipboard pastes nothing", Op::PasteLoop, QRect(1, 1, 3, 3), {}, "", {}, before},
        {"one value fills the selection",
         Op::PasteLoop,
         QRect(1, 1, 2, 3),
         {},
         "5",
         {},
         {"|A|B|C", "1|5|5|c1", "2|5|5|c2", "3|5|5|c3"}},
        {"one value with a line break still fills the selection",
         Op::PasteLoop,
         QRect(2, 2, 2, 2),
         {},
         "5\r\n",
         {},
         {"|A|B|C", "1|a1|b1|c1", "2|a2|5|5", "3|a3|5|5"}},
        {"a block is pasted once at the selection's corner",
         Op::PasteLoop,
         QRect(1, 1, 2, 2),
         {},
         "x\ty\r\nz\tw",
         {},
         {"|A|B|C", "1|x|y|c1", "2|z|w|c2", "3|a3|b3|c3"}},
        {"a block wider than the selection is not repeated",
         Op::PasteLoop,
         QRect(1, 1, 1, 2),
         {},
         "x\ty",
         {},
         {"|A|B|C", "1|x|y|c1", "2|a2|b2|c2", "3|a3|b3|c3"}},
        {"paste loop leaves hidden rows alone",
         Op::PasteLoop,
         QRect(1, 1, 1, 3),
         {2},
         "5",
         {},
         {"|A|B|C", "1|5|b1|c1", "2|a2|b2|c2", "3|5|b3|c3"}},
        {"delete empties the selection",
         Op::Delete,
         QRect(1, 1, 3, 1),
         {},
         {},
         {},
         {"|A|B|C", "1|||", "2|a2|b2|c2", "3|a3|b3|c3"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        StringGrid g(4, 4);
        g.setEditable(true);
        fill(g, before);
        for (int r : c.hiddenRows)
            g.setRowHidden(r, true);
        g.setSelection(c.selection);
        QString out;
        switch (c.op) {
        case Op::Copy:
            out = g.selectionText();
            break;
        case Op::Cut:
            out = g.cutSelection();
            break;
        case Op::Paste:
            g.pasteText(c.clipboardIn);
            break;
        case Op::PasteLoop:
            g.pasteAtEverySelectedCell(c.clipboardIn);
            break;
        case Op::Delete:
            g.clearSelectionCells();
            break;
        }
        EXPECT_EQ(out, c.clipboardOut);
        EXPECT_EQ(texts(g), c.after);
        // The commands keep the current cell and the selection.
        EXPECT_EQ(g.selection(), c.selection);
        EXPECT_EQ(QPoint(g.currentCol(), g.currentRow()), c.selection.topLeft());
    }
}

TEST(StringGridTest, PasteWorksIntoPasteOnlyCellsAndIntoMergedCells)
{
    StringGrid g(5, 5);
    g.setEditable(false);
    g.setClipboardInput(QRect(1, 1, 4, 4), true);
    g.mergeCells(2, 1, 1, 3);
    g.setCurrentCell(1, 2);
    g.pasteText(QStringLiteral("a\tb"));
    EXPECT_EQ(g.cell(1, 2), QStringLiteral("a"));
    EXPECT_EQ(g.cell(2, 1), QStringLiteral("b")); // the span's top-left cell
    // Typing through the model (the view's editor) is refused.
    EXPECT_FALSE(g.setData(g.index(2, 1), QStringLiteral("typed"), Qt::EditRole));
    EXPECT_EQ(g.cell(1, 2), QStringLiteral("a"));

    // A grid marked for pasting as a whole: the cells it grows by take paste too, a
    // cell marked otherwise keeps its mark, headings never take it.
    StringGrid whole(2, 2);
    whole.setEditable(false);
    whole.setClipboardInput(true);
    whole.setClipboardInput(QRect(1, 1, 1, 1), false);
    whole.setSize(4, 3);
    whole.setSelection(QRect(0, 0, 4, 3));
    whole.pasteAtEverySelectedCell(QStringLiteral("v"));
    EXPECT_EQ(texts(whole), (QStringList{"|||", "||v|v", "|v|v|v"}));
    EXPECT_FALSE(whole.setData(whole.index(2, 3), QStringLiteral("typed"), Qt::EditRole));
}

// The clipboard commands write only the cells the user fills: never the headings, never
// a cell marked as the sheet's own (a label or a computed value), and in a grid that
// refuses typing only the cells marked for pasting.
TEST(StringGridTest, ClipboardCommandsWriteOnlyInputCells)
{
    const QStringList before = {"|A|B|C", "1|a1|b1|c1", "2|a2|b2|c2", "3|a3|b3|c3"};
    enum class Op { PasteAll, PasteBlock, Cut, Delete };
    struct Case {
        const char *name;
        bool typing;
        Op op;
        QStringList after;
    };
    // Column B is computed (no input) when typing is allowed; when typing is refused,
    // only column C is marked for pasting.
    const Case cases[] = {
        {"one value over everything", true, Op::PasteAll, {"|A|B|C", "1|5|b1|5", "2|5|b2|5", "3|5|b3|5"}},
        {"a block over everything", true, Op::PasteBlock, {"|A|B|C", "1|u|b1|s", "2|a2|b2|c2", "3|a3|b3|c3"}},
        {"cut", true, Op::Cut, {"|A|B|C", "1||b1|", "2||b2|", "3||b3|"}},
        {"delete", true, Op::Delete, {"|A|B|C", "1||b1|", "2||b2|", "3||b3|"}},
        {"paste-only cells", false, Op::PasteAll, {"|A|B|C", "1|a1|b1|5", "2|a2|b2|5", "3|a3|b3|5"}},
        {"delete in paste-only cells", false, Op::Delete, {"|A|B|C", "1|a1|b1|", "2|a2|b2|", "3|a3|b3|"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        StringGrid g(4, 4);
        fill(g, before);
        g.setEditable(c.typing);
        if (c.typing)
            g.setClipboardInput(QRect(2, 0, 1, 4), false);
        else
            g.setClipboardInput(QRect(3, 0, 1, 4), true);
        // Everything selected, headings included.
        g.setSelection(QRect(0, 0, 4, 4));
        switch (c.op) {
        case Op::PasteAll:
            g.pasteAtEverySelectedCell(QStringLiteral("5"));
            break;
        case Op::PasteBlock:
            g.pasteAtEverySelectedCell(QStringLiteral("w\tx\ty\tz\r\nv\tu\tt\ts"));
            break;
        case Op::Cut:
            EXPECT_EQ(g.cutSelection().left(7), QStringLiteral("\tA\tB\tC\r"));
            break;
        case Op::Delete:
            g.clearSelectionCells();
            break;
        }
        EXPECT_EQ(texts(g), c.after);
    }
    // A typeable cell marked as computed still takes typing.
    StringGrid g(4, 4);
    g.setEditable(true);
    g.setClipboardInput(QRect(2, 1, 1, 1), false);
    EXPECT_TRUE(g.setData(g.index(1, 2), QStringLiteral("typed"), Qt::EditRole));
    g.resetClipboardInput(QRect(2, 1, 1, 1));
    EXPECT_TRUE(g.takesClipboardInput(2, 1));
    EXPECT_FALSE(g.takesClipboardInput(0, 1));
}

TEST(StringGridTest, EditabilityPerGridAndPerCell)
{
    StringGrid g(4, 4);
    struct Case {
        bool grid;
        int cellOverride; // -1 none, 0 refuse, 1 allow
        int col, row;
        bool editable;
    };
    const Case cases[] = {
        {true, -1, 1, 1, true}, {false, -1, 1, 1, false}, {true, 0, 1, 1, false},
        {false, 1, 1, 1, true}, {true, -1, 0, 1, false}, // heading column
        {true, 1, 2, 0, false},                          // heading row, even when allowed
    };
    for (const Case &c : cases) {
        g.setEditable(c.grid);
        g.resetCellEditable(c.col, c.row);
        if (c.cellOverride >= 0)
            g.setCellEditable(c.col, c.row, c.cellOverride == 1);
        EXPECT_EQ(g.isCellEditable(c.col, c.row), c.editable) << c.col << "," << c.row;
        EXPECT_EQ(bool(g.flags(g.index(c.row, c.col)) & Qt::ItemIsEditable), c.editable);
    }
}

// Enter's next cell: down the column over cells the user does not fill (computed,
// hidden, the lower cells of a span), then the top input cell of the next column.
TEST(StringGridTest, NextInputCellGoesDownThenToTheTopOfTheNextColumn)
{
    StringGrid g(5, 8);
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setEditable(true);
    g.setCellEditable(1, 3, false);                // a label
    g.setClipboardInput(QRect(1, 4, 1, 1), false); // a computed value
    g.setRowHidden(6, true);
    g.mergeCells(2, 2, 1, 3);                    // rows 2 to 4 of column 2
    g.setCellEditable(QRect(3, 1, 1, 7), false); // a column without input
    g.setCellEditable(QRect(4, 1, 1, 2), false);

    const struct {
        int col, row;
        std::optional<QPoint> next;
    } cases[] = {
        {1, 1, QPoint(1, 2)}, {1, 2, QPoint(1, 5)}, // past the label, the computed cell
        {1, 5, QPoint(1, 7)},                       // past the hidden row
        {1, 7, QPoint(2, 1)},                       // past the last: top of the next column
        {2, 1, QPoint(2, 2)}, {2, 3, QPoint(2, 5)}, // from inside the span: below it
        {2, 7, QPoint(4, 3)},                       // over the column without input
        {4, 7, std::nullopt},                       // the last input cell
    };
    for (const auto &c : cases)
        EXPECT_EQ(g.nextInputCell(c.col, c.row), c.next) << c.col << "," << c.row;
}

TEST(StringGridTest, CheckBoxesAddSetReadRemove)
{
    // The picker: a ticked check box in column 0 of every entry row.
    StringGrid g(2, 4);
    for (int r = 1; r < 4; ++r)
        g.addCheckBox(0, r, true);
    g.setChecked(0, 2, false);
    g.setChecked(1, 1, true); // no check box there: nothing happens
    EXPECT_TRUE(g.isChecked(0, 1));
    EXPECT_FALSE(g.isChecked(0, 2));
    EXPECT_TRUE(g.isChecked(0, 3));
    EXPECT_FALSE(g.hasCheckBox(1, 1));
    EXPECT_FALSE(g.isChecked(1, 1));
    // The user ticks through the view, also in a heading column.
    EXPECT_TRUE(g.flags(g.index(2, 0)) & Qt::ItemIsUserCheckable);
    EXPECT_TRUE(g.setData(g.index(2, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(g.isChecked(0, 2));
    g.removeCheckBox(0, 3);
    EXPECT_FALSE(g.hasCheckBox(0, 3));
    EXPECT_FALSE(g.isChecked(0, 3));
    EXPECT_FALSE(g.data(g.index(3, 0), Qt::CheckStateRole).isValid());
}

TEST(StringGridTest, ResizeKeepsCellsAndCursorStaysInside)
{
    StringGrid g(3, 3);
    fill(g, {"a|b|c", "d|e|f", "g|h|i"});
    g.setColHidden(2, true);
    g.setCurrentCell(2, 2);
    g.setSize(5, 2);
    EXPECT_EQ(texts(g), (QStringList{"a|b|c||", "d|e|f||"}));
    EXPECT_TRUE(g.isColHidden(2));
    EXPECT_EQ(g.currentRow(), 1);
    EXPECT_TRUE(g.selection().contains(g.currentCol(), g.currentRow()));
    g.setSize(2, 2);
    g.setSize(3, 2);
    EXPECT_EQ(g.cell(2, 0), QString());
    EXPECT_FALSE(g.isColHidden(2));
}

TEST(StringGridTest, ManyWritesInOneBatchGiveOneChangeNotice)
{
    StringGrid g(20, 64);
    int changed = 0;
    QObject::connect(&g, &QAbstractItemModel::dataChanged, [&changed] { ++changed; });
    {
        StringGrid::UpdateBatch batch(g);
        for (int r = 0; r < 64; ++r)
            for (int c = 0; c < 20; ++c)
                g.setCell(c, r, QString::number(r * c));
    }
    EXPECT_EQ(changed, 1);
    g.setCell(3, 3, QStringLiteral("9")); // same text: no notice
    EXPECT_EQ(changed, 1);
    g.setCell(3, 3, QStringLiteral("10"));
    EXPECT_EQ(changed, 2);
}

} // namespace
