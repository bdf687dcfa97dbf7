#include "platform/previewcanvas.h"

#include "platform/devicecoords.h"
#include "platform/qpaintercanvas.h"

#include <QFontMetricsF>

#include <array>
#include <cmath>
#include <optional>
#include <unordered_map>

namespace zv::platform {

namespace {

// The fonts kept at once; a report uses a handful of names and a few dozen sizes.
constexpr std::size_t kMaxFonts = 128;

bool sameMetrics(const CanvasFont &a, const CanvasFont &b)
{
    return a.pixelSize == b.pixelSize && a.stretch == b.stretch && a.style == b.style && a.name == b.name;
}

double syntheticEms(char32_t u)
{
    return (u < 0x100 || (u >= 0xFF61 && u <= 0xFF9F)) ? 0.5 : 1.0;
}

} // namespace

// The metrics of one font: its cell height and the widths of the characters met so far.
struct PreviewCanvas::FontMetricsEntry {
    CanvasFont key;
    std::optional<QFontMetricsF> metrics; // Fonts only
    int height = 0;
    double cellPerEm = 1.0;
    std::array<int, 128> ascii;
    std::unordered_map<char32_t, int> others;
};

PreviewCanvas::PreviewCanvas(int dpi, QSize size, TextMetrics metrics)
    : Canvas(dpi, dpi), m_size(size), m_metrics(metrics), m_metricDevice(1, 1, QImage::Format_RGB32)
{
    const int dotsPerMeter = static_cast<int>(std::lround(dpiY() / 0.0254));
    m_metricDevice.setDotsPerMeterX(dotsPerMeter);
    m_metricDevice.setDotsPerMeterY(dotsPerMeter);
}

PreviewCanvas::~PreviewCanvas() = default;

PreviewCanvas::FontMetricsEntry &PreviewCanvas::entryFor(const CanvasFont &font) const
{
    for (auto &e : m_fonts)
        if (sameMetrics(e->key, font))
            return *e;
    if (m_fonts.size() >= kMaxFonts) {
        m_fonts.clear();
        m_current = nullptr;
    }
    auto e = std::make_unique<FontMetricsEntry>();
    e->key = font;
    e->ascii.fill(-1);
    if (m_metrics == TextMetrics::Fonts) {
        e->metrics.emplace(makeCanvasQFont(font, dpiY()), &m_metricDevice);
        const QFontMetricsF &fm = *e->metrics;
        e->height = truncToInt(std::round(fm.ascent()) + std::round(fm.descent()));
        const double em = std::max(font.pixelSize, 0.5);
        e->cellPerEm = (fm.ascent() + fm.descent()) / em;
    } else {
        e->height = truncToInt(font.pixelSize + 1e-9);
        e->cellPerEm = 1.0;
    }
    m_fonts.push_back(std::move(e));
    return *m_fonts.back();
}

PreviewCanvas::FontMetricsEntry &PreviewCanvas::current() const
{
    if (!m_current || !sameMetrics(m_current->key, font()))
        m_current = &entryFor(font());
    return *m_current;
}

int PreviewCanvas::charWidth(char32_t c) const
{
    return charWidth(current(), c);
}

int PreviewCanvas::charWidth(FontMetricsEntry &e, char32_t c)
{
    int *slot = nullptr;
    if (c < 128) {
        slot = &e.ascii[c];
        if (*slot >= 0)
            return *slot;
    } else if (auto it = e.others.find(c); it != e.others.end()) {
        return it->second;
    }
    const double stretch = e.key.stretch / 100.0;
    int w = 0;
    if (e.metrics) {
        const QString s = QString::fromUcs4(&c, 1);
        w = truncToInt(e.metrics->horizontalAdvance(s) * stretch + 0.5);
    } else {
        w = truncToInt(syntheticEms(c) * e.key.pixelSize * stretch + 1e-9);
    }
    if (slot)
        *slot = w;
    else
        e.others.emplace(c, w);
    return w;
}

int PreviewCanvas::cellHeight() const
{
    return current().height;
}

int PreviewCanvas::textWidth(const QString &text) const
{
    // The font is looked up once for the whole text.
    FontMetricsEntry &e = current();
    int sum = 0;
    forEachCharacter(text, [&](char32_t c) { sum += charWidth(e, c); });
    return sum;
}

int PreviewCanvas::textHeight(const QString &) const
{
    return cellHeight();
}

double PreviewCanvas::cellHeightPerEm(const CanvasFont &font) const
{
    return entryFor(font).cellPerEm;
}

PreviewOp *PreviewCanvas::record(PreviewOp::Kind kind)
{
    if (!m_page)
        return nullptr;
    PreviewOp &op = m_page->ops.emplace_back();
    op.kind = kind;
    op.pen = pen();
    op.brush = brush();
    op.font = font();
    op.background = backgroundColor();
    return &op;
}

void PreviewCanvas::addText(PreviewTextMode mode, const CanvasRect &box, const QString &text, const CanvasFont &font,
                            QList<PreviewTextRun> runs)
{
    if (PreviewOp *op = record(PreviewOp::Text)) {
        op->brush.style = BrushStyle::Clear;
        op->font = font;
        op->text = text;
        op->textMode = mode;
        op->rect = box;
        op->hasRect = mode != PreviewTextMode::Point;
        op->runs = std::move(runs);
    }
}

void PreviewCanvas::doLine(QPoint from, QPoint to)
{
    if (PreviewOp *op = record(PreviewOp::Line))
        op->points = {from, to};
}

void PreviewCanvas::doPolyline(std::span<const QPoint> points)
{
    if (PreviewOp *op = record(PreviewOp::Polyline))
        op->points = QList<QPoint>(points.begin(), points.end());
}

void PreviewCanvas::doPolygon(std::span<const QPoint> points)
{
    if (PreviewOp *op = record(PreviewOp::Polygon))
        op->points = QList<QPoint>(points.begin(), points.end());
}

void PreviewCanvas::doRectangle(const CanvasRect &r)
{
    if (PreviewOp *op = record(PreviewOp::Rectangle)) {
        op->rect = r;
        op->hasRect = true;
    }
}

void PreviewCanvas::doFillRect(const CanvasRect &r)
{
    if (PreviewOp *op = record(PreviewOp::FillRect)) {
        op->rect = r;
        op->hasRect = true;
    }
}

void PreviewCanvas::doEllipse(const CanvasRect &r)
{
    if (PreviewOp *op = record(PreviewOp::Ellipse)) {
        op->rect = r;
        op->hasRect = true;
    }
}

void PreviewCanvas::doPixel(QPoint p, BgrColor c)
{
    if (PreviewOp *op = record(PreviewOp::Pixel)) {
        op->points = {p};
        op->color = c;
    }
}

void PreviewCanvas::doText(QPoint topLeft, const QString &text, const CanvasRect *clip)
{
    if (text.isEmpty())
        return;
    if (PreviewOp *op = record(PreviewOp::Text)) {
        op->text = text;
        op->runs = {PreviewTextRun{topLeft, text}};
        if (clip) {
            op->textMode = PreviewTextMode::Clipped;
            op->rect = *clip;
            op->hasRect = true;
        }
    }
}

void PreviewCanvas::doImage(const CanvasRect &r, const QImage &image)
{
    if (PreviewOp *op = record(PreviewOp::Image)) {
        op->rect = r;
        op->hasRect = true;
        op->image = image;
    }
}

void PreviewCanvas::doClip()
{
    if (PreviewOp *op = record(PreviewOp::Clip)) {
        op->hasRect = hasClip();
        op->rect = clipRect();
    }
}

} // namespace zv::platform
