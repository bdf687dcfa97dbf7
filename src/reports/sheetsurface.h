#pragma once

// How a report sheet is written: once, as a free function in reports/design/ or
// reports/testsheets/ that takes a ReportRun (reports/reportcontext.h: this surface, the
// design, the run's context) and draws only through SheetSurface.  The preview
// component's implementation is reports/previewsurface.h (support/pldrawing.h, 0.1 mm
// units, font sizes in tenths of a point); the own preview's is
// ownpreview/ownpreviewsurface.h (support/printerdrawing.h, printer pixels, whole points).
// Where the two differ a sheet passes both values (PenWidths, perRenderer) or asks the
// surface (rightEdgeText, chartRect); it draws in Boxes, with named pens (pens.h), sizes
// passed with the call (Pt, fitText) and blocks placed through an OffsetSurface.
// Sheets never reach the main window and hand each chart its data and dash pattern.
// Besides the run they read, while they draw:
//  - the program's settings (support::ReadRegString), by name where they use them: the
//    cover (reports/design/kagami.cpp: date style, reporter box, title, logo file,
//    version line, "PlantKankyouBetsu"), the sieve columns ("value1":
//    reports/sievecolumns.cpp, sheetroutines.cpp), the densities' caption
//    ("PMA_SaiyoMitudo": OvenDryDensities in sheetroutines.cpp), the test sheets' date
//    (reports/testsheets/testsheetparts.cpp), the charts' colours and lag lines
//    (reports/charts/chartcommon.cpp, reports/testsheets/kantaburograph.cpp);
//  - the cover alone: the data folder's "PLANT.XML" and the logo file, and what it
//    cannot read it reports in a message box (platform::showError) and draws on;
//  - the chart component's dash phase (support::PatternStep), which runs on through a
//    program run.

#include "platform/canvas.h"
#include "platform/colors.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <optional>

namespace zv::reports {

// The two renderers of the printed report.  Preview: the preview component
// (platform::PreviewDocument, 0.1 mm page units, font sizes in tenths of a point).
// OwnPreview: the program's own metafile-style preview at the printer's resolution
// (whole-point font sizes, pen widths in tenths of a screen pixel).
enum class Renderer { Preview, OwnPreview };

// A pen width for both renderers: `preview` in the preview component's 0.1 mm units,
// `own` in tenths of a screen pixel for the own preview (turned into printer pixels
// by its PenWidth rule).  A sheet names the pen its lines need (reports/pens.h, e.g.
// pens::Frame for a frame); each renderer takes its own half.
struct PenWidths {
    int preview = 1;
    int own = 3;
};

// Where a text sits in its box across (the renderers' text modes 0 to 5, in order).
// Spread puts equal room between the characters over the whole box, SpreadInMargin
// does so inside a 10 % margin at either end; DecimalPoint splits a number at its
// point (the whole part low left, the point and fraction smaller, high right).
enum class Align : std::uint8_t { Left, Centre, Right, Spread, SpreadInMargin, DecimalPoint };

// A box on the sheet in centimetres: (x1, y1) its upper left, (x2, y2) its lower right
// corner, as the sheets' drawings give them.
struct Box {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;

    double width() const { return x2 - x1; }
    double height() const { return y2 - y1; }
    Box shifted(double dx, double dy) const { return {dx + x1, dy + y1, dx + x2, dy + y2}; }
};

// A font size in points that travels with a drawing call: the text is drawn at it and
// the surface keeps the size it had.
struct Pt {
    double size;
};

// The drawing interface every report sheet draws on.  A sheet is written once against
// it; the preview component and the own preview each implement it.  Coordinates are
// centimetres from the report origin (1 cm right of and below the paper's corner,
// moved by the print-settings shifts); each implementation converts them by its own
// rule.  Where the two renderers draw a sheet differently (a pen width, a box edge,
// a text routine), the sheet passes both values or asks renderer().
class SheetSurface {
public:
    virtual ~SheetSurface() = default;

    virtual Renderer renderer() const = 0;
    bool isOwnPreview() const { return renderer() == Renderer::OwnPreview; }
    // Of a value that the two renderers take differently, the one this renderer takes
    // (as PenWidths does for pens).
    template <typename T> T perRenderer(T preview, T own) const { return isOwnPreview() ? own : preview; }
    // A value printed against the right edge of its box as this renderer ends it: the
    // preview component leaves a blank before the edge, the own preview ends at it.
    // An empty text stays empty.
    virtual QString rightEdgeText(const QString &text) const = 0;

    // Text in the box (x1, y1)-(x2, y2), placed across it by `mode`.  Vertical 0
    // writes across, 1 one character under the other.  Two backslashes in a row break
    // the text into lines within the box.  A text too wide for its box is
    // squeezed into it (the preview component's PrintTextPL; the own preview's
    // PrintText narrows it).
    virtual void text(const QString &text, Align mode, double x1, double y1, double x2, double y2,
                      int vertical = 0) = 0;
    void text(const QString &t, Align mode, const Box &b, int vertical = 0)
    {
        text(t, mode, b.x1, b.y1, b.x2, b.y2, vertical);
    }
    void text(const QString &t, Align mode, const Box &b, Pt size);
    // Text wrapped character by character when it is wider than its box (and the
    // vertical columns of titles and legends): PrintTextWrapPL on the preview
    // component, PrintTextBox on the own preview.
    virtual void wrappedText(const QString &text, Align mode, double x1, double y1, double x2, double y2,
                             int vertical = 0) = 0;
    void wrappedText(const QString &t, Align mode, const Box &b, int vertical = 0)
    {
        wrappedText(t, mode, b.x1, b.y1, b.x2, b.y2, vertical);
    }

    // Outline of a rectangle, a line and a circle in the current pen (the circle filled
    // with the brush).
    virtual void rect(double x1, double y1, double x2, double y2) = 0;
    virtual void line(double x1, double y1, double x2, double y2) = 0;
    virtual void circle(double cx, double cy, double radius) = 0;
    void rect(const Box &b) { rect(b.x1, b.y1, b.x2, b.y2); }

    // Font.  setFontSize keeps tenths of a point on the preview component and
    // truncates to whole points on the own preview; fontSize reads back what was kept.
    virtual void setFontName(const QString &name) = 0;
    virtual QString fontName() const = 0;
    virtual void setFontSize(double points) = 0;
    virtual double fontSize() const = 0;
    virtual void setFontStyle(platform::FontStyles style) = 0;
    virtual platform::FontStyles fontStyle() const = 0;
    virtual void setFontColor(platform::BgrColor color) = 0;

    // Pen and brush.
    virtual void setPenWidth(PenWidths width) = 0;
    virtual void setPenStyle(platform::PenStyle style) = 0;
    virtual void setPenColor(platform::BgrColor color) = 0;
    virtual void setBrushColor(platform::BgrColor color) = 0;
    virtual void setBrushStyle(platform::BrushStyle style) = 0;

    // The width and height of a text in the current font, in centimetres, and the
    // largest size not above the current one at which a text fits a width in cm
    // (0.1 pt steps on the preview component, whole points on the own preview; never
    // below 5 pt).  fitFontSize leaves the current size as it was.
    virtual double textWidth(const QString &text) = 0;
    virtual double textHeight(const QString &text) = 0;
    virtual double fitFontSize(const QString &text, double width) = 0;

    // Charts and pictures drawn in device units: the canvas of the current page (its
    // units per inch from unitsPerInch()), and a centimetre box of the report turned
    // into that canvas's device rectangle after the report origin.
    virtual platform::Canvas &canvas() = 0;
    virtual int unitsPerInch() const = 0;
    virtual platform::CanvasRect deviceRect(double x1, double y1, double x2, double y2) = 0;
    // Paper centimetres (measured from the paper's corner, no report origin) to device
    // units, for chart rectangles that a sheet places on the paper itself.
    virtual int paperToDeviceX(double cm) = 0;
    virtual int paperToDeviceY(double cm) = 0;
    // The report origin's offsets in centimetres (negative: the origin lies inside the
    // paper).
    virtual float originOffsetX() const = 0;
    virtual float originOffsetY() const = 0;

    // A picture stretched over a device rectangle; drawPictureFile throws
    // platform::Error when the file cannot be read as a picture.
    virtual void drawImage(const platform::CanvasRect &r, const QImage &image) = 0;
    virtual void drawPictureFile(const platform::CanvasRect &r, const QString &fileName) = 0;

    // A new page, with nothing drawn on it (the report driver draws the frame).
    virtual void newPage() = 0;
    virtual int pageCount() const = 0;

    // Charts that a sheet draws on the page canvas (the Graph component, the decision
    // charts), where the renderers place them differently.
    // The device rectangle of a chart in the box b: the own preview places it after its
    // report origin, as deviceRect does; the preview component's page canvas has no
    // report origin, so there the box goes onto the paper moved by (paperDx, paperDy) cm,
    // the origin the print settings give (1 cm plus their shifts).
    virtual platform::CanvasRect chartRect(const Box &b, double paperDx, double paperDy) = 0;
    // The page canvas's pen width for the lines of a chart, in each renderer's device
    // units: 0.1 mm on the preview component, printer pixels on the own preview.
    void setChartPenWidth(int previewUnits, int ownUnits) { canvas().setPenWidth(perRenderer(previewUnits, ownUnits)); }
};

// The largest size, from `from` points down, at which `text` fits `width` cm; the
// surface's font size is left as it was.  Texts that share one size are fitted for a
// sample text.
double fittedSize(SheetSurface &s, const QString &text, double from, double width);

// Draws a text in its box at the largest size, from `from` points down, at which it
// fits `width` cm (the box's width when not given), and returns that size; the
// surface's font size is left as it was.
double fitText(SheetSurface &s, const QString &text, const Box &box, Align mode, double from,
               std::optional<double> width = std::nullopt);

// Sets the font size for the lifetime of the guard and puts back the size it found.
class FontSizeGuard {
public:
    explicit FontSizeGuard(SheetSurface &s) : m_s(s), m_size(s.fontSize()) {}
    ~FontSizeGuard() { m_s.setFontSize(m_size); }
    FontSizeGuard(const FontSizeGuard &) = delete;
    FontSizeGuard &operator=(const FontSizeGuard &) = delete;

private:
    SheetSurface &m_s;
    double m_size;
};

inline void SheetSurface::text(const QString &t, Align mode, const Box &b, Pt size)
{
    FontSizeGuard keep(*this);
    setFontSize(size.size);
    text(t, mode, b);
}

} // namespace zv::reports
