#include "platform/canvas.h"

#include "platform/devicecoords.h"

#include <cmath>

namespace zv::platform {

Canvas::Canvas(int dpiX, int dpiY) : m_dpiX(dpiX > 0 ? dpiX : 96), m_dpiY(dpiY > 0 ? dpiY : 96)
{
    setFontSize(9);
}

Canvas::~Canvas() = default;

double Canvas::fontSize() const
{
    // Rounded to a millionth of a point, so that a size set in whole points reads back
    // whole (9 pt at 96 dpi would otherwise read as 8.999...).
    return std::round(m_font.pixelSize * 72.0 / m_dpiY * 1e6) / 1e6;
}

void Canvas::setFontSize(double points)
{
    m_font.pixelSize = points * m_dpiY / 72.0;
}

int Canvas::fontHeight() const
{
    return truncToInt(m_font.pixelSize * cellHeightPerEm(m_font) + 1e-9);
}

void Canvas::setFontHeight(int height)
{
    const double ratio = cellHeightPerEm(m_font);
    m_font.pixelSize = ratio > 0 ? height / ratio : height;
}

void Canvas::setClipRect(const CanvasRect &r)
{
    m_clip = r;
    m_clipped = true;
    doClip();
}

void Canvas::removeClip()
{
    m_clipped = false;
    doClip();
}

CanvasRect Canvas::clipRect() const
{
    return m_clipped ? m_clip : bounds();
}

void Canvas::moveTo(int x, int y)
{
    m_penPos = QPoint(x, y);
    doMoveTo(m_penPos);
}

void Canvas::lineTo(int x, int y)
{
    const QPoint from = m_penPos;
    m_penPos = QPoint(x, y);
    doLine(from, m_penPos);
}

void Canvas::polyline(std::span<const QPoint> points)
{
    if (points.size() >= 2)
        doPolyline(points);
}

void Canvas::polygon(std::span<const QPoint> points)
{
    if (points.size() >= 2)
        doPolygon(points);
}

void Canvas::rectangle(int x1, int y1, int x2, int y2)
{
    doRectangle(CanvasRect{x1, y1, x2, y2});
}

void Canvas::fillRect(const CanvasRect &r)
{
    doFillRect(r);
}

void Canvas::ellipse(int x1, int y1, int x2, int y2)
{
    doEllipse(CanvasRect{x1, y1, x2, y2});
}

void Canvas::setPixel(int x, int y, BgrColor c)
{
    doPixel(QPoint(x, y), c);
}

void Canvas::textOut(int x, int y, const QString &text)
{
    doText(QPoint(x, y), text, nullptr);
    m_penPos = QPoint(x + textWidth(text), y);
}

void Canvas::textRect(const CanvasRect &r, int x, int y, const QString &text)
{
    doText(QPoint(x, y), text, &r);
}

void Canvas::drawImage(const CanvasRect &r, const QImage &image)
{
    doImage(r, image);
}

} // namespace zv::platform
