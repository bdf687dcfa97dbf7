/*
 * Draws the hot-bin sheet and the batch table of the mix design from results already stored in the
 * document. The hot-bin sheet gathers its material columns first, because their number sets the
 * column width, then stacks the proportions, the calculation table, the gradation strip and the
 * chart downwards from Y. Only the single products of proportion and passing are worked out here;
 * the combined and adopted gradations are printed as stored. The batch table takes its height from
 * SiteMixBodyRows, and whoever reserves space for it must use the same count.
 */
#include "reports/design/genbasheets.h"

#include "document/lumivex.h"
#include "reports/design/gradationparts.h"
#include "reports/offsetsurface.h"
#include "reports/pens.h"
#include "reports/sheetroutines.h"
#include "reports/sheetsurface.h"
#include "support/gradationchart.h"
#include "support/textvalues.h"

#include <algorithm>
#include <optional>

namespace zv::reports {

using namespace gradation_detail;
using support::FormatFloat;
using support::RoundKeta;
using support::SafeStrToFloat;

namespace {

// Named hot bins (of their 13 entries), at least 1.
int GetHotBinCount(const document::TLumivex &doc)
{
    int n = 0;
    for (const QString &name : doc.IHaigosekkei.HotBinName)
        if (!name.isEmpty())
            ++n;
    return std::max(n, 1);
}

// A proportion of 0 or below gives an empty text, so its cell stays blank instead of showing 0.0.
QString proportionText(const QString &stored)
{
    const double v = SafeStrToFloat(stored);
    return v > 0 ? FormatFloat(QStringLiteral("0.0"), v) : QString();
}

// One material column of the hot-bin calculation table.
struct HotBinColumn {
    // The products use the proportion as printed, not as stored, so a reader can recompute them
    // from the sheet: a stored 12.34 prints as 12.3, and with a passing of 80 the product is 9.84,
    // printed 9.8, where the stored value would give 9.9. The gradation is a borrowed pointer into
    // the document, which must outlive the columns.
    QString label;
    QString proportion; // the proportion as printed, one decimal
    const Gradation *ryudo = nullptr;
    bool unreadable = false; // the stored proportion is no number: no products
};

// The plant's named bins, then the stone powders and the pigment with the proportion of
// the hot-bin entry of their name (the last such entry; none gives an empty cell).
std::vector<HotBinColumn> hotBinColumns(const document::TLumivex &doc)
{
    const document::TIHaigoSekkei &rec = doc.IHaigosekkei;
    std::vector<HotBinColumn> out;
    // The same index links a bin's name, proportion and gradation. An unnamed bin is dropped from
    // the columns, but the bins after it keep their own index, so their values do not shift.
    for (int i = 0; i < 6; ++i) {
        const QString &bin = doc.Plant.BinName[0][std::size_t(i)];
        if (!bin.isEmpty())
            out.push_back({bin, proportionText(rec.HotBinHaigoritu[std::size_t(i)]), &rec.HotBinRyudo[std::size_t(i)],
                           support::IsUnreadableNumber(rec.HotBinHaigoritu[std::size_t(i)])});
    }
    // The material is looked up by its ZairyoName but labelled with its PrintName, so the two may
    // differ without breaking the match. An unnamed material gets no column.
    auto addMaterial = [&](const document::TZairyo &m, const Gradation &ryudo) {
        if (m.ZairyoName().isEmpty())
            return;
        QString stored;
        for (std::size_t i = 0; i < rec.HotBinName.size(); ++i)
            if (rec.HotBinName[i] == m.ZairyoName())
                stored = rec.HotBinHaigoritu[i];
        out.push_back({m.PrintName, proportionText(stored), &ryudo, support::IsUnreadableNumber(stored)});
    };
    addMaterial(doc.Ishiko[0], doc.Ishiko[0].RyudoD);
    addMaterial(doc.Ishiko[1], doc.Ishiko[1].RyudoD);
    addMaterial(doc.Ganryo, doc.Ganryo.RyudoD);
    return out;
}

} // namespace

// Vertical positions already contain Y, while horizontal ones are relative to X and shifted by t.
// Calls that take s or r directly, such as the strip and the chart, therefore have to add X
// themselves.
void PrintHaisuiseiHotBinSeijo(ReportRun &r, int N1, int N2, int N3, double X, double Y)
{
    SheetSurface &s = r.PL;
    // The sheet's own coordinates across; its rows lie where the sheet puts them.
    OffsetSurface t(s, X, 0);
    const document::TLumivex &doc = r.Doc;
    const document::TIHaigoSekkei &rec = doc.IHaigosekkei;

    const SieveColumns cols(doc.RKikaku);
    const int nf = gridSieves(cols);
    const double rp = rowPitch(nf);
    // The table has three heading rows above nf sieve rows, all of height rp. Sieve row k starts
    // at rowTop(k), and rowTop(nf) equals the bottom edge E, from which the strip and the chart
    // are placed.
    const double T0 = Y + 3.0;
    const double E = T0 + (nf + 3) * rp;
    auto rowTop = [&](int k) { return T0 + (k + 3) * rp; };

    const int hotBins = std::max(6, GetHotBinCount(doc));
    const std::vector<HotBinColumn> columns = hotBinColumns(doc);
    // The calculation table has a column for every material column, so none runs into
    // the (A)×(B) half.
    const int nb = std::max(hotBins, int(columns.size()));
    // The 11.8 cm between 2 and 13.8 hold two halves of nb columns each. Six columns are about
    // 0.98 cm wide, and more columns only get narrower: the middle line stays at 7.9 whatever nb
    // is.
    const double cw = 11.8 / nb / 2;

    s.setFontName(r.Ctx.Fontmei);
    s.setFontSize(10);
    t.text(QString::number(N1) + QStringLiteral("）ホットビンの性状と合成粒度"), Align::Left, {0.5, Y, 15, Y + 0.4});

    // The proportions of the hot bins.
    t.setPenWidth(pens::Frame);
    t.rect(0.5, Y + 1, 15.8, Y + 2.4);
    t.setPenWidth(pens::Divider);
    t.line(2, Y + 1, 2, Y + 2.4);
    t.line(0.5, Y + 1.7, 15.8, Y + 1.7);
    t.setPenWidth(pens::Grid);
    t.line(0.5, Y + 2.4, 15.8, Y + 2.4);
    t.text(QStringLiteral("材料名"), Align::Centre, {0.5, Y + 1, 2, Y + 1.7});
    t.text(QStringLiteral("配合率"), Align::Centre, {0.5, Y + 1.7, 2, Y + 2.4});
    // At least six cells share the 13.8 cm, so six or fewer named bins give cells of 2.3 cm. More
    // bins narrow the cells, and the texts are fitted to the cell less 0.2 cm.
    const double w1 = 13.8 / hotBins;
    for (int i = 0; i < hotBins; ++i) {
        const double L = 2 + i * w1;
        t.setPenWidth(pens::Grid);
        t.line(L, Y + 1, L, Y + 2.4);
        QString label = std::size_t(i) < rec.HotBinName.size() ? rec.HotBinName[std::size_t(i)] : QString();
        const QString stored =
            std::size_t(i) < rec.HotBinHaigoritu.size() ? rec.HotBinHaigoritu[std::size_t(i)] : QString();
        // The entry holds the material's ZairyoName; stone powders and the pigment are shown under
        // their print name instead, as in the calculation table below.
        for (const document::TIshiko &f : doc.Ishiko)
            if (!label.isEmpty() && label == f.ZairyoName())
                label = f.PrintName;
        if (!label.isEmpty() && label == doc.Ganryo.ZairyoName())
            label = doc.Ganryo.PrintName;
        fitText(t, label, {L, Y + 1, L + w1, Y + 1.7}, Align::Centre, 10, w1 - 0.2);
        fitText(t, proportionText(stored), {L, Y + 1.7, L + w1, Y + 2.4}, Align::Centre, 10, w1 - 0.2);
    }
    t.text(QStringLiteral("表－") + QString::number(N2) + QStringLiteral("　ホットビン配合率及び合成粒度計算表"),
           Align::Centre, {0, Y + 0.5, 16.3, Y + 0.9});

    // The calculation table.
    const double half = 2 + nb * cw;
    t.setPenWidth(pens::Frame);
    t.rect(0.5, T0, 15.8, E);
    t.setPenWidth(pens::Divider);
    t.line(2, T0 + rp, 13.8, T0 + rp);
    t.line(0.5, T0 + 2 * rp, 13.8, T0 + 2 * rp);
    t.line(0.5, T0 + 3 * rp, 15.8, T0 + 3 * rp);
    for (double x : {2.0, 13.8, 14.8, half})
        t.line(x, T0, x, E);
    t.line(1, T0 + 3 * rp, 1, E);
    t.setPenWidth(pens::Grid);
    t.line(2, T0, 2, E);
    t.line(half, T0 + 2 * rp, half, E);
    t.line(0.5, T0, 2, T0 + 2 * rp);

    t.setFontSize(8);
    int k = 0;
    for (int e : cols) {
        const double top = rowTop(k);
        // The row is counted before the pan is skipped. The later passes over cols count in the
        // same way, which keeps their values on the rows ruled here.
        ++k;
        if (e >= PanEntry)
            continue;
        t.line(1, top, 15.8, top);
        t.text(calcSieveLabel(e), Align::Right, {1, top, 1.9, top + rp});
        // Entries count from 0 and sieve names from 1, hence e + 1. The frame marks the 2.36 mm
        // row in the combined gradation's column, which runs from 13.8 to 14.8.
        if (support::GetFuruiName(e + 1) == QLatin1String("2.36"))
            t.rect(13.85, top + 0.05, 14.75, top + rp - 0.05);
    }

    calcTableTitles(t, T0, rp, E, half, 13.8, {{"合 成", "粒 度", "（％）"}, {"目 標", "粒 度", "（％）"}});
    t.setPenWidth(pens::Grid);
    for (int i = 0; i < nb; ++i) {
        t.line(2 + i * cw, T0, 2 + i * cw, E);
        t.line(half + i * cw, T0 + 2 * rp, half + i * cw, E);
        t.text(QString::number(i + 1), Align::Centre, {2 + i * cw, T0, 2 + (i + 1) * cw, T0 + rp});
        t.text(QString::number(i + 1), Align::Centre, {half + i * cw, T0 + 2 * rp, half + (i + 1) * cw, T0 + 3 * rp});
    }

    t.text(QStringLiteral("【合成粒度】　　2.36mm通過量＝　") + rec.SaiyoGoseiRyudo[11] + QStringLiteral("％"),
           Align::Left, {1, Y + 2.5, 15, Y + 3.0}, Pt{9});

    for (int c = 0; c < int(columns.size()); ++c) {
        const HotBinColumn &m = columns[std::size_t(c)];
        // G1 is the column's left edge in the half with the passings, G2 the edge of the same
        // material in the half with the products.
        const double G1 = 2 + c * cw;
        const double G2 = half + c * cw;
        fitText(t, m.label, {G1 + 0.05, T0 + rp, G1 + cw, T0 + 2 * rp}, Align::Left, 7, cw - 0.1);
        t.text(m.proportion, Align::Right, {G1, T0 + 2 * rp, G1 + cw - 0.1, T0 + 3 * rp});
        const double a = SafeStrToFloat(m.proportion);
        int row = 0;
        for (int e : cols) {
            const double top = rowTop(row);
            ++row;
            const QString &v = (*m.ryudo)[std::size_t(e)];
            // The row has already been counted, so a sieve without a value leaves a blank cell and
            // does not pull the next ones up.
            if (v.isEmpty())
                continue;
            const std::optional<double> b = platform::StoredNumberValue(v);
            t.text(passingText(v), Align::Right, {G1, top, G1 + cw - 0.1, top + rp});
            // The product needs both factors as numbers. A passing that cannot be read is still
            // printed through passingText but gets no product, and an unreadable proportion leaves
            // the material's whole product column blank.
            if (b && !m.unreadable)
                t.text(FormatFloat(QStringLiteral("0.0"), RoundKeta(1, *b * a / 100)), Align::Right,
                       {G2, top, G2 + cw - 0.1, top + rp});
        }
    }
    // These two columns come straight from the record. They are not summed from the rounded
    // products beside them, so adding up a row by hand can differ in the last digit.
    k = 0;
    for (int e : cols) {
        const double top = rowTop(k);
        ++k;
        if (e >= PanEntry)
            continue;
        t.text(rec.HotBinGoseiRyudo[std::size_t(e)], Align::Right, {13.8, top, 14.7, top + rp});
        t.text(rec.SaiyoGoseiRyudo[std::size_t(e)], Align::Right, {14.8, top, 15.7, top + rp});
    }

    // The adopted gradation in one row.
    drawGradationStrip(r, X, E + 0.5, cols, nf, rec.SaiyoGoseiRyudo,
                       {pens::Frame, pens::Divider, pens::ThinFrame, pens::Grid});

    // The chart.
    chartCaptions(s, X, E, 11.0, 12.0, N3);
    // The same 14 by 8 cm rectangle is given once on paper and once in device units; the two must
    // be changed together.
    const ChartTarget target{paperRectCm(r, X + 2.0, E + 3.0, X + 16.0, E + 11.0),
                             s.deviceRect(X + 2.0, E + 3.0, X + 16.0, E + 11.0)};
    // Kind 0 the hot-bin combined gradation, 1 the adopted one, 2 the standard's band,
    // 3 the bare frame.
    auto curve = [&](platform::PenStyle style, int pattern, bool noFill, int kind) {
        s.setPenStyle(style);
        const support::RyudoData data = chartData(doc, PanEntry - 1, [&](int e) -> QString {
            switch (kind) {
            case 0:
                return rec.HotBinGoseiRyudo[std::size_t(e)];
            case 1:
                return rec.SaiyoGoseiRyudo[std::size_t(e)];
            case 2:
                return doc.RKikaku.Kikakuchi[std::size_t(e)];
            default:
                return QStringLiteral("_");
            }
        });
        drawChart(s, {data, std::uint8_t(pattern)}, target, noFill, pens::HeavyRule);
    };
    // The bare frame goes first, as the one pass with noFill false, and the curves are drawn over
    // it. The hot-bin curve comes last and so lies on top.
    curve(platform::PenStyle::Solid, 0, false, 3);
    curve(platform::PenStyle::Dot, 2, true, 2);
    curve(platform::PenStyle::DashDot, 3, true, 1);
    curve(platform::PenStyle::Solid, 0, true, 0);
    // The curves change the sheet's own pen style, so a solid pen is set again for whatever is
    // drawn next.
    s.setPenStyle(platform::PenStyle::Solid);
}

void PrintHaisuiseiGenbaHaigo(ReportRun &r, int N1, int N2, int Mode, double X, double Y)
{
    SheetSurface &s = r.PL;
    const document::TLumivex &doc = r.Doc;
    // Mode picks the values and the titles only. The number of rows comes from both tables, so the
    // two sheets have the same height.
    const auto &table = Mode == 0 ? doc.IHaigosekkei.GenbaHaigoHyo : doc.IHaigosekkei.SaisyuGenbaHaigoHyo;
    // The table in its own coordinates.
    OffsetSurface t(s, X, Y);

    // The body holds every named slot of both tables, so no row is drawn over the total
    // row; the driver reserves the same height.
    const int rows = SiteMixBodyRows(r);
    // The heading ends at 3.2, each body row is 0.8 high and the total row takes the last 0.8.
    // With 5 rows the total row runs from 7.2 to 8.0.
    const double B = 4.0 + 0.8 * rows;
    const double totalTop = 3.2 + 0.8 * rows;
    const double colX[6] = {4.5, 6.5, 8.5, 10.5, 12.5, 14.5};

    s.setFontName(r.Ctx.Fontmei);
    s.setFontSize(10);
    if (Mode == 0) {
        t.text(QString::number(N1) + QStringLiteral("）現場配合"), Align::Left, {0.5, 0, 14.5, 0.4});
        t.text(QStringLiteral("表－") + QString::number(N2) + QStringLiteral("　現場配合表"), Align::Centre,
               {2.5, 0.8, 15, 1.2});
    } else {
        t.text(QString::number(N1) + QStringLiteral("）最終現場配合"), Align::Left, {0.5, 0, 14.5, 0.4});
        t.text(QStringLiteral("表－") + QString::number(N2) + QStringLiteral("　プラント配合表"), Align::Centre,
               {2.5, 0.8, 15, 1.2});
    }

    s.setPenWidth(pens::Frame);
    t.rect(2, 1.2, 14.5, B);
    s.setPenWidth(pens::Divider);
    t.line(2, 3.2, 14.5, 3.2);
    t.line(2, totalTop, 14.5, totalTop);
    t.line(4.5, 1.2, 4.5, B);
    t.line(12.5, 1.2, 12.5, B);
    t.line(2, 1.2, 4.5, 3.2);
    t.line(4.5, 1.6, 14.5, 1.6);
    t.line(4.5, 2.4, 14.5, 2.4);
    t.line(8.5, 1.2, 6.5, B);
    s.setPenWidth(pens::FineGrid);
    // Only the lines between body rows are drawn here, one fewer than there are rows: 5 rows give
    // 4.0, 4.8, 5.6 and 6.4. The line at totalTop is already ruled above, and a single row needs
    // none.
    for (int k = 0; k <= rows - 2; ++k)
        t.line(2, 4.0 + 0.8 * k, 14.5, 4.0 + 0.8 * k);
    for (double x : {6.5, 8.5, 10.5})
        t.line(x, 1.2, x, B);

    const char *numbers[5] = {"①", "②", "③", "④", "⑤"};
    const char *heads[5] = {"配合(Ａ)", "配合(Ｂ)", "混合物配合", "計量重量", "記録重量"};
    const char *units[5] = {"（％）", "（％）", "（％）", "（Kg）", "（Kg）"};
    for (int c = 0; c < 5; ++c) {
        t.text(QString::fromUtf8(numbers[c]), Align::Centre, {colX[c], 1.2, colX[c + 1], 1.6});
        t.text(QString::fromUtf8(heads[c]), Align::Centre, {colX[c], 1.6, colX[c + 1], 2.0});
        t.text(QString::fromUtf8(units[c]), Align::Centre, {colX[c], 2.0, colX[c + 1], 2.4});
    }

    s.setPenWidth(pens::HeavyRule);
    s.setFontSize(9);
    t.text(QStringLiteral("骨材"), Align::Centre, {4.5, 2.4, 6.5, 3.2});
    t.text(QStringLiteral("全配合"), Align::Centre, {6.5, 2.4, 8.5, 3.2});
    s.setFontSize(6);
    // The heading spells out how ③ follows from ①, with the fraction built from two texts and a
    // line. An aggregate share of 50 with 5 % binder gives 50 × 95 / 100 = 47.5. The next column
    // is ③ / 100 × batch, so a batch of 1000 kg takes 475 kg. Nothing is computed here; the values
    // below are printed as stored.
    t.text(QStringLiteral("①×"), Align::Spread, {8.9, 2.4, 9.5, 3.2});
    t.text(QStringLiteral("100-AS量"), Align::Centre, {9.45, 2.4, 10.35, 2.8});
    t.text(QStringLiteral("100"), Align::Centre, {9.45, 2.8, 10.35, 3.2});
    t.line(9.55, 2.8, 10.25, 2.8);
    const QString batch = QStringLiteral("×") + doc.Plant.Batch;
    fitText(t, batch, {11.4, 2.4, 12.5, 3.2}, Align::Left, 8, 1.1);
    s.setFontSize(7);
    t.text(QStringLiteral("③"), Align::Centre, {10.7, 2.4, 11.3, 2.8});
    t.text(QStringLiteral("100"), Align::Centre, {10.7, 2.8, 11.3, 3.2});
    t.line(10.7, 2.8, 11.3, 2.8);

    s.setPenWidth(pens::FineGrid);
    s.setFontSize(8);
    t.text(QStringLiteral("記録紙"), Align::Centre, {12.5, 2.4, 14.5, 2.8});
    t.text(QStringLiteral("(累計値)"), Align::Centre, {12.5, 2.8, 14.5, 3.2});
    t.text(QStringLiteral("項 目"), Align::Centre, {3.75, 1.6, 4.5, 2.0});
    t.text(QStringLiteral("材 料"), Align::Centre, {2, 2.4, 3.75, 2.8});
    t.text(QStringLiteral("合　計"), Align::Centre, {2, totalTop, 4.5, B});

    s.setFontSize(10);
    t.text(doc.Plant.Batch, Align::Centre, {14.5, totalTop, 16.5, totalTop + 0.4});
    t.text(QStringLiteral("Kg/バッチ"), Align::Centre, {14.5, totalTop + 0.4, 16.5, B});

    // The values' boxes are summed from the sheet's corner as they always were (Y + top
    // + 0.8 lands otherwise one device unit off at times), so not through t.
    auto values = [&](const document::TIGenbaHaigoHyo &e, double top) {
        const QString v[5] = {e.HaigoA, e.HaigoB, e.KongoHaigo, e.Keiryo, e.Kiroku};
        for (int c = 0; c < 5; ++c)
            PrintStringKetaSoroe(s, {X + colX[c], Y + top, X + colX[c + 1], Y + top + 0.8}, v[c]);
    };
    auto slotLabel = [&](int j) -> QString {
        // Slots 9 to 14 belong to fixed materials and show the document's current print name;
        // slots 0 to 5 show the name stored in the table.
        switch (j) {
        case 9:
            return doc.Ganryo.PrintName;
        case 10:
        case 11:
            return doc.Ishiko[std::size_t(j - 10)].PrintName;
        case 12:
            return doc.Asfalt.PrintName;
        case 13:
            return doc.Kai.PrintName;
        case 14:
            return doc.Ten.PrintName;
        default:
            return j <= 5 ? table[std::size_t(j)].Name : QString();
        }
    };
    // j walks the slots and k the rows drawn, so unnamed slots leave no gap: names in slots 0, 2
    // and 12 land at 3.2, 4.0 and 4.8. The stored name decides whether a slot gets a row, even
    // where another label is printed.
    int k = 0;
    for (int j = 0; j < 15 && k < rows; ++j) {
        const document::TIGenbaHaigoHyo &e = table[std::size_t(j)];
        if (e.Name.isEmpty())
            continue;
        const double top = 3.2 + 0.8 * k;
        const QString label = slotLabel(j);
        // The name stays inside its 2.5 cm cell with a margin: on one line when that
        // still reads at 7 pt or more, else on the two lines of the row.
        s.setFontSize(10);
        const double oneLine = s.fitFontSize(label, 2.3);
        // A label of fewer than two characters cannot be split, and at(cut) below would read past
        // its end, so it stays on one line, at 5 pt or more.
        if (oneLine >= 7.0 || label.size() < 2) {
            s.setFontSize(std::max(oneLine, 5.0));
            t.text(label, Align::Centre, {2, top, 4.5, top + 0.8});
        } else {
            // An odd length puts the extra character on the first line: 7 splits into 4 and 3. If
            // the cut falls inside a surrogate pair it moves on by one, so the character is not
            // torn apart.
            qsizetype cut = (label.size() + 1) / 2;
            if (label.at(cut).isLowSurrogate())
                ++cut;
            const QString first = label.left(cut);
            const QString second = label.mid(cut);
            s.setFontSize(9);
            // Both halves take the smaller of their two fitted sizes, so the longer one also stays
            // within 2.3 cm.
            s.setFontSize(std::min(s.fitFontSize(first, 2.3), s.fitFontSize(second, 2.3)));
            t.text(first + QStringLiteral("\\\\") + second, Align::Centre, {2, top, 4.5, top + 0.8});
        }
        s.setFontSize(10);
        values(e, top);
        ++k;
    }
    s.setFontSize(10);
    // Slot 15 is the total. It lies outside the loop and outside the row count, and is printed
    // whether or not it has a name.
    values(table[15], totalTop);
}

// Mode plays no part: with 7 named slots in one table and 8 in the other, both sheets get 8 rows
// and the shorter one keeps a blank row above the total. Slots 0 to 14 are counted, the same range
// the drawing loop walks; changing one without the other would drop rows or leave empty ones.
int SiteMixBodyRows(const ReportRun &r)
{
    auto named = [](const auto &rows) {
        int n = 0;
        for (int i = 0; i < 15; ++i)
            if (!rows[static_cast<std::size_t>(i)].Name.isEmpty())
                ++n;
        return n;
    };
    const auto &rec = r.Doc.IHaigosekkei;
    return std::max({named(rec.GenbaHaigoHyo), named(rec.SaisyuGenbaHaigoHyo), 1});
}

} // namespace zv::reports
