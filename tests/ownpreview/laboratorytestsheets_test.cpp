#include "document/lumivex.h"
#include "forwardingsurface.h"
#include "harness/goldenpages.h"
#include "harness/testenv.h"
#include "ownpreview/ownpreviewexport.h"
#include "ownpreview/ownpreviewsurface.h"
#include "ownpreview/prevx.h"
#include "ownpreviewfixture.h"
#include "platform/datetime.h"
#include "platform/previewdocument.h"
#include "platform/previewexport.h"
#include "reports/previewsurface.h"
#include "reports/reportfixture.h"
#include "reports/testsheets/laboratorysheets.h"
#include "reports/volumemethodpages.h"
#include "support/gradationchart.h"
#include "support/usersettings.h"
#include "textlog.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QFileInfo>

#include <cmath>
#include <functional>
#include <memory>
#include <set>

using namespace zv;
using platform::PreviewOp;
using reports::Renderer;

namespace {

// A surface that passes everything on and keeps what the sheet asked for in report
// centimetres: every text with its box, mode and page, every rectangle, and the pen of
// every line.
class Recorder final : public zv::testing::ForwardingSurface {
public:
    struct Text {
        QString text;
        reports::Align mode;
        double x1, y1, x2, y2;
        int page;
    };
    struct Line {
        double x1, y1, x2, y2;
        reports::PenWidths pen;
        platform::PenStyle style;
        int page;
    };
    struct Rect {
        double x1, y1, x2, y2;
        int page;
    };
    std::vector<Text> texts;
    std::vector<Line> lines;
    std::vector<Rect> rects;

    explicit Recorder(reports::SheetSurface &s) : ForwardingSurface(s) {}

    // The texts equal to t (blanks kept), in drawing order.
    std::vector<Text> find(const QString &t) const
    {
        std::vector<Text> out;
        for (const Text &x : texts)
            if (x.text == t)
                out.push_back(x);
        return out;
    }
    bool has(const QString &t, int page = -1) const
    {
        for (const Text &x : texts)
            if (x.text == t && (page < 0 || x.page == page))
                return true;
        return false;
    }
    bool framed(int page) const
    {
        for (const Rect &r : rects)
            if (r.page == page && r.x1 == 0 && r.y1 == 0 && r.x2 == 16.9 && r.y2 == 25.9)
                return true;
        return false;
    }

    void text(const QString &t, reports::Align mode, double x1, double y1, double x2, double y2, int v) override
    {
        texts.push_back({t, mode, x1, y1, x2, y2, m.pageCount() - 1});
        m.text(t, mode, x1, y1, x2, y2, v);
    }
    void wrappedText(const QString &t, reports::Align mode, double x1, double y1, double x2, double y2, int v) override
    {
        texts.push_back({t, mode, x1, y1, x2, y2, m.pageCount() - 1});
        m.wrappedText(t, mode, x1, y1, x2, y2, v);
    }
    void rect(double a, double b, double c, double d) override
    {
        rects.push_back({a, b, c, d, m.pageCount() - 1});
        m.rect(a, b, c, d);
    }
    void line(double a, double b, double c, double d) override
    {
        lines.push_back({a, b, c, d, pen, style, m.pageCount() - 1});
        m.line(a, b, c, d);
    }
    void setPenWidth(reports::PenWidths w) override
    {
        pen = w;
        m.setPenWidth(w);
    }
    void setPenStyle(platform::PenStyle st) override
    {
        style = st;
        m.setPenStyle(st);
    }

private:
    reports::PenWidths pen;
    platform::PenStyle style = platform::PenStyle::Solid;
};

// One sheet drawn on one renderer: the recorded pages, and what the sheet asked for.
struct Drawn {
    platform::PreviewDocument pl;
    reports::PreviewSurface plSurface{pl};
    ownpreview::TPrevX prev;
    ownpreview::OwnPreviewSurface ownSurface{prev};
    Renderer renderer;
    Recorder rec;

    // Synthetic text metrics for tests; the installed fonts' for a document to look at.
    explicit Drawn(Renderer which, platform::TextMetrics metrics = platform::TextMetrics::Synthetic)
        : pl(metrics), prev(metrics), renderer(which),
          rec(which == Renderer::Preview ? static_cast<reports::SheetSurface &>(plSurface)
                                         : static_cast<reports::SheetSurface &>(ownSurface))
    {
        pl.BeginDoc();
        pl.SetPrintMargins(-1.0f, -1.0f);
        prev.BeginDoc();
        ownSurface.setPrintMargins(-1.0f, -1.0f);
    }
    int pages() const { return renderer == Renderer::Preview ? pl.PageCount() : prev.PageCount(); }
    const platform::PreviewPage &page(int i) const { return renderer == Renderer::Preview ? pl.Page(i) : prev.Page(i); }
};

using Draw = std::function<void(reports::ReportRun &)>;

// A small design with named materials, drawn by `draw` on both renderers.
struct Bench {
    ownpreview::testing::ScriptedPrinterGuard printer;
    zv::testing::IsolatedSettings settings;
    document::TLumivex doc;
    reports::ReportContext ctx;

    Bench() { doc.PrintName = QStringLiteral("排水性混合物（13）"); }

    std::unique_ptr<Drawn> draw(Renderer which, const Draw &d)
    {
        auto out = std::make_unique<Drawn>(which);
        reports::ReportRun run{out->rec, doc, ctx};
        d(run);
        return out;
    }
};

constexpr Renderer kBoth[] = {Renderer::Preview, Renderer::OwnPreview};

const char *name(Renderer r)
{
    return r == Renderer::Preview ? "preview component" : "own preview";
}

void fillDare(document::TIDareSikenData &row, const QString &asRyo)
{
    row.AsRyo = asRyo;
    for (int k = 0; k < 5; ++k)
        row.Ukezara[std::size_t(k)] = QStringLiteral("352.%1").arg(k);
    row.Dare[5] = QStringLiteral("0.12");
}

void dareSheet(reports::ReportRun &r, int N = 0)
{
    reports::PrintHaisuiseiDareSikenForm(r, N, 0.2, 0.5);
    reports::PrintHaisuiseiDareSikenData(r, N, 0.2, 0.5);
}

// Five filled binder contents fill one page; a sixth continues on a page that repeats
// the form, the header and the graph but not the remarks, draws no page frame, and
// puts the sixth content into the first block.
TEST(DrainDownSheet, SixthBinderContentStartsAnUnframedPageWithoutRemarks)
{
    for (Renderer which : kBoth) {
        SCOPED_TRACE(name(which));
        for (int filled : {5, 6}) {
            SCOPED_TRACE(filled);
            Bench b;
            auto &d = b.doc.IHaigosekkei.DareSiken[1];
            for (int j = 0; j < filled; ++j)
                fillDare(d.SikenData[std::size_t(j)], QString::number(4.0 + 0.5 * j, 'f', 1));
            d.Bikou = QStringLiteral("ガラスビーカー法\t");
            d.BinderName = QStringLiteral("改質H型");
            const auto s = b.draw(which, [](auto &r) { dareSheet(r, 1); });
            ASSERT_EQ(s->pages(), filled == 5 ? 1 : 2);
            const Recorder &rec = s->rec;
            EXPECT_TRUE(rec.has(QStringLiteral("ガラスビーカー法"), 0));
            if (filled == 6) {
                EXPECT_TRUE(rec.has(QStringLiteral("ダレ試験（中央粒度）"), 1));
                EXPECT_TRUE(rec.has(QStringLiteral("改質H型"), 1));
                EXPECT_TRUE(rec.has(QStringLiteral("　　バインダー量"), 1)); // the graph's caption
                EXPECT_FALSE(rec.has(QStringLiteral("ガラスビーカー法"), 1));
                EXPECT_FALSE(rec.framed(1));
                const auto first = rec.find(QStringLiteral("4.0"));
                const auto sixth = rec.find(QStringLiteral("6.5"));
                ASSERT_EQ(first.size(), 1u);
                ASSERT_EQ(sixth.size(), 1u);
                EXPECT_EQ(sixth[0].page, 1);
                EXPECT_DOUBLE_EQ(sixth[0].y1, first[0].y1);
                // The graph is drawn again on the new page (its white background).
                EXPECT_FALSE(s->page(1).opsOf(PreviewOp::FillRect).empty());
            }
        }
    }
}

// Filled rows need not be contiguous: each filled row takes the next block.
TEST(DrainDownSheet, FilledRowsTakeConsecutiveBlocks)
{
    Bench b;
    auto &d = b.doc.IHaigosekkei.DareSiken[0];
    fillDare(d.SikenData[0], QStringLiteral("4.0"));
    fillDare(d.SikenData[2], QStringLiteral("5.0"));
    fillDare(d.SikenData[3], QStringLiteral("5.5"));
    const auto s = b.draw(Renderer::Preview, [](auto &r) { dareSheet(r); });
    const char *rows[] = {"4.0", "5.0", "5.5"};
    for (int blockNo = 0; blockNo < 3; ++blockNo) {
        const auto t = s->rec.find(QString::fromUtf8(rows[blockNo]));
        ASSERT_EQ(t.size(), 1u) << rows[blockNo];
        EXPECT_NEAR(t[0].y1, 0.5 + 7.8 + 1.8 * blockNo + 0.6, 1e-9);
    }
}

// The preview component writes a stored value with one trailing blank in a box that
// starts 0.4 cm left of its column; the own preview writes it as stored from the rule.
TEST(DrainDownSheet, SpecimenValuesAsStoredOnEachRenderer)
{
    for (Renderer which : kBoth) {
        SCOPED_TRACE(name(which));
        Bench b;
        fillDare(b.doc.IHaigosekkei.DareSiken[0].SikenData[0], QStringLiteral("4.0"));
        const auto s = b.draw(which, [](auto &r) { dareSheet(r); });
        const bool own = which == Renderer::OwnPreview;
        const auto v = s->rec.find(own ? QStringLiteral("352.0") : QStringLiteral("352.0 "));
        ASSERT_EQ(v.size(), 1u);
        EXPECT_EQ(v[0].mode, reports::Align::Right);
        EXPECT_NEAR(v[0].x1, 0.2 + (own ? 3.4 : 3.0), 1e-9);
        EXPECT_NEAR(v[0].x2, 0.2 + 3.2 + 2.083, 1e-9);
        EXPECT_TRUE(s->rec.has(own ? QStringLiteral("0.12") : QStringLiteral("0.12 ")));
    }
}

// The remark: at most five lines, the fifth ending with "…" when more follow, and a last
// line without its closing tab is printed too.  The Cantabro sheet of a trial gradation prints every line, those its
// box does not hold on a framed page of their own under a caption naming the sheet; the decided mix's sheet prints
// none.
TEST(TestSheetRemarks, LinesAfterTheLastTabArePrinted)
{
    struct Case {
        const char *remark;
        QStringList shown;
        QStringList hidden;
    };
    const Case dare[] = {
        {"一\t二\t三\t四\t五\t六\t七\t", {"一", "二", "三", "四", "五…"}, {"五", "六", "七"}},
        {"一\t二\t三\t四\t五\t", {"一", "二", "三", "四", "五"}, {"五…"}},
        {"一\t二", {"一", "二"}, {}},
        {"一行だけ", {"一行だけ"}, {}},
    };
    for (const Case &c : dare) {
        SCOPED_TRACE(c.remark);
        Bench b;
        b.doc.IHaigosekkei.DareSiken[0].Bikou = QString::fromUtf8(c.remark);
        const auto s = b.draw(Renderer::Preview, [](auto &r) { dareSheet(r); });
        for (int i = 0; i < c.shown.size(); ++i) {
            const auto t = s->rec.find(c.shown[i]);
            ASSERT_EQ(t.size(), 1u) << c.shown[i].toStdString();
            EXPECT_NEAR(t[0].y1, 0.5 + 17.7 + 0.4 * i, 1e-9);
        }
        for (const QString &h : c.hidden)
            EXPECT_FALSE(s->rec.has(h));
    }
    for (Renderer which : kBoth) {
        Bench b;
        auto &rec = b.doc.IHaigosekkei;
        rec.KantaburoSiken[0].Bikou = QStringLiteral("一\t二\t三\t四\t五\t六\t七");
        rec.TeionKantaburoSiken.Bikou = QStringLiteral("決定配合の備考\t");
        const auto s = b.draw(which, [](auto &r) {
            reports::PrintHaisuiseiKantaburoSikenForm(r, 0, 0.2, 0.5, false);
            reports::PrintHaisuiseiKantaburoSikenData(r, 0, 0.2, 0.5, false);
            reports::PrintHaisuiseiTeionKantaburoSikenForm(r, 0.2, 0.5, false);
            reports::PrintHaisuiseiTeionKantaburoSikenData(r, 0.2, 0.5, false);
        });
        const auto fifth = s->rec.find(QStringLiteral("五"));
        ASSERT_EQ(fifth.size(), 1u);
        EXPECT_NEAR(fifth[0].y1, 0.5 + 18.3 + 0.4 * 4, 1e-9);
        const auto caption = s->rec.find(QStringLiteral("カンタブロ試験（下方粒度）　【備考】（続き）"));
        const auto seventh = s->rec.find(QStringLiteral("七"));
        ASSERT_EQ(caption.size(), 1u);
        ASSERT_EQ(seventh.size(), 1u);
        EXPECT_EQ(caption[0].page, fifth[0].page + 1);
        EXPECT_TRUE(s->rec.framed(caption[0].page));
        EXPECT_NEAR(caption[0].y1, 0.5, 1e-9);
        EXPECT_EQ(seventh[0].page, caption[0].page);
        EXPECT_NEAR(seventh[0].y1, 0.5 + 0.4 * 2, 1e-9);
        EXPECT_FALSE(s->rec.has(QStringLiteral("決定配合の備考")));
    }
}

// The test date: the caption and the date only for exactly "True" and a date; the era,
// western or combined style by "SeirekiHyouki".
TEST(TestSheetDate, ShownOnlyForExactlyTrueInTheChosenStyle)
{
    const double day = platform::dateTimeOf(QDate(2024, 4, 5));
    struct Case {
        const char *shown;
        const char *style;
        double date;
        const char *text;
    };
    const Case cases[] = {
        {"True", "0", day, "令和6年4月5日"},
        {"True", "1", day, "2024年4月5日"},
        {"True", "2", day, "2024年(令和6年)4月5日"},
        {"True", "", day, "2024年(令和6年)4月5日"},
        {"True", "0", 0, ""},
        {"True", "1", 0, ""},
        {"True", "", 0, ""},
        {"true", "1", day, ""},
        {"TRUE", "1", day, ""},
        {"", "1", day, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.shown) + "/" + c.style + "/" + std::to_string(c.date));
        Bench b;
        support::WriteRegString(QStringLiteral("HaisuiKakuShikenHiduke"), QString::fromUtf8(c.shown));
        support::WriteRegString(QStringLiteral("SeirekiHyouki"), QString::fromUtf8(c.style));
        EXPECT_EQ(reports::TestDateText(c.date), QString::fromUtf8(c.text));
        b.doc.IHaigosekkei.DareSiken[0].Hiduke = c.date;
        b.doc.IHaigosekkei.TousuiSiken.Hiduke = c.date;
        b.doc.IHaigosekkei.KantaburoSiken[0].Hiduke = c.date;
        const auto s = b.draw(Renderer::Preview, [](auto &r) {
            dareSheet(r);
            reports::PrintHaisuiseiTousuiSikenForm(r, 0.2, 0.5);
            reports::PrintHaisuiseiTousuiSikenData(r, 0.2, 0.5);
            reports::PrintHaisuiseiKantaburoSikenForm(r, 0, 0.2, 0.5, false);
            reports::PrintHaisuiseiKantaburoSikenData(r, 0, 0.2, 0.5, false);
        });
        const bool captioned = QString::fromUtf8(c.shown) == QStringLiteral("True");
        EXPECT_EQ(s->rec.find(QStringLiteral("試験年月日")).size(), captioned ? 3u : 0u);
        if (*c.text) {
            EXPECT_EQ(s->rec.find(QString::fromUtf8(c.text)).size(), 3u);
        }
    }
}

void fillDensity(document::TImrsData &row, const QString &asRyo)
{
    row.AsRyo = asRyo;
    for (int k = 0; k < 5; ++k) {
        row.KyositaiNo[std::size_t(k)] = QString::number(k + 1);
        row.Jitsumitsu[std::size_t(k)] = QStringLiteral("1.900");
    }
    row.HeikinMitsudo = QStringLiteral("1.943");
}

void densitySheet(reports::ReportRun &r, int second, int N = 0)
{
    if (second) {
        reports::PrintHaisuiseiMitudoSikenForm2(r, N, 0.2, 0.5);
        reports::PrintHaisuiseiMitudoSikenData2(r, N, 0.2, 0.5);
    } else {
        reports::PrintHaisuiseiMitudoSikenForm1(r, N, 0.2, 0.5);
        reports::PrintHaisuiseiMitudoSikenData1(r, N, 0.2, 0.5);
    }
}

// Six to ten binder contents: a second page with the page frame and the whole form,
// header included, the sixth content in its first block.
TEST(DensitySheet, SixToTenContentsContinueOnAFramedPage)
{
    for (Renderer which : kBoth)
        for (int second : {0, 1})
            for (int filled : {5, 6, 10}) {
                SCOPED_TRACE(std::string(name(which)) + " form " + std::to_string(second + 1) + ", " +
                             std::to_string(filled));
                Bench b;
                b.doc.IHaigosekkei.Mrs_Sikensya = QStringLiteral("山田");
                for (int j = 0; j < filled; ++j)
                    fillDensity(b.doc.IHaigosekkei.MitudoSiken_Data[2][std::size_t(j)],
                                QString::number(4.0 + 0.5 * j, 'f', 1));
                const auto s = b.draw(which, [second](auto &r) { densitySheet(r, second, 2); });
                ASSERT_EQ(s->pages(), filled > 5 ? 2 : 1);
                EXPECT_FALSE(s->rec.framed(0));
                if (filled > 5) {
                    EXPECT_TRUE(s->rec.framed(1));
                    EXPECT_TRUE(s->rec.has(QStringLiteral("アスファルト混合物の密度試験（上方粒度）"), 1));
                    EXPECT_TRUE(s->rec.has(QStringLiteral("山田"), 1));
                    const auto sixth = s->rec.find(QStringLiteral("6.5"));
                    ASSERT_EQ(sixth.size(), 1u);
                    EXPECT_EQ(sixth[0].page, 1);
                    EXPECT_NEAR(sixth[0].y1, 0.5 + 10.5 - 0.2, 1e-9);
                    const auto last = s->rec.find(QString::number(4.0 + 0.5 * (filled - 1), 'f', 1));
                    ASSERT_EQ(last.size(), 1u);
                    EXPECT_NEAR(last[0].y1, 0.5 + 10.5 + 2.4 * (filled - 6) - 0.2, 1e-9);
                }
            }
}

// A specimen density or binder density that is no number prints nothing worked out
// from it: no void ratio of 100.0, no binder density of 0.000; the stored density is
// printed as it is.  A specimen whose density is empty or a lone "-" (no number on the
// laboratory sheets) has no void ratio either; the binder density is then left as it is
// (an empty one 0.000 as ever).  The other specimens: 100 − 1.900 / 2.480 × 100 = 23.4.
TEST(DensitySheet, ValuesThatAreNoNumberPrintNothingWorkedOutFromThem)
{
    const std::pair<const char *, bool> cases[] = {
        {"1.9 g", true}, {"1,9", true}, {"x", true}, {"-", false}, {"", false}}; // the text, also the binder's
    for (Renderer which : kBoth)
        for (const auto &[text, binderToo] : cases) {
            SCOPED_TRACE(std::string(name(which)) + " \"" + text + "\"");
            Bench b;
            if (binderToo)
                b.doc.Asfalt.Shikenchi[0][8] = QString::fromUtf8(text);
            auto &row = b.doc.IHaigosekkei.MitudoSiken_Data[0][0];
            fillDensity(row, QStringLiteral("5.0"));
            row.RironMitsudo = QStringLiteral("2.480");
            for (int k = 0; k < 5; ++k)
                row.Ex2[std::size_t(k)] = QStringLiteral("12.5");
            row.Jitsumitsu[0] = QString::fromUtf8(text);
            const auto s = b.draw(which, [](auto &r) { densitySheet(r, 1); });
            if (*text) {
                EXPECT_TRUE(s->rec.has(QString::fromUtf8(text)));
            }
            EXPECT_EQ(s->rec.find(QStringLiteral("23.4")).size(), 4u);
            EXPECT_FALSE(s->rec.has(QStringLiteral("100.0")));
            EXPECT_EQ(s->rec.has(QStringLiteral("0.000")), !binderToo);
        }
}

// Temperature ranges of the header, and the row left out with its caption and unit when
// the temperature is empty.
TEST(DensitySheet, TemperatureRanges)
{
    const std::pair<const char *, const char *> cases[] = {
        {"150_170", "150～170"}, {"160_", "160以上"}, {"_180", "180以下"}, {"165", "165"}, {"", nullptr}};
    for (const auto &[stored, shown] : cases) {
        SCOPED_TRACE(stored);
        Bench b;
        b.doc.IHaigosekkei.Mrs_KongoOndo[0] = QString::fromUtf8(stored);
        const auto s = b.draw(Renderer::Preview, [](auto &r) { densitySheet(r, 0); });
        EXPECT_EQ(s->rec.has(QStringLiteral("混合温度")), shown != nullptr);
        if (shown) {
            EXPECT_TRUE(s->rec.has(QString::fromUtf8(shown)));
        }
    }
}

// The twelve-column form's mass caption: oven-dry only for exactly "true"; with the
// caliper the diameter and the area instead.
TEST(DensitySheet, SurfaceDryOrOvenDryCaption)
{
    struct Case {
        const char *setting;
        bool caliper;
        const char *fourth;
        const char *fifth;
        const char *volume;
    };
    const Case cases[] = {
        {"true", false, "水中重量", "絶乾重量", "⑤－④"},     {"True", false, "水中重量", "表乾重量", "⑤－④"},
        {"TRUE", false, "水中重量", "表乾重量", "⑤－④"},     {"", false, "水中重量", "表乾重量", "⑤－④"},
        {"true", true, "供試体直径", "供試体断面積", "②×⑤"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.setting) + (c.caliper ? " caliper" : ""));
        Bench b;
        support::WriteRegString(QStringLiteral("PMA_SaiyoMitudo"), QString::fromUtf8(c.setting));
        b.doc.IHaigosekkei.Mrs_Nogisu = c.caliper;
        const auto s = b.draw(Renderer::Preview, [](auto &r) { densitySheet(r, 0); });
        EXPECT_TRUE(s->rec.has(QString::fromUtf8(c.fourth)));
        EXPECT_TRUE(s->rec.has(QString::fromUtf8(c.fifth)));
        EXPECT_TRUE(s->rec.has(QString::fromUtf8(c.volume)));
        EXPECT_EQ(s->rec.has(QStringLiteral("( 　)xπ")), c.caliper);
    }
}

// The fifteen-column form: under the volume the formula of its own columns with the
// caliper and none without; never the twelve-column form's "⑤－④".  The specimen void
// ratio is computed only with continuous or closed voids and a theoretical density.
TEST(DensitySheet, FifteenColumnFormulaAndSpecimenVoids)
{
    for (bool caliper : {false, true}) {
        Bench b;
        auto &rec = b.doc.IHaigosekkei;
        rec.Mrs_Nogisu = caliper;
        auto &row = rec.MitudoSiken_Data[0][0];
        fillDensity(row, QStringLiteral("5.0"));
        row.RironMitsudo = QStringLiteral("2.500");
        row.Ex2[0] = QStringLiteral("18.0");
        row.Ex3[1] = QStringLiteral("1.0");
        auto &other = rec.MitudoSiken_Data[0][1];
        fillDensity(other, QStringLiteral("5.5"));
        other.Ex2[0] = QStringLiteral("18.0"); // no theoretical density
        const auto s = b.draw(Renderer::Preview, [](auto &r) { densitySheet(r, 1); });
        EXPECT_FALSE(s->rec.has(QStringLiteral("⑤－④")));
        EXPECT_EQ(s->rec.has(QStringLiteral("②×④")), caliper);
        // 100 − 1.900 / 2.500 × 100 = 24.0, for the two specimens with voids.
        EXPECT_EQ(s->rec.find(QStringLiteral("24.0")).size(), 2u);
        EXPECT_TRUE(s->rec.has(QStringLiteral("[注－２]    （⑤－（⑥－⑦））／⑤×100")));
    }
}

// Each page of the density sheet is headed by the volume method the values of its own
// binder contents show, by Mrs_Nogisu when they show none: the diameter and the area
// of the caliper, or the masses in water and surface-dry, each value under the heading
// that names it.  A page weighed in water has no continuous voids and takes the
// twelve-column form when the fifteen-column one is asked for.
TEST(DensitySheet, EachPageIsHeadedByTheMethodItsValuesShow)
{
    enum class Typed { Caliper, Water, Untyped };
    struct Case {
        bool nogisu;
        int second;
        Typed pages[2]; // five binder contents on the first page, two on the second
    };
    const Case cases[] = {
        {true, 0, {Typed::Caliper, Typed::Water}},  {true, 1, {Typed::Caliper, Typed::Water}},
        {false, 1, {Typed::Water, Typed::Caliper}}, {false, 1, {Typed::Untyped, Typed::Caliper}},
        {true, 1, {Typed::Water, Typed::Untyped}},  {false, 0, {Typed::Untyped, Typed::Untyped}},
    };
    for (Renderer which : kBoth)
        for (const Case &c : cases) {
            SCOPED_TRACE(::testing::Message() << name(which) << ", Mrs_Nogisu " << c.nogisu << ", form " << c.second + 1
                                              << ", pages " << int(c.pages[0]) << " " << int(c.pages[1]));
            Bench b;
            auto &rec = b.doc.IHaigosekkei;
            rec.Mrs_Nogisu = c.nogisu;
            for (int j = 0; j < 7; ++j) {
                auto &block = rec.MitudoSiken_Data[1][std::size_t(j)];
                fillDensity(block, QString::number(4.0 + 0.5 * j, 'f', 1));
                const Typed typed = c.pages[j < 5 ? 0 : 1];
                if (typed != Typed::Untyped)
                    zv::testing::typeSpecimens(block, typed == Typed::Caliper);
            }
            const auto s = b.draw(which, [&c](auto &r) { densitySheet(r, c.second, 1); });
            ASSERT_EQ(s->pages(), 2);
            for (int page : {0, 1}) {
                SCOPED_TRACE(page);
                const Typed typed = c.pages[page];
                const bool caliper = typed == Typed::Untyped ? c.nogisu : typed == Typed::Caliper;
                const bool fifteen = c.second && typed != Typed::Water;
                // The fifteen-column form always names the caliper's columns; its formulas
                // follow the method.
                EXPECT_EQ(s->rec.has(QStringLiteral("供試体断面積"), page), caliper || fifteen);
                EXPECT_EQ(s->rec.has(QStringLiteral("表乾重量"), page), !caliper && !fifteen);
                EXPECT_EQ(s->rec.has(QStringLiteral("( 　)xπ"), page), caliper);
                EXPECT_EQ(s->rec.has(QStringLiteral("⑮"), page), fifteen);
                EXPECT_EQ(s->rec.has(QStringLiteral("[注－２]    （⑤－（⑥－⑦））／⑤×100"), page), fifteen);
                if (typed == Typed::Untyped)
                    continue;
                const QString heading = caliper ? QStringLiteral("供試体直径") : QStringLiteral("水中重量");
                const QString value =
                    QString::fromLatin1(caliper ? zv::testing::kCaliperDiameter : zv::testing::kMassInWater);
                const auto centre = [](const Recorder::Text &t) { return (t.x1 + t.x2) / 2; };
                double headingCentre = -1;
                for (const Recorder::Text &t : s->rec.find(heading))
                    if (t.page == page)
                        headingCentre = centre(t);
                ASSERT_GE(headingCentre, 0);
                int values = 0;
                for (const Recorder::Text &t : s->rec.find(value))
                    if (t.page == page) {
                        ++values;
                        EXPECT_NEAR(centre(t), headingCentre, 1e-9);
                    }
                EXPECT_EQ(values, 5 * (page == 0 ? 5 : 2));
            }
        }
}

// A binder content of both methods: its values show no one method, so the page is headed
// by the design's choice (the caliper), and the masses of the specimen weighed in water
// are printed headed by what they hold, on both renderers.
TEST(DensitySheet, ARowOfTheOtherMethodIsHeadedByWhatItHolds)
{
    for (Renderer which : kBoth) {
        SCOPED_TRACE(name(which));
        Bench b;
        auto &rec = b.doc.IHaigosekkei;
        rec.Mrs_Nogisu = true;
        auto &block = rec.MitudoSiken_Data[1][0];
        fillDensity(block, QStringLiteral("5.0"));
        zv::testing::typeSpecimens(block, true);
        zv::testing::typeSpecimen(block, 0, false);
        const auto s = b.draw(which, [](auto &r) { densitySheet(r, 0, 1); });
        EXPECT_TRUE(s->rec.has(QStringLiteral("供試体直径")));
        EXPECT_EQ(s->rec.find(QStringLiteral("水中580.0")).size(), 1u);
        EXPECT_EQ(s->rec.find(QStringLiteral("表乾1100.3")).size(), 1u);
        EXPECT_EQ(s->rec.find(QString::fromLatin1(zv::testing::kCaliperDiameter)).size(), 4u);
    }
}

// Dotted rules stay dotted on the preview component whatever their width: a wider pen
// is drawn as its dots (the component's device pens would stroke it solid).
TEST(DensitySheet, WideDottedRulesAreDrawnAsDots)
{
    Bench b;
    const auto s = b.draw(Renderer::Preview, [](auto &r) { densitySheet(r, 0); });
    int dotted = 0;
    for (const Recorder::Line &l : s->rec.lines)
        if (l.style == platform::PenStyle::Dot) {
            ++dotted;
            EXPECT_EQ(l.pen.preview, 2);
        }
    EXPECT_EQ(dotted, 5 * 4 * 2);
    int wideDotted = 0, pieces = 0;
    for (const PreviewOp *op : s->page(0).opsOf(PreviewOp::Line)) {
        if (op->pen.style == platform::PenStyle::Dot && op->pen.width > 1)
            ++wideDotted;
        if (op->pen.width == 2 && op->points.size() == 2 && op->points[0].y() == op->points[1].y() &&
            std::abs(op->points[1].x() - op->points[0].x()) <= 15)
            ++pieces;
    }
    EXPECT_EQ(wideDotted, 0);
    EXPECT_GT(pieces, 5 * 4 * 40); // a 15.5 cm rule in 0.28 cm steps
}

void fillKantaburo(document::TIKantaburoSikenData &row, const QString &asRyo)
{
    row.AsRyo = asRyo;
    for (int k = 0; k < 5; ++k) {
        row.KuchuJyuryo[std::size_t(k)] = QStringLiteral("985.3");
        row.Sonsituryo[std::size_t(k)] = QStringLiteral("12.3");
    }
    row.HeikinSonsituryo = QStringLiteral("12.5");
}

// Ten entries: five and five on two pages in the full table, six and four in the short
// one; the continuation page is framed and keeps the title, the low-temperature title of
// the upper gradation included.
TEST(CantabroSheet, TenEntriesInBothStyles)
{
    for (Renderer which : kBoth)
        for (int style : {1, 0}) {
            SCOPED_TRACE(std::string(name(which)) + (style == 1 ? " full" : " short"));
            Bench b;
            b.doc.Teion = true;
            auto &t = b.doc.IHaigosekkei.KantaburoSiken[2];
            t.Yousiki = style;
            for (int j = 0; j < 10; ++j)
                fillKantaburo(t.SikenData[std::size_t(j)], QString::number(4.0 + 0.1 * j, 'f', 1));
            const auto s = b.draw(which, [](auto &r) {
                reports::PrintHaisuiseiKantaburoSikenForm(r, 2, 0.2, 0.5, true);
                reports::PrintHaisuiseiKantaburoSikenData(r, 2, 0.2, 0.5, true);
            });
            ASSERT_EQ(s->pages(), 2);
            EXPECT_TRUE(s->rec.framed(1));
            EXPECT_FALSE(s->rec.framed(0));
            const QString title = QStringLiteral("低温カンタブロ試験（上方粒度）");
            EXPECT_TRUE(s->rec.has(title, 0));
            EXPECT_TRUE(s->rec.has(title, 1));
            EXPECT_EQ(s->rec.has(QStringLiteral("供試体寸法")), style == 1);
            const int onFirst = style == 1 ? 5 : 6;
            const bool own = which == Renderer::OwnPreview;
            for (int j = 0; j < 10; ++j) {
                QString asRyo = QString::number(4.0 + 0.1 * j, 'f', 1);
                if (style == 1 && !own)
                    asRyo += QLatin1Char(' ');
                const auto t = s->rec.find(asRyo);
                ASSERT_EQ(t.size(), 1u) << j;
                EXPECT_EQ(t[0].page, j < onFirst ? 0 : 1) << j;
            }
            // Values as stored, with one trailing blank on the preview component only.
            EXPECT_EQ(s->rec.find(own ? QStringLiteral("12.3") : QStringLiteral("12.3 ")).size(), 50u);
        }
}

// The decided mix's sheet: always the full table, whatever style the design holds (the
// drivers record the choice in the design, see markPrintedForms).
TEST(CantabroSheet, DecidedMixSetsTheFullStyle)
{
    for (bool teion : {false, true}) {
        Bench b;
        b.doc.Teion = teion;
        auto &t = b.doc.IHaigosekkei.TeionKantaburoSiken;
        t.Yousiki = 0;
        t.CoreOndo = QStringLiteral("-20");
        for (int j = 0; j < 6; ++j)
            fillKantaburo(t.SikenData[std::size_t(j)], QString::number(4.5 + 0.1 * j, 'f', 1));
        const auto s = b.draw(Renderer::Preview, [teion](auto &r) {
            reports::PrintHaisuiseiTeionKantaburoSikenForm(r, 0.2, 0.5, teion);
            reports::PrintHaisuiseiTeionKantaburoSikenData(r, 0.2, 0.5, teion);
        });
        ASSERT_EQ(s->pages(), 2);
        const QString title =
            teion ? QStringLiteral("低温カンタブロ試験（決定配合）") : QStringLiteral("カンタブロ試験（決定配合）");
        EXPECT_TRUE(s->rec.has(title, 0));
        EXPECT_TRUE(s->rec.has(title, 1));
        EXPECT_TRUE(s->rec.has(QStringLiteral("供試体寸法")));
        EXPECT_EQ(s->rec.has(QStringLiteral("供試体養生温度")), teion);
        // The binder content without a blank, the block values from the column's rule.
        EXPECT_TRUE(s->rec.has(QStringLiteral("4.5")));
        const auto loss = s->rec.find(QStringLiteral("12.5 "));
        ASSERT_FALSE(loss.empty());
        EXPECT_NEAR(loss[0].x1, 0.2 + 14.4, 1e-9);
        // Every rule of the table keeps the grid pen, the dotted ones included.
        for (const Recorder::Line &l : s->rec.lines)
            if (l.style == platform::PenStyle::Dot) {
                EXPECT_EQ(l.pen.preview, 2);
            }
    }
}

// The mean coefficient at 15 °C: mantissa, " × 10 " (" × 10" on the own preview) and the
// raised exponent.
TEST(PermeabilitySheet, MeanCoefficientAsMantissaAndExponent)
{
    struct Case {
        const char *stored;
        const char *mantissa;
        const char *exponent;
    };
    const Case cases[] = {{"0.03", "3.00", "-2"}, {"0.5", "5.00", "-1"}, {"0.01", "1.00", "-2"},  {"25", "2.50", "1"},
                          {"1", "10.00", "-1"},   {"10", "10.00", "0"},  {"9.996", "10.00", "0"}, {"", "", ""},
                          {"abc", "", ""},        {"-3", "", ""}};
    for (Renderer which : kBoth)
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(name(which)) + " " + c.stored);
            Bench b;
            b.doc.IHaigosekkei.TousuiSiken.K15Heikin = QString::fromUtf8(c.stored);
            const auto s = b.draw(which, [](auto &r) {
                reports::PrintHaisuiseiTousuiSikenForm(r, 0.2, 0.5);
                reports::PrintHaisuiseiTousuiSikenData(r, 0.2, 0.5);
            });
            const QString times = which == Renderer::Preview ? QStringLiteral(" × 10 ") : QStringLiteral(" × 10");
            const auto m = s->rec.find(QString::fromUtf8(c.mantissa) + times);
            ASSERT_EQ(m.size(), 1u);
            EXPECT_EQ(m[0].mode, reports::Align::Right);
            const auto e = s->rec.find(QString::fromUtf8(c.exponent));
            if (*c.exponent) {
                ASSERT_EQ(e.size(), 1u);
                EXPECT_NEAR(e[0].x1, 0.2 + 12.9, 1e-9);
                EXPECT_NEAR(e[0].y1, 0.5 + 14.68, 1e-9);
            }
        }
}

// The form's three pens on the own preview: PenWidth 10, 5 and 3, that is 6, 3 and 2
// pixels at 600 dpi.
TEST(PermeabilitySheet, OwnPreviewPens)
{
    Bench b;
    const auto s = b.draw(Renderer::OwnPreview, [](auto &r) {
        reports::PrintHaisuiseiTousuiSikenForm(r, 0.2, 0.5);
        reports::PrintHaisuiseiTousuiSikenData(r, 0.2, 0.5);
    });
    std::set<int> widths;
    for (const PreviewOp *op : s->page(0).opsOf(PreviewOp::Line))
        widths.insert(op->pen.width);
    EXPECT_EQ(widths, (std::set<int>{6, 3, 2}));
}

// A design holding huge numbers in the graph positions and tangent points still prints
// its drain-down sheet on both renderers, and a gradation without rows prints one page
// whose graph has no curve.
TEST(DrainDownSheet, GraphWithHugePositionsOrNoRows)
{
    for (Renderer which : kBoth) {
        SCOPED_TRACE(name(which));
        Bench b;
        auto &d = b.doc.IHaigosekkei.DareSiken[0];
        for (int j = 0; j < 3; ++j)
            fillDare(d.SikenData[std::size_t(j)], QString::number(4.0 + 0.5 * j, 'f', 1));
        d.GraphPosX[1] = 1e300;
        d.GraphPosY[1] = -1e300;
        d.GraphPosY[2] = 1e300;
        d.LinePosX = {4.5, 1e300, -1e300};
        d.LinePosY = {0.1, 1e300, 0.5};
        b.doc.IHaigosekkei.DareSiken[2].GraphPosY[0] = 1e300;
        const auto s = b.draw(which, [](auto &r) {
            dareSheet(r, 0);
            r.PL.newPage();
            dareSheet(r, 1);
        });
        ASSERT_EQ(s->pages(), 2);
        EXPECT_TRUE(s->rec.has(QStringLiteral("5.0"), 0));
        EXPECT_TRUE(s->page(1).opsOf(PreviewOp::Polyline).empty());
        EXPECT_FALSE(s->page(1).opsOf(PreviewOp::FillRect).empty());
    }
}

// The laboratory sheets of the full design write the same texts in the same order on
// both renderers.
TEST(LaboratoryTestSheets, SameTextsOnBothRenderersForTheFullDesign)
{
    ownpreview::testing::ScriptedPrinterGuard guard;
    FullDesignFixture f;
    const std::pair<const char *, Draw> sheets[] = {
        {"drain-down", [](auto &r) { dareSheet(r, 1); }},
        {"density 1", [](auto &r) { densitySheet(r, 0, 0); }},
        {"density 2", [](auto &r) { densitySheet(r, 1, 2); }},
        {"Cantabro",
         [](auto &r) {
             reports::PrintHaisuiseiKantaburoSikenForm(r, 1, 0.2, 0.5, r.Doc.Teion);
             reports::PrintHaisuiseiKantaburoSikenData(r, 1, 0.2, 0.5, r.Doc.Teion);
         }},
        {"permeability",
         [](auto &r) {
             reports::PrintHaisuiseiTousuiSikenForm(r, 0.2, 0.5);
             reports::PrintHaisuiseiTousuiSikenData(r, 0.2, 0.5);
         }},
        {"decided Cantabro",
         [](auto &r) {
             reports::PrintHaisuiseiTeionKantaburoSikenForm(r, 0.2, 0.5, r.Doc.Teion);
             reports::PrintHaisuiseiTeionKantaburoSikenData(r, 0.2, 0.5, r.Doc.Teion);
         }},
    };
    for (const auto &[sheetName, draw] : sheets) {
        SCOPED_TRACE(sheetName);
        Drawn pl(Renderer::Preview), own(Renderer::OwnPreview);
        zv::testing::TextLog plLog(pl.rec), ownLog(own.rec);
        reports::ReportRun plRun{plLog, f.doc, f.ctx};
        reports::ReportRun ownRun{ownLog, f.doc, f.ctx};
        draw(plRun);
        draw(ownRun);
        EXPECT_GT(plLog.texts.size(), 40);
        EXPECT_EQ(ownLog.texts, plLog.texts);
        EXPECT_EQ(ownLog.pages, plLog.pages);
        EXPECT_EQ(own.pages(), pl.pages());
    }
}

// The sheets the full design does not show: the fifteen-column density form with the
// caliper and a continuation page, the short Cantabro table over two pages, a drain-down
// test of six contents with its test date and remark.  The full design of f is changed
// for them; the sheets follow one another on six pages.
Draw otherLayouts(FullDesignFixture &f)
{
    support::WriteRegString(QStringLiteral("HaisuiKakuShikenHiduke"), QStringLiteral("True"));
    support::WriteRegString(QStringLiteral("SeirekiHyouki"), QStringLiteral("2"));
    auto &rec = f.doc.IHaigosekkei;
    rec.Mrs_Nogisu = true;
    for (int j = 5; j < 7; ++j)
        rec.MitudoSiken_Data[0][std::size_t(j)] = rec.MitudoSiken_Data[0][std::size_t(j - 3)];
    for (int j = 0; j < 7; ++j)
        rec.MitudoSiken_Data[0][std::size_t(j)].AsRyo = QString::number(4.0 + 0.5 * j, 'f', 1);
    auto &k = rec.KantaburoSiken[0];
    k.Yousiki = 0;
    for (int j = 3; j < 9; ++j)
        k.SikenData[std::size_t(j)] = k.SikenData[std::size_t(j - 3)];
    for (int j = 0; j < 9; ++j)
        k.SikenData[std::size_t(j)].AsRyo = QString::number(4.0 + 0.3 * j, 'f', 1);
    auto &d = rec.DareSiken[0];
    d.Hiduke = platform::dateTimeOf(QDate(2024, 4, 5));
    d.SikenData[5] = d.SikenData[4];
    d.SikenData[5].AsRyo = QStringLiteral("6.5");
    d.Bikou += QStringLiteral("最後の行はタブなし");
    return [](reports::ReportRun &r) {
        reports::PrintHaisuiseiMitudoSikenForm2(r, 0, 0.2, 0.5);
        reports::PrintHaisuiseiMitudoSikenData2(r, 0, 0.2, 0.5);
        r.PL.newPage();
        reports::PrintHaisuiseiKantaburoSikenForm(r, 0, 0.2, 0.5, r.Doc.Teion);
        reports::PrintHaisuiseiKantaburoSikenData(r, 0, 0.2, 0.5, r.Doc.Teion);
        r.PL.newPage();
        dareSheet(r, 0);
    };
}

// The other layouts on both renderers, as labsheets.pdf and labsheets-own.pdf beside the
// test program for a person to look at.
TEST(LaboratoryTestSheets, WritesTheOtherLayoutsForALook)
{
    ownpreview::testing::ScriptedPrinterGuard guard;
    FullDesignFixture f;
    const Draw all = otherLayouts(f);
    Drawn pl(Renderer::Preview, platform::TextMetrics::Fonts), own(Renderer::OwnPreview, platform::TextMetrics::Fonts);
    reports::ReportRun plRun{pl.rec, f.doc, f.ctx};
    reports::ReportRun ownRun{own.rec, f.doc, f.ctx};
    all(plRun);
    all(ownRun);
    EXPECT_EQ(pl.pages(), 6);
    EXPECT_EQ(own.pages(), 6);
    const QString plFile = zv::testing::artifactPath(QStringLiteral("labsheets.pdf"));
    const QString ownFile = zv::testing::artifactPath(QStringLiteral("labsheets-own.pdf"));
    platform::writePdf(pl.pl, plFile);
    ownpreview::writeOwnPreviewPdf(own.prev, ownFile);
    EXPECT_GT(QFileInfo(plFile).size(), 0);
    EXPECT_GT(QFileInfo(ownFile).size(), 0);
}

// The other layouts on both renderers, with text metrics independent of the installed
// fonts, page by page against the kept copies (ZV_UPDATE_GOLDEN=1 rewrites them); the own
// preview without a printer.
TEST(LaboratoryTestSheets, OtherLayoutsMatchTheirGoldenPages)
{
    ownpreview::testing::ScriptedPrinterGuard guard;
    guard.printer->installed = false;
    FullDesignFixture f;
    const Draw all = otherLayouts(f);
    Drawn pl(Renderer::Preview), own(Renderer::OwnPreview);
    reports::ReportRun plRun{pl.rec, f.doc, f.ctx};
    reports::ReportRun ownRun{own.rec, f.doc, f.ctx};
    support::PatternStep = 0;
    all(plRun);
    support::PatternStep = 0;
    all(ownRun);
    zv::testing::expectGoldenPages(QStringLiteral("preview"), QStringLiteral("labsheets"), zv::testing::pagesOf(pl.pl),
                                   zv::testing::GoldenUnits::Millimetres);
    zv::testing::expectGoldenPages(QStringLiteral("own"), QStringLiteral("labsheets"), zv::testing::pagesOf(own.prev),
                                   zv::testing::GoldenUnits::Pixels);
}

// The own preview's pen numbers of each form's lines (PenWidth arguments): the drain-down
// form 10, 5 and 3; the density forms 5 and 2; the trial Cantabro form 10, 3 and its
// later 3 and 1; the decided mix's 10 and 3 only; the permeability form 10, 5 and 3.
TEST(LaboratoryTestSheets, OwnPreviewPenNumbers)
{
    struct Case {
        const char *sheet;
        Draw draw;
        std::set<int> own;
    };
    const Case cases[] = {
        {"drain-down", [](auto &r) { reports::PrintHaisuiseiDareSikenForm(r, 0, 0.2, 0.5); }, {10, 5, 3}},
        {"density 1", [](auto &r) { reports::PrintHaisuiseiMitudoSikenForm1(r, 0, 0.2, 0.5); }, {5, 2}},
        {"density 2", [](auto &r) { reports::PrintHaisuiseiMitudoSikenForm2(r, 0, 0.2, 0.5); }, {5, 2}},
        {"Cantabro", [](auto &r) { reports::PrintHaisuiseiKantaburoSikenForm(r, 0, 0.2, 0.5, false); }, {10, 3, 1}},
        {"decided Cantabro",
         [](auto &r) { reports::PrintHaisuiseiTeionKantaburoSikenForm(r, 0.2, 0.5, false); },
         {10, 3}},
        {"permeability", [](auto &r) { reports::PrintHaisuiseiTousuiSikenForm(r, 0.2, 0.5); }, {10, 5, 3}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sheet);
        Bench b;
        b.doc.IHaigosekkei.KantaburoSiken[0].Yousiki = 1;
        const auto s = b.draw(Renderer::OwnPreview, c.draw);
        std::set<int> used;
        for (const Recorder::Line &l : s->rec.lines)
            used.insert(l.pen.own);
        EXPECT_EQ(used, c.own);
    }
}

} // namespace
