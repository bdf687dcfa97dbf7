#include "document/lumivex.h"
#include "reports/design/sokatuhyo.h"
#include "reports/design/sokatuhyoparts.h"
#include "reports/sheetroutines.h"
#include "reports/sievecolumns.h"
#include "support/sievetable.h"

#include <array>
#include <functional>
#include <optional>
#include <span>

// The upper section of the summary table: the heading, the four material blocks
// (binder, modifier, stone powder, pigment) and the new aggregates.
namespace zv::reports::sokatuhyo_detail {

namespace {

// --- the material blocks ---

// A property column of a material block: caption, unit, and the material's entry it
// shows (a property, or a sieve of the material's gradation).
struct Heading {
    const char16_t *caption;
    const char16_t *unit;
    int item;
    bool sieve = false;
};

// A material block: a band for the standards across the frame, row labels at 9 pt,
// over each property column its caption and unit; the material's name and supplier
// in the label column, its values in the standard and the test row, `valueWidth` wide
// from each column's left edge.
struct MaterialBlock {
    Block block;
    Rows band;
    std::array<Label, 2> labels;
    std::optional<double> rule = std::nullopt; // a grid line across the frame
    Columns columns;
    std::span<const Heading> headings;
    Rows captions;
    Rows units;
    const char16_t *captionSample = nullptr; // captions fitted to the pitch for it; else 9 pt
    const char16_t *unitSample;              // units fitted to unitWidth for it
    double unitWidth;
    int cubedColumn = -1; // the density column: a raised "3" after its unit "g/cm"
    Rows cubed{};
    int joinedColumn = -1; // a column whose caption shares its upper line with the one before
    double joinedTop = 0;
    Box name{};
    Box supplier{};
    Rows standard;
    Rows test;
    double valueWidth;
};

// The binder's columns: the bending columns show its properties 16 and 17, the Fraass
// column (only when the binder has a Fraass value) property 14.
// clang-format off
constexpr std::array<Heading, 16> BinderHeadings{{
    {u"針入度", u"1/10mm", 0}, {u"軟化点", u"℃", 1}, {u"伸度", u"cm", 2}, {u"蒸発\\\\針比", u"％", 3},
    {u"薄膜\\\\変化", u"％", 4}, {u"薄膜\\\\針入", u"", 5}, {u"可溶分", u"％", 6}, {u"引火点", u"℃", 7},
    {u"密度", u"g/cm", 8}, {u"粘\\\\混合", u"℃", 9}, {u"度\\\\締固", u"℃", 10}, {u"ﾀﾌﾈｽ", u"kN・m", 11},
    {u"ﾃﾅｼﾃｨ", u"kN・m", 12}, {u"曲げ\\\\仕事量", u"kPa", 16}, {u"曲げ\\\\ｽﾃｨﾌﾈｽ", u"MPa", 17},
    {u"ﾌﾗｰｽ\\\\脆化点", u"℃", 14}}};
// clang-format on

// Sixteen columns of 0.944 when the binder has a Fraass value in either test set, else
// fifteen of 1.007.
MaterialBlock binderBlock(const document::TLumivex &d)
{
    const bool fraass = !d.Asfalt.Shikenchi[0][14].isEmpty() || !d.Asfalt.Shikenchi[1][14].isEmpty();
    const double pitch = fraass ? 0.944 : 1.007;
    // clang-format off
    return {.block = {u"【使用瀝青材】", {2.5, 2.932, 19.5, 3.3}, {2.5, 3.3, 19.5, 5.14}},
            .band = {4.404, 4.772}, .labels = {{{u"規格値", {4.404, 4.772}}, {u"性状", {4.772, 5.14}}}},
            .columns = {4.4, pitch}, .headings = std::span(BinderHeadings).first(fraass ? 16 : 15),
            .captions = {3.3, 4.036}, .units = {4.036, 4.436},
            .captionSample = u"針入度", .unitSample = u"0000000", .unitWidth = pitch,
            .cubedColumn = 8, .cubed = {3.936, 4.236},
            .joinedColumn = 10, .joinedTop = 3.65, // 粘 | 度 over 混合 | 締固
            .name = {2.55, 3.3, 4.4, 3.9}, .supplier = {2.5, 3.9, 4.4, 4.5},
            .standard = {4.5, 4.75}, .test = {4.85, 5.1}, .valueWidth = pitch};
    // clang-format on
}

// clang-format off
constexpr std::array<Heading, 6> ModifierHeadings{{
    {u"固形分", u"", 0}, {u"粘度", u"", 1}, {u"ｽﾁﾚﾝ", u"％", 2},
    {u"ｐＨ", u"", 3}, {u"凝固分", u"％", 4}, {u"密度", u"g/cm", 5}}};

const MaterialBlock ModifierBlock{
    .block = {u"【改質剤】", {2.5, 5.508, 10.8, 5.876}, {2.5, 5.876, 10.8, 7.716}},
    .band = {6.944, 7.33}, .labels = {{{u"規格値", {6.944, 7.33}}, {u"性状値", {7.33, 7.716}}}},
    .columns = {4.4, 1.067}, .headings = ModifierHeadings,
    .captions = {5.876, 6.612}, .units = {6.612, 7.012}, .unitSample = u"aaaaaa", .unitWidth = 1.067,
    .cubedColumn = 5, .cubed = {6.512, 6.812},
    .name = {2.5, 5.9, 4.4, 6.4}, .supplier = {2.5, 6.4, 4.4, 7.0},
    .standard = {7.0, 7.3}, .test = {7.4, 7.7}, .valueWidth = 1.06};

// Density and water content, then the gradation at 0.600, 0.300, 0.150 and 0.075 mm.
constexpr std::array<Heading, 6> StonePowderHeadings{{
    {u"密度", u"g/cm", 0}, {u"水分", u"％", 1}, {u"0.600", u"mm", 13, true},
    {u"0.300", u"", 15, true}, {u"0.150", u"", 16, true}, {u"0.075", u"", 17, true}}};

// One standard row serves both powders; each powder has a test row of its own, the
// second one Row below the first.
const MaterialBlock StonePowderBlock{
    .block = {u"【石粉】", {2.5, 7.716, 10.8, 8.084}, {2.5, 8.084, 10.8, 9.924}},
    .band = {8.82, 9.188}, .labels = {{{u"規格値", {8.82, 9.188}}, {nullptr, {}}}}, .rule = 9.556,
    .columns = {4.4, 1.067}, .headings = StonePowderHeadings,
    .captions = {8.084, 8.452}, .units = {8.452, 8.82},
    .captionSample = u"aaaaaa", .unitSample = u"aaaaaa", .unitWidth = 1.067,
    .cubedColumn = 0, .cubed = {8.35, 8.62},
    .standard = {8.82, 9.188}, .test = {9.188, 9.556}, .valueWidth = 1.06};

// The fifth column is the gradation at 0.075 mm; the water content is property 4.
constexpr std::array<Heading, 6> PigmentHeadings{{
    {u"真比重", u"", 0}, {u"ｶｻ比重", u"", 1}, {u"ｐＨ", u"", 2},
    {u"粒子径", u"mm", 3}, {u"75通過", u"％", 17, true}, {u"水分", u"％", 4}}};

const MaterialBlock PigmentBlock{
    .block = {u"【顔料】", {11.0, 7.716, 19.5, 8.084}, {11.0, 8.084, 19.5, 9.924}, 12.9},
    .band = {9.188, 9.556}, .labels = {{{u"規格値", {9.188, 9.556}}, {u"性状値", {9.556, 9.924}}}},
    .columns = {12.9, 1.1}, .headings = PigmentHeadings,
    .captions = {8.084, 8.82}, .units = {8.82, 9.22}, .unitSample = u"aaaaaa", .unitWidth = 1.067,
    .name = {11.0, 8.1, 12.9, 8.7}, .supplier = {11.0, 8.7, 12.9, 9.25},
    .standard = {9.25, 9.5}, .test = {9.6, 9.9}, .valueWidth = 1.1};
// clang-format on

void drawMaterialFrame(SheetSurface &s, const MaterialBlock &m)
{
    const Block &b = m.block;
    drawCaption(s, b);
    drawFrame(s, b);
    s.setPenWidth(pens::Divider);
    s.rect(b.across(m.band));
    drawSeparator(s, b);
    s.setPenWidth(pens::FineGrid);
    if (m.rule)
        s.line(b.frame.x1, *m.rule, b.frame.x2, *m.rule);
    for (const Label &l : m.labels)
        if (l.text)
            s.text(str(l.text), Align::Centre, b.label(l.rows), Pt{9});
    const double pitch = m.columns.pitch;
    const double captionSize = m.captionSample ? fittedSize(s, str(m.captionSample), 9, pitch) : 9;
    const double unitSize = fittedSize(s, str(m.unitSample), 9, m.unitWidth);
    for (int c = 0; c < static_cast<int>(m.headings.size()); ++c) {
        const Heading &h = m.headings[static_cast<size_t>(c)];
        const double x = m.columns.x(c);
        s.text(str(h.caption), Align::Centre, m.columns.cell(c, m.captions), Pt{captionSize});
        s.text(str(h.unit), Align::Centre, m.columns.cell(c, m.units), Pt{unitSize});
        if (c == m.cubedColumn)
            s.text(QStringLiteral("3"), Align::Centre, {x + 0.7, m.cubed.top, x + pitch, m.cubed.bottom}, Pt{5});
        if (c == m.joinedColumn) {
            s.line(x, m.joinedTop, x, b.frame.y2);
            s.line(x - pitch, m.joinedTop, x + pitch, m.joinedTop);
        } else {
            s.line(x, b.frame.y1, x, b.frame.y2);
        }
    }
}

// A material without a name strikes its block through.
void strikeThrough(SheetSurface &s, const Block &b)
{
    s.line(b.frame.x1, b.frame.y2, b.frame.x2, b.frame.y1);
}

// The printed standard and test value of a material's column, and the test's size.
struct MaterialCell {
    QString standard;
    QString test;
    double testSize = 8;
};

// Standard and test value both as range texts, "-" when empty.
MaterialCell rangeCell(const QString &standard, const QString &test)
{
    return {dashIfEmpty(MakeKikakuRangeText(standard)), dashIfEmpty(MakeKikakuRangeText(test))};
}

// The standard (6 pt; left out when `standard` is false) and the test value of column c
// in the row `test`, each fitted to the value width.
void drawCell(SheetSurface &s, const MaterialBlock &m, int c, const MaterialCell &cell, Rows test, bool standard = true)
{
    const double w = m.valueWidth;
    if (standard)
        fitText(s, cell.standard, m.columns.cell(c, m.standard, w), Align::Centre, 6, w);
    fitText(s, cell.test, m.columns.cell(c, test, w), Align::Centre, cell.testSize, w);
}

// The supplier in its box and the cells of every column.
void drawCells(SheetSurface &s, const MaterialBlock &m, const QString &supplier,
               const std::function<MaterialCell(int, const Heading &)> &cellOf)
{
    fitText(s, supplier, m.supplier, Align::Centre, 8, 1.9);
    for (int c = 0; c < static_cast<int>(m.headings.size()); ++c)
        drawCell(s, m, c, cellOf(c, m.headings[static_cast<size_t>(c)]), m.test);
}

// Test values without the dash, but for the bending columns (at 6 pt); the Fraass value
// as stored.
void binderValues(SheetSurface &s, const document::TAsfalt &a, const MaterialBlock &m)
{
    if (a.ZairyoName().isEmpty())
        return;
    fitText(s, a.PrintName, m.name, Align::Left, 8, 1.3);
    drawCells(s, m, a.Nonyusya, [&](int c, const Heading &h) {
        const auto item = static_cast<size_t>(h.item);
        const QString standard = dashIfEmpty(MakeKikakuRangeText(a.Kikakuchi[item]));
        const QString &tested = a.Shikenchi[0][item];
        if (c <= 12)
            return MaterialCell{standard, MakeKikakuRangeText(tested)};
        if (c <= 14)
            return MaterialCell{standard, dashIfEmpty(MakeKikakuRangeText(tested)), 6};
        return MaterialCell{standard, tested};
    });
}

// The modifier and the pigment: name, supplier, and both values as range texts.
template <class Material> void namedMaterialValues(SheetSurface &s, const Material &g, const MaterialBlock &m)
{
    if (g.ZairyoName().isEmpty()) {
        strikeThrough(s, m.block);
        return;
    }
    s.text(g.PrintName, Align::Centre, m.name, Pt{8});
    drawCells(s, m, g.Nonyusya, [&](int, const Heading &h) {
        const auto item = static_cast<size_t>(h.item);
        if constexpr (requires { g.RyudoK; })
            if (h.sieve)
                return rangeCell(g.RyudoK[item], g.RyudoD[item]);
        return rangeCell(g.Kikakuchi[item], g.Shikenchi[item]);
    });
}

// The standard row shows the standard of the first powder that has a name.  A powder's
// row is that of its slot.
void stonePowderValues(SheetSurface &s, const std::array<document::TIshiko, 2> &powders)
{
    const MaterialBlock &m = StonePowderBlock;
    bool standardDrawn = false;
    for (int slot = 0; slot < 2; ++slot) {
        const auto &p = powders[static_cast<size_t>(slot)];
        if (p.ZairyoName().isEmpty())
            continue;
        const Rows row = rowAt(m.test.top, slot);
        s.text(p.PrintName, Align::Centre, m.block.label(row), Pt{8});
        for (int c = 0; c < static_cast<int>(m.headings.size()); ++c) {
            const Heading &h = m.headings[static_cast<size_t>(c)];
            const auto item = static_cast<size_t>(h.item);
            const MaterialCell cell = h.sieve ? rangeCell(p.RyudoK[item], p.RyudoD[item])
                                              : MaterialCell{dashIfEmpty(MakeKikakuRangeText(p.Kikakuchi[item])),
                                                             dashIfEmpty(p.Shikenchi[item])};
            drawCell(s, m, c, cell, row, !standardDrawn);
        }
        standardDrawn = true;
    }
    if (!standardDrawn)
        strikeThrough(s, m.block);
}

// --- new aggregates ---

// A kind of new aggregate: its standard row (the limits drawn in a narrower box inside
// it) and the rows of its slots, one Row each from `firstRow`.
struct AggregateKind {
    const char16_t *label;
    Rows standard;
    Rows limits;
    double firstRow;
    int firstSlot;
    int kubun; // an aggregate of the other kind in these slots is not listed
};

// Eight property columns, then one per sieve, all of one pitch across 15.1 cm.
struct AggregateBlock {
    Block block;
    Rows captions;
    Rows units;
    Rows sieveNames; // under the 粒度 box
    double gridTop;  // grid lines at gridTop + Row × r, r = 0..7
    double nameLeft; // the aggregate's name, across the label column's edge
    double nameRight;
    std::array<AggregateKind, 2> kinds; // fine, coarse
};

// clang-format off
const AggregateBlock Aggregates{
    .block = {u"【新骨材】", {2.5, 9.924, 19.5, 10.292}, {2.5, 10.292, 19.5, 14.708}},
    .captions = {10.292, 11.028}, .units = {11.028, 11.428}, .sieveNames = {10.66, 11.028},
    .gridTop = 12.132, .nameLeft = 2.55, .nameRight = 4.45,
    .kinds = {{{u"細骨材規格", {11.396, 11.764}, {11.5, 11.7}, 11.764, 4, 1},
               {u"粗骨材規格", {12.868, 13.236}, {12.9, 13.2}, 13.236, 0, 0}}}};
// clang-format on

// The test value (and mixture-standard limit) of property columns 2 to 7.
constexpr std::array<int, 6> AggregateItems{0, 1, 3, 4, 5, 6};

Columns aggregateColumns(const SieveColumns &sieves)
{
    return {4.4, 15.1 / (sieves.divisor() + 8)};
}

void aggregateFrame(SheetSurface &s, const SieveColumns &sieves)
{
    const AggregateBlock &a = Aggregates;
    const Block &b = a.block;
    openBlock(s, b);
    s.setPenWidth(pens::FineGrid);

    const Columns columns = aggregateColumns(sieves);
    const double p = columns.pitch;
    const QString dried = OvenDryDensities() ? QStringLiteral("絶乾\\\\密度") : QStringLiteral("表乾\\\\密度");
    const std::array<QString, 8> captions{QStringLiteral("産地"),         QStringLiteral("納入者"),
                                          QStringLiteral("見掛\\\\密度"), dried,
                                          QStringLiteral("吸水率"),       QStringLiteral("安定性"),
                                          QStringLiteral("ロス\\\\減量"), QStringLiteral("細長扁平\\\\石含有量")};
    const double captionSize = fittedSize(s, QStringLiteral("細長扁平"), 10, p);
    const double unitSize = fittedSize(s, QStringLiteral("aaaaaa"), captionSize, p);
    for (int c = 0; c < 8; ++c) {
        s.text(captions[static_cast<size_t>(c)], Align::Centre, columns.cell(c, a.captions), Pt{captionSize});
        if (c >= 4)
            s.text(QStringLiteral("％"), Align::Centre, columns.cell(c, a.units), Pt{unitSize});
        s.line(columns.x(c), b.frame.y1, columns.x(c), b.frame.y2);
    }
    const Box grading{columns.x(8), a.captions.top, b.frame.x2, a.sieveNames.top};
    s.rect(grading);
    s.text(QStringLiteral("粒度"), Align::Centre, grading, Pt{captionSize});

    int c = 8;
    for (const int sieve : sieves) {
        s.text(support::GetFuruiName(sieve + 1), Align::Centre, columns.cell(c, a.sieveNames), Pt{8});
        s.line(columns.x(c), a.sieveNames.top, columns.x(c), b.frame.y2);
        if (c == 8)
            s.text(QStringLiteral("mm"), Align::Centre, columns.cell(c, a.units), Pt{captionSize});
        ++c;
    }

    for (int r = 0; r <= 7; ++r)
        s.line(b.frame.x1, a.gridTop + Row * r, b.frame.x2, a.gridTop + Row * r);
    s.setPenWidth(pens::HeavyRule);
    for (const AggregateKind &kind : a.kinds) {
        s.rect(b.across(kind.standard));
        s.text(str(kind.label), Align::Centre, b.label(kind.standard), Pt{captionSize});
    }
    s.setPenWidth(pens::FineGrid);
}

void aggregateValues(SheetSurface &s, const document::TLumivex &d, const SieveColumns &sieves)
{
    const AggregateBlock &a = Aggregates;
    const Columns columns = aggregateColumns(sieves);
    const double w = columns.pitch - 0.1;
    const QString dash = QStringLiteral("-");
    for (int c = 8; c < 8 + sieves.count(); ++c)
        for (const AggregateKind &kind : a.kinds)
            s.text(dash, Align::Centre, columns.cell(c, kind.standard), Pt{8});
    if (d.KKikaku.Kikakumei() != u"[0]標準") {
        for (size_t k = 0; k < a.kinds.size(); ++k) {
            const AggregateKind &kind = a.kinds[k];
            s.text(dash, Align::Centre, columns.cell(0, kind.standard), Pt{8});
            s.text(dash, Align::Centre, columns.cell(1, kind.standard), Pt{8});
            for (int c = 2; c < 8; ++c) {
                const auto item = static_cast<size_t>(AggregateItems[static_cast<size_t>(c - 2)]);
                fitText(s, dashIfEmpty(MakeKikakuRangeText(d.KKikaku.Kikakuti1[k][item])), columns.cell(c, kind.limits),
                        Align::Centre, 6, w);
            }
        }
    }
    for (int slot = 0; slot < 7; ++slot) {
        const auto &g = d.Shinkotsuzai[static_cast<size_t>(slot)];
        const AggregateKind &kind = a.kinds[slot >= a.kinds[0].firstSlot ? 0 : 1];
        if (g.ZairyoName().isEmpty() || g.Kubun != kind.kubun)
            continue;
        const Rows row = rowAt(kind.firstRow, slot - kind.firstSlot);
        fitText(s, g.Sanchi, columns.cell(0, row), Align::Centre, 8, w);
        fitText(s, g.Nonyusya, columns.cell(1, row), Align::Centre, 8, w);
        fitText(s, g.PrintName, {a.nameLeft, row.top, a.nameRight, row.bottom}, Align::Centre, 8, 1.9);
        const Pt size{fittedSize(s, QStringLiteral("0.000"), 8, w)};
        for (int c = 2; c < 8; ++c)
            s.text(g.Shikenchi[static_cast<size_t>(AggregateItems[static_cast<size_t>(c - 2)])], Align::Centre,
                   columns.cell(c, row), size);
        int c = 8;
        for (const int t : sieves)
            s.text(g.RyudoD[static_cast<size_t>(t)], Align::Centre, columns.cell(c++, row), size);
    }
}

} // namespace

void drawMaterialFrames(SheetSurface &s, const document::TLumivex &d)
{
    s.setPenWidth(pens::ThinRule);
    s.text(QStringLiteral("アスファルト混合物配合設定総括表"), Align::Centre, {2.5, 1.5, 19.5, 1.9}, Pt{12});
    s.text(QStringLiteral("混合物名"), Align::SpreadInMargin, {12.5, 2.25, 15.2, 2.55}, Pt{9});
    s.line(15.2, 2.6, 19.5, 2.6);
    fitText(s, d.PrintName, {15.2, 2.25, 19.5, 2.55}, Align::Centre, 9, 4.3);

    drawMaterialFrame(s, binderBlock(d));
    drawMaterialFrame(s, ModifierBlock);
    drawMaterialFrame(s, StonePowderBlock);
    drawMaterialFrame(s, PigmentBlock);
    aggregateFrame(s, SieveColumns(d.RKikaku));
}

void drawMaterialValues(SheetSurface &s, const document::TLumivex &d)
{
    binderValues(s, d.Asfalt, binderBlock(d));
    namedMaterialValues(s, d.Kai, ModifierBlock);
    stonePowderValues(s, d.Ishiko);
    namedMaterialValues(s, d.Ganryo, PigmentBlock);
    aggregateValues(s, d, SieveColumns(d.RKikaku));
}

} // namespace zv::reports::sokatuhyo_detail
