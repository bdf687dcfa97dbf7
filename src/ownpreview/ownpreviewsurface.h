#pragma once

#include "reports/sheetsurface.h"
#include "support/printerdrawing.h"

namespace zv::ownpreview {

class TPrevX;

// The sheet surface on the own preview: the centimetre routines of
// support/printerdrawing.h on the page canvas of a TPrevX, at the resolution its pages
// are recorded for.  Font sizes are whole points (truncated); pen widths are the own
// preview's tenths of a screen pixel, turned into printer pixels by TPrevX::PenWidth.
// The report origin's offsets are this surface's own (setPrintMargins), so two reports
// never share them.
class OwnPreviewSurface final : public reports::SheetSurface {
public:
    explicit OwnPreviewSurface(TPrevX &prev) : m_prev(prev) {}

    TPrevX &prevX() { return m_prev; }

    // The report origin in cm (-1 - shift / 10 as the report driver sets it).
    void setPrintMargins(float x, float y)
    {
        m_marginX = x;
        m_marginY = y;
    }

    // The page canvas with the placement of the current document and origin.
    support::PrinterCanvas printerCanvas();

    using reports::SheetSurface::rect;
    using reports::SheetSurface::text;
    using reports::SheetSurface::wrappedText;

    reports::Renderer renderer() const override { return reports::Renderer::OwnPreview; }
    QString rightEdgeText(const QString &text) const override;
    void text(const QString &text, reports::Align mode, double x1, double y1, double x2, double y2,
              int vertical) override;
    void wrappedText(const QString &text, reports::Align mode, double x1, double y1, double x2, double y2,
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
    void setPenWidth(reports::PenWidths width) override;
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
    int paperToDeviceX(double cm) override;
    int paperToDeviceY(double cm) override;
    float originOffsetX() const override { return m_marginX; }
    float originOffsetY() const override { return m_marginY; }
    void drawImage(const platform::CanvasRect &r, const QImage &image) override;
    void drawPictureFile(const platform::CanvasRect &r, const QString &fileName) override;
    void newPage() override;
    int pageCount() const override;

    platform::CanvasRect chartRect(const reports::Box &b, double paperDx, double paperDy) override;

private:
    const platform::Canvas &constCanvas() const;

    TPrevX &m_prev;
    float m_marginX = 0.0f;
    float m_marginY = 0.0f;
};

} // namespace zv::ownpreview
