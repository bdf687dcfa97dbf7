#pragma once

#include "platform/canvas.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

#include <vector>

class QPainter;

namespace zv::platform {

// How a text operation placed its text.  Point: TextOut at a point; Clipped: the
// canvas's TextRect (clipped to the box); the others are the preview component's
// text-in-a-box operations (left, centred or right aligned and vertically centred,
// spread over the width, spread down the height).
enum class PreviewTextMode { Point, Clipped, LeftCentre, Centre, RightCentre, Just, JustTate };

// One piece of a text operation as it is drawn: the text with its top-left corner.
struct PreviewTextRun {
    QPoint topLeft;
    QString text;
    bool operator==(const PreviewTextRun &) const = default;
};

// One drawing operation of a page, in the page's device units, with the state it was
// drawn with.
struct PreviewOp {
    enum Kind { Line, Polyline, Polygon, Rectangle, FillRect, Ellipse, Pixel, Text, Image, Clip };

    Kind kind = Line;
    // Line: from and to; Polyline, Polygon: the vertices; Pixel: the point.
    QList<QPoint> points;
    // Rectangle, FillRect, Ellipse, Image: the rectangle; Text: the box of a box mode
    // (the clip rectangle for Clipped); Clip: the clip rectangle, hasRect false when
    // the clip was removed.
    CanvasRect rect;
    bool hasRect = false;
    // Text: the whole text, how it was placed and the pieces drawn.  The font is the
    // one the pieces are drawn with (narrowed or reduced by the spreading modes).
    QString text;
    PreviewTextMode textMode = PreviewTextMode::Point;
    QList<PreviewTextRun> runs;
    BgrColor color = 0; // Pixel: its colour
    QImage image;       // Image: the picture, stretched over rect
    CanvasPen pen;
    CanvasBrush brush;
    CanvasFont font;
    BgrColor background = clWhite;
};

// A page kept as a display list: its size in device units, the device units per inch
// and the operations in drawing order.  It can be replayed onto any canvas or painter
// at any resolution.
struct PreviewPage {
    QSize size;
    int dpi = 254;
    std::vector<PreviewOp> ops;

    std::vector<const PreviewOp *> opsOf(PreviewOp::Kind kind) const;
    // The texts of the text operations, in drawing order.
    QStringList texts() const;
};

// Draws the page's operations on a canvas in the page's own device units, setting the
// canvas state of each operation before it.
void replayPage(const PreviewPage &page, Canvas &canvas);

// Draws the page on a painter whose transform maps the page's device units onto the
// painter's device (e.g. painter.scale(deviceDpi / page.dpi, ...)).  The paper is not
// filled.
void paintPage(QPainter &painter, const PreviewPage &page);

// The page as a white picture of dpi pixels per inch (a null picture for a dpi below 1).
QImage renderPageImage(const PreviewPage &page, int dpi);

} // namespace zv::platform
