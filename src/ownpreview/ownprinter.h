#pragma once

#include "platform/previewpage.h"

#include <QRect>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace zv::ownpreview {

// What the own preview needs to know of a printer, in its device pixels.
struct OwnPrinterInfo {
    int dpiX = 600;
    int dpiY = 600;
    // The paper, and its printable area measured from the paper's corner.
    QSize paper{4961, 7016};
    QRect printable{0, 0, 4961, 7016};
    bool operator==(const OwnPrinterInfo &) const = default;
};

// The page the own preview records for when no printer is installed: a 600 dpi A4
// page printable to its edges (the platform's fallback printer).
inline const OwnPrinterInfo kFallbackOwnPrinter{};

// The printers as the own preview sees them.  The forms library installs the one over
// the system's printers; tests install a scripted one; with none installed there is
// no printer.
class OwnPrinter {
public:
    virtual ~OwnPrinter() = default;

    // The selected printer; nullopt when no printer is installed.
    virtual std::optional<OwnPrinterInfo> info() = 0;
    // Selects the printer of that name (empty: the system's default printer) and turns
    // it to portrait.
    virtual void selectPortrait(const QString &printerName) = 0;
    // Paper size and orientation by their device-mode numbers (9 = A4; 1 portrait,
    // 2 landscape); false when the printer keeps no such settings.
    virtual bool setMode(int paperSize, int orientation) = 0;
    // One print job titled `title`: each page drawn at the printable area's corner at
    // its own size.
    virtual void print(const QString &title, const std::vector<const platform::PreviewPage *> &pages) = 0;
};

// The installed printer service (nullptr: none, so no printer).
OwnPrinter *ownPrinter();
void setOwnPrinter(std::shared_ptr<OwnPrinter> printer);

} // namespace zv::ownpreview
