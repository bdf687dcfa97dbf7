#pragma once

#include "reports/sheetsurface.h"

namespace zv::reports {

// A sheet surface whose origin lies (dx, dy) cm from another's: every box, line, circle
// and chart rectangle a block draws through it lands shifted by that much on the
// surface below.  A block of a sheet is written in its own coordinates and drawn where
// the sheet puts it:
//
//     OffsetSurface block(s, X, Y + 2.4);
//     block.text(QStringLiteral("試験日"), Align::Centre, {0, 0, 2.5, 0.5}, Pt{9});
//
// Everything else (fonts, pens, pages, the paper's own coordinates) is the surface
// below's.  Offsets nest: an OffsetSurface over another adds to its shift.
class OffsetSurface : public SheetSurface {
public:
    OffsetSurface(SheetSurface &base, double dx, double dy) : m_s(base), m_dx(dx), m_dy(dy) {}

    using SheetSurface::rect;
    using SheetSurface::text;
    using SheetSurface::wrappedText;

    Renderer renderer() const override { return m_s.renderer(); }
    QString rightEdgeText(const QString &t) const override { return m_s.rightEdgeText(t); }
    void text(const QString &t, Align mode, double x1, double y1, double x2, double y2, int vertical) override
    {
        m_s.text(t, mode, m_dx + x1, m_dy + y1, m_dx + x2, m_dy + y2, vertical);
    }
    void wrappedText(const QString &t, Align mode, double x1, double y1, double x2, double y2, int vertical) override
    {
        m_s.wrappedText(t, mode, m_dx + x1, m_dy + y1, m_dx + x2, m_dy + y2, vertical);
    }
    void rect(double x1, double y1, double x2, double y2) override
    {
        m_s.rect(m_dx + x1, m_dy + y1, m_dx + x2, m_dy + y2);
    }
    void line(double x1, double y1, double x2, double y2) override
    {
        m_s.line(m_dx + x1, m_dy + y1, m_dx + x2, m_dy + y2);
    }
    void circle(double cx, double cy, double radius) override { m_s.circle(m_dx + cx, m_dy + cy, radius); }

    void setFontName(const QString &name) override { m_s.setFontName(name); }
    QString fontName() const override { return m_s.fontName(); }
    void setFontSize(double points) override { m_s.setFontSize(points); }
    double fontSize() const override { return m_s.fontSize(); }
    void setFontStyle(platform::FontStyles style) override { m_s.setFontStyle(style); }
    platform::FontStyles fontStyle() const override { return m_s.fontStyle(); }
    void setFontColor(platform::BgrColor color) override { m_s.setFontColor(color); }

    void setPenWidth(PenWidths width) override { m_s.setPenWidth(width); }
    void setPenStyle(platform::PenStyle style) override { m_s.setPenStyle(style); }
    void setPenColor(platform::BgrColor color) override { m_s.setPenColor(color); }
    void setBrushColor(platform::BgrColor color) override { m_s.setBrushColor(color); }
    void setBrushStyle(platform::BrushStyle style) override { m_s.setBrushStyle(style); }

    double textWidth(const QString &t) override { return m_s.textWidth(t); }
    double textHeight(const QString &t) override { return m_s.textHeight(t); }
    double fitFontSize(const QString &t, double width) override { return m_s.fitFontSize(t, width); }

    platform::Canvas &canvas() override { return m_s.canvas(); }
    int unitsPerInch() const override { return m_s.unitsPerInch(); }
    platform::CanvasRect deviceRect(double x1, double y1, double x2, double y2) override
    {
        return m_s.deviceRect(m_dx + x1, m_dy + y1, m_dx + x2, m_dy + y2);
    }
    int paperToDeviceX(double cm) override { return m_s.paperToDeviceX(cm); }
    int paperToDeviceY(double cm) override { return m_s.paperToDeviceY(cm); }
    float originOffsetX() const override { return m_s.originOffsetX(); }
    float originOffsetY() const override { return m_s.originOffsetY(); }

    void drawImage(const platform::CanvasRect &r, const QImage &image) override { m_s.drawImage(r, image); }
    void drawPictureFile(const platform::CanvasRect &r, const QString &fileName) override
    {
        m_s.drawPictureFile(r, fileName);
    }
    void newPage() override { m_s.newPage(); }
    int pageCount() const override { return m_s.pageCount(); }

    platform::CanvasRect chartRect(const Box &b, double paperDx, double paperDy) override
    {
        return m_s.chartRect(b.shifted(m_dx, m_dy), paperDx, paperDy);
    }

private:
    SheetSurface &m_s;
    double m_dx;
    double m_dy;
};

} // namespace zv::reports
