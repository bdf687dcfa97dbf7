#include "platform/previewcanvas.h"

#include "platform/devicecoords.h"
#include "platform/qpaintercanvas.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPointer>

#include <array>
#include <cmath>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace zv::platform {

namespace {

// The fonts a canvas keeps at once; a report uses a handful of names and a few dozen sizes.
constexpr std::size_t kMaxFonts = 128;
// What the process keeps across canvases: fonts, and characters over all fonts
// together.  Past either bound the store starts afresh (a report needs a few dozen
// fonts and a few thousand characters; only hostile text reaches the bounds).
constexpr std::size_t kMaxSharedFonts = 256;
constexpr std::size_t kMaxSharedCharacters = 1 << 17;

bool sameMetrics(const CanvasFont &a, const CanvasFont &b)
{
    return a.pixelSize == b.pixelSize && a.stretch == b.stretch && a.style == b.style && a.name == b.name;
}

double syntheticEms(char32_t u)
{
    return (u < 0x100 || (u >= 0xFF61 && u <= 0xFF9F)) ? 0.5 : 1.0;
}

// The widths of one font at one resolution as the process knows them at one moment.  A
// published one is never changed, so canvases on any thread read it without a lock.
struct SharedFontWidths {
    int height = 0;
    double cellPerEm = 1.0;
    std::array<int, 128> ascii;
    std::unordered_map<char32_t, int> others;
};

// The widths measured with the installed fonts, kept for the whole process: every
// document built anew measures the same few thousand characters in the same fonts, and
// measuring is most of the cost of a build.  Keyed by everything that decides a width
// (the font's name, size, style and stretch, and the resolution); a width measured here
// is the one measuring afresh gives, as long as the installed fonts stay the same, and
// the store is dropped whenever the application's fonts change.
//
// Canvases read a published SharedFontWidths and hand what they measure in to be merged
// into the next one; the store itself is guarded, for tests and tools that build reports
// on other threads.
class WidthStore {
public:
    static WidthStore &instance()
    {
        static WidthStore *store = new WidthStore; // lives until the process ends
        return *store;
    }

    // The latest widths of the font; nullptr when none are kept.
    std::shared_ptr<const SharedFontWidths> find(const CanvasFont &font, int dpi)
    {
        const std::lock_guard lock(m_mutex);
        watchFontChanges();
        Slot *slot = slotFor(font, dpi);
        if (!slot)
            return nullptr;
        if (!slot->pending.empty()) {
            auto merged = std::make_shared<SharedFontWidths>(*slot->widths);
            for (const auto &[c, w] : slot->pending) {
                if (c < 128)
                    merged->ascii[c] = w;
                else
                    merged->others.emplace(c, w);
            }
            slot->pending.clear();
            slot->widths = std::move(merged);
        }
        return slot->widths;
    }

    // Keeps a font first measured by a canvas (its cell, no widths yet) and returns the
    // widths kept for it, which another thread may have added first.
    std::shared_ptr<const SharedFontWidths> add(const CanvasFont &font, int dpi, int height, double cellPerEm)
    {
        const std::lock_guard lock(m_mutex);
        if (Slot *slot = slotFor(font, dpi))
            return slot->widths;
        if (m_slots.size() >= kMaxSharedFonts)
            clearLocked();
        auto widths = std::make_shared<SharedFontWidths>();
        widths->height = height;
        widths->cellPerEm = cellPerEm;
        widths->ascii.fill(-1);
        m_slots.push_back(Slot{font.name, font.pixelSize, font.stretch, font.style, dpi, widths, {}});
        return widths;
    }

    // A width a canvas measured, for the canvases that come after it.
    void publish(const CanvasFont &font, int dpi, char32_t c, int width)
    {
        const std::lock_guard lock(m_mutex);
        Slot *slot = slotFor(font, dpi);
        if (!slot)
            return; // dropped in between: the canvas keeps its own width
        if (++m_characters > kMaxSharedCharacters) {
            clearLocked();
            return;
        }
        slot->pending.emplace_back(c, width);
    }

    std::size_t fontCount()
    {
        const std::lock_guard lock(m_mutex);
        return m_slots.size();
    }

    void clear()
    {
        const std::lock_guard lock(m_mutex);
        clearLocked();
    }

private:
    struct Slot {
        QString name;
        double pixelSize;
        int stretch;
        FontStyles style;
        int dpi;
        std::shared_ptr<const SharedFontWidths> widths;
        std::vector<std::pair<char32_t, int>> pending; // measured since widths was published
    };

    Slot *slotFor(const CanvasFont &font, int dpi)
    {
        for (Slot &s : m_slots)
            if (s.pixelSize == font.pixelSize && s.dpi == dpi && s.stretch == font.stretch && s.style == font.style &&
                s.name == font.name)
                return &s;
        return nullptr;
    }

    void clearLocked()
    {
        m_slots.clear();
        m_characters = 0;
    }

    // Fonts added to or removed from the application make widths measured before stale.
    // Called under the lock; an application made after the first use is watched too.
    void watchFontChanges()
    {
        auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
        if (!app || app == m_watched)
            return;
        m_watched = app;
        QObject::connect(app, &QGuiApplication::fontDatabaseChanged, app, [this] { clear(); });
    }

    std::mutex m_mutex;
    QPointer<QGuiApplication> m_watched;
    std::vector<Slot> m_slots;
    std::size_t m_characters = 0;
};

} // namespace

// The metrics of one font on this canvas: its cell height and the widths of the
// characters known so far (those the process knew when the font was first used here,
// and those measured here since).
struct PreviewCanvas::FontMetricsEntry {
    CanvasFont key;
    bool measured = false;                         // Fonts, not Synthetic
    std::optional<QFontMetricsF> metrics;          // made when a character is measured
    std::shared_ptr<const SharedFontWidths> known; // Fonts only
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

std::size_t PreviewCanvas::sharedFontCount()
{
    return WidthStore::instance().fontCount();
}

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
        e->measured = true;
        e->known = WidthStore::instance().find(font, dpiY());
        if (!e->known) {
            e->metrics.emplace(makeCanvasQFont(font, dpiY()), &m_metricDevice);
            const QFontMetricsF &fm = *e->metrics;
            const int height = truncToInt(std::round(fm.ascent()) + std::round(fm.descent()));
            const double em = std::max(font.pixelSize, 0.5);
            e->known = WidthStore::instance().add(font, dpiY(), height, (fm.ascent() + fm.descent()) / em);
        }
        e->height = e->known->height;
        e->cellPerEm = e->known->cellPerEm;
        e->ascii = e->known->ascii;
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

int PreviewCanvas::charWidth(FontMetricsEntry &e, char32_t c) const
{
    int *slot = nullptr;
    if (c < 128) {
        slot = &e.ascii[c];
        if (*slot >= 0)
            return *slot;
    } else {
        if (e.known)
            if (auto it = e.known->others.find(c); it != e.known->others.end())
                return it->second;
        if (auto it = e.others.find(c); it != e.others.end())
            return it->second;
    }
    const double stretch = e.key.stretch / 100.0;
    int w = 0;
    if (e.measured) {
        if (!e.metrics)
            e.metrics.emplace(makeCanvasQFont(e.key, dpiY()), &m_metricDevice);
        const QString s = QString::fromUcs4(&c, 1);
        w = truncToInt(e.metrics->horizontalAdvance(s) * stretch + 0.5);
        WidthStore::instance().publish(e.key, dpiY(), c, w);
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
