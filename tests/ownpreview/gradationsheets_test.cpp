#include "document/lumivex.h"
#include "forwardingsurface.h"
#include "harness/goldenpages.h"
#include "harness/testenv.h"
#include "ownpreview/ownpreviewexport.h"
#include "ownpreview/ownpreviewsurface.h"
#include "ownpreview/prevx.h"
#include "ownpreviewfixture.h"
#include "platform/previewdocument.h"
#include "platform/previewexport.h"
#include "platform/recordingcanvas.h"
#include "reports/design/genbasheets.h"
#include "reports/design/goseiryudosheet.h"
#include "reports/design/zairyoseijosheet.h"
#include "reports/previewsurface.h"
#include "reports/reportheights.h"
#include "reports/reportlayout.h"
#include "support/gradationchart.h"
#include "support/sievetable.h"
#include "support/usersettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>

using namespace zv;

namespace {

constexpr double X = 0.2;
constexpr double Y = 0.5;

// What a sheet asked of its surface, in report centimetres, passed on to the real
// renderer underneath so that its pages are recorded as well.
struct Call {
    enum Kind { Text, Rect, Line } kind = Text;
    QString text;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool bold = false;
    int page = 0;
    double size = 0;  // font size, points
    double width = 0; // the widest of its lines at that size, centimetres
};

class Recorder final : public zv::testing::ForwardingSurface {
public:
    explicit Recorder(reports::SheetSurface &s) : ForwardingSurface(s) {}
    std::vector<Call> calls;

    void text(const QString &t, reports::Align mode, double x1, double y1, double x2, double y2, int v) override
    {
        add(Call::Text, t, x1, y1, x2, y2);
        m.text(t, mode, x1, y1, x2, y2, v);
    }
    void wrappedText(const QString &t, reports::Align mode, double x1, double y1, double x2, double y2, int v) override
    {
        add(Call::Text, t, x1, y1, x2, y2);
        m.wrappedText(t, mode, x1, y1, x2, y2, v);
    }
    void rect(double a, double b, double c, double d) override
    {
        add(Call::Rect, {}, a, b, c, d);
        m.rect(a, b, c, d);
    }
    void line(double a, double b, double c, double d) override
    {
        add(Call::Line, {}, a, b, c, d);
        m.line(a, b, c, d);
    }

    // The calls of one text, in order.
    std::vector<Call> texts(const QString &t) const
    {
        std::vector<Call> out;
        for (const Call &c : calls)
            if (c.kind == Call::Text && c.text == t)
                out.push_back(c);
        return out;
    }
    int count(const QString &t) const { return int(texts(t).size()); }
    QStringList allTexts() const
    {
        QStringList out;
        for (const Call &c : calls)
            if (c.kind == Call::Text)
                out << c.text;
        return out;
    }

private:
    void add(Call::Kind k, const QString &t, double a, double b, double c, double d)
    {
        double width = 0;
        for (const QString &piece : t.split(QStringLiteral("\\\\")))
            width = std::max(width, piece.isEmpty() ? 0.0 : m.textWidth(piece));
        calls.push_back(Call{k, t, a, b, c, d, m.fontStyle().bold, m.pageCount() - 1, m.fontSize(), width});
    }
};

// One renderer with its page, a recorder over it and a run of the design.
struct Bench {
    platform::PreviewDocument pl{platform::TextMetrics::Synthetic};
    reports::PreviewSurface plSurface{pl};
    ownpreview::TPrevX prev{platform::TextMetrics::Synthetic};
    ownpreview::OwnPreviewSurface ownSurface{prev};
    std::unique_ptr<Recorder> rec;
    reports::ReportContext ctx;
    document::TLumivex &doc;
    std::unique_ptr<reports::ReportRun> run;

    Bench(bool own, document::TLumivex &d) : doc(d)
    {
        pl.BeginDoc();
        pl.SetPrintMargins(-1.0f, -1.0f);
        prev.BeginDoc();
        ownSurface.setPrintMargins(-1.0f, -1.0f);
        rec = std::make_unique<Recorder>(own ? static_cast<reports::SheetSurface &>(ownSurface)
                                             : static_cast<reports::SheetSurface &>(plSurface));
        run = std::make_unique<reports::ReportRun>(reports::ReportRun{*rec, doc, ctx});
    }
    const char *name() const { return rec->isOwnPreview() ? "own preview" : "preview component"; }
};

// The sieve table's entries, 0 = 106.0 mm ... 11 = 2.36 mm ... 17 = 0.075 mm, 18 the pan.
constexpr int e19 = 7, e13 = 8, e475 = 10, e236 = 11, e118 = 12, e600 = 13, e300 = 15, e150 = 16, e75 = 17;

// A design with three named aggregates, a standard of the given entries and every
// gradation filled at those sieves.
document::TLumivex design(const std::vector<int> &entries)
{
    document::TLumivex doc;
    auto &rec = doc.IHaigosekkei;
    const char *names[3] = {"6号砕石", "粗目砂", "石粉"};
    doc.Shinkotsuzai[0].assignName(QString::fromUtf8(names[0]));
    doc.Shinkotsuzai[0].PrintName = QStringLiteral("６号砕石");
    doc.Shinkotsuzai[4].assignName(QString::fromUtf8(names[1]));
    doc.Shinkotsuzai[4].PrintName = QStringLiteral("粗目砂");
    doc.Ishiko[0].assignName(QString::fromUtf8(names[2]));
    doc.Ishiko[0].PrintName = QStringLiteral("石灰岩石粉");
    for (int i = 0; i < 3; ++i) {
        rec.KotsuzaiName[std::size_t(i)] = QString::fromUtf8(names[i]);
        for (std::size_t g = 0; g < 3; ++g)
            rec.KotsuzaiHaigoritsu[g][std::size_t(i)] = QStringLiteral("30.0");
        rec.SaiyoHaigoritu[std::size_t(i)] = QStringLiteral("30.0");
    }
    for (int e : entries) {
        const auto s = std::size_t(e);
        doc.RKikaku.Kikakuchi[s] = QStringLiteral("10_90");
        doc.Shinkotsuzai[0].RyudoD[s] = QStringLiteral("50.0");
        doc.Shinkotsuzai[4].RyudoD[s] = QStringLiteral("60.0");
        doc.Ishiko[0].RyudoD[s] = QStringLiteral("90.0");
        for (std::size_t g = 0; g < 3; ++g)
            rec.GoseiRyudo[g][s] = QStringLiteral("40.0");
        rec.SaiyoGoseiRyudo[s] = QStringLiteral("41.0");
        rec.HotBinGoseiRyudo[s] = QStringLiteral("42.0");
    }
    return doc;
}

std::vector<int> firstEntries(int n)
{
    std::vector<int> out;
    for (int e = 0; e < n; ++e)
        out.push_back(e);
    return out;
}

using SheetCall = std::function<void(reports::ReportRun &)>;

// Runs the test body on both renderers.
void onBoth(document::TLumivex &doc, const std::function<void(Bench &)> &body)
{
    for (bool own : {false, true}) {
        Bench b(own, doc);
        SCOPED_TRACE(b.name());
        body(b);
    }
}

// The tops of the sieve labels of the first calculation table, in drawing order.
std::vector<double> labelTops(const Recorder &r, const QStringList &labels)
{
    std::vector<double> tops;
    for (const QString &l : labels) {
        const auto t = r.texts(l);
        tops.push_back(t.empty() ? -1 : t.front().y1);
    }
    return tops;
}

TEST(GradationSheets, RowPitchFollowsTheSievesDrawn)
{
    zv::testing::IsolatedSettings settings;
    const std::pair<int, double> cases[] = {{6, 0.5}, {9, 0.5}, {10, 0.4}, {12, 0.4}, {13, 0.3}, {18, 0.3}};
    for (const auto &[n, pitch] : cases) {
        SCOPED_TRACE(n);
        document::TLumivex doc = design(firstEntries(n));
        onBoth(doc, [&, n = n, pitch = pitch](Bench &b) {
            reports::PrintHaisuiseiKetteiHaigoritu(*b.run, 1, 1, 1, X, Y);
            const auto tops = labelTops(*b.rec, {QStringLiteral("106.0"), QStringLiteral("75.0")});
            EXPECT_NEAR(tops[1] - tops[0], pitch, 1e-9);
            // The frame of the calculation table holds every row.
            const double bottom = Y + 3.0 + (std::max(6, n) + 3) * pitch;
            for (const Call &c : b.rec->calls)
                if (c.kind == Call::Text && c.y1 > Y + 3.0 && c.y1 < bottom) {
                    EXPECT_LE(c.y2, bottom + 1e-9) << c.text.toStdString();
                }
            bool framed = false;
            for (const Call &c : b.rec->calls)
                if (c.kind == Call::Rect && std::fabs(c.y1 - (Y + 3.0)) < 1e-9 && std::fabs(c.y2 - bottom) < 1e-9)
                    framed = true;
            EXPECT_TRUE(framed);
        });
    }
}

// Sieves under 1 mm in micrometres in the calculation tables, "1.18" as it stands; the
// one-row tables keep the sieve table's labels.  Only the 2.36 mm row gets the box
// around its combined value.
TEST(GradationSheets, SieveLabelsAndThe236Box)
{
    zv::testing::IsolatedSettings settings;
    document::TLumivex doc = design({e13, e475, e236, e118, e600, e300, e150, e75});
    onBoth(doc, [&](Bench &b) {
        reports::PrintHaisuiseiKetteiHaigoritu(*b.run, 1, 1, 1, X, Y);
        for (const char *l : {"600", "300", "150", "75", "1.18", "2.36"})
            EXPECT_EQ(b.rec->count(QString::fromUtf8(l)), 2 - (QByteArray(l).contains('.') ? 0 : 1)) << l;
        EXPECT_EQ(b.rec->count(QStringLiteral("0.600")), 1); // the one-row table
        const double R = 0.5;
        const double row236 = Y + 3.0 + (3 + 2) * R;
        int boxes = 0;
        for (const Call &c : b.rec->calls)
            if (c.kind == Call::Rect && std::fabs(c.x1 - (X + 14.85)) < 1e-9) {
                ++boxes;
                EXPECT_NEAR(c.y1, row236 + 0.05, 1e-9);
                EXPECT_NEAR(c.y2, row236 + R - 0.05, 1e-9);
            }
        EXPECT_EQ(boxes, 1);
    });
}

// The adopted proportion is printed and used with one decimal; one of 0 or below, and a
// material that no aggregate column names, leave an empty cell and products of 0.0.
TEST(GradationSheets, AdoptedProportionsAsPrinted)
{
    zv::testing::IsolatedSettings settings;
    document::TLumivex doc = design({e13});
    auto &rec = doc.IHaigosekkei;
    doc.Shinkotsuzai[0].RyudoD[e13] = QStringLiteral("45.0");
    rec.SaiyoHaigoritu[0] = QStringLiteral("12.34");  // 45 × 12.3 = 5.535 → 5.5 (12.34 would give 5.6)
    rec.SaiyoHaigoritu[1] = QStringLiteral("-2");     // 粗目砂
    rec.KotsuzaiName[2] = QStringLiteral("別の石粉"); // the stone powder has no column of its own
    onBoth(doc, [&](Bench &b) {
        reports::PrintHaisuiseiKetteiHaigoritu(*b.run, 1, 1, 1, X, Y);
        EXPECT_EQ(b.rec->count(QStringLiteral("12.3")), 2); // proportions table and column (A)
        EXPECT_EQ(b.rec->count(QStringLiteral("5.5")), 1);
        EXPECT_EQ(b.rec->count(QStringLiteral("5.6")), 0);
        EXPECT_EQ(b.rec->count(QStringLiteral("-2.0")), 0);
        // 粗目砂 and the stone powder: products 0.0 each.
        EXPECT_EQ(b.rec->count(QStringLiteral("0.0")), 2);
    });
}

// The trial tables print the stored proportion; a material without a column of its own
// no longer borrows the proportion of the column before it.
TEST(GradationSheets, TrialTablesProductsWithoutAColumnAreZero)
{
    zv::testing::IsolatedSettings settings;
    document::TLumivex doc = design({e13});
    doc.IHaigosekkei.KotsuzaiName[2] = QStringLiteral("別の石粉");
    onBoth(doc, [&](Bench &b) {
        reports::PrintHaisuiSeiGoseiRyudo(*b.run, 2, 2, 0, X, Y);
        // The stone powder (90.0) in each of the three tables: 0.0, never 27.0.
        EXPECT_EQ(b.rec->count(QStringLiteral("0.0")), 3);
        EXPECT_EQ(b.rec->count(QStringLiteral("27.0")), 0);
        EXPECT_EQ(b.rec->count(QStringLiteral("15.0")), 3); // 50 × 30 %
    });
}

// A stored proportion that is no number leaves the products of its column empty rather
// than 0.0 (an empty one still gives 0.0); the other columns keep theirs.  The trial
// tables print the stored text as they print any proportion.  粗目砂 (60.0 at 13 mm)
// takes the text; 6号砕石 (50.0) and 石粉 (90.0) keep 30.0.
TEST(GradationSheets, ProportionsThatAreNoNumberLeaveTheirProductsEmpty)
{
    zv::testing::IsolatedSettings settings;
    for (const char *text : {"5.0 %", "5,0", "x", ""}) {
        SCOPED_TRACE(text);
        const QString stored = QString::fromUtf8(text);
        const int zeros = stored.isEmpty() ? 1 : 0; // per table
        document::TLumivex doc = design({e13});
        auto &rec = doc.IHaigosekkei;
        for (std::size_t g = 0; g < 3; ++g)
            rec.KotsuzaiHaigoritsu[g][1] = stored;
        rec.SaiyoHaigoritu[1] = stored;
        onBoth(doc, [&](Bench &b) {
            reports::PrintHaisuiSeiGoseiRyudo(*b.run, 2, 2, 0, X, Y);
            EXPECT_EQ(b.rec->count(QStringLiteral("0.0")), 3 * zeros);
            EXPECT_EQ(b.rec->count(QStringLiteral("15.0")), 3);
            EXPECT_EQ(b.rec->count(QStringLiteral("27.0")), 3);
            EXPECT_EQ(b.rec->count(QStringLiteral("60.0")), 3);
            if (!stored.isEmpty()) {
                EXPECT_GE(b.rec->count(stored), 3);
            }
        });
        onBoth(doc, [&](Bench &b) {
            reports::PrintHaisuiseiKetteiHaigoritu(*b.run, 1, 1, 1, X, Y);
            EXPECT_EQ(b.rec->count(QStringLiteral("0.0")), zeros);
            EXPECT_EQ(b.rec->count(QStringLiteral("15.0")), 1);
            EXPECT_EQ(b.rec->count(QStringLiteral("60.0")), 1);
        });

        // The hot bins: 1号ビン 50.0 % of 80.0, 2号ビン the text, the stone powder 10.0 %
        // of 90.0.
        for (std::size_t i = 0; i < 2; ++i) {
            doc.Plant.BinName[0][i] = QStringLiteral("%1号ビン").arg(i + 1);
            rec.HotBinName[i] = doc.Plant.BinName[0][i];
            rec.HotBinRyudo[i][e13] = QStringLiteral("80.0");
        }
        rec.HotBinHaigoritu[0] = QStringLiteral("50.0");
        rec.HotBinHaigoritu[1] = stored;
        rec.HotBinName[2] = QStringLiteral("石粉");
        rec.HotBinHaigoritu[2] = QStringLiteral("10.0");
        onBoth(doc, [&](Bench &b) {
            reports::PrintHaisuiseiHotBinSeijo(*b.run, 1, 1, 1, X, Y);
            EXPECT_EQ(b.rec->count(QStringLiteral("0.0")), zeros);
            EXPECT_EQ(b.rec->count(QStringLiteral("40.0")), 1);
            EXPECT_EQ(b.rec->count(QStringLiteral("9.0")), 1);
            EXPECT_EQ(b.rec->count(QStringLiteral("80.0")), 2);
        });
    }
}

// A material's passing that is no number is printed as it is stored, and the product
// worked out from it stays empty rather than 0.0; the other materials keep theirs.
// 粗目砂 (30 % in every table) takes the text at 13 mm, otherwise 60.0 giving 18.0;
// 6号砕石 50.0 and 石粉 90.0 give 15.0 and 27.0.  On the hot-bin sheet 2号ビン (30 %)
// takes it, 1号ビン 80.0 at 50 % gives 40.0 and 石粉 90.0 at 10 % 9.0.
TEST(GradationSheets, PassingsThatAreNoNumberArePrintedAsTheyAreWithoutProducts)
{
    zv::testing::IsolatedSettings settings;
    for (const char *text : {"98.5 %", "98,5", "x", "-"}) {
        SCOPED_TRACE(text);
        const QString stored = QString::fromUtf8(text);
        document::TLumivex doc = design({e13});
        doc.Shinkotsuzai[4].RyudoD[e13] = stored;
        onBoth(doc, [&](Bench &b) {
            reports::PrintHaisuiSeiGoseiRyudo(*b.run, 2, 2, 0, X, Y);
            EXPECT_EQ(b.rec->count(stored), 3);
            EXPECT_EQ(b.rec->count(QStringLiteral("18.0")), 0);
            EXPECT_EQ(b.rec->count(QStringLiteral("0.0")), 0);
            EXPECT_EQ(b.rec->count(QStringLiteral("15.0")), 3);
            EXPECT_EQ(b.rec->count(QStringLiteral("27.0")), 3);
        });
        onBoth(doc, [&](Bench &b) {
            reports::PrintHaisuiseiKetteiHaigoritu(*b.run, 1, 1, 1, X, Y);
            EXPECT_EQ(b.rec->count(stored), 1);
            EXPECT_EQ(b.rec->count(QStringLiteral("18.0")), 0);
            EXPECT_EQ(b.rec->count(QStringLiteral("0.0")), 0);
            EXPECT_EQ(b.rec->count(QStringLiteral("15.0")), 1);
        });

        auto &rec = doc.IHaigosekkei;
        for (std::size_t i = 0; i < 2; ++i) {
            doc.Plant.BinName[0][i] = QStringLiteral("%1号ビン").arg(i + 1);
            rec.HotBinName[i] = doc.Plant.BinName[0][i];
        }
        rec.HotBinRyudo[0][e13] = QStringLiteral("80.0");
        rec.HotBinRyudo[1][e13] = stored;
        rec.HotBinHaigoritu[0] = QStringLiteral("50.0");
        rec.HotBinHaigoritu[1] = QStringLiteral("30.0");
        rec.HotBinName[2] = QStringLiteral("石粉");
        rec.HotBinHaigoritu[2] = QStringLiteral("10.0");
        onBoth(doc, [&](Bench &b) {
            reports::PrintHaisuiseiHotBinSeijo(*b.run, 1, 1, 1, X, Y);
            EXPECT_EQ(b.rec->count(stored), 1);
            EXPECT_EQ(b.rec->count(QStringLiteral("40.0")), 1);
            EXPECT_EQ(b.rec->count(QStringLiteral("9.0")), 1);
            EXPECT_EQ(b.rec->count(QStringLiteral("0.0")), 0);
        });
    }
}

// Sieves listed with "-" get no row unless "value1" is "true", so the rows drawn are the
// rows framed either way.
TEST(GradationSheets, DashSievesAndTheirRows)
{
    for (bool shown : {false, true}) {
        SCOPED_TRACE(shown);
        zv::testing::IsolatedSettings settings;
        if (shown)
            support::WriteRegString(QStringLiteral("value1"), QStringLiteral("true"));
        std::vector<int> entries = firstEntries(12);
        document::TLumivex doc = design(entries);
        for (int e : {0, 1, 2, 3})
            doc.RKikaku.Kikakuchi[std::size_t(e)] = QStringLiteral("-");
        const int rows = shown ? 12 : 8;
        onBoth(doc, [&](Bench &b) {
            reports::PrintHaisuiseiKetteiHaigoritu(*b.run, 1, 1, 1, X, Y);
            const double R = rows >= 10 ? 0.4 : 0.5;
            const double bottom = Y + 3.0 + (rows + 3) * R;
            EXPECT_EQ(b.rec->count(QStringLiteral("106.0")), shown ? 2 : 0);
            for (const Call &c : b.rec->calls)
                if (c.kind == Call::Text && c.y1 > Y + 3.0 && c.y1 < bottom) {
                    EXPECT_LE(c.y2, bottom + 1e-9) << c.text.toStdString();
                }
            // The strip's columns stay inside its frame.
            for (const Call &c : b.rec->texts(QStringLiteral("41.0")))
                EXPECT_LE(c.x2, X + 15.8 + 1e-9);
        });
    }
}

// All nineteen sieves: the pan has a row of material values in the calculation table but
// no label, combined value, strip column or chart point; the sheet is 20.6 cm high and
// the driver reserves that.
TEST(GradationSheets, NineteenSieves)
{
    zv::testing::IsolatedSettings settings;
    document::TLumivex doc = design(firstEntries(19));
    onBoth(doc, [&](Bench &b) {
        reports::PrintHaisuiseiKetteiHaigoritu(*b.run, 1, 1, 1, X, Y);
        EXPECT_EQ(b.rec->count(QStringLiteral("受皿")), 0);
        EXPECT_EQ(b.rec->count(QStringLiteral("41.0")), 18 + 18); // combined column and strip
        EXPECT_EQ(b.rec->count(QStringLiteral("50.0")), 19);
        EXPECT_NEAR(reports::GetHaisuiseiKetteiHaigorituHeight(*b.run, Y), Y + 20.6, 1e-9);
        EXPECT_LE(Y + 20.6, reports::ReportLayout::FrameBottom);
    });
    document::TLumivex small = design(firstEntries(6));
    Bench b(false, small);
    EXPECT_NEAR(reports::GetHaisuiseiKetteiHaigorituHeight(*b.run, Y), Y + 20.0, 1e-9);
}

// The 2.36 mm marker of each trial curve: one beside the legend's, none when the chart
// has no place for it.
TEST(GradationSheets, MarkerOfThe236Sieve)
{
    struct Case {
        const char *name;
        std::vector<int> entries;
        bool marker;
    } cases[] = {
        {"usual", {e19, e13, e475, e236, e600, e75}, true},
        {"no 2.36 mm", {e19, e13, e475, e600, e75}, false},
        {"2.36 mm alone", {e236}, false},
        {"2.36 mm and the pan", {e236, 18}, false},
        {"2.36 mm last", {e19, e13, e236}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        zv::testing::IsolatedSettings settings;
        document::TLumivex doc = design(c.entries);
        onBoth(doc, [&](Bench &b) {
            reports::PrintHaisuiSeiGoseiRyudoGraph(*b.run, 0, 3, 2, X, Y);
            for (const char *m : {"■", "▲", "●"})
                EXPECT_EQ(b.rec->count(QString::fromUtf8(m)), c.marker ? 2 : 1) << m;
        });
    }
    // The lower curve's passing at 2.36 mm: read as the curve reads it; one the curve
    // has no point for (no number, "-", empty) has no marker, never one at 0 %.
    const std::pair<const char *, bool> passings[] = {
        {"40.0 %", true}, {"x", false}, {"4,0", false}, {"-", false}, {"", false}};
    for (const auto &[passing, marker] : passings) {
        SCOPED_TRACE(passing);
        zv::testing::IsolatedSettings settings;
        document::TLumivex doc = design({e19, e13, e475, e236, e600, e75});
        doc.IHaigosekkei.GoseiRyudo[0][e236] = QString::fromUtf8(passing);
        onBoth(doc, [&](Bench &b) {
            reports::PrintHaisuiSeiGoseiRyudoGraph(*b.run, 0, 3, 2, X, Y);
            EXPECT_EQ(b.rec->count(QStringLiteral("■")), marker ? 2 : 1);
            EXPECT_EQ(b.rec->count(QStringLiteral("▲")), 2);
        });
    }
    // A pan after the sized sieves leaves the marker where it stands without it.
    zv::testing::IsolatedSettings settings;
    document::TLumivex plain = design({e19, e13, e475, e236, e600, e75});
    document::TLumivex withPan = design({e19, e13, e475, e236, e600, e75, 18});
    for (bool own : {false, true}) {
        Bench a(own, plain), p(own, withPan);
        reports::PrintHaisuiSeiGoseiRyudoGraph(*a.run, 0, 3, 2, X, Y);
        reports::PrintHaisuiSeiGoseiRyudoGraph(*p.run, 0, 3, 2, X, Y);
        const Call ma = a.rec->texts(QStringLiteral("■")).back();
        const Call mp = p.rec->texts(QStringLiteral("■")).back();
        EXPECT_NEAR(ma.x1, mp.x1, 1e-9);
        EXPECT_NEAR(ma.y1, mp.y1, 1e-9);
        // Between the 2.36 mm gridline's neighbours on the chart's 13.8 cm.
        EXPECT_GT(ma.x1, X + 2.0);
        EXPECT_LT(ma.x1, X + 15.8);
    }
}

// The bold of the 2.36 mm column ends with its table or strip, also when 2.36 mm is the
// last sieve.
TEST(GradationSheets, BoldEndsWithTheTable)
{
    zv::testing::IsolatedSettings settings;
    document::TLumivex doc = design({e19, e13, e475, e236});
    const std::pair<const char *, SheetCall> sheets[] = {
        {"trial chart", [](auto &r) { reports::PrintHaisuiSeiGoseiRyudoGraph(r, 0, 3, 2, X, Y); }},
        {"decided", [](auto &r) { reports::PrintHaisuiseiKetteiHaigoritu(r, 1, 1, 1, X, Y); }},
        {"hot bins", [](auto &r) { reports::PrintHaisuiseiHotBinSeijo(r, 1, 1, 1, X, Y); }},
    };
    for (const auto &[name, draw] : sheets) {
        SCOPED_TRACE(name);
        onBoth(doc, [&, draw = draw](Bench &b) {
            draw(*b.run);
            int bold = 0;
            for (const Call &c : b.rec->calls)
                if (c.kind == Call::Text && c.bold) {
                    ++bold;
                    EXPECT_TRUE(c.text == QStringLiteral("2.36") || c.text.startsWith(QStringLiteral("4")))
                        << c.text.toStdString();
                }
            EXPECT_GE(bold, 2);
            EXPECT_FALSE(b.rec->fontStyle().bold);
            EXPECT_FALSE(b.rec->texts(QStringLiteral("ふるい目（mm）")).front().bold);
        });
    }
}

// No sheet leaves chart state behind: a solid curve drawn after any sheet (the hot-bin
// sheets draw dashed ones) comes out as it does before them.
TEST(GradationSheets, ChartsDrawnAfterEverySheetAreUnaffected)
{
    zv::testing::IsolatedSettings settings;
    document::TLumivex doc = design({e19, e13, e475, e236, e600, e75});
    // The lines of a solid curve over four sieves, on a canvas of its own.
    const auto curveAfterwards = [] {
        support::RyudoData data{};
        data[0] = {8, QStringLiteral("100")};
        data[1] = {11, QStringLiteral("40")};
        data[2] = {12, QStringLiteral("20")};
        data[3] = {18, QStringLiteral("5")};
        platform::RecordingCanvas c(96, 96, platform::CanvasRect{0, 0, 700, 300});
        support::DrawRyudoChartCanvas({data}, c, platform::CanvasRect{0, 0, 700, 300}, true, 2);
        QStringList lines;
        for (const platform::CanvasOp &op : c.ops(platform::CanvasOp::Line))
            lines << QStringLiteral("%1,%2-%3,%4")
                         .arg(op.points[0].x())
                         .arg(op.points[0].y())
                         .arg(op.points[1].x())
                         .arg(op.points[1].y());
        return lines;
    };
    const QStringList before = curveAfterwards();
    ASSERT_FALSE(before.isEmpty());
    const std::pair<const char *, SheetCall> sheets[] = {
        {"trial tables", [](auto &r) { reports::PrintHaisuiSeiGoseiRyudo(r, 2, 2, 0, X, Y); }},
        {"trial chart", [](auto &r) { reports::PrintHaisuiSeiGoseiRyudoGraph(r, 0, 3, 2, X, Y); }},
        {"decided", [](auto &r) { reports::PrintHaisuiseiKetteiHaigoritu(r, 1, 1, 1, X, Y); }},
        {"materials", [](auto &r) { reports::PrintHaisuiseiSitunaiHaigo(r, 1, 1, 1, X, Y); }},
        {"hot bins", [](auto &r) { reports::PrintHaisuiseiHotBinSeijo(r, 1, 1, 1, X, Y); }},
        {"site mix", [](auto &r) { reports::PrintHaisuiseiGenbaHaigo(r, 1, 1, 1, X, Y); }},
    };
    for (const auto &[name, draw] : sheets) {
        SCOPED_TRACE(name);
        onBoth(doc, [&, draw = draw](Bench &b) {
            draw(*b.run);
            EXPECT_EQ(curveAfterwards(), before);
        });
    }
}

// A slot named in the final table only still gets a row above the total row, and the
// driver reserves the rows drawn.
TEST(GradationSheets, SiteMixTableHoldsTheFinalTablesRows)
{
    zv::testing::IsolatedSettings settings;
    document::TLumivex doc;
    auto &rec = doc.IHaigosekkei;
    rec.GenbaHaigoHyo[0].Name = QStringLiteral("1号ビン");
    rec.GenbaHaigoHyo[1].Name = QStringLiteral("2号ビン");
    for (int j : {0, 1, 2, 3}) {
        rec.SaisyuGenbaHaigoHyo[std::size_t(j)].Name = QStringLiteral("%1号ビン").arg(j + 1);
        rec.SaisyuGenbaHaigoHyo[std::size_t(j)].HaigoA = QStringLiteral("%1.5").arg(j + 10);
    }
    rec.SaisyuGenbaHaigoHyo[15].HaigoA = QStringLiteral("100.0");
    onBoth(doc, [&](Bench &b) {
        reports::PrintHaisuiseiGenbaHaigo(*b.run, 2, 2, 1, X, Y);
        const Call total = b.rec->texts(QStringLiteral("合　計")).front();
        EXPECT_NEAR(total.y1, Y + 3.2 + 0.8 * 4, 1e-9);
        const Call fourth = b.rec->texts(QStringLiteral("4号ビン")).front();
        EXPECT_NEAR(fourth.y2, total.y1, 1e-9);
        EXPECT_EQ(reports::SiteMixBodyRows(*b.run), 4);
        EXPECT_NEAR(reports::GetHaisuiseiGenbaHaigoHeight(*b.run, Y), Y + 4 + 3.2, 1e-9);
    });
    // Without any named slot the table keeps one body row.
    document::TLumivex empty;
    Bench b(false, empty);
    EXPECT_EQ(reports::SiteMixBodyRows(*b.run), 1);
}

// A binder name in the site mix tables stays inside its 2.5 cm cell and legible: on one
// line while it reads at 7 pt or more, else on the row's two lines.
TEST(GradationSheets, SiteMixTableKeepsLongNamesInsideTheirCells)
{
    zv::testing::IsolatedSettings settings;
    const struct {
        const char *name;
        bool twoLines;
    } cases[] = {
        {"ストアス", false},
        {"ポリマー改質アスファルトH型", true},
        {"高粘度改質アスファルト（超高耐久型）", true},
    };
    for (const auto &c : cases) {
        const QString name = QString::fromUtf8(c.name);
        SCOPED_TRACE(c.name);
        document::TLumivex doc;
        doc.Asfalt.assignName(QStringLiteral("AS"));
        doc.Asfalt.PrintName = name;
        for (int mode : {0, 1}) {
            auto &table = mode == 0 ? doc.IHaigosekkei.GenbaHaigoHyo : doc.IHaigosekkei.SaisyuGenbaHaigoHyo;
            table[12].Name = QStringLiteral("AS");
            onBoth(doc, [&](Bench &b) {
                reports::PrintHaisuiseiGenbaHaigo(*b.run, 2, 2, mode, X, Y);
                const Call *drawn = nullptr;
                for (const Call &call : b.rec->calls)
                    if (call.kind == Call::Text && QString(call.text).remove(QStringLiteral("\\\\")) == name)
                        drawn = &call;
                ASSERT_NE(drawn, nullptr);
                EXPECT_EQ(drawn->text.contains(QStringLiteral("\\\\")), c.twoLines);
                EXPECT_NEAR(drawn->x1, X + 2, 1e-9);
                EXPECT_NEAR(drawn->x2, X + 4.5, 1e-9);
                EXPECT_GE(drawn->size, 6.0);
                EXPECT_LE(drawn->width, 2.4);
            });
        }
    }
}

// Six plant bins, two stone powders and a pigment: nine columns, every one inside its
// half of the calculation table.
TEST(GradationSheets, HotBinSheetWithNineMaterialColumns)
{
    zv::testing::IsolatedSettings settings;
    document::TLumivex doc = design({e13, e475, e236, e75});
    auto &rec = doc.IHaigosekkei;
    for (int i = 0; i < 6; ++i) {
        doc.Plant.BinName[0][std::size_t(i)] = QStringLiteral("%1号ビン").arg(i + 1);
        rec.HotBinName[std::size_t(i)] = QStringLiteral("%1号ビン").arg(i + 1);
        rec.HotBinHaigoritu[std::size_t(i)] = QStringLiteral("10.0");
        rec.HotBinRyudo[std::size_t(i)][e13] = QStringLiteral("80.0");
    }
    doc.Ishiko[1].assignName(QStringLiteral("石粉２"));
    doc.Ishiko[1].PrintName = QStringLiteral("第二石粉");
    doc.Ganryo.assignName(QStringLiteral("顔料"));
    doc.Ganryo.PrintName = QStringLiteral("赤顔料");
    doc.Ganryo.RyudoD[e13] = QStringLiteral("100.0");
    rec.HotBinName[6] = QStringLiteral("顔料");
    rec.HotBinHaigoritu[6] = QStringLiteral("2.0");
    onBoth(doc, [&](Bench &b) {
        reports::PrintHaisuiseiHotBinSeijo(*b.run, 1, 1, 1, X, Y);
        EXPECT_EQ(b.rec->count(QStringLiteral("9")), 2);
        EXPECT_EQ(b.rec->count(QStringLiteral("10")), 0);
        // The pigment's column: its gradation on the left, its product on the right.
        const auto pigment = b.rec->texts(QStringLiteral("赤顔料"));
        ASSERT_EQ(pigment.size(), 2u); // proportions table and column head
        EXPECT_LE(pigment[1].x2, X + 7.9 + 1e-9);
        const Call product = b.rec->texts(QStringLiteral("2.0")).back();
        EXPECT_GE(product.x1, X + 7.9 - 1e-9);
        EXPECT_LE(product.x2, X + 13.8 + 1e-9);
        for (const Call &c : b.rec->texts(QStringLiteral("80.0")))
            EXPECT_LE(c.x2, X + 7.9 + 1e-9);
        for (const Call &c : b.rec->texts(QStringLiteral("8.0")))
            EXPECT_GE(c.x1, X + 7.9 - 1e-9);
    });
}

// The materials sheet with all nineteen sieves and ten remark lines: the lines that do
// not fit continue on a framed page of their own, and the height routine puts the next
// section after them; with six sieves everything stays on the page, and the height is
// the last line's bottom.
TEST(GradationSheets, MaterialsSheetHeightAndItsRemark)
{
    zv::testing::IsolatedSettings settings;
    QString remark;
    for (int i = 1; i <= 10; ++i)
        remark += QStringLiteral("備考%1").arg(i) + (i < 10 ? QStringLiteral("\t") : QString());
    {
        document::TLumivex doc = design(firstEntries(19));
        doc.IHaigosekkei.SiyouZairyoBikou = remark; // the last line without its TAB
        onBoth(doc, [&](Bench &b) {
            reports::PrintHaisuiseiSitunaiHaigo(*b.run, 1, 1, 1, X, Y);
            EXPECT_EQ(b.rec->pageCount(), 2);
            for (int i = 1; i <= 10; ++i) {
                const auto t = b.rec->texts(QStringLiteral("備考%1").arg(i));
                ASSERT_EQ(t.size(), 1u) << i;
                EXPECT_LE(t[0].y2, reports::ReportLayout::FrameBottom);
                EXPECT_LE(t[0].x2, reports::ReportLayout::FrameRight);
            }
            const Call last = b.rec->texts(QStringLiteral("備考10")).front();
            EXPECT_EQ(last.page, 1);
            // The continuation page carries the frame.
            bool framed = false;
            for (const Call &c : b.rec->calls)
                if (c.page == 1 && c.kind == Call::Rect && c.x2 == reports::ReportLayout::FrameRight)
                    framed = true;
            EXPECT_TRUE(framed);
            EXPECT_GT(reports::GetHaisuiseiKotuzaiSeijoHeight(*b.run, Y) + 0.5, reports::ReportLayout::PageBottom);
        });
    }
    document::TLumivex doc = design(firstEntries(6));
    doc.IHaigosekkei.SiyouZairyoBikou = remark;
    onBoth(doc, [&](Bench &b) {
        reports::PrintHaisuiseiSitunaiHaigo(*b.run, 1, 1, 1, X, Y);
        EXPECT_EQ(b.rec->pageCount(), 1);
        const Call last = b.rec->texts(QStringLiteral("備考10")).front();
        EXPECT_NEAR(reports::GetHaisuiseiKotuzaiSeijoHeight(*b.run, Y), last.y2, 1e-9);
    });
}

// The pens of the calculation tables on the recorded pages: every line of the trial
// tables of the frame's width on the preview component, frame / divider / grid widths
// on the own preview; the decided table in three widths on both.
TEST(GradationSheets, CalculationTablePensOnThePages)
{
    zv::testing::IsolatedSettings settings;
    document::TLumivex doc = design({e19, e13, e475, e236, e600, e75});
    const std::pair<const char *, SheetCall> sheets[] = {
        {"trial tables", [](auto &r) { reports::PrintHaisuiSeiGoseiRyudo(r, 2, 2, 0, X, Y); }},
        {"decided", [](auto &r) { reports::PrintHaisuiseiKetteiHaigoritu(r, 1, 1, 1, X, Y); }},
    };
    for (const auto &[name, draw] : sheets) {
        SCOPED_TRACE(name);
        const bool trial = std::string(name) == "trial tables";
        onBoth(doc, [&, draw = draw](Bench &b) {
            draw(*b.run);
            const bool own = b.rec->isOwnPreview();
            const platform::PreviewPage &page = own ? b.prev.Page(0) : b.pl.Page(0);
            // The calculation tables lie below Y + 3 (decided) or Y + 4.5 (trials) and
            // above the strip or the page's end.
            const double top = (Y + (trial ? 4.4 : 2.9) + 1) / 2.54 * page.dpi;
            const double bottom = (Y + (trial ? 25.0 : 3.0 + 9 * 0.5) + 1) / 2.54 * page.dpi;
            std::set<int> widths;
            for (const platform::PreviewOp *op : page.opsOf(platform::PreviewOp::Line)) {
                const int y0 = op->points.front().y(), y1 = op->points.back().y();
                if (std::min(y0, y1) > top && std::max(y0, y1) < bottom)
                    widths.insert(op->pen.width);
            }
            std::set<int> expected;
            if (own)
                expected = {b.prev.PenWidth(10), b.prev.PenWidth(5), b.prev.PenWidth(3)};
            else
                expected = trial ? std::set<int>{3} : std::set<int>{3, 2, 1};
            EXPECT_EQ(widths, expected);
        });
    }
}

// A design with all nineteen sieves, "-" sieves, nine hot-bin columns, more final-table
// rows and a long remark.
document::TLumivex crowdedDesign()
{
    document::TLumivex doc = design(firstEntries(19));
    doc.RKikaku.Kikakuchi[1] = QStringLiteral("-");
    auto &rec = doc.IHaigosekkei;
    for (int i = 0; i < 6; ++i) {
        doc.Plant.BinName[0][std::size_t(i)] = QStringLiteral("%1号ビン").arg(i + 1);
        rec.HotBinName[std::size_t(i)] = QStringLiteral("%1号ビン").arg(i + 1);
        rec.HotBinHaigoritu[std::size_t(i)] = QStringLiteral("14.5");
        for (int e = 0; e < 19; ++e)
            rec.HotBinRyudo[std::size_t(i)][std::size_t(e)] = QStringLiteral("%1.0").arg(99 - 5 * e);
    }
    doc.Ishiko[1].assignName(QStringLiteral("石粉２"));
    doc.Ishiko[1].PrintName = QStringLiteral("第二石粉");
    doc.Ganryo.assignName(QStringLiteral("顔料"));
    doc.Ganryo.PrintName = QStringLiteral("赤顔料");
    for (int j = 0; j < 9; ++j) {
        rec.SaisyuGenbaHaigoHyo[std::size_t(j)].Name = QStringLiteral("材料%1").arg(j + 1);
        rec.SaisyuGenbaHaigoHyo[std::size_t(j)].HaigoA = QStringLiteral("10.5");
    }
    rec.GenbaHaigoHyo[0].Name = QStringLiteral("1号ビン");
    for (int i = 0; i < 12; ++i)
        rec.SiyouZairyoBikou +=
            QStringLiteral("使用材料の備考、とても長い一行がページの右端を越えないように枠の内側に収める%1\t").arg(i);
    return doc;
}

// Every gradation sheet of the crowded design, each on a page of its own.
void drawCrowdedSheets(Bench &b)
{
    const std::vector<SheetCall> sheets = {
        [](auto &r) { reports::PrintHaisuiseiSitunaiHaigo(r, 1, 1, 1, X, Y); },
        [](auto &r) { reports::PrintHaisuiSeiGoseiRyudo(r, 2, 2, 2, X, Y); },
        [](auto &r) { reports::PrintHaisuiSeiGoseiRyudoGraph(r, 2, 3, 2, X, Y); },
        [](auto &r) { reports::PrintHaisuiseiKetteiHaigoritu(r, 3, 4, 3, X, Y); },
        [](auto &r) { reports::PrintHaisuiseiHotBinSeijo(r, 1, 1, 1, X, Y); },
        [](auto &r) { reports::PrintHaisuiseiGenbaHaigo(r, 2, 2, 1, X, Y); },
    };
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        if (i > 0)
            b.rec->newPage();
        reports::DrawPageFrame(*b.run);
        sheets[i](*b.run);
    }
}

// The crowded sheets as gradation19.pdf and gradation19-own.pdf beside the test program
// for a person to read.
TEST(GradationSheets, WritesTheCrowdedSheetsForALook)
{
    zv::testing::IsolatedSettings settings;
    document::TLumivex doc = crowdedDesign();
    for (bool own : {false, true}) {
        Bench b(own, doc);
        drawCrowdedSheets(b);
        const QString file =
            zv::testing::artifactPath(own ? QStringLiteral("gradation19-own.pdf") : QStringLiteral("gradation19.pdf"));
        if (own)
            ownpreview::writeOwnPreviewPdf(b.prev, file);
        else
            platform::writePdf(b.pl, file);
        EXPECT_EQ(b.rec->pageCount(), 7); // the materials remark continues on a page of its own
    }
}

// The crowded sheets on both renderers, page by page against the kept copies
// (ZV_UPDATE_GOLDEN=1 rewrites them); the own preview without a printer, the dash phase of
// the patterned curves started afresh for each renderer.
TEST(GradationSheets, CrowdedSheetsMatchTheirGoldenPages)
{
    ownpreview::testing::ScriptedPrinterGuard guard;
    guard.printer->installed = false;
    zv::testing::IsolatedSettings settings;
    document::TLumivex doc = crowdedDesign();
    for (bool own : {false, true}) {
        Bench b(own, doc);
        support::PatternStep = 0;
        drawCrowdedSheets(b);
        if (own)
            zv::testing::expectGoldenPages(QStringLiteral("own"), QStringLiteral("gradation19"),
                                           zv::testing::pagesOf(b.prev), zv::testing::GoldenUnits::Pixels);
        else
            zv::testing::expectGoldenPages(QStringLiteral("preview"), QStringLiteral("gradation19"),
                                           zv::testing::pagesOf(b.pl), zv::testing::GoldenUnits::Millimetres);
    }
}

} // namespace
