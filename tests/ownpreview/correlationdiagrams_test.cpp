#include "harness/goldenpages.h"
#include "labtests/kantaburosiken.h"
#include "labtests/kantaburosikenkekka.h"
#include "labtests/marshallsheet.h"
#include "labtests/mitudosiken.h"
#include "labtests/voidfit.h"
#include "ownpreview/ownreportdriver.h"
#include "ownpreview/prevgamen.h"
#include "ownpreviewfixture.h"
#include "platform/previewdocument.h"
#include "reports/reportdriver.h"
#include "reports/reportfixture.h"
#include "support/gradationchart.h"

#include <gtest/gtest.h>

using namespace zv;

namespace {

// The report flag of the correlation diagrams (図－6 to 図－8 of the full design).
constexpr std::size_t kCorrelationDiagrams = 28;

struct Printed {
    std::string preview; // the preview component's pages as text
    std::string own;     // the own preview's
};

std::string describe(const std::vector<const platform::PreviewPage *> &pages, zv::testing::GoldenUnits units)
{
    QStringList out;
    for (const platform::PreviewPage *page : pages)
        out << zv::testing::describePage(*page, units);
    return out.join(QLatin1Char('\n')).toStdString();
}

// The correlation diagrams of the design, alone, on both renderers.
Printed printDiagrams(document::TLumivex &doc, const reports::ReportContext &base)
{
    reports::ReportContext ctx = base;
    ctx.PrintCheck.fill(false);
    ctx.PrintCheck[kCorrelationDiagrams] = true;
    Printed p;
    support::PatternStep = 0;
    reports::ReportContext plCtx = ctx;
    platform::PreviewDocument pl(platform::TextMetrics::Synthetic);
    reports::buildPreviewReport(pl, doc, plCtx);
    p.preview = describe(zv::testing::pagesOf(pl), zv::testing::GoldenUnits::Millimetres);
    support::PatternStep = 0;
    reports::ReportContext ownCtx = ctx;
    ownpreview::PrevgamenLogic window(platform::TextMetrics::Synthetic);
    ownpreview::buildOwnPreviewReport(window, doc, ownCtx);
    p.own = describe(zv::testing::pagesOf(window.PrevX1), zv::testing::GoldenUnits::Pixels);
    return p;
}

// The filled loss squares (four-cornered polygons) and the white void circles of the
// diagrams' pages, on one renderer.
struct Marks {
    int squares = 0;
    int whiteCircles = 0;
};

Marks marksOf(const std::vector<const platform::PreviewPage *> &pages)
{
    Marks m;
    for (const platform::PreviewPage *page : pages) {
        for (const platform::PreviewOp *op : page->opsOf(platform::PreviewOp::Polygon))
            m.squares += op->points.size() == 4;
        for (const platform::PreviewOp *op : page->opsOf(platform::PreviewOp::Ellipse))
            m.whiteCircles += op->brush.color == platform::clWhite;
    }
    return m;
}

// The marks of the correlation diagrams, alone, on both renderers.
std::pair<Marks, Marks> diagramMarks(document::TLumivex &doc, const reports::ReportContext &base)
{
    reports::ReportContext ctx = base;
    ctx.PrintCheck.fill(false);
    ctx.PrintCheck[kCorrelationDiagrams] = true;
    reports::ReportContext plCtx = ctx;
    platform::PreviewDocument pl(platform::TextMetrics::Synthetic);
    reports::buildPreviewReport(pl, doc, plCtx);
    reports::ReportContext ownCtx = ctx;
    ownpreview::PrevgamenLogic window(platform::TextMetrics::Synthetic);
    ownpreview::buildOwnPreviewReport(window, doc, ownCtx);
    return {marksOf(zv::testing::pagesOf(pl)), marksOf(zv::testing::pagesOf(window.PrevX1))};
}

// Step 5 as the user goes through it for the lower gradation: the density test sheet
// with `binder` typed into the empty block 3 and kept, the Cantabro test sheet (which
// takes the density test's blocks in the full design) kept as it opens, and "次へ >".
void typeBinderContentIntoAnEmptyBlock(document::TLumivex &doc, const QString &binder)
{
    labtests::KantaburoSikenKekkaLogic step(&doc);
    step.formShown();

    labtests::MitudoSikenLogic density(&doc);
    density.Open(0);
    density.formShown();
    ASSERT_TRUE(density.SS1().cell(labtests::marshallblock::colAsRyo, labtests::marshallblock::binderRow(3)).isEmpty());
    density.SS1().setCell(labtests::marshallblock::colAsRyo, labtests::marshallblock::binderRow(3), binder);
    density.enterPressed();
    density.nextCommand();
    density.DensityTestSave(0);
    step.densityTestDone(0, 1);

    (void)step.prepareCantabroTest(0);
    labtests::KantaburoSikenLogic cantabro(&doc);
    cantabro.Number = 0;
    cantabro.Teion = false;
    cantabro.formShown();
    cantabro.nextCommand();
    step.cantabroTestDone(0, 1);

    step.nextCommand();
}

// A binder content typed into an empty block of the density test, whose specimens were
// never measured, gives a block without results: it reaches the Cantabro test's pages,
// but the region step 5 stores, the correlation diagrams and their fitted lines stay as
// they were without it, on both renderers.
TEST(CorrelationDiagrams, ABlockGivenOnlyABinderContentChangesNothingPrinted)
{
    ownpreview::testing::ScriptedPrinterGuard guard;
    guard.printer->installed = false;
    FullDesignFixture f;
    const auto regionAs = f.doc.IHaigosekkei.DareRyoikiAs;
    const auto regionVoids = f.doc.IHaigosekkei.DareRyoikiKugeki;
    const Printed before = printDiagrams(f.doc, f.ctx);
    ASSERT_FALSE(before.preview.empty());
    // The lower gradation's fitted line meets 21, 20 and 19 % at the stored contents.
    for (const QString &as : regionAs[0])
        EXPECT_NE(before.preview.find('"' + as.toStdString() + '"'), std::string::npos) << as.toStdString();

    typeBinderContentIntoAnEmptyBlock(f.doc, QStringLiteral("6.0"));
    const auto &rec = f.doc.IHaigosekkei;
    ASSERT_EQ(rec.MitudoSiken_Data[0][3].AsRyo, QStringLiteral("6.0"));
    ASSERT_EQ(rec.KantaburoSiken[0].SikenData[3].AsRyo, QStringLiteral("6.0"));
    EXPECT_TRUE(rec.KantaburoSiken[0].SikenData[3].HeikinSonsituryo.isEmpty());
    EXPECT_EQ(rec.DareRyoikiAs, regionAs);
    EXPECT_EQ(rec.DareRyoikiKugeki, regionVoids);

    const Printed after = printDiagrams(f.doc, f.ctx);
    EXPECT_EQ(after.preview, before.preview);
    EXPECT_EQ(after.own, before.own);
}

} // namespace

namespace {

// The Cantabro sheet of the lower gradation as the user leaves it with page 4 begun: its
// binder content and one specimen measured before the test, the mass after the test not
// yet; then "次へ >" of step 5.
void beginAPage(document::TLumivex &doc)
{
    using namespace labtests::kantaburo;
    labtests::KantaburoSikenKekkaLogic step(&doc);
    step.formShown();
    (void)step.prepareCantabroTest(0);
    labtests::KantaburoSikenLogic cantabro(&doc);
    cantabro.Number = 0;
    cantabro.Teion = false;
    cantabro.formShown();
    auto &g = cantabro.SS1();
    g.setCell(colAsRyo, binderRow(3), QStringLiteral("6.0"));
    const int r = firstSpecimenRow(3);
    g.setCell(colTakasa, r, QStringLiteral("6.40"));
    g.setCell(colChokkei, r, QStringLiteral("10.16"));
    g.setCell(colKuchuJyuryo, r, QStringLiteral("1040.0"));
    cantabro.editingDone();
    cantabro.enterPressed();
    cantabro.nextCommand();
    step.cantabroTestDone(0, 1);
    step.nextCommand();
}

// A page with its void ratio and without its loss adds its void circle to 図－6 and no
// loss square (a loss of 0 % would), on both renderers; the chart's target lines carry
// the binder contents of the drain-down region step 5 stored from the void ratios,
// the new one included.
TEST(CorrelationDiagrams, APageWithoutItsLossAddsItsVoidCircleOnly)
{
    ownpreview::testing::ScriptedPrinterGuard guard;
    guard.printer->installed = false;
    FullDesignFixture f;
    const auto before = diagramMarks(f.doc, f.ctx);
    const auto regionBefore = f.doc.IHaigosekkei.DareRyoikiAs[0];

    beginAPage(f.doc);
    const auto &page = f.doc.IHaigosekkei.KantaburoSiken[0].SikenData[3];
    ASSERT_EQ(page.AsRyo, QStringLiteral("6.0"));
    ASSERT_FALSE(page.Kugekiritu.isEmpty());
    ASSERT_TRUE(page.HeikinSonsituryo.isEmpty());
    const auto &region = f.doc.IHaigosekkei.DareRyoikiAs[0];
    EXPECT_NE(region, regionBefore); // the new void ratio takes part in the fit

    const auto after = diagramMarks(f.doc, f.ctx);
    for (const auto &[renderer, was, is] : {std::tuple{"preview component", before.first, after.first},
                                            std::tuple{"own preview", before.second, after.second}}) {
        SCOPED_TRACE(renderer);
        EXPECT_EQ(is.squares, was.squares);
        EXPECT_EQ(is.whiteCircles, was.whiteCircles + 1);
    }
    const Printed printed = printDiagrams(f.doc, f.ctx);
    for (const QString &as : region)
        EXPECT_NE(printed.preview.find('"' + as.toStdString() + '"'), std::string::npos) << as.toStdString();
}

// A stored loss that is no number prints no loss point: the diagrams are those of the
// page without its loss on both renderers, where the measured loss adds its square.
TEST(CorrelationDiagrams, ALossThatIsNoNumberPrintsNoPoint)
{
    ownpreview::testing::ScriptedPrinterGuard guard;
    guard.printer->installed = false;
    FullDesignFixture f;
    auto &page = f.doc.IHaigosekkei.KantaburoSiken[0].SikenData[1];
    ASSERT_FALSE(page.HeikinSonsituryo.isEmpty());
    const Printed measured = printDiagrams(f.doc, f.ctx);
    page.HeikinSonsituryo = QStringLiteral("x");
    const Printed noNumber = printDiagrams(f.doc, f.ctx);
    page.HeikinSonsituryo.clear();
    const Printed unmeasured = printDiagrams(f.doc, f.ctx);
    EXPECT_EQ(noNumber.preview, unmeasured.preview);
    EXPECT_EQ(noNumber.own, unmeasured.own);
    EXPECT_NE(measured.preview, unmeasured.preview);
    EXPECT_NE(measured.own, unmeasured.own);
}

// The legend names the target void ratio and target ± 1 with their values; a target
// that is no number names the lines without one, on both renderers.
TEST(CorrelationDiagrams, ATargetVoidRatioThatIsNoNumberNamesTheLevelsWithoutValues)
{
    ownpreview::testing::ScriptedPrinterGuard guard;
    guard.printer->installed = false;
    FullDesignFixture f;
    const auto legend = [](const std::string &printed) {
        const QString p = QString::fromStdString(printed);
        return p.count(QStringLiteral("空隙率 0.0%")) + p.count(QStringLiteral("空隙率 1.0%")) +
               p.count(QStringLiteral("空隙率 -1.0%"));
    };
    f.doc.MKugeki.clear();
    const Printed empty = printDiagrams(f.doc, f.ctx);
    EXPECT_EQ(legend(empty.preview), 9);
    EXPECT_EQ(legend(empty.own), 9);
    for (const char *target : {"20 %", "2,0", "x"}) {
        SCOPED_TRACE(target);
        f.doc.MKugeki = QString::fromUtf8(target);
        const Printed p = printDiagrams(f.doc, f.ctx);
        EXPECT_EQ(legend(p.preview), 0);
        EXPECT_EQ(legend(p.own), 0);
        EXPECT_FALSE(QString::fromStdString(p.preview).contains(QStringLiteral("空隙率 ")));
        EXPECT_FALSE(QString::fromStdString(p.own).contains(QStringLiteral("空隙率 ")));
    }
}

// A stored void ratio that is no number prints no void circle (not one at 0 %) and takes
// no part in the fitted line: the diagrams are those of the page without its void ratio
// on both renderers, where the measured void ratio adds its circle.
TEST(CorrelationDiagrams, AVoidRatioThatIsNoNumberPrintsNoCircle)
{
    ownpreview::testing::ScriptedPrinterGuard guard;
    guard.printer->installed = false;
    FullDesignFixture f;
    auto &rec = f.doc.IHaigosekkei;
    QString &voids = labtests::DensityVoidsAdopted(rec) ? rec.MitudoSiken_Data[0][1].KugekiRitsu
                                                        : rec.KantaburoSiken[0].SikenData[1].Kugekiritu;
    ASSERT_FALSE(voids.isEmpty());
    const Printed measured = printDiagrams(f.doc, f.ctx);
    voids = QStringLiteral("x");
    const Printed noNumber = printDiagrams(f.doc, f.ctx);
    const auto noNumberMarks = diagramMarks(f.doc, f.ctx);
    voids.clear();
    const Printed unmeasured = printDiagrams(f.doc, f.ctx);
    EXPECT_EQ(noNumber.preview, unmeasured.preview);
    EXPECT_EQ(noNumber.own, unmeasured.own);
    EXPECT_NE(measured.preview, unmeasured.preview);
    EXPECT_NE(measured.own, unmeasured.own);
    EXPECT_EQ(noNumberMarks.first.whiteCircles, noNumberMarks.second.whiteCircles);
}

} // namespace
