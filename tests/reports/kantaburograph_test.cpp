#include "document/lumivex.h"
#include "harness/testenv.h"
#include "platform/error.h"
#include "platform/previewdocument.h"
#include "reports/previewsurface.h"
#include "reports/testsheets/kantaburograph.h"
#include "support/usersettings.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace zv {
namespace {

using document::TIKantaburoSiken;
using platform::PreviewOp;
using support::TGraphPoint;

// One row of a Cantabro test: binder content and mean loss as entered, and the stored
// chart position of its point (0: none stored).
struct Row {
    const char *asRyo;
    const char *loss;
    double gx;
    double gy;
};

void fill(TIKantaburoSiken &t, std::initializer_list<Row> rows)
{
    std::size_t i = 0;
    for (const Row &r : rows) {
        t.SikenData[i].AsRyo = QString::fromUtf8(r.asRyo);
        t.SikenData[i].HeikinSonsituryo = QString::fromUtf8(r.loss);
        t.GraphPosX[i] = r.gx;
        t.GraphPosY[i] = r.gy;
        ++i;
    }
}

struct Ranges {
    int count;
    double xMin, xMax, yMin, yMax;
};

void expectRanges(const reports::KantaburoChart &c, const Ranges &e, const char *what)
{
    EXPECT_EQ(c.Count, e.count) << what;
    EXPECT_NEAR(c.XMin, e.xMin, 1e-9) << what;
    EXPECT_NEAR(c.XMax, e.xMax, 1e-9) << what;
    EXPECT_NEAR(c.YMin, e.yMin, 1e-9) << what;
    EXPECT_NEAR(c.YMax, e.yMax, 1e-9) << what;
}

// The three trial charts share the largest spread of stored losses (here the lower
// gradation's 14.6 - 10.2 = 4.4), each centred on its own centre rounded to a whole
// number; X is widened by 0.2 and neither axis starts below 0.
TEST(KantaburoChart, TrialGradationsShareOneYSpan)
{
    testing::IsolatedSettings settings;
    document::TIHaigoSekkei rec;
    fill(rec.KantaburoSiken[0], {{"4.0", "14", 4.0, 14.6}, {"4.5", "12", 4.5, 12.0}, {"5.0", "10", 5.0, 10.2}});
    fill(rec.KantaburoSiken[1], {{"4.8", "1.5", 4.8, 1.5}}); // one row: no spread of its own
    // rec.KantaburoSiken[2] has no rows.
    const struct {
        int N;
        Ranges expected;
    } cases[] = {
        // centre 12.4 -> 12: 12 -/+ 2.2 -/+ 1; X 4.0 - 0.2 .. 5.0 + 0.2
        {0, {3, 3.8, 5.2, 8.8, 15.2}},
        // centre 1.5 -> 2: 2 - 3.2 is below 0, so 0 .. 2 + 3.2
        {1, {1, 4.6, 5.0, 0, 5.2}},
        {2, {0, 99999.8, 0.2, 49996.8, 50003.2}},
    };
    for (const auto &c : cases)
        expectRanges(reports::KantaburoChartOf(rec, c.N), c.expected, std::to_string(c.N).c_str());

    // Rows without stored positions: X from 0 to 0.2, Y from 0 to half the span + 1.
    fill(rec.KantaburoSiken[2], {{"4.0", "9", 0, 0}, {"5.0", "7", 0, 0}});
    expectRanges(reports::KantaburoChartOf(rec, 2), {2, 0, 0.2, 0, 3.2}, "unplaced");
}

// The decided mix: its own stored positions widened by 1 (Y) and 0.5 (X), no centring,
// no shared span, not below 0.
TEST(KantaburoChart, DecidedMixRanges)
{
    TIKantaburoSiken t;
    fill(t, {{"4.0", "14", 4.0, 14.6}, {"4.5", "12", 4.5, 12.0}, {"5.0", "10", 5.0, 10.2}});
    expectRanges(reports::TeionKantaburoChartOf(t), {3, 3.5, 5.5, 9.2, 15.6}, "three rows");
    TIKantaburoSiken low;
    fill(low, {{"0.3", "0.8", 0.3, 0.8}});
    expectRanges(reports::TeionKantaburoChartOf(low), {1, 0, 0.8, 0, 1.8}, "near zero");
}

// Rows out of binder order are plotted in ascending order: the measured points by their
// binder content, the stored positions by their own X; a position not stored (0) takes
// the row's measured value, while the X range still comes from the stored positions.
TEST(KantaburoChart, PointsAreSortedEachByItsOwnX)
{
    testing::IsolatedSettings settings;
    document::TIHaigoSekkei rec;
    fill(rec.KantaburoSiken[1], {{"5.0", "10", 0, 11}, {"4.0", "20", 4.1, 0}, {"5.5", "8", 5.4, 7.5},
                                 {"4.5", "15", 4.6, 14}});
    rec.KantaburoSiken[1].LinePosX = {4.2, 4.75, 5.3};
    rec.KantaburoSiken[1].LinePosY = {18, 12.5, 9};
    const reports::KantaburoChart c = reports::KantaburoChartOf(rec, 1);
    EXPECT_EQ(c.PVal, (std::vector<TGraphPoint>{{4.0, 20}, {4.5, 15}, {5.0, 10}, {5.5, 8}}));
    EXPECT_EQ(c.TVal, (std::vector<TGraphPoint>{{4.1, 20}, {4.6, 14}, {5.0, 11}, {5.4, 7.5}}));
    EXPECT_EQ(c.XMin, 0); // the unplaced row's 0
    EXPECT_NEAR(c.XMax, 5.6, 1e-9);
    EXPECT_EQ(c.CrossPosX, (std::array<qint64, 3>{42000, 47500, 53000}));
    EXPECT_EQ(c.CrossPosY, (std::array<qint64, 3>{180000, 125000, 90000}));

    TIKantaburoSiken decided = rec.KantaburoSiken[1];
    EXPECT_EQ(reports::TeionKantaburoChartOf(decided).TVal, c.TVal);
}

// A value beyond ten-thousandths in 64 bits is refused before anything is drawn.
TEST(KantaburoChart, HugeValuesAreRefused)
{
    testing::IsolatedSettings settings;
    document::TIHaigoSekkei rec;
    fill(rec.KantaburoSiken[0], {{"4.0", "1e16", 4.0, 10}});
    EXPECT_THROW(reports::KantaburoChartOf(rec, 0), platform::Error);
    fill(rec.KantaburoSiken[0], {{"4.0", "12", 1e300, 10}});
    EXPECT_THROW(reports::KantaburoChartOf(rec, 0), platform::Error);
}

struct Page {
    platform::PreviewDocument pl{platform::TextMetrics::Synthetic};
    reports::PreviewSurface surface{pl};
    reports::ReportContext ctx;
    document::TLumivex doc;
    reports::ReportRun run{surface, doc, ctx};
    testing::IsolatedSettings settings;

    Page() { pl.BeginDoc(); }
    const platform::PreviewPage &page() const { return pl.Page(0); }
};

// The chart is drawn inside its box with the minimum binder content at the intersection
// of the straight lines; the font size is put back and the pen left at the frame width.
// A test without rows draws nothing.
TEST(KantaburoGraph, DrawsTheMinimumBinderContentInsideItsBox)
{
    for (bool decided : {false, true}) {
        Page p;
        TIKantaburoSiken &t = decided ? p.doc.IHaigosekkei.TeionKantaburoSiken : p.doc.IHaigosekkei.KantaburoSiken[0];
        fill(t, {{"4.0", "20", 4.0, 20}, {"4.5", "14", 4.5, 14}, {"5.0", "11", 5.0, 11}, {"5.5", "10", 5.5, 10}});
        t.LinePosX = {4.1, 4.8, 5.4};
        t.LinePosY = {19, 12, 10.2};
        p.surface.setFontSize(10);
        p.surface.setPenWidth({1, 1});
        if (decided) {
            reports::DrawKantaburoGraph(p.run, 0, 3, 8, 13, 14); // no rows
            EXPECT_TRUE(p.page().ops.empty());
            reports::DrawTeionKantaburoGraph(p.run, 3, 8, 13, 14);
        } else {
            reports::DrawTeionKantaburoGraph(p.run, 3, 8, 13, 14); // no rows
            EXPECT_TRUE(p.page().ops.empty());
            reports::DrawKantaburoGraph(p.run, 0, 3, 8, 13, 14);
        }
        const QStringList texts = p.page().texts();
        EXPECT_TRUE(texts.contains(QStringLiteral("最小バインダ量= 4.8"))) << decided << texts.join('|').toStdString();
        int crossLines = 0;
        for (const PreviewOp *op : p.page().opsOf(PreviewOp::Line))
            crossLines += op->pen.color == platform::clRed;
        EXPECT_GE(crossLines, 2) << decided; // the two straight lines
        const platform::CanvasRect box = p.surface.deviceRect(3, 8, 13, 14);
        for (const PreviewOp &op : p.page().ops)
            for (QPoint pt : op.points)
                EXPECT_TRUE(pt.x() >= box.left - 2 && pt.x() <= box.right + 2 && pt.y() >= box.top - 2 &&
                            pt.y() <= box.bottom + 2)
                    << decided << " " << pt.x() << "," << pt.y();
        EXPECT_DOUBLE_EQ(p.surface.fontSize(), 10) << decided;
        EXPECT_EQ(p.pl.PenWidth(), 3) << decided; // 0.3 mm in 0.1 mm units
    }
}

} // namespace
} // namespace zv
