/*
 * Keeps one process-wide printer answer behind a mutex; the first request runs the query and later
 * ones reuse its result until it is reset.
 */
#include "platform/printermetrics.h"

#include <mutex>
#include <utility>

namespace zv::platform {

namespace {

struct State {
    std::mutex mutex;
    PrinterMetricsQuery query;
    std::optional<PrinterMetrics> kept;
};

State &state()
{
    static State s;
    return s;
}

} // namespace

void setPrinterMetricsQuery(PrinterMetricsQuery query)
{
    State &s = state();
    const std::lock_guard lock(s.mutex);
    s.query = std::move(query);
    s.kept.reset();
}

PrinterMetrics currentPrinterMetrics()
{
    State &s = state();
    const std::lock_guard lock(s.mutex);
    if (!s.kept) {
        // Called under the lock, so the query must not call these functions.
        std::optional<PrinterMetrics> m = s.query ? s.query() : std::nullopt;
        if (!m || m->dpiX <= 0 || m->dpiY <= 0)
            m = kFallbackPrinterMetrics;
        // The fallback is kept too, until a reset.
        s.kept = m;
    }
    return *s.kept;
}

void refreshPrinterMetrics()
{
    State &s = state();
    const std::lock_guard lock(s.mutex);
    s.kept.reset();
}

} // namespace zv::platform
