/*
 * Records a document page by page, then shows, prints or saves the recorded pages. BeginDoc()
 * opens the first page, NewPage() each further one, and EndDoc() closes the recording but keeps
 * the pages. m_recorded owns the page records and reuses them between documents, while m_pages
 * lists the ones that count as pages, in order. Recording uses the printer captured in
 * m_docPrinter; the screen geometry is worked out again from the current printer and the zoom.
 */
#include "ownpreview/prevx.h"

#include "platform/devicecoords.h"
#include "platform/dialogs.h"
#include "platform/error.h"
#include "platform/fileio.h"

#include <QBuffer>
#include <QPainter>
#include <QPen>
#include <QSvgGenerator>

#include <algorithm>

namespace zv::ownpreview {

using platform::roundEvenToInt;

TPrevX::TPrevX(platform::TextMetrics metrics) : m_metrics(metrics) {}

TPrevX::~TPrevX() = default;

// Falls back to the A4 page when there is no service, no printer, a resolution of zero or less, or
// an empty printable area, so callers can divide by the resolutions.
OwnPrinterInfo TPrevX::currentPrinter() const
{
    OwnPrinter *printer = ownPrinter();
    std::optional<OwnPrinterInfo> info = printer ? printer->info() : std::nullopt;
    if (!info || info->dpiX <= 0 || info->dpiY <= 0 || info->printable.isEmpty())
        return kFallbackOwnPrinter;
    return *info;
}

// Turns printer pixels into screen pixels. At 600 dpi, a 96 ppi screen and zoom 60, s is 96 / 600
// * 0.6 = 0.096, so a paper 4961 wide becomes 476.
void TPrevX::UpdatePrinterInfo()
{
    const OwnPrinterInfo info = currentPrinter();
    m_inchX = info.dpiX;
    m_inchY = info.dpiY;
    // The vertical resolution scales both directions.
    const double s = static_cast<double>(m_screenPpi) / m_inchY * m_zoom / 100.0;
    m_physWidth = roundEvenToInt(info.paper.width() * s);
    m_physHeight = roundEvenToInt(info.paper.height() * s);
    m_offsetX = roundEvenToInt(info.printable.left() * s);
    m_offsetY = roundEvenToInt(info.printable.top() * s);
    m_resWidth = roundEvenToInt(info.printable.width() * s);
    m_resHeight = roundEvenToInt(info.printable.height() * s);
}

platform::PrinterMetrics TPrevX::printerMetrics() const
{
    // Once a canvas exists its document's printer answers, so selecting another printer midway
    // does not move the rest of the drawing.
    const OwnPrinterInfo info = m_canvas ? m_docPrinter : currentPrinter();
    return platform::PrinterMetrics{info.dpiX, info.dpiY, info.printable.left(), info.printable.top()};
}

void TPrevX::openPage()
{
    // Records past m_recordedCount are left from an earlier document, already emptied, and are
    // used before a new one is allocated. Each sits behind its own pointer, so the addresses in
    // m_pages survive growth of the vector.
    if (m_recordedCount == m_recorded.size())
        m_recorded.push_back(std::make_unique<platform::PreviewPage>());
    platform::PreviewPage *page = m_recorded[m_recordedCount++].get();
    page->size = m_docPrinter.printable.size();
    page->dpi = m_docPrinter.dpiY;
    m_canvas->setPage(page);
    m_pages.push_back(page);
    // A new page starts with the default font, pen and brush.
    m_canvas->setPen(platform::CanvasPen{});
    m_canvas->setBrush(platform::CanvasBrush{});
    m_canvas->setFont(m_defaultFont);
    m_open = true;
}

// Starts over: the page numbers are reset, and the canvas lets go of its page before the records
// are emptied for reuse. The end page 9999 stands for no limit, as Print() cuts it to the page
// count.
void TPrevX::BeginDoc()
{
    UpdatePrinterInfo();
    m_pageNumber = 1;
    m_fromPage = 1;
    m_toPage = 9999;
    if (m_canvas)
        m_canvas->setPage(nullptr);
    m_open = false;
    m_pages.clear();
    for (std::size_t i = 0; i < m_recordedCount; ++i)
        m_recorded[i]->ops.clear(); // keeps the vector's storage
    m_recordedCount = 0;
    const OwnPrinterInfo info = currentPrinter();
    if (!m_canvas || info.dpiY != m_docPrinter.dpiY || info.printable.size() != m_docPrinter.printable.size()) {
        // The canvas keeps its font measurements, so it is made anew only when the
        // page's resolution or size changes.
        m_canvas = std::make_unique<platform::PreviewCanvas>(info.dpiY, info.printable.size(), m_metrics);
        // Taken from the fresh canvas before a caller can change its font, since every later page
        // starts with it.
        m_defaultFont = m_canvas->font();
    }
    m_docPrinter = info;
    openPage();
}

// Also works without BeginDoc(), making the canvas for the current printer; otherwise the
// document's printer stays in force.
void TPrevX::NewPage()
{
    if (!m_canvas) {
        m_docPrinter = currentPrinter();
        m_canvas =
            std::make_unique<platform::PreviewCanvas>(m_docPrinter.dpiY, m_docPrinter.printable.size(), m_metrics);
        m_defaultFont = m_canvas->font();
    }
    openPage();
}

void TPrevX::EndDoc()
{
    if (m_canvas)
        m_canvas->setPage(nullptr);
    m_open = false;
    // Frees records left over from a longer document; those in m_pages all lie below
    // m_recordedCount.
    m_recorded.resize(m_recordedCount);
    repaint();
}

// An index out of range is ignored. Later pages move down by one, so several removals must go from
// the highest index to the lowest. The record stays in m_recorded, only emptied.
void TPrevX::RemovePage(int index)
{
    if (index < 0 || index >= PageCount())
        return;
    // Worked out before the erase, which changes the page count.
    const bool last = index == PageCount() - 1;
    const auto removed = m_pages.begin() + index;
    (*removed)->ops.clear();
    m_pages.erase(removed);
    // When the page being drawn is removed, drawing goes on in the one before it, not in the
    // discarded record.
    if (m_open && last)
        m_canvas->setPage(m_pages.empty() ? nullptr : m_pages.back());
    // At least 1, so the page numbers stay 1-based even with no pages left.
    const int count = std::max(PageCount(), 1);
    m_pageNumber = std::min(m_pageNumber, count);
    m_fromPage = std::min(m_fromPage, count);
}

// Null unless a page is open; pageCanvas() instead always gives a canvas, creating it if needed.
platform::PreviewCanvas *TPrevX::Canvas()
{
    return m_open ? m_canvas.get() : nullptr;
}

platform::PreviewCanvas &TPrevX::pageCanvas()
{
    if (!m_canvas) {
        m_docPrinter = currentPrinter();
        m_canvas =
            std::make_unique<platform::PreviewCanvas>(m_docPrinter.dpiY, m_docPrinter.printable.size(), m_metrics);
        m_defaultFont = m_canvas->font();
    }
    return *m_canvas;
}

// A number out of range leaves the shown page as it is, including the 0 the page field passes for
// text that is no number.
void TPrevX::SetPageNumber(int value)
{
    if (value != m_pageNumber && value >= 1 && value <= PageCount()) {
        m_pageNumber = value;
        repaint();
    }
}

void TPrevX::SetFromPage(int value)
{
    if (value != m_fromPage && value >= 1 && value <= PageCount())
        m_fromPage = value;
}

// Has no upper check, unlike SetFromPage(), because Print() limits the end itself.
void TPrevX::SetToPage(int value)
{
    if (value != m_toPage && value >= 1)
        m_toPage = value;
}

// Refuses rather than clamps: at 190 a step of 20 asks for 210 and the zoom stays 190.
void TPrevX::SetZoomScale(int value)
{
    if (value != m_zoom && value >= 25 && value <= 200) {
        m_zoom = value;
        repaint();
    }
}

void TPrevX::SetScreenPixelsPerInch(int ppi)
{
    if (ppi > 0)
        m_screenPpi = ppi;
}

void TPrevX::Print()
{
    OwnPrinter *printer = ownPrinter();
    // Tested before the page count, so a missing printer is reported even when there is nothing to
    // print.
    if (!printer || !printer->info())
        throw EPrevError();
    if (m_pages.empty())
        return;
    const int count = PageCount();
    const int first = std::clamp(m_fromPage, 1, count);
    const int last = std::min(count, m_toPage);
    // The first page is always included: from 5 to 3 prints page 5 alone.
    std::vector<const platform::PreviewPage *> pages{m_pages[static_cast<std::size_t>(first - 1)]};
    for (int n = first + 1; n <= last; ++n)
        pages.push_back(m_pages[static_cast<std::size_t>(n - 1)]);
    printer->print(m_title, pages);
}

void TPrevX::SetPrinterMode(int paperSize, int orientation)
{
    OwnPrinter *printer = ownPrinter();
    if (!printer || !printer->info())
        throw EPrevError();
    if (printer->setMode(paperSize, orientation))
        repaint();
}

// Result in millimetres, or tenths of them in pmmHi: 4961 pixels at 600 dpi give 210 or 2100. The
// refresh comes first because it sets m_inchX.
int TPrevX::PageWidth()
{
    UpdatePrinterInfo();
    const double px = currentPrinter().printable.width();
    return roundEvenToInt(px * (m_mapMode == TPrevMapModes::pmmHi ? 254.0 : 25.4) / m_inchX);
}

int TPrevX::PageHeight()
{
    UpdatePrinterInfo();
    const double px = currentPrinter().printable.height();
    return roundEvenToInt(px * (m_mapMode == TPrevMapModes::pmmHi ? 254.0 : 25.4) / m_inchY);
}

// The margin is added in map-mode units before scaling: x 10 with margin -2 at 600 dpi is 8 * 600
// / 25.4, so 189. The product is 64-bit so that large coordinates don't overflow it.
int TPrevX::XPos(int x) const
{
    const long long product = static_cast<long long>(x + m_marginLeft) * m_inchX;
    return roundEvenToInt(product / (m_mapMode == TPrevMapModes::pmmHi ? 254.0 : 25.4));
}

int TPrevX::YPos(int y) const
{
    const long long product = static_cast<long long>(y + m_marginTop) * m_inchY;
    return roundEvenToInt(product / (m_mapMode == TPrevMapModes::pmmHi ? 254.0 : 25.4));
}

// Takes tenths of a screen pixel: size 10 at 600 dpi and 96 ppi is 6.25, so 6. Size 0 still gives
// a line of one pixel.
int TPrevX::PenWidth(int size) const
{
    const int w = roundEvenToInt(static_cast<double>(size) * m_inchY / (m_screenPpi * 10.0));
    return std::max(w, 1);
}

void TPrevX::TextOut(int x, int y, const QString &str)
{
    pageCanvas().textOut(XPos(x), YPos(y), str);
}

void TPrevX::MoveTo(int x, int y)
{
    pageCanvas().moveTo(XPos(x), YPos(y));
}

void TPrevX::LineTo(int x, int y)
{
    pageCanvas().lineTo(XPos(x), YPos(y));
}

void TPrevX::Rectangle(int x1, int y1, int x2, int y2)
{
    pageCanvas().rectangle(XPos(x1), YPos(y1), XPos(x2), YPos(y2));
}

void TPrevX::Ellipse(int x1, int y1, int x2, int y2)
{
    pageCanvas().ellipse(XPos(x1), YPos(y1), XPos(x2), YPos(y2));
}

void TPrevX::FillRect(int x1, int y1, int x2, int y2)
{
    pageCanvas().fillRect(platform::CanvasRect{XPos(x1), YPos(y1), XPos(x2), YPos(y2)});
}

void TPrevX::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3)
{
    pageCanvas().roundRect(XPos(x1), YPos(y1), XPos(x2), YPos(y2), XPos(x3), YPos(y3));
}

// Takes both x values before both y values, unlike Rectangle(); they are paired into corners here.
void TPrevX::Pie(int x1, int x2, int y1, int y2, int x3, int y3, int x4, int y4)
{
    pageCanvas().pie(XPos(x1), YPos(y1), XPos(x2), YPos(y2), XPos(x3), YPos(y3), XPos(x4), YPos(y4));
}

// Saves just the shown page, as SVG, and does nothing without pages. A platform::Error ends in the
// error box, so the caller gets no sign of failure.
void TPrevX::SaveToFile(const QString &FileName)
{
    if (m_pages.empty())
        return;
    const platform::PreviewPage &page = Page(std::clamp(m_pageNumber, 1, PageCount()) - 1);
    // Made in memory and written whole (platform::writeFileAtomically), so that a disk
    // without room for all of it refuses it and leaves a file of the name as it was.
    QByteArray bytes;
    bool drawn = false;
    {
        // The block destroys painter, generator and buffer, in that order, before the bytes are
        // written out.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(page.size);
        // The view box equals the page in its own pixels, so recorded coordinates need no scaling.
        svg.setViewBox(QRect(QPoint(0, 0), page.size));
        svg.setResolution(page.dpi);
        svg.setTitle(m_title);
        QPainter painter;
        drawn = painter.begin(&svg);
        if (drawn) {
            painter.fillRect(QRect(QPoint(0, 0), page.size), Qt::white);
            platform::paintPage(painter, page);
            // Ending the painter can fail too, so its result decides whether the file is written.
            drawn = painter.end();
        }
    }
    // What failed, on which file and why, in the words of every other file error.
    try {
        if (!drawn)
            throw platform::Error(platform::fileErrorMessage(platform::FileAction::Write, FileName, 0));
        platform::writeFileAtomically(FileName, bytes);
    } catch (const platform::Error &e) {
        platform::showError(e.message());
    }
}

// Refreshes the geometry first, so a new printer or zoom shows at the next paint. Without pages,
// just the paper and the dotted printable area appear.
void TPrevX::Paint(QPainter &painter)
{
    UpdatePrinterInfo();
    painter.save();
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    painter.setBrush(Qt::white);
    painter.drawRect(QRect(10, 10, m_physWidth, m_physHeight));
    const QRect r = printableRect();
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.drawRect(r);
    if (!m_pages.empty() && r.width() > 0 && r.height() > 0) {
        const platform::PreviewPage &page = Page(std::clamp(m_pageNumber, 1, PageCount()) - 1);
        if (page.size.width() > 0 && page.size.height() > 0) {
            // Moved before scaling, otherwise the offset would be scaled as well. Each direction
            // has its own factor, as the current printer's area may differ in shape from the
            // recorded page.
            painter.translate(r.topLeft());
            painter.scale(static_cast<double>(r.width()) / page.size.width(),
                          static_cast<double>(r.height()) / page.size.height());
            platform::paintPage(painter, page);
        }
    }
    painter.restore();
}

// The callback is optional, so the control also works with no widget attached.
void TPrevX::repaint()
{
    if (onRepaint)
        onRepaint();
}

} // namespace zv::ownpreview
