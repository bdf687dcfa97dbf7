/*
 * Checks the summary table of a mix design by drawing it with both renderers and reading back the
 * recorded lines and texts. fullDesign() fills a document, a test changes the few fields it is
 * about, and forEachRenderer() draws it on each renderer and hands the result to a check as a
 * SummaryPage. That page converts between sheet centimetres and device units, so one set of
 * expected positions serves both renderers. Cells are read by the centre of the ink, and column
 * edges by the vertical lines that cross a row. The last two tests cover the table's place in the
 * full reports and write the page to files.
 */
#include "document/lumivex.h"
#include "harness/testenv.h"
#include "ownpreview/ownpreviewexport.h"
#include "ownpreview/ownpreviewsurface.h"
#include "ownpreview/ownreportdriver.h"
#include "ownpreview/prevgamen.h"
#include "ownpreview/prevx.h"
#include "platform/previewdocument.h"
#include "platform/previewexport.h"
#include "reportfixture.h"
#include "reports/design/sokatuhyo.h"
#include "reports/previewsurface.h"
#include "reports/reportdriver.h"
#include "support/sievetable.h"
#include "support/usersettings.h"
#include "volumemethodpages.h"

#include <gtest/gtest.h>

#include <QRectF>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>

namespace zv {
namespace {

using document::TLumivex;
using platform::PreviewOp;
using platform::PreviewPage;
using reports::Renderer;

// --- the recorded page ---

// The width of a text in ems by the synthetic text metrics: half an em for a character
// below U+0100 or a half-width katakana, one em for every other.
double ems(const QString &text)
{
    // For example "6号" is 0.5 + 1.0 = 1.5 ems, and the four half-width katakana of "ﾌﾗｰｽ" make 2
    // ems. The ranges must follow the synthetic metrics, or the extents worked out from them shift
    // and texts are looked for in the wrong cell.
    double sum = 0;
    for (const QChar c : text)
        sum += c.unicode() < 0x100 || (c.unicode() >= 0xFF61 && c.unicode() <= 0xFF9F) ? 0.5 : 1.0;
    return sum;
}

// Where a text operation put its ink, in device units: the union of its pieces as
// placed, each as wide as the synthetic metrics make it at the piece's font.
QRectF extentOf(const PreviewOp &op)
{
    // An operation without placed pieces has only its box to go by, so its extent is the box and
    // not the ink.
    if (op.runs.isEmpty())
        return QRectF(op.rect.left, op.rect.top, op.rect.width(), op.rect.height());
    // A null rectangle drops out of united(), so the first piece alone sets the extent. The page
    // corner at 0, 0 is not drawn into it.
    QRectF all;
    for (const platform::PreviewTextRun &run : op.runs) {
        // The stretch is a percentage. A text of 1.5 ems at a pixel size of 40 and a stretch of 80
        // is 1.5 * 40 * 80 / 100 = 48 units wide.
        const double width = ems(run.text) * op.font.pixelSize * op.font.stretch / 100.0;
        all = all.united(QRectF(run.topLeft.x(), run.topLeft.y(), width, op.font.pixelSize));
    }
    return all;
}

// A summary page drawn on one renderer, with the mapping from the sheet's own
// centimetres (u, v) to the page's device units.
struct SummaryPage {
    Renderer renderer = Renderer::Preview;
    PreviewPage page;
    double unitsPerCm = 100;
    double originX = 0; // device position of the report origin
    double originY = 0;

    // Sheet position u = 2.6 lies on the report origin. On the preview component u = 4.4 becomes
    // 100 + 1.8 * 100 = 280 units.
    double devX(double u) const { return originX + (u - 2.6) * unitsPerCm; }
    // The two halves of the sheet count v from different zero points, so each caller must say
    // which half its v belongs to. On the preview component v = 14.7 of the upper half is 100 +
    // 12.7 * 100 = 1370 units, and v = 18.388 of the lower half is 100 + 13.838 * 100 = 1483.8
    // units.
    double devY(double v, bool lower) const { return originY + (v - (lower ? 4.55 : 2.0)) * unitsPerCm; }
    // u() and v() undo devX() and devY(). The constants 2.6, 4.55 and 2.0 have to stay the same in
    // both directions, or the texts read back no longer match the lines looked for.
    double u(double x) const { return (x - originX) / unitsPerCm + 2.6; }
    double v(double y, bool lower) const { return (y - originY) / unitsPerCm + (lower ? 4.55 : 2.0); }
    // Font size of a text operation in points.
    double points(const PreviewOp &op) const { return op.font.pixelSize * 72.0 / page.dpi; }

    std::vector<const PreviewOp *> texts(const QString &text) const
    {
        // Only a whole operation text matches, not a part of it. The pointers lead into page.ops,
        // so they hold only as long as this SummaryPage does.
        std::vector<const PreviewOp *> found;
        for (const PreviewOp &op : page.ops)
            if (op.kind == PreviewOp::Text && op.text == text)
                found.push_back(&op);
        return found;
    }
    // The texts whose drawn extent has its centre inside the sheet box.
    QStringList textsIn(double u1, double v1, double u2, double v2, bool lower) const
    {
        QStringList found;
        for (const PreviewOp &op : page.ops) {
            if (op.kind != PreviewOp::Text)
                continue;
            const QRectF e = extentOf(op);
            const double cu = u(e.center().x());
            const double cv = v(e.center().y(), lower);
            // The comparison is strict, so a text centred exactly on a shared edge belongs to
            // neither cell. Using the centre lets a text reach a little over its cell and still be
            // counted there. The result keeps the drawing order, which the expected lists rely on.
            if (cu > u1 && cu < u2 && cv > v1 && cv < v2)
                found << op.text;
        }
        return found;
    }
    // Vertical lines crossing the sheet's row v.
    std::vector<double> verticalLinesAt(double v, double u1, double u2, bool lower) const
    {
        std::vector<double> xs;
        const double y = devY(v, lower);
        for (const PreviewOp &op : page.ops) {
            // The x values are whole device units, so the exact comparison is enough to tell a
            // vertical line. Sloping and horizontal lines drop out here.
            if (op.kind != PreviewOp::Line || op.points[0].x() != op.points[1].x())
                continue;
            const double top = std::min(op.points[0].y(), op.points[1].y());
            const double bottom = std::max(op.points[0].y(), op.points[1].y());
            const double x = u(op.points[0].x());
            // The line must pass through the row, so one that merely starts or ends at y is not
            // counted. The allowance of 0.005 cm is half a unit on the preview component, which
            // covers the rounding of a line placed right on u1 or u2.
            if (top < y && bottom > y && x > u1 - 0.005 && x < u2 + 0.005)
                xs.push_back(x);
        }
        std::sort(xs.begin(), xs.end());
        // Lines less than 0.01 cm apart count as one, for example a frame edge and a grid line at
        // the same place. unique() compares neighbours only, so the sort has to come first.
        xs.erase(std::unique(xs.begin(), xs.end(), [](double a, double b) { return std::abs(a - b) < 0.01; }),
                 xs.end());
        return xs;
    }
};

// The report origin 1 cm inside the paper, as the report driver sets it.
SummaryPage drawOnPreview(TLumivex &doc)
{
    SummaryPage out;
    out.renderer = Renderer::Preview;
    platform::PreviewDocument pl{platform::TextMetrics::Synthetic};
    pl.BeginDoc();
    // The negative margins move the report origin 1 cm to the right and down. At 100 units per
    // centimetre that is the 100 stored in originX and originY below; the three numbers have to
    // change together.
    pl.SetPrintMargins(-1.0f, -1.0f);
    reports::PreviewSurface surface(pl);
    reports::ReportContext ctx;
    reports::ReportRun run{surface, doc, ctx};
    reports::PrintHaisuiseiSokatuHyo(run);
    pl.EndDoc();
    // The page is copied out after EndDoc(), because pl and its pages end with this function.
    out.page = pl.Page(0);
    out.unitsPerCm = 100;
    out.originX = 100;
    out.originY = 100;
    return out;
}

// The own preview's page at the resolution it records for without a printer (600 dpi),
// the report origin 1 cm inside the paper.
SummaryPage drawOnOwnPreview(TLumivex &doc)
{
    SummaryPage out;
    out.renderer = Renderer::OwnPreview;
    ownpreview::TPrevX prev{platform::TextMetrics::Synthetic};
    prev.BeginDoc();
    ownpreview::OwnPreviewSurface surface(prev);
    surface.setPrintMargins(-1.0f, -1.0f);
    reports::ReportContext ctx;
    reports::ReportRun run{surface, doc, ctx};
    reports::PrintHaisuiseiSokatuHyo(run);
    prev.EndDoc();
    out.page = prev.Page(0);
    // At 600 dpi this is 236.22 units per centimetre. The fraction must stay: dropping 0.22 units
    // over 25 cm would move the lower rows by more than 5 units, about the size of the tolerances
    // used in the tests.
    out.unitsPerCm = out.page.dpi / 2.54;
    // The origin, unlike the scale, is cut to a whole unit: 236.22 becomes 236.
    out.originX = std::trunc(out.page.dpi / 2.54);
    out.originY = std::trunc(out.page.dpi / 2.54);
    return out;
}

using Renderers = std::vector<std::pair<Renderer, std::function<SummaryPage(TLumivex &)>>>;
const Renderers &renderers()
{
    // The list is built once, at the first call. A renderer added here is run by all the tests
    // that go through forEachRenderer().
    static const Renderers all{{Renderer::Preview, drawOnPreview}, {Renderer::OwnPreview, drawOnOwnPreview}};
    return all;
}
const char *nameOf(Renderer r)
{
    return r == Renderer::Preview ? "preview component" : "own preview";
}

// Runs a check on the summary page of the design drawn by every renderer.
void forEachRenderer(TLumivex &doc, const std::function<void(const SummaryPage &)> &check)
{
    // The same document is drawn once per renderer, so a test must finish changing it before this
    // call. An ASSERT that fails inside the check leaves that check only, and the next renderer is
    // still drawn. The page is a temporary that ends with the check, so nothing may keep pointers
    // into it.
    for (const auto &[renderer, draw] : renderers()) {
        SCOPED_TRACE(nameOf(renderer));
        check(draw(doc));
    }
}

// --- designs ---

void name(document::MasterObject &m, const QString &n)
{
    m.assignName(n);
}

// A design with every block filled.
TLumivex fullDesign()
{
    TLumivex d;
    d.PrintName = QStringLiteral("排水性混合物(13)");
    // The index is the sieve entry, the same one the gradation arrays use. Entry 13 has "_", which
    // names neither bound but still gives a column, while "-" in entry 18 gives one only when the
    // value1 setting is "true". That makes eight columns by default and nine with the dash sieves
    // shown. Entries left empty, such as 12, give none.
    auto &rk = d.RKikaku.Kikakuchi;
    rk[6] = QStringLiteral("100");
    rk[7] = QStringLiteral("95_100");
    rk[8] = QStringLiteral("64_84");
    rk[9] = QStringLiteral("10_31");
    rk[10] = QStringLiteral("10_20");
    rk[11] = QStringLiteral("10_20");
    rk[13] = QStringLiteral("_");
    rk[17] = QStringLiteral("3_7");
    rk[18] = QStringLiteral("-");

    name(d.KKikaku, QStringLiteral("ポーラス標準"));
    d.KKikaku.Kikakuti1[0] = {QStringLiteral("2.45_"),
                              QStringLiteral("2.50_"),
                              QString(),
                              QStringLiteral("_3.0"),
                              QStringLiteral("_12"),
                              QString(),
                              QString()};
    d.KKikaku.Kikakuti1[1] = {QStringLiteral("2.45_"), QStringLiteral("2.50_"), QString(),
                              QStringLiteral("_3.0"),  QStringLiteral("_12"),   QStringLiteral("_30"),
                              QStringLiteral("_10")};
    // The last text, "75_", is the standard of the residual stability and shows as "75以上" in the
    // last Marshall column.
    d.KKikaku.Kikakuti2 = {QStringLiteral("2.0_"), QStringLiteral("15_25"), QString(),
                           QStringLiteral("3.5_"), QStringLiteral("20_40"), QStringLiteral("9"),
                           QStringLiteral("75_")};

    name(d.Plant, QStringLiteral("第一プラント"));
    // Three bins have names and three do not. The names must equal those in HotBinName and in the
    // site mix rows below, since the table joins these lists by name.
    d.Plant.BinName[0] = {
        QStringLiteral("6号"), QStringLiteral("7号"), QStringLiteral("砂"), QString(), QString(), QString()};

    name(d.Asfalt, QStringLiteral("改質H型"));
    d.Asfalt.PrintName = QStringLiteral("ポリマー改質H");
    d.Asfalt.Nonyusya = QStringLiteral("瀝青商事");
    // Standards 0 to 7 print in the columns of the same number. Entry 14, "_-12", is the Fraass
    // standard and prints as "-12以下" in the sixteenth column, so the index and the column part
    // ways further on.
    d.Asfalt.Kikakuchi = {QStringLiteral("40_"),     QStringLiteral("80_"),
                          QStringLiteral("50_"),     QStringLiteral("65_"),
                          QStringLiteral("_0.6"),    QStringLiteral("-"),
                          QStringLiteral("99_"),     QStringLiteral("260_"),
                          QStringLiteral("1.0_1.1"), QStringLiteral("170_180"),
                          QStringLiteral("155_165"), QStringLiteral("20_"),
                          QStringLiteral("15_"),     QString(),
                          QStringLiteral("_-12"),    QString(),
                          QStringLiteral("400_"),    QStringLiteral("_50")};
    // Row 0 holds the fresh binder's values and row 1 those after mixing, which stay empty here.
    // The "-17" in entry 14 is what gives the table its sixteenth binder column. Tests that clear
    // it get the layout with fifteen.
    d.Asfalt.Shikenchi[0] = {QStringLiteral("48"),    QStringLiteral("91.5"),
                             QStringLiteral("81"),    QStringLiteral("86.4"),
                             QStringLiteral("0.05"),  QStringLiteral("41"),
                             QStringLiteral("99.6"),  QStringLiteral("320"),
                             QStringLiteral("1.031"), QStringLiteral("176"),
                             QStringLiteral("160"),   QStringLiteral("28.5"),
                             QStringLiteral("21.3"),  QString(),
                             QStringLiteral("-17"),   QString(),
                             QStringLiteral("520"),   QStringLiteral("38")};

    // A named modifier makes the table split the binder content in two. Tests that want the
    // unsplit content replace this object with a default one.
    name(d.Kai, QStringLiteral("SBRラテックス"));
    d.Kai.PrintName = QStringLiteral("SBR-L");
    d.Kai.Nonyusya = QStringLiteral("化成");
    d.Kai.Kikakuchi = {QStringLiteral("49_51"),
                       QStringLiteral("_100"),
                       QStringLiteral("23_27"),
                       QStringLiteral("9.5_11"),
                       QString(),
                       QStringLiteral("0.9_1.0"),
                       QString()};
    d.Kai.Shikenchi = {QStringLiteral("50.2"),
                       QStringLiteral("65"),
                       QStringLiteral("25.1"),
                       QStringLiteral("10.3"),
                       QStringLiteral("1.2"),
                       QStringLiteral("0.95"),
                       QString()};

    name(d.Ten, QStringLiteral("再生剤A"));

    // The name and the print name differ on purpose of the checks: the proportion lists refer to
    // the material as 炭カル, while the page shows 炭酸カルシウム. A cell with the wrong one of the two is
    // then noticed.
    name(d.Ishiko[0], QStringLiteral("炭カル"));
    d.Ishiko[0].PrintName = QStringLiteral("炭酸カルシウム");
    d.Ishiko[0].Kikakuchi[0] = QStringLiteral("2.6_");
    d.Ishiko[0].Kikakuchi[1] = QStringLiteral("_1.0");
    // RyudoK holds the gradation limits and RyudoD the measured values, both under the sieve entry
    // as index. A limit and its value therefore need the same index.
    d.Ishiko[0].RyudoK[13] = QStringLiteral("100");
    d.Ishiko[0].RyudoK[15] = QStringLiteral("95_100");
    d.Ishiko[0].RyudoK[16] = QStringLiteral("90_100");
    d.Ishiko[0].RyudoK[17] = QStringLiteral("70_100");
    d.Ishiko[0].Shikenchi[0] = QStringLiteral("2.714");
    d.Ishiko[0].Shikenchi[1] = QStringLiteral("0.2");
    d.Ishiko[0].RyudoD[13] = QStringLiteral("100.0");
    d.Ishiko[0].RyudoD[15] = QStringLiteral("99.5");
    d.Ishiko[0].RyudoD[16] = QStringLiteral("96.1");
    d.Ishiko[0].RyudoD[17] = QStringLiteral("82.4");

    name(d.Ganryo, QStringLiteral("弁柄"));
    d.Ganryo.PrintName = QStringLiteral("弁柄(赤)");
    d.Ganryo.Nonyusya = QStringLiteral("顔料商会");
    d.Ganryo.Kikakuchi = {QStringLiteral("4.5_5.5"), QString(), QStringLiteral("6_8"), QStringLiteral("_0.5"),
                          QStringLiteral("_1.0")};
    d.Ganryo.Shikenchi = {QStringLiteral("5.01"), QStringLiteral("0.8"), QStringLiteral("7.2"), QStringLiteral("0.3"),
                          QStringLiteral("0.4")};
    d.Ganryo.RyudoK[17] = QStringLiteral("95_");
    d.Ganryo.RyudoD[17] = QStringLiteral("98.5");

    // The kind given as kubun is 0 for a coarse and 1 for a fine aggregate. It has to agree with
    // the slot, as an aggregate whose kind does not fit its slot is left out of the table.
    const auto aggregate = [&](int slot, const char16_t *n, const char16_t *print, int kubun) {
        auto &a = d.Shinkotsuzai[static_cast<size_t>(slot)];
        name(a, QString::fromUtf16(n));
        a.PrintName = QString::fromUtf16(print);
        a.Sanchi = QStringLiteral("山北");
        a.Nonyusya = QStringLiteral("砕石工業");
        a.Kubun = kubun;
        a.Shikenchi = {QStringLiteral("2.712"), QStringLiteral("2.668"), QStringLiteral("2.641"),
                       QStringLiteral("1.02"),  QStringLiteral("2.1"),   QStringLiteral("14.2"),
                       QStringLiteral("3.1")};
        // The values fall by 8 per sieve, from "100.0" in entry 6 to "4.0" in entry 18. No two are
        // equal, so a value drawn in a neighbour's column fails the comparison.
        for (int s = 6; s <= 18; ++s)
            a.RyudoD[static_cast<size_t>(s)] = QString::number(100 - (s - 6) * 8) + QStringLiteral(".0");
    };
    aggregate(0, u"6号砕石", u"6号", 0);
    aggregate(1, u"7号砕石", u"7号", 0);
    aggregate(4, u"粗目砂", u"砂", 1);

    auto &h = d.IHaigosekkei;
    // The names must match those of the materials above, and the two proportion lists below follow
    // this order. Index 0 is the stone powder and index 3 the first coarse aggregate.
    h.KotsuzaiName = {QStringLiteral("炭カル"), QStringLiteral("弁柄"), QStringLiteral("粗目砂"),
                      QStringLiteral("6号砕石"), QStringLiteral("7号砕石")};
    // The adopted proportions add up to 4.5 + 1.0 + 9.5 + 70.0 + 15.0 = 100.0, the aggregate total
    // several tests expect. A change to one of them needs a matching change to another.
    h.SaiyoHaigoritu = {QStringLiteral("4.5"), QStringLiteral("1.0"), QStringLiteral("9.5"), QStringLiteral("70.0"),
                        QStringLiteral("15.0")};
    // As shares of the whole mix these add up to 4.3 + 0.9 + 9.0 + 66.5 + 14.3 = 95.0. With the
    // binder content of 5.0 the whole-mix total is 100.0.
    h.SaiyoHaigorituUti = {QStringLiteral("4.3"), QStringLiteral("0.9"), QStringLiteral("9.0"), QStringLiteral("66.5"),
                           QStringLiteral("14.3")};
    h.SekkeiAsRyo = QStringLiteral("5.0");
    // This is the modifier's share of the binder in per cent: 5.5 % of 5.0 is 0.275, which leaves
    // 4.725 for the binder itself.
    h.KaisituzaiKonNyuRitu = QStringLiteral("5.5");
    // The steps of 7.5 and 7.4 keep the two rows apart from entry 7 on, for example 92.5 against
    // 92.6. At entry 6 both start from 100.0.
    for (int s = 6; s <= 18; ++s) {
        h.SaiyoGoseiRyudo[static_cast<size_t>(s)] = QString::number(100 - (s - 6) * 7.5, 'f', 1);
        h.HotBinGoseiRyudo[static_cast<size_t>(s)] = QString::number(100 - (s - 6) * 7.4, 'f', 1);
    }
    h.HotBinName = {QStringLiteral("6号"), QStringLiteral("7号"), QStringLiteral("砂")};
    // Each bin falls at its own rate, by 20, 15 and 10 per sieve, and stops at 0. Bin 0 has 20.0
    // in entry 10 and 0.0 from entry 11 on.
    for (int j = 0; j < 3; ++j)
        for (int s = 6; s <= 18; ++s)
            h.HotBinRyudo[static_cast<size_t>(j)][static_cast<size_t>(s)] =
                QString::number(std::max(0.0, 100 - (s - 6) * (20.0 - 5 * j)), 'f', 1);

    // These two flags give the widest Marshall layout of twelve columns, since fullDesign() puts
    // in no specimen values that would decide the method instead.
    h.Mrs_Nogisu = true;
    h.Mrs_Renzoku = true;
    const auto marshall = [&](int i, const char16_t *stability) {
        auto &m = h.Mrs_Data[static_cast<size_t>(i)];
        m.AsRyo = QStringLiteral("5.0");
        m.HeikinMitsudo = QStringLiteral("1.995");
        m.AsYosekiRitsu = QStringLiteral("9.7");
        m.KugekiRitsu = QStringLiteral("20.1");
        m.KangekiRitsu = QStringLiteral("29.8");
        m.Howado = QStringLiteral("32.6");
        m.HeikinAnteido = QString::fromUtf16(stability);
        m.HeikinFllow = QStringLiteral("28");
        m.HeikinRenzokuKugekiRitsu = QStringLiteral("18.2");
        m.HeikinTandokuKugekiRitsu = QStringLiteral("1.9");
    };
    // Entries 3 and 4 are the laboratory's standard and immersed results, 5 and 6 those of the
    // plant. The residual stability divides the second of a pair by the first: 5.40 / 6.20 is 87.1
    // % and 5.85 / 6.50 is 90.0 %.
    marshall(3, u"6.20");
    marshall(4, u"5.40");
    marshall(5, u"6.50");
    marshall(6, u"5.85");
    h.RironSaidaiMitsudo[3] = QStringLiteral("2.497");

    const auto site = [&](int r, const char16_t *n, const char16_t *a, const char16_t *k, const char16_t *w,
                          const char16_t *rec) {
        // The name of a row and its figures live in two arrays and belong together by the index r
        // alone.
        h.GenbaHaigoHyo[static_cast<size_t>(r)].Name = QString::fromUtf16(n);
        auto &s = h.SaisyuGenbaHaigoHyo[static_cast<size_t>(r)];
        s.HaigoA = QString::fromUtf16(a);
        s.KongoHaigo = QString::fromUtf16(k);
        s.Keiryo = QString::fromUtf16(w);
        s.Kiroku = QString::fromUtf16(rec);
    };
    // The figures add up by column: 100.0 for the aggregate proportions, 100.00 for the whole mix
    // and 1000.0 for the weights. The last argument is a running sum, one for the binder pair
    // (47.3, then 50.0) and one for the aggregates (665.0 up to 950.0), which is why adding it up
    // would make no sense.
    site(0, u"改質H型", u"", u"4.73", u"47.3", u"47.3");
    site(1, u"SBRラテックス", u"", u"0.27", u"2.7", u"50.0");
    site(2, u"6号", u"70.0", u"66.5", u"665.0", u"665.0");
    site(3, u"7号", u"15.0", u"14.3", u"143.0", u"808.0");
    site(4, u"砂", u"9.5", u"9.0", u"90.0", u"898.0");
    site(5, u"炭カル", u"4.5", u"4.3", u"43.0", u"941.0");
    site(6, u"弁柄", u"1.0", u"0.9", u"9.0", u"950.0");

    // From here on each value switches on one quality test column. The table shows 0.012 as 1.2 ×
    // 10 with the exponent -2.
    h.TousuiSiken.K15Heikin = QStringLiteral("0.012");
    h.TeionKantaburoSiken.SikenData[0].HeikinSonsituryo = QStringLiteral("12.3");
    h.WheelTrackingSiken = QStringLiteral("5250");
    h.WheelTrackingSikenKikaku = QStringLiteral("3000");
    h.WheelTrackingSikenKikakuType = QStringLiteral("以上");
    h.LabelingSiken = QStringLiteral("0.85");
    h.LabelingSikenKikaku = QStringLiteral("1.3");
    h.SinTousuiryouSikenFlg = true;
    h.SinTousuiryou = QStringLiteral("1250");
    h.SinTousuiryouKikaku = QStringLiteral("1000");
    return d;
}

// --- tests ---

TEST(SummaryTable, RangeTexts)
{
    // The underscore parts the lower from the upper bound. With one side empty the text becomes
    // "以上" or "以下", with both sides filled it becomes a range, and "_" alone yields an empty text
    // just as "-" does.
    const std::pair<const char16_t *, const char16_t *> cases[] = {
        {u"40_", u"40以上"}, {u"_5", u"5以下"}, {u"1.0_3.0", u"1.0～3.0"}, {u"0.6", u"0.6"}, {u"5", u"5"}, {u"_", u""},
        {u"-", u""},         {u"", u""},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(reports::MakeKikakuRangeText(QString::fromUtf16(in)), QString::fromUtf16(out))
            << QString::fromUtf16(in).toStdString();

    // In the binder's standard row an empty range text shows "-"; a single character
    // that is neither "_" nor "-" prints as it stands.
    testing::IsolatedSettings settings;
    TLumivex doc = fullDesign();
    const std::pair<const char16_t *, const char16_t *> cells[] = {
        {u"40_", u"40以上"}, {u"_5", u"5以下"}, {u"1.0_3.0", u"1.0～3.0"}, {u"0.6", u"0.6"}, {u"5", u"5"}, {u"_", u"-"},
        {u"-", u"-"},        {u"", u"-"},
    };
    // The eight texts replace standards 0 to 7 only. The Fraass test value stays in the design, so
    // the sixteen narrow columns stay too.
    for (size_t i = 0; i < std::size(cells); ++i)
        doc.Asfalt.Kikakuchi[i] = QString::fromUtf16(cells[i].first);
    forEachRenderer(doc, [&](const SummaryPage &p) {
        const double pitch = 0.944; // the design has a Fraass value
        for (size_t i = 0; i < std::size(cells); ++i) {
            const double x = 4.4 + static_cast<double>(i) * pitch;
            EXPECT_EQ(p.textsIn(x, 4.5, x + pitch, 4.75, false), QStringList{QString::fromUtf16(cells[i].second)})
                << "column " << i;
        }
    });
}

TEST(SummaryTable, BinderColumnsFollowTheFraassValue)
{
    testing::IsolatedSettings settings;
    struct Case {
        const char *what;
        QString fresh, mixed;
        int columns;
        double pitch;
    };
    // A value in either row of test results opens the Fraass column. Both layouts fill the same
    // width: 16 * 0.944 = 15.104 cm and 15 * 1.007 = 15.105 cm, from 4.4 to the frame at about
    // 19.5.
    const Case cases[] = {
        {"in the fresh binder", QStringLiteral("-17"), QString(), 16, 0.944},
        {"after mixing only", QString(), QStringLiteral("-15"), 16, 0.944},
        {"none", QString(), QString(), 15, 1.007},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TLumivex doc = fullDesign();
        doc.Asfalt.Shikenchi[0][14] = c.fresh;
        doc.Asfalt.Shikenchi[1][14] = c.mixed;
        forEachRenderer(doc, [&](const SummaryPage &p) {
            // One vertical line per column edge between the separator and the frame.
            const auto xs = p.verticalLinesAt(4.9, 4.3, 19.6, false);
            // The search starts at 4.3, so the frame's left edge at 2.5 is not among the lines.
            // The loop below reads xs by index and depends on this count.
            ASSERT_EQ(static_cast<int>(xs.size()), c.columns + 1); // the frame's right edge too
            for (int i = 0; i < c.columns; ++i)
                EXPECT_NEAR(xs[static_cast<size_t>(i)], 4.4 + i * c.pitch, 0.02);
            EXPECT_EQ(p.texts(QStringLiteral("ﾌﾗｰｽ")).size(), c.columns == 16 ? 1u : 0u);
            if (c.columns == 16) {
                // The Fraass test cell shows the fresh binder's value as stored.
                const double x = 4.4 + 15 * c.pitch;
                // When only the mixed binder has a value, the column is there but the fresh
                // binder's cell stays blank. It does not borrow the other value.
                EXPECT_EQ(p.textsIn(x, 4.85, x + c.pitch + 0.01, 5.1, false),
                          c.fresh.isEmpty() ? QStringList{} : QStringList{c.fresh});
                EXPECT_EQ(p.textsIn(x, 4.5, x + c.pitch + 0.01, 4.75, false), QStringList{QStringLiteral("-12以下")});
            }
            // Empty test values: blank in columns 0 to 12, "-" in 13 and 14.
        });
    }
}

TEST(SummaryTable, EmptyBinderTestValuesAreBlankExceptTheBendingColumns)
{
    testing::IsolatedSettings settings;
    TLumivex doc = fullDesign();
    // Clearing the whole row takes the Fraass value away as well, and there is none after mixing.
    // The table therefore falls back to fifteen columns, which is the reason for the pitch of
    // 1.007.
    for (auto &v : doc.Asfalt.Shikenchi[0])
        v.clear();
    forEachRenderer(doc, [&](const SummaryPage &p) {
        const double pitch = 1.007;
        for (int i = 0; i < 15; ++i) {
            const double x = 4.4 + i * pitch;
            EXPECT_EQ(p.textsIn(x, 4.85, x + pitch, 5.1, false),
                      i >= 13 ? QStringList{QStringLiteral("-")} : QStringList{})
                << "column " << i;
        }
    });
}

TEST(SummaryTable, StonePowderRowsAndStandard)
{
    testing::IsolatedSettings settings;
    struct Case {
        const char *what;
        bool first, second;
        QStringList standard; // the standard row's density and water cells
    };
    // The standard comes from the first powder that is named. The second one's "2.7_" and "0.5"
    // show up only when slot 0 is empty.
    const Case cases[] = {
        {"only the second named", false, true, {QStringLiteral("2.7以上"), QStringLiteral("0.5")}},
        {"both named, the first one's standard", true, true, {QStringLiteral("2.6以上"), QStringLiteral("1.0以下")}},
        {"neither", false, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TLumivex doc = fullDesign();
        if (!c.first)
            doc.Ishiko[0] = document::TIshiko();
        if (c.second) {
            name(doc.Ishiko[1], QStringLiteral("石灰石粉"));
            doc.Ishiko[1].PrintName = QStringLiteral("石粉B");
            doc.Ishiko[1].Kikakuchi[0] = QStringLiteral("2.7_");
            doc.Ishiko[1].Kikakuchi[1] = QStringLiteral("0.5");
            doc.Ishiko[1].Shikenchi[0] = QStringLiteral("2.705");
        }
        forEachRenderer(doc, [&](const SummaryPage &p) {
            // Every powder keeps the row of its slot, 0.368 cm high. With only the second one
            // named, the first row stays empty and the second does not move up.
            const QStringList row1 = p.textsIn(2.5, 9.188, 10.8, 9.556, false);
            const QStringList row2 = p.textsIn(2.5, 9.556, 10.8, 9.924, false);
            EXPECT_EQ(row1.contains(QStringLiteral("炭酸カルシウム")), c.first);
            EXPECT_EQ(row2.contains(QStringLiteral("石粉B")), c.second);
            EXPECT_EQ(row2.contains(QStringLiteral("2.705")), c.second);
            if (!c.first) {
                EXPECT_TRUE(row1.isEmpty()) << row1.join(u'|').toStdString();
            }
            // One text per standard cell: the second powder's standard is not drawn
            // over the first one's.
            QStringList standard;
            // The density cell and the water cell are read one after the other, 1.067 cm wide
            // each. Texts of two standards drawn on top of each other would make this list longer
            // than the expected one.
            standard << p.textsIn(4.4, 8.82, 5.467, 9.188, false) << p.textsIn(5.467, 8.82, 6.534, 9.188, false);
            EXPECT_EQ(standard, c.standard);
            // The block is struck through only when neither powder is named.
            const auto diagonal = std::count_if(p.page.ops.begin(), p.page.ops.end(), [&](const PreviewOp &op) {
                return op.kind == PreviewOp::Line && std::abs(p.u(op.points[0].x()) - 2.5) < 0.02 &&
                       std::abs(p.v(op.points[0].y(), false) - 9.924) < 0.02 &&
                       std::abs(p.u(op.points[1].x()) - 10.8) < 0.02 &&
                       std::abs(p.v(op.points[1].y(), false) - 8.084) < 0.02;
            });
            EXPECT_EQ(diagonal, c.first || c.second ? 0 : 1);
        });
    }
}

TEST(SummaryTable, AggregatesAreListedByTheirSlotAndKind)
{
    testing::IsolatedSettings settings;
    TLumivex doc = fullDesign();
    // A fine aggregate in a coarse slot and a coarse one in a fine slot are not listed.
    doc.Shinkotsuzai[2] = doc.Shinkotsuzai[4];
    // The copies keep the kind of the slot they came from, fine for slot 2 and coarse for slot 5.
    // New print names let the test tell them from the originals.
    doc.Shinkotsuzai[2].PrintName = QStringLiteral("砂2");
    doc.Shinkotsuzai[5] = doc.Shinkotsuzai[0];
    doc.Shinkotsuzai[5].PrintName = QStringLiteral("5号");
    forEachRenderer(doc, [&](const SummaryPage &p) {
        // Returns the top edge of the row that shows a print name: the centre of the text less
        // half a row, 0.368 / 2 = 0.184. The same name can also stand in other blocks, so only
        // texts in the label column (left of 4.4) and below v = 11 count.
        const auto rowOf = [&](const QString &print) -> std::optional<double> {
            const auto ops = p.texts(print);
            for (const PreviewOp *op : ops)
                if (const QRectF e = extentOf(*op); p.u(e.left()) < 4.4 && p.v(e.top(), false) > 11)
                    return p.v(e.center().y(), false) - 0.184;
            return std::nullopt;
        };
        // The row is tested for before it is used, because reading an empty optional is undefined.
        ASSERT_TRUE(rowOf(QStringLiteral("6号")));
        // The two coarse aggregates are one row apart, 13.236 + 0.368 = 13.604. The sand in slot 4
        // is listed higher up, in the group of the fine ones.
        EXPECT_NEAR(*rowOf(QStringLiteral("6号")), 13.236, 0.02);
        EXPECT_NEAR(*rowOf(QStringLiteral("7号")), 13.604, 0.02);
        EXPECT_NEAR(*rowOf(QStringLiteral("砂")), 11.764, 0.02);
        EXPECT_FALSE(rowOf(QStringLiteral("砂2")));
        EXPECT_FALSE(rowOf(QStringLiteral("5号")));
    });
}

// Sieve columns of the aggregate block and of the gradation rows: every value stands
// in the frame column of its own sieve, also with "-" sieves hidden or shown and a
// limit of blanks only.
TEST(SummaryTable, SieveValuesStandInTheirFrameColumns)
{
    testing::IsolatedSettings settings;
    for (const bool dashShown : {false, true}) {
        SCOPED_TRACE(dashShown ? "dash sieves shown" : "dash sieves hidden");
        // "True" serves as the hidden case, since only the exact text "true" shows the dash
        // sieves.
        support::WriteRegString(QStringLiteral("value1"), dashShown ? QStringLiteral("true") : QStringLiteral("True"));
        TLumivex doc = fullDesign();
        doc.RKikaku.Kikakuchi[5] = QStringLiteral("  ");
        doc.RKikaku.Kikakuchi[12] = QStringLiteral("-");
        // With the dashes shown, entries 12 and 18 join the list. Entry 5 appears in neither, as
        // its limit is made of blanks. The order of this list is the order of the columns.
        const std::vector<int> entries = dashShown ? std::vector<int>{6, 7, 8, 9, 10, 11, 12, 13, 17, 18}
                                                   : std::vector<int>{6, 7, 8, 9, 10, 11, 13, 17};
        const int drawn = static_cast<int>(entries.size());
        forEachRenderer(doc, [&](const SummaryPage &p) {
            // Aggregate block: the frame lines, the sieve label and the 6号 value of each column.
            const double pa = 15.1 / (drawn + 8);
            // The search runs from just left of the first sieve column to just short of the frame
            // at 19.5. Each sieve thus brings exactly one line, its left edge, and the frame is
            // not counted.
            const auto frameLines = p.verticalLinesAt(12.0, 4.4 + 8 * pa - 0.01, 19.45, false);
            ASSERT_EQ(static_cast<int>(frameLines.size()), drawn);
            for (int c = 0; c < drawn; ++c) {
                SCOPED_TRACE(c);
                const auto e = static_cast<size_t>(entries[static_cast<size_t>(c)]);
                const double x = 4.4 + (8 + c) * pa;
                EXPECT_NEAR(frameLines[static_cast<size_t>(c)], x, 0.02);
                // GetFuruiName() is called with a number one higher than the entry, so entry 6
                // asks for 7.
                EXPECT_EQ(p.textsIn(x, 10.66, x + pa, 11.028, false),
                          QStringList{support::GetFuruiName(static_cast<int>(e) + 1)});
                EXPECT_EQ(p.textsIn(x, 13.236, x + pa, 13.604, false), QStringList{doc.Shinkotsuzai[0].RyudoD[e]});
            }
            EXPECT_TRUE(p.textsIn(4.4 + (8 + drawn) * pa, 10.66, 19.6, 14.7, false).isEmpty());

            // Gradation rows of the mix design: label, laboratory gradation and hot-bin
            // gradation of 6号 in each column; the pan gets its label only.
            const double q = 13.6 / drawn;
            // Here the sieves have the full 13.6 cm right of the label column, which ends at 5.9.
            // Eight of them are 1.7 cm wide each and ten are 1.36 cm.
            const auto gradationLines = p.verticalLinesAt(21.0, 5.85, 19.45, true);
            ASSERT_EQ(static_cast<int>(gradationLines.size()), drawn);
            for (int k = 0; k < drawn; ++k) {
                SCOPED_TRACE(k);
                const auto e = static_cast<size_t>(entries[static_cast<size_t>(k)]);
                const double x = 5.9 + k * q;
                EXPECT_NEAR(gradationLines[static_cast<size_t>(k)], x, 0.02);
                EXPECT_EQ(p.textsIn(x, 19.124, x + q, 19.492, true),
                          QStringList{support::GetFuruiName(static_cast<int>(e) + 1)});
                // join() turns the pieces of a cell into one text, and an empty cell into an empty
                // text. The pan can then be compared in the same way as the other sieves.
                EXPECT_EQ(p.textsIn(x, 19.925, x + q, 20.225, true).join(QString()),
                          e == 18 ? QString() : doc.IHaigosekkei.SaiyoGoseiRyudo[e]);
                EXPECT_EQ(p.textsIn(x, 20.596, x + q, 20.596 + 1.84 / 6, true).join(QString()),
                          e == 18 ? QString() : doc.IHaigosekkei.HotBinRyudo[0][e]);
            }
        });
    }
}

TEST(SummaryTable, LabMixBinderShares)
{
    testing::IsolatedSettings settings;
    // The table has seventeen columns of 0.888 cm. Column 0 is the binder, column 1 the modifier
    // and column 16 the totals.
    const double p = 15.1 / 17;
    for (const bool modifier : {true, false}) {
        SCOPED_TRACE(modifier ? "with a modifier" : "without a modifier");
        TLumivex doc = fullDesign();
        doc.IHaigosekkei.SekkeiAsRyo = QStringLiteral("5.05");
        if (!modifier)
            doc.Kai = document::TKaishitsuzai();
        forEachRenderer(doc, [&](const SummaryPage &p2) {
            // The modifier takes 5.5 % of 5.05, which is 0.27775 and prints as 0.278. The binder
            // keeps 4.77225, printed as 4.772. Without a modifier nothing is split, and the
            // content appears as stored, with two decimals.
            EXPECT_EQ(p2.textsIn(4.4, 18.8, 4.4 + p, 19.1, true),
                      QStringList{modifier ? QStringLiteral("4.772") : QStringLiteral("5.05")});
            EXPECT_EQ(p2.textsIn(4.4 + p, 18.8, 4.4 + 2 * p, 19.1, true),
                      modifier ? QStringList{QStringLiteral("0.278")} : QStringList{});
            // Totals: the aggregate proportions (100.0) and the whole mix.
            const double x = 4.4 + 16 * p;
            EXPECT_EQ(p2.textsIn(x, 18.425, x + p, 18.725, true), QStringList{QStringLiteral("100.0")});
        });
    }
}

// A stored binder content or modifier rate that is no number leaves the binder shares
// worked out from it and the whole-mix total empty instead of computing them from 0;
// the aggregate total stays.  Without a modifier the binder content is printed as
// stored.  Empty and full-width values keep what they print.
TEST(SummaryTable, LabMixOfABinderContentOrModifierRateThatIsNoNumber)
{
    testing::IsolatedSettings settings;
    const double p = 15.1 / 17;
    const double totalX = 4.4 + 16 * p;
    struct Case {
        const char *binder;
        const char *rate;
        bool modifier;
        QStringList share, modifierShare, wholeTotal;
    };
    const QStringList none;
    const QStringList whole{QStringLiteral("100.0")};
    std::vector<Case> cases;
    // "5,0" belongs here because the comma is not read as a decimal point. For each text there are
    // three cases: as the binder content, as the modifier rate, and as the binder content without
    // a modifier. In the first two both shares depend on the bad value and stay empty.
    for (const char *text : {"5.0 %", "5,0", "x"}) {
        cases.push_back({text, "5.5", true, none, none, none});
        cases.push_back({"5.0", text, true, none, none, none});
        cases.push_back({text, "5.5", false, {QString::fromUtf8(text)}, none, none});
    }
    // Numbers, full-width digits and an empty content as before (an empty content is 0).
    cases.push_back({"5.0", "5.5", true, {QStringLiteral("4.725")}, {QStringLiteral("0.275")}, whole});
    // Full-width digits are read as numbers and give the same shares as "5.0" and "5.5".
    cases.push_back({"５．０", "５．５", true, {QStringLiteral("4.725")}, {QStringLiteral("0.275")}, whole});
    // With a binder content of 0 the whole-mix total is the sum of the aggregate shares alone,
    // 95.0.
    cases.push_back({"", "5.5", true, {QStringLiteral("0.000")}, {QStringLiteral("0.000")}, {QStringLiteral("95.0")}});
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string("binder \"") + c.binder + "\", rate \"" + c.rate + "\"" +
                     (c.modifier ? "" : ", no modifier"));
        TLumivex doc = fullDesign();
        doc.IHaigosekkei.SekkeiAsRyo = QString::fromUtf8(c.binder);
        doc.IHaigosekkei.KaisituzaiKonNyuRitu = QString::fromUtf8(c.rate);
        if (!c.modifier)
            doc.Kai = document::TKaishitsuzai();
        forEachRenderer(doc, [&](const SummaryPage &page) {
            EXPECT_EQ(page.textsIn(4.4, 18.8, 4.4 + p, 19.1, true), c.share);
            EXPECT_EQ(page.textsIn(4.4 + p, 18.8, 4.4 + 2 * p, 19.1, true), c.modifierShare);
            EXPECT_EQ(page.textsIn(totalX, 18.8, totalX + p, 19.1, true), c.wholeTotal);
            // The aggregate total does not use the binder fields, so it stays at 100.0 in every
            // case.
            EXPECT_EQ(page.textsIn(totalX, 18.425, totalX + p, 18.725, true), whole);
        });
    }
}

// An adopted proportion that is no number is printed as stored, and the totals it
// would be added to are left empty; so are the final site mix totals of a row holding
// a value that is no number.  Weighed masses with thousands commas, as older versions
// stored them, are added as the numbers they are.
TEST(SummaryTable, TotalsOfValuesThatAreNoNumber)
{
    testing::IsolatedSettings settings;
    const double p = 15.1 / 17;
    const double labTotal = 4.4 + 16 * p;
    // The site mix table has thirteen columns of 1.162 cm: twelve for materials and the last one
    // for the totals.
    const double w = 15.1 / 13;
    const double siteTotal = 4.4 + 12 * w;
    for (const char *text : {"5.0 %", "5,0", "x"}) {
        SCOPED_TRACE(text);
        TLumivex doc = fullDesign();
        auto &h = doc.IHaigosekkei;
        h.SaiyoHaigoritu[0] = QString::fromUtf8(text);                 // 炭カル, the first powder column
        h.SaisyuGenbaHaigoHyo[2].KongoHaigo = QString::fromUtf8(text); // 6号's whole-mix share
        // The thousands comma must be read as part of the number: 1,143.0 in place of 143.0 lifts
        // the weight total from 1000.0 to 2000.0. If the row were taken for no number, its total
        // would be empty.
        h.SaisyuGenbaHaigoHyo[3].Keiryo = QStringLiteral("1,143.0");   // 7号, 1000 more
        forEachRenderer(doc, [&](const SummaryPage &page) {
            EXPECT_EQ(page.textsIn(4.4 + 4 * p, 18.388, 4.4 + 5 * p, 18.756, true).join(QString()),
                      QString::fromUtf8(text));
            EXPECT_TRUE(page.textsIn(labTotal, 18.388, labTotal + p, 18.756, true).isEmpty());
            // The whole-mix proportions are all numbers.
            EXPECT_EQ(page.textsIn(labTotal, 18.8, labTotal + p, 19.1, true), QStringList{QStringLiteral("100.0")});
            // Rows 0 and 1 are the aggregate proportions A and B, row 2 the share of the whole
            // mix, row 3 the weight and row 4 the record. Each is 0.368 cm high, counted from
            // 26.116.
            const auto total = [&](int row) {
                return page.textsIn(siteTotal, 26.116 + 0.368 * row, siteTotal + w, 26.484 + 0.368 * row, true)
                    .join(QString());
            };
            // Only the whole-mix row holds the bad text, so its total alone is empty and the rows
            // above and below keep theirs.
            EXPECT_EQ(total(0), QStringLiteral("100.00"));
            EXPECT_EQ(total(2), QString());
            EXPECT_EQ(total(3), QStringLiteral("2000.00"));
            EXPECT_EQ(total(4), total(3));
        });
    }
}

TEST(SummaryTable, HotBinRowsMatchNamedBinsOnly)
{
    testing::IsolatedSettings settings;
    TLumivex doc = fullDesign();
    // Bins 3 to 5 of the plant have no name, and so have hot-bin slots 3 to 12.
    doc.IHaigosekkei.HotBinRyudo[5][6] = QStringLiteral("54321.5");
    forEachRenderer(doc, [&](const SummaryPage &p) {
        // Six bin rows share 1.84 cm, so each is 0.307 cm high, lower than the usual row of 0.368
        // cm.
        const double h = 1.84 / 6;
        EXPECT_EQ(p.textsIn(4.4, 20.596, 5.9, 20.596 + h, true), QStringList{QStringLiteral("6号")});
        EXPECT_EQ(p.textsIn(4.4, 20.596 + 2 * h, 5.9, 20.596 + 3 * h, true), QStringList{QStringLiteral("砂")});
        for (int b = 3; b < 6; ++b)
            EXPECT_TRUE(p.textsIn(4.4, 20.596 + b * h, 19.5, 20.596 + (b + 1) * h, true).isEmpty()) << "bin " << b;
        // The search is for the part before the decimal point, because texts() compares whole
        // operations and a number may be drawn in two pieces, split at its point.
        EXPECT_TRUE(p.texts(QStringLiteral("54321")).empty());
    });
}

TEST(SummaryTable, MarshallLayoutsShareColumnEdges)
{
    testing::IsolatedSettings settings;
    struct Case {
        bool nogisu, renzoku, hide;
        int columns;
    };
    // The basic layout has ten columns. The continuous and closed voids add two, and hiding the
    // residual stability takes one away, which gives 12, 11, 10 and 9.
    const Case cases[] = {
        {true, true, false, 12}, {true, true, true, 11}, {true, false, false, 10}, {false, false, true, 9}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.columns);
        TLumivex doc = fullDesign();
        doc.IHaigosekkei.Mrs_Nogisu = c.nogisu;
        doc.IHaigosekkei.Mrs_Renzoku = c.renzoku;
        doc.IHaigosekkei.ZanryuAnteidoHide = c.hide;
        forEachRenderer(doc, [&](const SummaryPage &p) {
            const double pitch = 15.1 / c.columns;
            const auto xs = p.verticalLinesAt(24.8, 4.3, 19.45, true);
            // The right limit of 19.45 keeps the frame edge out, so there is one line per column
            // and no extra one.
            ASSERT_EQ(static_cast<int>(xs.size()), c.columns);
            for (int i = 0; i < c.columns; ++i) {
                const double x = 4.4 + i * pitch;
                EXPECT_NEAR(xs[static_cast<size_t>(i)], x, 0.02);
                // One caption line, one standard, one laboratory and one plant value
                // inside each column.
                EXPECT_EQ(p.textsIn(x, 23.172, x + pitch, 23.54, true).size(), 1) << "caption " << i;
                // The three rows are the standard, the laboratory and the plant. A count of 1
                // shows both that no cell is empty and that no value has slipped over from its
                // neighbour.
                for (const double top : {23.908, 24.276, 24.644})
                    EXPECT_EQ(p.textsIn(x, top, x + pitch, top + 0.368, true).size(), 1) << "column " << i;
                // The values are centred in the column, on the own preview in the ten- and
                // nine-column layouts in a 1.5 cm box from its left edge.
                const double centre = x + (p.renderer == Renderer::OwnPreview && c.columns <= 10 ? 0.75 : pitch / 2);
                EXPECT_EQ(p.textsIn(centre - 0.03, 24.276, centre + 0.03, 24.644, true).size(), 1)
                    << "laboratory value " << i;
            }
            EXPECT_EQ(p.texts(QStringLiteral("連続空隙率")).size(), c.columns >= 11 ? 1u : 0u);
            EXPECT_EQ(p.texts(QStringLiteral("残留安定度")).size(), c.hide ? 0u : 1u);
        });
    }
}

// The continuous and closed voids are columns of the summary as they are of the Marshall
// sheets: with Mrs_Renzoku, when the laboratory or the plant sheet is printed by caliper,
// by the method its values show or, when they show none, by Mrs_Nogisu.
TEST(SummaryTable, ContinuousVoidsWhenAMarshallSheetIsPrintedByCaliper)
{
    testing::IsolatedSettings settings;
    enum class Typed { Caliper, Water, Untyped };
    struct Case {
        bool nogisu;
        Typed lab, plant;
        bool voids;
    };
    // The first case has the flag set but both sheets by water, so the values beat the flag. The
    // third is the reverse: the flag is off, yet one sheet by caliper is enough. Only an untyped
    // sheet falls back to the flag, as the fourth and fifth cases show.
    const Case cases[] = {
        {true, Typed::Water, Typed::Water, false},    {true, Typed::Caliper, Typed::Water, true},
        {false, Typed::Water, Typed::Caliper, true},  {false, Typed::Untyped, Typed::Untyped, false},
        {true, Typed::Untyped, Typed::Untyped, true}, {false, Typed::Untyped, Typed::Water, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "Mrs_Nogisu " << c.nogisu << ", pages " << int(c.lab) << " " << int(c.plant));
        TLumivex doc = fullDesign();
        auto &h = doc.IHaigosekkei;
        h.Mrs_Nogisu = c.nogisu;
        h.Mrs_Renzoku = true;
        for (const auto &[typed, pages] : {std::pair{c.lab, std::array{3, 4}}, std::pair{c.plant, std::array{5, 6}}})
            if (typed != Typed::Untyped)
                for (int i : pages)
                    testing::typeSpecimens(h.Mrs_Data[static_cast<size_t>(i)], typed == Typed::Caliper);
        forEachRenderer(doc, [&](const SummaryPage &p) {
            EXPECT_EQ(p.texts(QStringLiteral("連続空隙率")).size(), c.voids ? 1u : 0u);
            EXPECT_EQ(p.texts(QStringLiteral("独立空隙率")).size(), c.voids ? 1u : 0u);
            // The two void columns come and go together: twelve columns with them and ten without.
            EXPECT_EQ(p.verticalLinesAt(24.8, 4.3, 19.45, true).size(), c.voids ? 12u : 10u);
        });
    }
}

TEST(SummaryTable, ResidualStability)
{
    testing::IsolatedSettings settings;
    struct Case {
        const char16_t *standard, *immersed, *shown;
    };
    // A dash appears as soon as the ratio can't be formed: when the standard stability is 0, which
    // would be a division by zero, or when either value is empty.
    const Case cases[] = {
        {u"6.20", u"5.40", u"87.1"}, {u"0", u"5.40", u"-"}, {u"", u"5.40", u"-"}, {u"6.20", u"", u"-"}};
    for (const Case &c : cases) {
        TLumivex doc = fullDesign();
        doc.IHaigosekkei.Mrs_Data[3].HeikinAnteido = QString::fromUtf16(c.standard);
        doc.IHaigosekkei.Mrs_Data[4].HeikinAnteido = QString::fromUtf16(c.immersed);
        forEachRenderer(doc, [&](const SummaryPage &p) {
            const double pitch = 15.1 / 12;
            const double x = 4.4 + 11 * pitch;
            EXPECT_EQ(p.textsIn(x, 24.276, x + pitch, 24.644, true), QStringList{QString::fromUtf16(c.shown)});
            // Only entries 3 and 4 were changed, so the plant's 5.85 / 6.50 stays at 90.0. This
            // shows that the two rows are worked out apart from each other.
            EXPECT_EQ(p.textsIn(x, 24.644, x + pitch, 25.012, true), QStringList{QStringLiteral("90.0")});
            EXPECT_EQ(p.textsIn(x, 23.908, x + pitch, 24.276, true), QStringList{QStringLiteral("75以上")});
        });
    }
}

TEST(SummaryTable, FinalSiteMixColumnsByName)
{
    testing::IsolatedSettings settings;
    TLumivex doc = fullDesign();
    auto &h = doc.IHaigosekkei;
    // A second row of the bin 6号, a row whose name matches nothing and an empty-named row.
    h.GenbaHaigoHyo[7].Name = QStringLiteral("6号");
    h.SaisyuGenbaHaigoHyo[7].HaigoA = QStringLiteral("1.0");
    h.SaisyuGenbaHaigoHyo[7].Keiryo = QStringLiteral("10.0");
    h.SaisyuGenbaHaigoHyo[7].Kiroku = QStringLiteral("5000.0");
    h.GenbaHaigoHyo[8].Name = QStringLiteral("不明な材料");
    h.SaisyuGenbaHaigoHyo[8].Keiryo = QStringLiteral("999.0");
    // The tenth row has a weight but no name. It must not match the plant's unnamed bins, nor may
    // its 888.0 get into the total.
    h.SaisyuGenbaHaigoHyo[9].Keiryo = QStringLiteral("888.0");
    // This proportion B sits on the binder's row, which shows no aggregate proportion, so the
    // whole B row is expected to stay empty.
    h.SaisyuGenbaHaigoHyo[0].HaigoB = QStringLiteral("3.3");
    forEachRenderer(doc, [&](const SummaryPage &p) {
        const double w = 15.1 / 13;
        QStringList headers;
        // Columns without a material give an empty header, so the list has twelve entries in every
        // case and also proves the order: binder, modifier, bins, stone powder, pigment.
        for (int c = 0; c < 12; ++c)
            headers << p.textsIn(4.4 + c * w, 25.38, 4.4 + (c + 1) * w, 26.116, true).join(u'|');
        EXPECT_EQ(headers, (QStringList{QStringLiteral("新ｱｽﾌｧﾙﾄ"), QStringLiteral("改質剤"), QStringLiteral("6号"),
                                        QStringLiteral("6号"), QStringLiteral("7号"), QStringLiteral("砂"),
                                        QStringLiteral("炭酸カルシウム"), QStringLiteral("弁柄(赤)"), QString(),
                                        QString(), QString(), QString()}));
        EXPECT_TRUE(p.texts(QStringLiteral("不明な材料")).empty());
        EXPECT_TRUE(p.texts(QStringLiteral("999")).empty());
        // The 骨材率(B) row stays empty, its total too.
        EXPECT_TRUE(p.textsIn(4.4, 26.484, 19.5, 26.852, true).isEmpty());
        // Totals: 骨材率(A) 100.0 + 1.0; the metered weights; the recorded total is the
        // metered one.
        const double x = 4.4 + 12 * w;
        const auto total = [&](int row) {
            return p.textsIn(x, 26.116 + 0.368 * row, x + w, 26.484 + 0.368 * row, true).join(QString());
        };
        EXPECT_EQ(total(0), QStringLiteral("101.00"));
        // The weights of the matched rows give 1000.0 + 10.0 = 1010.0. The 999.0 and 888.0 of the
        // two other rows are not in it.
        EXPECT_EQ(total(3), QStringLiteral("1010.00"));
        // The record is a running figure, so its total repeats the weight total. The 5000.0 set
        // above would show if it were added up.
        EXPECT_EQ(total(4), total(3));
    });
}

TEST(SummaryTable, QualityTests)
{
    testing::IsolatedSettings settings;
    using Setup = std::function<void(document::TIHaigoSekkei &)>;
    // Clears all five tests, so a case can switch on just those it is about. The permeability,
    // Cantabro, wheel tracking and ravelling tests go by their value, the seepage test by its
    // flag.
    const auto none = [](document::TIHaigoSekkei &h) {
        h.TousuiSiken.K15Heikin.clear();
        h.TeionKantaburoSiken.SikenData[0].HeikinSonsituryo.clear();
        h.WheelTrackingSiken.clear();
        h.LabelingSiken.clear();
        h.SinTousuiryouSikenFlg = false;
    };
    struct Case {
        const char *what;
        Setup setup;
        QStringList captions; // of the five columns
        QStringList standards;
        QStringList values;
    };
    // The tests that are present close up to the left, so wheel tracking alone stands in the first
    // column and not in the third. In the expected texts "|" parts pieces that are drawn one by
    // one; the raised exponent "-2" is such a piece.
    const Case cases[] = {
        {"none", none, {"", "", "", "", ""}, {"", "", "", "", ""}, {"", "", "", "", ""}},
        {"wheel tracking only, of the kind 程度",
         [&](document::TIHaigoSekkei &h) {
             none(h);
             h.WheelTrackingSiken = QStringLiteral("4500");
             h.WheelTrackingSikenKikaku = QStringLiteral("3000");
             h.WheelTrackingSikenKikakuType = QStringLiteral("程度");
         },
         {"ホイールトラッキング試験", "", "", "", ""},
         {"3000回/mm 程度", "", "", "", ""},
         {"動的安定度(DS)= 4500 回/mm", "", "", "", ""}},
        {"permeability of 0 and ravelling without a limit",
         [&](document::TIHaigoSekkei &h) {
             none(h);
             // A value of 0 is not the same as no value: the column is drawn, but without a figure
             // before "× 10". An empty ravelling limit likewise leaves the column in place and
             // shows "-".
             h.TousuiSiken.K15Heikin = QStringLiteral("0");
             h.LabelingSiken = QStringLiteral("0.5");
             h.LabelingSikenKikaku.clear();
         },
         {"室内透水試験", "ラベリング試験", "", "", ""},
         {"1.0 × 10|-2|以上", "-", "", "", ""},
         {"Ｋ15＝ × 10|-2", "磨耗量＝　0.5　c㎡", "", "", ""}},
        {"all five",
         [](document::TIHaigoSekkei &) {},
         {"室内透水試験", "低温カンタブロ試験", "ホイールトラッキング試験", "ラベリング試験", "浸透水量試験"},
         {"1.0 × 10|-2|以上", "20％ 以下", "3000回/mm 以上", "1.3c㎡以下", "1000ml/15sec"},
         {"Ｋ15＝1.2 × 10|-2", "損失量＝　12.3％", "動的安定度(DS)= 5250 回/mm", "磨耗量＝　0.85　c㎡",
          "浸透水量＝　1250　ml"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TLumivex doc = fullDesign();
        c.setup(doc.IHaigosekkei);
        forEachRenderer(doc, [&](const SummaryPage &p) {
            // Blanks at the ends of the pieces are removed first, because the two renderers do not
            // draw the same ones.
            const auto trimmed = [](QStringList l) {
                for (QString &s : l)
                    s = s.trimmed();
                return l.join(u'|');
            };
            for (int o = 0; o < 5; ++o) {
                // The five columns are 3 cm wide each and end at 4.4 + 5 * 3 = 19.4.
                const double x = 4.4 + 3 * o;
                SCOPED_TRACE(o);
                EXPECT_EQ(p.textsIn(x, 28.35, x + 3, 28.7, true).join(u'|'), c.captions[o]);
                // The raised exponent reaches above its row.
                EXPECT_EQ(trimmed(p.textsIn(x, 28.55, x + 3, 29.05, true)), c.standards[o]);
                // This window begins above the line at 29.05, since the exponent of the value is
                // raised as well. It overlaps the window of the standards, and the texts are kept
                // apart only by where their centres lie.
                EXPECT_EQ(trimmed(p.textsIn(x, 28.9, x + 3, 29.4, true)), c.values[o]);
            }
            // Nothing beyond the fifth column's end.
            EXPECT_TRUE(p.textsIn(19.41, 28.0, 21, 29.5, true).isEmpty());
            // The permeability standard keeps its trailing blank on the preview component only.
            for (const PreviewOp *op : p.texts(QStringLiteral("1.0 × 10 ")))
                EXPECT_EQ(p.renderer, Renderer::Preview) << op->text.toStdString();
            for (const PreviewOp *op : p.texts(QStringLiteral("1.0 × 10")))
                EXPECT_EQ(p.renderer, Renderer::OwnPreview) << op->text.toStdString();
        });
    }
}

// Pens: frames, dividers and grid lines in each renderer's own widths, and the two
// frames the own preview draws with its divider pen.
TEST(SummaryTable, PenWidthsOfEachRenderer)
{
    testing::IsolatedSettings settings;
    struct Case {
        const char *what;
        double u1, v1, u2, v2;
        bool lower;
        reports::PenWidths pen;
    };
    // Each case gives the two ends of one line in sheet centimetres, the half of the sheet it lies
    // in, and the pen as a pair: first the width for the preview component, then the one for the
    // own preview.
    const Case cases[] = {
        {"mixture name underline", 15.2, 2.6, 19.5, 2.6, false, {2, 2}},
        {"binder frame", 2.5, 3.3, 2.5, 5.14, false, {3, 10}},
        {"stone powder row line", 2.5, 9.556, 10.8, 9.556, false, {1, 2}},
        {"fine aggregate standard row", 2.5, 11.396, 19.5, 11.396, false, {3, 5}},
        {"mix design head band", 2.5, 18.388, 19.5, 18.388, true, {3, 5}},
        {"mix design label column", 4.4, 17.652, 4.4, 22.436, true, {3, 5}},
        {"Marshall frame", 2.5, 23.172, 2.5, 25.012, true, {3, 10}},
        {"quality test grid", 2.5, 29.05, 19.5, 29.05, true, {1, 2}},
    };
    TLumivex doc = fullDesign();
    // Nothing is drawn on this object. It only turns the own preview's pen numbers into the device
    // widths that its lines are recorded with.
    ownpreview::TPrevX prev{platform::TextMetrics::Synthetic};
    prev.BeginDoc();
    forEachRenderer(doc, [&](const SummaryPage &p) {
        for (const Case &c : cases) {
            SCOPED_TRACE(c.what);
            const int expected = p.renderer == Renderer::Preview ? c.pen.preview : prev.PenWidth(c.pen.own);
            // The tolerance is 0.02 cm in the page's own units, which is 2 units on the preview
            // component and 4.7 on the own preview.
            const double tol = 0.02 * p.unitsPerCm;
            int found = 0;
            for (const PreviewOp &op : p.page.ops) {
                if (op.kind != PreviewOp::Line)
                    continue;
                const auto near = [&](QPoint pt, double u, double v) {
                    return std::abs(pt.x() - p.devX(u)) <= tol && std::abs(pt.y() - p.devY(v, c.lower)) <= tol;
                };
                // A line may be drawn from either end, so both orders of its points are accepted.
                if ((near(op.points[0], c.u1, c.v1) && near(op.points[1], c.u2, c.v2)) ||
                    (near(op.points[1], c.u1, c.v1) && near(op.points[0], c.u2, c.v2))) {
                    ++found;
                    EXPECT_EQ(op.pen.width, expected);
                }
            }
            // Exactly one line has to match. Drawing it a second time, even with the right pen,
            // fails here.
            EXPECT_EQ(found, 1);
        }
    });
}

TEST(SummaryTable, DriedDensityCaptionOnlyForExactlyTrue)
{
    testing::IsolatedSettings settings;
    for (const auto &[value, dried] : {std::pair{"true", true}, {"True", false}, {"", false}}) {
        SCOPED_TRACE(value);
        // The setting has to be written before the page is drawn, as the caption depends on its
        // value. Only the exact text "true" selects 絶乾; "True" and an empty value give 表乾, and the
        // two never appear together.
        support::WriteRegString(QStringLiteral("PMA_SaiyoMitudo"), QString::fromLatin1(value));
        TLumivex doc = fullDesign();
        forEachRenderer(doc, [&](const SummaryPage &p) {
            EXPECT_EQ(p.texts(QStringLiteral("絶乾")).size(), dried ? 1u : 0u);
            EXPECT_EQ(p.texts(QStringLiteral("表乾")).size(), dried ? 0u : 1u);
        });
    }
}

// Every line and text of the full design lies inside the sheet's width, and every
// text of a block inside that block (its caption above it included).
TEST(SummaryTable, NothingLeavesTheFrames)
{
    testing::IsolatedSettings settings;
    // Showing the dash sieves adds a ninth sieve column, which makes the columns narrower and the
    // texts harder to fit.
    support::WriteRegString(QStringLiteral("value1"), QStringLiteral("true"));
    TLumivex doc = fullDesign();
    // Long texts everywhere they can occur.
    doc.PrintName = QStringLiteral("とても長い混合物の印刷名がここに入りますとても長い混合物の印刷名");
    doc.Asfalt.PrintName = QStringLiteral("長いバインダー印刷名称ですよ");
    doc.Shinkotsuzai[0].PrintName = QStringLiteral("とても長い骨材の印刷名称");
    // With the seven rows of fullDesign() these six make thirteen rows that match a material, one
    // more than the twelve columns can take.
    doc.IHaigosekkei.GenbaHaigoHyo[9].Name = QStringLiteral("6号");
    doc.IHaigosekkei.GenbaHaigoHyo[10].Name = QStringLiteral("6号");
    doc.IHaigosekkei.GenbaHaigoHyo[11].Name = QStringLiteral("6号");
    doc.IHaigosekkei.GenbaHaigoHyo[12].Name = QStringLiteral("6号");
    doc.IHaigosekkei.GenbaHaigoHyo[13].Name = QStringLiteral("6号");
    doc.IHaigosekkei.GenbaHaigoHyo[14].Name = QStringLiteral("7号");
    // Together with the two coarse aggregates already listed, these entries make five for a group
    // that has four columns.
    doc.IHaigosekkei.KotsuzaiName[5] = QStringLiteral("6号砕石");
    doc.IHaigosekkei.KotsuzaiName[6] = QStringLiteral("6号砕石");
    doc.IHaigosekkei.KotsuzaiName[7] = QStringLiteral("6号砕石");
    forEachRenderer(doc, [&](const SummaryPage &p) {
        // A text squeezed into its box may end a fraction of a millimetre past it.
        const double left = p.devX(2.5) - 0.05 * p.unitsPerCm;
        const double right = p.devX(19.5) + 0.05 * p.unitsPerCm;
        for (const PreviewOp &op : p.page.ops) {
            if (op.kind == PreviewOp::Line) {
                for (const QPoint &pt : op.points) {
                    EXPECT_GE(pt.x(), left);
                    // Lines get a little more room on the right than texts do, 0.06 cm in all
                    // against 0.05 cm.
                    EXPECT_LE(pt.x(), right + 0.01 * p.unitsPerCm);
                }
            } else if (op.kind == PreviewOp::Text) {
                const QRectF e = extentOf(op);
                EXPECT_GE(e.left(), left) << op.text.toStdString();
                EXPECT_LE(e.right(), right) << op.text.toStdString();
            }
        }
        // The site mix shows twelve material columns at most: the thirteenth holds the totals.
        const double w = 15.1 / 13;
        const double x = 4.4 + 12 * w;
        EXPECT_TRUE(p.textsIn(x, 25.38, x + w, 26.116, true).contains(QStringLiteral("合計")));
        // The caption of the totals must be the only text in this cell. A thirteenth material
        // would add a second one.
        EXPECT_EQ(p.textsIn(x, 25.38, x + w, 26.116, true).size(), 1);
        // The coarse aggregate group keeps to its four columns.
        const double lp = 15.1 / 17;
        // Columns 14 and 15 lie between the coarse group and the totals column 16. A fifth coarse
        // entry would run into them.
        EXPECT_TRUE(p.textsIn(4.4 + 14 * lp, 18.05, 4.4 + 16 * lp, 19.1, true).isEmpty());
    });
}

// The catalogue puts the summary table on the page after the cover in both reports.
TEST(SummaryTable, FollowsTheCoverInBothReports)
{
    FullDesignFixture f;
    const QString title = QStringLiteral("アスファルト混合物配合設定総括表");
    platform::PreviewDocument pl{platform::TextMetrics::Synthetic};
    reports::buildPreviewReport(pl, f.doc, f.ctx);
    // The test stops here if there are fewer than three pages, because the page after the table is
    // read as well to show that the title is not repeated there.
    ASSERT_GE(pl.PageCount(), 3);
    EXPECT_FALSE(pl.Page(0).texts().contains(title));
    EXPECT_TRUE(pl.Page(1).texts().contains(title));
    EXPECT_FALSE(pl.Page(2).texts().contains(title));

    ownpreview::PrevgamenLogic window{platform::TextMetrics::Synthetic};
    // The own report works on a copy of the context, so whatever that build does to it stays out
    // of the fixture.
    reports::ReportContext ownCtx = f.ctx;
    ownpreview::buildOwnPreviewReport(window, f.doc, ownCtx);
    ASSERT_GE(window.PrevX1.PageCount(), 3);
    EXPECT_FALSE(window.PrevX1.Page(0).texts().contains(title));
    EXPECT_TRUE(window.PrevX1.Page(1).texts().contains(title));
}

// The summary page of the fixture design on both renderers, as PDF and PNG beside the
// test program, to be looked at.
TEST(SummaryTable, WritesTheFixturesPageForALook)
{
    FullDesignFixture f;
    // This page is meant for the eye, so it uses the metrics of real fonts. The tests above need
    // the synthetic ones to know each width in advance.
    platform::PreviewDocument pl{platform::TextMetrics::Fonts};
    pl.BeginDoc();
    pl.SetPrintMargins(-1.0f, -1.0f);
    reports::PreviewSurface surface(pl);
    reports::ReportRun run{surface, f.doc, f.ctx};
    reports::PrintHaisuiseiSokatuHyo(run);
    pl.EndDoc();
    // Confirms that the design really reached the page before it is written out; the file checks
    // below show only that something was written.
    EXPECT_TRUE(pl.Page(0).texts().contains(f.doc.PrintName));
    const QString path = testing::artifactPath(QStringLiteral("summary.pdf"));
    platform::writePdf(pl, path, 300);
    EXPECT_FALSE(testing::readBytes(path).isEmpty());
    EXPECT_TRUE(platform::renderPageImage(pl.Page(0), 150).save(testing::artifactPath(QStringLiteral("summary.png"))));

    ownpreview::TPrevX prev{platform::TextMetrics::Fonts};
    prev.BeginDoc();
    ownpreview::OwnPreviewSurface own(prev);
    own.setPrintMargins(-1.0f, -1.0f);
    reports::ReportRun ownRun{own, f.doc, f.ctx};
    reports::PrintHaisuiseiSokatuHyo(ownRun);
    // The document is closed before it is exported, in the same order as for the preview component
    // above.
    prev.EndDoc();
    const QString ownPath = testing::artifactPath(QStringLiteral("summary-ownpreview.pdf"));
    ownpreview::writeOwnPreviewPdf(prev, ownPath);
    EXPECT_FALSE(testing::readBytes(ownPath).isEmpty());
    EXPECT_TRUE(platform::renderPageImage(prev.Page(0), 150)
                    .save(testing::artifactPath(QStringLiteral("summary-ownpreview.png"))));
}

} // namespace
} // namespace zv
