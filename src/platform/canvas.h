#pragma once

// The drawing surface of charts, test sheets and printed pages.  A canvas keeps the
// state the drawing routines set and read back (pen, brush, font, pen position, clip)
// and draws in device units; rectangles exclude their right and bottom edge.  Colours
// are Windows $BBGGRR values, turned into QColor only by toQColor (platform/colors.h);
// coordinates computed as doubles reach device units through truncToInt / roundEvenToInt
// (platform/devicecoords.h), which saturate instead of overflowing.  Implementations:
// QPainterCanvas (screen images, preview pages, printers), PreviewCanvas (records into a
// preview page) and RecordingCanvas (records every operation and measures text
// synthetically, so drawing tests need no fonts).  The current printer's resolution and
// offset come from platform/printermetrics.h (a 600 dpi A4 page when there is none).

#include "platform/colors.h"

#include <QImage>
#include <QPoint>
#include <QString>

#include <span>

namespace zv::platform {

// A rectangle in device units with an exclusive right and bottom edge, as the drawing
// routines pass it: (Left, Top)-(Right, Bottom) covers Right - Left columns.
struct CanvasRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const CanvasRect &) const = default;
};

enum class PenStyle { Solid, Dash, Dot, DashDot, DashDotDot, Clear };

// Clear fills nothing (and makes text transparent); DiagCross draws a hatch of lines
// in the brush colour over the canvas background colour.
enum class BrushStyle { Solid, Clear, DiagCross };

struct FontStyles {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool operator==(const FontStyles &) const = default;
};

struct CanvasPen {
    BgrColor color = clBlack;
    int width = 1; // device units; 0 or less draws one unit wide
    PenStyle style = PenStyle::Solid;
    bool operator==(const CanvasPen &) const = default;
};

struct CanvasBrush {
    BgrColor color = clWhite;
    BrushStyle style = BrushStyle::Solid;
    bool operator==(const CanvasBrush &) const = default;
};

struct CanvasFont {
    QString name = QStringLiteral("ＭＳ ゴシック");
    double pixelSize = 12.0; // em height in device units
    BgrColor color = clBlack;
    FontStyles style;
    int orientation = 0; // tenths of a degree, counter-clockwise
    int stretch = 100;   // glyph width in percent of the normal width
    bool operator==(const CanvasFont &) const = default;
};

// The drawing surface of every chart, test sheet and printed page, in device units
// (pixels of the screen picture, the printer or the preview page).  It keeps the state
// the drawing routines set and read back (pen, brush, font, pen position, background
// colour under hatching) and draws with it; the subclasses render (QPainterCanvas) or
// record (RecordingCanvas) the operations.
//
// Conventions: y grows downwards; rectangles and ellipses exclude their right and bottom
// edge; a font size in points becomes size x dpiY / 72 device units; text is anchored at
// its top-left corner, opaque in the brush colour under a solid brush and transparent
// under a clear or hatched one; TextOut leaves the pen position at the end of the text.
class Canvas {
public:
    Canvas(int dpiX, int dpiY);
    virtual ~Canvas();
    Canvas(const Canvas &) = delete;
    Canvas &operator=(const Canvas &) = delete;

    // Logical pixels per inch across and down.
    int dpiX() const { return m_dpiX; }
    int dpiY() const { return m_dpiY; }

    // The extent of the surface.
    virtual CanvasRect bounds() const = 0;

    // Pen.
    const CanvasPen &pen() const { return m_pen; }
    void setPen(const CanvasPen &pen) { m_pen = pen; }
    BgrColor penColor() const { return m_pen.color; }
    void setPenColor(BgrColor c) { m_pen.color = c; }
    int penWidth() const { return m_pen.width; }
    void setPenWidth(int w) { m_pen.width = w; }
    PenStyle penStyle() const { return m_pen.style; }
    void setPenStyle(PenStyle s) { m_pen.style = s; }
    QPoint penPos() const { return m_penPos; }

    // Brush and the background colour under hatched brushes (white at start).
    const CanvasBrush &brush() const { return m_brush; }
    void setBrush(const CanvasBrush &brush) { m_brush = brush; }
    BgrColor brushColor() const { return m_brush.color; }
    void setBrushColor(BgrColor c) { m_brush.color = c; }
    BrushStyle brushStyle() const { return m_brush.style; }
    void setBrushStyle(BrushStyle s) { m_brush.style = s; }
    BgrColor backgroundColor() const { return m_background; }
    void setBackgroundColor(BgrColor c) { m_background = c; }

    // Font.  The size is in points at this canvas's vertical resolution; the height is
    // the cell height (ascent + descent) in device units, as TextHeight measures it.
    const CanvasFont &font() const { return m_font; }
    void setFont(const CanvasFont &font) { m_font = font; }
    QString fontName() const { return m_font.name; }
    void setFontName(const QString &name) { m_font.name = name; }
    double fontSize() const;
    void setFontSize(double points);
    int fontHeight() const;
    void setFontHeight(int height);
    BgrColor fontColor() const { return m_font.color; }
    void setFontColor(BgrColor c) { m_font.color = c; }
    FontStyles fontStyle() const { return m_font.style; }
    void setFontStyle(FontStyles s) { m_font.style = s; }
    int fontOrientation() const { return m_font.orientation; }
    void setFontOrientation(int tenthsOfDegree) { m_font.orientation = tenthsOfDegree; }
    int fontStretch() const { return m_font.stretch; }
    void setFontStretch(int percent) { m_font.stretch = percent; }

    // Text extent in the current font, in device units (truncated).  The height is
    // ascent + descent, the same for every text.
    virtual int textWidth(const QString &text) const = 0;
    virtual int textHeight(const QString &text) const = 0;

    // Clipping: drawing outside the clip rectangle leaves the surface as it was.
    // clipRect() is the clip rectangle, or bounds() while nothing is clipped.
    void setClipRect(const CanvasRect &r);
    void removeClip();
    CanvasRect clipRect() const;
    bool hasClip() const { return m_clipped; }

    // Drawing.  Lines use the pen; areas are filled with the brush and outlined with the pen.
    void moveTo(int x, int y);
    void lineTo(int x, int y);
    void polyline(std::span<const QPoint> points);
    void polygon(std::span<const QPoint> points);
    void rectangle(int x1, int y1, int x2, int y2);
    void rectangle(const CanvasRect &r) { rectangle(r.left, r.top, r.right, r.bottom); }
    void fillRect(const CanvasRect &r); // brush only, no outline
    void ellipse(int x1, int y1, int x2, int y2);
    void ellipse(const CanvasRect &r) { ellipse(r.left, r.top, r.right, r.bottom); }
    // A rectangle with rounded corners, each corner a quarter of an ellipse cornerWidth
    // wide and cornerHeight high (cut to the rectangle's size), drawn as one polygon.
    void roundRect(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight);
    // The wedge of the ellipse bounded by (x1, y1)-(x2, y2) from the radial through
    // (x3, y3) anticlockwise to the radial through (x4, y4), closed at the centre, drawn
    // as one polygon (the centre first).  Equal radials give the whole ellipse.
    void pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    void setPixel(int x, int y, BgrColor c);
    void textOut(int x, int y, const QString &text);
    // Text at (x, y) clipped to r.
    void textRect(const CanvasRect &r, int x, int y, const QString &text);
    // The image stretched over r.
    void drawImage(const CanvasRect &r, const QImage &image);

protected:
    // Cell height (ascent + descent) of a font of one unit em size; setFontHeight uses it.
    virtual double cellHeightPerEm(const CanvasFont &font) const = 0;

    virtual void doMoveTo(QPoint) {}
    virtual void doLine(QPoint from, QPoint to) = 0;
    virtual void doPolyline(std::span<const QPoint> points) = 0;
    virtual void doPolygon(std::span<const QPoint> points) = 0;
    virtual void doRectangle(const CanvasRect &r) = 0;
    virtual void doFillRect(const CanvasRect &r) = 0;
    virtual void doEllipse(const CanvasRect &r) = 0;
    virtual void doPixel(QPoint p, BgrColor c) = 0;
    virtual void doText(QPoint topLeft, const QString &text, const CanvasRect *clip) = 0;
    virtual void doImage(const CanvasRect &r, const QImage &image) = 0;
    virtual void doClip() = 0; // clip state changed: read hasClip() / clipRect()

private:
    int m_dpiX;
    int m_dpiY;
    CanvasPen m_pen;
    CanvasBrush m_brush;
    CanvasFont m_font;
    BgrColor m_background = clWhite;
    QPoint m_penPos;
    CanvasRect m_clip;
    bool m_clipped = false;
};

} // namespace zv::platform
