#pragma once

#include "platform/canvas.h"
#include "platform/previewpage.h"

#include <QImage>
#include <QSize>

#include <memory>
#include <vector>

namespace zv::platform {

// How a preview canvas measures text.  Fonts: the installed fonts at the canvas's
// resolution, as the pages are drawn.  Synthetic: independent of the installed fonts,
// as RecordingCanvas measures (a character below U+0100 or a half-width katakana is
// half an em wide, any other one em; every text is one em high), for tests that
// check positions.
enum class TextMetrics { Fonts, Synthetic };

// A canvas that records every operation into a page's display list.  It is the page
// canvas of the preview component: the component keeps its state (pen, brush, font)
// in this canvas, so routines drawing on it and the component's own operations share
// one state.  While no page is set, operations are dropped.
//
// The width of a text is the sum of the widths of its single characters (code
// points), each the character's advance rounded to a whole device unit; widths are
// kept per font, because the printed sheets measure character by character.  Widths
// measured with the installed fonts are kept for the whole process too (bounded, and
// safe to share between threads), so that a canvas made for a new document measures
// only characters no canvas has measured before.
class PreviewCanvas : public Canvas {
public:
    explicit PreviewCanvas(int dpi = 254, QSize size = QSize(2100, 2970), TextMetrics metrics = TextMetrics::Fonts);
    ~PreviewCanvas() override;

    void setPage(PreviewPage *page) { m_page = page; }
    PreviewPage *page() const { return m_page; }
    TextMetrics textMetrics() const { return m_metrics; }

    CanvasRect bounds() const override { return CanvasRect{0, 0, m_size.width(), m_size.height()}; }
    int textWidth(const QString &text) const override;
    int textHeight(const QString &text) const override;

    // The width of one character (a code point) and the cell height, in the current font.
    int charWidth(char32_t c) const;
    int cellHeight() const;

    // How many fonts' widths the process keeps for canvases to come.
    static std::size_t sharedFontCount();

    // Appends a text operation of the given mode, drawn in font as the given pieces,
    // with a transparent background (the preview component's own text operations).
    void addText(PreviewTextMode mode, const CanvasRect &box, const QString &text, const CanvasFont &font,
                 QList<PreviewTextRun> runs);

protected:
    double cellHeightPerEm(const CanvasFont &font) const override;
    void doLine(QPoint from, QPoint to) override;
    void doPolyline(std::span<const QPoint> points) override;
    void doPolygon(std::span<const QPoint> points) override;
    void doRectangle(const CanvasRect &r) override;
    void doFillRect(const CanvasRect &r) override;
    void doEllipse(const CanvasRect &r) override;
    void doPixel(QPoint p, BgrColor c) override;
    void doText(QPoint topLeft, const QString &text, const CanvasRect *clip) override;
    void doImage(const CanvasRect &r, const QImage &image) override;
    void doClip() override;

private:
    struct FontMetricsEntry;

    PreviewOp *record(PreviewOp::Kind kind);
    int charWidth(FontMetricsEntry &e, char32_t c) const;
    FontMetricsEntry &entryFor(const CanvasFont &font) const;
    FontMetricsEntry &current() const;

    QSize m_size;
    TextMetrics m_metrics;
    PreviewPage *m_page = nullptr;
    QImage m_metricDevice; // a one-pixel picture at the canvas's resolution, for font metrics
    mutable std::vector<std::unique_ptr<FontMetricsEntry>> m_fonts;
    mutable FontMetricsEntry *m_current = nullptr;
};

// Calls f(code point) for every character of text; a surrogate pair is one character.
template <typename F> void forEachCharacter(const QString &text, F &&f)
{
    const qsizetype n = text.size();
    const QChar *d = text.constData();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = d[i].unicode();
        if (d[i].isHighSurrogate() && i + 1 < n && d[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(d[i], d[i + 1]);
            ++i;
        }
        f(c);
    }
}

} // namespace zv::platform
