#include "ownpreview/ownpreviewexport.h"
#include "ownpreview/ownpreviewsurface.h"
#include "ownpreview/prevx.h"
#include "ownpreviewfixture.h"
#include "reports/reportfixture.h"
#include "reports/testsheets/kantaburograph.h"

#include <gtest/gtest.h>

using namespace zv;
using platform::PreviewOp;

namespace {

// The Cantabro charts of the full design on the own preview, the three trial
// gradations and the decided mix on one page (kantaburographs-own.pdf beside the
// tests, for a look): each with the label of its minimum binder content, the pen left at
// PenWidth(10) and the font size as it was.
TEST(OwnPreviewKantaburoGraph, FullDesignChartsOnOnePage)
{
    ownpreview::testing::ScriptedPrinterGuard guard;
    FullDesignFixture f;
    ownpreview::TPrevX prev;
    ownpreview::OwnPreviewSurface surface(prev);
    surface.setPrintMargins(-1.0f, -1.0f);
    prev.BeginDoc();
    reports::ReportRun run{surface, f.doc, f.ctx};
    surface.setFontName(f.ctx.Fontmei);
    surface.setFontSize(10);
    surface.setPenWidth({1, 1});
    // The straight lines through the first, second and third stored points (the design
    // keeps none).
    auto &rec = f.doc.IHaigosekkei;
    for (document::TIKantaburoSiken &t : rec.KantaburoSiken)
        for (std::size_t i = 0; i < 3; ++i) {
            t.LinePosX[i] = t.GraphPosX[i];
            t.LinePosY[i] = t.GraphPosY[i];
        }
    rec.TeionKantaburoSiken.LinePosX = {4.7, 5.0, 5.3};
    rec.TeionKantaburoSiken.LinePosY = {15.2, 14.5, 14.2};

    for (int N = 0; N < 3; ++N) {
        const double top = 0.5 + 6.3 * N;
        reports::DrawKantaburoGraph(run, N, 0.5, top, 16.5, top + 6);
    }
    reports::DrawTeionKantaburoGraph(run, 0.5, 19.4, 16.5, 25.4);
    EXPECT_EQ(prev.Canvas()->penWidth(), prev.PenWidth(10));
    EXPECT_DOUBLE_EQ(surface.fontSize(), 10);

    int labels = 0;
    for (const QString &t : prev.Page(0).texts())
        labels += t.startsWith(QStringLiteral("最小バインダ量= "));
    EXPECT_EQ(labels, 4);
    prev.EndDoc();
    ownpreview::writeOwnPreviewPdf(prev, zv::testing::artifactPath(QStringLiteral("kantaburographs-own.pdf")));
}

} // namespace
