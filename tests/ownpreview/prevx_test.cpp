#include "ownpreview/prevx.h"

#include "ownpreviewfixture.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace zv;
using ownpreview::EPrevError;
using ownpreview::OwnPrinterInfo;
using ownpreview::TPrevX;
using ownpreview::testing::ScriptedPrinterGuard;

namespace {

class PrevX : public ::testing::Test {
protected:
    PrevX()
    {
        prev.onRepaint = [this] { ++repaints; };
    }

    // A document of n pages, each holding one text naming its page.
    void record(int n)
    {
        prev.BeginDoc();
        for (int i = 1; i <= n; ++i) {
            if (i > 1)
                prev.NewPage();
            prev.Canvas()->textOut(0, 0, QString::number(i));
        }
        prev.EndDoc();
    }

    ScriptedPrinterGuard guard;
    TPrevX prev{platform::TextMetrics::Synthetic};
    int repaints = 0;
};

// Tenths of a screen pixel (96 per inch) in printer pixels (600 per inch), at least 1.
TEST_F(PrevX, PenWidthInPrinterPixels)
{
    EXPECT_EQ(prev.PenWidth(10), 1); // a fresh control has read no resolution yet
    EXPECT_EQ(prev.PenWidth(100), 1);
    prev.BeginDoc();
    const std::pair<int, int> table[] = {{10, 6}, {5, 3}, {3, 2}, {2, 1}, {1, 1}, {0, 1}};
    for (const auto &[size, pixels] : table)
        EXPECT_EQ(prev.PenWidth(size), pixels) << size;

    guard.printer->printer.dpiX = guard.printer->printer.dpiY = 300;
    prev.BeginDoc();
    EXPECT_EQ(prev.PenWidth(10), 3);
}

TEST_F(PrevX, ZoomBetween25And200)
{
    EXPECT_EQ(prev.ZoomScale(), 25);
    const std::pair<int, int> table[] = {{24, 25}, {200, 200}, {201, 200}, {25, 25}, {60, 60}};
    int expectedRepaints = 0;
    for (const auto &[value, result] : table) {
        const int before = prev.ZoomScale();
        prev.SetZoomScale(value);
        EXPECT_EQ(prev.ZoomScale(), result) << value;
        if (result != before)
            ++expectedRepaints;
    }
    EXPECT_EQ(repaints, expectedRepaints);

    // At 100 % an inch of paper is 96 screen pixels: A4 at 600 dpi is 794 x 1123.
    prev.SetZoomScale(100);
    QImage surface(10, 10, QImage::Format_RGB32);
    QPainter painter(&surface);
    prev.Paint(painter);
    EXPECT_EQ(prev.controlSize(), QSize(814, 1143));
    prev.SetZoomScale(50);
    prev.Paint(painter);
    EXPECT_EQ(prev.controlSize(), QSize(417, 581));
}

TEST_F(PrevX, PageAccessorsRefuseWhatDoesNotExist)
{
    record(4);
    EXPECT_EQ(prev.PageCount(), 4);
    EXPECT_EQ(prev.PageNumber(), 1);
    for (int refused : {0, 5, -1}) {
        prev.SetPageNumber(refused);
        prev.SetFromPage(refused);
    }
    EXPECT_EQ(prev.PageNumber(), 1);
    EXPECT_EQ(prev.FromPage(), 1);
    prev.SetPageNumber(4);
    EXPECT_EQ(prev.PageNumber(), 4);
    prev.SetToPage(0);
    EXPECT_EQ(prev.ToPage(), 9999);
    prev.SetToPage(14); // no upper bound
    EXPECT_EQ(prev.ToPage(), 14);

    // A new document starts again at page 1 of 1, printing 1 to 9999.
    prev.SetFromPage(3);
    prev.SetZoomScale(60);
    prev.SetTitle("表");
    prev.BeginDoc();
    EXPECT_EQ(prev.PageCount(), 1);
    EXPECT_EQ(prev.PageNumber(), 1);
    EXPECT_EQ(prev.FromPage(), 1);
    EXPECT_EQ(prev.ToPage(), 9999);
    EXPECT_TRUE(prev.Page(0).ops.empty());
    EXPECT_EQ(prev.ZoomScale(), 60);
    EXPECT_EQ(prev.Title(), "表");
    ASSERT_NE(prev.Canvas(), nullptr);
    prev.EndDoc();
    EXPECT_EQ(prev.Canvas(), nullptr);
}

TEST_F(PrevX, PrintsARangeOfPages)
{
    record(5);
    prev.SetTitle("マーシャル試験一覧表");
    struct Case {
        int from, to;
        std::vector<int> printed;
    };
    const Case cases[] = {
        {3, 3, {3}},
        {3, 2, {3}}, // the first page is printed also when the range ends before it
        {2, 15, {2, 3, 4, 5}},
        {1, 9999, {1, 2, 3, 4, 5}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        prev.SetFromPage(cases[i].from);
        prev.SetToPage(cases[i].to);
        prev.Print();
        ASSERT_EQ(guard.printer->jobs.size(), i + 1);
        EXPECT_EQ(guard.printer->pageNumbers(prev, i), cases[i].printed) << cases[i].from << "-" << cases[i].to;
    }
    EXPECT_EQ(guard.printer->titles.last(), "マーシャル試験一覧表");

    TPrevX empty;
    empty.Print(); // no page recorded: nothing is printed
    EXPECT_EQ(guard.printer->jobs.size(), std::size(cases));
}

// Without a printer the pages are recorded for a 600 dpi A4 page; only printing and
// the printer's settings are refused.
TEST_F(PrevX, WithoutAPrinterPreviewWorksAndPrintingIsRefused)
{
    guard.printer->installed = false;
    record(2);
    EXPECT_EQ(prev.PageCount(), 2);
    EXPECT_EQ(prev.Page(0).size, QSize(4961, 7016));
    EXPECT_EQ(prev.Page(0).dpi, 600);
    EXPECT_EQ(prev.PenWidth(10), 6);
    EXPECT_EQ(prev.PageWidth(), 2100);
    try {
        prev.Print();
        FAIL() << "printed without a printer";
    } catch (const EPrevError &e) {
        EXPECT_EQ(e.message(), "プリンタが登録されていません");
    }
    EXPECT_THROW(prev.SetPrinterMode(9, 1), EPrevError);
    EXPECT_TRUE(guard.printer->jobs.empty());

    ownpreview::setOwnPrinter(nullptr); // no service at all
    EXPECT_THROW(prev.Print(), EPrevError);
    prev.BeginDoc();
    EXPECT_EQ(prev.Page(0).size, QSize(4961, 7016));
}

// A page is the printer's printable area in its pixels, and the page canvas's font is
// told the printer's vertical resolution.
TEST_F(PrevX, PagesAreRecordedAtThePrintersResolution)
{
    OwnPrinterInfo printer;
    printer.dpiX = printer.dpiY = 300;
    printer.paper = QSize(2480, 3508);
    printer.printable = QRect(50, 60, 2380, 3388);
    guard.printer->printer = printer;
    prev.BeginDoc();
    EXPECT_EQ(prev.Page(0).size, QSize(2380, 3388));
    EXPECT_EQ(prev.Page(0).dpi, 300);
    EXPECT_EQ(prev.printerMetrics(), (platform::PrinterMetrics{300, 300, 50, 60}));
    prev.Canvas()->setFontSize(12);
    EXPECT_DOUBLE_EQ(prev.Canvas()->font().pixelSize, 50); // 12 pt at 300 dpi
    EXPECT_EQ(prev.PageWidth(), 2015);                     // 0.1 mm
    prev.SetMapMode(ownpreview::TPrevMapModes::pmmLo);
    EXPECT_EQ(prev.PageHeight(), 287); // mm

    // A new page starts with the default pen, brush and font.
    prev.Canvas()->setPenWidth(6);
    prev.Canvas()->setBrushStyle(platform::BrushStyle::Clear);
    prev.NewPage();
    EXPECT_EQ(prev.Canvas()->penWidth(), 1);
    EXPECT_EQ(prev.Canvas()->brushStyle(), platform::BrushStyle::Solid);
    EXPECT_DOUBLE_EQ(prev.Canvas()->fontSize(), 9);

    // Coordinates in 0.1 mm (or mm) shifted by the margins, to printer pixels.
    prev.SetMapMode(ownpreview::TPrevMapModes::pmmHi);
    EXPECT_EQ(prev.XPos(254), 300);
    prev.SetMarginLeft(-100);
    EXPECT_EQ(prev.XPos(254), 182); // 154 x 300 / 254 = 181.9
    prev.SetMapMode(ownpreview::TPrevMapModes::pmmLo);
    prev.SetMarginTop(0);
    EXPECT_EQ(prev.YPos(254), 3000);

    EXPECT_EQ(guard.printer->modes.size(), 0u);
    prev.SetPrinterMode(9, 1);
    EXPECT_EQ(guard.printer->modes, (std::vector<std::pair<int, int>>{{9, 1}}));
}

} // namespace
