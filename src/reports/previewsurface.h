/*
 * Declares the sheet surface that draws into a preview document. It keeps nothing but a reference
 * to that document, where font, pen, brush and pages live, so two surfaces on one document would
 * share them all. Sheets call it through the SheetSurface interface, while code that needs the
 * document itself can reach it from here.
 */
#pragma once

#include "reports/sheetsurface.h"

namespace zv::platform {
// Enough for the reference held below; code that calls members of the document needs the platform
// header as well.
class PreviewDocument;
}

namespace zv::reports {

// The sheet surface on the preview component: centimetre routines of
// support/pldrawing.h on a platform::PreviewDocument (0.1 mm units, 254 per inch).
// The origin offsets are the document's (PreviewDocument::PrintMarginX/Y).
class PreviewSurface final : public SheetSurface {
public:
    // The document is not owned and must outlive the surface.
    explicit PreviewSurface(platform::PreviewDocument &pl) : m_pl(pl) {}

    platform::PreviewDocument &document() { return m_pl; }

    using SheetSurface::rect;
    using SheetSurface::text;
    using SheetSurface::wrappedText;

    Renderer renderer() const override { return Renderer::Preview; }
    // text() passes its string on as given, so a caller that wants the blank before the edge has
    // to ask for it here first.
    QString rightEdgeText(const QString &text) const override;
    void text(const QString &text, Align mode, double x1, double y1, double x2, double y2, int vertical) override;
    void wrappedText(const QString &text, Align mode, double x1, double y1, double x2, double y2,
                     int vertical) override;
    void rect(double x1, double y1, double x2, double y2) override;
    void line(double x1, double y1, double x2, double y2) override;
    void circle(double cx, double cy, double radius) override;
    void setFontName(const QString &name) override;
    QString fontName() const override;
    void setFontSize(double points) override;
    double fontSize() const override;
    void setFontStyle(platform::FontStyles style) override;
    platform::FontStyles fontStyle() const override;
    void setFontColor(platform::BgrColor color) override;
    void setPenWidth(PenWidths width) override;
    void setPenStyle(platform::PenStyle style) override;
    void setPenColor(platform::BgrColor color) override;
    void setBrushColor(platform::BgrColor color) override;
    void setBrushStyle(platform::BrushStyle style) override;
    double textWidth(const QString &text) override;
    double textHeight(const QString &text) override;
    double fitFontSize(const QString &text, double width) override;
    platform::Canvas &canvas() override;
    int unitsPerInch() const override;
    platform::CanvasRect deviceRect(double x1, double y1, double x2, double y2) override;
    // chartRect takes its edges from this and paperToDeviceY, so a change to either moves the
    // charts but not the boxes and texts, which go to the support routines directly.
    int paperToDeviceX(double cm) override;
    int paperToDeviceY(double cm) override;
    float originOffsetX() const override;
    float originOffsetY() const override;
    void drawImage(const platform::CanvasRect &r, const QImage &image) override;
    void drawPictureFile(const platform::CanvasRect &r, const QString &fileName) override;
    void newPage() override;
    int pageCount() const override;

    platform::CanvasRect chartRect(const Box &b, double paperDx, double paperDy) override;

private:
    platform::PreviewDocument &m_pl;
};

} // namespace zv::reports
