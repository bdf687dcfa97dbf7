#include "ownpreview/ownpreviewexport.h"
#include "ownpreview/ownpreviewsurface.h"
#include "ownpreview/prevx.h"
#include "ownpreviewfixture.h"
#include "reports/reportfixture.h"
#include "reports/testsheets/kantaburograph.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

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

// What the own preview drew of one Cantabro chart: each operation's kind, points and text.
std::vector<std::tuple<int, QList<QPoint>, QString>> ownChart(const document::TIKantaburoSiken &t, bool decided,
                                                              const QString &pdf = {})
{
    FullDesignFixture f;
    if (decided)
        f.doc.IHaigosekkei.TeionKantaburoSiken = t;
    else
        f.doc.IHaigosekkei.KantaburoSiken = {t, t, t};
    ownpreview::TPrevX prev;
    ownpreview::OwnPreviewSurface surface(prev);
    surface.setPrintMargins(-1.0f, -1.0f);
    prev.BeginDoc();
    reports::ReportRun run{surface, f.doc, f.ctx};
    surface.setFontName(f.ctx.Fontmei);
    surface.setFontSize(10);
    surface.setPenWidth({1, 1});
    if (decided)
        reports::DrawTeionKantaburoGraph(run, 0.5, 0.5, 16.5, 6.5);
    else
        reports::DrawKantaburoGraph(run, 0, 0.5, 0.5, 16.5, 6.5);
    std::vector<std::tuple<int, QList<QPoint>, QString>> out;
    for (const PreviewOp &op : prev.Page(0).ops)
        out.emplace_back(int(op.kind), op.points, op.text);
    prev.EndDoc();
    if (!pdf.isEmpty())
        ownpreview::writeOwnPreviewPdf(prev, zv::testing::artifactPath(pdf));
    return out;
}

// On the own preview too, a row whose loss was not measured, or whose stored loss is no
// number, gives no point and no part of the curve: the chart is that of the same test
// without the row.
TEST(OwnPreviewKantaburoGraph, ARowWithoutItsLossHasNoPoint)
{
    ownpreview::testing::ScriptedPrinterGuard guard;
    const struct Case {
        const char *what;
        bool decided;
        int unmeasured;
        const char *unmeasuredLoss = ""; // the text of its loss
    } cases[] = {{"a trial gradation, a middle row", false, 1},
                 {"the decided mix, the last row", true, 3},
                 {"a trial gradation, a middle row whose loss is no number", false, 1, "x"},
                 {"the decided mix, the last row, its loss no number", true, 3, "x"}};
    const char *asRyo[] = {"4.0", "4.5", "5.0", "5.5"};
    const char *loss[] = {"20", "14", "11", "10"};
    const double binder[] = {4.0, 4.5, 5.0, 5.5};
    const double marker[] = {20.5, 14, 11, 10.2};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        document::TIKantaburoSiken half, reference;
        std::size_t k = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            half.SikenData[i].AsRyo = QString::fromLatin1(asRyo[i]);
            if (int(i) == c.unmeasured) {
                half.SikenData[i].HeikinSonsituryo = QString::fromLatin1(c.unmeasuredLoss);
                continue;
            }
            half.SikenData[i].HeikinSonsituryo = QString::fromLatin1(loss[i]);
            reference.SikenData[k].AsRyo = QString::fromLatin1(asRyo[i]);
            reference.SikenData[k].HeikinSonsituryo = QString::fromLatin1(loss[i]);
            for (document::TIKantaburoSiken *t : {&half, &reference}) {
                t->GraphPosX[k] = binder[i];
                t->GraphPosY[k] = marker[i];
            }
            ++k;
        }
        for (document::TIKantaburoSiken *t : {&half, &reference}) {
            t->LinePosX = {4.1, 4.8, 5.4};
            t->LinePosY = {19, 12, 10.2};
        }
        const QString pdf = !c.decided               ? QString()
                            : *c.unmeasuredLoss == 0 ? QStringLiteral("kantaburograph-halfmeasured-own.pdf")
                                                     : QStringLiteral("kantaburograph-lossnonumber-own.pdf");
        const auto drawn = ownChart(half, c.decided, pdf);
        EXPECT_EQ(drawn, ownChart(reference, c.decided));
        bool label = false;
        for (const auto &op : drawn)
            label = label || std::get<2>(op) == QStringLiteral("最小バインダ量= 4.8");
        EXPECT_TRUE(label);
    }
}

} // namespace

namespace {

// A test written before rows without a loss were left out of the chart keeps a marker
// for every row with a binder content, in binder-content order.  Each measured row's
// curve point stays its own: the chart, its range included, is that of the test as this
// program stores it, one marker per measured row.
TEST(OwnPreviewKantaburoGraph, OlderMarkersKeepTheirRows)
{
    ownpreview::testing::ScriptedPrinterGuard guard;
    document::TIKantaburoSiken older, current;
    const char *asRyo[] = {"4.0", "4.5", "5.0"};
    const char *loss[] = {"20", "", "10"};
    for (document::TIKantaburoSiken *t : {&older, &current}) {
        for (std::size_t i = 0; i < 3; ++i) {
            t->SikenData[i].AsRyo = QString::fromLatin1(asRyo[i]);
            t->SikenData[i].HeikinSonsituryo = QString::fromLatin1(loss[i]);
        }
        t->LinePosX = {4.1, 4.6, 4.9};
        t->LinePosY = {19, 14, 10.5};
    }
    older.GraphPosX = {4.0, 4.5, 5.0};
    older.GraphPosY = {20.5, 0, 10};
    current.GraphPosX = {4.0, 5.0};
    current.GraphPosY = {20.5, 10};

    document::TIHaigoSekkei rec;
    rec.KantaburoSiken = {older, older, older};
    const reports::KantaburoChart chart = reports::KantaburoChartOf(rec, 1);
    ASSERT_EQ(chart.Count, 2);
    EXPECT_DOUBLE_EQ(chart.XMin, 3.8);
    EXPECT_DOUBLE_EQ(chart.XMax, 5.2);
    EXPECT_DOUBLE_EQ(chart.TVal[1].X, 5.0);
    EXPECT_DOUBLE_EQ(chart.TVal[1].Y, 10);
    EXPECT_DOUBLE_EQ(reports::TeionKantaburoChartOf(older).XMax, 5.5);

    for (bool decided : {false, true}) {
        SCOPED_TRACE(decided ? "the decided mix" : "a trial gradation");
        EXPECT_EQ(ownChart(older, decided), ownChart(current, decided));
    }
}

} // namespace
