#include "reports/charts/chartcommon.h"
#include "reports/charts/correlationchart.h"
#include "reports/charts/decisionchart.h"

#include "document/lumivex.h"
#include "harness/testenv.h"
#include "labtests/kantaburosikenkekka.h"
#include "labtests/voidfit.h"
#include "platform/qpaintercanvas.h"
#include "platform/recordingcanvas.h"
#include "support/usersettings.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <vector>

using namespace zv;
using platform::CanvasOp;
using platform::CanvasRect;
using platform::RecordingCanvas;
using reports::charts_detail::ChartMapping;

namespace {

const CanvasRect kRect{0, 0, 519, 334};

// Lower gradation: drain-down at 4.0, 4.5 and 5.0 % binder; Cantabro specimens at 4.2,
// 4.5 and 4.8 % with void ratios 22, 20 and 18 % (fit: void = 50 − 6.667 × binder), so
// the target 20 % is reached at 4.5 %, 19 % at 4.65 % and 21 % at 4.35 %.
document::TLumivex correlationDesign()
{
    document::TLumivex doc;
    doc.MKugeki = QStringLiteral("20");
    auto &rec = doc.IHaigosekkei;
    const char *dareAs[] = {"4.0", "4.5", "5.0"};
    const char *dare[] = {"0.05", "0.10", "0.30"};
    for (size_t i = 0; i < 3; ++i) {
        rec.DareSiken[0].SikenData[i].AsRyo = QString::fromLatin1(dareAs[i]);
        rec.DareSiken[0].SikenData[i].Dare[5] = QString::fromLatin1(dare[i]);
    }
    const char *kAs[] = {"4.2", "4.5", "4.8"};
    const char *kVoid[] = {"22", "20", "18"};
    const char *kLoss[] = {"15", "12", "10"};
    for (size_t i = 0; i < 3; ++i) {
        auto &row = rec.KantaburoSiken[0].SikenData[i];
        row.AsRyo = QString::fromLatin1(kAs[i]);
        row.Kugekiritu = QString::fromLatin1(kVoid[i]);
        row.HeikinSonsituryo = QString::fromLatin1(kLoss[i]);
    }
    return doc;
}

std::vector<CanvasOp> ellipsesFilled(const RecordingCanvas &cv, platform::BgrColor brush)
{
    std::vector<CanvasOp> out;
    for (const CanvasOp &op : cv.ops(CanvasOp::Ellipse))
        if (op.brush.color == brush && op.brush.style == platform::BrushStyle::Solid)
            out.push_back(op);
    return out;
}

QPoint centre(const CanvasOp &op)
{
    return {(op.rect.left + op.rect.right) / 2, (op.rect.top + op.rect.bottom) / 2};
}

bool hasLine(const RecordingCanvas &cv, QPoint from, QPoint to, platform::BgrColor color)
{
    return std::ranges::any_of(cv.ops(CanvasOp::Line), [&](const CanvasOp &op) {
        return op.pen.color == color &&
               ((op.points[0] == from && op.points[1] == to) || (op.points[0] == to && op.points[1] == from));
    });
}

void savePicture(const QString &name, const std::function<void(platform::Canvas &)> &draw)
{
    QImage picture = platform::newCanvasImage(QSize(kRect.right, kRect.bottom));
    QPainter painter(&picture);
    platform::QPainterCanvas canvas(painter);
    draw(canvas);
    painter.end();
    EXPECT_TRUE(picture.save(zv::testing::artifactPath(name)));
}

class CorrelationChartTest : public ::testing::Test {
protected:
    zv::testing::IsolatedSettings settings;
};

TEST_F(CorrelationChartTest, RangesFollowTheDataAndTheVoidScale)
{
    document::TLumivex doc = correlationDesign();
    const reports::KonkyozuScale s1 = reports::KonkyozuLayout(doc, 0, 1);
    EXPECT_TRUE(s1.HasData);
    EXPECT_EQ(s1.DareCount, 3);
    EXPECT_EQ(s1.KantaburoCount, 3);
    EXPECT_NEAR(s1.C1, -20.0 / 3, 1e-9);
    EXPECT_NEAR(s1.C0, 50, 1e-9);
    EXPECT_DOUBLE_EQ(s1.XMin, 3.5);
    EXPECT_DOUBLE_EQ(s1.XMax, 5.5);
    // The largest void ratio, 22 %, is the top value; 10 % headroom cut to a whole unit.
    EXPECT_DOUBLE_EQ(s1.YMax, 24);
    EXPECT_DOUBLE_EQ(reports::KonkyozuLayout(doc, 0, 2).YMax, 48);
    // A scale of 0 counts as 1.
    EXPECT_DOUBLE_EQ(reports::KonkyozuLayout(doc, 0, 0).YMax, 24);

    // A curve point not placed in the drain-down test takes the measured binder content
    // instead of stretching the axis down to 0.
    doc.IHaigosekkei.DareSiken[0].GraphPosX[0] = 0;
    doc.IHaigosekkei.DareSiken[0].GraphPosX[1] = 4.6;
    EXPECT_DOUBLE_EQ(reports::KonkyozuLayout(doc, 0, 1).XMin, 3.5);

    // A fit that reaches target − 1 beyond the data widens the range to a whole unit.
    doc.MKugeki = QStringLiteral("14"); // 13 % at 5.55 %
    EXPECT_DOUBLE_EQ(reports::KonkyozuLayout(doc, 0, 1).XMax, 6);
}

// A target void ratio that is no number draws neither the target nor target ± 1 (no
// levels around 0 % with the binder contents the fit gives there) and does not widen the
// range towards them; an empty target is 0 as ever.
TEST_F(CorrelationChartTest, ATargetThatIsNoNumberDrawsNoLevels)
{
    for (const char *target : {"20 %", "2,0", "x", ""}) {
        SCOPED_TRACE(target);
        document::TLumivex doc = correlationDesign();
        doc.MKugeki = QString::fromUtf8(target);
        const bool levels = *target == 0;
        RecordingCanvas cv(96, 96, kRect);
        reports::DrawKonkyozu(doc, cv, 0, 1, kRect);
        // At 0 %: 7.5 % binder, 7.7 % at 1 %; 7.65 % at −1 % widens the range to 8.
        EXPECT_EQ(ellipsesFilled(cv, platform::clRed).size(), levels ? 3u : 0u);
        EXPECT_EQ(cv.texts().contains(QStringLiteral("7.5")), levels);
        EXPECT_DOUBLE_EQ(reports::KonkyozuLayout(doc, 0, 1).XMax, levels ? 8 : 5.5);
        EXPECT_EQ(cv.penColor(), platform::clBlack);
        // The points of the data stay.
        EXPECT_EQ(ellipsesFilled(cv, platform::clWhite).size(), 3u);
    }
}

TEST_F(CorrelationChartTest, VerticalRangeCountsTheOtherGradations)
{
    document::TLumivex doc = correlationDesign();
    doc.IHaigosekkei.KantaburoSiken[2].SikenData[1].Kugekiritu = QStringLiteral("30");
    EXPECT_DOUBLE_EQ(reports::KonkyozuLayout(doc, 0, 1).YMax, 33);
}

TEST_F(CorrelationChartTest, DrawsLossPointsVoidCirclesAndTargetLines)
{
    const document::TLumivex doc = correlationDesign();
    RecordingCanvas cv(96, 96, kRect);
    reports::DrawKonkyozu(doc, cv, 0, 1, kRect);

    const reports::KonkyozuScale s = reports::KonkyozuLayout(doc, 0, 1);
    const ChartMapping M(cv, kRect, s.XMin, s.XMax, s.YMin, s.YMax);
    const int hw = cv.textWidth(QStringLiteral("0")) / 2;

    // The loss squares are filled over the loss line, one per Cantabro row.
    int squares = 0;
    for (const CanvasOp &op : cv.ops(CanvasOp::Polygon))
        if (op.points.size() == 4 && op.points[0] == QPoint(M.PosX(4.5) - hw, M.PosY(12) + hw))
            ++squares;
    EXPECT_EQ(squares, 1);
    EXPECT_TRUE(hasLine(cv, {M.PosX(4.2), M.PosY(15)}, {M.PosX(4.5), M.PosY(12)}, platform::clBlack));

    // The void circles sit at the void ratio of the same row.
    std::vector<QPoint> whiteCircles;
    for (const CanvasOp &op : ellipsesFilled(cv, platform::clWhite))
        whiteCircles.push_back(centre(op));
    for (auto [as, v] : {std::pair{4.2, 22.0}, {4.5, 20.0}, {4.8, 18.0}})
        EXPECT_NE(std::ranges::find(whiteCircles, QPoint(M.PosX(as), M.PosY(v))), whiteCircles.end()) << as;

    // Target and target ± 1 with their binder contents, in the three level colours.
    const QStringList texts = cv.texts();
    for (const char *label : {"4.5", "4.7", "4.4"})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(label))) << label;
    const auto red = ellipsesFilled(cv, platform::clRed);
    ASSERT_EQ(red.size(), 3u);
    EXPECT_EQ(centre(red[0]), QPoint(M.PosX(4.5), M.PosY(20)));
    EXPECT_TRUE(hasLine(cv, {M.PosX(s.XMin), M.PosY(20)}, {M.PosX(4.5), M.PosY(20)}, platform::clBlue));
    EXPECT_TRUE(hasLine(cv, {M.PosX(4.5), M.PosY(0)}, {M.PosX(4.5), M.PosY(20)}, platform::clBlue));

    // Right-hand scale: drain-down % and the void ratio in brackets every 10 plot units,
    // each starting at the rectangle's right edge, outside the plot, where neither the
    // grid nor a point near the right end lies under it.
    EXPECT_TRUE(texts.contains(QStringLiteral("0(0)")));
    EXPECT_TRUE(texts.contains(QStringLiteral("2(20)")));
    EXPECT_FALSE(texts.contains(QStringLiteral("3(30)")));
    const int th0 = cv.textHeight(QStringLiteral("0"));
    for (const CanvasOp &op : cv.ops(CanvasOp::Text)) {
        for (auto [label, v] : {std::pair{"0(0)", 0.0}, {"1(10)", 10.0}, {"2(20)", 20.0}})
            if (op.text == QString::fromLatin1(label)) {
                EXPECT_EQ(op.points[0], QPoint(kRect.right, M.PosY(v) - th0 / 2)) << label;
                EXPECT_FALSE(op.hasRect) << label;
            }
    }
    EXPECT_EQ(reports::KonkyozuRightScaleWidth(doc, cv, 0, 1, kRect), cv.textWidth(QStringLiteral("2(20)")));

    EXPECT_EQ(cv.penColor(), platform::clBlack);
    EXPECT_EQ(cv.brushColor(), platform::clWhite);
    EXPECT_DOUBLE_EQ(cv.font().pixelSize, 12.0);

    savePicture(QStringLiteral("correlationchart.png"),
                [&](platform::Canvas &c) { reports::DrawKonkyozu(doc, c, 0, 1, kRect); });
}

TEST_F(CorrelationChartTest, VoidScaleAndColourSettings)
{
    const document::TLumivex doc = correlationDesign();
    support::WriteRegString(QStringLiteral("HaisuiseiKoudan_GColor_Chuou"), QStringLiteral("255"));
    support::WriteRegString(QStringLiteral("HaisuiseiKoudan_GColor_Kahou"), QStringLiteral("abc"));
    RecordingCanvas cv(96, 96, kRect);
    reports::DrawKonkyozu(doc, cv, 0, 2, kRect);
    const reports::KonkyozuScale s = reports::KonkyozuLayout(doc, 0, 2);
    const ChartMapping M(cv, kRect, s.XMin, s.XMax, s.YMin, s.YMax);
    // A void ratio of 20 % is plotted at 40, labelled drain-down 4 %, void ratio 20 %.
    EXPECT_TRUE(cv.texts().contains(QStringLiteral("4(20)")));
    EXPECT_TRUE(hasLine(cv, {M.PosX(s.XMin), M.PosY(40)}, {M.PosX(4.5), M.PosY(40)}, platform::clRed));
    // A colour text that is no number gives black; an absent one the default green.
    EXPECT_TRUE(hasLine(cv, {M.PosX(s.XMin), M.PosY(38)}, {M.PosX(4.65), M.PosY(38)}, platform::clBlack));
    EXPECT_TRUE(hasLine(cv, {M.PosX(s.XMin), M.PosY(42)}, {M.PosX(4.35), M.PosY(42)}, platform::clGreen));
}

TEST_F(CorrelationChartTest, VoidRatiosFromTheDensityTestPairRowByRow)
{
    document::TLumivex doc = correlationDesign();
    auto &rec = doc.IHaigosekkei;
    rec.KantaburoSikenkekka_MitudoSikenKugekiCheck = QStringLiteral("密度試験");
    const char *dVoid[] = {"21", "19", "17"};
    for (size_t i = 0; i < 3; ++i) {
        rec.MitudoSiken_Data[0][i].AsRyo = QStringLiteral("9.0"); // other binder contents
        rec.MitudoSiken_Data[0][i].KugekiRitsu = QString::fromLatin1(dVoid[i]);
    }
    RecordingCanvas cv(96, 96, kRect);
    reports::DrawKonkyozu(doc, cv, 0, 1, kRect);
    const reports::KonkyozuScale s = reports::KonkyozuLayout(doc, 0, 1);
    EXPECT_DOUBLE_EQ(s.XMax, 9.5);
    const ChartMapping M(cv, kRect, s.XMin, s.XMax, s.YMin, s.YMax);
    std::vector<QPoint> circles;
    for (const CanvasOp &op : ellipsesFilled(cv, platform::clWhite))
        circles.push_back(centre(op));
    // The circles sit at the Cantabro binder contents with the density void ratios.
    EXPECT_NE(std::ranges::find(circles, QPoint(M.PosX(4.2), M.PosY(21))), circles.end());
    EXPECT_NE(std::ranges::find(circles, QPoint(M.PosX(4.8), M.PosY(17))), circles.end());
}

// Every operation of a recorded chart as one line of text, for comparing two drawings.
std::string drawing(const RecordingCanvas &cv)
{
    QStringList out;
    for (const CanvasOp &op : cv.ops()) {
        QString line = QString::number(int(op.kind)) + QLatin1Char(' ') + op.text;
        for (const QPoint &p : op.points)
            line += QStringLiteral(" %1,%2").arg(p.x()).arg(p.y());
        if (op.hasRect)
            line += QStringLiteral(" [%1,%2,%3,%4]")
                        .arg(op.rect.left)
                        .arg(op.rect.top)
                        .arg(op.rect.right)
                        .arg(op.rect.bottom);
        line += QStringLiteral(" pen %1 brush %2").arg(op.pen.color).arg(op.brush.color);
        out << line;
    }
    return out.join(QLatin1Char('\n')).toStdString();
}

// The drain-down curve has the points of the drain-down chart: a row whose binder
// content or mean drain-down is no number ("x", "-", "0,50") has no point, neither at 0
// on the binder axis nor at 0 % drain-down, and the chart is that of the design without
// the row; a value with a unit is read as the drain-down chart reads it.
TEST_F(CorrelationChartTest, ADrainDownRowThatIsNoNumberHasNoPoint)
{
    using Change = std::function<void(document::TIHaigoSekkei &)>;
    const auto row = [](size_t i, const char *asRyo, const char *mean) {
        return [=](document::TIHaigoSekkei &rec) {
            rec.DareSiken[0].SikenData[i].AsRyo = QString::fromUtf8(asRyo);
            rec.DareSiken[0].SikenData[i].Dare[5] = QString::fromUtf8(mean);
        };
    };
    const struct Case {
        const char *what;
        Change with;    // applied to correlationDesign()
        Change without; // the same chart's design
    } cases[] = {
        {"a fourth row, its binder content no number", row(3, "x", "0.50"), [](auto &) {}},
        {"a fourth row, its binder content a lone \"-\"", row(3, "-", "0.50"), [](auto &) {}},
        {"a fourth row, its mean no number", row(3, "5.5", "x"), [](auto &) {}},
        {"a fourth row, its mean with a decimal comma", row(3, "5.5", "0,50"), [](auto &) {}},
        {"the middle row's mean no number", row(1, "4.5", "x"),
         [](auto &rec) {
             auto &rows = rec.DareSiken[0].SikenData;
             rows[1] = rows[2]; // rows 4.0 and 5.0 only
             rows[2] = {};
         }},
        {"values with a unit", row(3, "5.5 %", "0.50 %"), row(3, "5.5", "0.50")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        document::TLumivex with = correlationDesign(), without = correlationDesign();
        c.with(with.IHaigosekkei);
        c.without(without.IHaigosekkei);
        const reports::KonkyozuScale a = reports::KonkyozuLayout(without, 0, 1);
        const reports::KonkyozuScale b = reports::KonkyozuLayout(with, 0, 1);
        EXPECT_EQ(b.DareCount, a.DareCount);
        EXPECT_DOUBLE_EQ(b.XMin, a.XMin);
        EXPECT_DOUBLE_EQ(b.XMax, a.XMax);
        EXPECT_DOUBLE_EQ(b.YMax, a.YMax);
        RecordingCanvas cvWith(96, 96, kRect), cvWithout(96, 96, kRect);
        reports::DrawKonkyozu(with, cvWith, 0, 1, kRect);
        reports::DrawKonkyozu(without, cvWithout, 0, 1, kRect);
        EXPECT_EQ(drawing(cvWith), drawing(cvWithout));
    }
}

// A block without results (a binder content typed or proposed, its specimens never
// measured) takes no part in the chart, wherever it lies: the chart, its ranges and its
// fitted line are those of the design without it, and the binder contents the target
// lines are labelled with are those of the drain-down region step 5 stores.
TEST_F(CorrelationChartTest, BlocksWithoutResultsAreLeftOut)
{
    using Change = std::function<void(document::TIHaigoSekkei &)>;
    const auto densityVoids = [](document::TIHaigoSekkei &rec) {
        rec.KantaburoSikenkekka_MitudoSikenKugekiCheck = QStringLiteral("密度試験");
        for (size_t i = 0; i < 3; ++i) {
            rec.MitudoSiken_Data[0][i].AsRyo = rec.KantaburoSiken[0].SikenData[i].AsRyo;
            rec.MitudoSiken_Data[0][i].KugekiRitsu = rec.KantaburoSiken[0].SikenData[i].Kugekiritu;
            rec.KantaburoSiken[0].SikenData[i].Kugekiritu.clear();
        }
    };
    const struct Case {
        const char *what;
        Change base;   // applied to both designs
        Change change; // adds the block without results
    } cases[] = {
        {"a Cantabro page with a binder content only",
         {},
         [](auto &rec) { rec.KantaburoSiken[0].SikenData[3].AsRyo = QStringLiteral("6.0"); }},
        {"a page without results between measured ones",
         {},
         [](auto &rec) {
             auto &pages = rec.KantaburoSiken[0].SikenData;
             pages[3] = pages[2];
             pages[2] = {};
             pages[2].AsRyo = QStringLiteral("6.0");
         }},
        {"density voids: a binder content typed into the density test and taken by the Cantabro test", densityVoids,
         [](auto &rec) {
             rec.MitudoSiken_Data[0][3].AsRyo = QStringLiteral("6.0");
             rec.KantaburoSiken[0].SikenData[3].AsRyo = QStringLiteral("6.0");
             rec.KantaburoSiken[0].SikenData[3].Kugekiritu = QStringLiteral("15.0"); // not the adopted voids
         }},
        // A void ratio stored as no number is no result: no circle at 0 %, no part of
        // the fit (which a 0 would pull far down) and no share in the binder axis.
        {"a Cantabro page whose void ratio is no number",
         {},
         [](auto &rec) {
             rec.KantaburoSiken[0].SikenData[3].AsRyo = QStringLiteral("6.0");
             rec.KantaburoSiken[0].SikenData[3].Kugekiritu = QStringLiteral("x");
         }},
        {"density voids: a measured block whose void ratio is no number", densityVoids,
         [](auto &rec) {
             rec.MitudoSiken_Data[0][3].AsRyo = QStringLiteral("6.0");
             rec.MitudoSiken_Data[0][3].KugekiRitsu = QStringLiteral("x");
             rec.KantaburoSiken[0].SikenData[3].AsRyo = QStringLiteral("6.0");
         }},
        {"density voids: a void ratio of a lone \"-\"", densityVoids,
         [](auto &rec) {
             rec.MitudoSiken_Data[0][3].AsRyo = QStringLiteral("6.0");
             rec.MitudoSiken_Data[0][3].KugekiRitsu = QStringLiteral("-");
             rec.KantaburoSiken[0].SikenData[3].AsRyo = QStringLiteral("6.0");
         }},
    };
    for (const Case &c : cases) {
        document::TLumivex without = correlationDesign();
        if (c.base)
            c.base(without.IHaigosekkei);
        document::TLumivex with = without;
        c.change(with.IHaigosekkei);

        const reports::KonkyozuScale a = reports::KonkyozuLayout(without, 0, 1);
        const reports::KonkyozuScale b = reports::KonkyozuLayout(with, 0, 1);
        EXPECT_EQ(b.KantaburoCount, 3) << c.what;
        EXPECT_DOUBLE_EQ(b.C0, a.C0) << c.what;
        EXPECT_DOUBLE_EQ(b.C1, a.C1) << c.what;
        EXPECT_DOUBLE_EQ(b.XMin, a.XMin) << c.what;
        EXPECT_DOUBLE_EQ(b.XMax, a.XMax) << c.what;

        RecordingCanvas cvWithout(96, 96, kRect), cvWith(96, 96, kRect);
        reports::DrawKonkyozu(without, cvWithout, 0, 1, kRect);
        reports::DrawKonkyozu(with, cvWith, 0, 1, kRect);
        EXPECT_EQ(drawing(cvWith), drawing(cvWithout)) << c.what;

        const bool densityChosen = bool(c.base);
        const labtests::DareRyoiki region = labtests::DareRyoikiKeisan(with, 0, densityChosen);
        ASSERT_TRUE(region.valid) << c.what;
        for (const QString &as : region.As)
            EXPECT_TRUE(cvWith.texts().contains(as)) << c.what << ": " << as.toStdString();
    }
}

// The places of what the chart draws for the Cantabro pages: the centres of the filled
// loss squares, the segments of the loss line (black lines from one loss square's centre
// to another's, among the places a page's loss could take, 0 included), and the centres
// of the white void circles at the pages' binder contents.
struct CantabroMarks {
    std::set<std::pair<int, int>> squares;
    std::set<std::pair<std::pair<int, int>, std::pair<int, int>>> segments;
    std::set<std::pair<int, int>> circles;
};

CantabroMarks cantabroMarks(const RecordingCanvas &cv, const ChartMapping &M, const std::vector<double> &binders,
                            const std::vector<double> &losses)
{
    CantabroMarks out;
    const int hw = cv.textWidth(QStringLiteral("0")) / 2;
    for (const CanvasOp &op : cv.ops(CanvasOp::Polygon))
        if (op.points.size() == 4)
            out.squares.insert({op.points[0].x() + hw, op.points[0].y() - hw});
    std::set<std::pair<int, int>> places;
    for (double as : binders)
        for (double loss : losses)
            places.insert({M.PosX(as), M.PosY(loss)});
    for (const CanvasOp &op : cv.ops(CanvasOp::Line)) {
        const std::pair a{op.points[0].x(), op.points[0].y()}, b{op.points[1].x(), op.points[1].y()};
        if (op.pen.color == platform::clBlack && a != b && places.contains(a) && places.contains(b))
            out.segments.insert({std::min(a, b), std::max(a, b)});
    }
    std::set<int> xs;
    for (double as : binders)
        xs.insert(M.PosX(as));
    for (const CanvasOp &op : ellipsesFilled(cv, platform::clWhite))
        if (xs.contains(centre(op).x()))
            out.circles.insert({centre(op).x(), centre(op).y()});
    return out;
}

// A page tested for one of its two results (the void ratio from the specimens weighed
// before the test, the loss not yet; or the loss without a void ratio) gives a point for
// the result measured only: no loss of 0 %, no loss line through it, no void circle at
// 0 %.  A stored loss or void ratio that is no number gives no point either.  The fitted line and the drain-down region
// step 5 stores go through the measured void ratios, whether the page's loss is there or not: the region of the
// half-measured design is that of the design with the page complete, and the chart's target lines are labelled with its
// binder contents.
TEST_F(CorrelationChartTest, APageWithOneResultGivesThatPointOnly)
{
    using Change = std::function<void(document::TIHaigoSekkei &)>;
    struct Point {
        double as, value;
    };
    const struct Case {
        const char *what;
        Change change;   // the half-measured design from correlationDesign()
        Change complete; // a design of the same void ratios with every result measured
        std::vector<Point> losses, voids;
    } cases[] = {
        {"a void ratio, the loss not yet measured",
         [](auto &rec) {
             rec.KantaburoSiken[0].SikenData[3].AsRyo = QStringLiteral("5.1");
             rec.KantaburoSiken[0].SikenData[3].Kugekiritu = QStringLiteral("16.0");
         },
         [](auto &rec) {
             rec.KantaburoSiken[0].SikenData[3].AsRyo = QStringLiteral("5.1");
             rec.KantaburoSiken[0].SikenData[3].Kugekiritu = QStringLiteral("16.0");
             rec.KantaburoSiken[0].SikenData[3].HeikinSonsituryo = QStringLiteral("8.0");
         },
         {{4.2, 15}, {4.5, 12}, {4.8, 10}},
         {{4.2, 22}, {4.5, 20}, {4.8, 18}, {5.1, 16}}},
        {"a loss, the void ratio not measured",
         [](auto &rec) {
             rec.KantaburoSiken[0].SikenData[3].AsRyo = QStringLiteral("5.1");
             rec.KantaburoSiken[0].SikenData[3].HeikinSonsituryo = QStringLiteral("8.0");
         },
         [](auto &) {},
         {{4.2, 15}, {4.5, 12}, {4.8, 10}, {5.1, 8}},
         {{4.2, 22}, {4.5, 20}, {4.8, 18}}},
        {"the middle page without its loss",
         [](auto &rec) { rec.KantaburoSiken[0].SikenData[1].HeikinSonsituryo.clear(); },
         [](auto &) {},
         {{4.2, 15}, {4.8, 10}},
         {{4.2, 22}, {4.5, 20}, {4.8, 18}}},
        {"the middle page's loss no number",
         [](auto &rec) { rec.KantaburoSiken[0].SikenData[1].HeikinSonsituryo = QStringLiteral("x"); },
         [](auto &) {},
         {{4.2, 15}, {4.8, 10}},
         {{4.2, 22}, {4.5, 20}, {4.8, 18}}},
        {"a page whose only result is a loss that is no number",
         [](auto &rec) {
             rec.KantaburoSiken[0].SikenData[3].AsRyo = QStringLiteral("5.1");
             rec.KantaburoSiken[0].SikenData[3].HeikinSonsituryo = QStringLiteral("x");
         },
         [](auto &) {},
         {{4.2, 15}, {4.5, 12}, {4.8, 10}},
         {{4.2, 22}, {4.5, 20}, {4.8, 18}}},
        {"the middle page's void ratio no number",
         [](auto &rec) { rec.KantaburoSiken[0].SikenData[1].Kugekiritu = QStringLiteral("x"); },
         [](auto &rec) { rec.KantaburoSiken[0].SikenData[1].Kugekiritu.clear(); },
         {{4.2, 15}, {4.5, 12}, {4.8, 10}},
         {{4.2, 22}, {4.8, 18}}},
        {"density voids: a block's void ratio no number",
         [](auto &rec) {
             rec.KantaburoSikenkekka_MitudoSikenKugekiCheck = QStringLiteral("密度試験");
             for (size_t i = 0; i < 3; ++i) {
                 rec.MitudoSiken_Data[0][i].AsRyo = rec.KantaburoSiken[0].SikenData[i].AsRyo;
                 rec.MitudoSiken_Data[0][i].KugekiRitsu = rec.KantaburoSiken[0].SikenData[i].Kugekiritu;
             }
             rec.MitudoSiken_Data[0][2].KugekiRitsu = QStringLiteral("x");
         },
         [](auto &rec) { rec.KantaburoSiken[0].SikenData[2].Kugekiritu.clear(); },
         {{4.2, 15}, {4.5, 12}, {4.8, 10}},
         {{4.2, 22}, {4.5, 20}}},
        {"density voids: a page whose density block is not measured",
         [](auto &rec) {
             rec.KantaburoSikenkekka_MitudoSikenKugekiCheck = QStringLiteral("密度試験");
             for (size_t i = 0; i < 3; ++i) {
                 rec.MitudoSiken_Data[0][i].AsRyo = rec.KantaburoSiken[0].SikenData[i].AsRyo;
                 rec.MitudoSiken_Data[0][i].KugekiRitsu = rec.KantaburoSiken[0].SikenData[i].Kugekiritu;
             }
             rec.MitudoSiken_Data[0][0].KugekiRitsu.clear();
         },
         [](auto &rec) { rec.KantaburoSiken[0].SikenData[0] = {}; },
         {{4.2, 15}, {4.5, 12}, {4.8, 10}},
         {{4.5, 20}, {4.8, 18}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        document::TLumivex half = correlationDesign();
        c.change(half.IHaigosekkei);
        document::TLumivex complete = correlationDesign();
        c.complete(complete.IHaigosekkei);

        const reports::KonkyozuScale s = reports::KonkyozuLayout(half, 0, 1);
        const reports::KonkyozuScale full = reports::KonkyozuLayout(complete, 0, 1);
        EXPECT_DOUBLE_EQ(s.C0, full.C0);
        EXPECT_DOUBLE_EQ(s.C1, full.C1);
        const labtests::DareRyoiki region =
            labtests::DareRyoikiKeisan(half, 0, labtests::DensityVoidsAdopted(half.IHaigosekkei));
        const labtests::DareRyoiki completeRegion =
            labtests::DareRyoikiKeisan(complete, 0, labtests::DensityVoidsAdopted(complete.IHaigosekkei));
        ASSERT_TRUE(region.valid);
        EXPECT_EQ(region.As, completeRegion.As);
        EXPECT_EQ(region.Kugeki, completeRegion.Kugeki);

        RecordingCanvas cv(96, 96, kRect);
        reports::DrawKonkyozu(half, cv, 0, 1, kRect);
        const ChartMapping M(cv, kRect, s.XMin, s.XMax, s.YMin, s.YMax);
        std::vector<double> binders{4.2, 4.5, 4.8, 5.1}, lossValues{0};
        for (const Point &p : c.losses)
            lossValues.push_back(p.value);
        const CantabroMarks marks = cantabroMarks(cv, M, binders, lossValues);

        CantabroMarks want;
        for (std::size_t i = 0; i < c.losses.size(); ++i) {
            const std::pair p{M.PosX(c.losses[i].as), M.PosY(c.losses[i].value)};
            want.squares.insert(p);
            if (i > 0) {
                const std::pair q{M.PosX(c.losses[i - 1].as), M.PosY(c.losses[i - 1].value)};
                want.segments.insert({std::min(p, q), std::max(p, q)});
            }
        }
        for (const Point &v : c.voids)
            want.circles.insert({M.PosX(v.as), M.PosY(v.value)});
        EXPECT_EQ(marks.squares, want.squares);
        EXPECT_EQ(marks.segments, want.segments);
        EXPECT_EQ(marks.circles, want.circles);
        for (const QString &as : region.As)
            EXPECT_TRUE(cv.texts().contains(as)) << as.toStdString();
    }
}

// The binder-content axis holds every point the chart draws: Cantabro pages tested at
// binder contents beyond the drain-down rows and the density blocks (which hold binder
// contents only) widen it as the drain-down points do.
TEST_F(CorrelationChartTest, BinderAxisHoldsEveryPointDrawn)
{
    const struct Case {
        const char *what;
        bool dareRows;
        double xMin, xMax;
    } cases[] = {
        {"drain-down rows at 4.5 to 5.5 %, Cantabro pages at 5.5 to 6.5 %", true, 4.0, 7.0},
        {"Cantabro pages alone", false, 5.0, 7.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        document::TLumivex doc;
        doc.MKugeki = QStringLiteral("20");
        auto &rec = doc.IHaigosekkei;
        const char *as[] = {"5.5", "6.0", "6.5"};
        const char *dareAs[] = {"4.5", "5.0", "5.5"};
        for (size_t i = 0; i < 3; ++i) {
            if (c.dareRows) {
                rec.DareSiken[0].SikenData[i].AsRyo = QString::fromLatin1(dareAs[i]);
                rec.DareSiken[0].SikenData[i].Dare[5] = QStringLiteral("0.1");
            }
            rec.MitudoSiken_Data[0][i].AsRyo = QString::fromLatin1(as[i]); // proposed, not measured
            auto &page = rec.KantaburoSiken[0].SikenData[i];
            page.AsRyo = QString::fromLatin1(as[i]);
            page.Kugekiritu = QString::number(22 - 2 * int(i));
            page.HeikinSonsituryo = QString::number(12 - 2 * int(i));
        }
        const reports::KonkyozuScale s = reports::KonkyozuLayout(doc, 0, 1);
        EXPECT_TRUE(s.HasData);
        EXPECT_DOUBLE_EQ(s.XMin, c.xMin);
        EXPECT_DOUBLE_EQ(s.XMax, c.xMax);

        RecordingCanvas cv(96, 96, kRect);
        reports::DrawKonkyozu(doc, cv, 0, 1, kRect);
        const ChartMapping M(cv, kRect, s.XMin, s.XMax, s.YMin, s.YMax);
        const CantabroMarks marks = cantabroMarks(cv, M, {5.5, 6.0, 6.5}, {8, 10, 12});
        EXPECT_EQ(marks.squares.size(), 3u);
        EXPECT_EQ(marks.circles.size(), 3u);
        for (const auto &[x, y] : marks.squares) {
            EXPECT_GT(x, M.PosX(s.XMin));
            EXPECT_LT(x, kRect.right);
        }
    }
}

// The vertical range holds every loss point and void circle the chart draws, also those
// of Cantabro pages beyond the drain-down rows (the range used to count the void ratios
// of the pages paired with drain-down rows only), at every void scale.
TEST_F(CorrelationChartTest, VerticalRangeHoldsEveryPointDrawn)
{
    using Change = std::function<void(document::TIHaigoSekkei &)>;
    const struct Case {
        const char *what;
        Change change; // on correlationDesign(): three drain-down rows, three pages
        int scale;
        double yMax;
    } cases[] = {
        {"the pages paired with drain-down rows", [](auto &) {}, 1, 24},
        {"a fourth page with a void ratio above theirs",
         [](auto &rec) {
             rec.KantaburoSiken[0].SikenData[3].AsRyo = QStringLiteral("5.1");
             rec.KantaburoSiken[0].SikenData[3].Kugekiritu = QStringLiteral("30");
         },
         1, 33},
        {"the same at the void scale 2",
         [](auto &rec) {
             rec.KantaburoSiken[0].SikenData[3].AsRyo = QStringLiteral("5.1");
             rec.KantaburoSiken[0].SikenData[3].Kugekiritu = QStringLiteral("30");
         },
         2, 66},
        {"a fourth page with a loss above every void ratio",
         [](auto &rec) {
             rec.KantaburoSiken[0].SikenData[3].AsRyo = QStringLiteral("3.9");
             rec.KantaburoSiken[0].SikenData[3].HeikinSonsituryo = QStringLiteral("40");
         },
         1, 44},
        {"Cantabro pages without drain-down rows",
         [](auto &rec) {
             for (auto &row : rec.DareSiken[0].SikenData)
                 row = {};
         },
         1, 24},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        document::TLumivex doc = correlationDesign();
        c.change(doc.IHaigosekkei);
        const reports::KonkyozuScale s = reports::KonkyozuLayout(doc, 0, c.scale);
        EXPECT_DOUBLE_EQ(s.YMax, c.yMax);

        RecordingCanvas cv(96, 96, kRect);
        reports::DrawKonkyozu(doc, cv, 0, c.scale, kRect);
        const ChartMapping M(cv, kRect, s.XMin, s.XMax, s.YMin, s.YMax);
        const std::vector<double> binders{3.9, 4.2, 4.5, 4.8, 5.1};
        const CantabroMarks marks = cantabroMarks(cv, M, binders, {15, 12, 10, 40});
        EXPECT_FALSE(marks.circles.empty());
        for (const auto &[x, y] : marks.circles)
            EXPECT_GE(y, kRect.top) << "void circle at x " << x;
        for (const auto &[x, y] : marks.squares)
            EXPECT_GE(y, kRect.top) << "loss square at x " << x;
    }
}

TEST_F(CorrelationChartTest, DegenerateData)
{
    // No data at all: the frame only, no target lines, nothing divided by zero.
    {
        const document::TLumivex doc;
        const reports::KonkyozuScale s = reports::KonkyozuLayout(doc, 1, 1);
        EXPECT_FALSE(s.HasData);
        RecordingCanvas cv(96, 96, kRect);
        reports::DrawKonkyozu(doc, cv, 1, 1, kRect);
        EXPECT_FALSE(cv.ops(CanvasOp::FillRect).empty() && cv.ops(CanvasOp::Rectangle).empty());
        EXPECT_TRUE(ellipsesFilled(cv, platform::clRed).empty());
        EXPECT_TRUE(cv.ops(CanvasOp::Polygon).empty());
        savePicture(QStringLiteral("correlationchart-empty.png"),
                    [&](platform::Canvas &c) { reports::DrawKonkyozu(doc, c, 1, 1, kRect); });
    }
    // One Cantabro row: no fit, the target lines collapse onto the left edge without labels.
    {
        document::TLumivex doc = correlationDesign();
        for (size_t i = 1; i < 3; ++i)
            doc.IHaigosekkei.KantaburoSiken[0].SikenData[i] = {};
        const reports::KonkyozuScale s = reports::KonkyozuLayout(doc, 0, 1);
        EXPECT_EQ(s.C1, 0);
        RecordingCanvas cv(96, 96, kRect);
        reports::DrawKonkyozu(doc, cv, 0, 1, kRect);
        const ChartMapping M(cv, kRect, s.XMin, s.XMax, s.YMin, s.YMax);
        const auto red = ellipsesFilled(cv, platform::clRed);
        ASSERT_EQ(red.size(), 3u);
        for (const CanvasOp &op : red)
            EXPECT_EQ(centre(op).x(), M.PosX(s.XMin));
        EXPECT_FALSE(cv.texts().contains(QStringLiteral("4.5")));
    }
    // All values 0, a density block measured at 0 % voids: YMax 0, no right-hand labels.
    {
        document::TLumivex doc;
        doc.IHaigosekkei.MitudoSiken_Data[0][0].AsRyo = QStringLiteral("4.5");
        doc.IHaigosekkei.MitudoSiken_Data[0][0].KugekiRitsu = QStringLiteral("0.0");
        const reports::KonkyozuScale s = reports::KonkyozuLayout(doc, 0, 1);
        EXPECT_DOUBLE_EQ(s.YMax, 0);
        EXPECT_DOUBLE_EQ(s.XMin, 4.0);
        RecordingCanvas cv(96, 96, kRect);
        reports::DrawKonkyozu(doc, cv, 0, 1, kRect);
        EXPECT_FALSE(cv.texts().contains(QStringLiteral("0(0)")));
    }
}

// Void ratios that do not change with the binder content give a flat fit: the
// elimination leaves a slope of rounding noise, which must neither stretch the binder
// axis to where that slope reaches the target − 1 nor put target lines there.  A real
// but tiny slope widens the axis to 100 % binder content at most.
TEST_F(CorrelationChartTest, FlatAndNearlyFlatVoidFits)
{
    struct Case {
        const char *what;
        std::array<const char *, 3> voids;
        double xMax;
        bool flat;
    } cases[] = {
        {"three equal void ratios", {"20", "20", "20"}, 5.5, true},
        {"three equal void ratios with decimals", {"19.3", "19.3", "19.3"}, 5.5, true},
        {"equal void ratios below the target", {"17.7", "17.7", "17.7"}, 5.5, true},
        {"a slope of 1/300 % reaches target − 1 at 304.5 %", {"20.001", "20.0", "19.999"}, 100, false},
    };
    for (const Case &c : cases) {
        document::TLumivex doc = correlationDesign();
        for (size_t i = 0; i < 3; ++i)
            doc.IHaigosekkei.KantaburoSiken[0].SikenData[i].Kugekiritu = QString::fromLatin1(c.voids[i]);
        const reports::KonkyozuScale s = reports::KonkyozuLayout(doc, 0, 1);
        EXPECT_EQ(s.C1 == 0, c.flat) << c.what << ": slope " << s.C1;
        EXPECT_DOUBLE_EQ(s.XMin, 3.5) << c.what;
        EXPECT_DOUBLE_EQ(s.XMax, c.xMax) << c.what;

        RecordingCanvas cv(96, 96, kRect);
        reports::DrawKonkyozu(doc, cv, 0, 1, kRect);
        // A binder-content scale over a few per cent, not thousands of labels.
        EXPECT_LT(cv.texts().size(), 120) << c.what;
        if (&c == &cases[0] || !c.flat)
            savePicture(c.flat ? QStringLiteral("correlationchart-flat.png")
                               : QStringLiteral("correlationchart-slight.png"),
                        [&](platform::Canvas &canvas) { reports::DrawKonkyozu(doc, canvas, 0, 1, kRect); });
        if (c.flat) {
            // The target lines collapse onto the left edge without labels.
            const ChartMapping M(cv, kRect, s.XMin, s.XMax, s.YMin, s.YMax);
            const auto red = ellipsesFilled(cv, platform::clRed);
            ASSERT_EQ(red.size(), 3u) << c.what;
            for (const CanvasOp &op : red)
                EXPECT_EQ(centre(op).x(), M.PosX(s.XMin)) << c.what;
        }
    }
}

// Passing 17, 20 and 23 %; optimum binder contents 4.0, 4.5 and 5.0 %; the binder
// contents of the void levels 19, 20 and 21 % rise 0.1 % per passing point.  With the
// band form (boundary 4.5 %) the 20 % curve meets it at 20 % passing.
document::TLumivex decisionDesign()
{
    document::TLumivex doc;
    auto &rec = doc.IHaigosekkei;
    const double P[] = {17, 20, 23};
    const double S[] = {4.0, 4.5, 5.0};
    for (size_t k = 0; k < 3; ++k) {
        rec.GoseiRyudo[k][11] = QString::number(P[k]);
        rec.DareSiken[k].SaitekiAsRyo = QString::number(S[k]);
        for (size_t L = 0; L < 3; ++L)
            rec.DareRyoikiAs[k][L] = QString::number(4.5 + 0.1 * (P[k] - 20) + 0.3 * (1.0 - double(L)), 'f', 2);
    }
    rec.DareRyoikiKugeki[0] = {QStringLiteral("19.0"), QStringLiteral("20.0"), QStringLiteral("21.0")};
    return doc;
}

class DecisionChartTest : public ::testing::Test {
protected:
    zv::testing::IsolatedSettings settings;
};

TEST_F(DecisionChartTest, FindsThePointWhereTheDecidedCurveMeetsTheBoundary)
{
    const document::TLumivex doc = decisionDesign();
    RecordingCanvas cv(96, 96, kRect);
    cv.setPenWidth(2);
    QString as, passing;
    reports::DrawDareRyoiki(doc, cv, kRect, 20.0, as, passing, 0, false);
    // The rounded curve and boundary agree from a few steps left of the crossing on.
    EXPECT_NEAR(as.toDouble(), 4.5, 0.051);
    EXPECT_NEAR(passing.toDouble(), 20.0, 0.11);
    const QStringList texts = cv.texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("[バインダーがダレる領域]")));
    EXPECT_TRUE(texts.contains(as));
    EXPECT_TRUE(texts.contains(passing));
    // The point's arrows in red, one and a half times the entry pen width.
    const auto lines = cv.ops(CanvasOp::Line);
    EXPECT_TRUE(std::ranges::any_of(
        lines, [](const CanvasOp &op) { return op.pen.color == platform::clRed && op.pen.width == 3; }));
    EXPECT_EQ(cv.penWidth(), 2);
    EXPECT_EQ(cv.penColor(), platform::clBlack);
    EXPECT_EQ(cv.brush(), (platform::CanvasBrush{platform::clWhite, platform::BrushStyle::Solid}));
    // The yellow marks of the nine level values and the decided point.
    const ChartMapping M(cv, kRect, 16.5, 23.5, 0, 6.1);
    int yellow = 0;
    for (const CanvasOp &op : cv.ops(CanvasOp::Ellipse))
        yellow += op.brush.color == platform::clYellow && centre(op).x() >= M.PosX(16.5);
    EXPECT_EQ(yellow, 10);

    savePicture(QStringLiteral("decisionchart.png"), [&](platform::Canvas &c) {
        QString a, p;
        reports::DrawDareRyoiki(doc, c, kRect, 20.0, a, p, 0, false);
    });
    savePicture(QStringLiteral("decisionchart-line.png"), [&](platform::Canvas &c) {
        QString a, p;
        reports::DrawDareRyoiki(doc, c, kRect, 20.0, a, p, 1, false);
    });
}

TEST_F(DecisionChartTest, GivenPointIsMarkedAndReturned)
{
    const document::TLumivex doc = decisionDesign();
    RecordingCanvas cv(96, 96, kRect);
    QString as = QStringLiteral("5.0"), passing = QStringLiteral("15.0");
    reports::DrawDareRyoiki(doc, cv, kRect, 20.0, as, passing, 0, true);
    EXPECT_EQ(as, QStringLiteral("5.0"));
    EXPECT_EQ(passing, QStringLiteral("15.0"));
    // XMin is 16.5, so passing 15 lies left of the plot; the arrow still ends at the axes.
    const ChartMapping M(cv, kRect, 16.5, 23.5, 0, 6.1);
    EXPECT_TRUE(hasLine(cv, {M.PosX(15), M.PosY(5)}, {M.PosX(15), M.PosY(0)}, platform::clRed));
    EXPECT_TRUE(hasLine(cv, {M.PosX(15), M.PosY(5)}, {M.PosX(16.5), M.PosY(5)}, platform::clRed));

    // Rounded to one decimal on the way back.
    as = QStringLiteral("4.56");
    passing = QStringLiteral("19.04");
    reports::DrawDareRyoiki(doc, cv, kRect, 20.0, as, passing, 0, true);
    EXPECT_EQ(as, QStringLiteral("4.6"));
    EXPECT_EQ(passing, QStringLiteral("19.0"));
}

TEST_F(DecisionChartTest, NoPointLeavesTheTextsAlone)
{
    struct Case {
        const char *name;
        double kugeki;
        bool edit;
        const char *as, *passing;
    } cases[] = {
        {"void ratio of no level", 20.5, false, "x", "y"},
        {"given point not positive", 20.0, true, "0", "20.0"},
        {"given texts no numbers", 20.0, true, "", "abc"},
    };
    const document::TLumivex doc = decisionDesign();
    for (const Case &c : cases) {
        RecordingCanvas cv(96, 96, kRect);
        QString as = QString::fromLatin1(c.as), passing = QString::fromLatin1(c.passing);
        reports::DrawDareRyoiki(doc, cv, kRect, c.kugeki, as, passing, 0, c.edit);
        EXPECT_EQ(as, QString::fromLatin1(c.as)) << c.name;
        EXPECT_EQ(passing, QString::fromLatin1(c.passing)) << c.name;
        // The red band boundary is the only red line: no arrows.
        EXPECT_EQ(std::ranges::count_if(cv.ops(CanvasOp::Line),
                                        [](const CanvasOp &op) { return op.pen.color == platform::clRed; }),
                  1)
            << c.name;
    }
}

TEST_F(DecisionChartTest, RegionForms)
{
    document::TLumivex doc = decisionDesign();
    // The band uses the middle gradation's optimum binder content only.
    auto bandPolygon = [&] {
        RecordingCanvas cv(96, 96, kRect);
        QString a, p;
        reports::DrawDareRyoiki(doc, cv, kRect, 20.0, a, p, 0, false);
        const auto polys = cv.ops(CanvasOp::Polygon);
        auto it = std::ranges::find_if(polys, [](const CanvasOp &op) {
            return op.brush.style == platform::BrushStyle::DiagCross && op.brush.color == platform::clAqua;
        });
        return it == polys.end() ? QList<QPoint>() : it->points;
    };
    const QList<QPoint> band = bandPolygon();
    ASSERT_EQ(band.size(), 4);
    RecordingCanvas ref(96, 96, kRect);
    const ChartMapping M(ref, kRect, 16.5, 23.5, 0, 6.1);
    EXPECT_EQ(band[0], QPoint(M.PosX(16.5), M.PosY(4.5)));
    EXPECT_EQ(band[1], QPoint(M.PosX(23.5), M.PosY(4.5)));
    doc.IHaigosekkei.DareSiken[0].SaitekiAsRyo = QStringLiteral("1.0");
    doc.IHaigosekkei.DareSiken[2].SaitekiAsRyo = QStringLiteral("9.0");
    EXPECT_EQ(bandPolygon(), band);

    // The line form fits the three optimum binder contents and marks them in aqua.
    doc = decisionDesign();
    RecordingCanvas cv(96, 96, kRect);
    QString a, p;
    reports::DrawDareRyoiki(doc, cv, kRect, 20.0, a, p, 1, false);
    const auto polys = cv.ops(CanvasOp::Polygon);
    auto it = std::ranges::find_if(polys, [](const CanvasOp &op) {
        return op.brush.style == platform::BrushStyle::DiagCross && op.pen.color == platform::clAqua;
    });
    ASSERT_NE(it, polys.end());
    EXPECT_EQ(it->points[0], QPoint(M.PosX(16.5), M.PosY(4.0 + (16.5 - 17) / 6)));
    int aqua = 0;
    for (const CanvasOp &op : cv.ops(CanvasOp::Ellipse))
        aqua += op.brush.color == platform::clAqua && op.brush.style == platform::BrushStyle::Solid;
    EXPECT_EQ(aqua, 3);
    // The boundary (rising 1/6 per point) and the 20 % curve (1/10 per point) both pass
    // 4.5 % at 20 % passing.
    EXPECT_NEAR(a.toDouble(), 4.5, 0.051);
    EXPECT_NEAR(p.toDouble(), 20.0, 0.11);
}

// A value that is not a number is not a 0: the density and Cantabro step empties the
// binder contents of a gradation whose fit failed, and a curve through a 0 there would
// meet the boundary at a point that decides nothing.  A level with such a value gets no
// curve and no search; a gradation without its 2.36 mm passing leaves every level
// without a curve, and one without its optimum binder content leaves out the boundary
// that needs it.
TEST_F(DecisionChartTest, MissingValuesAreNotZeros)
{
    // Without the gradation 0 binder contents of the middle level, its curve through
    // (17, 0), (20, 4.5) and (23, 5.1) would meet the band at 4.5 % near 20 % passing.
    struct Case {
        const char *what;
        std::function<void(document::TIHaigoSekkei &)> change;
        int form;
        std::array<bool, 3> curves; // which level curves are drawn
    } cases[] = {
        {"a level's binder contents emptied by a failed fit",
         [](auto &rec) { rec.DareRyoikiAs[0] = {}; },
         0,
         {false, false, false}},
        {"one binder content not a number",
         [](auto &rec) { rec.DareRyoikiAs[0][1] = QStringLiteral("abc"); },
         0,
         {true, false, true}},
        {"a gradation without its 2.36 mm passing",
         [](auto &rec) { rec.GoseiRyudo[0][11].clear(); },
         0,
         {false, false, false}},
        {"the middle optimum binder content missing in the band form",
         [](auto &rec) { rec.DareSiken[1].SaitekiAsRyo.clear(); },
         0,
         {true, true, true}},
        {"an optimum binder content missing in the line form",
         [](auto &rec) { rec.DareSiken[0].SaitekiAsRyo = QStringLiteral("-"); },
         1,
         {true, true, true}},
    };
    const std::array<platform::BgrColor, 3> colours{platform::clPurple, platform::clBlue, platform::clGreen};
    for (const Case &c : cases) {
        document::TLumivex doc = decisionDesign();
        c.change(doc.IHaigosekkei);
        RecordingCanvas cv(96, 96, kRect);
        cv.setPenWidth(2);
        QString as = QStringLiteral("x"), passing = QStringLiteral("y");
        reports::DrawDareRyoiki(doc, cv, kRect, 20.0, as, passing, c.form, false);
        EXPECT_EQ(as, QStringLiteral("x")) << c.what;
        EXPECT_EQ(passing, QStringLiteral("y")) << c.what;
        // No arrows: the red pen one and a half times the entry width.
        const auto lines = cv.ops(CanvasOp::Line);
        EXPECT_FALSE(std::ranges::any_of(lines, [](const CanvasOp &op) {
            return op.pen.color == platform::clRed && op.pen.width == 3;
        })) << c.what;
        for (size_t L = 0; L < 3; ++L)
            EXPECT_EQ(std::ranges::any_of(lines, [&](const CanvasOp &op) { return op.pen.color == colours[L]; }),
                      c.curves[L])
                << c.what << " level " << L;
        EXPECT_TRUE(cv.texts().contains(QStringLiteral("[バインダーがダレる領域]"))) << c.what;
    }

    // The same design with every value in place decides at 20 % passing.
    const document::TLumivex doc = decisionDesign();
    RecordingCanvas cv(96, 96, kRect);
    QString as, passing;
    reports::DrawDareRyoiki(doc, cv, kRect, 20.0, as, passing, 0, false);
    EXPECT_FALSE(as.isEmpty());
}

// A passing typed far off widens the chart: its curves keep to a few hundred segments
// each, and the decided point is searched in the same 0.01 steps as on a normal chart.
// The levels rise 0.1 % per passing point whatever the passing, so the middle level
// meets the band where it does in the sound design.
TEST_F(DecisionChartTest, AFarPassingDrawsFewSegmentsAndDecidesTheSamePoint)
{
    const document::TLumivex sound = decisionDesign();
    QString soundAs, soundPassing;
    {
        RecordingCanvas cv(96, 96, kRect);
        reports::DrawDareRyoiki(sound, cv, kRect, 20.0, soundAs, soundPassing, 0, false);
    }
    ASSERT_FALSE(soundAs.isEmpty());

    // Beyond a few hundred the fit's sums of powers lose the digits the comparison to two
    // decimals needs, so only the drawing is bounded there.
    for (const double far : {150.0, 1000.0, 1e6, 1e308}) {
        SCOPED_TRACE(far);
        const bool sameDecision = far < 500;
        document::TLumivex doc = sound;
        auto &rec = doc.IHaigosekkei;
        rec.GoseiRyudo[2][11] = QString::number(far, 'g', 17);
        for (size_t L = 0; L < 3; ++L)
            rec.DareRyoikiAs[2][L] = QString::number(4.5 + 0.1 * (far - 20) + 0.3 * (1.0 - double(L)), 'g', 17);
        for (const int form : {0, 1}) {
            RecordingCanvas cv(96, 96, kRect);
            QString as, passing;
            reports::DrawDareRyoiki(doc, cv, kRect, 20.0, as, passing, form, false);
            EXPECT_LT(cv.ops(CanvasOp::Line).size(), 3 * (reports::charts_detail::CurveSegments + 2) + 400) << form;
            EXPECT_LT(cv.ops().size(), 12 * (reports::charts_detail::CurveSegments + 2) + 400) << form;
            if (form == 0 && sameDecision) {
                EXPECT_EQ(as, soundAs);
                EXPECT_EQ(passing, soundPassing);
            }
        }
    }

    // Three equal passings far up: the chart starts at the lowest of them.
    document::TLumivex doc = sound;
    for (size_t k = 0; k < 3; ++k)
        doc.IHaigosekkei.GoseiRyudo[k][11] = QStringLiteral("200000");
    RecordingCanvas cv(96, 96, kRect);
    QString as, passing;
    reports::DrawDareRyoiki(doc, cv, kRect, 20.0, as, passing, 0, false);
    EXPECT_LT(cv.ops().size(), 12 * (reports::charts_detail::CurveSegments + 2) + 400);
}

TEST_F(DecisionChartTest, AllPassingZeroDrawsWithoutPoint)
{
    document::TLumivex doc = decisionDesign();
    for (size_t k = 0; k < 3; ++k)
        doc.IHaigosekkei.GoseiRyudo[k][11].clear();
    RecordingCanvas cv(96, 96, kRect);
    QString a = QStringLiteral("x"), p = QStringLiteral("y");
    reports::DrawDareRyoiki(doc, cv, kRect, 20.0, a, p, 1, false);
    EXPECT_EQ(a, QStringLiteral("x"));
    EXPECT_EQ(p, QStringLiteral("y"));
    EXPECT_TRUE(cv.texts().contains(QStringLiteral("[バインダーがダレる領域]")));
}

} // namespace

namespace {

// Whether every drawing operation of the chart (not the right-hand scale's labels) was
// made while the canvas was clipped to `r`, and whether the clip is gone at the end.
struct ClipAudit {
    int unclipped = 0;
    int clipped = 0;
    bool clearedAtEnd = false;
};

ClipAudit auditClip(const RecordingCanvas &cv, const CanvasRect &r, const QStringList &freeTexts = {})
{
    ClipAudit a;
    bool on = false;
    CanvasRect current;
    for (const CanvasOp &op : cv.ops()) {
        if (op.kind == CanvasOp::Clip) {
            on = op.hasRect;
            current = op.rect;
            continue;
        }
        if (op.kind == CanvasOp::MoveTo || (op.kind == CanvasOp::Text && freeTexts.contains(op.text)))
            continue;
        if (on && current == r)
            ++a.clipped;
        else
            ++a.unclipped;
    }
    a.clearedAtEnd = !on;
    return a;
}

// A Cantabro loss far above the axis range, as a typing error would leave it: the
// chart's lines and markers stay inside the chart's rectangle on the page, while the
// right-hand scale keeps its labels (each once) at the rectangle's edge.
TEST(ChartClipTest, ChartsDrawInsideTheirRectangleOnAPage)
{
    zv::testing::IsolatedSettings settings;
    document::TLumivex doc = correlationDesign();
    doc.IHaigosekkei.KantaburoSiken[0].SikenData[1].HeikinSonsituryo = QStringLiteral("400");
    const CanvasRect chart{100, 200, 619, 534};
    const CanvasRect page{0, 0, 800, 1000};
    {
        RecordingCanvas cv(96, 96, page);
        reports::DrawKonkyozu(doc, cv, 0, 1, chart);
        QStringList labels;
        for (const QString &t : cv.texts())
            if (t.contains(QLatin1Char('(')))
                labels << t;
        ASSERT_FALSE(labels.isEmpty());
        for (const QString &l : labels)
            EXPECT_EQ(labels.count(l), 1) << l.toStdString();
        const ClipAudit a = auditClip(cv, chart, labels);
        EXPECT_EQ(a.unclipped, 0);
        EXPECT_GT(a.clipped, 10);
        EXPECT_TRUE(a.clearedAtEnd);
    }
    {
        RecordingCanvas cv(96, 96, page);
        QString as = QStringLiteral("5.0"), passing = QStringLiteral("14.0");
        reports::DrawDareRyoiki(doc, cv, chart, 20, as, passing, 0, true);
        const ClipAudit a = auditClip(cv, chart);
        EXPECT_EQ(a.unclipped, 0);
        EXPECT_TRUE(a.clearedAtEnd);
    }
    // A clip the caller set is narrowed and given back.
    {
        RecordingCanvas cv(96, 96, page);
        cv.setClipRect(CanvasRect{0, 0, 400, 1000});
        reports::DrawKonkyozu(doc, cv, 0, 1, chart);
        EXPECT_TRUE(cv.hasClip());
        EXPECT_EQ(cv.clipRect(), (CanvasRect{0, 0, 400, 1000}));
    }
}

} // namespace

namespace {

// A value far outside the range maps to a place far off the page but within int, so
// markers drawn a few units around it cannot overflow.
TEST(ChartMappingTest, FarValuesStayWithinInt)
{
    RecordingCanvas cv(96, 96, kRect);
    const ChartMapping M(cv, kRect, 0, 10, 0, 10);
    for (double v : {1e300, -1e300, 1e12, std::numeric_limits<double>::infinity()}) {
        EXPECT_LE(std::abs(M.PosX(v)), 1 << 28) << v;
        EXPECT_LE(std::abs(M.PosY(v)), 1 << 28) << v;
    }
    EXPECT_EQ(M.PosX(std::nan("")), 0);
    EXPECT_EQ(M.PosX(5) - M.PosX(0), (M.PosX(10) - M.PosX(0)) / 2);
}

} // namespace
