/*
 * Draws canvas operations through a QPainter. Outlines and fills first bring the painter's pen and
 * brush in line with the canvas state, and the canvas remembers what it applied last so that an
 * unchanged state costs nothing. Code that sets the painter's pen, brush or background mode
 * directly must therefore clear those records, as fills and text do. Measuring and drawing text
 * share caches of the current font, its metrics and the shaped layouts. Fonts are sized by the
 * device's resolution, while coordinates stay in the painter's own units.
 */
#include "platform/qpaintercanvas.h"

#include "platform/devicecoords.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace zv::platform {

namespace {

QRect toQRect(const CanvasRect &r)
{
    return QRect(r.left, r.top, r.width(), r.height());
}

// Rectangle and ellipse outlines: a one-unit pen covers Left .. Right - 1.
QRect outlineRect(const CanvasRect &r)
{
    // Left 10 and Right 20 give a width of 9, which Qt outlines from 10 to 19.
    return QRect(r.left, r.top, r.width() - 1, r.height() - 1);
}

int deviceDpiY(QPainter &painter)
{
    const QPaintDevice *d = painter.device();
    return d && d->logicalDpiY() > 0 ? d->logicalDpiY() : 96;
}

CanvasRect deviceBounds(QPainter &painter)
{
    const QPaintDevice *d = painter.device();
    return d ? CanvasRect{0, 0, d->width(), d->height()} : CanvasRect{};
}

int deviceDpiX(QPainter &painter)
{
    const QPaintDevice *d = painter.device();
    return d && d->logicalDpiX() > 0 ? d->logicalDpiX() : 96;
}

// Whether the family a font name resolves to (after substitution) has a face of bold
// weight; kept per name, as the answer needs a font match.
bool hasBoldFace(const QString &name)
{
    static QMutex mutex;
    static QHash<QString, bool> known;
    const QMutexLocker lock(&mutex);
    const auto it = known.constFind(name);
    if (it != known.constEnd())
        return *it;
    QFont probe(name);
    probe.setBold(true);
    const QString family = QFontInfo(probe).family();
    bool bold = false;
    for (const QString &style : QFontDatabase::styles(family))
        bold = bold || QFontDatabase::weight(family, style) >= QFont::DemiBold;
    known.insert(name, bold);
    return bold;
}

// The stroke that thickens each glyph outline of a self-drawn bold: a twenty-fourth of
// the em, as much as a glyph rasteriser emboldens.
constexpr double kBoldStrokePerEm = 1.0 / 24.0;

// A pixelSize of 20 on a 96 dpi device becomes 15 points. Sizes below 0.5 are raised to it,
// because Qt rejects a point size of zero or less.
QFont makeFont(const CanvasFont &f, int deviceDpi)
{
    QFont font(f.name);
    // Points at the device's resolution give f.pixelSize units in the painter's own
    // coordinates, whatever transform maps those onto the device.
    font.setPointSizeF(std::max(f.pixelSize, 0.5) * 72.0 / deviceDpi);
    font.setBold(f.style.bold && !drawsOwnBold(f));
    font.setItalic(f.style.italic);
    font.setUnderline(f.style.underline);
    font.setStrikeOut(f.style.strikeOut);
    return font;
}

} // namespace

bool drawsOwnBold(const CanvasFont &font)
{
    return font.style.bold && !hasBoldFace(font.name);
}

QFont makeCanvasQFont(const CanvasFont &font, int deviceDpi)
{
    return makeFont(font, deviceDpi);
}

QPainterCanvas::QPainterCanvas(QPainter &painter)
    : QPainterCanvas(painter, deviceDpiX(painter), deviceDpiY(painter), deviceBounds(painter))
{}

// The device's own resolution is kept beside dpiY, because Qt turns point sizes into pixels by the
// device and not by the logical units.
QPainterCanvas::QPainterCanvas(QPainter &painter, int dpiX, int dpiY, const CanvasRect &bounds)
    : Canvas(dpiX, dpiY), m_painter(painter), m_bounds(bounds), m_deviceDpiY(deviceDpiY(painter))
{
    m_painter.setBackgroundMode(Qt::TransparentMode);
}

QPainterCanvas::~QPainterCanvas() = default;

// A changed canvas font rebuilds the QFont and drops the metrics made from the old one; metrics()
// and shaped() call this first, so they follow the change.
const QFont &QPainterCanvas::qfont() const
{
    if (!m_fontKey || !(*m_fontKey == font())) {
        m_fontKey = font();
        m_qfont = makeFont(font(), m_deviceDpiY);
        m_metrics.reset();
        // The separator keeps the end of the font key from running into the text in the keys of
        // m_texts.
        m_fontSignature = m_qfont.key() + QChar(0x1F);
    }
    return m_qfont;
}

const QFontMetricsF &QPainterCanvas::metrics() const
{
    const QFont &f = qfont();
    if (!m_metrics)
        m_metrics.emplace(f, m_painter.device());
    return *m_metrics;
}

// Measures at a fixed size of 100, with the fields that do not affect the ratio made equal, so
// fonts differing only in those share one result. An ascent of 90 and a descent of 25 give 1.15.
double QPainterCanvas::cellHeightPerEm(const CanvasFont &f) const
{
    CanvasFont key = f;
    key.pixelSize = 100;
    key.color = 0;
    key.orientation = 0;
    key.stretch = 100;
    if (!m_ratioKey || !(*m_ratioKey == key)) {
        m_ratioKey = key;
        const QFontMetricsF fm(makeFont(key, m_deviceDpiY), m_painter.device());
        const double cell = fm.ascent() + fm.descent();
        m_ratio = cell > 0 ? cell / 100.0 : 1.0;
    }
    return m_ratio;
}

// The reference points into m_texts, so it holds only until the next call that adds an entry or
// clears the full table.
QPainterCanvas::TextEntry &QPainterCanvas::shaped(const QString &text) const
{
    const QFont &f = qfont();
    const QString key = m_fontSignature + text;
    auto it = m_texts.find(key);
    if (it == m_texts.end()) {
        if (m_texts.size() >= 1024)
            m_texts.clear();
        TextEntry e;
        e.advance = metrics().horizontalAdvance(text);
        e.layout.setText(text);
        // Without this, text that looks like markup would be laid out as rich text.
        e.layout.setTextFormat(Qt::PlainText);
        e.layout.prepare(m_painter.worldTransform(), f);
        it = m_texts.insert(key, e);
    }
    return *it;
}

int QPainterCanvas::textWidth(const QString &text) const
{
    return truncToInt(shaped(text).advance * font().stretch / 100.0 + 0.5);
}

int QPainterCanvas::textHeight(const QString &) const
{
    const QFontMetricsF &fm = metrics();
    // Ascent and descent are rounded apart: 14.4 and 3.4 give 17, where their sum of 17.8 would
    // give 18.
    return truncToInt(std::round(fm.ascent()) + std::round(fm.descent()));
}

void QPainterCanvas::applyPen()
{
    if (m_appliedPen && *m_appliedPen == pen())
        return;
    m_appliedPen = pen();
    const CanvasPen &p = pen();
    if (p.style == PenStyle::Clear) {
        m_painter.setPen(Qt::NoPen);
        return;
    }
    const int width = std::max(1, p.width);
    QPen qp(toQColor(p.color), width);
    if (width == 1) {
        // Flat ends keep each dash at its pattern length; square ones would lengthen it by half a
        // unit at both ends.
        qp.setCapStyle(Qt::FlatCap);
        qp.setJoinStyle(Qt::MiterJoin);
        // The Windows one-pixel dash patterns.
        switch (p.style) {
        case PenStyle::Dash:
            // Lengths count in pen widths, so here 18 units are drawn and 6 left blank.
            qp.setDashPattern({18, 6});
            break;
        case PenStyle::Dot:
            qp.setDashPattern({3, 3});
            break;
        case PenStyle::DashDot:
            qp.setDashPattern({9, 6, 3, 6});
            break;
        case PenStyle::DashDotDot:
            qp.setDashPattern({9, 3, 3, 3, 3, 3});
            break;
        default:
            break;
        }
    } else if (width <= 3) {
        // Round ends of a pen this thin differ from square ones by a corner pixel, and
        // stroking them costs several times more.
        qp.setCapStyle(Qt::SquareCap);
        qp.setJoinStyle(Qt::MiterJoin);
    } else {
        qp.setCapStyle(Qt::RoundCap);
        qp.setJoinStyle(Qt::RoundJoin);
    }
    m_painter.setPen(qp);
}

void QPainterCanvas::applyBrush()
{
    // The background counts as well, because the hatch paints its gaps with it.
    if (m_appliedBrush && *m_appliedBrush == brush() && m_appliedBackground == backgroundColor())
        return;
    m_appliedBrush = brush();
    m_appliedBackground = backgroundColor();
    switch (brush().style) {
    case BrushStyle::Solid:
        m_painter.setBrush(toQColor(brush().color));
        m_painter.setBackgroundMode(Qt::TransparentMode);
        break;
    case BrushStyle::Clear:
        m_painter.setBrush(Qt::NoBrush);
        m_painter.setBackgroundMode(Qt::TransparentMode);
        break;
    case BrushStyle::DiagCross:
        m_painter.setBrush(QBrush(toQColor(brush().color), Qt::DiagCrossPattern));
        m_painter.setBackground(toQColor(backgroundColor()));
        m_painter.setBackgroundMode(Qt::OpaqueMode);
        break;
    }
}

void QPainterCanvas::applyFill()
{
    applyBrush();
    m_painter.setPen(Qt::NoPen);
    // The painter now has no pen, so the next outline must set its own again.
    m_appliedPen.reset();
}

void QPainterCanvas::doLine(QPoint from, QPoint to)
{
    // A line excludes its end point, so a line to the pen position draws nothing.
    if (from == to)
        return;
    applyPen();
    m_painter.drawLine(from, to);
}

void QPainterCanvas::doPolyline(std::span<const QPoint> points)
{
    applyPen();
    m_painter.drawPolyline(points.data(), static_cast<int>(points.size()));
}

void QPainterCanvas::doPolygon(std::span<const QPoint> points)
{
    applyPen();
    applyBrush();
    m_painter.drawPolygon(points.data(), static_cast<int>(points.size()), Qt::OddEvenFill);
}

void QPainterCanvas::doRectangle(const CanvasRect &r)
{
    applyPen();
    applyBrush();
    m_painter.drawRect(outlineRect(r));
}

void QPainterCanvas::doFillRect(const CanvasRect &r)
{
    if (brush().style == BrushStyle::Clear || r.width() <= 0 || r.height() <= 0)
        return;
    applyFill();
    m_painter.drawRect(toQRect(r));
}

void QPainterCanvas::doEllipse(const CanvasRect &r)
{
    applyPen();
    applyBrush();
    m_painter.drawEllipse(outlineRect(r));
}

void QPainterCanvas::doPixel(QPoint p, BgrColor c)
{
    // fillRect uses neither the painter's pen nor its brush, so the applied records stay true.
    m_painter.fillRect(QRect(p.x(), p.y(), 1, 1), toQColor(c));
}

void QPainterCanvas::doText(QPoint topLeft, const QString &text, const CanvasRect *clip)
{
    if (text.isEmpty())
        return;
    const CanvasFont &f = font();
    const bool transformed = clip || f.orientation != 0 || (f.stretch != 100 && f.stretch > 0);
    if (transformed) {
        m_painter.save();
        // Set before the origin moves or turns, because the clip is in canvas coordinates.
        if (clip)
            m_painter.setClipRect(toQRect(*clip), hasClip() ? Qt::IntersectClip : Qt::ReplaceClip);
        // The text's corner becomes the origin, so that turning and stretching leave it in place.
        m_painter.translate(topLeft);
        // Orientation is in tenths of a degree counter-clockwise and Qt turns clockwise, so 900
        // becomes -90.
        if (f.orientation != 0)
            m_painter.rotate(-f.orientation / 10.0);
        topLeft = QPoint(0, 0);
    }
    // The box is filled before the scaling, because textWidth already includes the stretch.
    if (brush().style == BrushStyle::Solid)
        m_painter.fillRect(QRectF(topLeft.x(), topLeft.y(), textWidth(text), textHeight(text)),
                           toQColor(brush().color));
    if (transformed && f.stretch != 100 && f.stretch > 0)
        m_painter.scale(f.stretch / 100.0, 1.0);
    // Text never gets the painter's opaque background (that is only for hatching).
    m_painter.setBackgroundMode(Qt::TransparentMode);
    m_painter.setFont(qfont());
    m_painter.setPen(toQColor(f.color));
    // drawText takes the baseline, hence the ascent, while drawStaticText takes the top-left
    // corner.
    if (transformed)
        m_painter.drawText(QPointF(0, metrics().ascent()), text);
    else
        m_painter.drawStaticText(QPointF(topLeft), shaped(text).layout);
    if (drawsOwnBold(f)) {
        QPainterPath outlines;
        // The font resolved for the device, as the text was drawn (its point size is
        // meant at the device's resolution, not the screen's).
        outlines.addText(QPointF(topLeft.x(), topLeft.y() + metrics().ascent()), QFont(qfont(), m_painter.device()),
                         text);
        // The stroke lies half on each side of the outline: at pixelSize 48 it is 2 units wide and
        // adds 1 all round.
        QPen stroke(toQColor(f.color), std::max(f.pixelSize, 0.5) * kBoldStrokePerEm);
        stroke.setJoinStyle(Qt::RoundJoin);
        m_painter.strokePath(outlines, stroke);
    }
    if (transformed)
        m_painter.restore();
    // The pen and background mode were changed here, so both records are cleared and the next
    // shape applies its own.
    m_appliedPen.reset();
    m_appliedBrush.reset();
}

void QPainterCanvas::doImage(const CanvasRect &r, const QImage &image)
{
    if (image.isNull())
        return;
    m_painter.drawImage(QRectF(toQRect(r)), image);
}

void QPainterCanvas::doClip()
{
    if (hasClip())
        m_painter.setClipRect(toQRect(clipRect()));
    else
        m_painter.setClipping(false);
}

QImage newCanvasImage(QSize size, int dpi)
{
    QImage image(size, QImage::Format_RGB32);
    // 96 dpi gives 3780 dots per metre, from which the image reports its logical resolution and
    // fonts get their size.
    const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    return image;
}

} // namespace zv::platform
