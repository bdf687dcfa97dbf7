/*
 * Answers the own preview's questions about the paper and draws its pages through QPrinter. The
 * printer name, page size and orientation are kept between calls, and info() and print() each set
 * up a new QPrinter from them, so measuring and printing follow the same settings. selectPortrait
 * and setMode only record their values, so they must come before the call they are meant for.
 */
#include "ownpreview/forms/ownprinterservice.h"

#include "ownpreview/ownprinter.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace zv::ownpreview::forms {

namespace {

// The system's printers: the one chosen by name (or the default), portrait, with
// the paper size and orientation last set.
class SystemPrinter : public OwnPrinter {
public:
    std::optional<OwnPrinterInfo> info() override
    {
        const QPrinterInfo chosen = printerInfo();
        if (chosen.isNull())
            return std::nullopt;
        QPrinter printer(chosen, QPrinter::HighResolution);
        configure(printer);
        const int dpi = printer.resolution();
        const QPageLayout layout = printer.pageLayout();
        const QRect full = layout.fullRectPixels(dpi);
        const QRect paint = layout.paintRectPixels(dpi);
        OwnPrinterInfo info;
        info.dpiX = printer.logicalDpiX();
        info.dpiY = printer.logicalDpiY();
        info.paper = full.size();
        // Moves the printable area into coordinates that start at the paper's corner, the same
        // origin the size in info.paper is counted from.
        info.printable = paint.translated(-full.topLeft());
        return info;
    }

    // The page size of an earlier setMode stays in force; only the name and the orientation are
    // replaced.
    void selectPortrait(const QString &printerName) override
    {
        m_name = printerName;
        m_orientation = QPageLayout::Portrait;
    }

    bool setMode(int paperSize, int orientation) override
    {
        // Device-mode numbers: 9 A4, 8 A3, 11 A5, 13 B5, 1 Letter; 1 portrait, 2 landscape.
        switch (paperSize) {
        case 1:
            m_pageSize = QPageSize::Letter;
            break;
        case 8:
            m_pageSize = QPageSize::A3;
            break;
        case 9:
            m_pageSize = QPageSize::A4;
            break;
        case 11:
            m_pageSize = QPageSize::A5;
            break;
        case 13:
            m_pageSize = QPageSize::B5;
            break;
        // An unlisted number keeps the page size set before, and the call still returns true.
        default:
            break;
        }
        m_orientation = orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait;
        return true;
    }

    void print(const QString &title, const std::vector<const platform::PreviewPage *> &pages) override
    {
        const QPrinterInfo chosen = printerInfo();
        if (chosen.isNull() || pages.empty())
            return;
        QPrinter printer(chosen, QPrinter::HighResolution);
        configure(printer);
        printer.setDocName(title);
        printer.setFullPage(false); // the painter's origin is the printable area's corner
        QPainter painter;
        if (!painter.begin(&printer))
            return;
        bool first = true;
        for (const platform::PreviewPage *page : pages) {
            // The painter starts on a fresh sheet, so a new page is asked for only between pages;
            // one before the first would give a blank sheet.
            if (!first)
                printer.newPage();
            first = false;
            painter.save();
            // Turns page units into printer dots: a page at 96 dpi on a 600 dpi printer is scaled
            // by 6.25, so 96 units stay one inch. The save and restore around it keep the factors
            // of successive pages from multiplying.
            painter.scale(static_cast<double>(printer.logicalDpiX()) / page->dpi,
                          static_cast<double>(printer.logicalDpiY()) / page->dpi);
            platform::paintPage(painter, *page);
            painter.restore();
        }
        painter.end();
    }

private:
    QPrinterInfo printerInfo() const
    {
        return m_name.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(m_name);
    }

    void configure(QPrinter &printer) const
    {
        // Until setMode has named a known size, the printer keeps its own default paper.
        if (m_pageSize)
            printer.setPageSize(QPageSize(*m_pageSize));
        printer.setPageOrientation(m_orientation);
    }

    QString m_name; // empty: the default printer
    std::optional<QPageSize::PageSizeId> m_pageSize;
    QPageLayout::Orientation m_orientation = QPageLayout::Portrait;
};

} // namespace

void installOwnPrinter()
{
    setOwnPrinter(std::make_shared<SystemPrinter>());
}

} // namespace zv::ownpreview::forms
