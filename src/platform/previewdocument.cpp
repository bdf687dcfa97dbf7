/*
 * Builds a document as a list of pages and turns each text or picture call into operations
 * recorded on the current page. BeginDoc, NewPage and EndDoc attach the shared canvas to a page or
 * detach it, and whatever is drawn lands on the attached page. The text methods measure with the
 * canvas's current font, work out the top-left corner of every piece and hand the pieces to
 * addText. The justified ones may change that font for a while and must put it back, because
 * callers share the canvas's state.
 */
#include "platform/previewdocument.h"

#include "platform/devicecoords.h"
#include "platform/error.h"

#include <QImageReader>

#include <algorithm>
#include <cmath>

namespace zv::platform {

namespace {

// The characters of a text (code points, a surrogate pair as one).
QStringList characters(const QString &text)
{
    QStringList out;
    out.reserve(text.size());
    // "A" followed by a surrogate pair is three UTF-16 units but two entries here, so a pair takes
    // one slot and is never split.
    forEachCharacter(text, [&](char32_t c) { out << QString::fromUcs4(&c, 1); });
    return out;
}

// The offsets of n items spread over free units with equal gaps: gap i is
// free / (n - 1), and the remainder goes one unit at a time to the first gaps (a
// negative remainder likewise, one unit less each).
std::vector<int> gaps(int free, int n)
{
    std::vector<int> out;
    if (n < 2)
        return out;
    const int count = n - 1;
    const int q = free / count;
    // Division truncates towards zero, so free = 10 and n = 4 give 4, 3, 3, and free = -10 gives
    // -4, -3, -3; the gaps add up to free either way.
    const int r = free % count; // same sign as free
    const int step = r < 0 ? -1 : 1;
    for (int i = 0; i < count; ++i)
        out.push_back(q + (i < std::abs(r) ? step : 0));
    return out;
}

} // namespace

PreviewDocument::PreviewDocument(TextMetrics metrics) : m_canvas(kUnitsPerInch, QSize(kPageWidth, kPageHeight), metrics)
{}

void PreviewDocument::openPage()
{
    // Adding a page can move the earlier ones in memory, so the canvas must be given the new
    // page's address before anything more is drawn.
    PreviewPage &page = m_pages.emplace_back();
    page.size = QSize(kPageWidth, kPageHeight);
    page.dpi = kUnitsPerInch;
    m_canvas.setPage(&page);
    m_open = true;
}

void PreviewDocument::BeginDoc()
{
    // Detached first: the canvas must not point into the cleared list, and the clip removal below
    // is then recorded nowhere.
    m_canvas.setPage(nullptr);
    m_pages.clear();
    if (m_canvas.hasClip())
        m_canvas.removeClip();
    openPage();
}

void PreviewDocument::NewPage()
{
    // Runs while the previous page is still attached, so the removal is recorded there and the new
    // page starts unclipped.
    if (m_canvas.hasClip())
        m_canvas.removeClip();
    openPage();
}

void PreviewDocument::RemovePage(int index)
{
    if (index < 0 || index >= PageCount())
        return;
    m_pages.erase(m_pages.begin() + index);
    // Erasing shifts the later pages down, so the canvas's pointer is set afresh even when another
    // page was removed. With no page left, drawing is dropped until NewPage.
    if (m_open)
        m_canvas.setPage(m_pages.empty() ? nullptr : &m_pages.back());
}

void PreviewDocument::EndDoc()
{
    // The pages stay for showing and exporting, and a clip still set is removed by the next
    // BeginDoc or NewPage.
    m_canvas.setPage(nullptr);
    m_open = false;
}

double PreviewDocument::GetFontSize() const
{
    // Rounded on reading too, since routines drawing on the canvas can set a font that is not in
    // whole tenths.
    return std::round(m_canvas.fontSize() * 10.0) / 10.0;
}

void PreviewDocument::SetFontSize(double points)
{
    m_canvas.setFontSize(std::round(points * 10.0) / 10.0);
}

void PreviewDocument::Circle(int x, int y, int d)
{
    // The box is 2r wide, not d: d = 5 gives r = 2 and a box of 4, d = 7 gives r = 4 and a box of
    // 8.
    const int r = roundEvenToInt(d / 2.0);
    m_canvas.ellipse(x - r, y - r, x + r, y + r);
}

void PreviewDocument::addText(PreviewTextMode mode, const CanvasRect &box, const QString &text,
                              QList<PreviewTextRun> runs)
{
    // The operation takes the font the canvas has at this moment, so a changed font has to be set
    // before the call and restored after it.
    m_canvas.addText(mode, box, text, m_canvas.font(), std::move(runs));
}

void PreviewDocument::TextOut(int x, int y, const QString &text)
{
    if (text.isEmpty())
        return;
    addText(PreviewTextMode::Point, CanvasRect{x, y, x, y}, text, {PreviewTextRun{QPoint(x, y), text}});
}

void PreviewDocument::TextRectLC(const CanvasRect &r, const QString &text)
{
    if (text.isEmpty())
        return;
    const int y = r.top + (r.height() - m_canvas.cellHeight()) / 2;
    addText(PreviewTextMode::LeftCentre, r, text, {PreviewTextRun{QPoint(r.left, y), text}});
}

void PreviewDocument::TextRectCC(const CanvasRect &r, const QString &text)
{
    if (text.isEmpty())
        return;
    // Text wider than r gives a negative difference and sticks out on both sides; nothing is
    // clipped or narrowed here.
    const int x = r.left + (r.width() - m_canvas.textWidth(text)) / 2;
    const int y = r.top + (r.height() - m_canvas.cellHeight()) / 2;
    addText(PreviewTextMode::Centre, r, text, {PreviewTextRun{QPoint(x, y), text}});
}

void PreviewDocument::TextRectRC(const CanvasRect &r, const QString &text)
{
    if (text.isEmpty())
        return;
    const int x = r.right - m_canvas.textWidth(text);
    const int y = r.top + (r.height() - m_canvas.cellHeight()) / 2;
    addText(PreviewTextMode::RightCentre, r, text, {PreviewTextRun{QPoint(x, y), text}});
}

void PreviewDocument::TextRectJust(const CanvasRect &r, const QString &text)
{
    const QStringList chars = characters(text);
    const int n = static_cast<int>(chars.size());
    if (n == 0)
        return;
    const CanvasFont saved = m_canvas.font();
    QList<PreviewTextRun> runs;
    if (n == 1) {
        const int x = r.left + (r.width() - m_canvas.textWidth(text)) / 2;
        const int y = r.top + (r.height() - m_canvas.cellHeight()) / 2;
        runs.push_back(PreviewTextRun{QPoint(x, y), text});
    } else {
        int width = m_canvas.textWidth(text);
        // Text up to about 18% too wide keeps its font and gets negative gaps: 170 in 150 is left
        // alone (144.5), while 200 in 150 (170) turns a stretch of 100 into 75. The lower bound of
        // 1 covers a rectangle without width.
        if (0.85 * width > r.width() && width > 0) {
            CanvasFont narrow = saved;
            narrow.stretch = std::max(1, truncToInt(saved.stretch * static_cast<double>(r.width()) / width));
            m_canvas.setFont(narrow);
            // Measured again because character widths are rounded singly; the gaps take up what
            // still differs from r's width.
            width = m_canvas.textWidth(text);
        }
        const std::vector<int> g = gaps(r.width() - width, n);
        const int y = r.top + (r.height() - m_canvas.cellHeight()) / 2;
        int x = r.left;
        for (int i = 0; i < n; ++i) {
            runs.push_back(PreviewTextRun{QPoint(x, y), chars[i]});
            // The character widths and gaps add up to r's width, so the last character ends at r's
            // right edge.
            if (i + 1 < n)
                x += m_canvas.textWidth(chars[i]) + g[static_cast<std::size_t>(i)];
        }
    }
    addText(PreviewTextMode::Just, r, text, std::move(runs));
    m_canvas.setFont(saved);
}

void PreviewDocument::TextRectJustTate(const CanvasRect &r, const QString &text)
{
    const QStringList chars = characters(text);
    const int n = static_cast<int>(chars.size());
    if (n == 0)
        return;
    const CanvasFont saved = m_canvas.font();
    int column = n * m_canvas.cellHeight();
    // Tested before the single-character case, so one tall character is reduced as well, unlike in
    // TextRectJust. Four cells of 50 in a height of 150 (170 > 150) scale the pixel size by 150 /
    // 200.
    if (0.85 * column > r.height() && column > 0) {
        CanvasFont reduced = saved;
        reduced.pixelSize = std::max(0.1, saved.pixelSize * std::max(r.height(), 0) / column);
        m_canvas.setFont(reduced);
        column = n * m_canvas.cellHeight();
    }
    // Read after any reduction, so that the steps below match the font the text is recorded in.
    const int cell = m_canvas.cellHeight();
    QList<PreviewTextRun> runs;
    if (n == 1) {
        const int x = r.left + (r.width() - m_canvas.textWidth(text)) / 2;
        runs.push_back(PreviewTextRun{QPoint(x, r.top + (r.height() - cell) / 2), text});
    } else {
        const std::vector<int> g = gaps(r.height() - column, n);
        int y = r.top;
        for (int i = 0; i < n; ++i) {
            const int x = r.left + (r.width() - m_canvas.textWidth(chars[i])) / 2;
            runs.push_back(PreviewTextRun{QPoint(x, y), chars[i]});
            if (i + 1 < n)
                y += cell + g[static_cast<std::size_t>(i)];
        }
    }
    addText(PreviewTextMode::JustTate, r, text, std::move(runs));
    m_canvas.setFont(saved);
}

void PreviewDocument::DrawBitmap(const CanvasRect &r, const QImage &image)
{
    if (!image.isNull())
        m_canvas.drawImage(r, image);
}

void PreviewDocument::DrawPicture(const CanvasRect &r, const QString &fileName)
{
    QImageReader reader(fileName);
    reader.setAutoTransform(true);
    // Read even while no page is open, so an unreadable file throws although the drawing itself
    // would be dropped.
    const QImage image = reader.read();
    if (image.isNull())
        throw Error(QStringLiteral("画像ファイル \"%1\" を読み込めません。").arg(fileName));
    m_canvas.drawImage(r, image);
}

} // namespace zv::platform
