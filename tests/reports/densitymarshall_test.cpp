#include "document/lumivex.h"
#include "harness/testenv.h"
#include "labtests/rironmitudo.h"
#include "platform/previewdocument.h"
#include "platform/previewexport.h"
#include "reports/design/marshallsheet.h"
#include "reports/design/rironmitudosheet.h"
#include "reports/previewsurface.h"
#include "reports/testsheets/laboratorysheets.h"
#include "support/textvalues.h"
#include "support/usersettings.h"
#include "volumemethodpages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace zv {
namespace {

using platform::PreviewOp;

// A design with a binder, three aggregates and density tests of the three trial
// gradations.
document::TLumivex densityDesign()
{
    document::TLumivex doc;
    doc.PrintName = QStringLiteral("排水性混合物(13)");
    doc.Asfalt.assignName(QStringLiteral("改質Ｈ型")); // named without a file of its own
    doc.Asfalt.PrintName = QStringLiteral("高粘度改質アスファルト");
    doc.Asfalt.Shikenchi[0][8] = QStringLiteral("1.030");
    doc.Asfalt.Shikenchi[1][8] = QStringLiteral("1.040");
    doc.Plant.Rikikei = QStringLiteral("0.0163");
    auto &rec = doc.IHaigosekkei;
    const char *names[] = {"6号砕石", "7号砕石", "石粉"};
    const char *proportions[3][3] = {{"80.0", "14.5", "5.5"}, {"78.0", "16.5", "5.5"}, {"76.0", "18.5", "5.5"}};
    const char *densities[] = {"2.700", "2.680", "2.720"};
    for (int i = 0; i < 3; ++i) {
        rec.KotsuzaiName[i] = QString::fromUtf8(names[i]);
        rec.SaiyoMitsudo[i] = QString::fromUtf8(densities[i]);
        for (int g = 0; g < 3; ++g)
            rec.KotsuzaiHaigoritsu[g][i] = QString::fromUtf8(proportions[g][i]);
        rec.SaiyoHaigoritu[i] = QString::fromUtf8(proportions[1][i]);
    }
    const char *contents[] = {"4.5", "5.0", "5.5"};
    for (int g = 0; g < 3; ++g) {
        rec.DareSiken[g].SaitekiAsRyo = QStringLiteral("5.0");
        for (int k = 0; k < 3; ++k)
            rec.MitudoSiken_Data[g][k].AsRyo = QString::fromUtf8(contents[k]);
    }
    rec.SekkeiAsRyo = QStringLiteral("5.0");
    return doc;
}

struct Sheet {
    platform::PreviewDocument pl{platform::TextMetrics::Synthetic};
    reports::PreviewSurface surface{pl};
    reports::ReportContext ctx;
    document::TLumivex doc;
    reports::ReportRun run{surface, doc, ctx};

    explicit Sheet(document::TLumivex d) : doc(std::move(d)) { pl.BeginDoc(); }
    QStringList texts() const { return pl.Page(0).texts(); }
};

TEST(TemperatureRangeText, PrintsRangesAndKeepsTextsThatAreNoRange)
{
    const std::pair<const char *, const char *> cases[] = {
        {"165_155", "155～165"},
        {"155_165", "155～165"},
        {"_170", "170以下"},
        {"150_", "150以上"},
        {"160", "160"},
        {"", ""},
        {"157.5_160", "157.5～160"},
        // A side that is not a number is printed as stored, never as the open bound.
        {"abc_170", "abc_170"},
        {"_", "_"},
        {"150_abc", "150_abc"},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(reports::TemperatureRangeText(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

// The 5.0 % row of the lower gradation: binder 5.0 / 1.030, aggregates from 95 % of
// the mix, the largest (6号砕石) taking the rest.
TEST(RironMitudoSheet, PrintsSharesKAndTheDensityOfEachRow)
{
    Sheet s(densityDesign());
    reports::PrintHaisuiseiRironMitudo(s.run, 9, 3, 0.2, 0.5);
    const QStringList t = s.texts();
    EXPECT_TRUE(t.contains(QStringLiteral("9）理論最大密度の計算")));
    EXPECT_TRUE(t.contains(QStringLiteral("表－3　理論最大密度の計算結果")));
    EXPECT_TRUE(t.contains(QStringLiteral("下方粒度　最適バインダー量＝ 5.0％")));
    // 14.5 × 0.95 = 13.775 → 13.8, 5.5 × 0.95 = 5.225 → 5.2; rest 100 − 5 − 13.8 − 5.2 = 76.0.
    for (const char *v : {"5.0", "13.8", "5.2", "76.0", "4.854", "5.149", "1.912", "28.148", "40.063", "2.496"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(v))) << v;
}

// The sheet's densities agree with the laboratory sheets' theoretical maximum density
// of the same design.  They may differ in the third decimal: the sheet rounds each K to
// three decimals and prints the binder share with one decimal before dividing, while
// the laboratory worksheet divides the unrounded total of its volumes.
TEST(RironMitudoSheet, AgreesWithTheLaboratorySheetsWithinTheLastDecimal)
{
    Sheet s(densityDesign());
    reports::PrintHaisuiseiRironMitudo(s.run, 1, 1, 0.2, 0.5);
    const QStringList t = s.texts();
    for (int g = 0; g < 3; ++g)
        for (double P : {4.5, 5.0, 5.5}) {
            const double lab = labtests::GetRironMitudo(s.doc, P, g);
            ASSERT_GT(lab, 2.0);
            bool found = false;
            for (const QString &text : t) {
                const double v = support::SafeStrToFloat(text);
                if (text.size() == 5 && std::fabs(v - lab) <= 0.0015 && v > 2.0)
                    found = true;
            }
            EXPECT_TRUE(found) << "gradation " << g << " at " << P << ": " << lab;
        }
}

TEST(RironMitudoSheet, ShowsRowsUpToTheLastFilledOneAndShrinksManyRows)
{
    document::TLumivex doc = densityDesign();
    auto &rec = doc.IHaigosekkei;
    rec.MitudoSiken_Data[1][1].AsRyo.clear();
    rec.MitudoSiken_Data[1][7].AsRyo = QStringLiteral("6.5"); // after a gap
    Sheet s(doc);
    reports::PrintHaisuiseiRironMitudo(s.run, 1, 1, 0.2, 0.5);
    EXPECT_TRUE(s.texts().contains(QStringLiteral("6.5")));

    // Eight rows of 4.6 / 8 cm: the first table's row rules (pen 3, across the whole
    // table) stand 0.575 cm apart, and the table keeps its 6.2 cm.
    std::vector<int> ys;
    for (const PreviewOp *op : s.pl.Page(0).opsOf(PreviewOp::Line))
        if (op->pen.width == 3 && op->points[0].y() == op->points[1].y() && op->points[0].x() == 120 &&
            op->points[1].x() == 1620 && op->points[0].y() > 500 && op->points[0].y() < 1000)
            ys.push_back(op->points[0].y());
    ASSERT_EQ(ys.size(), 8u);
    EXPECT_NEAR(ys[1] - ys[0], 57.5, 1.0);
    EXPECT_NEAR(ys.back(), 960, 1.0); // 0.5 + 2.9 + 1.6 + 4.6 cm
}

TEST(RironMitudoSheet, NoDensityWhereAComponentHasNoDensity)
{
    document::TLumivex doc = densityDesign();
    doc.IHaigosekkei.SaiyoMitsudo[2].clear(); // 石粉 without adopted density
    Sheet s(doc);
    reports::PrintHaisuiseiSetteiAsSitunaiHaigo(s.run, 17, 8, 0.2, 0.5);
    const QStringList t = s.texts();
    EXPECT_TRUE(t.contains(QStringLiteral("5.5"))); // its proportion is still shown
    // The result column (13.5 to 15.5 cm from the table's x0 = 0.7 cm) of the data row
    // (from 0.5 + 1.9 + 1.6 cm down) stays empty, as the laboratory sheets give none.
    for (const PreviewOp *op : s.pl.Page(0).opsOf(PreviewOp::Text))
        EXPECT_FALSE(op->rect.left == 1420 && op->rect.top >= 400) << op->text.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("5.0")));
    EXPECT_EQ(labtests::GetRironMitudoEx(doc, 5.0), 0.0);
}

// The texts of the data row of the decided mix's table: right of its labels (the table
// at x0 = 0.7 cm, the components from 2.5 cm), below its header rows (0.5 + 1.9 +
// 1.6 cm down), sorted.
QStringList decidedMixRow(const Sheet &s)
{
    QStringList found;
    for (const PreviewOp *op : s.pl.Page(0).opsOf(PreviewOp::Text))
        if (op->rect.left >= 320 && op->rect.top >= 400)
            found << op->text;
    found.sort();
    return found;
}

// A stored value that is no number is not taken for 0: the shares, K, sums and the
// density worked out from it stay empty, what does not depend on it is printed, and
// the stored texts are printed where the sheet prints them as text.  The decided mix:
// 5.0 % binder (1.030), 6号砕石 78.0 (2.700) taking the rest, 7号砕石 16.5 (2.680),
// 石粉 5.5 (2.720); with the modifier 5 % of the binder (1.000).
TEST(RironMitudoSheet, ValuesThatAreNoNumberLeaveWhatIsWorkedOutFromThemEmpty)
{
    const auto withModifier = [](document::TLumivex &doc) {
        doc.Kai.assignName(QStringLiteral("改質剤Ａ"));
        doc.Kai.PrintName = QStringLiteral("改質剤Ａ");
        doc.Kai.Shikenchi[5] = QStringLiteral("1.000");
        doc.IHaigosekkei.KaisituzaiKonNyuRitu = QStringLiteral("5.0");
    };
    const auto list = [](std::initializer_list<const char *> texts) {
        QStringList out;
        for (const char *t : texts)
            out << QString::fromUtf8(t);
        out.sort();
        return out;
    };
    // 15.7 / 2.680, 5.2 / 2.720, 74.1 / 2.700.
    const QStringList aggregates = list({"15.7", "5.858", "5.2", "1.912", "74.1", "27.444"});
    struct Case {
        const char *what;
        std::function<void(document::TLumivex &, const QString &)> set;
        QStringList row;
        QString printed; // the stored text where the sheet prints it
    };
    const Case cases[] = {
        {"binder content",
         [](auto &doc, const QString &t) { doc.IHaigosekkei.SekkeiAsRyo = t; },
         {},
         QStringLiteral("設定バインダー量＝ %1％")},
        {"modifier rate",
         [&](auto &doc, const QString &t) {
             withModifier(doc);
             doc.IHaigosekkei.KaisituzaiKonNyuRitu = t;
         },
         aggregates, QString()},
        {"aggregate proportion", [](auto &doc, const QString &t) { doc.IHaigosekkei.SaiyoHaigoritu[1] = t; },
         list({"5.0", "4.854", "5.2", "1.912"}), QStringLiteral("%1")},
        // 6号砕石 takes the rest: with its own proportion no number the row's proportions
        // are not known, and it has no share either.
        {"proportion of the aggregate taking the rest",
         [](auto &doc, const QString &t) { doc.IHaigosekkei.SaiyoHaigoritu[0] = t; },
         list({"5.0", "4.854", "15.7", "5.858", "5.2", "1.912"}), QStringLiteral("%1")},
        {"aggregate density", [](auto &doc, const QString &t) { doc.IHaigosekkei.SaiyoMitsudo[2] = t; },
         list({"5.0", "4.854", "15.7", "5.858", "5.2", "74.1", "27.444"}), QStringLiteral("%1")},
        {"binder density", [](auto &doc, const QString &t) { doc.Asfalt.Shikenchi[0][8] = t; },
         list({"5.0", "15.7", "5.858", "5.2", "1.912", "74.1", "27.444"}), QStringLiteral("%1")},
    };
    for (const Case &c : cases)
        for (const char *text : {"5.0 %", "5,0", "x"}) {
            SCOPED_TRACE(std::string(c.what) + " \"" + text + "\"");
            document::TLumivex doc = densityDesign();
            c.set(doc, QString::fromUtf8(text));
            Sheet s(doc);
            reports::PrintHaisuiseiSetteiAsSitunaiHaigo(s.run, 17, 8, 0.2, 0.5);
            EXPECT_EQ(decidedMixRow(s), c.row);
            if (!c.printed.isEmpty()) {
                EXPECT_TRUE(s.texts().contains(c.printed.arg(QString::fromUtf8(text))));
            }
        }

    // Numbers as before: the modifier takes 0.250 of the 5.0 % and the binder 4.750;
    // with an empty rate the binder takes it all.
    for (const char *rate : {"5.0", "５．０", ""}) {
        SCOPED_TRACE(std::string("modifier rate \"") + rate + "\"");
        document::TLumivex doc = densityDesign();
        withModifier(doc);
        doc.IHaigosekkei.KaisituzaiKonNyuRitu = QString::fromUtf8(rate);
        Sheet s(doc);
        reports::PrintHaisuiseiSetteiAsSitunaiHaigo(s.run, 17, 8, 0.2, 0.5);
        const QStringList row = decidedMixRow(s);
        const bool empty = std::string(rate).empty();
        EXPECT_TRUE(row.contains(empty ? QStringLiteral("5.000") : QStringLiteral("4.750")));
        EXPECT_TRUE(row.contains(empty ? QStringLiteral("0.000") : QStringLiteral("0.250")));
        EXPECT_TRUE(row.contains(QStringLiteral("100.0")));
        EXPECT_EQ(row.size(), aggregates.size() + 4 + 3); // two shares and K, the sums, the result
    }
}

// Marshall sheets.

document::TLumivex marshallDesign()
{
    document::TLumivex doc = densityDesign();
    auto &rec = doc.IHaigosekkei;
    rec.Mrs_KongoOndo[0] = QStringLiteral("165_155");
    rec.Mrs_SimeOndo[0] = QStringLiteral("_145");
    rec.Mrs_Simekatame = QStringLiteral("50");
    rec.Mrs_Sikensya = QStringLiteral("試験太郎");
    rec.Mrs_SikenOndo = QStringLiteral("60");
    rec.RironSaidaiMitsudo[3] = QStringLiteral("2.480");
    for (int page : {3, 4}) {
        auto &d = rec.Mrs_Data[std::size_t(page)];
        d.AsRyo = QStringLiteral("5.0");
        d.HeikinMitsudo = QStringLiteral("2.020");
        for (int j = 0; j < 5; ++j) {
            d.KyositaiNo[std::size_t(j)] = QString::number(j + 1 + 5 * (page - 3));
            d.Ex2[std::size_t(j)] = QStringLiteral("12.5");
            d.Ex3[std::size_t(j)] = j == 0 ? QStringLiteral("3.1") : QString();
        }
    }
    rec.Mrs_Data[3].HeikinAnteido = QStringLiteral("8.50");
    rec.Mrs_Data[4].HeikinAnteido = QStringLiteral("7.26");
    return doc;
}

int circledColumns(const QStringList &t)
{
    int n = 0;
    for (int k = 1; k <= 20; ++k)
        if (t.contains(QString(QChar(0x2460 + k - 1))))
            n = k;
    return n;
}

TEST(MarshallSheet, FormByCaliperAndContinuousVoids)
{
    struct Case {
        bool nogisu, renzoku;
        int columns;
        const char *col4;
    };
    const Case cases[] = {
        {false, false, 15, "水中重量"},
        {true, false, 15, "供試体直径"},
        {false, true, 15, "水中重量"},
        {true, true, 18, "供試体断面積"},
    };
    for (const Case &c : cases) {
        document::TLumivex doc = marshallDesign();
        doc.IHaigosekkei.Mrs_Nogisu = c.nogisu;
        doc.IHaigosekkei.Mrs_Renzoku = c.renzoku;
        Sheet s(doc);
        reports::PrintHaisuiseiSetteiAsMrs(s.run, 1, 1, 1, 0.2, 0.5);
        const QStringList t = s.texts();
        EXPECT_EQ(circledColumns(t), c.columns) << c.nogisu << c.renzoku;
        EXPECT_TRUE(t.contains(QString::fromUtf8(c.col4))) << c.nogisu << c.renzoku;
        EXPECT_TRUE(t.contains(QStringLiteral("マーシャル安定度試験(決定配合)")));
        // Conditions: the temperature ranges as printed.
        EXPECT_TRUE(t.contains(QStringLiteral("155～165")));
        EXPECT_TRUE(t.contains(QStringLiteral("145以下")));
    }
}

TEST(MarshallSheet, VoidsOfTheWideFormAddContinuousAndClosedVoids)
{
    document::TLumivex doc = marshallDesign();
    doc.IHaigosekkei.Mrs_Nogisu = doc.IHaigosekkei.Mrs_Renzoku = true;
    Sheet s(doc);
    reports::PrintHaisuiseiSetteiAsMrs(s.run, 1, 1, 1, 0.2, 0.5);
    const QStringList t = s.texts();
    EXPECT_EQ(t.count(QStringLiteral("15.6")), 2);      // first specimen of each block
    EXPECT_EQ(t.count(QStringLiteral("12.5")), 8 + 10); // four more per block, and the Ex2 column
}

TEST(MarshallSheet, BinderDensityAndResidualStability)
{
    struct Case {
        const char *standard, *immersed;
        bool hide;
        const char *line; // "" when no residual stability is printed
    };
    const Case cases[] = {
        {"8.50", "7.26", false, "残留安定度= 85.4 ％"},
        {"8.50", "", false, ""},
        {"0", "7.26", false, ""},
        {"", "7.26", false, ""},
        {"8.50", "7.26", true, ""},
    };
    for (const Case &c : cases) {
        document::TLumivex doc = marshallDesign();
        doc.Asfalt.Shikenchi[0][8] = QStringLiteral("1.0346");
        doc.IHaigosekkei.Mrs_Data[3].HeikinAnteido = QString::fromUtf8(c.standard);
        doc.IHaigosekkei.Mrs_Data[4].HeikinAnteido = QString::fromUtf8(c.immersed);
        doc.IHaigosekkei.ZanryuAnteidoHide = c.hide;
        Sheet s(doc);
        reports::PrintHaisuiseiSetteiAsMrs(s.run, 1, 1, 1, 0.2, 0.5);
        const QStringList t = s.texts();
        EXPECT_TRUE(t.contains(QStringLiteral("1.035")));
        const QString line = QString::fromUtf8(c.line);
        if (line.isEmpty()) {
            for (const QString &text : t)
                EXPECT_FALSE(text.startsWith(QStringLiteral("残留安定度"))) << text.toStdString();
        } else {
            EXPECT_TRUE(t.contains(line));
        }
    }
}

// A continuous or closed void ratio that is no number (a lone "-" too, as on the
// laboratory sheet) leaves the specimen's sum empty rather than adding 0 for it; the
// stored text is printed in its own column.
TEST(MarshallSheet, VoidsOfTheWideFormWithAVoidRatioThatIsNoNumber)
{
    for (const char *text : {"3.1 %", "3,1", "x", "-"}) {
        SCOPED_TRACE(text);
        document::TLumivex doc = marshallDesign();
        doc.IHaigosekkei.Mrs_Nogisu = doc.IHaigosekkei.Mrs_Renzoku = true;
        doc.IHaigosekkei.Mrs_Data[3].Ex3[0] = QString::fromUtf8(text);
        Sheet s(doc);
        reports::PrintHaisuiseiSetteiAsMrs(s.run, 1, 1, 1, 0.2, 0.5);
        const QStringList t = s.texts();
        EXPECT_EQ(t.count(QStringLiteral("15.6")), 1);      // the other block's first specimen
        EXPECT_EQ(t.count(QStringLiteral("12.5")), 8 + 10); // not 12.5 + 0 for the first
        EXPECT_TRUE(t.contains(QString::fromUtf8(text)));
    }
}

// The binder density to three decimals; one that is no number prints nothing rather
// than 0.000, an empty one 0.000 as ever.
TEST(MarshallSheet, BinderDensityThatIsNoNumber)
{
    const std::pair<const char *, const char *> cases[] = {
        {"1.0346", "1.035"}, {"１．０３４６", "1.035"}, {"", "0.000"}, {"1.03 g", ""}, {"1,03", ""}, {"x", ""},
    };
    for (const auto &[stored, printed] : cases) {
        SCOPED_TRACE(stored);
        document::TLumivex doc = marshallDesign();
        doc.Asfalt.Shikenchi[0][8] = QString::fromUtf8(stored);
        Sheet s(doc);
        reports::PrintHaisuiseiSetteiAsMrs(s.run, 1, 1, 1, 0.2, 0.5);
        const QStringList t = s.texts();
        if (*printed) {
            EXPECT_TRUE(t.contains(QString::fromUtf8(printed)));
        } else {
            EXPECT_FALSE(t.contains(QStringLiteral("0.000")));
        }
        EXPECT_TRUE(t.contains(QStringLiteral("g/cm")));
    }
}

// The box of the first text operation that draws `text`; a null box when none does.
platform::CanvasRect boxOf(const platform::PreviewPage &page, const QString &text)
{
    for (const PreviewOp *op : page.opsOf(PreviewOp::Text))
        if (op->text == text)
            return op->rect;
    return {};
}

// Step 11 measured by caliper and the plant test weighed in water, or the other way
// round, whatever the design's choice: each sheet is headed by the method its own values
// show, the fourth and fifth columns named by what they hold and the value under its
// heading; only a sheet by caliper is the wide form of the continuous voids.
TEST(MarshallSheet, EachSheetIsHeadedByTheMethodItsValuesShow)
{
    struct Case {
        bool nogisu, renzoku;
        bool labCaliper, plantCaliper;
    };
    const Case cases[] = {
        {true, false, true, false},  {true, true, true, false}, {false, true, true, false},
        {false, false, false, true}, {true, true, false, true},
    };
    for (const Case &c : cases) {
        document::TLumivex doc = marshallDesign();
        auto &rec = doc.IHaigosekkei;
        rec.Mrs_Nogisu = c.nogisu;
        rec.Mrs_Renzoku = c.renzoku;
        for (int page : {3, 4})
            testing::typeSpecimens(rec.Mrs_Data[std::size_t(page)], c.labCaliper);
        for (int page : {5, 6})
            testing::typeSpecimens(rec.Mrs_Data[std::size_t(page)], c.plantCaliper);
        for (const bool plant : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "Mrs_Nogisu " << c.nogisu << ", Mrs_Renzoku " << c.renzoku
                                              << (plant ? ", plant sheet" : ", step 11 sheet"));
            const bool caliper = plant ? c.plantCaliper : c.labCaliper;
            EXPECT_EQ(reports::MarshallPagesByCaliper(rec, plant ? 5 : 3, plant ? 6 : 4), caliper);
            Sheet s(doc);
            if (plant)
                reports::PrintHaisuiseiPlantMrs(s.run, 1, 1, 0.2, 0.5);
            else
                reports::PrintHaisuiseiSetteiAsMrs(s.run, 1, 1, 1, 0.2, 0.5);
            const QStringList t = s.texts();
            EXPECT_EQ(circledColumns(t), caliper && c.renzoku ? 18 : 15);
            EXPECT_EQ(t.contains(QStringLiteral("供試体直径")), caliper);
            EXPECT_EQ(t.contains(QStringLiteral("供試体断面積")), caliper);
            EXPECT_EQ(t.contains(QStringLiteral("( \u3000)xπ")), caliper);
            EXPECT_EQ(t.contains(QStringLiteral("表乾重量")), !caliper);
            EXPECT_EQ(t.contains(QStringLiteral("⑤－④")), !caliper);
            // The diameter or the mass in water of the first specimen stands in the
            // column of the heading that names it.
            const auto heading =
                boxOf(s.pl.Page(0), caliper ? QStringLiteral("供試体直径") : QStringLiteral("水中重量"));
            const auto value =
                boxOf(s.pl.Page(0), QString::fromLatin1(caliper ? testing::kCaliperDiameter : testing::kMassInWater));
            ASSERT_GT(heading.width(), 0);
            ASSERT_GT(value.width(), 0);
            EXPECT_NEAR(value.left + value.width() / 2.0, heading.left + heading.width() / 2.0, 2);
        }
    }
}

// A page of both methods: the sheet is headed by the design's choice, and the masses of a
// specimen weighed in water under the caliper's headings (or the diameter and area of one
// by caliper under the headings of the masses) are printed headed by what they hold.
TEST(MarshallSheet, ARowOfTheOtherMethodIsHeadedByWhatItHolds)
{
    for (const bool nogisu : {true, false}) {
        SCOPED_TRACE(nogisu ? "caliper headings" : "headings of the masses");
        document::TLumivex doc = marshallDesign();
        auto &rec = doc.IHaigosekkei;
        rec.Mrs_Nogisu = nogisu;
        for (int page : {3, 4}) {
            testing::typeSpecimens(rec.Mrs_Data[std::size_t(page)], nogisu);
            testing::typeSpecimen(rec.Mrs_Data[std::size_t(page)], 0, !nogisu);
        }
        Sheet s(doc);
        reports::PrintHaisuiseiSetteiAsMrs(s.run, 1, 1, 1, 0.2, 0.5);
        const QStringList t = s.texts();
        const QStringList marked = nogisu ? QStringList{QStringLiteral("水中580.0"), QStringLiteral("表乾1100.3")}
                                          : QStringList{QStringLiteral("直径10.16"), QStringLiteral("断面積81.07")};
        for (const QString &text : marked)
            EXPECT_EQ(t.count(text), 2) << text.toStdString();
        // The other specimens print their values plainly.
        EXPECT_EQ(t.count(QString::fromLatin1(nogisu ? testing::kCaliperDiameter : testing::kMassInWater)), 8);
    }
}

TEST(MarshallSheet, PlantSheetWithoutDataIsTheBlankForm)
{
    Sheet s(marshallDesign());
    reports::PrintHaisuiseiPlantMrs(s.run, 1, 1, 0.2, 0.5);
    const QStringList t = s.texts();
    EXPECT_TRUE(t.contains(QStringLiteral("マーシャル安定度試験(現場配合)")));
    EXPECT_FALSE(t.contains(QStringLiteral("2.480"))); // no mean density, so no theoretical one
    for (const QString &text : t)
        EXPECT_FALSE(text.startsWith(QStringLiteral("残留安定度"))) << text.toStdString();
}

} // namespace
} // namespace zv

namespace zv {
namespace {

// The sheets on framed pages with the installed fonts, for a person to read: the
// theoretical density, the laboratory mix, the Marshall forms and sheets headed by the
// method of their values, the density sheet over two pages of two methods.
TEST(DensityMarshallSheets, WritesThePagesForAPersonToRead)
{
    platform::PreviewDocument pl;
    pl.SetPrintMargins(-1.0f, -1.0f);
    reports::PreviewSurface surface(pl);
    reports::ReportContext ctx;
    document::TLumivex doc = marshallDesign();
    for (int k = 3; k < 8; ++k)
        doc.IHaigosekkei.MitudoSiken_Data[0][k].AsRyo = QString::number(4.0 + 0.5 * k, 'f', 1);
    reports::ReportRun run{surface, doc, ctx};
    const std::function<void()> sheets[] = {
        [&] { reports::PrintHaisuiseiRironMitudo(run, 9, 4, 0.2, 0.5); },
        [&] { reports::PrintHaisuiseiSetteiAsSitunaiHaigo(run, 17, 9, 0.2, 0.5); },
        [&] { reports::PrintHaisuiseiSetteiAsMrs(run, 18, 10, 5, 0.2, 0.5); },
        [&] {
            doc.IHaigosekkei.Mrs_Nogisu = doc.IHaigosekkei.Mrs_Renzoku = true;
            reports::PrintHaisuiseiSetteiAsMrs(run, 18, 10, 5, 0.2, 0.5);
        },
        // Step 11 by caliper and the plant test weighed in water, the design's choice the
        // caliper with continuous voids: the wide caliper form, then that of weighing.
        [&] {
            for (int page : {3, 4})
                testing::typeSpecimens(doc.IHaigosekkei.Mrs_Data[std::size_t(page)], true);
            reports::PrintHaisuiseiSetteiAsMrs(run, 18, 10, 5, 0.2, 0.5);
        },
        [&] {
            for (int page : {5, 6}) {
                auto &d = doc.IHaigosekkei.Mrs_Data[std::size_t(page)];
                testing::typeSpecimens(d, false);
                d.AsRyo = QStringLiteral("5.0");
                d.HeikinMitsudo = QStringLiteral("2.114");
                for (int j = 0; j < 5; ++j)
                    d.KyositaiNo[std::size_t(j)] = QString::number(j + 1 + 5 * (page - 5));
            }
            reports::PrintHaisuiseiPlantMrs(run, 10, 5, 0.2, 0.5);
        },
        // The density sheet of the middle gradation asked for with continuous voids: five
        // contents by caliper on the fifteen-column form, two weighed in water on a
        // continuation page of twelve columns.
        [&] {
            for (int j = 0; j < 7; ++j) {
                auto &block = doc.IHaigosekkei.MitudoSiken_Data[1][std::size_t(j)];
                block.AsRyo = QString::number(4.0 + 0.5 * j, 'f', 1);
                testing::typeSpecimens(block, j < 5);
                for (int k = 0; k < 5; ++k)
                    block.KyositaiNo[std::size_t(k)] = QString::number(k + 1);
            }
            reports::PrintHaisuiseiMitudoSikenForm2(run, 1, 0.2, 0.5);
            reports::PrintHaisuiseiMitudoSikenData2(run, 1, 0.2, 0.5);
        },
        // Pages of both methods: the plant test weighed in water with its first specimen
        // by caliper, and a density block by caliper with its first specimen weighed in
        // water; each such row is printed headed by what it holds.
        [&] {
            for (int page : {5, 6})
                testing::typeSpecimen(doc.IHaigosekkei.Mrs_Data[std::size_t(page)], 0, true);
            reports::PrintHaisuiseiPlantMrs(run, 10, 5, 0.2, 0.5);
        },
        [&] {
            auto &block = doc.IHaigosekkei.MitudoSiken_Data[2][0];
            block.AsRyo = QStringLiteral("5.0");
            testing::typeSpecimens(block, true);
            testing::typeSpecimen(block, 0, false);
            reports::PrintHaisuiseiMitudoSikenForm1(run, 2, 0.2, 0.5);
            reports::PrintHaisuiseiMitudoSikenData1(run, 2, 0.2, 0.5);
        },
    };
    pl.BeginDoc();
    bool first = true;
    for (const auto &draw : sheets) {
        if (!first)
            pl.NewPage();
        first = false;
        surface.setFontName(ctx.Fontmei);
        surface.setPenWidth({3, 10});
        surface.rect(0, 0, 16.9, 25.9);
        draw();
    }
    pl.EndDoc();
    const QString pdf = testing::artifactPath(QStringLiteral("densitymarshall.pdf"));
    platform::writePdf(pl, pdf);
    EXPECT_EQ(pl.PageCount(), 10);
}

} // namespace
} // namespace zv
