#pragma once

#include "platform/canvas.h"

#include <QList>

#include <vector>

namespace zv::platform {

// One operation drawn on a RecordingCanvas, with the canvas state it was drawn with.
struct CanvasOp {
    enum Kind { MoveTo, Line, Polyline, Polygon, Rectangle, FillRect, Ellipse, Pixel, Text, Image, Clip };

    Kind kind = MoveTo;
    // MoveTo: the point; Line: from and to; Polyline, Polygon: the vertices.
    QList<QPoint> points;
    // Rectangle, FillRect, Ellipse, Image: the rectangle; Text: the clip rectangle of
    // TextRect (hasRect) ; Clip: the clip rectangle (hasRect false when removed).
    CanvasRect rect;
    bool hasRect = false;
    QString text;       // Text: the text; its top-left corner is points[0]
    BgrColor color = 0; // Pixel: its colour
    QSize imageSize;    // Image: the size of the image drawn
    CanvasPen pen;
    CanvasBrush brush;
    CanvasFont font;
    BgrColor background = 0;
};

// A canvas that draws nothing and records every operation, for tests of drawing
// routines.  Its text metrics are synthetic and independent of installed fonts: a
// character below U+0100 or a half-width katakana is half an em wide, every other
// character one em; the height of any text is one em (so setFontHeight(h) gives an em
// of h units).  Widths and heights are scaled and truncated like device metrics.
class RecordingCanvas : public Canvas {
public:
    explicit RecordingCanvas(int dpiX = 96, int dpiY = 96, CanvasRect bounds = CanvasRect{0, 0, 800, 600});

    CanvasRect bounds() const override { return m_bounds; }
    int textWidth(const QString &text) const override;
    int textHeight(const QString &text) const override;

    const std::vector<CanvasOp> &ops() const { return m_ops; }
    std::vector<CanvasOp> ops(CanvasOp::Kind kind) const;
    void clearOps() { m_ops.clear(); }

    // The texts drawn, in order.
    QStringList texts() const;

protected:
    double cellHeightPerEm(const CanvasFont &) const override { return 1.0; }
    void doMoveTo(QPoint p) override;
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
    CanvasOp &record(CanvasOp::Kind kind);

    CanvasRect m_bounds;
    std::vector<CanvasOp> m_ops;
};

} // namespace zv::platform
