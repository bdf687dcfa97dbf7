#pragma once

#include "ownpreview/ownprinter.h"
#include "platform/error.h"
#include "platform/previewcanvas.h"
#include "platform/previewpage.h"
#include "platform/printermetrics.h"

#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QPainter;

namespace zv::ownpreview {

// Raised when an operation needs a printer and none is installed.
class EPrevError : public platform::Error {
public:
    EPrevError() : platform::Error(QStringLiteral("プリンタが登録されていません")) {}
};

// Units of MarginLeft / MarginTop and of PageWidth / PageHeight: 0.1 mm or 1 mm.
enum class TPrevMapModes { pmmHi, pmmLo };

// The program's own print preview: a document of pages recorded at the printer's
// resolution (each page a display list as wide and high as the printer's printable
// area in its pixels, the page canvas's font told the printer's vertical resolution,
// so point sizes come out at their printed size), shown one at a time at a zoom and
// printed as a range of pages on the selected printer.  It draws no content itself;
// the report sheets draw on Canvas().  No widget: the painting widget of forms/ calls
// Paint and resizes itself to controlSize().
//
// Without a printer the pages are recorded for a 600 dpi A4 page, so the preview still
// works; Print and SetPrinterMode raise EPrevError.
class TPrevX {
public:
    explicit TPrevX(platform::TextMetrics metrics = platform::TextMetrics::Fonts);
    ~TPrevX();
    TPrevX(const TPrevX &) = delete;
    TPrevX &operator=(const TPrevX &) = delete;

    // Document.  BeginDoc drops the pages of a previous document and opens page 1 at
    // the printer's page size; NewPage completes the open page and opens the next,
    // whose canvas starts with the default font, pen and brush; EndDoc completes the
    // last page (Canvas() is null afterwards).  The new document's pages are recorded
    // into the storage of the previous one's, page for page in the order they were
    // recorded (see m_recorded).
    void BeginDoc();
    void NewPage();
    void EndDoc();

    // The canvas of the page being recorded; nullptr when no page is open.
    platform::PreviewCanvas *Canvas();
    // The page canvas object itself: drawing on it while no page is open is dropped.
    platform::PreviewCanvas &pageCanvas();

    // Removes the page of that index (from 0); nothing for an index out of range.  The
    // page shown and the printed range stay within the pages left.  Its operations are
    // dropped; its storage is kept for the next document.
    void RemovePage(int index);

    int PageCount() const { return static_cast<int>(m_pages.size()); }
    // Pages from 0.
    const platform::PreviewPage &Page(int index) const { return *m_pages.at(static_cast<std::size_t>(index)); }

    // The printer the pages are recorded for: resolution and the printable area's
    // offset from the paper's corner (what the centimetre routines convert with).
    platform::PrinterMetrics printerMetrics() const;

    QString Title() const { return m_title; }
    void SetTitle(const QString &title) { m_title = title; }

    // Accessors: a refused value leaves the property as it was, without a message.
    int PageNumber() const { return m_pageNumber; }
    void SetPageNumber(int value); // 1 .. PageCount, repaints
    int FromPage() const { return m_fromPage; }
    void SetFromPage(int value); // 1 .. PageCount
    int ToPage() const { return m_toPage; }
    void SetToPage(int value); // >= 1, no upper bound
    int ZoomScale() const { return m_zoom; }
    void SetZoomScale(int value); // 25 .. 200, repaints

    int MarginLeft() const { return m_marginLeft; }
    void SetMarginLeft(int value) { m_marginLeft = value; }
    int MarginTop() const { return m_marginTop; }
    void SetMarginTop(int value) { m_marginTop = value; }
    TPrevMapModes MapMode() const { return m_mapMode; }
    void SetMapMode(TPrevMapModes mode) { m_mapMode = mode; }

    // Prints pages FromPage to the smaller of ToPage and PageCount (FromPage always,
    // also when ToPage is below it) as one job titled Title.  Nothing is printed when
    // no page was recorded.  EPrevError without a printer.
    void Print();
    // Sets the printer's paper size and orientation; EPrevError without a printer.
    void SetPrinterMode(int paperSize, int orientation);

    // The printer's printable width and height in the map mode's units.
    int PageWidth();
    int PageHeight();

    // Coordinates in the map mode's units, shifted by the margins, to printer pixels.
    int XPos(int x) const;
    int YPos(int y) const;
    // A pen of `size` tenths of a screen pixel in printer pixels (at least 1).
    int PenWidth(int size) const;

    // Drawing in the map mode's units on the page being recorded: every x goes through
    // XPos and every y through YPos (the corner size of RoundRect too).  Pie takes its
    // arguments as x1, x2, y1, y2, x3, y3, x4, y4 and draws the canvas pie of the points
    // (x1, y1)-(x2, y2), (x3, y3) and (x4, y4).  Nothing is drawn while no page is open.
    void TextOut(int x, int y, const QString &str);
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void Rectangle(int x1, int y1, int x2, int y2);
    void Ellipse(int x1, int y1, int x2, int y2);
    void FillRect(int x1, int y1, int x2, int y2); // the canvas brush, no outline
    void RoundRect(int x1, int y1, int x2, int y2, int x3, int y3);
    void Pie(int x1, int x2, int y1, int y2, int x3, int y3, int x4, int y4);

    // Writes page PageNumber as an SVG picture of the page's size, through a temporary
    // file; nothing when there are no pages.  A file that cannot be written is reported
    // in the error box and the control goes on.
    void SaveToFile(const QString &FileName);

    // The screen's pixels per inch (96 unless the widget says otherwise).
    int ScreenPixelsPerInch() const { return m_screenPpi; }
    void SetScreenPixelsPerInch(int ppi);

    // Screen geometry at the zoom, refreshed from the printer on every paint: the
    // paper, the printable area's offset and size, and the size the control takes.
    int InchPixelsX() const { return m_inchX; }
    int InchPixelsY() const { return m_inchY; }
    int PhysWidth() const { return m_physWidth; }
    int PhysHeight() const { return m_physHeight; }
    int OffsetX() const { return m_offsetX; }
    int OffsetY() const { return m_offsetY; }
    int ResWidth() const { return m_resWidth; }
    int ResHeight() const { return m_resHeight; }
    QSize controlSize() const { return QSize(m_physWidth + 20, m_physHeight + 20); }
    QRect printableRect() const { return QRect(m_offsetX + 10, m_offsetY + 10, m_resWidth, m_resHeight); }

    // Reads the printer again and recomputes the screen geometry at the zoom.
    void Refresh() { UpdatePrinterInfo(); }

    // Paints the control's surface: the paper, the printable area dotted, and page
    // PageNumber stretched into the printable area.
    void Paint(QPainter &painter);

    // Called whenever the control should be repainted.
    std::function<void()> onRepaint;

private:
    void UpdatePrinterInfo();
    OwnPrinterInfo currentPrinter() const;
    void openPage();
    void repaint();

    platform::TextMetrics m_metrics;
    // Every page recorded since BeginDoc in the order recorded, the removed ones
    // included; m_pages are the document's pages among them.  BeginDoc empties the
    // first m_recordedCount of them and records the next document into them in the same
    // order, so each page starts with the operation storage its counterpart grew to:
    // rebuilding a report neither regrows page-sized vectors nor frees megabytes of
    // them that the allocator hands back to the system and faults in again.  EndDoc
    // frees the pages the document did not use.
    std::vector<std::unique_ptr<platform::PreviewPage>> m_recorded;
    std::size_t m_recordedCount = 0;
    std::vector<platform::PreviewPage *> m_pages;
    std::unique_ptr<platform::PreviewCanvas> m_canvas;
    platform::CanvasFont m_defaultFont;
    OwnPrinterInfo m_docPrinter; // the printer of the recorded pages
    bool m_open = false;

    int m_pageNumber = 1;
    int m_fromPage = 1;
    int m_toPage = 9999;
    QString m_title;
    int m_zoom = 25;
    int m_marginLeft = 0;
    int m_marginTop = 0;
    TPrevMapModes m_mapMode = TPrevMapModes::pmmHi;
    int m_screenPpi = 96;

    int m_inchX = 0;
    int m_inchY = 0;
    int m_physWidth = 0;
    int m_physHeight = 0;
    int m_offsetX = 0;
    int m_offsetY = 0;
    int m_resWidth = 0;
    int m_resHeight = 0;
};

} // namespace zv::ownpreview
