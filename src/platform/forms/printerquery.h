#pragma once

namespace zv::platform::forms {

// Makes platform::currentPrinterMetrics() ask the system's default printer (resolution
// and physical offset of its printable area).  Without an installed printer the
// fallback metrics stay in force.  Call once at start.
void installPrinterMetricsQuery();

} // namespace zv::platform::forms
