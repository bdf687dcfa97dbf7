#include "ownpreview/ownpreviewexport.h"

#include "ownpreview/prevx.h"
#include "platform/error.h"
#include "platform/fileio.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <cerrno>

namespace zv::ownpreview {

void writeOwnPreviewPdf(const TPrevX &prev, const QString &fileName)
{
    // The error number of the failing call is read first, before anything else runs.
    const auto cannotWrite = [&] {
        throw platform::Error(platform::fileErrorMessage(platform::FileAction::Write, fileName, errno));
    };
    QSaveFile file(fileName);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        cannotWrite();
    {
        const platform::PrinterMetrics printer = prev.printerMetrics();
        QPdfWriter writer(&file);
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
    if (!file.commit())
        cannotWrite();
}

} // namespace zv::ownpreview
