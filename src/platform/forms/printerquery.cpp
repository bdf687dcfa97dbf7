/*
 * Registers a query that reads the resolution and page offset of the default printer; it looks the
 * printer up afresh on each call, so a changed default is noticed.
 */
#include "platform/forms/printerquery.h"

#include "platform/printermetrics.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace zv::platform::forms {

void installPrinterMetricsQuery()
{
    setPrinterMetricsQuery([]() -> std::optional<PrinterMetrics> {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull())
            return std::nullopt;
        QPrinter printer(info, QPrinter::HighResolution);
        const QPageLayout layout = printer.pageLayout();
        const QRect full = layout.fullRectPixels(printer.resolution());
        const QRect paint = layout.paintRectPixels(printer.resolution());
        PrinterMetrics m;
        m.dpiX = printer.logicalDpiX();
        m.dpiY = printer.logicalDpiY();
        // Both rectangles are in pixels at the same resolution: a full left of 0 and a paint left
        // of 100 give an offset of 100.
        m.offsetX = paint.left() - full.left();
        m.offsetY = paint.top() - full.top();
        return m;
    });
}

} // namespace zv::platform::forms
