/*
 * Draws every listed sheet of one full design through two renderers and compares what comes out,
 * then checks the line pens of one form on the own preview alone. Each case builds a fresh pair of
 * previews, wraps both surfaces in text logs and runs the same drawing function once per renderer.
 * The comparison uses the logged texts, and the recorded page only shows that text arrived there.
 * The scripted printer has to be installed before the previews begin their documents.
 */
#include "ownpreview/ownpreviewsurface.h"
#include "ownpreview/prevx.h"
#include "ownpreviewfixture.h"
#include "platform/previewdocument.h"
#include "reports/design/genbasheets.h"
#include "reports/design/goseiryudosheet.h"
#include "reports/design/marshallsheet.h"
#include "reports/design/rironmitudosheet.h"
#include "reports/design/zairyoseijosheet.h"
#include "reports/previewsurface.h"
#include "reports/reportfixture.h"
#include "reports/testsheets/resultsheets.h"
#include "textlog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace zv;
using platform::PreviewOp;
using platform::PreviewPage;

namespace {

// Every text of a page joined, blanks dropped: the renderers may split a text into
// pieces differently (a squeezed line, a column of characters), and the own preview
// writes some values without their trailing blank.
QString allText(const PreviewPage &page)
{
    QString s;
    for (const PreviewOp *op : page.opsOf(PreviewOp::Text))
        for (const auto &run : op->runs)
            s += run.text;
    // Only the plain space is removed. Full-width blanks stay and count as text.
    s.remove(QLatin1Char(' '));
    return s;
}

// Members are built in this order because each surface holds on to the document declared just
// above it. Both documents use synthetic text metrics, so results do not depend on the fonts
// installed.
struct Renderers {
    platform::PreviewDocument pl{platform::TextMetrics::Synthetic};
    reports::PreviewSurface plSurface{pl};
    ownpreview::TPrevX prev{platform::TextMetrics::Synthetic};
    ownpreview::OwnPreviewSurface ownSurface{prev};

    Renderers()
    {
        // A margin of -1.0 puts the report origin 1 cm in from the paper's corner on both sides,
        // which is 236 pixels at 600 dpi.
        pl.BeginDoc();
        pl.SetPrintMargins(-1.0f, -1.0f);
        prev.BeginDoc();
        ownSurface.setPrintMargins(-1.0f, -1.0f);
    }
};

using Draw = std::function<void(reports::ReportRun &)>;

// The gradation, density, Marshall, hot-bin, site mix and result sheets of the full
// design print the same texts in the same order on both renderers.
TEST(OwnPreviewLaboratorySheets, SameTextsOnBothRenderers)
{
    // Declared first so that it is destroyed last: the scripted printer stays installed until the
    // previews below are gone.
    ownpreview::testing::ScriptedPrinterGuard guard;
    FullDesignFixture f;
    const std::pair<const char *, Draw> sheets[] = {
        {"materials", [](auto &r) { reports::PrintHaisuiseiSitunaiHaigo(r, 1, 1, 1, 0.2, 1.5); }},
        {"trial proportions", [](auto &r) { reports::PrintHaisuiSeiGoseiRyudo(r, 2, 2, 2, 0.2, 0.5); }},
        {"trial gradations chart", [](auto &r) { reports::PrintHaisuiSeiGoseiRyudoGraph(r, 2, 3, 2, 0.2, 0.5); }},
        {"decided proportions", [](auto &r) { reports::PrintHaisuiseiKetteiHaigoritu(r, 9, 8, 10, 0.2, 0.5); }},
        {"hot bins", [](auto &r) { reports::PrintHaisuiseiHotBinSeijo(r, 1, 1, 1, 0.2, 2.0); }},
        {"site mix", [](auto &r) { reports::PrintHaisuiseiGenbaHaigo(r, 2, 2, 1, 0.2, 0.5); }},
        {"theoretical density", [](auto &r) { reports::PrintHaisuiseiRironMitudo(r, 4, 5, 0.2, 0.5); }},
        {"set binder density", [](auto &r) { reports::PrintHaisuiseiSetteiAsSitunaiHaigo(r, 10, 9, 0.2, 0.5); }},
        {"Marshall", [](auto &r) { reports::PrintHaisuiseiSetteiAsMrs(r, 1, 1, 1, 0.2, 0.5); }},
        {"plant Marshall", [](auto &r) { reports::PrintHaisuiseiPlantMrs(r, 1, 1, 0.2, 0.5); }},
        {"drain-down results", [](auto &r) { reports::PrintHaisuiseiSikenKekkaDare(r, 3, 4, 3, 0.2, 0.5); }},
        {"Cantabro results", [](auto &r) { reports::PrintHaisuiseiSikenKekkakantaburo(r, 5, 6, 6, 0.2, 0.5); }},
        {"correlation",
         [](auto &r) {
             // The variable is local to the lambda, so the second renderer's draw starts from 0.5
             // again whatever the first call does with it.
             double y = 0.5;
             reports::PrintHaisuiseiSikenKekkakantaburoGraph(r, 6, 7, 6, 0.2, y);
         }},
        {"decision", [](auto &r) { reports::PrintHaisuiseiSikenKekkaKetteiKonkyozu(r, 7, 7, 9, 0.2, 0.5); }},
        {"decided mix", [](auto &r) { reports::PrintHaisuiseiSikenKekkaKetteiHaigo(r, 8, 7, 10, 0.2, 0.5); }},
        {"statements",
         [](auto &r) {
             // The last argument grows from 0.5 to 20.0, which spaces the six statements out
             // instead of drawing them over each other.
             reports::PrintHaisuiseiSikenKekkaTeionKantaburo(r, 11, 8, 0.2, 0.5);
             reports::PrintHaisuiseiSikenKekkaTousui(r, 12, 8, 0.2, 4.0);
             reports::PrintHaisuiseiSikenKekkaWheelTracking(r, 13, 0.2, 8.0);
             reports::PrintHaisuiseiSikenKekkaLabeling(r, 14, 0.2, 12.0);
             reports::PrintHaisuiseiSintoSuiSiken(r, 15, 0.2, 16.0);
             reports::PrintHaisuiseiSikenKekkaSonota(r, 16, 9, 0.2, 20.0);
         }},
    };
    for (const auto &[name, draw] : sheets) {
        SCOPED_TRACE(name);
        // A new pair for each sheet keeps texts of earlier sheets out of page 0.
        Renderers b;
        zv::testing::TextLog plLog(b.plSurface), ownLog(b.ownSurface);
        // Both runs share the fixture's document and context, so a change made there by the first
        // draw would be visible to the second.
        reports::ReportRun plRun{plLog, f.doc, f.ctx};
        reports::ReportRun ownRun{ownLog, f.doc, f.ctx};
        draw(plRun);
        draw(ownRun);
        // Two empty logs would compare equal, so a minimum number of texts is required first.
        EXPECT_GT(plLog.texts.size(), 5);
        EXPECT_EQ(ownLog.texts, plLog.texts);
        EXPECT_FALSE(allText(b.prev.Page(0)).isEmpty());
    }
}

// The Marshall form's pens: PenWidth 5 for the eight heavy rules (0.3 mm on the preview
// component), PenWidth 2 for the rest (0.2 mm): 3 and 1 pixels at 600 dpi.
TEST(OwnPreviewLaboratorySheets, MarshallFormPens)
{
    ownpreview::testing::ScriptedPrinterGuard guard;
    FullDesignFixture f;
    Renderers b;
    reports::ReportRun ownRun{b.ownSurface, f.doc, f.ctx};
    reports::PrintHaisuiseiSetteiAsMrs(ownRun, 1, 1, 1, 0.2, 0.5);
    int heavy = 0, thin = 0, other = 0;
    // The pens are read from the recorded page, so no text log is needed here.
    for (const PreviewOp *op : b.prev.Page(0).opsOf(PreviewOp::Line)) {
        if (op->pen.width == 3)
            ++heavy;
        else if (op->pen.width == 1)
            ++thin;
        else
            ++other;
    }
    // The heavy rules are counted exactly and the thin ones only by a lower bound, while any third
    // width fails the test.
    EXPECT_EQ(heavy, 8);
    EXPECT_GT(thin, 40);
    EXPECT_EQ(other, 0);
}

} // namespace
