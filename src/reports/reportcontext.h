#pragma once

#include "document/printflags.h"

#include <QImage>
#include <QString>

namespace zv::document {
class TLumivex;
}

namespace zv::reports {

class SheetSurface;

// What the report's sheets read besides the design, filled by the print command for
// one run.  No sheet reaches into the main window; everything it needs of it is here.
struct ReportContext {
    // The report font (the print settings' font, else "ＭＳ ゴシック").
    QString Fontmei = QStringLiteral("ＭＳ ゴシック");
    // The logo of "PLANT.XML", loaded by the cover.
    QImage Glyph;
    // The report flags 0 to 30 (the print selection).
    document::PrintFlags PrintCheck{};
    // The print settings' portrait shifts as typed (millimetres right and down); the
    // driver turns them into the surface's origin offsets, and sheets that place
    // charts on the paper read them again.
    QString ShiftRight;
    QString ShiftDown;
};

// One sheet call's view of the run: the surface it draws on, the design it prints (read
// only) and the context.
struct ReportRun {
    SheetSurface &PL;
    const document::TLumivex &Doc;
    ReportContext &Ctx;
};

} // namespace zv::reports
