#include "reports/design/rironmitudosheet.h"

#include "document/lumivex.h"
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
    int c = 0;
    auto put = [&](int column, const QString &pct, double share, double density) {
        if (column < 0 || column >= columns)
            return;
        row.pct[std::size_t(column)] = pct;
        S += SafeStrToFloat(pct);
        if (density > 0) {
            const QString k = F3(RoundKeta(3, share / density));
            row.k[std::size_t(column)] = k;
            sumK += SafeStrToFloat(k);
        } else if (SafeStrToFloat(pct) > 0) {
            missingDensity = true;
        }
    };

    const bool modifier = hasModifier(doc);
    const double m = modifier ? RoundKeta(3, SafeStrToFloat(rec.KaisituzaiKonNyuRitu) * P / 100) : 0.0;
    if (!doc.Asfalt.ZairyoName().isEmpty()) {
        const double rhoB = SafeStrToFloat(doc.Asfalt.Shikenchi[0][kBinderDensity]);
        const double p = P - m;
        put(c++, modifier ? F3(RoundKeta(3, p)) : F1(RoundKeta(1, P)), p, rhoB);
    }
    if (modifier)
        put(c++, F3(RoundKeta(3, m)), m, SafeStrToFloat(doc.Kai.Shikenchi[kModifierDensity]));

    const int first = c;
    for (int i = 0; i < document::AggregateColumns; ++i) {
        if (rec.KotsuzaiName[i].isEmpty() || i == j)
            continue;
        const double p = RoundKeta(1, SafeStrToFloat(a[i]) * (100 - P) / 100);
        put(first + i, F1(p), p, SafeStrToFloat(rec.SaiyoMitsudo[i]));
    }
    if (!rec.KotsuzaiName[j].isEmpty()) {
        const double p = RoundKeta(1, 100 - S);
        put(first + j, F1(p), p, SafeStrToFloat(rec.SaiyoMitsudo[j]));
    }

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

// Text drawn at `size`, lowered until it fits `width`; the size stays set.
void fitted(SheetSurface &s, const QString &text, Align mode, double x1, double y1, double x2, double y2, double size,
            double width)
{
    s.setFontSize(size);
    s.setFontSize(s.fitFontSize(text, width));
    s.text(text, mode, x1, y1, x2, y2);
}

using ProportionSizes = std::array<double, document::AggregateColumns>;

// The pens of the tables: the preview component's widths and the own preview's.
constexpr PenWidths kOuter = pens::Frame;
constexpr PenWidths kMain = pens::Divider;
constexpr PenWidths kSide = pens::HeavyRule;
constexpr PenWidths kThin = pens::Rule;
constexpr PenWidths kColumn = pens::MediumGrid;

// One table: its header rows (names, proportions, densities) at top T and `rows` data
// rows of height h, filled from `values` (one per data row; rows beyond it blank).
// `rowLabels` are the binder contents shown beside the rows.  `densityRulePen` is the
// pen of the rule between the proportion and the density row.
struct TableSpec {
    double T = 0;
    int rows = 3;
    double h = 0.92;
    PenWidths densityRulePen = kThin;
};

void drawTable(ReportRun &r, double x0, double y0, const TableSpec &t,
               const document::Texts<document::AggregateColumns> &proportions, const ProportionSizes &proportionSizes,
               const std::vector<QString> &rowLabels, const std::vector<DensityRow> &values)
{
    SheetSurface &s = r.PL;
    const document::TLumivex &doc = r.Doc;
    const document::TIHaigoSekkei &rec = doc.IHaigosekkei;
    const int Z = std::max(zairyoCount(doc), 5);
    const double w = 11.0 / (Z + 1);
    const double T = t.T;
    const double B = T + 1.6 + t.rows * t.h;
    auto X = [&](double x) { return x0 + x; };
    auto Y = [&](double y) { return y0 + y; };

    // Rules.
    s.setPenStyle(platform::PenStyle::Solid);
    s.setPenWidth(kOuter);
    s.rect(X(0.5), Y(T), X(15.5), Y(B));
    s.setPenWidth(kMain);
    s.line(X(0.5), Y(T + 0.8), X(13.5), Y(T + 0.8));
    s.line(X(0.5), Y(T + 1.6), X(15.5), Y(T + 1.6));
    s.setPenWidth(kSide);
    s.line(X(2.5), Y(T), X(2.5), Y(B));
    s.line(X(13.5), Y(T), X(13.5), Y(B));
    s.line(X(1.8), Y(T + 1.6), X(1.8), Y(B));
    s.setPenWidth(t.densityRulePen);
    s.line(X(0.5), Y(T + 1.2), X(13.5), Y(T + 1.2));
    s.setPenWidth(kColumn);
    for (int c = 1; c <= Z; ++c)
        s.line(X(2.5 + c * w), Y(T), X(2.5 + c * w), Y(B));
    s.setPenWidth(kSide);
    s.line(X(2.5 + (Z + 1) * w), Y(T), X(2.5 + (Z + 1) * w), Y(B));
    s.setPenWidth(kThin);
    for (int i = 0; i < t.rows; ++i) {
        const double R = T + 1.6 + i * t.h;
        s.line(X(0.5), Y(R + t.h), X(15.5), Y(R + t.h));
    }

    // Labels.
    s.setFontSize(8);
    s.text(QStringLiteral("材料名"), Align::SpreadInMargin, X(0.5), Y(T), X(2.5), Y(T + 0.8));
    fitted(s, QStringLiteral("骨材配合率"), Align::Spread, X(0.6), Y(T + 0.8), X(2.4), Y(T + 1.2), 8, 1.8);
    s.setFontSize(8);
    s.text(QStringLiteral("計算密度"), Align::SpreadInMargin, X(0.5), Y(T + 1.2), X(2.5), Y(T + 1.6));
    fitted(s, QStringLiteral("理論最大密度"), Align::Centre, X(13.5), Y(T), X(15.5), Y(T + 1.6), 8, 2.0);
    fitted(s, QStringLiteral("配合率合計"), Align::Centre, X(2.5 + Z * w), Y(T), X(13.5), Y(T + 0.4), 8, w);
    fitted(s, QStringLiteral("ΣＫ"), Align::Centre, X(2.5 + Z * w), Y(T + 0.4), X(13.5), Y(T + 0.8), 8, w);
    s.setFontSize(9);
    for (int i = 0; i < t.rows; ++i) {
        const double R = T + 1.6 + i * t.h;
        s.text(QStringLiteral("(%)"), Align::Centre, X(1.8), Y(R), X(2.5), Y(R + t.h / 2));
        s.text(QStringLiteral("Ｋ"), Align::Centre, X(1.8), Y(R + t.h / 2), X(2.5), Y(R + t.h));
        if (std::size_t(i) < rowLabels.size())
            s.text(rowLabels[std::size_t(i)], Align::Centre, X(0.5), Y(R), X(1.8), Y(R + t.h));
    }

    // Component columns: name, density and (aggregates) proportion.
    int c = 0;
    auto header = [&](const QString &name, const QString &density, int aggregate) {
        const double left = 2.5 + c * w;
        fitted(s, name, Align::Left, X(left + 0.1), Y(T), X(left + w), Y(T + 0.8), 9, w - 0.1);
        fitted(s, density, Align::Centre, X(left), Y(T + 1.2), X(left + w), Y(T + 1.6), 9, w);
        if (aggregate >= 0) {
            s.setFontSize(proportionSizes[std::size_t(aggregate)]);
            s.text(proportions[std::size_t(aggregate)], Align::Centre, X(left), Y(T + 0.8), X(left + w), Y(T + 1.2));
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
    s.setFontSize(9);
    s.text(F1(100), Align::Centre, X(2.5 + Z * w), Y(T + 0.8), X(13.5), Y(T + 0.8 + t.h / 2));

    // Values: binder and modifier at the size at which "88.888" fits a column, the
    // aggregates, sums and result at 9 pt.
    s.setFontSize(9);
    const double binderSize = s.fitFontSize(QStringLiteral("88.888"), w);
    for (int i = 0; i < t.rows && std::size_t(i) < values.size(); ++i) {
        const DensityRow &v = values[std::size_t(i)];
        const double R = T + 1.6 + i * t.h;
        for (std::size_t col = 0; col < v.pct.size(); ++col) {
            s.setFontSize(int(col) < binderCols ? binderSize : 9);
            const double left = 2.5 + double(col) * w;
            s.text(v.pct[col], Align::Centre, X(left), Y(R), X(left + w), Y(R + t.h / 2));
            s.text(v.k[col], Align::Centre, X(left), Y(R + t.h / 2), X(left + w), Y(R + t.h));
        }
        s.setFontSize(9);
        s.text(v.sumPct, Align::Centre, X(2.5 + Z * w), Y(R), X(13.5), Y(R + t.h / 2));
        s.text(v.sumK, Align::Centre, X(2.5 + Z * w), Y(R + t.h / 2), X(13.5), Y(R + t.h));
        s.text(v.result, Align::Centre, X(13.5), Y(R), X(15.5), Y(R + t.h));
    }
}

// The sizes at which the proportion texts fit a column, from 9 pt.
ProportionSizes proportionFitSizes(SheetSurface &s, const document::Texts<document::AggregateColumns> &texts, double w)
{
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
    const document::TLumivex &doc = r.Doc;
    const document::TIHaigoSekkei &rec = doc.IHaigosekkei;
    const double x0 = X + 0.5;

    s.setFontName(r.Ctx.Fontmei);
    s.setFontSize(10);
    s.text(QString::number(N1) + QStringLiteral("）理論最大密度の計算"), Align::Left, x0, Y, x0 + 15.0, Y + 0.4);
    s.text(QStringLiteral("ダレ試験で求められた各粒度毎の仮の最適バインダー量を中心に供試体を作成し、\\\\"
                          "理論最大密度を算出した。"),
           Align::Left, x0 + 1.0, Y + 0.6, x0 + 15.0, Y + 1.4);
    s.text(QStringLiteral("表－") + QString::number(N2) + QStringLiteral("　理論最大密度の計算結果"), Align::Centre,
           x0 + 1.0, Y + 2.0, x0 + 15.0, Y + 2.4);

    const int count = dataRowCount(rec);
    TableSpec t;
    t.rows = std::max(count, 3);
    t.h = count <= 5 ? 0.92 : 4.6 / count;
    const int Z = std::max(zairyoCount(doc), 5);
    const double w = 11.0 / (Z + 1);

    // The proportions of a column are drawn in all three tables at the size the lower
    // gradation's text fits at.
    const ProportionSizes proportionSizes = proportionFitSizes(s, rec.KotsuzaiHaigoritsu[0], w);

    static const QString headings[] = {QStringLiteral("下方粒度　最適バインダー量＝ "),
                                       QStringLiteral("中央粒度　最適バインダー量＝ "),
                                       QStringLiteral("上方粒度　最適バインダー量＝ ")};
    static const double tops[] = {2.9, 9.7, 16.5};
    for (int g = 0; g < document::TrialCount; ++g) {
        t.T = tops[g];
        s.setFontSize(10);
        s.text(headings[g] + rec.DareSiken[g].SaitekiAsRyo + QStringLiteral("％"), Align::Left, x0 + 0.5, Y + t.T - 0.4,
               x0 + 15.0, Y + t.T);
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
    const document::TLumivex &doc = r.Doc;
    const document::TIHaigoSekkei &rec = doc.IHaigosekkei;
    const double x0 = X + 0.5;

    s.setFontName(r.Ctx.Fontmei);
    s.setFontSize(10);
    s.text(QString::number(N1) + QStringLiteral("）決定配合における理論最大密度の計算"), Align::Left, x0, Y, x0 + 15.0,
           Y + 0.4);
    s.text(QStringLiteral("表－") + QString::number(N2) + QStringLiteral("　決定配合における理論最大密度計算表"),
           Align::Centre, x0 + 1.0, Y + 0.8, x0 + 14.5, Y + 1.2);
    s.text(QStringLiteral("設定バインダー量＝ ") + rec.SekkeiAsRyo + QStringLiteral("％"), Align::Left, x0 + 0.5,
           Y + 1.5, x0 + 15.0, Y + 1.9);

    TableSpec t;
    t.T = 1.9;
    t.rows = 1;
    t.h = 0.92;
    t.densityRulePen = kColumn;
    const int Z = std::max(zairyoCount(doc), 5);
    const double w = 11.0 / (Z + 1);
    const ProportionSizes proportionSizes = proportionFitSizes(s, rec.SaiyoHaigoritu, w);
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
