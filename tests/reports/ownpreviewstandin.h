/*
 * Lets a test run sheet code down its own-preview path and read the result from an ordinary
 * PreviewDocument. Drawing calls are forwarded to a PreviewSurface built on that document, so the
 * output lands in the document's pages. The differences lie in the renderer reported, right-edge
 * text, pen width, font sizes and the chart box. Pen widths go straight to the document while the
 * rest passes through the surface, so both members must refer to the same document.
 */
#pragma once

#include "platform/previewdocument.h"
#include "reports/previewsurface.h"

// A surface that draws like the preview component but says it is the own preview and
// takes the own preview's half of a pen pair, so that tests see what a sheet asks of
// the own preview (its title line, logo square and pens) without that renderer.
class OwnPreviewStandIn final : public zv::reports::SheetSurface {
public:
    // The document is held by reference and must outlive this object.
    explicit OwnPreviewStandIn(zv::platform::PreviewDocument &pl) : m_s(pl), m_pl(pl) {}

    zv::reports::Renderer renderer() const override { return zv::reports::Renderer::OwnPreview; }
    // Text comes back unchanged, without asking m_s, so a test can compare it with exactly what
    // the sheet passed.
    QString rightEdgeText(const QString &t) const override { return t; }
    void text(const QString &t, zv::reports::Align m, double a, double b, double c, double d, int v) override
    {
        m_s.text(t, m, a, b, c, d, v);
    }
    void wrappedText(const QString &t, zv::reports::Align m, double a, double b, double c, double d, int v) override
    {
        m_s.wrappedText(t, m, a, b, c, d, v);
    }
    void rect(double a, double b, double c, double d) override { m_s.rect(a, b, c, d); }
    void line(double a, double b, double c, double d) override { m_s.line(a, b, c, d); }
    void circle(double a, double b, double c) override { m_s.circle(a, b, c); }
    void setFontName(const QString &n) override { m_s.setFontName(n); }
    QString fontName() const override { return m_s.fontName(); }
    // The size is cut to a whole number before m_s sees it: 10.47 becomes 10, where m_s alone
    // would keep 10.5. fontSize() then reads back the cut value.
    void setFontSize(double p) override { m_s.setFontSize(static_cast<int>(p)); }
    double fontSize() const override { return m_s.fontSize(); }
    void setFontStyle(zv::platform::FontStyles s) override { m_s.setFontStyle(s); }
    zv::platform::FontStyles fontStyle() const override { return m_s.fontStyle(); }
    void setFontColor(zv::platform::BgrColor c) override { m_s.setFontColor(c); }
    // This bypasses m_s, which would take the other half of the pair: {3, 10} gives 3 through m_s
    // and 10 here.
    void setPenWidth(zv::reports::PenWidths w) override { m_pl.SetPenWidth(w.own); }
    void setPenStyle(zv::platform::PenStyle s) override { m_s.setPenStyle(s); }
    void setPenColor(zv::platform::BgrColor c) override { m_s.setPenColor(c); }
    void setBrushColor(zv::platform::BgrColor c) override { m_s.setBrushColor(c); }
    void setBrushStyle(zv::platform::BrushStyle s) override { m_s.setBrushStyle(s); }
    double textWidth(const QString &t) override { return m_s.textWidth(t); }
    double textHeight(const QString &t) override { return m_s.textHeight(t); }
    // Cutting down, not rounding, keeps the result within the fitted size and equal to what
    // setFontSize() will keep: a fit of 9.7 gives 9.
    double fitFontSize(const QString &t, double w) override { return static_cast<int>(m_s.fitFontSize(t, w)); }
    zv::platform::Canvas &canvas() override { return m_s.canvas(); }
    int unitsPerInch() const override { return m_s.unitsPerInch(); }
    zv::platform::CanvasRect deviceRect(double a, double b, double c, double d) override
    {
        return m_s.deviceRect(a, b, c, d);
    }
    int paperToDeviceX(double cm) override { return m_s.paperToDeviceX(cm); }
    int paperToDeviceY(double cm) override { return m_s.paperToDeviceY(cm); }
    float originOffsetX() const override { return m_s.originOffsetX(); }
    float originOffsetY() const override { return m_s.originOffsetY(); }
    void drawImage(const zv::platform::CanvasRect &r, const QImage &i) override { m_s.drawImage(r, i); }
    void drawPictureFile(const zv::platform::CanvasRect &r, const QString &f) override { m_s.drawPictureFile(r, f); }
    void newPage() override { m_s.newPage(); }
    int pageCount() const override { return m_s.pageCount(); }

    // The two unnamed arguments are ignored; the chart gets the whole box in device units.
    zv::platform::CanvasRect chartRect(const zv::reports::Box &b, double, double) override
    {
        return deviceRect(b.x1, b.y1, b.x2, b.y2);
    }

private:
    zv::reports::PreviewSurface m_s;
    zv::platform::PreviewDocument &m_pl;
};
