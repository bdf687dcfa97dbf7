/*
 * Forwards the drawing calls of a sheet to a preview document. Coordinates arrive in centimetres
 * as doubles and are narrowed to float for most of the support routines that draw on the document.
 * Font, pen and brush are held by the document and not here, so a setter has to run before the
 * drawing it is meant for, and whatever one block leaves set applies to the next. Lines are the
 * one shape with work of their own: wide dotted ones are broken into short solid strokes.
 */
#include "reports/previewsurface.h"

#include "platform/previewdocument.h"
#include "support/pldrawing.h"

#include <algorithm>
#include <cmath>

namespace zv::reports {

namespace {
float f(double v)
{
    return static_cast<float>(v);
}
// Keeps the low eight bits only: 255 passes unchanged, 256 would arrive as 0.
std::uint8_t b(int v)
{
    return static_cast<std::uint8_t>(v);
}
} // namespace

// An empty text stays empty, so an empty cell does not turn into a single blank.
QString PreviewSurface::rightEdgeText(const QString &text) const
{
    // The component's right-aligned texts keep a blank before the box's edge.
    return text.isEmpty() ? text : text + QLatin1Char(' ');
}

// The alignment goes over as its number, so the values of Align have to match the codes the
// support routines take; reordering the enumerators would move texts here and in wrappedText.
void PreviewSurface::text(const QString &text, Align mode, double x1, double y1, double x2, double y2, int vertical)
{
    support::PrintTextPL(m_pl, text, static_cast<std::uint8_t>(mode), f(x1), f(y1), f(x2), f(y2), b(vertical));
}

void PreviewSurface::wrappedText(const QString &text, Align mode, double x1, double y1, double x2, double y2,
                                 int vertical)
{
    support::PrintTextWrapPL(m_pl, text, static_cast<std::uint8_t>(mode), f(x1), f(y1), f(x2), f(y2), b(vertical));
}

void PreviewSurface::rect(double x1, double y1, double x2, double y2)
{
    support::PrintRectPL(m_pl, f(x1), f(y1), f(x2), f(y2));
}

void PreviewSurface::line(double x1, double y1, double x2, double y2)
{
    // The component's device pens keep their dots only one unit wide and stroke a wider
    // dotted pen solid; a dotted rule of a wider pen is drawn as its dots instead, 4 pt
    // long with 4 pt gaps (the own preview's dotted rule), so that it shows dotted in the
    // preview, in a PDF and on paper alike.
    if (m_pl.PenStyle() == platform::PenStyle::Dot && m_pl.PenWidth() > 1) {
        const double length = std::hypot(x2 - x1, y2 - y1);
        // A zero length would divide by zero in the unit vector below, and an infinite one would
        // keep the loop from ending, so such a line is handed over in one call.
        if (!std::isfinite(length) || length <= 0) {
            support::PrintLinePL(m_pl, f(x1), f(y1), f(x2), f(y2));
            return;
        }
        constexpr double dot = 2.54 * 4 / 72; // 4 pt in cm
        // Unit vector along the line, so that slanted rules get dots of the same length: from (0,
        // 0) to (3, 4) the length is 5, ux 0.6 and uy 0.8.
        const double ux = (x2 - x1) / length, uy = (y2 - y1) / length;
        // Each dot is a short solid stroke. The Dot style is set again after the loop, so the
        // caller's pen is the same after the call.
        m_pl.SetPenStyle(platform::PenStyle::Solid);
        // One step is a dot and a gap, about 0.282 cm. A line of 0.9 cm gets dots at 0, 0.282,
        // 0.564 and 0.847; the last would reach 0.988 and is cut at 0.9 by the min.
        for (double from = 0; from < length; from += 2 * dot) {
            const double to = std::min(from + dot, length);
            support::PrintLinePL(m_pl, f(x1 + ux * from), f(y1 + uy * from), f(x1 + ux * to), f(y1 + uy * to));
        }
        m_pl.SetPenStyle(platform::PenStyle::Dot);
        return;
    }
    support::PrintLinePL(m_pl, f(x1), f(y1), f(x2), f(y2));
}

void PreviewSurface::circle(double cx, double cy, double radius)
{
    support::PrintCirclePL(m_pl, f(cx), f(cy), f(radius));
}

void PreviewSurface::setFontName(const QString &name)
{
    m_pl.SetFontName(name);
}

QString PreviewSurface::fontName() const
{
    return m_pl.FontName();
}

void PreviewSurface::setFontSize(double points)
{
    m_pl.SetFontSize(points);
}

double PreviewSurface::fontSize() const
{
    return m_pl.GetFontSize();
}

void PreviewSurface::setFontStyle(platform::FontStyles style)
{
    m_pl.SetFontStyle(style);
}

platform::FontStyles PreviewSurface::fontStyle() const
{
    return m_pl.FontStyle();
}

void PreviewSurface::setFontColor(platform::BgrColor color)
{
    m_pl.SetFontColor(color);
}

// Only the width for the preview component is used, and line() later compares it with 1: the pen
// Dots has width 1, so its dotting is left to the component.
void PreviewSurface::setPenWidth(PenWidths width)
{
    m_pl.SetPenWidth(width.preview);
}

void PreviewSurface::setPenStyle(platform::PenStyle style)
{
    m_pl.SetPenStyle(style);
}

void PreviewSurface::setPenColor(platform::BgrColor color)
{
    m_pl.SetPenColor(color);
}

void PreviewSurface::setBrushColor(platform::BgrColor color)
{
    m_pl.SetBrushColor(color);
}

void PreviewSurface::setBrushStyle(platform::BrushStyle style)
{
    m_pl.SetBrushStyle(style);
}

double PreviewSurface::textWidth(const QString &text)
{
    return support::GetTextWidthPL(m_pl, text);
}

double PreviewSurface::textHeight(const QString &text)
{
    // The canvas measures in 0.1 mm, 100 units to the centimetre: a height of 42 gives 0.42.
    return m_pl.GetCanvas().textHeight(text) / 100.0;
}

double PreviewSurface::fitFontSize(const QString &text, double width)
{
    return support::FitFontSizePL(m_pl, text, width);
}

platform::Canvas &PreviewSurface::canvas()
{
    return m_pl.GetCanvas();
}

int PreviewSurface::unitsPerInch() const
{
    return platform::PreviewDocument::kUnitsPerInch;
}

platform::CanvasRect PreviewSurface::deviceRect(double x1, double y1, double x2, double y2)
{
    return support::CmRectToPL(m_pl, f(x1), f(y1), f(x2), f(y2));
}

int PreviewSurface::paperToDeviceX(double cm)
{
    return support::CmToPLX(m_pl, cm);
}

int PreviewSurface::paperToDeviceY(double cm)
{
    return support::CmToPLY(m_pl, cm);
}

float PreviewSurface::originOffsetX() const
{
    return m_pl.PrintMarginX();
}

float PreviewSurface::originOffsetY() const
{
    return m_pl.PrintMarginY();
}

void PreviewSurface::drawImage(const platform::CanvasRect &r, const QImage &image)
{
    m_pl.DrawBitmap(r, image);
}

void PreviewSurface::drawPictureFile(const platform::CanvasRect &r, const QString &fileName)
{
    m_pl.DrawPicture(r, fileName);
}

void PreviewSurface::newPage()
{
    m_pl.NewPage();
}

int PreviewSurface::pageCount() const
{
    return m_pl.PageCount();
}

// The extra shift is added in centimetres before the conversion: x1 = 2 with paperDx = 0.5 lands
// 2.5 cm across the paper. An OffsetSurface passes a box it has already shifted, so both shifts
// add up.
platform::CanvasRect PreviewSurface::chartRect(const Box &b, double paperDx, double paperDy)
{
    // The page canvas has no report origin: the chart is placed on the paper itself.
    return platform::CanvasRect{paperToDeviceX(b.x1 + paperDx), paperToDeviceY(b.y1 + paperDy),
                                paperToDeviceX(b.x2 + paperDx), paperToDeviceY(b.y2 + paperDy)};
}

} // namespace zv::reports
