/*
 * Reads a recorded page back, either as lists of its operations and texts or by drawing it again.
 * replayPage issues the operations in recorded order on any Canvas; paintPage wraps a painter in
 * such a canvas, and renderPageImage adds the image and the scale. Coordinates stay in page units
 * throughout, so a caller of paintPage scales the painter beforehand.
 */
#include "platform/previewpage.h"

#include "platform/qpaintercanvas.h"

#include <QPainter>

#include <cmath>

namespace zv::platform {

// The pointers lead into ops, so they hold only while the page lives and its list is unchanged.
std::vector<const PreviewOp *> PreviewPage::opsOf(PreviewOp::Kind kind) const
{
    std::vector<const PreviewOp *> out;
    for (const PreviewOp &op : ops)
        if (op.kind == kind)
            out.push_back(&op);
    return out;
}

QStringList PreviewPage::texts() const
{
    QStringList out;
    for (const PreviewOp &op : ops)
        if (op.kind == PreviewOp::Text)
            out << op.text;
    return out;
}

void replayPage(const PreviewPage &page, Canvas &canvas)
{
    // Each operation carries its full drawing state, so none depends on the one before, except
    // that a clip lasts until the next Clip operation. The canvas must not be recording into this
    // same page, as that would grow the list being walked.
    for (const PreviewOp &op : page.ops) {
        canvas.setPen(op.pen);
        canvas.setBrush(op.brush);
        canvas.setFont(op.font);
        canvas.setBackgroundColor(op.background);
        switch (op.kind) {
        case PreviewOp::Line:
            if (op.points.size() == 2) {
                canvas.moveTo(op.points[0].x(), op.points[0].y());
                canvas.lineTo(op.points[1].x(), op.points[1].y());
            }
            break;
        case PreviewOp::Polyline:
            canvas.polyline(std::span<const QPoint>(op.points.constData(), op.points.size()));
            break;
        case PreviewOp::Polygon:
            canvas.polygon(std::span<const QPoint>(op.points.constData(), op.points.size()));
            break;
        case PreviewOp::Rectangle:
            canvas.rectangle(op.rect);
            break;
        case PreviewOp::FillRect:
            canvas.fillRect(op.rect);
            break;
        case PreviewOp::Ellipse:
            canvas.ellipse(op.rect);
            break;
        case PreviewOp::Pixel:
            if (!op.points.isEmpty())
                canvas.setPixel(op.points[0].x(), op.points[0].y(), op.color);
            break;
        case PreviewOp::Text:
            for (const PreviewTextRun &run : op.runs) {
                // Only clipped text needs its rectangle again; for the other modes the runs
                // already hold final positions, so nothing is measured or aligned here.
                if (op.textMode == PreviewTextMode::Clipped)
                    canvas.textRect(op.rect, run.topLeft.x(), run.topLeft.y(), run.text);
                else
                    canvas.textOut(run.topLeft.x(), run.topLeft.y(), run.text);
            }
            break;
        case PreviewOp::Image:
            canvas.drawImage(op.rect, op.image);
            break;
        case PreviewOp::Clip:
            if (op.hasRect)
                canvas.setClipRect(op.rect);
            else
                canvas.removeClip();
            break;
        }
    }
    // A page may end with a clip still set; it must not carry over to what is drawn on the canvas
    // next.
    if (canvas.hasClip())
        canvas.removeClip();
}

void paintPage(QPainter &painter, const PreviewPage &page)
{
    // The replay changes the painter's pen, font and clip, so the caller's state is kept around
    // it.
    painter.save();
    QPainterCanvas canvas(painter, page.dpi, page.dpi, CanvasRect{0, 0, page.size.width(), page.size.height()});
    replayPage(page, canvas);
    painter.restore();
}

QImage renderPageImage(const PreviewPage &page, int dpi)
{
    // Keeps the division below from meeting a zero page dpi; callers get a null image to check
    // for.
    if (dpi < 1 || page.dpi < 1 || page.size.isEmpty())
        return QImage();
    const double scale = static_cast<double>(dpi) / page.dpi;
    // Rounded up so that no part of the last column or row is lost: 2100 units at 150 dpi are
    // 1240.2 pixels and become 1241.
    const QSize size(static_cast<int>(std::ceil(page.size.width() * scale)),
                     static_cast<int>(std::ceil(page.size.height() * scale)));
    QImage image = newCanvasImage(size, dpi);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(scale, scale);
    paintPage(painter, page);
    // Painting ends here so that no painter is active on the image when it is returned.
    painter.end();
    return image;
}

} // namespace zv::platform
