#include "document/datapath.h"
#include "document/lumivex.h"
#include "ownpreview/ownpreviewsurface.h"
#include "ownpreview/ownreportdriver.h"
#include "ownpreview/prevgamen.h"
#include "ownpreviewfixture.h"
#include "platform/error.h"
#include "platform/previewdocument.h"
#include "platform/xmldocument.h"
#include "reports/previewsurface.h"
#include "reports/reportdriver.h"
#include "reports/reportfixture.h"
#include "reports/reportlayout.h"
#include "textlog.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using namespace zv;

namespace {

// Builds the whole report of the design on both renderers, every part selected.
void buildBoth(document::TLumivex &doc, const reports::ReportContext &base, int &plPages, int &ownPages)
{
    reports::ReportContext plCtx = base;
    plCtx.PrintCheck.fill(true);
    platform::PreviewDocument pl(platform::TextMetrics::Synthetic);
    reports::buildPreviewReport(pl, doc, plCtx);
    plPages = pl.PageCount();

    reports::ReportContext ownCtx = base;
    ownCtx.PrintCheck.fill(true);
    ownpreview::PrevgamenLogic window(platform::TextMetrics::Synthetic);
    ownpreview::buildOwnPreviewReport(window, doc, ownCtx);
    ownPages = window.PrevX1.PageCount();
}

// The whole report of the full design, every part selected, laid out on both
// renderers: the sheets write the same texts in the same order onto the same pages.
TEST(WholeReport, BothRenderersWriteTheSameTextsPageByPage)
{
    ownpreview::testing::ScriptedPrinterGuard guard;
    FullDesignFixture f;
    f.ctx.PrintCheck.fill(true);

    platform::PreviewDocument pl(platform::TextMetrics::Synthetic);
    pl.BeginDoc();
    pl.SetPrintMargins(-3.0f, -2.0f);
    reports::PreviewSurface plSurface(pl);
    zv::testing::TextLog plLog(plSurface);
    reports::ReportContext plCtx = f.ctx;
    reports::ReportRun plRun{plLog, f.doc, plCtx};
    reports::ReportLayout plLayout(plRun);
    plLayout.startFirstPage();
    plLayout.run();

    ownpreview::TPrevX prev(platform::TextMetrics::Synthetic);
    prev.BeginDoc();
    ownpreview::OwnPreviewSurface ownSurface(prev);
    ownSurface.setPrintMargins(-3.0f, -2.0f);
    zv::testing::TextLog ownLog(ownSurface);
    reports::ReportContext ownCtx = f.ctx;
    reports::ReportRun ownRun{ownLog, f.doc, ownCtx};
    reports::ReportLayout ownLayout(ownRun);
    ownLayout.startFirstPage();
    ownLayout.run();

    EXPECT_EQ(prev.PageCount(), pl.PageCount());
    EXPECT_GT(plLog.texts.size(), 200);
    const qsizetype n = std::min(plLog.texts.size(), ownLog.texts.size());
    for (qsizetype i = 0; i < n; ++i) {
        ASSERT_EQ(ownLog.texts[i].toStdString(), plLog.texts[i].toStdString()) << "text " << i;
        ASSERT_EQ(ownLog.pages[std::size_t(i)], plLog.pages[std::size_t(i)]) << plLog.texts[i].toStdString();
    }
    EXPECT_EQ(ownLog.texts.size(), plLog.texts.size());
}

// The decided mix's Cantabro sheet prints the full table; a report holding the back data
// records that style in the design on either renderer, one without it leaves the design's.
TEST(WholeReport, BackDataKeepsTheDecidedMixsFullCantabroStyle)
{
    ownpreview::testing::ScriptedPrinterGuard guard;
    FullDesignFixture f;
    for (bool own : {false, true}) {
        for (bool backData : {false, true}) {
            SCOPED_TRACE(::testing::Message()
                         << (own ? "own preview" : "preview component") << ", back data " << backData);
            document::TLumivex doc = f.doc;
            doc.IHaigosekkei.TeionKantaburoSiken.Yousiki = 0;
            reports::ReportContext ctx = f.ctx;
            ctx.PrintCheck.fill(false);
            ctx.PrintCheck[reports::BackDataFlag] = backData;
            if (own) {
                ownpreview::PrevgamenLogic window(platform::TextMetrics::Synthetic);
                ownpreview::buildOwnPreviewReport(window, doc, ctx);
            } else {
                platform::PreviewDocument pl(platform::TextMetrics::Synthetic);
                reports::buildPreviewReport(pl, doc, ctx);
            }
            EXPECT_EQ(doc.IHaigosekkei.TeionKantaburoSiken.Yousiki, backData ? 1 : 0);
        }
    }
}

// The most drawing operations on any page of the whole report, on each renderer.
std::pair<std::size_t, std::size_t> busiestPages(document::TLumivex &doc, const reports::ReportContext &base)
{
    reports::ReportContext plCtx = base;
    plCtx.PrintCheck.fill(true);
    platform::PreviewDocument pl(platform::TextMetrics::Synthetic);
    reports::buildPreviewReport(pl, doc, plCtx);
    std::size_t plMost = 0;
    for (int i = 0; i < pl.PageCount(); ++i)
        plMost = std::max(plMost, pl.Page(i).ops.size());

    reports::ReportContext ownCtx = base;
    ownCtx.PrintCheck.fill(true);
    ownpreview::PrevgamenLogic window(platform::TextMetrics::Synthetic);
    ownpreview::buildOwnPreviewReport(window, doc, ownCtx);
    std::size_t ownMost = 0;
    for (int i = 0; i < window.PrevX1.PageCount(); ++i)
        ownMost = std::max(ownMost, window.PrevX1.Page(i).ops.size());
    return {plMost, ownMost};
}

// A value far out of range in the design (a curve point placed at 1e20, a void scale of
// 99999, a trial's 2.36 mm passing of 1000) gives its charts a coarser grid and coarser
// curves, not thousands of lines: no page of the report grows much beyond the busiest
// page of the sound design.
TEST(WholeReport, WildChartValuesKeepThePagesSmall)
{
    ownpreview::testing::ScriptedPrinterGuard guard;
    FullDesignFixture f;
    const auto [plSound, ownSound] = busiestPages(f.doc, f.ctx);

    struct Case {
        const char *name;
        std::function<void(document::TIHaigoSekkei &)> spoil;
    };
    const Case cases[] = {
        {"curve point Y 1e20", [](document::TIHaigoSekkei &r) { r.DareSiken[1].GraphPosY[0] = 1e20; }},
        {"curve point X 1e20", [](document::TIHaigoSekkei &r) { r.DareSiken[1].GraphPosX[0] = 1e20; }},
        {"void scale 99999", [](document::TIHaigoSekkei &r) { r.DareRyoikiKugekiBairitu = QStringLiteral("99999"); }},
        // A last curve point typed ten times too large: the curves run over a wide span.
        {"drain-down curve point X 45", [](document::TIHaigoSekkei &r) { r.DareSiken[1].GraphPosX[4] = 45; }},
        {"drain-down curve point X 450", [](document::TIHaigoSekkei &r) { r.DareSiken[1].GraphPosX[4] = 450; }},
        {"Cantabro curve point X 450", [](document::TIHaigoSekkei &r) { r.KantaburoSiken[1].GraphPosX[4] = 450; }},
        // The decision-basis chart spans the trials' 2.36 mm passings.
        {"passing 150", [](document::TIHaigoSekkei &r) { r.GoseiRyudo[2][11] = QStringLiteral("150"); }},
        {"passing 1000", [](document::TIHaigoSekkei &r) { r.GoseiRyudo[0][11] = QStringLiteral("1000"); }},
        {"passing 1e308", [](document::TIHaigoSekkei &r) { r.GoseiRyudo[1][11] = QStringLiteral("1e308"); }},
        {"three equal passings 200000",
         [](document::TIHaigoSekkei &r) {
             for (auto &trial : r.GoseiRyudo)
                 trial[11] = QStringLiteral("200000");
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        document::TLumivex doc = f.doc;
        c.spoil(doc.IHaigosekkei);
        const auto [pl, own] = busiestPages(doc, f.ctx);
        EXPECT_LT(pl, plSound + 1000);
        EXPECT_LT(own, ownSound + 1000);
    }
}

// The leaf elements (elements holding text, no child elements) below e.
void leaves(const QDomElement &e, QList<QDomElement> &out)
{
    bool hasChild = false;
    for (const QDomElement &c : platform::childElements(e)) {
        hasChild = true;
        leaves(c, out);
    }
    if (!hasChild)
        out << e;
}

// The groups whose texts are replaced together: every child of the design record and
// every other child of the design file's root (the master data it carries).
QList<QDomElement> groups(const QDomElement &root)
{
    QList<QDomElement> out;
    for (const QDomElement &c : platform::childElements(root)) {
        if (c.tagName() == QStringLiteral("配合データ")) {
            for (const QDomElement &g : platform::childElements(c))
                out << g;
        } else {
            out << c;
        }
    }
    return out;
}

// The full design with every text replaced by value builds its whole report on both
// renderers: no crash, no sanitizer report, always a page.  The test dates of the master
// data keep theirs, since the design file refuses a date that is not one.
void buildWithEveryText(const QString &value)
{
    ownpreview::testing::ScriptedPrinterGuard guard;
    FullDesignFixture f;
    const QString source = document::DataPath + FullDesignFixture::designName() + QStringLiteral(".KGoz");
    const QString target = QStringLiteral("変異");
    platform::XmlDocument file = platform::XmlDocument::load(source);
    const QList<QDomElement> all = groups(file.documentElement());
    ASSERT_GT(all.size(), 20);
    int replaced = 0;
    for (const QDomElement &group : all) {
        QList<QDomElement> texts;
        leaves(group, texts);
        for (QDomElement &e : texts) {
            if (e.tagName() != QStringLiteral("試験日")) {
                platform::setElementText(e, value);
                ++replaced;
            }
        }
    }
    ASSERT_GT(replaced, 1000);
    file.save(document::DataPath + target + QStringLiteral(".KGoz"));
    document::TLumivex doc;
    ASSERT_NO_THROW(doc.setGozaiName(target));
    int plPages = 0, ownPages = 0;
    buildBoth(doc, f.ctx, plPages, ownPages);
    EXPECT_GE(plPages, 1);
    EXPECT_GE(ownPages, 1);
}

// One representative of each kind of hostile text, each its own test so that they run
// side by side.  The mixtures of values and groups are the report fuzz target's to
// explore (fuzz/targets/report.cpp) with its replayed corpus.
struct HostileText {
    const char *name;
    QString value;
};

void PrintTo(const HostileText &t, std::ostream *os)
{
    *os << t.name;
}

const HostileText hostileTexts[] = {
    {"Empty", QString()},
    {"NotANumber", QStringLiteral("abc")},
    {"NegativeZero", QStringLiteral("-0")},
    {"OutOfRange", QStringLiteral("1e300")},
    {"OutOfRangeNegative", QStringLiteral("-1e300")},
    {"FarTooLong", QString(200, QChar(0x8A66))}, // 試 × 200
    {"OutsideTheBasicPlane", QStringLiteral("\U0001F600é€")},
};

class HostileTextReport : public ::testing::TestWithParam<HostileText> {};

TEST_P(HostileTextReport, BuildsOnBothRenderers)
{
    buildWithEveryText(GetParam().value);
}

// CTest names each case by the name PrintTo gives it:
// EveryText/HostileTextReport.BuildsOnBothRenderers/<name>.
INSTANTIATE_TEST_SUITE_P(EveryText, HostileTextReport, ::testing::ValuesIn(hostileTexts));

// Every test and table at its largest row count.
TEST(WholeReport, EveryGridFullBuildsOnBothRenderers)
{
    ownpreview::testing::ScriptedPrinterGuard guard;
    FullDesignFixture f;
    document::TLumivex &doc = f.doc;
    auto &rec = doc.IHaigosekkei;
    for (int g = 0; g < document::TrialCount; ++g) {
        for (int k = 0; k < document::TestPageCount; ++k) {
            rec.DareSiken[g].SikenData[k] = rec.DareSiken[g].SikenData[0];
            rec.DareSiken[g].SikenData[k].AsRyo = QString::number(3.0 + 0.5 * k, 'f', 1);
            rec.DareSiken[g].GraphPosX[k] = 3.0 + 0.5 * k;
            rec.DareSiken[g].GraphPosY[k] = 0.1 * k;
            rec.MitudoSiken_Data[g][k] = rec.MitudoSiken_Data[g][0];
            rec.MitudoSiken_Data[g][k].AsRyo = QString::number(3.0 + 0.5 * k, 'f', 1);
            rec.KantaburoSiken[g].SikenData[k] = rec.KantaburoSiken[g].SikenData[0];
            rec.KantaburoSiken[g].SikenData[k].AsRyo = QString::number(3.0 + 0.5 * k, 'f', 1);
        }
    }
    for (int k = 0; k < document::TestPageCount; ++k)
        rec.TeionKantaburoSiken.SikenData[k] = rec.TeionKantaburoSiken.SikenData[0];
    for (int i = 0; i < document::AggregateColumns; ++i) {
        if (rec.KotsuzaiName[i].isEmpty())
            rec.KotsuzaiName[i] = QStringLiteral("骨材%1").arg(i + 1);
        for (int g = 0; g < document::TrialCount; ++g)
            rec.KotsuzaiHaigoritsu[g][i] = QStringLiteral("7.7");
        rec.SaiyoMitsudo[i] = QStringLiteral("2.650");
        rec.SaiyoHaigoritu[i] = QStringLiteral("7.7");
        rec.HotBinName[i] = QStringLiteral("ビン%1").arg(i + 1);
        rec.HotBinHaigoritu[i] = QStringLiteral("9.1");
    }
    for (int i = 0; i + 1 < document::SiteMixRows; ++i) {
        rec.GenbaHaigoHyo[i].Name = QStringLiteral("材料%1").arg(i + 1);
        rec.SaisyuGenbaHaigoHyo[i].Name = QStringLiteral("材料%1").arg(i + 1);
    }
    rec.KantaburoSikenkekkaBikou = QString(QStringLiteral("長い備考の行です。\t")).repeated(30);
    int plPages = 0, ownPages = 0;
    buildBoth(doc, f.ctx, plPages, ownPages);
    EXPECT_GE(plPages, 2);
    EXPECT_EQ(ownPages, plPages);
}

} // namespace
