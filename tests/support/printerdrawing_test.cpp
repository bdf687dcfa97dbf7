#include "support/printerdrawing.h"

#include "platform/printermetrics.h"
#include "platform/recordingcanvas.h"
#include "support/printmargins.h"

#include <gtest/gtest.h>

using namespace zv;
using platform::PrinterMetrics;

namespace {

class PrinterDrawing : public ::testing::Test {
protected:
    void TearDown() override
    {
        platform::setPrinterMetricsQuery({});
        support::PrintMarginX = 0;
        support::PrintMarginY = 0;
    }

    static void usePrinter(std::optional<PrinterMetrics> m)
    {
        platform::setPrinterMetricsQuery([m] { return m; });
    }

    platform::RecordingCanvas screen{96, 96};
};

TEST_F(PrinterDrawing, WithoutAPrinterA600DpiPageWithoutOffsetIsAssumed)
{
    platform::setPrinterMetricsQuery({});
    EXPECT_EQ(support::CmToDevX(screen, 1.0), 236); // 236.2 truncated
    EXPECT_EQ(support::CmToDevY(screen, 2.0), 472);
    EXPECT_EQ(support::DpiX, 600);
    EXPECT_EQ(support::OffX, 0);

    usePrinter(PrinterMetrics{0, 0, 5, 5}); // a printer reporting no resolution
    EXPECT_EQ(support::CmToDevX(screen, 1.0), 236);
}

// The report origin (margins -1 - shift / 10) lands at the same place on the paper on
// every printer: device position + physical offset is the distance from the corner.
TEST_F(PrinterDrawing, ThePhysicalOffsetIsSubtractedInPixels)
{
    support::PrintMarginX = -1.0f;
    support::PrintMarginY = -1.0f - 5.0f / 10; // 5 mm shift down
    struct Case {
        PrinterMetrics printer;
        int paperX; // expected device X + offsetX of X = 0 cm
        int paperY;
    };
    const Case cases[] = {
        {{600, 600, 0, 0}, 236, 354},
        {{600, 600, 100, 120}, 236, 354},
        {{300, 300, 50, 71}, 118, 177},
        {{1200, 600, 210, 95}, 472, 354},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.printer.offsetX);
        usePrinter(c.printer);
        EXPECT_EQ(support::CmToDevX(screen, 0.0) + c.printer.offsetX, c.paperX);
        EXPECT_EQ(support::CmToDevY(screen, 0.0) + c.printer.offsetY, c.paperY);
        const platform::CanvasRect r = support::CmRectToDev(screen, 0.0, 0.0, 1.0, 2.0);
        EXPECT_EQ(r.left, support::CmToDevX(screen, 0.0));
        EXPECT_EQ(r.bottom, support::CmToDevY(screen, 2.0));
    }
}

TEST_F(PrinterDrawing, TheKeptMetricsChangeOnlyOnRefresh)
{
    PrinterMetrics current{600, 600, 0, 0};
    platform::setPrinterMetricsQuery([&current] { return std::optional(current); });
    EXPECT_EQ(support::CmToDevX(screen, 2.54), 600);
    current.dpiX = 300;
    EXPECT_EQ(support::CmToDevX(screen, 2.54), 600);
    platform::refreshPrinterMetrics();
    EXPECT_EQ(support::CmToDevX(screen, 2.54), 300);
}

} // namespace
