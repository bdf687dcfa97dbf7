#pragma once

#include "reports/sheetsurface.h"

namespace zv::testing {

// A sheet surface that passes every call on to another one.  Test spies derive from it
// and override the calls they record, so the pages are still drawn by the real renderer
// underneath.
class ForwardingSurface : public reports::SheetSurface {
public:
    explicit ForwardingSurface(reports::SheetSurface &s) : m(s) {}

    reports::Renderer renderer() const override { return m.renderer(); }
    void text(const QString &t, reports::Align mode, double x1, double y1, double x2, double y2, int v) override
    {
        m.text(t, mode, x1, y1, x2, y2, v);
    }
    void wrappedText(const QString &t, reports::Align mode, double x1, double y1, double x2, double y2, int v) override
    {
        m.wrappedText(t, mode, x1, y1, x2, y2, v);
    }
    void rect(double a, double b, double c, double d) override { m.rect(a, b, c, d); }
    void line(double a, double b, double c, double d) override { m.line(a, b, c, d); }
    void circle(double a, double b, double c) override { m.circle(a, b, c); }
    void setFontName(const QString &n) override { m.setFontName(n); }
    QString fontName() const override { return m.fontName(); }
    void setFontSize(double p) override { m.setFontSize(p); }
    double fontSize() const override { return m.fontSize(); }
    void setFontStyle(platform::FontStyles st) override { m.setFontStyle(st); }
    platform::FontStyles fontStyle() const override { return m.fontStyle(); }
    void setFontColor(platform::BgrColor c) override { m.setFontColor(c); }
    void setPenWidth(reports::PenWidths w) override { m.setPenWidth(w); }
    void setPenStyle(platform::PenStyle st) override { m.setPenStyle(st); }
    void setPenColor(platform::BgrColor c) override { m.setPenColor(c); }
    void setBrushColor(platform::BgrColor c) override { m.setBrushColor(c); }
    void setBrushStyle(platform::BrushStyle st) override { m.setBrushStyle(st); }
    double textWidth(const QString &t) override { return m.textWidth(t); }
    double textHeight(const QString &t) override { return m.textHeight(t); }
    double fitFontSize(const QString &t, double w) override { return m.fitFontSize(t, w); }
    platform::Canvas &canvas() override { return m.canvas(); }
    int unitsPerInch() const override { return m.unitsPerInch(); }
    platform::CanvasRect deviceRect(double a, double b, double c, double d) override
    {
        return m.deviceRect(a, b, c, d);
    }
    int paperToDeviceX(double c) override { return m.paperToDeviceX(c); }
    int paperToDeviceY(double c) override { return m.paperToDeviceY(c); }
    float originOffsetX() const override { return m.originOffsetX(); }
    float originOffsetY() const override { return m.originOffsetY(); }
    void drawImage(const platform::CanvasRect &r, const QImage &i) override { m.drawImage(r, i); }
    void drawPictureFile(const platform::CanvasRect &r, const QString &f) override { m.drawPictureFile(r, f); }
    void newPage() override { m.newPage(); }
    int pageCount() const override { return m.pageCount(); }

protected:
    reports::SheetSurface &m;
};

} // namespace zv::testing
