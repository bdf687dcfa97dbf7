/*
 * Checks how the own preview's drawing surface turns report centimetres into pixels on a 600 dpi
 * page, and how it handles fonts, wrapped text, pages and pictures. Tests draw through the surface
 * and read the recorded operations back from the newest page.
 */
#include "ownpreview/ownpreviewsurface.h"

#include "ownpreview/prevx.h"
#include "ownpreviewfixture.h"
#include "platform/error.h"

#include <gtest/gtest.h>

using namespace zv;
using ownpreview::OwnPreviewSurface;
using ownpreview::TPrevX;
using platform::CanvasRect;
using platform::PreviewOp;

namespace {

// The surface on a 600 dpi page with the report origin 1 cm in and 5 mm further down.
class OwnSurface : public ::testing::Test {
protected:
    OwnSurface()
    {
        prev.BeginDoc();
        surface.setPrintMargins(-1.0f, -1.5f);
    }

    // Looks the page up on each call, so after a page break it gives the new one.
    const platform::PreviewPage &page() const { return prev.Page(prev.PageCount() - 1); }

    // Comes before the preview so that the printer is installed when the document begins and
    // removed only after the preview is destroyed.
    ownpreview::testing::ScriptedPrinterGuard guard;
    TPrevX prev{platform::TextMetrics::Synthetic};
    OwnPreviewSurface surface{prev};
};

TEST_F(OwnSurface, CentimetresFromTheReportOrigin)
{
    EXPECT_EQ(surface.renderer(), reports::Renderer::OwnPreview);
    EXPECT_EQ(surface.originOffsetX(), -1.0f);
    EXPECT_EQ(surface.unitsPerInch(), 600);

    // The own preview takes the second number, 10, as the 6-pixel pen below shows.
    surface.setPenWidth({3, 10});
    surface.rect(0, 0, 16.9, 25.9);
    const auto lines = page().opsOf(PreviewOp::Line);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]->points[0], QPoint(236, 354));
    EXPECT_EQ(lines[0]->points[1], QPoint(4228, 354)); // Trunc(600 x 16.9 / 2.54) + 236
    EXPECT_EQ(lines[0]->pen.width, 6);                 // PenWidth(10) at 600 dpi

    EXPECT_EQ(surface.deviceRect(0, 0, 1, 1), (CanvasRect{236, 354, 472, 590}));
    // The report origin is included: 3 cm is 708 pixels, plus 236 gives 944.
    EXPECT_EQ(surface.paperToDeviceX(3), 944);
    EXPECT_EQ(surface.paperToDeviceY(20.5), 5196);

    // With a printer whose printable area starts 0.5 cm in, the same cm land at the
    // same place on the paper.
    guard.printer->printer.printable = QRect(118, 118, 4725, 6780);
    // Beginning again picks up the new printable area while the margins stay set: 236 - 118 = 118
    // and 354 - 118 = 236.
    prev.BeginDoc();
    EXPECT_EQ(surface.deviceRect(0, 0, 1, 1), (CanvasRect{118, 236, 354, 472}));
}

TEST_F(OwnSurface, WholePointFontsAndTextThroughThePrinterRoutines)
{
    surface.setFontName("ＭＳ 明朝");
    surface.setFontSize(10.7);
    EXPECT_DOUBLE_EQ(surface.fontSize(), 10);
    EXPECT_EQ(surface.fontName(), "ＭＳ 明朝");
    surface.setFontSize(12);
    EXPECT_NEAR(surface.textWidth("AB"), 100 * 2.54 / 600, 1e-6);
    EXPECT_NEAR(surface.textHeight("AB"), 100 * 2.54 / 600, 1e-6);
    // At 9 points twelve letters take about 450 of the 472 pixels in 2 cm; at 10 points they would
    // need 500.
    EXPECT_EQ(surface.fitFontSize(QString(12, 'A'), 2.0), 9);
    EXPECT_DOUBLE_EQ(surface.fontSize(), 12);
    {
        reports::FontSizeGuard keep(surface);
        surface.setFontSize(8);
    }
    EXPECT_DOUBLE_EQ(surface.fontSize(), 12);

    reports::SheetSurface &sheet = surface; // as the sheets call it
    sheet.text("上\\\\下", reports::Align::Left, 0, 0, 5, 2);
    // At 50 pixels a letter, four fit into the 236 pixels of 1 cm and a fifth does not.
    sheet.wrappedText("ABCDEFGH", reports::Align::Left, 0, 2, 1, 4);
    sheet.text("ABCDEFGH", reports::Align::Left, 0, 4, 1, 5); // narrowed, not wrapped
    EXPECT_EQ(page().texts(), (QStringList{"上", "下", "ABCD", "EFGH", "ABCDEFGH"}));
    const auto texts = page().opsOf(PreviewOp::Text);
    // Each of the two lines gets half the 2 cm box, 236 pixels; a 100-pixel line leaves 136, so 68
    // above it.
    EXPECT_EQ(texts[0]->runs[0].topLeft, QPoint(236, 354 + 68));
    EXPECT_LT(texts[4]->font.stretch, 100);
}

TEST_F(OwnSurface, PagesPicturesAndTheCanvas)
{
    EXPECT_EQ(&surface.canvas(), prev.Canvas());
    surface.newPage();
    EXPECT_EQ(surface.pageCount(), 2);
    EXPECT_EQ(&surface.canvas(), prev.Canvas());

    QImage logo(4, 4, QImage::Format_RGB32);
    logo.fill(Qt::red);
    surface.drawImage(CanvasRect{1, 2, 3, 4}, logo);
    EXPECT_EQ(page().opsOf(PreviewOp::Image).size(), 1u);
    // A picture file that cannot be read raises an error instead of being skipped silently.
    EXPECT_THROW(surface.drawPictureFile(CanvasRect{1, 2, 3, 4}, "/nonexistent/logo.png"), platform::Error);
}

} // namespace
