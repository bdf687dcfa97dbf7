/*
 * Turns the design data of a document into the tables, strips and charts of the gradation sheets.
 * A sheet takes its materials from namedMaterials, finds each one's proportion through
 * aggregateColumnOf and hands the resulting columns to drawCalcTable, with sizes from gridSieves
 * and rowPitch. For a chart, chartData picks the points and drawChart or drawBandChart sends them
 * to whichever renderer is active. Gradations are indexed by entry from 0, while the sieve
 * functions take numbers from 1, hence the e + 1 throughout. Pens and fonts are state of the
 * shared surface, so the order of the drawing calls matters.
 */
#include "reports/design/gradationparts.h"

#include "document/lumivex.h"
#include "document/remarks.h"
#include "reports/offsetsurface.h"
#include "reports/sheetroutines.h"
#include "support/gradationchart.h"
#include "support/textvalues.h"

#include <algorithm>
#include <optional>

namespace zv::reports::gradation_detail {

using support::FormatFloat;
using support::RoundKeta;

namespace {

const QString k236 = QStringLiteral("2.36");

} // namespace

QString calcSieveLabel(int s)
{
    const double v = support::GetFuruiSize(s + 1);
    if (v < 1)
        return FormatFloat(QStringLiteral("0"), v * 1000);
    return support::GetFuruiName(s + 1);
}

QString passingText(const QString &stored)
{
    // The empty optional, not a zero, marks text that is no number, so a stored "0" still prints
    // as "0.0".
    const std::optional<double> v = platform::StoredNumberValue(stored);
    return v ? FormatFloat(QStringLiteral("0.0"), *v) : stored;
}

int gridSieves(const SieveColumns &cols)
{
    // With 4 sieves the grid still has 6 places and the last two stay blank, which keeps columns
    // and rows from growing too large.
    return std::max(6, cols.count());
}

double rowPitch(int n)
{
    // The pitch counters the row count: with its three header rows a table of 9 sieves is 12 × 0.5
    // = 6.0 cm high, one of 12 is 15 × 0.4 = 6.0 cm, and one of 13 is 16 × 0.3 = 4.8 cm.
    if (n >= 13)
        return 0.3;
    if (n >= 10)
        return 0.4;
    return 0.5;
}

std::vector<Material> namedMaterials(const document::TLumivex &doc)
{
    std::vector<Material> out;
    // The material keeps a pointer into doc, not a copy of the gradation, so the list must not
    // outlive the document. Unnamed materials are skipped and the later ones move up.
    auto add = [&](const document::TZairyo &z, const Gradation &ryudo) {
        if (!z.ZairyoName().isEmpty())
            out.push_back(Material{z.ZairyoName(), z.PrintName, &ryudo});
    };
    add(doc.Ishiko[0], doc.Ishiko[0].RyudoD);
    add(doc.Ishiko[1], doc.Ishiko[1].RyudoD);
    add(doc.Ganryo, doc.Ganryo.RyudoD);
    // The order of this list becomes the column order, and so the column numbers, of the
    // calculation table.
    for (int i : {4, 5, 6, 0, 1, 2, 3})
        add(doc.Shinkotsuzai[std::size_t(i)], doc.Shinkotsuzai[std::size_t(i)].RyudoD);
    return out;
}

int aggregateColumnOf(const document::TLumivex &doc, const QString &name)
{
    int found = -1;
    // The search runs on after a match, so with the name in columns 1 and 3 the result is 3.
    for (int j = 0; j < document::AggregateColumns; ++j)
        if (doc.IHaigosekkei.KotsuzaiName[std::size_t(j)] == name)
            found = j;
    return found;
}

void calcTableTitles(SheetSurface &t, double T, double R, double B, double half, double headsLeft,
                     std::initializer_list<std::array<const char *, 3>> heads)
{
    t.setFontSize(7);
    t.wrappedText(QStringLiteral("　通過質量百分率"), Align::Left, {0.5, T + 3 * R, 1.0, B}, 1);
    t.text(QStringLiteral("(%)"), Align::Centre, {0.5, B - 2 * R, 1.0, B - R});
    t.text(QStringLiteral("(B)"), Align::Centre, {0.5, B - R, 1.0, B});
    t.text(QStringLiteral("配合率%(A)"), Align::Centre, {0.5, T + 2 * R, 2.0, T + 3 * R});
    t.text(QStringLiteral("骨材　"), Align::Right, {0.5, T, 2.0, T + R});
    t.text(QStringLiteral("　項目"), Align::Left, {0.5, T + R, 2.0, T + 2 * R});
    int c = 0;
    for (const auto &head : heads) {
        for (int j = 0; j < 3; ++j)
            t.text(QString::fromUtf8(head[std::size_t(j)]), Align::Centre,
                   {headsLeft + c, T + j * R, headsLeft + 1 + c, T + (j + 1) * R});
        ++c;
    }
    t.text(QStringLiteral("合　成　粒　度　計　算"), Align::Centre, {half, T, 14.8, T + R});
    t.text(QStringLiteral("（Ａ）　×　（Ｂ）"), Align::Centre, {half, T + R, 14.8, T + 2 * R});
}

void drawCalcTable(ReportRun &r, double X, double T, const SieveColumns &cols, int rows, double R, int K,
                   const std::vector<CalcColumn> &columns, const Gradation &combined, const QString &headline,
                   const CalcTablePens &pens)
{
    // The table's own coordinates across; its rows lie where the sheet puts them.
    OffsetSurface t(r.PL, X, 0);
    // Both halves are 6.4 cm wide whatever K is: (B) runs from 2.0 to 8.4 and (A)×(B) from there
    // to 14.8. With K = 8 a column is 0.8 cm.
    const double B = T + (rows + 3) * R;
    const double w = 6.4 / K;
    const double half = 2.0 + K * w;

    t.setPenWidth(pens.frame);
    t.rect(0.5, T, 15.8, B);
    t.setPenWidth(pens.header);
    t.line(2.0, T + R, 14.8, T + R);
    t.line(0.5, T + 2 * R, 14.8, T + 2 * R);
    t.line(0.5, T + 3 * R, 15.8, T + 3 * R);
    for (double x : {2.0, 14.8, half})
        t.line(x, T, x, B);
    t.line(1.0, T + 3 * R, 1.0, B);
    t.setPenWidth(pens.grid);
    for (int i = 0; i < K; ++i) {
        t.line(2.0 + i * w, T, 2.0 + i * w, B);
        // The rules of the product half start two rows down, because its two title lines span the
        // whole half above them.
        t.line(2.0 + (K + i) * w, T + 2 * R, 2.0 + (K + i) * w, B);
    }
    t.line(0.5, T, 2.0, T + 2 * R);

    t.setFontSize(8);
    int row = 0;
    for (int e : cols) {
        const double top = T + (3 + row) * R;
        // The row is counted before the pan is skipped, so the pan keeps its place and the rows
        // here match those of the value loops below.
        ++row;
        if (e >= PanEntry)
            continue;
        t.line(1.0, top, 15.8, top);
        t.text(calcSieveLabel(e), Align::Right, {1.0, top, 1.9, top + R});
        if (support::GetFuruiName(e + 1) == k236)
            t.rect(14.85, top + 0.05, 15.75, top + R - 0.05);
    }

    calcTableTitles(t, T, R, B, half, 14.8, {{"合 成", "粒 度", "（％）"}});
    // Both halves carry the same numbers, which ties a product column to its material.
    for (int i = 0; i < K; ++i) {
        t.text(QString::number(i + 1), Align::Centre, {2.0 + i * w, T, 2.0 + (i + 1) * w, T + R});
        t.text(QString::number(i + 1), Align::Centre, {2.0 + (K + i) * w, T + 2 * R, 2.0 + (K + i + 1) * w, T + 3 * R});
    }

    t.text(headline, Align::Left, {1.0, T - 0.5, 15.0, T}, Pt{9});

    t.setFontSize(7);
    // The bound by K keeps surplus materials from running into the product half.
    for (int c = 0; c < static_cast<int>(columns.size()) && c < K; ++c) {
        const CalcColumn &m = columns[std::size_t(c)];
        fitText(t, m.printName, {2.05 + c * w, T + R, 2.0 + (c + 1) * w, T + 2 * R}, Align::Left, 7, w - 0.1);
        t.text(m.proportion, Align::Right, {2.0 + c * w, T + 2 * R, 2.0 + (c + 1) * w - 0.1, T + 3 * R});
        int k = 0;
        for (int e : cols) {
            const double top = T + (3 + k) * R;
            ++k;
            // ryudo is dereferenced unchecked, so a column must come with its gradation set.
            const QString &v = (*m.ryudo)[std::size_t(e)];
            if (v.isEmpty())
                continue;
            const std::optional<double> b = platform::StoredNumberValue(v);
            t.text(passingText(v), Align::Right, {2.0 + c * w, top, 2.0 + (c + 1) * w - 0.1, top + R});
            // A passing of 95.0 at a proportion of 30 gives 95.0 × 30 / 100 = 28.5. Where A stayed
            // 0 without being unreadable, "0.0" is printed.
            if (b && !m.unreadable)
                t.text(FormatFloat(QStringLiteral("0.0"), RoundKeta(1, *b * m.A / 100)), Align::Right,
                       {2.0 + (K + c) * w, top, 2.0 + (K + c + 1) * w - 0.1, top + R});
        }
    }

    int k = 0;
    // The combined values are printed as stored, not summed from the products above, so they
    // appear even without material columns.
    for (int e : cols) {
        const double top = T + (3 + k) * R;
        ++k;
        if (e < PanEntry)
            t.text(combined[std::size_t(e)], Align::Right, {14.8, top, 15.7, top + R});
    }
}

void drawGradationStrip(ReportRun &r, double X, double top, const SieveColumns &cols, int gridColumns,
                        const Gradation &values, const StripPens &pens)
{
    SheetSurface &s = r.PL;
    s.setPenWidth(pens.frame);
    s.rect(X + 0.5, top, X + 15.8, top + 1.4);
    s.setPenWidth(pens.lines);
    s.line(X + 0.5, top + 0.7, X + 15.8, top + 0.7);
    s.line(X + 2.0, top, X + 2.0, top + 1.4);
    s.text(QStringLiteral("ふるい目"), Align::Centre, X + 0.5, top, X + 2.0, top + 0.7);
    s.text(QStringLiteral("合成粒度"), Align::Centre, X + 0.5, top + 0.7, X + 2.0, top + 1.4);
    // gridColumns must be at least the number of sieves drawn, or the last columns pass the frame
    // at 15.8.
    const double v = 13.8 / gridColumns;
    for (int i = 0; i < gridColumns; ++i)
        s.line(X + 2.0 + i * v, top, X + 2.0 + i * v, top + 1.4);
    int c = 0;
    for (int e : cols) {
        if (e >= PanEntry)
            continue;
        const double C = X + 2.0 + c * v;
        // Unlike the rows of the calculation table, a column is counted only after the pan is
        // ruled out, so the pan leaves no gap.
        ++c;
        const QString label = support::GetFuruiName(e + 1);
        platform::FontStyles style;
        if (label == k236) {
            // The grid lines are already drawn, so changing the pen here affects just the two
            // boxes.
            s.setPenWidth(pens.box);
            s.rect(C, top, C + v, top + 1.4);
            s.setPenWidth(pens.insetBox);
            s.rect(C + 0.1, top + 0.1, C + v - 0.1, top + 1.3);
            style.bold = true;
        }
        s.setFontStyle(style);
        s.text(label, Align::Centre, C, top, C + v, top + 0.7);
        s.text(values[std::size_t(e)], Align::Centre, C, top + 0.7, C + v, top + 1.4);
    }
    // The bold of a 2.36 mm column ends with the strip.
    s.setFontStyle({});
}

support::RyudoData chartData(const document::TLumivex &doc, int lastEntry, const std::function<QString(int)> &text)
{
    support::RyudoData data{};
    std::size_t next = 0;
    for (int e = 0; e <= lastEntry && e < support::FuruiCount; ++e) {
        if (doc.RKikaku.Kikakuchi[std::size_t(e)].isEmpty())
            continue;
        // Points are packed without gaps but keep their sieve number: standard texts at entries 0,
        // 3 and 4 give sieves 1, 4 and 5 in places 0, 1 and 2.
        data[next++] = support::FD{e + 1, text(e)};
    }
    return data;
}

std::array<float, 4> paperRectCm(const ReportRun &r, double x1, double y1, double x2, double y2)
{
    const double dx = PaperOriginX(r.Ctx);
    const double dy = PaperOriginY(r.Ctx);
    return {float(y1 + dy), float(x1 + dx), float(x2 + dx), float(y2 + dy)};
}

void drawChart(SheetSurface &s, const support::GradationCurve &curve, const ChartTarget &t, bool noFill, PenWidths pen)
{
    if (s.isOwnPreview()) {
        s.setPenWidth(pen);
        // The canvas width is read after setPenWidth, so it already reflects the new pen.
        support::DrawRyudoChartCanvas(curve, s.canvas(), t.device, noFill, s.canvas().penWidth());
    } else {
        support::DrawRyudoChartPL(curve, s.canvas(), t.paperCm, noFill, pen.preview);
    }
}

void drawBandChart(SheetSurface &s, const support::RyudoData &data, const ChartTarget &t, bool noFill, PenWidths pen,
                   platform::BgrColor colour)
{
    if (s.isOwnPreview()) {
        FontSizeGuard keep(s);
        s.setPenWidth(pen);
        support::DrawRyudoKikakuChart(data, s.canvas(), t.device, noFill, s.canvas().penWidth(), colour, 1.0);
    } else {
        // This chart call has no colour argument and takes the pen's colour; black is put back so
        // that later lines are not tinted.
        s.setPenColor(colour);
        support::DrawRyudoChartPL({data}, s.canvas(), t.paperCm, noFill, pen.preview);
        s.setPenColor(platform::clBlack);
    }
}

void chartCaptions(SheetSurface &s, double X, double top, double sievesTop, double sievesBottom, int figure)
{
    // Only x is shifted by the surface; top is already a height on the page.
    OffsetSurface t(s, X, 0);
    t.setFontSize(10);
    t.wrappedText(QStringLiteral("粒　度　　通過重量百分率"), Align::Right, {0.5, top + 3.0, 1.5, top + 8.0}, 1);
    t.text(QStringLiteral("(％)"), Align::Centre, {0.5, top + 8.0, 1.5, top + 8.5});
    t.text(QStringLiteral("ふるい目（mm）"), Align::Centre, {2.0, top + sievesTop, 15.8, top + sievesBottom});
    t.text(QStringLiteral("図－") + QString::number(figure) + QStringLiteral("　合成粒度曲線図"), Align::Centre,
           {2.0, top + 2.0, 15.8, top + 3.0});
}

double remarkRight()
{
    return PageFrameRight - 0.2;
}

} // namespace zv::reports::gradation_detail
