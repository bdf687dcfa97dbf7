#pragma once

#include <functional>
#include <optional>

namespace zv::platform {

// What the drawing routines need to know of the current printer, in its device pixels:
// the resolution and the physical offset of the printable area from the paper's corner.
struct PrinterMetrics {
    int dpiX = 600;
    int dpiY = 600;
    int offsetX = 0; // printable area's left edge from the paper's left edge
    int offsetY = 0; // printable area's top edge from the paper's top edge
    bool operator==(const PrinterMetrics &) const = default;
};

// The metrics assumed when no printer is installed: a 600 dpi A4 page printable to its
// corner.
inline constexpr PrinterMetrics kFallbackPrinterMetrics{};

// Asks the platform for the current printer's metrics; nullopt when there is no printer.
using PrinterMetricsQuery = std::function<std::optional<PrinterMetrics>()>;

// Installs the query (platform::forms::installPrinterMetricsQuery installs the one over
// the system's printers; tests install their own).  An empty query means "no printer".
void setPrinterMetricsQuery(PrinterMetricsQuery query);

// The current printer's metrics, or kFallbackPrinterMetrics without a printer.  The
// answer is kept until refreshPrinterMetrics() or a new query, because drawing routines
// ask for it at every coordinate they convert.
PrinterMetrics currentPrinterMetrics();

// Forgets the kept answer, e.g. after another printer was chosen.
void refreshPrinterMetrics();

} // namespace zv::platform
