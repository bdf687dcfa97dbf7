/*
 * Draws the Marshall stability test form and fills it from two stored test records. The print
 * functions at the end choose the records and the title number; marshallSheet then picks a 15- or
 * 18-column layout, has the matching SetteiAsMrsTitle function draw rules, headings and conditions
 * through an offset surface, and writes the values itself in page coordinates, adding X and Y.
 * Headings and values are tied by position alone, so heading lists, ValueColumn tables, group
 * indices and pitch must change together. Font size and pen are shared surface state that the
 * helpers alter as they go.
 */
#include "reports/design/marshallsheet.h"

#include "document/lumivex.h"
#include "labtests/marshallsheet.h"
#include "labtests/rironmitudo.h"
#include "reports/offsetsurface.h"
#include "reports/pens.h"
#include "reports/sheetroutines.h"
#include "reports/sheetsurface.h"
#include "support/textvalues.h"

#include <array>
#include <utility>
#include <vector>

namespace zv::reports {

using support::FormatFloat;
using support::RoundKeta;
using support::SafeStrToFloat;

namespace {

// A form in its own coordinates: s is an offset surface at the form's corner.
struct Form {
    SheetSurface &s;
    int columns; // 15 or 18
    double p;    // column pitch

    // Columns count from 1. With 15 columns p is 15.5 / 15, so column 1 starts at 1.2 and column
    // 15 ends at 1.2 + 15.5 = 16.7, where the heavy rules end too.
    double L(int k) const { return 1.2 + (k - 1) * p; }
    double R(int k) const { return L(k) + p; }
};

// The heavy rules, in the order the form draws them.
constexpr double kHeavyRules[] = {0.5, 5.0, 5.4, 10.5, 12.9, 15.3, 9.7, 23.5};

QString circled(int k)
{
    // The circled numbers follow one another in Unicode from U+2460 up to 20, so k must lie from 1
    // to 20; the widest form here needs 18.
    return QString(QChar(0x2460 + k - 1)); // ① ...
}

void rules(const Form &f, int groupA, int groupB)
{
    SheetSurface &s = f.s;
    s.setPenStyle(platform::PenStyle::Solid);
    s.setPenWidth(pens::HeavyRule);
    for (double y : kHeavyRules)
        f.s.line(-0.2, y, 16.7, y);
    s.setPenWidth(pens::ThinRule);
    for (double y : {1.5, 2.5, 3.5, 4.5}) {
        f.s.line(0.4, y, 7.8, y);
        f.s.line(8.6, y, 16.0, y);
    }
    f.s.line(1.2, 5.0, 1.2, 15.3);
    f.s.line(0.1, 10.5, 0.1, 15.3);
    // Stops before the last column, whose right edge at 16.7 gets no vertical rule. groupA and
    // groupB each name the left column of a pair that shares a caption.
    for (int k = 1; k < f.columns; ++k) {
        const double x = f.R(k);
        if (k == groupA || k == groupB) {
            // The edge inside a column group leaves room for the group's caption.
            f.s.line(x, 5.0, x, 5.4);
            // For groupA = 7 on the 15-column form the edge at 8.4333 is broken from 5.4 to 5.8,
            // and the line below it runs from 7.4 to 9.4667, under the caption of columns 7 and 8.
            f.s.line(x, 5.8, x, 15.3);
            f.s.line(f.L(k), 5.8, f.R(k + 1), 5.8);
        } else {
            f.s.line(x, 5.0, x, 15.3);
        }
    }
    // The tops of the two record blocks. Each is 2.4 high: four dotted lines make five specimen
    // rows of 0.4, and the mean row lies between T + 2.0 and T + 2.4. marshallSheet relies on the
    // same figures.
    for (double T : {10.5, 12.9}) {
        s.setPenStyle(platform::PenStyle::Dot);
        for (double dy : {0.4, 0.8, 1.2, 1.6}) {
            f.s.line(0.1, T + dy, 1.2, T + dy);
            // The dotted lines skip column 1, because the binder content is written there once for
            // the whole block.
            f.s.line(f.R(1), T + dy, 16.7, T + dy);
        }
        // Solid again for the rule above the means, and also for the fraction bars drawn later,
        // which set no pen style of their own.
        s.setPenStyle(platform::PenStyle::Solid);
        f.s.line(-0.2, T + 2.0, 16.7, T + 2.0);
    }
}

QString general(double v)
{
    // Up to 15 significant digits without trailing zeros: 150.0 prints as "150" and 147.5 as
    // "147.5".
    return QString::number(v, 'g', 15);
}

// The binder density of the form: after mixing when the design holds a recycled
// aggregate, else the fresh binder's.
QString binderDensity(const document::TLumivex &doc)
{
    return labtests::BinderDensityText(doc);
}

void conditions(const Form &f, const document::TLumivex &doc)
{
    SheetSurface &s = f.s;
    const document::TIHaigoSekkei &rec = doc.IHaigosekkei;
    s.setFontSize(10);
    fitText(f.s, doc.PrintName, {3.0, 0.5, 7.8, 1.5}, Align::Left, 10, 4.8);
    // The rows below print at 10 whatever size fitText leaves behind.
    s.setFontSize(10);
    // Caption, value and unit stand or fall together: an empty value leaves the whole row out
    // instead of printing a caption with nothing beside it.
    auto leftRow = [&](const QString &caption, const QString &value, const QString &unit, double y) {
        if (value.isEmpty())
            return;
        f.s.text(caption, Align::Spread, {0.4, y, 2.4, y + 1.0});
        f.s.text(value, Align::Centre, {2.4, y, 6.4, y + 1.0});
        f.s.text(unit, Align::Left, {6.4, y, 7.4, y + 1.0});
    };
    leftRow(QStringLiteral("混合温度"), TemperatureRangeText(rec.Mrs_KongoOndo[0]), QStringLiteral("℃"), 1.5);
    leftRow(QStringLiteral("締固温度"), TemperatureRangeText(rec.Mrs_SimeOndo[0]), QStringLiteral("℃"), 2.5);
    leftRow(QStringLiteral("突固回数"), rec.Mrs_Simekatame, QStringLiteral("回"), 3.5);
    if (!rec.Mrs_Sikensya.isEmpty()) {
        f.s.text(QStringLiteral("試験者氏名"), Align::Spread, {8.6, 0.5, 11.6, 1.5});
        f.s.text(rec.Mrs_Sikensya, Align::Centre, {11.6, 0.5, 14.6, 1.5});
    }
    if (!rec.Mrs_SikenOndo.isEmpty()) {
        f.s.text(QStringLiteral("試験温度"), Align::Spread, {8.6, 1.5, 11.6, 2.5});
        f.s.text(rec.Mrs_SikenOndo, Align::Centre, {11.6, 1.5, 13.6, 2.5});
        f.s.text(QStringLiteral("℃"), Align::Centre, {13.6, 1.5, 14.6, 2.5});
    }
    // The binder density to three decimals; a stored density that is no number prints
    // nothing rather than 0.000.
    if (!support::IsUnreadableNumber(binderDensity(doc)))
        f.s.text(FormatFloat(QStringLiteral("0.000"), SafeStrToFloat(binderDensity(doc))), Align::Centre,
                 {11.7, 2.5, 13.7, 3.5});
    // The unit is printed even when the density was left out above. Its exponent is a separate,
    // smaller "3" in the upper half of the row.
    f.s.text(QStringLiteral("g/cm"), Align::Right, {13.6, 2.5, 14.6, 3.5});
    s.setFontSize(8);
    f.s.text(QStringLiteral("3"), Align::Left, {14.6, 2.5, 15.1, 3.0});
    s.setFontSize(10);
    f.s.text(doc.Plant.Rikikei, Align::Centre, {11.7, 3.5, 13.7, 4.5});
}

// A superscript digit in the upper half of the unit band.
void superscript(const Form &f, const QString &digit, double x1, double x2)
{
    f.s.text(digit, Align::Centre, {x1, 8.9, x2, 9.3}, Pt{6});
}

// A stacked formula: upper over lower from x1 to x2, each fitted to its width, with a
// bar from barX1 to barX2 at y = 10.1.
struct Stacked {
    QString upper;
    double upperWidth;
    QString lower;
    double lowerWidth;
    double x1, x2, barX1, barX2;
};

void stacked(const Form &f, const Stacked &st)
{
    fitText(f.s, st.upper, {st.x1, 9.7, st.x2, 10.1}, Align::Centre, 10, st.upperWidth);
    fitText(f.s, st.lower, {st.x1, 10.1, st.x2, 10.5}, Align::Centre, 10, st.lowerWidth);
    f.s.line(st.barX1, 10.1, st.barX2, 10.1);
}

struct Head {
    QString caption;
    QString unit;
    QString formula;
};

void heads(const Form &f, const std::vector<Head> &columns, double unitWidth)
{
    // The position in the list is the column number: element 0 becomes ①. The list must not be
    // longer than the form has columns, since nothing here checks it.
    for (int k = 1; k <= int(columns.size()); ++k) {
        const Head &h = columns[std::size_t(k - 1)];
        f.s.setFontSize(10);
        f.s.text(circled(k), Align::Centre, {f.L(k), 5.0, f.R(k), 5.4});
        f.s.setFontSize(10);
        f.s.wrappedText(h.caption, Align::Spread, {f.L(k), 6.3, f.R(k), 8.7}, 1);
        // Units such as "g/cm" come without their exponent; densityMarks and crossSection place
        // the small digit beside them afterwards.
        if (!h.unit.isEmpty())
            fitText(f.s, h.unit, {f.L(k), 8.9, f.R(k), 9.7}, Align::Centre, 10, unitWidth);
        // An empty formula leaves the cell free for a stacked fraction, or for a text the caller
        // fits to another width.
        if (!h.formula.isEmpty())
            fitText(f.s, h.formula, {f.L(k), 9.7, f.R(k), 10.5}, Align::Centre, 10, f.p);
    }
}

// "1" over "100" from x1 to x2 with a bar from barX1 to barX2, and the length unit of
// the flow column after them, fitted to unitWidth.
struct FlowUnit {
    double x1, x2, barX1, barX2;
    QString unit;
    double unitWidth;
};

void flowUnit(const Form &f, const FlowUnit &u)
{
    f.s.setFontSize(9);
    f.s.text(QStringLiteral("1"), Align::Centre, {u.x1, 8.9, u.x2, 9.3});
    f.s.text(QStringLiteral("100"), Align::Centre, {u.x1, 9.3, u.x2, 9.7});
    f.s.line(u.barX1, 9.3, u.barX2, 9.3);
    // The unit's box runs from u.x2 to the form's right border at 16.7, so the flow value has to
    // stay the last column.
    fitText(f.s, u.unit, {u.x2, 8.9, 16.7, 9.7}, Align::Centre, 10, u.unitWidth);
}

// Where a layout puts the marks under its density and flow heads: the "3" of the cm³ of
// the volume, the actual and the theoretical density (x from, to), the actual density
// as mass over volume, the binder's volume ratio, the saturation (binder volume over
// voids in aggregate) with its "×100", and the flow's unit.
struct DensityMarks {
    std::array<std::pair<double, double>, 3> cubes;
    Stacked actualDensity;
    Stacked binderVolume;
    Stacked saturation;
    Box times100;
    double times100Width;
    FlowUnit flow;
};

void densityMarks(const Form &f, const DensityMarks &m)
{
    superscript(f, QStringLiteral("3"), m.cubes[0].first, m.cubes[0].second);
    superscript(f, QStringLiteral("3"), m.cubes[1].first, m.cubes[1].second);
    stacked(f, m.actualDensity);
    superscript(f, QStringLiteral("3"), m.cubes[2].first, m.cubes[2].second);
    stacked(f, m.binderVolume);
    stacked(f, m.saturation);
    fitText(f.s, QStringLiteral("×100"), m.times100, Align::Centre, 10, m.times100Width);
    flowUnit(f, m.flow);
}

void title(const Form &f, int N)
{
    QString t;
    if (N == 0)
        t = QStringLiteral("マーシャル安定度試験(決定配合)");
    else if (N == 1)
        t = QStringLiteral("マーシャル安定度試験(現場配合)");
    // Any N other than 0 or 1 leaves the form without a title.
    if (!t.isEmpty())
        fitText(f.s, t, {0.9, -0.5, 15.9, 0.5}, Align::SpreadInMargin, 15, 15);
    f.s.setFontSize(10);
}

void fixedCaptions(const Form &f)
{
    f.s.setFontSize(10);
    f.s.text(QStringLiteral("合材種別"), Align::Spread, {0.4, 0.5, 2.4, 1.5});
    f.s.text(QStringLiteral("アス密度(Ａ)"), Align::Spread, {8.6, 2.5, 11.6, 3.5});
    f.s.text(QStringLiteral("力計の係数(Ｂ)"), Align::Spread, {8.6, 3.5, 11.6, 4.5});
    f.s.wrappedText(QStringLiteral("試料番号"), Align::Spread, {-0.2, 6.0, 1.2, 9.2}, 1);
}

// The wide blank between the brackets is the room for the diameter over "２", which crossSection
// draws in the same cell.
const QString kPiCell = QStringLiteral("( \u3000)xπ");

// The caliper's cross-section column: the unit's superscript "2" in x unitSup, and the
// formula (diameter / ２)² × π — the square's "２" over the whole cell at squareSize, the
// diameter over "２" in the cell's left part with a bar in x bar, and "( 　)xπ" spread
// over the cell at termSize.  cell holds the cell's left edge, the end of its left part
// and its right edge.
void crossSection(const Form &f, const QString &diameter, std::pair<double, double> unitSup, std::array<double, 3> cell,
                  std::pair<double, double> bar, double squareSize, double termSize)
{
    superscript(f, QStringLiteral("2"), unitSup.first, unitSup.second);
    f.s.setFontSize(squareSize);
    f.s.text(QStringLiteral("２"), Align::Centre, {cell[0], 9.7, cell[2], 10.1});
    // This size has to hold for the diameter, the "２" below it and the bracketed term; only the
    // square's "２" above uses squareSize.
    f.s.setFontSize(termSize);
    f.s.text(diameter, Align::Centre, {cell[0], 9.7, cell[1], 10.1});
    f.s.text(QStringLiteral("２"), Align::Centre, {cell[0], 10.1, cell[1], 10.5});
    f.s.line(bar.first, 10.1, bar.second, 10.1);
    f.s.text(kPiCell, Align::Spread, {cell[0], 9.7, cell[2], 10.5});
}

// The rules, the title, the fixed captions and the captions of the two column groups
// (density and stability, each spanning the x range given).
void startForm(const Form &f, int N, int groupA, int groupB, std::pair<double, double> density,
               std::pair<double, double> stability)
{
    // The group captions and the remarks caption below set no size themselves; they print at the
    // 10 that fixedCaptions has set.
    rules(f, groupA, groupB);
    title(f, N);
    fixedCaptions(f);
    f.s.text(QStringLiteral("密度"), Align::Spread, {density.first, 5.4, density.second, 5.8});
    f.s.text(QStringLiteral("安定度"), Align::Spread, {stability.first, 5.4, stability.second, 5.8});
    f.s.text(QStringLiteral("備考"), Align::Spread, {0.2, 23.5, 1.2, 23.9});
}

// The test conditions, and the font and pen the form leaves behind.
void finishForm(const Form &f, const document::TLumivex &doc)
{
    f.s.setFontSize(10);
    conditions(f, doc);
    f.s.setFontSize(10);
    f.s.setPenWidth(pens::ThinRule);
    f.s.setPenStyle(platform::PenStyle::Solid);
}

} // namespace

// Turns a stored range into print: "_150" gives "150以下", "140_" gives "140以上" and "140_150" gives
// "140～150". Text without an underscore comes back as it is, and so does a range with a side that
// is no number.
QString TemperatureRangeText(const QString &S)
{
    const qsizetype P = S.indexOf(QLatin1Char('_'));
    if (P < 0)
        return S;
    // Both sides that are present must be numbers; otherwise the text is printed as it
    // was stored rather than as the open-bound placeholder.
    const QString lo = S.left(P);
    const QString hi = S.mid(P + 1);
    // A lone "_" has two empty sides and is returned unchanged. Past this check at most one side
    // is empty, so the two position tests below tell the open ranges apart.
    if ((!lo.isEmpty() && !platform::StoredNumberValue(lo)) || (!hi.isEmpty() && !platform::StoredNumberValue(hi)) ||
        (lo.isEmpty() && hi.isEmpty()))
        return S;
    if (P == 0)
        return general(support::GetRangeUpper(S)) + QStringLiteral("以下");
    if (P == S.size() - 1)
        return general(support::GetRangeLower(S)) + QStringLiteral("以上");
    return general(support::GetRangeLower(S)) + QStringLiteral("～") + general(support::GetRangeUpper(S));
}

void SetteiAsMrsTitle(ReportRun &r, int N, bool caliper, double X, double Y)
{
    // Everything drawn through form is in the form's own coordinates, with X and Y as its corner
    // on the page.
    OffsetSurface form(r.PL, X, Y);
    const Form f{form, 15, 15.5 / 15};
    // Columns 7 and 8 form the density group, 13 and 14 the stability group. The density caption
    // runs from the middle of column 7 (7.9167) to the middle of column 8 (8.95).
    startForm(f, N, 7, 13, {7.9167, 8.95}, {13.7, 15.57});
    f.s.text(QStringLiteral("[注－１]    （１－⑦／⑧）×１００"), Align::Left, {1.7, 23.9, 12.7, 24.7});
    f.s.text(QStringLiteral("Ａ＝アス密度"), Align::Left, {1.7, 24.7, 5.7, 25.5});
    f.s.text(QStringLiteral("Ｂ＝力計の係数"), Align::Left, {5.7, 24.7, 9.7, 25.5});

    const QString mass5 = OvenDryDensities() ? QStringLiteral("絶乾重量") : QStringLiteral("表乾重量");
    // The formulas name columns by circled number, so inserting or moving an entry means
    // renumbering them, the note texts, the group indices and the entries of columns15(). The
    // caliper changes what columns 4 and 5 hold and how column 6 is derived.
    const std::vector<Head> columns = {
        {QStringLiteral("アスファルト量"), QStringLiteral("％"), {}},
        {QStringLiteral("供試体平均厚"), QStringLiteral("cm"), {}},
        {QStringLiteral("空中重量"), QStringLiteral("g"), {}},
        {caliper ? QStringLiteral("供試体直径") : QStringLiteral("水中重量"),
         caliper ? QStringLiteral("cm") : QStringLiteral("g"),
         {}},
        {caliper ? QStringLiteral("供試体断面積") : mass5, caliper ? QStringLiteral("cm") : QStringLiteral("g"), {}},
        {QStringLiteral("容積"), QStringLiteral("cm"), caliper ? QStringLiteral("②×⑤") : QStringLiteral("⑤－④")},
        {QStringLiteral("実際"), QStringLiteral("g/cm"), {}},
        {QStringLiteral("理論"), QStringLiteral("g/cm"), {}},
        {QStringLiteral("アス容積率"), QStringLiteral("％"), {}},
        {QStringLiteral("空隙率"), QStringLiteral("％"), QStringLiteral("注－１")},
        {QStringLiteral("骨材間隙率"), QStringLiteral("％"), QStringLiteral("⑨＋⑩")},
        {QStringLiteral("飽和度"), QStringLiteral("％"), {}},
        {QStringLiteral("力計の読み"), {}, {}},
        {QStringLiteral("安定度"), QStringLiteral("kN"), {}},
        {QStringLiteral("フロ｜値"), {}, {}},
    };
    heads(f, columns, 1.0);
    // "Ｂ×⑬" is fitted to 1.0 rather than the pitch.
    fitText(f.s, QStringLiteral("Ｂ×⑬"), {f.L(14), 9.7, f.R(14), 10.5}, Align::Centre, 10, 1.0);

    if (caliper) {
        // Column 5 spans 5.3333 to 6.3667 and holds the cross-section only with the caliper; by
        // weighing it holds a mass, which needs neither a formula nor a squared unit.
        crossSection(f, QStringLiteral("④"), {5.9533, 6.2633}, {5.3333, 5.85, 6.3667}, {5.4367, 5.7467}, 5, 7);
    }
    // No caliper case is needed here: column 3 is the mass in air and column 6 the volume under
    // both methods, so ③ over ⑥ holds for either.
    densityMarks(
        f, {.cubes = {{{6.8833, 7.2967}, {8.1233, 8.4333}, {9.1567, 9.4667}}},
            .actualDensity = {QStringLiteral("③"), f.p, QStringLiteral("⑥"), f.p, f.L(7), f.R(7), 7.5033, 8.33},
            .binderVolume = {QStringLiteral("①×⑦"), f.p, QStringLiteral("Ａ"), 0.8, f.L(9), f.R(9), 9.57, 10.3967},
            .saturation = {QStringLiteral("⑨"), 0.5167, QStringLiteral("⑪"), 0.5167, 12.5667, 13.0833, 12.67, 12.98},
            .times100 = {12.98, 9.9, 13.6, 10.3},
            .times100Width = 0.5167,
            .flow = {15.6667, 16.2867, 15.77, 16.1833, QStringLiteral("cm"), 0.4}});

    finishForm(f, r.Doc);
}

void SetteiAsMrsTitle2(ReportRun &r, int N, double X, double Y)
{
    OffsetSurface form(r.PL, X, Y);
    const Form f{form, 18, 15.5 / 18};
    // The two extra columns shift the groups: density is now columns 8 and 9, stability 16 and 17.
    startForm(f, N, 8, 16, {7.6583, 8.5194}, {14.1167, 15.8389});
    f.s.text(QStringLiteral("[注－１]    （１－⑧／⑨）×１００"), Align::Left, {1.7, 23.9, 12.7, 24.4});
    f.s.text(QStringLiteral("[注－２]    （⑤－（⑥－⑦））／⑤×100"), Align::Left, {1.7, 24.4, 12.7, 24.9});
    f.s.text(QStringLiteral("Ａ＝アス密度"), Align::Left, {1.7, 24.9, 5.7, 25.4});
    f.s.text(QStringLiteral("Ｂ＝力計の係数"), Align::Left, {5.7, 24.9, 9.7, 25.4});

    // This layout always measures by caliper and also shows the mass in water, which the note on
    // continuous voids needs. Its order differs from the 15-column form, so the circled numbers
    // cannot be carried over from there.
    const std::vector<Head> columns = {
        {QStringLiteral("アスファルト量"), QStringLiteral("％"), {}},
        {QStringLiteral("供試体平均厚"), QStringLiteral("cm"), {}},
        {QStringLiteral("供試体直径"), QStringLiteral("cm"), {}},
        {QStringLiteral("供試体断面積"), QStringLiteral("cm"), {}},
        {QStringLiteral("容積"), QStringLiteral("cm"), QStringLiteral("②×④")},
        {QStringLiteral("空中重量"), QStringLiteral("g"), {}},
        {QStringLiteral("水中重量"), QStringLiteral("g"), {}},
        {QStringLiteral("実際"), QStringLiteral("g/cm"), {}},
        {QStringLiteral("理論"), QStringLiteral("g/cm"), {}},
        {QStringLiteral("アス容積率"), QStringLiteral("％"), {}},
        {QStringLiteral("空隙率"), QStringLiteral("％"), QStringLiteral("注－１")},
        {QStringLiteral("連続空隙率"), QStringLiteral("％"), QStringLiteral("注－２")},
        {QStringLiteral("独立空隙率"), QStringLiteral("％"), QStringLiteral("⑪－⑫")},
        {QStringLiteral("骨材間隙率"), QStringLiteral("％"), QStringLiteral("⑩＋⑪")},
        {QStringLiteral("飽和度"), QStringLiteral("％"), {}},
        {QStringLiteral("力計の読み"), {}, {}},
        {QStringLiteral("安定度"), QStringLiteral("kN"), QStringLiteral("Ｂ×⑯")},
        {QStringLiteral("フロ｜値"), {}, {}},
    };
    heads(f, columns, 0.9118);

    crossSection(f, QStringLiteral("③"), {4.3861, 4.6444}, {3.7833, 4.2139, 4.6444}, {3.8694, 4.1278}, 4, 6);
    // The volume is column 5 and the mass column 6 here, hence ⑥ over ⑤ for the actual density.
    densityMarks(
        f, {.cubes = {{{5.2472, 5.5056}, {7.8306, 8.0889}, {8.6917, 8.95}}},
            .actualDensity = {QStringLiteral("⑥"), f.p, QStringLiteral("⑤"), f.p, f.L(8), f.R(8), 7.3139, 8.0028},
            .binderVolume = {QStringLiteral("①×⑧"), f.p, QStringLiteral("Ａ"), 0.7, f.L(10), f.R(10), 9.1222, 9.725},
            .saturation = {QStringLiteral("⑩"), 0.4, QStringLiteral("⑭"), 0.4, 13.2556, 13.6861, 13.3417, 13.6},
            .times100 = {13.6, 9.9, 14.1167, 10.3},
            .times100Width = 0.5,
            .flow = {15.8389, 16.3556, 15.925, 16.2694, QStringLiteral("㎝"), 0.3}});

    finishForm(f, r.Doc);
}

namespace {

using Specimens = document::Texts<document::SpecimenCount>;
using document::TImrsData;

// One value column of the sheet: the specimen values and the mean shown under it.
struct ValueColumn {
    // Pointers to members let one loop fill both layouts. specimens supplies the rows and mean the
    // line under them; a null pointer leaves that part blank unless one of the flags below
    // supplies it.
    const Specimens TImrsData::*specimens = nullptr;
    const QString TImrsData::*mean = nullptr;
    bool theoretical = false; // the mean is the theoretical density of the set binder content
    bool voids = false;       // the specimen value is Ex2 + Ex3
};

// Fourteen entries for form columns 2 to 15, in the order of the headings in SetteiAsMrsTitle.
// Column 1, the binder content, is not in the table because marshallSheet writes it once per
// block.
const std::vector<ValueColumn> &columns15()
{
    static const std::vector<ValueColumn> c = {
        {&TImrsData::HeikinAtsu, nullptr},
        {&TImrsData::KuChu, nullptr},
        {&TImrsData::SuiChu, nullptr},
        {&TImrsData::Hyokan, nullptr},
        {&TImrsData::Yoseki, nullptr},
        {&TImrsData::Jitsumitsu, &TImrsData::HeikinMitsudo},
        {nullptr, nullptr, true},
        {nullptr, &TImrsData::AsYosekiRitsu},
        {nullptr, &TImrsData::KugekiRitsu},
        {nullptr, &TImrsData::KangekiRitsu},
        {nullptr, &TImrsData::Howado},
        {&TImrsData::Rikikei, nullptr},
        {&TImrsData::Anteido, &TImrsData::HeikinAnteido},
        {&TImrsData::Fllow, &TImrsData::HeikinFllow},
    };
    return c;
}

// Seventeen entries for form columns 2 to 18. SuiChu and Hyokan stand under the diameter and
// cross-section headings here, while the mass in water comes from Ex1.
const std::vector<ValueColumn> &columns18()
{
    static const std::vector<ValueColumn> c = {
        {&TImrsData::HeikinAtsu, nullptr},
        {&TImrsData::SuiChu, nullptr},
        {&TImrsData::Hyokan, nullptr},
        {&TImrsData::Yoseki, nullptr},
        {&TImrsData::KuChu, nullptr},
        {&TImrsData::Ex1, nullptr},
        {&TImrsData::Jitsumitsu, &TImrsData::HeikinMitsudo},
        {nullptr, nullptr, true},
        {nullptr, &TImrsData::AsYosekiRitsu},
        {nullptr, &TImrsData::KugekiRitsu, false, true},
        {&TImrsData::Ex2, &TImrsData::HeikinRenzokuKugekiRitsu},
        {&TImrsData::Ex3, &TImrsData::HeikinTandokuKugekiRitsu},
        {nullptr, &TImrsData::KangekiRitsu},
        {nullptr, &TImrsData::Howado},
        {&TImrsData::Rikikei, nullptr},
        {&TImrsData::Anteido, &TImrsData::HeikinAnteido},
        {&TImrsData::Fllow, &TImrsData::HeikinFllow},
    };
    return c;
}

void marshallSheet(ReportRun &r, int N, int standard, int immersed, double X, double Y)
{
    SheetSurface &s = r.PL;
    const document::TIHaigoSekkei &rec = r.Doc.IHaigosekkei;
    s.setFontName(r.Ctx.Fontmei);
    s.setFontSize(10);
    // Read after the size has been set, so the last line restores this sheet's own size and not
    // one the caller had before.
    const double entrySize = s.fontSize();
    const bool caliper = MarshallPagesByCaliper(rec, standard, immersed);
    // The 18-column form needs both the caliper method and Mrs_Renzoku; a page by weighing stays
    // on 15 columns even when that flag is set.
    const bool wide = caliper && rec.Mrs_Renzoku;
    if (wide)
        SetteiAsMrsTitle2(r, N, X, Y);
    else
        SetteiAsMrsTitle(r, N, caliper, X, Y);

    const std::vector<ValueColumn> &cols = wide ? columns18() : columns15();
    const double w = wide ? 15.5 / 18 : 15.5 / 15;
    // Takes the form's column number, from 2 up, and has to agree with Form::L. For k = 8 on the
    // narrow form, 2.2333 + 6 × 1.0333 gives 8.4333, the left edge of the theoretical density.
    auto left = [&](int k) { return wide ? 1.2 + (k - 1) * w : 2.2333 + (k - 2) * w; };

    // The order sets the place on the page: index 0 fills the upper block and index 1 the lower,
    // and labels uses the same index.
    const int records[2] = {standard, immersed};
    static const QString labels[2] = {QStringLiteral("標　準"), QStringLiteral("水　浸")};
    for (int b = 0; b < 2; ++b) {
        const TImrsData &d = rec.Mrs_Data[std::size_t(records[b])];
        // The same block tops as in rules(), 10.5 and 12.9, moved by Y because the values are
        // drawn on the page surface and not on the offset one.
        const double T = Y + 10.5 + 2.4 * b;
        s.setFontSize(7);
        s.wrappedText(labels[b], Align::Centre, X - 0.2, T, X + 0.1, T + 2.0, 1);
        // Without a mean density the binder content stays blank. Otherwise it takes the third of
        // the five rows, the middle of the block.
        if (!d.HeikinMitsudo.isEmpty()) {
            s.setFontSize(9);
            s.text(d.AsRyo, Align::Centre, X + 1.2, T + 0.8, X + 2.2333, T + 1.2);
        }
        for (int j = 0; j < document::SpecimenCount; ++j) {
            const QString &number = d.KyositaiNo[std::size_t(j)];
            if (!number.isEmpty())
                fitText(s, number, {X + 0.1, T + 0.4 * j, X + 1.2, T + 0.4 * j + 0.4}, Align::Centre, 7, 1.1);
        }
        for (std::size_t c = 0; c < cols.size(); ++c) {
            const ValueColumn &col = cols[c];
            // The table starts at form column 2, hence the + 2: entry 0 is the mean thickness in
            // column 2.
            const double L = X + left(int(c) + 2);
            for (int j = 0; j < document::SpecimenCount; ++j) {
                QString v;
                if (col.voids) {
                    // Continuous plus closed voids, an empty one 0; no sum where either
                    // is no number, a lone "-" too (as on the laboratory sheet).
                    const platform::StoredNumber a = platform::ReadStoredNumber(d.Ex2[std::size_t(j)]);
                    const platform::StoredNumber b = platform::ReadStoredNumber(d.Ex3[std::size_t(j)]);
                    // With Ex2 "12.5" and Ex3 empty the sum is 12.5 and prints. A sum of 0 prints
                    // nothing, which keeps rows without entries blank. Inside this branch b is the
                    // closed voids and hides the block index of the outer loop.
                    const double sum = a.number().value_or(0) + b.number().value_or(0);
                    if (sum != 0 && !a.isNoNumber() && !b.isNoNumber())
                        v = FormatFloat(QStringLiteral("0.0"), sum);
                } else if (col.specimens == &TImrsData::SuiChu || col.specimens == &TImrsData::Hyokan) {
                    // These two fields depend on the volume method, so the cell is built for the
                    // method the page is headed by instead of being copied from the record.
                    v = labtests::PrintedVolumeCell(d, j, col.specimens == &TImrsData::Hyokan, caliper);
                } else if (col.specimens) {
                    v = (d.*col.specimens)[std::size_t(j)];
                }
                // A value headed by what it holds (a row of the other volume method) is
                // longer than a number: it keeps clear of the column's rules.
                const bool headed = col.specimens && v != (d.*col.specimens)[std::size_t(j)];
                // A headed text is fitted to 0.1 less than the column, for example 0.9333 instead
                // of 1.0333 on the narrow form. Its box stays the same, so the centred text keeps
                // about 0.05 free on each side.
                if (!v.isEmpty())
                    fitText(s, v, {L, T + 0.4 * j, L + w, T + 0.4 * j + 0.4}, Align::Centre, 7, headed ? w - 0.1 : w);
            }
            // The theoretical density is one value for the design, not for the record. It is shown
            // only in a block that has a mean density, so an unfilled block stays empty.
            QString mean;
            if (col.theoretical)
                mean = d.HeikinMitsudo.isEmpty() ? QString() : rec.RironSaidaiMitsudo[3];
            else if (col.mean)
                mean = d.*col.mean;
            if (!mean.isEmpty())
                fitText(s, mean, {L, T + 2.0, L + w, T + 2.4}, Align::Centre, 8, w);
        }
    }

    // The residual stability compares the two blocks, with the standard mean passed first and the
    // immersed one second. By the formula printed beside it, 9 kN after immersion against 12 kN
    // would be 75 percent.
    if (!rec.ZanryuAnteidoHide) {
        const QString value = labtests::ResidualStabilityText(rec.Mrs_Data[std::size_t(standard)].HeikinAnteido,
                                                              rec.Mrs_Data[std::size_t(immersed)].HeikinAnteido);
        // An empty result drops the explanation as well as the figure. The figure sits directly
        // below the lower block, which ends at 12.9 + 2.4 = 15.3.
        if (!value.isEmpty()) {
            s.setFontSize(9);
            s.text(QStringLiteral("残留安定度= ") + value + QStringLiteral(" ％"), Align::Right, X + 8.7, Y + 15.3,
                   X + 16.18285, Y + 15.7);
            s.text(QStringLiteral("残留安定度(％)＝"), Align::Left, X + 8.7, Y + 16.5, X + 17.2, Y + 16.9);
            s.text(QStringLiteral("(60℃･48時間水浸後の安定度(kN)／安定度(kN))×100"), Align::Left, X + 8.7, Y + 16.9,
                   X + 17.2, Y + 17.3);
        }
    }
    s.setFontSize(entrySize);
}

} // namespace

// Decides once for both records, because the two blocks share a single row of headings and cannot
// each follow a method of their own. standard and immersed must be valid indices into Mrs_Data.
bool MarshallPagesByCaliper(const document::TIHaigoSekkei &rec, int standard, int immersed)
{
    const TImrsData *const pages[] = {&rec.Mrs_Data[std::size_t(standard)], &rec.Mrs_Data[std::size_t(immersed)]};
    return labtests::ShownByCaliper(labtests::StoredVolumeMethod(pages), rec.Mrs_Nogisu);
}

// The unnamed integers are accepted but not used; the records are fixed here. The 0 selects the
// title for the decided mix (決定配合).
void PrintHaisuiseiSetteiAsMrs(ReportRun &r, int, int, int, double X, double Y)
{
    marshallSheet(r, 0, document::MarshallSetStandard, document::MarshallSetImmersed, X, Y);
}

// The same sheet for the plant records; the 1 selects the title for the field mix (現場配合).
void PrintHaisuiseiPlantMrs(ReportRun &r, int, int, double X, double Y)
{
    marshallSheet(r, 1, document::MarshallPlantStandard, document::MarshallPlantImmersed, X, Y);
}

} // namespace zv::reports
