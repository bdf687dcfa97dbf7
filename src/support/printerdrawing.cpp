#include "support/printerdrawing.h"

#include "platform/devicecoords.h"
#include "platform/printermetrics.h"
#include "support/printmargins.h"

namespace zv::support {

using platform::truncToInt;

void GetPrinterMetrics()
{
    const platform::PrinterMetrics m = platform::currentPrinterMetrics();
    DpiX = m.dpiX;
    DpiY = m.dpiY;
    // The margin is a 32-bit float; its exact value takes part in the product.
    OffX = m.offsetX + truncToInt(DpiX * static_cast<double>(PrintMarginX) / 2.54);
    OffY = m.offsetY + truncToInt(DpiY * static_cast<double>(PrintMarginY) / 2.54);
}

int CmToDevX(const platform::Canvas &, double x, double)
{
    GetPrinterMetrics();
    return truncToInt(DpiX * x / 2.54 - OffX);
}

int CmToDevY(const platform::Canvas &, double y, double)
{
    GetPrinterMetrics();
    return truncToInt(DpiY * y / 2.54 - OffY);
}

platform::CanvasRect CmRectToDev(const platform::Canvas &canvas, double x1, double y1, double x2, double y2, double)
{
    return platform::CanvasRect{CmToDevX(canvas, x1), CmToDevY(canvas, y1), CmToDevX(canvas, x2), CmToDevY(canvas, y2)};
}

} // namespace zv::support
