/*
 * Sends a finished document's pages to a paged device, a PDF file or PNG files. renderPages scales
 * page units to the device and replays each page through paintPage; writePdf uses it on a PDF
 * writer, while writePngPages renders each page to an image of its own. Both file writers build
 * the complete bytes in memory before the target file is touched.
 */
#include "platform/previewexport.h"

#include "platform/error.h"
#include "platform/fileio.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace zv::platform {

int renderPages(const PreviewDocument &doc, QPagedPaintDevice &device, int fromPage, int toPage)
{
    const int first = std::max(fromPage, 1);
    const int last = std::min(toPage, doc.PageCount());
    if (first > last)
        return 0;
    QPainter painter;
    if (!painter.begin(&device))
        return 0;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    int drawn = 0;
    for (int number = first; number <= last; ++number) {
        // Beginning the painter already starts the device's first page, so only later pages ask
        // for a new one.
        if (drawn > 0)
            device.newPage();
        const PreviewPage &page = doc.Page(number - 1);
        painter.save();
        // At 1200 dpi the factor is 1200 / 254, about 4.72, so 2100 units become about 9921 dots.
        // The save and restore around it keep the factors of successive pages from multiplying.
        painter.scale(static_cast<double>(device.logicalDpiX()) / page.dpi,
                      static_cast<double>(device.logicalDpiY()) / page.dpi);
        paintPage(painter, page);
        painter.restore();
        ++drawn;
    }
    painter.end();
    return drawn;
}

void writePdf(const PreviewDocument &doc, const QString &fileName, int dpi)
{
    // Made in memory and written whole (writeFileAtomically), so that a disk without room
    // for all of it refuses it and leaves a file of the name as it was.
    QByteArray bytes;
    {
        // The inner block ends the writer and the buffer before bytes is passed on.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setTitle(doc.Title());
        writer.setResolution(dpi);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                         QPageLayout::Millimeter));
        if (doc.PageCount() == 0) {
            // An empty document still makes a valid file of one blank page.
            QPainter painter(&writer);
        } else {
            renderPages(doc, writer);
        }
    }
    writeFileAtomically(fileName, bytes);
}

QStringList writePngPages(const PreviewDocument &doc, const QString &filePattern, int dpi)
{
    QStringList written;
    for (int i = 0; i < doc.PageCount(); ++i) {
        const QString name = filePattern.arg(i + 1);
        const QImage image = renderPageImage(doc.Page(i), dpi);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // Also fails for a dpi below 1, for which renderPageImage returns a null image. Pages
        // already written stay on disk when a later one throws.
        if (!image.save(&buffer, "PNG"))
            throw Error(fileErrorMessage(FileAction::Write, name, 0));
        writeFileAtomically(name, bytes);
        written << name;
    }
    return written;
}

} // namespace zv::platform
