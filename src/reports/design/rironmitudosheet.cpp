#include "reports/design/rironmitudosheet.h"

#include "document/lumivex.h"
#include "reports/offsetsurface.h"
#include "reports/pens.h"
#include "reports/sheetroutines.h"
#include "reports/sheetsurface.h"
#include "support/textvalues.h"

#include <algorithm>
#include <array>
#include <vector>

namespace zv::reports {

using support::FormatFloat;
using support::RoundKeta;
using support::SafeStrToFloat;

namespace {

constexpr int kBinderDensity = 8;   // "密度" of the binder's fresh-binder values
constexpr int kModifierDensity = 5; // "密度" of the modifier

QString F1(double v)
{
    return FormatFloat(QStringLiteral("0.0"), v);
}

QString F3(double v)
{
    return FormatFloat(QStringLiteral("0.000"), v);
}

// One printed row of the calculation: the share and K text of each component column
// (empty where nothing is printed), ΣK and the theoretical maximum density.
struct DensityRow {
    std::vector<QString> pct;
    std::vector<QString> k;
    QString sumPct;
    QString sumK;
    QString result;
};

bool hasModifier(const document::TLumivex &doc)
{
    return !doc.Kai.ZairyoName().isEmpty();
}

int binderColumns(const document::TLumivex &doc)
{
    return (doc.Asfalt.ZairyoName().isEmpty() ? 0 : 1) + (hasModifier(doc) ? 1 : 0);
}

int zairyoCount(const document::TLumivex &doc)
{
    int n = binderColumns(doc);
    for (const QString &name : doc.IHaigosekkei.KotsuzaiName)
        if (!name.isEmpty())
            ++n;
    return n;
}

// The aggregate with the largest proportion in trial gradation A (the first of equal
// ones; 0 when none is positive): it takes the rounding rest of every row.
int maxHaigorituIndex(const document::TLumivex &doc, int A)
{
    int best = 0;
    double largest = 0;
    for (int i = 0; i < document::AggregateColumns; ++i) {
        const double v = SafeStrToFloat(doc.IHaigosekkei.KotsuzaiHaigoritsu[A][i]);
        if (v > largest) {
            largest = v;
            best = i;
        }
    }
    return best;
}

// The calculation of one row at binder content P with the aggregate proportions `a`
// and the aggregate j taking the rest.  Each value is rounded and printed, and the
// running sums read the printed texts back.  A component that has a share but no
// density to divide it by leaves the result empty: the density would be computed
// without it and come out too high (the laboratory sheets give none either).
// A stored value that is no number ("5.0 %", "5,0") is not taken for 0: what is worked
// out from it stays empty.  The modifier rate leaves the binder's and the modifier's
// shares and K empty, an aggregate proportion its own share and K and the rest the
// aggregate j takes, a density the component's K; each of them leaves the sums and
// the result empty.
DensityRow calculateRow(const document::TLumivex &doc, double P, const document::Texts<document::AggregateColumns> &a,
                        int j)
{
    const int columns = zairyoCount(doc);
    DensityRow row;
    row.pct.resize(static_cast<std::size_t>(std::max(columns, 0)));
    row.k.resize(row.pct.size());
    if (!(P > 0))
        return row;

    const document::TIHaigoSekkei &rec = doc.IHaigosekkei;
    double S = 0;
    double sumK = 0;
    bool missingDensity = false;
    bool unreadable = false;
    int c = 0;
    // A share worked out from a value that is no number: its column stays empty.
    auto skip = [&](int column) {
        if (column >= 0 && column < columns)
            unreadable = true;
    };
    auto put = [&](int column, const QString &pct, double share, const QString &densityText) {
        if (column < 0 || column >= columns)
            return;
        row.pct[std::size_t(column)] = pct;
        // The share as printed (this row's own number text).
        const double printed = SafeStrToFloat(pct);
        S += printed;
        // The density is taken only where IsUnreadableNumber found a number, empty or "-"
        // (0: no density, which leaves the result empty below).
        const double density = SafeStrToFloat(densityText);
        if (support::IsUnreadableNumber(densityText) && printed > 0) {
            unreadable = true;
        } else if (density > 0) {
            const QString k = F3(RoundKeta(3, share / density));
            row.k[std::size_t(column)] = k;
            sumK += SafeStrToFloat(k);
        } else if (printed > 0) {
            missingDensity = true;
        }
    };

    const bool modifier = hasModifier(doc);
    const bool rateUnreadable = modifier && support::IsUnreadableNumber(rec.KaisituzaiKonNyuRitu);
    const double m = modifier ? RoundKeta(3, SafeStrToFloat(rec.KaisituzaiKonNyuRitu) * P / 100) : 0.0;
    if (!doc.Asfalt.ZairyoName().isEmpty()) {
        const double p = P - m;
        if (rateUnreadable)
            skip(c++);
        else
            put(c++, modifier ? F3(RoundKeta(3, p)) : F1(RoundKeta(1, P)), p, doc.Asfalt.Shikenchi[0][kBinderDensity]);
    }
    if (modifier) {
        if (rateUnreadable)
            skip(c++);
        else
            put(c++, F3(RoundKeta(3, m)), m, doc.Kai.Shikenchi[kModifierDensity]);
    }
    // With the modifier rate no number the binder's two shares still make up P.
    if (rateUnreadable)
        S += P;

    const int first = c;
    bool restUnreadable = false;
    for (int i = 0; i < document::AggregateColumns; ++i) {
        if (rec.KotsuzaiName[i].isEmpty())
            continue;
        // The aggregate taking the rest has no share either when its own proportion is
        // no number: the proportions of the row are then not known.
        if (support::IsUnreadableNumber(a[i])) {
            restUnreadable = true;
            skip(first + i);
            continue;
        }
        if (i == j)
            continue;
        const double p = RoundKeta(1, SafeStrToFloat(a[i]) * (100 - P) / 100);
        put(first + i, F1(p), p, rec.SaiyoMitsudo[i]);
    }
    if (!rec.KotsuzaiName[j].isEmpty()) {
        if (restUnreadable) {
            skip(first + j);
        } else {
            const double p = RoundKeta(1, 100 - S);
            put(first + j, F1(p), p, rec.SaiyoMitsudo[j]);
        }
    }

    if (unreadable)
        return row;
    row.sumPct = F1(100);
    row.sumK = F3(RoundKeta(3, sumK));
    if (sumK > 0 && !missingDensity)
        row.result = F3(RoundKeta(3, 100 / sumK));
    return row;
}

// Rows shown for trial gradation g: every row up to the last filled one, so a filled
// row after an empty one is printed too.
int filledRows(const document::TIHaigoSekkei &rec, int g)
{
    int n = 0;
    for (int k = 0; k < document::TestPageCount; ++k)
        if (!rec.MitudoSiken_Data[g][k].AsRyo.isEmpty())
            n = k + 1;
    return n;
}

int dataRowCount(const document::TIHaigoSekkei &rec)
{
    int n = 0;
    for (int g = 0; g < document::TrialCount; ++g)
        n = std::max(n, filledRows(rec, g));
    return n;
}

using ProportionSizes = std::array<double, document::AggregateColumns>;

// The component columns of a table: at least five, with the sum column after them in
// 11 cm.
int componentColumns(const document::TLumivex &doc)
{
    return std::max(zairyoCount(doc), 5);
}

double columnWidth(const document::TLumivex &doc)
{
    return 11.0 / (componentColumns(doc) + 1);
}

// Where one table lies and how its rows are cut: its header rows (names, proportions,
// densities) at top T and `rows` data rows of height h below them.  `densityRulePen` is
// the pen of the rule between the proportion and the density row.  drawTable fills the
// data rows from `values` (one per data row; rows beyond it blank) with `rowLabels`,
// the binder contents, beside them.
struct TableGeometry {
    double T = 0;
    int rows = 3;
    double h = 0.92;
    PenWidths densityRulePen = pens::Rule;
};

void drawTable(ReportRun &r, double x0, double y0, const TableGeometry &t,
               const document::Texts<document::AggregateColumns> &proportions, const ProportionSizes &proportionSizes,
               const std::vector<QString> &rowLabels, const std::vector<DensityRow> &values)
{
    // The table in its own coordinates.
    OffsetSurface table(r.PL, x0, y0);
    const document::TLumivex &doc = r.Doc;
    const document::TIHaigoSekkei &rec = doc.IHaigosekkei;
    const int Z = componentColumns(doc);
    const double w = columnWidth(doc);
    const double T = t.T;
    const double B = T + 1.6 + t.rows * t.h;

    // Rules.
    table.setPenStyle(platform::PenStyle::Solid);
    table.setPenWidth(pens::Frame);
    table.rect(0.5, T, 15.5, B);
    table.setPenWidth(pens::Divider);
    table.line(0.5, T + 0.8, 13.5, T + 0.8);
    table.line(0.5, T + 1.6, 15.5, T + 1.6);
    table.setPenWidth(pens::HeavyRule);
    table.line(2.5, T, 2.5, B);
    table.line(13.5, T, 13.5, B);
    table.line(1.8, T + 1.6, 1.8, B);
    table.setPenWidth(t.densityRulePen);
    table.line(0.5, T + 1.2, 13.5, T + 1.2);
    table.setPenWidth(pens::MediumGrid);
    for (int c = 1; c <= Z; ++c)
        table.line(2.5 + c * w, T, 2.5 + c * w, B);
    table.setPenWidth(pens::HeavyRule);
    table.line(2.5 + (Z + 1) * w, T, 2.5 + (Z + 1) * w, B);
    table.setPenWidth(pens::Rule);
    for (int i = 0; i < t.rows; ++i) {
        const double R = T + 1.6 + i * t.h;
        table.line(0.5, R + t.h, 15.5, R + t.h);
    }

    // Labels.
    table.setFontSize(8);
    table.text(QStringLiteral("材料名"), Align::SpreadInMargin, {0.5, T, 2.5, T + 0.8});
    fitText(table, QStringLiteral("骨材配合率"), {0.6, T + 0.8, 2.4, T + 1.2}, Align::Spread, 8, 1.8);
    table.text(QStringLiteral("計算密度"), Align::SpreadInMargin, {0.5, T + 1.2, 2.5, T + 1.6});
    fitText(table, QStringLiteral("理論最大密度"), {13.5, T, 15.5, T + 1.6}, Align::Centre, 8, 2.0);
    fitText(table, QStringLiteral("配合率合計"), {2.5 + Z * w, T, 13.5, T + 0.4}, Align::Centre, 8, w);
    fitText(table, QStringLiteral("ΣＫ"), {2.5 + Z * w, T + 0.4, 13.5, T + 0.8}, Align::Centre, 8, w);
    table.setFontSize(9);
    for (int i = 0; i < t.rows; ++i) {
        const double R = T + 1.6 + i * t.h;
        table.text(QStringLiteral("(%)"), Align::Centre, {1.8, R, 2.5, R + t.h / 2});
        table.text(QStringLiteral("Ｋ"), Align::Centre, {1.8, R + t.h / 2, 2.5, R + t.h});
        if (std::size_t(i) < rowLabels.size())
            table.text(rowLabels[std::size_t(i)], Align::Centre, {0.5, R, 1.8, R + t.h});
    }

    // Component columns: name, density and (aggregates) proportion.
    int c = 0;
    auto header = [&](const QString &name, const QString &density, int aggregate) {
        const double left = 2.5 + c * w;
        fitText(table, name, {left + 0.1, T, left + w, T + 0.8}, Align::Left, 9, w - 0.1);
        fitText(table, density, {left, T + 1.2, left + w, T + 1.6}, Align::Centre, 9, w);
        if (aggregate >= 0) {
            table.setFontSize(proportionSizes[std::size_t(aggregate)]);
            table.text(proportions[std::size_t(aggregate)], Align::Centre, {left, T + 0.8, left + w, T + 1.2});
        }
        ++c;
    };
    if (!doc.Asfalt.ZairyoName().isEmpty())
        header(doc.Asfalt.PrintName, doc.Asfalt.Shikenchi[0][kBinderDensity], -1);
    if (hasModifier(doc))
        header(doc.Kai.PrintName, doc.Kai.Shikenchi[kModifierDensity], -1);
    const int binderCols = c;
    for (int i = 0; i < document::AggregateColumns; ++i)
        if (!rec.KotsuzaiName[i].isEmpty())
            header(GetPrnName(r, rec.KotsuzaiName[i]), rec.SaiyoMitsudo[i], i);

    // The sum column's proportion row.
    table.setFontSize(9);
    table.text(F1(100), Align::Centre, {2.5 + Z * w, T + 0.8, 13.5, T + 0.8 + t.h / 2});

    // Values: binder and modifier at the size at which "88.888" fits a column, the
    // aggregates, sums and result at 9 pt.
    table.setFontSize(9);
    const double binderSize = table.fitFontSize(QStringLiteral("88.888"), w);
    for (int i = 0; i < t.rows && std::size_t(i) < values.size(); ++i) {
        const DensityRow &v = values[std::size_t(i)];
        const double R = T + 1.6 + i * t.h;
        for (std::size_t col = 0; col < v.pct.size(); ++col) {
            table.setFontSize(int(col) < binderCols ? binderSize : 9);
            const double left = 2.5 + double(col) * w;
            table.text(v.pct[col], Align::Centre, {left, R, left + w, R + t.h / 2});
            table.text(v.k[col], Align::Centre, {left, R + t.h / 2, left + w, R + t.h});
        }
        table.setFontSize(9);
        table.text(v.sumPct, Align::Centre, {2.5 + Z * w, R, 13.5, R + t.h / 2});
        table.text(v.sumK, Align::Centre, {2.5 + Z * w, R + t.h / 2, 13.5, R + t.h});
        table.text(v.result, Align::Centre, {13.5, R, 15.5, R + t.h});
    }
}

// The sizes at which the proportion texts fit a column, from 9 pt.
ProportionSizes proportionFitSizes(SheetSurface &s, const document::TLumivex &doc,
                                   const document::Texts<document::AggregateColumns> &texts)
{
    const double w = columnWidth(doc);
    ProportionSizes sizes;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        s.setFontSize(9);
        sizes[i] = s.fitFontSize(texts[i], w);
    }
    return sizes;
}

} // namespace

void PrintHaisuiseiRironMitudo(ReportRun &r, int N1, int N2, double X, double Y)
{
    SheetSurface &s = r.PL;
    const double x0 = X + 0.5;
    OffsetSurface sheet(s, x0, Y);
    const document::TLumivex &doc = r.Doc;
    const document::TIHaigoSekkei &rec = doc.IHaigosekkei;

    s.setFontName(r.Ctx.Fontmei);
    s.setFontSize(10);
    sheet.text(QString::number(N1) + QStringLiteral("）理論最大密度の計算"), Align::Left, {0, 0, 15.0, 0.4});
    sheet.text(QStringLiteral("ダレ試験で求められた各粒度毎の仮の最適バインダー量を中心に供試体を作成し、\\\\"
                              "理論最大密度を算出した。"),
               Align::Left, {1.0, 0.6, 15.0, 1.4});
    sheet.text(QStringLiteral("表－") + QString::number(N2) + QStringLiteral("　理論最大密度の計算結果"), Align::Centre,
               {1.0, 2.0, 15.0, 2.4});

    const int count = dataRowCount(rec);
    TableGeometry t;
    t.rows = std::max(count, 3);
    t.h = count <= 5 ? 0.92 : 4.6 / count;

    // The proportions of a column are drawn in all three tables at the size the lower
    // gradation's text fits at.
    const ProportionSizes proportionSizes = proportionFitSizes(s, doc, rec.KotsuzaiHaigoritsu[0]);

    static const QString headings[] = {QStringLiteral("下方粒度　最適バインダー量＝ "),
                                       QStringLiteral("中央粒度　最適バインダー量＝ "),
                                       QStringLiteral("上方粒度　最適バインダー量＝ ")};
    static const double tops[] = {2.9, 9.7, 16.5};
    for (int g = 0; g < document::TrialCount; ++g) {
        t.T = tops[g];
        // Above the table (its top summed from the sheet's as the table's own rules are).
        s.text(headings[g] + rec.DareSiken[g].SaitekiAsRyo + QStringLiteral("％"), Align::Left,
               {x0 + 0.5, Y + t.T - 0.4, x0 + 15.0, Y + t.T}, Pt{10});
        std::vector<QString> labels;
        std::vector<DensityRow> values;
        const int j = maxHaigorituIndex(doc, g);
        for (int k = 0; k < count; ++k) {
            const QString &asRyo = rec.MitudoSiken_Data[g][k].AsRyo;
            labels.push_back(asRyo);
            values.push_back(calculateRow(doc, SafeStrToFloat(asRyo), rec.KotsuzaiHaigoritsu[g], j));
        }
        drawTable(r, x0, Y, t, rec.KotsuzaiHaigoritsu[g], proportionSizes, labels, values);
    }
}

void PrintHaisuiseiSetteiAsSitunaiHaigo(ReportRun &r, int N1, int N2, double X, double Y)
{
    SheetSurface &s = r.PL;
    const double x0 = X + 0.5;
    OffsetSurface sheet(s, x0, Y);
    const document::TLumivex &doc = r.Doc;
    const document::TIHaigoSekkei &rec = doc.IHaigosekkei;

    s.setFontName(r.Ctx.Fontmei);
    s.setFontSize(10);
    sheet.text(QString::number(N1) + QStringLiteral("）決定配合における理論最大密度の計算"), Align::Left,
               {0, 0, 15.0, 0.4});
    sheet.text(QStringLiteral("表－") + QString::number(N2) + QStringLiteral("　決定配合における理論最大密度計算表"),
               Align::Centre, {1.0, 0.8, 14.5, 1.2});
    sheet.text(QStringLiteral("設定バインダー量＝ ") + rec.SekkeiAsRyo + QStringLiteral("％"), Align::Left,
               {0.5, 1.5, 15.0, 1.9});

    TableGeometry t;
    t.T = 1.9;
    t.rows = 1;
    t.h = 0.92;
    t.densityRulePen = pens::MediumGrid;
    const ProportionSizes proportionSizes = proportionFitSizes(s, doc, rec.SaiyoHaigoritu);
    const std::vector<QString> labels{rec.SekkeiAsRyo};
    const std::vector<DensityRow> values{
        calculateRow(doc, SafeStrToFloat(rec.SekkeiAsRyo), rec.SaiyoHaigoritu, maxHaigorituIndex(doc, 0))};
    drawTable(r, x0, Y, t, rec.SaiyoHaigoritu, proportionSizes, labels, values);
}

void PrintHaisuiseiSaitekiAsfaltRyo(ReportRun &r, int N1, int, double X, double Y)
{
    r.PL.setFontName(r.Ctx.Fontmei);
    r.PL.setFontSize(10);
    r.PL.text(QString::number(N1) + QStringLiteral("）設定アスファルト量の決定"), Align::Left, X + 0.5, Y, X + 15,
              Y + 0.4);
}

} // namespace zv::reports
