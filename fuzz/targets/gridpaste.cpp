// Text pasted into a grid: the forms' paste command (StringGrid::pasteAtEverySelectedCell)
// over a selection.  The first byte of the input chooses the grid:
//   0, 1  a grid laid out from the next bytes (size, headings, hidden rows and columns, a
//         merged block, cells that refuse typing or clipboard input, the selection);
//   2 .. 6 a laboratory sheet (Marshall at the set binder content or at the plant, density,
//         Cantabro, the first permeability sheet) with its selection from the next bytes,
//         whose paste command recomputes the sheet.
// The rest of the input is the clipboard text (UTF-8).
//
// On the laid-out grid the paste must keep its promises: the size, spans, hidden rows and
// columns, current cell and selection stay; a single value fills every displayed cell of
// the selection that takes clipboard input and nothing else; a block writes only cells
// that take clipboard input, at or right of and below the selection's top-left cell; an
// empty text writes nothing.
#include "fuzzdesign.h"
#include "fuzzenv.h"

#include "labtests/kantaburosiken.h"
#include "labtests/marshallsiken.h"
#include "labtests/mitudosiken.h"
#include "labtests/tousuisiken.h"
#include "platform/error.h"
#include "platform/stringgrid.h"

#include <set>
#include <vector>

using namespace zv;
using platform::StringGrid;

namespace {

// Reads the layout bytes; missing bytes count 0.
class Bytes {
public:
    Bytes(const uint8_t *data, size_t size) : m_data(data), m_size(size) {}
    int next() { return m_at < m_size ? m_data[m_at++] : 0; }
    size_t used() const { return m_at; }

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_at = 0;
};

constexpr size_t kLayoutBytes = 12;

// A selection inside the grid's body from two bytes each for its corner and size.
QRect selectionOf(Bytes &b, const StringGrid &g)
{
    const int bodyCols = std::max(g.colCount() - g.fixedCols(), 1);
    const int bodyRows = std::max(g.rowCount() - g.fixedRows(), 1);
    const int col = g.fixedCols() + b.next() % bodyCols;
    const int row = g.fixedRows() + b.next() % bodyRows;
    return QRect(col, row, 1 + b.next() % bodyCols, 1 + b.next() % bodyRows);
}

// The anchor (top-left cell) of the span holding (col, row).
QPoint anchor(const StringGrid &g, int col, int row)
{
    const StringGrid::Span s = g.spanAt(col, row);
    return QPoint(s.col, s.row);
}

struct PointLess {
    bool operator()(const QPoint &a, const QPoint &b) const { return a.x() != b.x() ? a.x() < b.x() : a.y() < b.y(); }
};

std::vector<QString> texts(const StringGrid &g)
{
    std::vector<QString> out;
    for (int r = 0; r < g.rowCount(); ++r)
        for (int c = 0; c < g.colCount(); ++c)
            out.push_back(g.cell(c, r));
    return out;
}

void pasteIntoLaidOutGrid(Bytes &b, const QString &clipboard)
{
    StringGrid g(1 + b.next() % 14, 1 + b.next() % 24);
    g.setFixedCols(b.next() % 3);
    g.setFixedRows(b.next() % 3);
    g.setEditable(b.next() % 4 != 0);
    const int hidden = b.next();
    if (hidden & 1)
        g.setColHidden(hidden % g.colCount(), true);
    if (hidden & 2)
        g.setRowHidden((hidden >> 2) % g.rowCount(), true);
    const int merge = b.next();
    if (merge & 1)
        g.mergeCells(merge % g.colCount(), (merge >> 1) % g.rowCount(), 1 + (merge >> 4) % 3, 1 + (merge >> 6) % 3);
    const int marks = b.next();
    // A computed column that refuses paste, and one read-only column that takes paste.
    g.setClipboardInput(QRect(marks % g.colCount(), 0, 1, g.rowCount()), false);
    g.setCellEditable(QRect((marks >> 4) % g.colCount(), 0, 1, g.rowCount()), false);
    g.setClipboardInput(QRect((marks >> 4) % g.colCount(), (marks >> 2) % g.rowCount(), 1, 1), true);
    for (int r = 0; r < g.rowCount(); ++r)
        for (int c = 0; c < g.colCount(); ++c)
            g.setCell(c, r, QStringLiteral("%1,%2").arg(c).arg(r));
    g.setSelection(selectionOf(b, g));

    const QRect selection = g.selection();
    const QPoint current(g.currentCol(), g.currentRow());
    const auto spans = g.spans();
    const auto before = texts(g);
    // Where each promise allows a write: anchors of the displayed cells taking clipboard
    // input, inside the selection and from its top-left cell on.
    std::set<QPoint, PointLess> inSelection, fromCorner;
    for (int r = 0; r < g.rowCount(); ++r)
        for (int c = 0; c < g.colCount(); ++c) {
            if (g.isRowHidden(r) || g.isColHidden(c) || !g.takesClipboardInput(c, r))
                continue;
            if (selection.contains(c, r))
                inSelection.insert(anchor(g, c, r));
            if (c >= selection.left() && r >= selection.top())
                fromCorner.insert(anchor(g, c, r));
        }

    g.pasteAtEverySelectedCell(clipboard);

    ZV_FUZZ_CHECK(g.selection() == selection, QStringLiteral("the paste moved the selection"));
    ZV_FUZZ_CHECK(QPoint(g.currentCol(), g.currentRow()) == current, QStringLiteral("the paste moved the cursor"));
    ZV_FUZZ_CHECK(g.spans().size() == spans.size(), QStringLiteral("the paste changed the merged cells"));
    QStringList rows = StringGrid::lines(clipboard);
    if (rows.size() > 1 && rows.last().isEmpty())
        rows.removeLast();
    const bool single = rows.size() == 1 && !rows.first().contains(u'\t');
    const auto after = texts(g);
    for (int r = 0; r < g.rowCount(); ++r)
        for (int c = 0; c < g.colCount(); ++c) {
            const QPoint a = anchor(g, c, r);
            if (a != QPoint(c, r))
                continue;
            const size_t i = static_cast<size_t>(r * g.colCount() + c);
            // An empty text pastes nothing.
            const bool allowed = !clipboard.isEmpty() && (single ? inSelection.count(a) > 0 : fromCorner.count(a) > 0);
            ZV_FUZZ_CHECK(allowed || after[i] == before[i],
                          QStringLiteral("the paste wrote cell %1,%2 it may not write").arg(c).arg(r));
            ZV_FUZZ_CHECK(!single || !allowed || after[i] == rows.first(),
                          QStringLiteral("a single value did not fill cell %1,%2").arg(c).arg(r));
        }
}

template <class Sheet> void pasteIntoSheet(Sheet &sheet, Bytes &b, const QString &clipboard)
{
    sheet.formShown();
    const int cols = sheet.SS1().colCount(), rows = sheet.SS1().rowCount();
    sheet.SS1().setSelection(selectionOf(b, sheet.SS1()));
    sheet.pasteCommand(clipboard);
    ZV_FUZZ_CHECK(sheet.SS1().colCount() == cols && sheet.SS1().rowCount() == rows,
                  QStringLiteral("pasting into a sheet resized its grid"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    fuzz::beginInput();
    Bytes b(data + 1, size - 1);
    const size_t layout = std::min(kLayoutBytes, size - 1);
    const QString clipboard =
        QString::fromUtf8(reinterpret_cast<const char *>(data) + 1 + layout, static_cast<qsizetype>(size - 1 - layout));
    document::TLumivex doc = fuzz::sheetDesign();
    try {
        switch (data[0] % 7) {
        case 0:
        case 1:
            pasteIntoLaidOutGrid(b, clipboard);
            break;
        case 2: {
            labtests::MarshallSikenLogic sheet(labtests::MarshallSheetKind::SetteiAs, &doc);
            pasteIntoSheet(sheet, b, clipboard);
            break;
        }
        case 3: {
            labtests::MarshallSikenLogic sheet(labtests::MarshallSheetKind::Plant, &doc);
            pasteIntoSheet(sheet, b, clipboard);
            break;
        }
        case 4: {
            labtests::MitudoSikenLogic sheet(&doc);
            pasteIntoSheet(sheet, b, clipboard);
            break;
        }
        case 5: {
            labtests::KantaburoSikenLogic sheet(&doc);
            sheet.FormClear();
            pasteIntoSheet(sheet, b, clipboard);
            break;
        }
        case 6: {
            labtests::TousuiSikenLogic sheet(&doc);
            pasteIntoSheet(sheet, b, clipboard);
            break;
        }
        }
    } catch (const platform::Error &e) {
        return fuzz::refused(e.message());
    }
    return 0;
}
