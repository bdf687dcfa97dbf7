/*
 * Draws report sheets onto the pages recorded by a TPrevX. Coordinates and sizes arrive in
 * centimetres and go through the support routines with a PrinterCanvas built for that one call,
 * while fonts, pens, brushes and images go straight to the page canvas. The surface itself holds
 * nothing but the two margins; pages, canvas and printer data stay in the TPrevX, which must
 * outlive it. Pen, brush and font last only until the next page, because opening one resets them.
 */
#include "ownpreview/ownpreviewsurface.h"

#include "ownpreview/prevx.h"
#include "platform/devicecoords.h"
#include "platform/error.h"

#include <QImageReader>

namespace zv::ownpreview {

namespace {
// Narrows a centimetre value to the float that the drawing routines are called with.
float f(double v)
{
    return static_cast<float>(v);
}
// Keeps the low eight bits, so the vertical mode has to lie within 0 to 255; 256 would arrive as
// 0.
std::uint8_t b(int v)
{
    return static_cast<std::uint8_t>(v);
}
} // namespace

support::PrinterCanvas OwnPreviewSurface::printerCanvas()
{
    // Braces evaluate from left to right: pageCanvas() first makes a missing canvas and fixes the
    // document's printer, and printerMetrics() then reads that same printer.
    return support::PrinterCanvas{m_prev.pageCanvas(),
                                  support::GetPrinterMetrics(m_prev.printerMetrics(), m_marginX, m_marginY)};
}

// Callable from const getters because m_prev is a reference, yet it can still create the canvas
// when none exists.
const platform::Canvas &OwnPreviewSurface::constCanvas() const
{
    return m_prev.pageCanvas();
}

// This renderer needs no adjustment at the right edge, so the text comes back unchanged.
QString OwnPreviewSurface::rightEdgeText(const QString &text) const
{
    return text;
}

void OwnPreviewSurface::text(const QString &text, reports::Align mode, double x1, double y1, double x2, double y2,
                             int vertical)
{
    support::PrinterCanvas pc = printerCanvas();
    support::PrintText(pc, text, static_cast<std::uint8_t>(mode), f(x1), f(y1), f(x2), f(y2), b(vertical));
}

void OwnPreviewSurface::wrappedText(const QString &text, reports::Align mode, double x1, double y1, double x2,
                                    double y2, int vertical)
{
    support::PrinterCanvas pc = printerCanvas();
    support::PrintTextBox(pc, text, static_cast<std::uint8_t>(mode), f(x1), f(y1), f(x2), f(y2), b(vertical));
}

void OwnPreviewSurface::rect(double x1, double y1, double x2, double y2)
{
    support::PrinterCanvas pc = printerCanvas();
    support::PrintRect(pc, f(x1), f(y1), f(x2), f(y2));
}

void OwnPreviewSurface::line(double x1, double y1, double x2, double y2)
{
    support::PrinterCanvas pc = printerCanvas();
    support::PrintLine(pc, f(x1), f(y1), f(x2), f(y2));
}

void OwnPreviewSurface::circle(double cx, double cy, double radius)
{
    support::PrinterCanvas pc = printerCanvas();
    support::PrintCircle(pc, f(cx), f(cy), f(radius));
}

void OwnPreviewSurface::setFontName(const QString &name)
{
    m_prev.pageCanvas().setFontName(name);
}

QString OwnPreviewSurface::fontName() const
{
    return constCanvas().fontName();
}

void OwnPreviewSurface::setFontSize(double points)
{
    // Fractions of a point are dropped: 10.5 is set as 10, which matters when a caller compares
    // fontSize() with what it asked for.
    m_prev.pageCanvas().setFontSize(platform::truncToInt(points));
}

double OwnPreviewSurface::fontSize() const
{
    return constCanvas().fontSize();
}

void OwnPreviewSurface::setFontStyle(platform::FontStyles style)
{
    m_prev.pageCanvas().setFontStyle(style);
}

platform::FontStyles OwnPreviewSurface::fontStyle() const
{
    return constCanvas().fontStyle();
}

void OwnPreviewSurface::setFontColor(platform::BgrColor color)
{
    m_prev.pageCanvas().setFontColor(color);
}

void OwnPreviewSurface::setPenWidth(reports::PenWidths width)
{
    // Only the own-preview member of the widths applies here; PenWidth() never returns less than
    // one printer pixel.
    m_prev.pageCanvas().setPenWidth(m_prev.PenWidth(width.own));
}

void OwnPreviewSurface::setPenStyle(platform::PenStyle style)
{
    m_prev.pageCanvas().setPenStyle(style);
}

void OwnPreviewSurface::setPenColor(platform::BgrColor color)
{
    m_prev.pageCanvas().setPenColor(color);
}

void OwnPreviewSurface::setBrushColor(platform::BgrColor color)
{
    m_prev.pageCanvas().setBrushColor(color);
}

void OwnPreviewSurface::setBrushStyle(platform::BrushStyle style)
{
    m_prev.pageCanvas().setBrushStyle(style);
}

// Measured with the font now set on the page canvas, so set name, size and style first.
double OwnPreviewSurface::textWidth(const QString &text)
{
    support::PrinterCanvas pc = printerCanvas();
    return support::GetTextWidthCm(pc, text);
}

double OwnPreviewSurface::textHeight(const QString &text)
{
    support::PrinterCanvas pc = printerCanvas();
    return support::GetTextHeightCm(pc, text);
}

double OwnPreviewSurface::fitFontSize(const QString &text, double width)
{
    support::PrinterCanvas pc = printerCanvas();
    return support::FitFontSize(pc, text, width);
}

// Do not keep this reference across BeginDoc(), which replaces the canvas when the printer's
// resolution or printable size has changed.
platform::Canvas &OwnPreviewSurface::canvas()
{
    return m_prev.pageCanvas();
}

int OwnPreviewSurface::unitsPerInch() const
{
    // The vertical resolution, the same one the page canvas is made for.
    return m_prev.printerMetrics().dpiY;
}

platform::CanvasRect OwnPreviewSurface::deviceRect(double x1, double y1, double x2, double y2)
{
    return support::CmRectToDev(printerCanvas(), f(x1), f(y1), f(x2), f(y2));
}

int OwnPreviewSurface::paperToDeviceX(double cm)
{
    return support::CmToDevX(printerCanvas(), cm);
}

int OwnPreviewSurface::paperToDeviceY(double cm)
{
    return support::CmToDevY(printerCanvas(), cm);
}

void OwnPreviewSurface::drawImage(const platform::CanvasRect &r, const QImage &image)
{
    m_prev.pageCanvas().drawImage(r, image);
}

void OwnPreviewSurface::drawPictureFile(const platform::CanvasRect &r, const QString &fileName)
{
    // The picture is loaded into memory and drawn by the page canvas.
    QImageReader reader(fileName);
    // Must precede read(), so that an orientation stored in the picture is applied to the pixels.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    // Thrown before anything is drawn, so an unreadable picture adds nothing to the page.
    if (image.isNull())
        throw platform::Error(QStringLiteral("画像ファイル \"%1\" を読み込めません。").arg(fileName));
    m_prev.pageCanvas().drawImage(r, image);
}

void OwnPreviewSurface::newPage()
{
    m_prev.NewPage();
}

int OwnPreviewSurface::pageCount() const
{
    return m_prev.PageCount();
}

// Both paper offsets are ignored, since deviceRect() already works with this surface's margins.
platform::CanvasRect OwnPreviewSurface::chartRect(const reports::Box &b, double, double)
{
    // Charts land after the report origin like everything else on this page.
    return deviceRect(b.x1, b.y1, b.x2, b.y2);
}

} // namespace zv::ownpreview
