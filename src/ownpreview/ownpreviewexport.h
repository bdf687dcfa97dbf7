#pragma once

#include <QString>

namespace zv::ownpreview {

class TPrevX;

// Writes every page of the own preview to a PDF file, each page on its paper with
// the printable area at the printer's offset from the corner, titled with the
// control's title.  Written through a temporary file; platform::Error when it cannot
// be written.
void writeOwnPreviewPdf(const TPrevX &prev, const QString &fileName);

} // namespace zv::ownpreview
