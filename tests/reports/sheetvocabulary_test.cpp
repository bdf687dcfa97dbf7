#include "ownpreviewstandin.h"
#include "platform/previewdocument.h"
#include "reports/offsetsurface.h"
#include "reports/previewsurface.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

using platform::PreviewOp;
using reports::Align;
using reports::Box;
using reports::OffsetSurface;
using reports::Pt;

struct Page {
    platform::PreviewDocument doc{platform::TextMetrics::Synthetic};
    reports::PreviewSurface surface{doc};
    reports::SheetSurface &s = surface;
    Page()
    {
        doc.BeginDoc();
        s.setFontSize(10);
    }
    const PreviewOp &text(std::size_t i) const { return *doc.Page(0).opsOf(PreviewOp::Text).at(i); }
};

// A block drawn through offset surfaces lands where the same calls with the offsets
// added by hand land, on both axes, and nested offsets add up.
TEST(SheetVocabulary, OffsetSurfaceShiftsEveryShapeOnBothAxes)
{
    Page byHand, shifted;
    byHand.s.text(QStringLiteral("試験"), Align::Centre, 2.5 + 1.0, 4.0 + 0.5, 2.5 + 3.0, 4.0 + 1.0);
    byHand.s.rect(2.5 + 0.2, 4.0 + 0.3, 2.5 + 1.2, 4.0 + 2.0);
    byHand.s.line(2.5 + 0.7 + 0.1, 4.0 + 0.2 + 0.1, 2.5 + 0.7 + 5.0, 4.0 + 0.2 + 0.1);
    byHand.s.circle(2.5 + 1.0, 4.0 + 1.0, 0.1);

    OffsetSurface block(shifted.s, 2.5, 4.0);
    block.text(QStringLiteral("試験"), Align::Centre, {1.0, 0.5, 3.0, 1.0});
    block.rect({0.2, 0.3, 1.2, 2.0});
    OffsetSurface row(block, 0.7, 0.2);
    row.line(0.1, 0.1, 5.0, 0.1);
    block.circle(1.0, 1.0, 0.1);
    EXPECT_EQ(block.deviceRect(0, 0, 1, 1), shifted.s.deviceRect(2.5, 4.0, 3.5, 5.0));

    const auto &a = byHand.doc.Page(0).ops, &b = shifted.doc.Page(0).ops;
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a[i].kind, b[i].kind);
        EXPECT_EQ(a[i].rect, b[i].rect);
        EXPECT_EQ(a[i].points, b[i].points);
        EXPECT_EQ(a[i].text, b[i].text);
    }
}

// A size passed with the call, and a fitted text, leave the surface's size as it was.
TEST(SheetVocabulary, SizesTravelWithTheCallAndFittedTextsShrinkToTheirBox)
{
    Page p;
    p.s.text(QStringLiteral("配合"), Align::Left, Box{0, 0, 5, 1}, Pt{14});
    EXPECT_DOUBLE_EQ(p.s.fontSize(), 10);
    EXPECT_NEAR(p.text(0).font.pixelSize, 14 * 254 / 72.0, 0.5);

    const QString longText = QStringLiteral("とても長い材料の名前");
    const double fitted = reports::fitText(p.s, longText, {0, 1, 3, 2}, Align::Left, 12);
    EXPECT_LT(fitted, 12);
    EXPECT_DOUBLE_EQ(p.s.fontSize(), 10);
    {
        reports::FontSizeGuard keep(p.s);
        p.s.setFontSize(fitted);
        EXPECT_LE(p.s.textWidth(longText), 3);
        p.s.setFontSize(fitted + 0.1);
        EXPECT_GT(p.s.textWidth(longText), 3);
    }
    EXPECT_NEAR(p.text(1).font.pixelSize, fitted * 254 / 72.0, 0.5);

    // A text that fits keeps its starting size; a width given apart from the box wins.
    EXPECT_DOUBLE_EQ(reports::fitText(p.s, QStringLiteral("1"), {0, 2, 5, 3}, Align::Right, 9), 9);
    EXPECT_LT(reports::fitText(p.s, QStringLiteral("12345"), {0, 3, 5, 4}, Align::Right, 9, 0.3), 9);
}

// A chart box drawn through an offset surface: the preview component puts it on the
// paper, moved by the offset and the paper shift the sheet gives and by no report
// origin; the own preview places it after its origin like every other box.
TEST(SheetVocabulary, ChartBoxesLandWhereEachRendererPlacesItsCharts)
{
    Page p;
    p.doc.SetPrintMargins(-1.5f, -1.2f);
    OffsetSurface block(p.s, 2.5, 4.0);
    EXPECT_EQ(block.chartRect({1.0, 2.0, 3.0, 5.0}, 1.3, 1.1),
              (platform::CanvasRect{p.s.paperToDeviceX(2.5 + 1.0 + 1.3), p.s.paperToDeviceY(4.0 + 2.0 + 1.1),
                                    p.s.paperToDeviceX(2.5 + 3.0 + 1.3), p.s.paperToDeviceY(4.0 + 5.0 + 1.1)}));

    OwnPreviewStandIn own(p.doc);
    OffsetSurface ownBlock(own, 2.5, 4.0);
    EXPECT_EQ(ownBlock.chartRect({1.0, 2.0, 3.0, 5.0}, 1.3, 1.1), own.deviceRect(3.5, 6.0, 5.5, 9.0));
}

} // namespace
} // namespace zv
