#pragma once

#include "platform/previewcanvas.h"
#include "platform/previewpage.h"

#include <QString>

#include <vector>

namespace zv::platform {

// The print-preview component on which the printed report is built: a document of A4
// portrait pages whose device unit is 0.1 mm from the paper's top-left corner (254
// units per inch, 2100 x 2970 units a page).  Each page is kept as a display list
// (PreviewPage); the window of platform/forms/previewwindow.h shows the pages, and
// previewexport.h prints them or writes them to PDF and PNG files.
//
// The component holds the drawing state (font, pen, brush) in its page canvas, so
// the operations below, GetCanvas() and routines drawing on that canvas share it.
// The state lasts across pages and documents.  Drawing while no page is open (before
// BeginDoc or after EndDoc) is dropped.
//
// All text of the component's own operations is drawn with a transparent background.
class PreviewDocument {
public:
    static constexpr int kUnitsPerInch = 254;
    static constexpr int kPageWidth = 2100; // A4 portrait in 0.1 mm
    static constexpr int kPageHeight = 2970;

    explicit PreviewDocument(TextMetrics metrics = TextMetrics::Fonts);
    PreviewDocument(const PreviewDocument &) = delete;
    PreviewDocument &operator=(const PreviewDocument &) = delete;

    // Document.  BeginDoc drops the pages of a previous document and opens page 1;
    // NewPage opens the next page (after EndDoc it appends one); EndDoc closes the
    // document.
    void BeginDoc();
    void NewPage();
    void EndDoc();
    bool IsDrawing() const { return m_open; }
    // Removes the page of that index (from 0); nothing for an index out of range.  While
    // the document is open, drawing goes on on its last page.
    void RemovePage(int index);
    int PageCount() const { return static_cast<int>(m_pages.size()); }
    // Pages by index from 0.
    const PreviewPage &Page(int index) const { return m_pages.at(static_cast<std::size_t>(index)); }
    const std::vector<PreviewPage> &Pages() const { return m_pages; }
    QString Title() const { return m_title; }
    void SetTitle(const QString &title) { m_title = title; }

    // The report's origin offsets in centimetres (32-bit floats, 0 for a new document),
    // subtracted from every centimetre coordinate by the routines of support/pldrawing.h.
    // They belong to the document, so two reports built side by side never share them;
    // the report driver sets them at the start of its run and they keep their values
    // afterwards.
    float PrintMarginX() const { return m_marginX; }
    float PrintMarginY() const { return m_marginY; }
    void SetPrintMargins(float x, float y)
    {
        m_marginX = x;
        m_marginY = y;
    }

    // Font.  Sizes are held in tenths of a point: SetFontSize rounds to 0.1 pt and
    // GetFontSize reads the size back in tenths.
    QString FontName() const { return m_canvas.fontName(); }
    void SetFontName(const QString &name) { m_canvas.setFontName(name); }
    double GetFontSize() const;
    void SetFontSize(double points);
    FontStyles FontStyle() const { return m_canvas.fontStyle(); }
    void SetFontStyle(FontStyles style) { m_canvas.setFontStyle(style); }
    BgrColor FontColor() const { return m_canvas.fontColor(); }
    void SetFontColor(BgrColor color) { m_canvas.setFontColor(color); }

    // Pen: width in device units (0.1 mm), style and colour.
    int PenWidth() const { return m_canvas.penWidth(); }
    void SetPenWidth(int width) { m_canvas.setPenWidth(width); }
    platform::PenStyle PenStyle() const { return m_canvas.penStyle(); }
    void SetPenStyle(platform::PenStyle style) { m_canvas.setPenStyle(style); }
    BgrColor PenColor() const { return m_canvas.penColor(); }
    void SetPenColor(BgrColor color) { m_canvas.setPenColor(color); }

    // Brush, for circles and for drawing on the canvas.
    BgrColor BrushColor() const { return m_canvas.brushColor(); }
    void SetBrushColor(BgrColor color) { m_canvas.setBrushColor(color); }
    platform::BrushStyle BrushStyle() const { return m_canvas.brushStyle(); }
    void SetBrushStyle(platform::BrushStyle style) { m_canvas.setBrushStyle(style); }

    // The canvas of the current page, at 254 units per inch, sharing the state above.
    PreviewCanvas &GetCanvas() { return m_canvas; }
    const PreviewCanvas &GetCanvas() const { return m_canvas; }

    // Lines in the current pen.
    void MoveTo(int x, int y) { m_canvas.moveTo(x, y); }
    void LineTo(int x, int y) { m_canvas.lineTo(x, y); }
    // A circle of radius d / 2 (rounded, halves to even) around (x, y), outlined with
    // the pen and filled with the brush.
    void Circle(int x, int y, int d);

    // Text with its top-left corner at (x, y).
    void TextOut(int x, int y, const QString &text);
    // Text on one line in r, vertically centred: left aligned, centred, or ending at
    // r's right edge.
    void TextRectLC(const CanvasRect &r, const QString &text);
    void TextRectCC(const CanvasRect &r, const QString &text);
    void TextRectRC(const CanvasRect &r, const QString &text);
    // Two or more characters spread over r's width with equal gaps (the remainder of
    // the division given one unit at a time to the first gaps), vertically centred;
    // when 0.85 x the text's width exceeds r's width the font is narrowed to
    // width / text width first.  One character is centred.
    void TextRectJust(const CanvasRect &r, const QString &text);
    // The same down r's height, the characters standing upright one under the other,
    // each centred across the width; when 0.85 x the column's height exceeds r's
    // height the font is reduced to height / column height first.
    void TextRectJustTate(const CanvasRect &r, const QString &text);

    // Pictures stretched over a device rectangle.  DrawPicture reads any picture file
    // Qt reads (BMP, PNG, JPEG, ...) and throws Error when it cannot.
    void DrawBitmap(const CanvasRect &r, const QImage &image);
    void DrawPicture(const CanvasRect &r, const QString &fileName);

private:
    void addText(PreviewTextMode mode, const CanvasRect &box, const QString &text, QList<PreviewTextRun> runs);
    void openPage();

    PreviewCanvas m_canvas;
    std::vector<PreviewPage> m_pages;
    bool m_open = false;
    QString m_title;
    float m_marginX = 0.0f;
    float m_marginY = 0.0f;
};

} // namespace zv::platform
