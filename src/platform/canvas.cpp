#include "platform/canvas.h"

#include "platform/devicecoords.h"

#include <algorithm>
#include <cmath>
#include <vector>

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

namespace {

constexpr double kPi = 3.14159265358979323846;

// Points of the arc of the ellipse centred on (cx, cy) with radii rx, ry from parameter
// angle a0 to a1 (radians, anticlockwise on the page, y down), both ends included,
// at most two degrees apart.
void appendArc(std::vector<QPoint> &out, double cx, double cy, double rx, double ry, double a0, double a1)
{
    const int steps = std::max(1, int(std::ceil(std::abs(a1 - a0) / (kPi / 90))));
    for (int i = 0; i <= steps; ++i) {
        const double a = a0 + (a1 - a0) * i / steps;
        const QPoint p(int(std::lround(cx + rx * std::cos(a))), int(std::lround(cy - ry * std::sin(a))));
        if (out.empty() || out.back() != p)
            out.push_back(p);
    }
}

} // namespace

void Canvas::roundRect(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight)
{
    const int left = std::min(x1, x2), right = std::max(x1, x2);
    const int top = std::min(y1, y2), bottom = std::max(y1, y2);
    const double rx = std::clamp(std::abs(double(cornerWidth)), 0.0, double(right - left)) / 2;
    const double ry = std::clamp(std::abs(double(cornerHeight)), 0.0, double(bottom - top)) / 2;
    std::vector<QPoint> pts;
    // Clockwise on the page from the top edge's right end.
    appendArc(pts, right - rx, top + ry, rx, ry, kPi / 2, 0);
    appendArc(pts, right - rx, bottom - ry, rx, ry, 0, -kPi / 2);
    appendArc(pts, left + rx, bottom - ry, rx, ry, -kPi / 2, -kPi);
    appendArc(pts, left + rx, top + ry, rx, ry, kPi, kPi / 2);
    polygon(pts);
}

void Canvas::pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    const double cx = (x1 + x2) / 2.0, cy = (y1 + y2) / 2.0;
    const double rx = std::abs(x2 - x1) / 2.0, ry = std::abs(y2 - y1) / 2.0;
    // The parameter angle of the point where the radial towards (x, y) meets the ellipse.
    const auto angle = [&](int x, int y) {
        const double dx = rx > 0 ? (x - cx) / rx : 0, dy = ry > 0 ? (cy - y) / ry : 0;
        return std::atan2(dy, dx);
    };
    const double a0 = angle(x3, y3);
    double a1 = angle(x4, y4);
    while (a1 <= a0)
        a1 += 2 * kPi;
    std::vector<QPoint> pts{QPoint(int(std::lround(cx)), int(std::lround(cy)))};
    appendArc(pts, cx, cy, rx, ry, a0, a1);
    polygon(pts);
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
