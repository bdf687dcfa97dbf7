#include "reports/design/goseiryudosheet.h"

#include "document/lumivex.h"
#include "document/remarks.h"
#include "reports/charts/chartcommon.h"
#include "reports/design/gradationparts.h"
#include "reports/offsetsurface.h"
#include "reports/pens.h"
#include "reports/sheetroutines.h"
#include "reports/sheetsurface.h"
#include "support/gradationchart.h"
#include "support/textvalues.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <optional>

namespace zv::reports {

using namespace gradation_detail;
using support::FormatFloat;
using support::SafeStrToFloat;

namespace {

// Lines of the drain-down conditions (from 16.4 cm to the caption of the remark box at
// 19.9 cm) and of the remark (its box from 20.4 to 24.5 cm) on the combined-gradation
// chart's page.
constexpr qsizetype kConditionLines = 8;
constexpr qsizetype kGraphRemarkLines = 10;

const QString kTrialNames[3] = {QStringLiteral("下方粒度"), QStringLiteral("中央粒度"), QStringLiteral("上方粒度")};

// An adopted proportion as printed: one decimal when above 0, else nothing.
QString adoptedProportion(const QString &stored)
{
    const double v = SafeStrToFloat(stored);
    return v > 0 ? FormatFloat(QStringLiteral("0.0"), v) : QString();
}

// The material columns of a calculation table, each with the proportion of its
// aggregate column, as stored or (`adopted`) as adoptedProportion prints it.  A material
// that no aggregate column names has no proportion: its cell stays empty and its
// products are 0.0.  A stored proportion that is no number leaves the products empty.
std::vector<CalcColumn> calcColumns(const document::TLumivex &doc, const std::function<QString(int)> &proportion,
                                    bool adopted = false)
{
    std::vector<CalcColumn> out;
    for (const Material &m : namedMaterials(doc)) {
        CalcColumn c;
        c.printName = m.printName;
        c.ryudo = m.ryudo;
        const int j = aggregateColumnOf(doc, m.name);
        if (j >= 0) {
            const QString stored = proportion(j);
            c.proportion = adopted ? adoptedProportion(stored) : stored;
            c.A = SafeStrToFloat(c.proportion);
            c.unreadable = support::IsUnreadableNumber(stored);
        }
        out.push_back(c);
    }
    return out;
}

// The proportions table of a sheet at (X, Y) from 1.0 to `bottom`: the frame, the
// names' row "材料名" over one row per entry of `rows` (named by rowNames, 0.7 cm each),
// the grid rules at `rules`, and a column per aggregate column (K of them): the print
// name of its aggregate, then the text each entry of `rows` gives for column i.
void proportionTable(ReportRun &r, double X, double Y, int K, double bottom, std::initializer_list<double> rules,
                     const std::vector<QString> &rowNames, const std::vector<std::function<QString(int)>> &rows)
{
    SheetSurface &s = r.PL;
    OffsetSurface t(s, X, Y);
    t.setPenWidth(pens::Frame);
    t.rect(0.5, 1.0, 15.8, bottom);
    t.setPenWidth(pens::Divider);
    t.line(2.0, 1.0, 2.0, bottom);
    t.line(0.5, 1.7, 15.8, 1.7);
    t.setPenWidth(pens::Grid);
    for (double y : rules)
        t.line(0.5, y, 15.8, y);
    t.text(QStringLiteral("材料名"), Align::Centre, {0.5, 1.0, 2.0, 1.7});
    for (std::size_t g = 0; g < rowNames.size(); ++g)
        t.text(rowNames[g], Align::Centre, {0.5, 1.7 + 0.7 * g, 2.0, 2.4 + 0.7 * g});

    const double u = 13.8 / K;
    for (int i = 0; i < K; ++i) {
        const double L = X + 2.0 + i * u;
        s.setPenWidth(pens::Grid);
        s.line(L, Y + 1.0, L, Y + bottom);
        const QString name =
            i < document::AggregateColumns ? GetPrnName(r, r.Doc.IHaigosekkei.KotsuzaiName[std::size_t(i)]) : QString();
        fitText(s, name, {L, Y + 1.0, L + u, Y + 1.7}, Align::Centre, 10, u - 0.2);
        for (std::size_t g = 0; g < rows.size(); ++g) {
            const QString v = i < document::AggregateColumns ? rows[g](i) : QString();
            fitText(s, v, {L, Y + 1.7 + 0.7 * g, L + u, Y + 2.4 + 0.7 * g}, Align::Centre, 10, u - 0.2);
        }
    }
}

// What the calculation tables of a design are sized by: the sieves drawn, the rows
// (at least 6) and their pitch, a table's height, and the material columns (at least 6).
struct CalcTableSizes {
    explicit CalcTableSizes(const ReportRun &r)
        : cols(r.Doc.RKikaku), n(gridSieves(cols)), R(rowPitch(n)), H((n + 3) * R), K(std::max(6, GetKotuCount(r)))
    {}
    SieveColumns cols;
    int n;
    double R;
    double H;
    int K;
};

// The 2.36 mm marker's place on the chart of the trial gradations: the chart's axis runs
// over the sieves 1 to 18 of the data, coarse to fine (a pan entry after them has no
// place on it).  None without a 2.36 mm entry or with fewer than two such sieves.
struct MarkerSpan {
    double L0 = 0, L236 = 0, Ln = 0;
};
std::optional<MarkerSpan> markerSpan(const support::RyudoData &data)
{
    int first = 0, last = 0, count = 0;
    bool has236 = false;
    for (const support::FD &e : data) {
        if (e.Furuime < 1 || e.Furuime > 18)
            continue;
        if (count == 0)
            first = e.Furuime;
        last = e.Furuime;
        ++count;
        if (e.Furuime == 12)
            has236 = true;
    }
    if (!has236 || count < 2)
        return std::nullopt;
    return MarkerSpan{std::log10(support::GetFuruiSize(first)), std::log10(support::GetFuruiSize(12)),
                      std::log10(support::GetFuruiSize(last))};
}

} // namespace

void PrintHaisuiSeiGoseiRyudo(ReportRun &r, int N1, int N2, int, double X, double Y)
{
    SheetSurface &s = r.PL;
    OffsetSurface t(s, X, Y);
    const document::TIHaigoSekkei &rec = r.Doc.IHaigosekkei;
    const CalcTableSizes sizes(r);

    s.setFontName(r.Ctx.Fontmei);
    s.setFontSize(10);
    t.text(QString::number(N1) + QStringLiteral("） 骨材配合率及び合成粒度"), Align::Left, {0.7, 0, 15.0, 0.4});

    std::vector<std::function<QString(int)>> rows;
    for (std::size_t g = 0; g < 3; ++g)
        rows.push_back([&rec, g](int i) { return rec.KotsuzaiHaigoritsu[g][std::size_t(i)]; });
    proportionTable(r, X, Y, sizes.K, 3.8, {2.4, 3.1}, {kTrialNames, kTrialNames + 3}, rows);

    s.setFontSize(10);
    t.text(QStringLiteral("表－") + QString::number(N2) + QStringLiteral("　配合率及び合成粒度計算表"), Align::Centre,
           {0.0, 0.5, 16.3, 0.9});

    // Every line of the trial tables is of the frame's width on the preview component.
    const CalcTablePens pens{pens::Frame, pens::HeavyRule, pens::Rule};
    for (std::size_t g = 0; g < 3; ++g) {
        const double T = Y + 4.5 + g * (sizes.H + 0.5);
        const auto columns = calcColumns(r.Doc, [&rec, g](int j) { return rec.KotsuzaiHaigoritsu[g][std::size_t(j)]; });
        const QString headline = QStringLiteral("【") + kTrialNames[g] + QStringLiteral("】　　2.36mm通過量＝　") +
                                 rec.GoseiRyudo[g][11] + QStringLiteral("％");
        drawCalcTable(r, X, T, sizes.cols, sizes.n, sizes.R, sizes.K, columns, rec.GoseiRyudo[g], headline, pens);
    }
}

void PrintHaisuiSeiGoseiRyudoGraph(ReportRun &r, int, int N2, int N3, double X, double Y)
{
    SheetSurface &s = r.PL;
    OffsetSurface t(s, X, Y);
    const document::TIHaigoSekkei &rec = r.Doc.IHaigosekkei;
    const SieveColumns cols(r.Doc.RKikaku);
    const int n = gridSieves(cols);

    s.setFontName(r.Ctx.Fontmei);
    s.setFontSize(10);
    s.setPenWidth(pens::Frame);
    t.text(QStringLiteral("表－") + QString::number(N2) + QStringLiteral("　各配合における合成粒度"), Align::Centre,
           {2.0, 0.0, 15.8, 1.0});

    // The table of the three combined gradations.  Its column rules and the 2.36 mm
    // column's boxes are summed from the sheet's edge (X + 2.0 + i·v) as ever: summed in
    // another order they could land one device unit off.
    t.rect(0.5, 1.0, 15.8, 5.0);
    t.setPenWidth(pens::HeavyRule);
    for (double y : {2.0, 3.0, 4.0})
        t.line(0.5, y, 15.8, y);
    t.line(2.0, 1.0, 2.0, 5.0);
    t.text(QStringLiteral("ふるい目"), Align::Centre, {0.5, 1.0, 2.0, 2.0});
    for (int g = 0; g < 3; ++g)
        t.text(kTrialNames[g], Align::Centre, {0.5, 2.0 + g, 2.0, 3.0 + g});
    const double v = 13.8 / n;
    for (int i = 0; i < n; ++i)
        s.line(X + 2.0 + i * v, Y + 1.0, X + 2.0 + i * v, Y + 5.0);
    int c = 0;
    for (int e : cols) {
        if (e >= PanEntry)
            continue;
        const double C = 2.0 + c * v;
        ++c;
        const QString label = support::GetFuruiName(e + 1);
        platform::FontStyles style;
        if (label == QLatin1String("2.36")) {
            s.setPenWidth(pens::Frame);
            s.rect(X + C, Y + 1.0, X + C + v, Y + 5.0);
            s.setPenWidth(pens::MediumGrid);
            s.rect(X + C + 0.1, Y + 1.1, X + C + v - 0.1, Y + 4.9);
            style.bold = true;
        }
        s.setFontStyle(style);
        s.setFontSize(10);
        t.text(label, Align::Centre, {C, 1.0, C + v, 2.0});
        for (int g = 0; g < 3; ++g)
            t.text(rec.GoseiRyudo[std::size_t(g)][std::size_t(e)], Align::Centre, {C, 2.0 + g, C + v, 3.0 + g});
    }
    // The bold of the 2.36 mm column ends with the table.
    s.setFontStyle({});

    // The chart part, laid out from Y + 5.5.
    s.setPenStyle(platform::PenStyle::Solid);
    s.setPenWidth(pens::Frame);
    t.rect(0.5, 20.4, 15.8, 24.5);
    s.setFontSize(10);
    t.text(QStringLiteral("上方粒度"), Align::Centre, {3.0, 14.1, 5.0, 14.5});
    t.text(QStringLiteral("中央粒度"), Align::Centre, {3.0, 14.5, 5.0, 15.0});
    t.text(QStringLiteral("下方粒度"), Align::Centre, {3.0, 15.0, 5.0, 15.4});
    t.text(QStringLiteral("粒度規格"), Align::Centre, {11.0, 14.5, 13.0, 15.0});
    t.wrappedText(QStringLiteral("粒　度　　通過重量百分率"), Align::Right, {0.5, 6.5, 1.5, 11.5}, 1);
    t.text(QStringLiteral("(％)"), Align::Centre, {0.5, 11.5, 1.5, 12.0});
    t.text(QStringLiteral("ふるい目（mm）"), Align::Centre, {2.0, 13.5, 15.8, 14.5});
    t.text(QStringLiteral("【備　考】"), Align::Left, {0.5, 19.9, 15.0, 20.4});

    // Series colours and markers: lower, middle, upper.
    const platform::BgrColor colours[3] = {charts_detail::KahouColor(), charts_detail::ChuouColor(),
                                           charts_detail::JouhouColor()};
    const QString markers[3] = {QStringLiteral("■"), QStringLiteral("▲"), QStringLiteral("●")};

    s.setPenWidth(pens::HeavyRule);
    for (int g = 2; g >= 0; --g) {
        const double y = 14.25 + 0.5 * (2 - g);
        s.setPenColor(colours[g]);
        s.setFontColor(colours[g]);
        t.line(5.0, y, 6.8, y);
        s.setFontSize(10);
        const double top = g == 2 ? 13.9 : y - 0.25;
        const double bottom = g == 2 ? 14.5 : y + 0.25;
        t.wrappedText(markers[g], Align::Centre, {5.0, top, 7.0, bottom});
    }
    s.setFontColor(platform::clBlack);
    s.setPenColor(platform::clBlack);
    s.setFontSize(10);
    s.setPenStyle(platform::PenStyle::Dot);
    t.line(13.0, 14.75, 14.8, 14.75);
    s.setPenStyle(platform::PenStyle::Solid);

    // The chart's frame and grid take the pen width they find.
    s.setPenWidth(pens::FineGrid);
    s.setFontSize(10);
    t.text(QStringLiteral("図－") + QString::number(N3) + QStringLiteral("　合成粒度曲線図"), Align::Centre,
           {2.0, 5.5, 15.8, 6.5});
    s.setPenColor(platform::clBlack);

    const ChartTarget target{paperRectCm(r, X + 2.0, Y + 6.5, X + 15.8, Y + 13.2),
                             s.deviceRect(X + 2.0, Y + 6.5, X + 15.8, Y + 13.5)};
    // Kind 0 to 2 the trial gradations, 4 the standard's band, 5 the bare frame.
    auto curve = [&](int kind, bool noFill) {
        const support::RyudoData data = chartData(r.Doc, PanEntry, [&](int e) -> QString {
            if (kind <= 2)
                return rec.GoseiRyudo[std::size_t(kind)][std::size_t(e)];
            if (kind == 4)
                return r.Doc.RKikaku.Kikakuchi[std::size_t(e)];
            return QStringLiteral("_");
        });
        const platform::BgrColor colour = kind <= 2 ? colours[kind] : platform::clBlack;
        // Every series at one size, so that the own preview's chart lays out its labels
        // and scale once instead of shifting them per series.
        s.setFontSize(8);
        drawBandChart(s, data, target, noFill, pens::ChartCurve, colour);
        s.setPenWidth(pens::FineGrid);
        s.setFontColor(platform::clBlack);
        s.setFontSize(8);
        if (kind > 2)
            return;
        const auto span = markerSpan(data);
        if (!span)
            return;
        const double w = s.textWidth(QStringLiteral("100"));
        // The own preview takes the height of "100" for the marker's height, the preview
        // component its width.
        const double h = s.perRenderer(w, s.textHeight(QStringLiteral("100")));
        // The marker stands on the curve's point at 2.36 mm, the passing read as the
        // curve reads it (leniently).  A passing the chart has no point for has no marker
        // either: one that is no number, a "-", or an empty one (no marker at 0 %).
        const std::optional<double> passing =
            platform::ReadLenientNumber(rec.GoseiRyudo[std::size_t(kind)][11]).number();
        if (!passing || !(*passing >= 0 && *passing <= 100))
            return;
        const double p = *passing;
        const double x = X + 2.0 + w + (13.8 - 1.5 * w) * (span->L236 - span->Ln) / (span->L0 - span->Ln);
        const double y = Y + 5.5 + h / 2 + (1 - p / 100) * (8.0 - 2.5 * h);
        s.setFontColor(colour);
        s.text(markers[kind], Align::Centre, {x - 0.1, y - 0.1, x + 0.08, y + (kind == 2 ? 0.3 : 0.25)}, Pt{6});
        s.setFontColor(platform::clBlack);
        s.setFontSize(10);
    };
    s.setPenStyle(platform::PenStyle::Solid);
    curve(5, false);
    s.setPenStyle(platform::PenStyle::Dot);
    curve(4, true);
    s.setPenStyle(platform::PenStyle::Solid);
    curve(2, true);
    curve(1, true);
    curve(0, true);
    // The preview component draws the grid once more in black over the coloured curves.
    if (s.perRenderer(true, false)) {
        s.setPenColor(platform::clBlack);
        curve(5, true);
    }

    // The drain-down conditions under the chart and the remark in its box; what does not
    // fit goes on on a framed page after the sheet, the conditions first.
    const QStringList conditions = document::RemarkLines(rec.KotuzaiHaigobikouDareJoken);
    const QStringList remark = document::RemarkLines(rec.KotuzaiHaigobikou);
    // The conditions' lines end where the remark's lines end (15.7 cm across), which
    // leaves the frame room for a printer font a little wider than the measured one;
    // what their space does not hold even at the smallest size goes on first.
    const QStringList conditionsOverflow = PrintRemarkBoxLines(
        s, conditions, kConditionLines, {X + 1.0, Y + 16.4, remarkRight(), Y + 16.4 + 0.4}, X + 15.7, 9);
    // The remark's lines end inside its box (0.5 to 15.8 cm across); what the box does
    // not hold even at its smallest size goes on with the lines after them.
    const QStringList overflow = PrintRemarkBoxLines(s, remark, kGraphRemarkLines,
                                                     {X + 1.0, Y + 20.5, remarkRight(), Y + 20.5 + 0.4}, X + 15.7, 10);
    OffsetSurface page(s, 0, Y);
    double y = 0.5 - Y, bottom = y; // the first continued line starts a page
    if (!conditionsOverflow.isEmpty() || conditions.size() > kConditionLines) {
        y = PrintRemarkFlow(r, page, Y, conditionsOverflow + conditions.mid(kConditionLines), 0, X + 1.0, X + 15.7, y,
                            bottom, 9, RemarkOverflow::Wrap);
        bottom = RemarkPageEnd - Y;
    }
    if (!overflow.isEmpty() || remark.size() > kGraphRemarkLines)
        PrintRemarkFlow(r, page, Y,
                        QStringList{QStringLiteral("【備　考】（続き）")} + overflow + remark.mid(kGraphRemarkLines), 0,
                        X + 1.0, remarkRight(), y, bottom, 10, RemarkOverflow::Wrap);
}

double KetteiHaigorituDrawnHeight(const ReportRun &r)
{
    return 14.0 + CalcTableSizes(r).H;
}

void PrintHaisuiseiKetteiHaigoritu(ReportRun &r, int N1, int N2, int N3, double X, double Y)
{
    SheetSurface &s = r.PL;
    OffsetSurface t(s, X, Y);
    const document::TIHaigoSekkei &rec = r.Doc.IHaigosekkei;
    const CalcTableSizes sizes(r);

    s.setFontName(r.Ctx.Fontmei);
    s.setFontSize(10);
    t.text(QString::number(N1) + QStringLiteral("）決定骨材配合率及び合成粒度"), Align::Left, {0.5, 0, 15.0, 0.4});

    proportionTable(r, X, Y, sizes.K, 2.4, {2.4}, {QStringLiteral("配合率")},
                    {[&rec](int i) { return adoptedProportion(rec.SaiyoHaigoritu[std::size_t(i)]); }});

    s.setFontSize(10);
    t.text(QStringLiteral("表－") + QString::number(N2) + QStringLiteral("　配合率及び合成粒度計算表"), Align::Centre,
           {0.0, 0.5, 16.3, 0.9});

    const double T = Y + 3.0;
    const double B = T + sizes.H;
    const auto columns = calcColumns(
        r.Doc, [&rec](int j) { return rec.SaiyoHaigoritu[std::size_t(j)]; }, true);
    const QString headline =
        QStringLiteral("【合成粒度】　　2.36mm通過量＝　") + rec.SaiyoGoseiRyudo[11] + QStringLiteral("％");
    drawCalcTable(r, X, T, sizes.cols, sizes.n, sizes.R, sizes.K, columns, rec.SaiyoGoseiRyudo, headline,
                  {pens::Frame, pens::Divider, pens::Grid});

    drawGradationStrip(r, X, B + 0.5, sizes.cols, sizes.n, rec.SaiyoGoseiRyudo,
                       {pens::Frame, pens::Divider, pens::Frame, pens::MediumGrid});

    chartCaptions(s, X, B, 10.5, 11.0, N3);
    const ChartTarget target{paperRectCm(r, X + 2.0, B + 3.0, X + 16.0, B + 10.5),
                             s.deviceRect(X + 2.0, B + 3.0, X + 16.0, B + 10.5)};
    // Kind 0 the adopted gradation, 2 the standard's band, 3 the bare frame.
    auto curve = [&](int kind, bool noFill) {
        const support::RyudoData data = chartData(r.Doc, PanEntry, [&](int e) -> QString {
            if (kind == 0)
                return rec.SaiyoGoseiRyudo[std::size_t(e)];
            if (kind == 2)
                return r.Doc.RKikaku.Kikakuchi[std::size_t(e)];
            return QStringLiteral("_");
        });
        drawChart(s, {data}, target, noFill, pens::Divider);
    };
    s.setPenWidth(pens::Divider);
    s.setPenStyle(platform::PenStyle::Solid);
    curve(3, false);
    s.setPenStyle(platform::PenStyle::Dot);
    curve(2, true);
    s.setPenStyle(platform::PenStyle::Solid);
    curve(0, true);
    s.setPenStyle(platform::PenStyle::Solid);
}

} // namespace zv::reports
