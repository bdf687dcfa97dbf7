#include "document/lumivex.h"
#include "harness/testenv.h"
#include "ownpreviewstandin.h"
#include "platform/error.h"
#include "platform/previewdocument.h"
#include "reports/previewsurface.h"
#include "reports/reportheights.h"
#include "reports/testsheets/daregraph.h"
#include "reports/testsheets/kantaburograph.h"
#include "reports/testsheets/resultsheets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <set>
#include <tuple>
#include <vector>

namespace zv {
namespace {

using platform::PreviewOp;

struct Sheet {
    platform::PreviewDocument pl{platform::TextMetrics::Synthetic};
    reports::PreviewSurface surface{pl};
    reports::ReportContext ctx;
    document::TLumivex doc;
    reports::ReportRun run{surface, doc, ctx};
    testing::IsolatedSettings settings;

    Sheet() { pl.BeginDoc(); }
    QStringList texts() const { return pl.Page(0).texts(); }
    // The text operations whose text is t, in drawing order.
    std::vector<const PreviewOp *> find(const QString &t) const
    {
        std::vector<const PreviewOp *> out;
        for (const PreviewOp *op : pl.Page(0).opsOf(PreviewOp::Text))
            if (op->text == t)
                out.push_back(op);
        return out;
    }
};

void fillDare(document::TIDareSiken &d, int rows, double from)
{
    for (int i = 0; i < rows; ++i) {
        d.SikenData[std::size_t(i)].AsRyo = QString::number(from + 0.5 * i, 'f', 1);
        d.SikenData[std::size_t(i)].Dare[5] = QString::number(0.1 * (i + 1), 'f', 2);
    }
}

// 5, 7 and 6 filled rows: seven rows of 3/7 cm labelled with the middle gradation's
// binder contents; the figures are numbered from N3.
TEST(DareResultList, RowsFollowTheGradationWithTheMostRows)
{
    Sheet s;
    auto &t = s.doc.IHaigosekkei.DareSiken;
    fillDare(t[0], 5, 3.0);
    fillDare(t[1], 7, 4.0);
    fillDare(t[2], 6, 5.0);
    reports::PrintHaisuiseiSikenKekkaDare(s.run, 3, 2, 4, 0.2, 0.5);
    const QStringList texts = s.texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("図－4　下方粒度")));
    EXPECT_TRUE(texts.contains(QStringLiteral("図－6　上方粒度")));
    EXPECT_TRUE(texts.contains(QStringLiteral("7.0")));  // the middle gradation's 7th row
    EXPECT_FALSE(texts.contains(QStringLiteral("3.0"))); // the lower gradation's contents are not labels
    const auto last = s.find(QStringLiteral("7.0"));
    ASSERT_EQ(last.size(), 1u);
    // Row 6 of 3/7 cm from 3.6 cm below the section's top (0.5 cm).
    EXPECT_NEAR(last[0]->rect.top, (0.5 + 3.6 + 6 * 3.0 / 7) * 100, 1.0);
    EXPECT_NEAR(last[0]->rect.bottom - last[0]->rect.top, 300.0 / 7, 1.0);
}

// A filled row after an empty one is listed (rows up to the last filled one).
TEST(DareResultList, AFilledRowAfterAGapIsListed)
{
    Sheet s;
    auto &d = s.doc.IHaigosekkei.DareSiken[1];
    d.SikenData[0].AsRyo = QStringLiteral("4.0");
    d.SikenData[3].AsRyo = QStringLiteral("5.5");
    d.SikenData[3].Dare[5] = QStringLiteral("0.42");
    reports::PrintHaisuiseiSikenKekkaDare(s.run, 1, 1, 1, 0.2, 0.5);
    EXPECT_TRUE(s.texts().contains(QStringLiteral("5.5")));
    EXPECT_TRUE(s.texts().contains(QStringLiteral("0.42")));
}

// Without a filled row the graph draws its background and frame: no scale labels and
// no curve.
TEST(DareGraph, NoRowsDrawsBackgroundAndFrameOnly)
{
    Sheet s;
    s.surface.setFontSize(10);
    reports::DrawDareGraph(s.run, 0, 3.2, 8.2, 12.5, 13.0);
    const platform::PreviewPage &page = s.pl.Page(0);
    EXPECT_TRUE(page.opsOf(PreviewOp::Text).empty());
    EXPECT_TRUE(page.opsOf(PreviewOp::Polyline).empty());
    EXPECT_FALSE(page.ops.empty());
    EXPECT_DOUBLE_EQ(s.surface.fontSize(), 10);
}

// A stored position far outside any range still draws and returns.
TEST(DareGraph, HugeStoredPositionsDoNotEndTheReport)
{
    Sheet s;
    auto &d = s.doc.IHaigosekkei.DareSiken[0];
    fillDare(d, 3, 4.0);
    d.GraphPosX[1] = 1e300;
    d.GraphPosY[1] = -1e300;
    d.LinePosX = {4.5, 1e300, 5.5};
    d.LinePosY = {0.1, 1e300, 0.5};
    reports::DrawDareGraph(s.run, 0, 3.2, 8.2, 12.5, 13.0);
    EXPECT_FALSE(s.pl.Page(0).ops.empty());
}

// The lowest curve point 0.3 % drain-down at 0.3 % binder: neither axis starts below 0,
// and both renderers draw the same scales.
TEST(DareGraph, AxesStartAtZeroOnBothRenderers)
{
    std::set<std::pair<QString, int>> labels[2];
    for (const bool own : {false, true}) {
        Sheet s;
        auto &d = s.doc.IHaigosekkei.DareSiken[0];
        fillDare(d, 3, 4.0);
        d.GraphPosX = {0.3, 4.5, 5.0};
        d.GraphPosY = {0.3, 0.5, 0.9};
        OwnPreviewStandIn standIn(s.pl);
        reports::ReportRun run{own ? static_cast<reports::SheetSurface &>(standIn) : s.surface, s.doc, s.ctx};
        run.PL.setFontSize(10);
        reports::DrawDareGraph(run, 0, 3.2, 8.2, 12.5, 13.0);
        for (const PreviewOp *op : s.pl.Page(0).opsOf(PreviewOp::Text))
            labels[own].insert({op->text, op->rect.top});
    }
    EXPECT_EQ(labels[0], labels[1]);
    QStringList texts;
    for (const auto &[text, top] : labels[0])
        texts << text;
    // Both scales begin at 0: "0.0" drain-down and "0" binder content.
    EXPECT_TRUE(texts.contains(QStringLiteral("0.0")) && texts.contains(QStringLiteral("0")))
        << texts.join(' ').toStdString();
}

// A row whose binder content or mean drain-down is no number ("x", "-") has no point:
// the chart of a test holding one, with the markers an earlier version stored for every
// row with a binder content, draws exactly what the test without that row draws (not a
// point at 0 % binder or 0 % drain-down, nor the scales that would reach it).
TEST(DareGraph, ARowThatIsNoNumberHasNoPoint)
{
    const auto drawn = [](const document::TIDareSiken &d) {
        Sheet s;
        s.doc.IHaigosekkei.DareSiken[0] = d;
        s.surface.setFontSize(10);
        reports::DrawDareGraph(s.run, 0, 3.2, 8.2, 12.5, 13.0);
        std::vector<std::tuple<int, QList<QPoint>, QString>> ops;
        for (const PreviewOp &op : s.pl.Page(0).ops)
            ops.emplace_back(int(op.kind), op.points, op.text);
        return ops;
    };
    document::TIDareSiken without;
    fillDare(without, 2, 4.0); // 4.0: 0.10 and 4.5: 0.20
    without.GraphPosX = {4.0, 4.5};
    without.GraphPosY = {0.15, 0.20};
    for (const auto &[asRyo, mean] : {std::pair{"x", "0.30"}, std::pair{"5.0", "x"}, std::pair{"5.0", "-"}}) {
        SCOPED_TRACE(std::string(asRyo) + " / " + mean);
        document::TIDareSiken with;
        with.SikenData[0] = without.SikenData[0];
        with.SikenData[1] = without.SikenData[1];
        with.SikenData[2].AsRyo = QString::fromLatin1(asRyo);
        with.SikenData[2].Dare[5] = QString::fromLatin1(mean);
        // The markers as stored when the row was plotted at 0: in chart order by binder
        // content, "x" first.
        if (std::string(asRyo) == "x") {
            with.GraphPosX = {0, 4.0, 4.5};
            with.GraphPosY = {0.30, 0.15, 0.20};
        } else {
            with.GraphPosX = {4.0, 4.5, 5.0};
            with.GraphPosY = {0.15, 0.20, 0};
        }
        EXPECT_EQ(drawn(with), drawn(without));
    }
}

TEST(KantaburoResultTable, VoidsComeFromTheDensityTestOnlyForExactlyItsName)
{
    const std::pair<const char *, const char *> cases[] = {
        {"密度試験", "18.5 "}, {"", "21.0 "}, {"密度試験 ", "21.0 "}, {"カンタブロ", "21.0 "}};
    for (const auto &[check, shown] : cases) {
        Sheet s;
        auto &rec = s.doc.IHaigosekkei;
        rec.KantaburoSikenkekka_MitudoSikenKugekiCheck = QString::fromUtf8(check);
        rec.KantaburoSiken[0].SikenData[0].AsRyo = QStringLiteral("5.0");
        rec.KantaburoSiken[0].SikenData[0].Kugekiritu = QStringLiteral("21.0");
        rec.KantaburoSiken[0].SikenData[0].HeikinSonsituryo = QStringLiteral("12.3");
        rec.MitudoSiken_Data[0][0].KugekiRitsu = QStringLiteral("18.5");
        reports::PrintHaisuiseiSikenKekkakantaburo(s.run, 5, 6, 0, 0.2, 0.5);
        EXPECT_TRUE(s.texts().contains(QString::fromUtf8(shown))) << check;
        EXPECT_TRUE(s.texts().contains(QStringLiteral("12.3 ")));
    }
}

TEST(KantaburoResultTable, RowsOfTheLongestTestAndTheLowTemperatureWording)
{
    Sheet s;
    s.doc.Teion = true;
    auto &tests = s.doc.IHaigosekkei.KantaburoSiken;
    const int counts[3] = {4, 5, 5};
    for (int g = 0; g < 3; ++g)
        for (int r = 0; r < counts[g]; ++r)
            tests[std::size_t(g)].SikenData[std::size_t(r)].AsRyo = QString::number(4.0 + 0.5 * r, 'f', 1);
    s.doc.IHaigosekkei.KantaburoSikenkekkaBikou = QStringLiteral("一行目\t二行目\t");
    reports::PrintHaisuiseiSikenKekkakantaburo(s.run, 5, 6, 0, 0.2, 0.5);
    const QStringList t = s.texts();
    EXPECT_TRUE(t.contains(QStringLiteral("5）低温カンタブロ試験結果及び空隙率")));
    EXPECT_TRUE(t.contains(QStringLiteral("表－6　空隙率測定及び低温カンタブロ試験結果")));
    // Five rows of 0.4 cm: the middle gradation's fifth content sits in its block's
    // last row, 4.4 + 2 + 4 × 0.4 cm below the section's top.
    const auto six = s.find(QStringLiteral("6.0"));
    ASSERT_EQ(six.size(), 2u);
    EXPECT_NEAR(six[0]->rect.top, (0.5 + 4.4 + 2 + 1.6) * 100, 1.0);
    const auto second = s.find(QStringLiteral("二行目"));
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NEAR(second[0]->rect.top, (0.5 + 1.0) * 100, 1.0);
}

TEST(DecidedMixTable, TestsListedAfterTheRemarkByFlags)
{
    Sheet s;
    s.doc.IHaigosekkei.KetteihaigoBikou = QStringLiteral("決定配合は以下のとおり。\t");
    s.ctx.PrintCheck[10] = true;
    s.ctx.PrintCheck[12] = true;
    reports::PrintHaisuiseiSikenKekkaKetteiHaigo(s.run, 8, 7, 0, 0.2, 0.5);
    const auto cantabro = s.find(QStringLiteral("・カンタブロ試験"));
    const auto wheel = s.find(QStringLiteral("・ホイールトラッキング試験"));
    ASSERT_EQ(cantabro.size(), 1u);
    ASSERT_EQ(wheel.size(), 1u);
    EXPECT_NEAR(cantabro[0]->rect.top, (0.5 + 3.6) * 100, 1.0);
    EXPECT_NEAR(wheel[0]->rect.top, (0.5 + 4.0) * 100, 1.0);
    EXPECT_TRUE(s.find(QStringLiteral("・マーシャル安定度試験")).empty());

    // Text after the last tab is a line of its own; the tests follow it.
    Sheet t;
    t.doc.IHaigosekkei.KetteihaigoBikou = QStringLiteral("一行目\t書き足した行");
    t.ctx.PrintCheck[9] = true;
    reports::PrintHaisuiseiSikenKekkaKetteiHaigo(t.run, 8, 7, 0, 0.2, 0.5);
    ASSERT_EQ(t.find(QStringLiteral("書き足した行")).size(), 1u);
    EXPECT_NEAR(t.find(QStringLiteral("・マーシャル安定度試験"))[0]->rect.top, (0.5 + 4.0) * 100, 1.0);

    // No remark, no list.
    Sheet u;
    u.ctx.PrintCheck.fill(true);
    reports::PrintHaisuiseiSikenKekkaKetteiHaigo(u.run, 8, 7, 0, 0.2, 0.5);
    EXPECT_TRUE(u.find(QStringLiteral("・マーシャル安定度試験")).empty());
}

// A remark of n TAB-ended lines.
QString remarkOf(int n)
{
    QString t;
    for (int i = 1; i <= n; ++i)
        t += QStringLiteral("備考%1\t").arg(i);
    return t;
}

// A result section's remark that its space holds leaves the section as it was; each
// further line moves what follows the remark 0.4 cm down, and the section's height grows
// by as much, so that the next section starts below it.
TEST(ResultSections, ALongRemarkPushesWhatFollowsItDown)
{
    using Draw = void (*)(reports::ReportRun &, double);
    using Height = double (*)(reports::ReportRun &, double);
    struct Case {
        const char *name;
        QString document::TIHaigoSekkei::*remark;
        int room;
        Draw draw;
        Height height;
        QString follows; // the first text after the remark
    };
    const Case cases[] = {
        {"Cantabro results", &document::TIHaigoSekkei::KantaburoSikenkekkaBikou, reports::KantaburoKekkaRemarkRoom,
         [](reports::ReportRun &r, double Y) { reports::PrintHaisuiseiSikenKekkakantaburo(r, 5, 6, 0, 0.2, Y); },
         reports::GetHaisuiseiSikenKekkaKantaburoHeight, QStringLiteral("表－6　空隙率測定及びカンタブロ試験結果")},
        {"correlation", &document::TIHaigoSekkei::SoukanzuBikou, reports::CorrelationRemarkRoom,
         [](reports::ReportRun &r, double Y) { reports::PrintHaisuiseiSikenKekkakantaburoGraph(r, 6, 0, 6, 0.2, Y); },
         reports::GetHaisuiseiSikenKekkaKantaburoGraphHeight, QStringLiteral("図－6　下方粒度　相関図")},
        {"decision basis", &document::TIHaigoSekkei::KonkyozuBikou, reports::DecisionRemarkRoom,
         [](reports::ReportRun &r, double Y) { reports::PrintHaisuiseiSikenKekkaKetteiKonkyozu(r, 7, 0, 9, 0.2, Y); },
         reports::GetHaisuiseiSikenKekkaKetteiKonkyozuHeight, QStringLiteral("図－9　決定根拠図")},
        {"summary", &document::TIHaigoSekkei::SikenKekkaMatomeBikou, reports::SummaryRemarkRoom,
         [](reports::ReportRun &r, double Y) { reports::PrintHaisuiseiSikenKekkaSonota(r, 16, 0, 0.2, Y); },
         reports::GetHaisuiseiSikenKekkaSonotaHeight,
         QStringLiteral("を本混合物の室内決定配合とし、結果をもとに現場配合試験を行います。")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        double top[2] = {0, 0}, height[2] = {0, 0};
        for (int extra : {0, 3}) {
            Sheet s;
            s.doc.IHaigosekkei.*c.remark = remarkOf(c.room + extra);
            c.draw(s.run, 0.5);
            const auto follows = s.find(c.follows);
            ASSERT_EQ(follows.size(), 1u);
            EXPECT_EQ(s.pl.PageCount(), 1);
            top[extra ? 1 : 0] = follows[0]->rect.top;
            height[extra ? 1 : 0] = c.height(s.run, 0.5) - 0.5;
            ASSERT_EQ(s.find(QStringLiteral("備考%1").arg(c.room + extra)).size(), 1u);
            EXPECT_LE(s.find(QStringLiteral("備考%1").arg(c.room + extra))[0]->rect.bottom, follows[0]->rect.top);
        }
        EXPECT_NEAR(top[1] - top[0], 1.2 * 100, 1.0);
        EXPECT_NEAR(height[1] - height[0], 1.2, 1e-9);
    }
}

// A decided-mix remark longer than the section's height grows it by the lines beyond
// the ten its height holds, the listed tests counted.
TEST(DecidedMixTable, HeightGrowsWithTheRemarkAndTheTests)
{
    Sheet s;
    s.ctx.PrintCheck[9] = true;
    s.ctx.PrintCheck[11] = true;
    s.doc.IHaigosekkei.KetteihaigoBikou = remarkOf(8);
    EXPECT_DOUBLE_EQ(reports::GetHaisuiseiSikenKekkaKetteiHaigoHeight(s.run, 1.0), 1.0 + 7.5);
    s.doc.IHaigosekkei.KetteihaigoBikou = remarkOf(12);
    EXPECT_NEAR(reports::GetHaisuiseiSikenKekkaKetteiHaigoHeight(s.run, 1.0), 1.0 + 7.5 + 0.4 * 4, 1e-9);
}

TEST(ResultStatements, LimitsOnlyWhenTheyAreGiven)
{
    struct Case {
        std::function<void(document::TIHaigoSekkei &)> fill;
        std::function<void(reports::ReportRun &)> draw;
        const char *result;
        const char *limit; // "" when none is printed
    };
    const Case cases[] = {
        {[](auto &rec) { rec.TeionKantaburoSiken.SikenData[0].HeikinSonsituryo = "14.5"; },
         [](auto &r) { reports::PrintHaisuiseiSikenKekkaTeionKantaburo(r, 1, 1, 0.2, 0.5); },
         "カンタブロ損失量＝　14.5％", ""},
        {[](auto &rec) { rec.LabelingSikenKikaku = "1.3"; },
         [](auto &r) { reports::PrintHaisuiseiSikenKekkaTeionKantaburo(r, 1, 1, 0.2, 0.5); }, "カンタブロ損失量＝　％",
         "（規格値＝20％以下）"},
        {[](auto &rec) {
             rec.WheelTrackingSiken = "5250";
             rec.WheelTrackingSikenKikaku = "3000";
             rec.WheelTrackingSikenKikakuType = "程度";
         },
         [](auto &r) { reports::PrintHaisuiseiSikenKekkaWheelTracking(r, 1, 0.2, 0.5); },
         "動的安定度（DS）＝　5250回/㎜", "（規格値＝3000回/㎜程度）"},
        {[](auto &rec) {
             rec.WheelTrackingSiken = "5250";
             rec.WheelTrackingSikenKikaku = "3000";
         },
         [](auto &r) { reports::PrintHaisuiseiSikenKekkaWheelTracking(r, 1, 0.2, 0.5); },
         "動的安定度（DS）＝　5250回/㎜", "（規格値＝3000回/㎜以上）"},
        {[](auto &rec) { rec.WheelTrackingSiken = "5250"; },
         [](auto &r) { reports::PrintHaisuiseiSikenKekkaWheelTracking(r, 1, 0.2, 0.5); },
         "動的安定度（DS）＝　5250回/㎜", ""},
        {[](auto &rec) {
             rec.LabelingSiken = "0.82";
             rec.LabelingSikenKikaku = "1.3";
         },
         [](auto &r) { reports::PrintHaisuiseiSikenKekkaLabeling(r, 1, 0.2, 0.5); }, "すりへり量＝　0.82c㎡",
         "（規格値＝1.3c㎡以下）"},
        {[](auto &rec) { rec.SinTousuiryou = "1050"; },
         [](auto &r) { reports::PrintHaisuiseiSintoSuiSiken(r, 1, 0.2, 0.5); }, "浸透水量＝　1050ml", ""},
    };
    int i = 0;
    for (const Case &c : cases) {
        Sheet s;
        c.fill(s.doc.IHaigosekkei);
        c.draw(s.run);
        const QStringList t = s.texts();
        EXPECT_TRUE(t.contains(QString::fromUtf8(c.result))) << i;
        const QString limit = QString::fromUtf8(c.limit);
        bool anyLimit = false;
        for (const QString &text : t)
            anyLimit = anyLimit || text.startsWith(QStringLiteral("（規格値"));
        if (limit.isEmpty())
            EXPECT_FALSE(anyLimit) << i;
        else
            EXPECT_TRUE(t.contains(limit)) << i;
        for (const auto *op : s.find(limit))
            EXPECT_EQ(op->font.color, platform::BgrColor(0x0000FF)) << i;
        ++i;
    }
}

TEST(ResultStatements, PermeabilityMantissaAndExponent)
{
    const std::tuple<const char *, const char *, const char *> cases[] = {
        {"0.03", "3.00", "-2"}, {"0.5", "5.00", "-1"}, {"0.01", "1.00", "-2"},  {"25", "2.50", "1"},
        {"1", "10.00", "-1"},   {"10", "10.00", "0"},  {"9.996", "10.00", "0"}, {"", "", ""},
        {"abc", "", ""},        {"-0.5", "", ""},
    };
    for (const auto &[in, mantissa, exponent] : cases) {
        const reports::K15Text k = reports::K15MantissaExponent(QString::fromUtf8(in));
        EXPECT_EQ(k.mantissa, QString::fromUtf8(mantissa)) << in;
        EXPECT_EQ(k.exponent, QString::fromUtf8(exponent)) << in;
    }
    Sheet s;
    reports::PrintHaisuiseiSikenKekkaTousui(s.run, 12, 1, 0.2, 0.5);
    EXPECT_TRUE(s.texts().contains(QStringLiteral(" × 10 "))); // empty mean: no mantissa
    EXPECT_TRUE(s.texts().contains(QStringLiteral("（規格値＝1.0×10")));
}

TEST(CorrelationSheet, LegendFollowsTheTargetVoidRatio)
{
    Sheet s;
    s.doc.MKugeki = QStringLiteral("20");
    double Y = 0.5;
    reports::PrintHaisuiseiSikenKekkakantaburoGraph(s.run, 6, 1, 6, 0.2, Y);
    const QStringList t = s.texts();
    for (const char *v : {"　空隙率 21.0%", "　空隙率 20.0%", "　空隙率 19.0%"}) // one legend per block
        EXPECT_EQ(t.count(QString::fromUtf8(v)), 3) << v;
    for (const char *v :
         {"図－6　下方粒度　相関図", "図－8　上方粒度　相関図", "6）ダレ試験・カンタブロ試験及び空隙率における相関図"})
        EXPECT_EQ(t.count(QString::fromUtf8(v)), 1) << v;
    EXPECT_DOUBLE_EQ(Y, 0.5);
}

TEST(DecisionSheet, LegendFromTheStoredLevelsAndTheDesignUnchanged)
{
    Sheet s;
    auto &rec = s.doc.IHaigosekkei;
    rec.DareRyoikiKugeki[0] = {QStringLiteral("19.0"), QString(), QStringLiteral("21.0")};
    rec.KetteiHaigoAs = QStringLiteral("5.0");
    rec.KetteiHaigoTuuka = QStringLiteral("14.6");
    const document::TIHaigoSekkei before = rec;
    reports::PrintHaisuiseiSikenKekkaKetteiKonkyozu(s.run, 7, 1, 9, 0.2, 0.5);
    const QStringList t = s.texts();
    EXPECT_TRUE(t.contains(QStringLiteral("空隙19.0％")));
    EXPECT_TRUE(t.contains(QStringLiteral("空隙％")));
    EXPECT_TRUE(t.contains(QStringLiteral("図－9　決定根拠図")));
    EXPECT_TRUE(s.doc.IHaigosekkei == before);
}

using document::TIKantaburoSiken;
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

// The three trial charts share the largest spread of stored losses among the
// gradations, each centred on its own centre rounded to a whole number; X is widened by
// 0.2 and neither axis starts below 0.
TEST(KantaburoChart, TrialGradationsShareOneYSpan)
{
    testing::IsolatedSettings settings;
    // Spreads 4.4, 6.0 and 2.0: all three charts are 6 + 2 high.
    document::TIHaigoSekkei rec;
    fill(rec.KantaburoSiken[0], {{"4.0", "14", 4.0, 14.6}, {"4.5", "12", 4.5, 12.0}, {"5.0", "10", 5.0, 10.2}});
    fill(rec.KantaburoSiken[1], {{"5.5", "26", 5.5, 26.0}, {"6.0", "20", 6.0, 20.0}});
    fill(rec.KantaburoSiken[2], {{"3.0", "7", 3.0, 7.0}, {"3.5", "5", 3.5, 5.0}});
    // A single row (no spread of its own) and a gradation without rows: the lower
    // gradation's 4.4 is the span.
    document::TIHaigoSekkei few;
    few.KantaburoSiken[0] = rec.KantaburoSiken[0];
    fill(few.KantaburoSiken[1], {{"4.8", "1.5", 4.8, 1.5}});
    const struct {
        const document::TIHaigoSekkei &rec;
        int N;
        Ranges expected;
        const char *what;
    } cases[] = {
        // centre 12.4 -> 12: 12 -/+ 3 -/+ 1; X 4.0 - 0.2 .. 5.0 + 0.2
        {rec, 0, {3, 3.8, 5.2, 8, 16}, "lower"},
        {rec, 1, {2, 5.3, 6.2, 19, 27}, "middle"},
        {rec, 2, {2, 2.8, 3.7, 2, 10}, "upper"},
        // 12 -/+ 2.2 -/+ 1
        {few, 0, {3, 3.8, 5.2, 8.8, 15.2}, "lower of few"},
        // centre 1.5 -> 2: 2 - 3.2 is below 0, so 0 .. 2 + 3.2
        {few, 1, {1, 4.6, 5.0, 0, 5.2}, "single row"},
        // no rows: the ranges start from 100000 (smallest) and 0 (largest)
        {few, 2, {0, 99999.8, 0.2, 49996.8, 50003.2}, "no rows"},
    };
    for (const auto &c : cases)
        expectRanges(reports::KantaburoChartOf(c.rec, c.N), c.expected, c.what);

    // Rows without stored positions: X from 0 to 0.2, Y from 0 to half the span + 1.
    fill(few.KantaburoSiken[2], {{"4.0", "9", 0, 0}, {"5.0", "7", 0, 0}});
    expectRanges(reports::KantaburoChartOf(few, 2), {2, 0, 0.2, 0, 3.2}, "unplaced");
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
    fill(rec.KantaburoSiken[1],
         {{"5.0", "10", 0, 11}, {"4.0", "20", 4.1, 0}, {"5.5", "8", 5.4, 7.5}, {"4.5", "15", 4.6, 14}});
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

// What a page shows of a drawing: each operation's kind, points and text.
std::vector<std::tuple<int, QList<QPoint>, QString>> drawn(const platform::PreviewPage &page)
{
    std::vector<std::tuple<int, QList<QPoint>, QString>> out;
    for (const PreviewOp &op : page.ops)
        out.emplace_back(int(op.kind), op.points, op.text);
    return out;
}

// A row whose specimens were not weighed after the test (no mean loss) gives no point,
// not one at 0 %, and no part of the curve or the ranges: the record draws what the same
// record without that row draws.  The stored positions (the sheet's markers) belong to
// the measured rows, in binder-content order.  A stored loss that is no number ("x")
// or the lone "-" is no loss either.
TEST(KantaburoChart, ARowWithoutItsLossHasNoPoint)
{
    const struct Case {
        const char *what;
        bool decided;
        std::vector<int> unmeasured;
        const char *unmeasuredLoss = ""; // the text of their loss
    } cases[] = {
        {"a middle row", false, {1}},
        {"the last row", false, {3}},
        {"the first and the last row", false, {0, 3}},
        {"a middle row of the decided mix", true, {2}},
        {"a middle row whose loss is no number", false, {1}, "x"},
        {"the first and the last row, their losses no number", false, {0, 3}, "x"},
        {"the last row of the decided mix, its loss no number", true, {3}, "x"},
        {"a middle row whose loss is \"-\"", false, {1}, "-"},
    };
    const char *asRyo[] = {"4.0", "4.5", "5.0", "5.5"};
    const char *loss[] = {"20", "14", "11", "10"};
    const double binder[] = {4.0, 4.5, 5.0, 5.5};
    const double marker[] = {20.5, 14, 11, 10.2};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Sheet half, reference;
        TIKantaburoSiken &h =
            c.decided ? half.doc.IHaigosekkei.TeionKantaburoSiken : half.doc.IHaigosekkei.KantaburoSiken[0];
        TIKantaburoSiken &r =
            c.decided ? reference.doc.IHaigosekkei.TeionKantaburoSiken : reference.doc.IHaigosekkei.KantaburoSiken[0];
        std::size_t measured = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            const bool has = std::find(c.unmeasured.begin(), c.unmeasured.end(), int(i)) == c.unmeasured.end();
            h.SikenData[i].AsRyo = QString::fromLatin1(asRyo[i]);
            h.SikenData[i].HeikinSonsituryo = QString::fromLatin1(has ? loss[i] : c.unmeasuredLoss);
            if (!has)
                continue;
            r.SikenData[measured].AsRyo = QString::fromLatin1(asRyo[i]);
            r.SikenData[measured].HeikinSonsituryo = QString::fromLatin1(loss[i]);
            for (TIKantaburoSiken *t : {&h, &r}) {
                t->GraphPosX[measured] = binder[i];
                t->GraphPosY[measured] = marker[i];
            }
            ++measured;
        }
        for (TIKantaburoSiken *t : {&h, &r}) {
            t->LinePosX = {4.1, 4.8, 5.4};
            t->LinePosY = {19, 12, 10.2};
        }
        const reports::KantaburoChart a =
            c.decided ? reports::TeionKantaburoChartOf(h) : reports::KantaburoChartOf(half.doc.IHaigosekkei, 0);
        const reports::KantaburoChart b =
            c.decided ? reports::TeionKantaburoChartOf(r) : reports::KantaburoChartOf(reference.doc.IHaigosekkei, 0);
        EXPECT_EQ(a.Count, int(measured));
        EXPECT_EQ(a.PVal, b.PVal);
        EXPECT_EQ(a.TVal, b.TVal);
        expectRanges(a, {b.Count, b.XMin, b.XMax, b.YMin, b.YMax}, c.what);
        for (const TGraphPoint &p : a.PVal)
            EXPECT_GT(p.Y, 0);

        for (Sheet *s : {&half, &reference}) {
            s->surface.setFontSize(10);
            s->surface.setPenWidth({1, 1});
            if (c.decided)
                reports::DrawTeionKantaburoGraph(s->run, 3, 8, 13, 14);
            else
                reports::DrawKantaburoGraph(s->run, 0, 3, 8, 13, 14);
        }
        EXPECT_EQ(drawn(half.pl.Page(0)), drawn(reference.pl.Page(0)));
        EXPECT_TRUE(half.texts().contains(QStringLiteral("最小バインダ量= 4.8")));
    }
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

// The chart is drawn inside its box with the minimum binder content at the intersection
// of the straight lines; the font size is put back and the pen left at the frame width.
// A test without rows draws nothing.
TEST(KantaburoGraph, DrawsTheMinimumBinderContentInsideItsBox)
{
    for (bool decided : {false, true}) {
        Sheet p;
        TIKantaburoSiken &t = decided ? p.doc.IHaigosekkei.TeionKantaburoSiken : p.doc.IHaigosekkei.KantaburoSiken[0];
        fill(t, {{"4.0", "20", 4.0, 20}, {"4.5", "14", 4.5, 14}, {"5.0", "11", 5.0, 11}, {"5.5", "10", 5.5, 10}});
        t.LinePosX = {4.1, 4.8, 5.4};
        t.LinePosY = {19, 12, 10.2};
        p.surface.setFontSize(10);
        p.surface.setPenWidth({1, 1});
        if (decided) {
            reports::DrawKantaburoGraph(p.run, 0, 3, 8, 13, 14); // no rows
            EXPECT_TRUE(p.pl.Page(0).ops.empty());
            reports::DrawTeionKantaburoGraph(p.run, 3, 8, 13, 14);
        } else {
            reports::DrawTeionKantaburoGraph(p.run, 3, 8, 13, 14); // no rows
            EXPECT_TRUE(p.pl.Page(0).ops.empty());
            reports::DrawKantaburoGraph(p.run, 0, 3, 8, 13, 14);
        }
        const QStringList texts = p.pl.Page(0).texts();
        EXPECT_TRUE(texts.contains(QStringLiteral("最小バインダ量= 4.8"))) << decided << texts.join('|').toStdString();
        int crossLines = 0;
        for (const PreviewOp *op : p.pl.Page(0).opsOf(PreviewOp::Line))
            crossLines += op->pen.color == platform::clRed;
        EXPECT_GE(crossLines, 2) << decided; // the two straight lines
        const platform::CanvasRect box = p.surface.deviceRect(3, 8, 13, 14);
        for (const PreviewOp &op : p.pl.Page(0).ops)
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
