#pragma once

#include "platform/canvas.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QSize>
#include <QStaticText>

#include <optional>

class QPainter;

namespace zv::platform {

// A canvas that draws with a QPainter: screen pictures (a QImage), preview pages and
// printers.  The painter must be active for the canvas's lifetime; the canvas changes
// the painter's pen, brush, font, background and clipping as it draws.
//
// Device pens of width 1 draw the Windows dash patterns; wider pens always draw solid
// lines (patterned wide lines are drawn by the patterned-line routine instead).
class QPainterCanvas : public Canvas {
public:
    // Draws in the device's own pixels at its logical resolution.
    explicit QPainterCanvas(QPainter &painter);

    // Draws in a logical coordinate system of dpiX x dpiY units per inch covering bounds;
    // the caller's painter transform maps it onto the device (e.g. a page in 0.1 mm
    // units at 254 units per inch shown on a screen image).
    QPainterCanvas(QPainter &painter, int dpiX, int dpiY, const CanvasRect &bounds);

    ~QPainterCanvas() override;

    CanvasRect bounds() const override { return m_bounds; }
    int textWidth(const QString &text) const override;
    int textHeight(const QString &text) const override;

    QPainter &painter() { return m_painter; }

protected:
    double cellHeightPerEm(const CanvasFont &font) const override;
    void doLine(QPoint from, QPoint to) override;
    void doPolyline(std::span<const QPoint> points) override;
    void doPolygon(std::span<const QPoint> points) override;
    void doRectangle(const CanvasRect &r) override;
    void doFillRect(const CanvasRect &r) override;
    void doEllipse(const CanvasRect &r) override;
    void doPixel(QPoint p, BgrColor c) override;
    void doText(QPoint topLeft, const QString &text, const CanvasRect *clip) override;
    void doImage(const CanvasRect &r, const QImage &image) override;
    void doClip() override;

private:
    void applyPen();
    void applyBrush();
    void applyFill(); // brush only, no pen
    const QFont &qfont() const;
    const QFontMetricsF &metrics() const;
    struct TextEntry {
        double advance = 0;
        QStaticText layout;
    };
    // The shaped text in the current font, kept per font and text: charts measure and
    // draw the same labels over and over.
    TextEntry &shaped(const QString &text) const;

    QPainter &m_painter;
    CanvasRect m_bounds;
    int m_deviceDpiY;

    mutable std::optional<CanvasFont> m_fontKey;
    mutable QFont m_qfont;
    mutable std::optional<QFontMetricsF> m_metrics;
    mutable QString m_fontSignature;
    mutable QHash<QString, TextEntry> m_texts;
    mutable std::optional<CanvasFont> m_ratioKey;
    mutable double m_ratio = 1.0;
    std::optional<CanvasPen> m_appliedPen;
    std::optional<CanvasBrush> m_appliedBrush;
    BgrColor m_appliedBackground = 0;
};

// The QFont a QPainterCanvas draws a canvas font with on a device of deviceDpi logical
// pixels per inch (the em is font.pixelSize units of the painter's own coordinates).
// Other code that measures text for a QPainterCanvas makes its fonts the same way.
// A bold canvas font whose family has no bold face gives the regular face (the same
// advances): the canvas draws that bold itself, see drawsOwnBold.
QFont makeCanvasQFont(const CanvasFont &font, int deviceDpi);

// True when a QPainterCanvas draws the bold of this font itself: bold is asked for and
// the family the name resolves to has no bold face.  Left to Qt, such a bold is
// emboldened glyphs on the screen but a second copy of the text shifted by a fraction
// of a point in PDF and on printers, which printer filters flatten to regular text; the
// canvas instead draws the regular text and strokes its glyph outlines, the same on
// every device.
bool drawsOwnBold(const CanvasFont &font);

// A white screen picture of the given size at dpi pixels per inch (96 as on a
// Windows screen), ready for a QPainterCanvas.
QImage newCanvasImage(QSize size, int dpi = 96);

} // namespace zv::platform
