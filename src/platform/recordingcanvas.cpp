/*
 * Draws nothing: drawing calls are stored in order as operations, each with the pen, brush, font
 * and background in force at that moment. Text is measured by a fixed rule of half and full ems,
 * so the results do not depend on installed fonts.
 */
#include "platform/recordingcanvas.h"

#include "platform/devicecoords.h"

namespace zv::platform {

RecordingCanvas::RecordingCanvas(int dpiX, int dpiY, CanvasRect bounds) : Canvas(dpiX, dpiY), m_bounds(bounds) {}

// Two characters below 0x100 and one kanji make 0.5 + 0.5 + 1 = 2 ems; at pixelSize 20 and stretch
// 150 the width is 60.
int RecordingCanvas::textWidth(const QString &text) const
{
    double ems = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        ems += (u < 0x100 || (u >= 0xFF61 && u <= 0xFF9F)) ? 0.5 : 1.0;
    }
    // Keeps a product that floating point leaves just under a whole number from losing a unit when
    // it is truncated.
    return truncToInt(ems * font().pixelSize * font().stretch / 100.0 + 1e-9);
}

int RecordingCanvas::textHeight(const QString &) const
{
    return truncToInt(font().pixelSize + 1e-9);
}

std::vector<CanvasOp> RecordingCanvas::ops(CanvasOp::Kind kind) const
{
    std::vector<CanvasOp> out;
    for (const CanvasOp &op : m_ops)
        if (op.kind == kind)
            out.push_back(op);
    return out;
}

QStringList RecordingCanvas::texts() const
{
    QStringList out;
    for (const CanvasOp &op : m_ops)
        if (op.kind == CanvasOp::Text)
            out << op.text;
    return out;
}

// The reference is to the stored operation itself, so callers add their own fields through it
// after the shared state is set.
CanvasOp &RecordingCanvas::record(CanvasOp::Kind kind)
{
    CanvasOp &op = m_ops.emplace_back();
    op.kind = kind;
    op.pen = pen();
    op.brush = brush();
    op.font = font();
    op.background = backgroundColor();
    return op;
}

void RecordingCanvas::doMoveTo(QPoint p)
{
    record(CanvasOp::MoveTo).points = {p};
}

void RecordingCanvas::doLine(QPoint from, QPoint to)
{
    record(CanvasOp::Line).points = {from, to};
}

void RecordingCanvas::doPolyline(std::span<const QPoint> points)
{
    record(CanvasOp::Polyline).points = QList<QPoint>(points.begin(), points.end());
}

void RecordingCanvas::doPolygon(std::span<const QPoint> points)
{
    record(CanvasOp::Polygon).points = QList<QPoint>(points.begin(), points.end());
}

void RecordingCanvas::doRectangle(const CanvasRect &r)
{
    CanvasOp &op = record(CanvasOp::Rectangle);
    op.rect = r;
    op.hasRect = true;
}

void RecordingCanvas::doFillRect(const CanvasRect &r)
{
    CanvasOp &op = record(CanvasOp::FillRect);
    op.rect = r;
    op.hasRect = true;
}

void RecordingCanvas::doEllipse(const CanvasRect &r)
{
    CanvasOp &op = record(CanvasOp::Ellipse);
    op.rect = r;
    op.hasRect = true;
}

void RecordingCanvas::doPixel(QPoint p, BgrColor c)
{
    CanvasOp &op = record(CanvasOp::Pixel);
    op.points = {p};
    op.color = c;
}

void RecordingCanvas::doText(QPoint topLeft, const QString &text, const CanvasRect *clip)
{
    CanvasOp &op = record(CanvasOp::Text);
    op.points = {topLeft};
    op.text = text;
    // The clip is copied, because the pointer belongs to the caller.
    if (clip) {
        op.rect = *clip;
        op.hasRect = true;
    }
}

void RecordingCanvas::doImage(const CanvasRect &r, const QImage &image)
{
    CanvasOp &op = record(CanvasOp::Image);
    op.rect = r;
    op.hasRect = true;
    // Only the size is recorded, not the pixels.
    op.imageSize = image.size();
}

void RecordingCanvas::doClip()
{
    CanvasOp &op = record(CanvasOp::Clip);
    // Removing the clip is recorded too, with hasRect false.
    op.hasRect = hasClip();
    op.rect = clipRect();
}

} // namespace zv::platform
