#include "platform/previewdocument.h"
#include "reports/previewsurface.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

using platform::CanvasRect;
using platform::PreviewOp;

// The surface converts after the document's own origin offsets, takes the preview half
// of a pen pair and keeps tenths of a point.
TEST(PreviewSurface, DrawsInCentimetresFromTheDocumentsOrigin)
{
    platform::PreviewDocument doc{platform::TextMetrics::Synthetic};
    doc.BeginDoc();
    doc.SetPrintMargins(-3.0f, -2.0f);
    reports::PreviewSurface s(doc);

    s.setPenWidth({3, 10});
    s.line(0, 0, 16.9, 0);
    s.setFontSize(10.47);
    EXPECT_DOUBLE_EQ(s.fontSize(), 10.5);
    EXPECT_EQ(doc.PenWidth(), 3);
    EXPECT_EQ(s.deviceRect(0, 0, 1, 1), (CanvasRect{300, 200, 400, 300}));
    EXPECT_EQ(s.paperToDeviceX(2.5), 250);
    EXPECT_FLOAT_EQ(s.originOffsetX(), -3.0f);

    const auto lines = doc.Page(0).opsOf(PreviewOp::Line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->points[0], QPoint(300, 200));
    EXPECT_EQ(lines[0]->points[1], QPoint(1989, 200)); // 16.9 + 3 in single precision is just below 19.9

    // A second document keeps its own offsets.
    platform::PreviewDocument other{platform::TextMetrics::Synthetic};
    EXPECT_FLOAT_EQ(reports::PreviewSurface(other).originOffsetX(), 0.0f);
}

} // namespace
} // namespace zv
