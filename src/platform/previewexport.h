#pragma once

#include "platform/previewdocument.h"

#include <QString>
#include <QStringList>

#include <climits>

class QPagedPaintDevice;

namespace zv::platform {

// Draws pages fromPage to toPage (from 1; toPage is cut to the page count) of the
// document on a paged device whose painter origin is the paper's top-left corner
// (a PDF writer without margins, a printer in full-page mode), one device page each.
// Nothing is drawn when the range holds no page.  Returns the number of pages drawn.
int renderPages(const PreviewDocument &doc, QPagedPaintDevice &device, int fromPage = 1, int toPage = INT_MAX);

// Writes every page of the document to a PDF file of A4 portrait pages titled with the
// document's title.  The file is written through a temporary file; Error when it
// cannot be written.
void writePdf(const PreviewDocument &doc, const QString &fileName, int dpi = 1200);

// Writes every page as a PNG picture of dpi pixels per inch.  filePattern holds "%1",
// which becomes the page number from 1 ("report-%1.png").  Returns the files written;
// Error when one cannot be written.
QStringList writePngPages(const PreviewDocument &doc, const QString &filePattern, int dpi = 150);

} // namespace zv::platform
