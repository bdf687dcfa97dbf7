#include "ownpreview/ownpreviewexport.h"

#include "ownpreview/prevx.h"
#include "platform/fileio.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace zv::ownpreview {

void writeOwnPreviewPdf(const TPrevX &prev, const QString &fileName)
{
    // Made in memory and written whole (platform::writeFileAtomically), so that a disk
    // without room for all of it refuses it and leaves a file of the name as it was.
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        const platform::PrinterMetrics printer = prev.printerMetrics();
        QPdfWriter writer(&buffer);
        writer.setTitle(prev.Title());
        writer.setResolution(printer.dpiY);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                         QPageLayout::Millimeter));
        QPainter painter(&writer);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        for (int i = 0; i < prev.PageCount(); ++i) {
            if (i > 0)
                writer.newPage();
            const platform::PreviewPage &page = prev.Page(i);
            painter.save();
            painter.scale(static_cast<double>(writer.logicalDpiX()) / page.dpi,
                          static_cast<double>(writer.logicalDpiY()) / page.dpi);
            painter.translate(printer.offsetX, printer.offsetY);
            platform::paintPage(painter, page);
            painter.restore();
        }
    }
    platform::writeFileAtomically(fileName, bytes);
}

} // namespace zv::ownpreview
