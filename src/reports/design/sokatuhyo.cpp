#include "reports/design/sokatuhyo.h"

#include "document/lumivex.h"
#include "labtests/marshallsheet.h"
#include "reports/offsetsurface.h"
#include "reports/pens.h"
#include "reports/sheetroutines.h"
#include "reports/sheetsurface.h"
#include "reports/sievecolumns.h"
#include "support/sievetable.h"
#include "support/textvalues.h"
#include "support/usersettings.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace zv::reports {

namespace {

using document::TImrsData;
using platform::FormatFloat;
using platform::SafeStrToFloat;

// The sheet's own origin: a sheet position (u, v) is the report point (u + X0, v + Y0).
// Every position below is a sheet position; each section draws through a surface
// shifted by its origin.
constexpr double X0 = -2.6;
constexpr double UpperY0 = -2.0;  // heading and the material blocks
constexpr double LowerY0 = -4.55; // mix design, Marshall, final site mix, quality tests

constexpr double Row = 0.368; // row pitch of the sheet

// Site mix columns of materials (the thirteenth holds the totals) and quality tests
// that the frames have room for.
constexpr int SiteMixMaterialColumns = 12;
constexpr int QualityTestColumns = 5;

QString dashIfEmpty(const QString &s)
{
    return s.isEmpty() ? QStringLiteral("-") : s;
}

QString str(const char16_t *s)
{
    return QString::fromUtf16(s);
}

// The size, from `from` points down, at which `sample` fits `width`; the surface keeps
// its size.  Rows whose texts share one size are fitted for a sample text.
double sizeFor(SheetSurface &s, const QString &sample, double from, double width)
{
    FontSizeGuard keep(s);
    s.setFontSize(from);
    return s.fitFontSize(sample, width);
}

// A run of rows of a block: from its top to its bottom edge.
struct Rows {
    double top;
    double bottom;
};

// The n-th row of `pitch` of a run that starts at `top`.
Rows rowAt(double top, int n, double pitch = Row)
{
    const double v = top + pitch * n;
    return {v, v + pitch};
}

// Columns of one pitch from a left edge: column c spans left + c × pitch .. + pitch.
struct Columns {
    double left;
    double pitch;

    double x(int c) const { return left + c * pitch; }
    Box cell(int c, Rows r) const { return cell(c, r, pitch); }
    // A cell narrower than the pitch, from the column's left edge.
    Box cell(int c, Rows r, double width) const
    {
        const double u = x(c);
        return {u, r.top, u + width, r.bottom};
    }
    // Columns first to last as one box.
    Box span(int first, int last, Rows r) const { return {x(first), r.top, x(last + 1), r.bottom}; }
};

// A block of the sheet: its caption (9 pt, left aligned) over its frame, and the label
// column (row labels, material names) from the frame's left edge to `labelRight`, where
// the data columns begin.
struct Block {
    const char16_t *caption;
    Box captionBox;
    Box frame;
    double labelRight = 4.4;

    Box label(Rows r) const { return {frame.x1, r.top, labelRight, r.bottom}; }
    Box across(Rows r) const { return {frame.x1, r.top, frame.x2, r.bottom}; }
};

void drawCaption(SheetSurface &s, const Block &b)
{
    s.text(str(b.caption), Align::Left, b.captionBox, Pt{9});
}
void drawFrame(SheetSurface &s, const Block &b)
{
    s.setPenWidth(pens::Frame);
    s.rect(b.frame);
}
// The line between the label column and the data columns.
void drawSeparator(SheetSurface &s, const Block &b)
{
    s.line(b.labelRight, b.frame.y1, b.labelRight, b.frame.y2);
}
// A material block without its material is struck through.
void strikeThrough(SheetSurface &s, const Block &b)
{
    s.line(b.frame.x1, b.frame.y2, b.frame.x2, b.frame.y1);
}

// A row label in the label column.
struct Label {
    const char16_t *text;
    Rows rows;
};

// --- the material blocks (binder, modifier, stone powder, pigment) ---

// A property column of a material block: caption, unit, and the material's entry it
// shows (a property, or a sieve of the material's gradation).
struct Heading {
    const char16_t *caption;
    const char16_t *unit;
    int item;
    bool sieve = false;
};

// A material block: a band for the standards across the frame, row labels at 9 pt,
// and over each property column its caption and unit; the values go into the standard
// and the test row, `valueWidth` wide from each column's left edge.
struct MaterialBlock {
    Block block;
    Rows band;
    std::array<Label, 2> labels;
    std::optional<double> rule; // a grid line across the frame between two rows
    Columns columns;
    std::span<const Heading> headings;
    Rows captions;
    Rows units;
    const char16_t *captionSample; // captions fitted to the pitch for it; 9 pt without one
    const char16_t *unitSample;    // units fitted to `unitWidth` for it
    double unitWidth;
    int cubedColumn; // the density column, whose unit "g/cm" gets a raised "3"
    Rows cubed;
    Box name;
    Box supplier;
    Rows standard;
    Rows test;
    double valueWidth;
    int joinedColumn = -1; // a column whose caption shares its upper line with the one before
    double joinedTop = 0;
};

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
    const double captionSize = m.captionSample ? sizeFor(s, str(m.captionSample), 9, pitch) : 9;
    const double unitSize = sizeFor(s, str(m.unitSample), 9, m.unitWidth);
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

// The printed standard and test value of a material's column, and the test's size.
struct MaterialCell {
    QString standard;
    QString test;
    double testSize = 8;
};

// The standard (6 pt, unless `standard` is false) and the test value of column c in the
// test row, each fitted to the value width.
void drawMaterialCell(SheetSurface &s, const MaterialBlock &m, int c, const MaterialCell &cell, Rows test,
                      bool standard = true)
{
    const double w = m.valueWidth;
    if (standard)
        fitText(s, cell.standard, m.columns.cell(c, m.standard, w), Align::Centre, 6, w);
    fitText(s, cell.test, m.columns.cell(c, test, w), Align::Centre, cell.testSize, w);
}

// The material's supplier in its box and its cells, column by column.
void drawMaterialValues(SheetSurface &s, const MaterialBlock &m, const QString &supplier,
                        const std::function<MaterialCell(int, const Heading &)> &cellOf)
{
    fitText(s, supplier, m.supplier, Align::Centre, 8, 1.9);
    for (int c = 0; c < static_cast<int>(m.headings.size()); ++c)
        drawMaterialCell(s, m, c, cellOf(c, m.headings[static_cast<size_t>(c)]), m.test);
}

// The binder's columns: the bending columns show their property 16 and 17, the Fraass
// column (only when the binder has a Fraass value) property 14.
constexpr std::array<Heading, 16> BinderHeadings{{
    {u"針入度", u"1/10mm", 0},
    {u"軟化点", u"℃", 1},
    {u"伸度", u"cm", 2},
    {u"蒸発\\\\針比", u"％", 3},
    {u"薄膜\\\\変化", u"％", 4},
    {u"薄膜\\\\針入", u"", 5},
    {u"可溶分", u"％", 6},
    {u"引火点", u"℃", 7},
    {u"密度", u"g/cm", 8},
    {u"粘\\\\混合", u"℃", 9},
    {u"度\\\\締固", u"℃", 10},
    {u"ﾀﾌﾈｽ", u"kN・m", 11},
    {u"ﾃﾅｼﾃｨ", u"kN・m", 12},
    {u"曲げ\\\\仕事量", u"kPa", 16},
    {u"曲げ\\\\ｽﾃｨﾌﾈｽ", u"MPa", 17},
    {u"ﾌﾗｰｽ\\\\脆化点", u"℃", 14},
}};

// Sixteen columns of 0.944 when the binder has a Fraass value in either test set,
// else fifteen of 1.007.
MaterialBlock binderBlock(const document::TLumivex &d)
{
    const bool fraass = !d.Asfalt.Shikenchi[0][14].isEmpty() || !d.Asfalt.Shikenchi[1][14].isEmpty();
    const double pitch = fraass ? 0.944 : 1.007;
    return {
        .block = {u"【使用瀝青材】", {2.5, 2.932, 19.5, 3.3}, {2.5, 3.3, 19.5, 5.14}},
        .band = {4.404, 4.772},
        .labels = {{{u"規格値", {4.404, 4.772}}, {u"性状", {4.772, 5.14}}}},
        .rule = std::nullopt,
        .columns = {4.4, pitch},
        .headings = std::span(BinderHeadings).first(fraass ? 16 : 15),
        .captions = {3.3, 4.036},
        .units = {4.036, 4.436},
        .captionSample = u"針入度",
        .unitSample = u"0000000",
        .unitWidth = pitch,
        .cubedColumn = 8,
        .cubed = {3.936, 4.236},
        .name = {2.55, 3.3, 4.4, 3.9},
        .supplier = {2.5, 3.9, 4.4, 4.5},
        .standard = {4.5, 4.75},
        .test = {4.85, 5.1},
        .valueWidth = pitch,
        .joinedColumn = 10, // 粘 | 度 over 混合 | 締固
        .joinedTop = 3.65,
    };
}

constexpr std::array<Heading, 6> ModifierHeadings{{
    {u"固形分", u"", 0},
    {u"粘度", u"", 1},
    {u"ｽﾁﾚﾝ", u"％", 2},
    {u"ｐＨ", u"", 3},
    {u"凝固分", u"％", 4},
    {u"密度", u"g/cm", 5},
}};

const MaterialBlock ModifierBlock{
    .block = {u"【改質剤】", {2.5, 5.508, 10.8, 5.876}, {2.5, 5.876, 10.8, 7.716}},
    .band = {6.944, 7.33},
    .labels = {{{u"規格値", {6.944, 7.33}}, {u"性状値", {7.33, 7.716}}}},
    .rule = std::nullopt,
    .columns = {4.4, 1.067},
    .headings = ModifierHeadings,
    .captions = {5.876, 6.612},
    .units = {6.612, 7.012},
    .captionSample = nullptr,
    .unitSample = u"aaaaaa",
    .unitWidth = 1.067,
    .cubedColumn = 5,
    .cubed = {6.512, 6.812},
    .name = {2.5, 5.9, 4.4, 6.4},
    .supplier = {2.5, 6.4, 4.4, 7.0},
    .standard = {7.0, 7.3},
    .test = {7.4, 7.7},
    .valueWidth = 1.06,
};

// Density and water content, then the gradation at 0.600, 0.300, 0.150 and 0.075 mm.
constexpr std::array<Heading, 6> StonePowderHeadings{{
    {u"密度", u"g/cm", 0},
    {u"水分", u"％", 1},
    {u"0.600", u"mm", 13, true},
    {u"0.300", u"", 15, true},
    {u"0.150", u"", 16, true},
    {u"0.075", u"", 17, true},
}};

// One standard row serves both powders; each powder has a test row of its own, the
// second one Row lower.
const MaterialBlock StonePowderBlock{
    .block = {u"【石粉】", {2.5, 7.716, 10.8, 8.084}, {2.5, 8.084, 10.8, 9.924}},
    .band = {8.82, 9.188},
    .labels = {{{u"規格値", {8.82, 9.188}}, {nullptr, {}}}},
    .rule = 9.556,
    .columns = {4.4, 1.067},
    .headings = StonePowderHeadings,
    .captions = {8.084, 8.452},
    .units = {8.452, 8.82},
    .captionSample = u"aaaaaa",
    .unitSample = u"aaaaaa",
    .unitWidth = 1.067,
    .cubedColumn = 0,
    .cubed = {8.35, 8.62},
    .name = {},
    .supplier = {},
    .standard = {8.82, 9.188},
    .test = {9.188, 9.556},
    .valueWidth = 1.06,
};

// The pigment's fifth column is the gradation at 0.075 mm; its water content is
// property 4.
constexpr std::array<Heading, 6> PigmentHeadings{{
    {u"真比重", u"", 0},
    {u"ｶｻ比重", u"", 1},
    {u"ｐＨ", u"", 2},
    {u"粒子径", u"mm", 3},
    {u"75通過", u"％", 17, true},
    {u"水分", u"％", 4},
}};

const MaterialBlock PigmentBlock{
    .block = {u"【顔料】", {11.0, 7.716, 19.5, 8.084}, {11.0, 8.084, 19.5, 9.924}, 12.9},
    .band = {9.188, 9.556},
    .labels = {{{u"規格値", {9.188, 9.556}}, {u"性状値", {9.556, 9.924}}}},
    .rule = std::nullopt,
    .columns = {12.9, 1.1},
    .headings = PigmentHeadings,
    .captions = {8.084, 8.82},
    .units = {8.82, 9.22},
    .captionSample = nullptr,
    .unitSample = u"aaaaaa",
    .unitWidth = 1.067,
    .cubedColumn = -1,
    .cubed = {},
    .name = {11.0, 8.1, 12.9, 8.7},
    .supplier = {11.0, 8.7, 12.9, 9.25},
    .standard = {9.25, 9.5},
    .test = {9.6, 9.9},
    .valueWidth = 1.1,
};

// Standard and test value both as range texts, "-" when empty.
MaterialCell rangeCell(const QString &standard, const QString &test)
{
    return {dashIfEmpty(MakeKikakuRangeText(standard)), dashIfEmpty(MakeKikakuRangeText(test))};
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
    int kubun; // an aggregate of another kind in these slots is not listed
};

// Eight property columns, then one per sieve, all of one pitch.
struct AggregateBlock {
    Block block;
    Rows captions;
    Rows units;
    Rows sieveNames; // under the 粒度 box
    double gridTop;  // grid lines at gridTop + Row × r, r = 0..7
    double nameLeft; // the aggregate's name, across the label column's edge
    double nameRight;
    std::array<AggregateKind, 2> kinds;
};

const AggregateBlock Aggregates{
    .block = {u"【新骨材】", {2.5, 9.924, 19.5, 10.292}, {2.5, 10.292, 19.5, 14.708}},
    .captions = {10.292, 11.028},
    .units = {11.028, 11.428},
    .sieveNames = {10.66, 11.028},
    .gridTop = 12.132,
    .nameLeft = 2.55,
    .nameRight = 4.45,
    .kinds = {{{u"細骨材規格", {11.396, 11.764}, {11.5, 11.7}, 11.764, 4, 1},
               {u"粗骨材規格", {12.868, 13.236}, {12.9, 13.2}, 13.236, 0, 0}}},
};

// The test value (and mixture-standard limit) of property columns 2 to 7.
constexpr std::array<int, 6> AggregateItems{0, 1, 3, 4, 5, 6};

// --- mix design ---

// A row of values: its label, the row and the box its values are drawn in.
struct ValueRow {
    const char16_t *label;
    Rows rows;
    Rows text;
};

// The laboratory mix (17 columns under their material groups), the combined gradations
// and the hot-bin gradations (sieve columns from gradationLeft, six bin rows).
struct MixDesignBlock {
    Block block;
    Rows head; // 室内配合表
    Rows groups;
    Columns lab;
    ValueRow names;
    ValueRow aggregate;
    ValueRow whole;
    Rows gradation;
    Rows hotBins;
    double binPitch;
    double gradationLeft;
    double gradationWidth; // shared by the sieve columns of the gradation standard
    std::array<ValueRow, 4> gradationRows;
};

const MixDesignBlock MixDesign{
    .block = {u"【配合設計】", {2.5, 17.284, 19.5, 17.652}, {2.5, 17.652, 19.5, 22.436}},
    .head = {17.652, 18.388},
    .groups = {17.652, 18.02},
    .lab = {4.4, 15.1 / 17},
    .names = {nullptr, {18.02, 18.388}, {18.05, 18.35}},
    .aggregate = {u"骨材配合", {18.388, 18.756}, {18.425, 18.725}},
    .whole = {u"全配合", {18.756, 19.124}, {18.8, 19.1}},
    .gradation = {19.124, 20.596},
    .hotBins = {20.596, 22.436},
    .binPitch = 1.84 / 6,
    .gradationLeft = 5.9,
    .gradationWidth = 13.6,
    .gradationRows = {{{u"フルイ目", {19.124, 19.492}, {}},
                       {u"粒度規格", {19.492, 19.86}, {19.55, 19.85}},
                       {u"室内配合", {19.86, 20.228}, {19.925, 20.225}},
                       {u"現場配合", {20.228, 20.596}, {20.3, 20.6}}}},
};

// Material groups over the laboratory mix columns, first to last.
struct LabGroup {
    const char16_t *name;
    int first;
    int last;
};
constexpr std::array<LabGroup, 6> LabGroups{{
    {u"瀝青材", 0, 3},
    {u"石粉", 4, 6},
    {u"細骨材", 7, 9},
    {u"粗骨材", 10, 13},
    {u"再生骨材", 14, 15},
    {u"合計", 16, 16},
}};
constexpr int LabTotalColumn = 16;

// --- Marshall ---

// One column of the Marshall block.
struct MarshallColumn {
    QString caption;
    bool density = false;
    QString standard;                                         // the standard row's text before the dash fallback
    std::function<QString(int standard, int immersed)> value; // the value of a laboratory or plant row
};

// Columns of one pitch across the data width (15.1 cm) as many as the design shows.
struct MarshallBlock {
    Block block;
    Rows head;      // the two-line captions; no grid line crosses them
    double gridTop; // grid lines at gridTop + Row × r, r = 1..3
    std::array<Label, 3> rows;
    Rows cubed; // the raised "3" of the density captions
};

const MarshallBlock Marshall{
    .block = {u"【マーシャル試験性状値】", {2.5, 22.804, 19.5, 23.172}, {2.5, 23.172, 19.5, 25.012}},
    .head = {23.172, 23.908},
    .gridTop = 23.54,
    .rows = {{{u"基準値", {23.908, 24.276}}, {u"室内", {24.276, 24.644}}, {u"プラント", {24.644, 25.012}}}},
    .cubed = {23.44, 23.77},
};

// --- final site mix ---

// Material columns and the totals column; five rows of Row from firstRow.
struct SiteMixBlock {
    Block block;
    Rows head;
    Columns columns;
    double firstRow;
    std::array<const char16_t *, 5> labels;
};

const SiteMixBlock SiteMix{
    .block = {u"【最終現場配合表】", {2.5, 25.012, 19.5, 25.38}, {2.5, 25.38, 19.5, 27.956}},
    .head = {25.38, 26.116},
    .columns = {4.4, 15.1 / 13},
    .firstRow = 26.116,
    .labels = {u"骨材率(A)%", u"骨材率(B)%", u"全配合率 %", u"計量重量Kg", u"記録重量Kg"},
};
constexpr int SiteMixTotalColumn = 12;

// --- quality tests ---

// One column of 3 cm per test that has a result.
struct QualityBlock {
    Block block;
    Label names;
    Label standard;
    Label value;
    Columns columns;
};

const QualityBlock Quality{
    .block = {u"【品質・性能試験】", {2.5, 28.0, 19.5, 28.35}, {2.5, 28.35, 19.5, 29.4}},
    .names = {u"試験項目", {28.35, 28.7}},
    .standard = {u"規格･基準値", {28.7, 29.05}},
    .value = {u"性状値", {29.05, 29.4}},
    .columns = {4.4, 3.0},
};

// --- the sheet ---

class SokatuHyo {
public:
    explicit SokatuHyo(ReportRun &r) : R(r), D(r.Doc), H(r.Doc.IHaigosekkei), sieves(r.Doc.RKikaku) {}

    // The frames of all blocks first, then their values.
    void draw()
    {
        R.PL.setFontName(R.Ctx.Fontmei);
        R.PL.setPenStyle(platform::PenStyle::Solid);
        OffsetSurface upper(R.PL, X0, UpperY0);
        OffsetSurface lower(R.PL, X0, LowerY0);
        const MaterialBlock binder = binderBlock(D);
        heading(upper);
        drawMaterialFrame(upper, binder);
        drawMaterialFrame(upper, ModifierBlock);
        drawMaterialFrame(upper, StonePowderBlock);
        drawMaterialFrame(upper, PigmentBlock);
        aggregateFrame(upper);
        mixDesignFrame(lower);
        marshallFrame(lower);
        siteMixFrame(lower);
        qualityFrame(lower);
        binderValues(upper, binder);
        modifierValues(upper);
        stonePowderValues(upper);
        pigmentValues(upper);
        aggregateValues(upper);
        labMixValues(lower);
        gradationValues(lower);
        hotBinValues(lower);
        marshallValues(lower);
        siteMixValues(lower);
        qualityValues(lower);
    }

private:
    ReportRun &R;
    const document::TLumivex &D;
    const document::TIHaigoSekkei &H;
    const SieveColumns sieves;

    // Working values of the value pass: the laboratory mix sums and the final site mix
    // row totals.
    double labAggregateSum = 0;
    double labWholeSum = 0;
    std::array<double, 5> siteTotals{};

    // A number aligned on its decimal point in the box, from 8 pt fitted to `width`.
    // The point stands at the box's middle; the halves are fitted inside `width`, so a
    // long number keeps clear of the cell's lines.
    void decimal(SheetSurface &s, const QString &text, double width, const Box &box) const
    {
        if (text.isEmpty())
            return;
        FontSizeGuard keep(s);
        s.setFontSize(sizeFor(s, text, 8, width));
        const double inset = std::max(0.0, (box.width() - width) / 2);
        ReportRun section{s, D, R.Ctx};
        PrintStringKetaSoroe(section, box.x1 + inset, box.y1, box.x2 - inset, box.y2, text);
    }

    void heading(SheetSurface &s) const
    {
        s.setPenWidth(pens::ThinRule);
        s.text(QStringLiteral("アスファルト混合物配合設定総括表"), Align::Centre, {2.5, 1.5, 19.5, 1.9}, Pt{12});
        s.text(QStringLiteral("混合物名"), Align::SpreadInMargin, {12.5, 2.25, 15.2, 2.55}, Pt{9});
        s.line(15.2, 2.6, 19.5, 2.6);
        fitText(s, D.PrintName, {15.2, 2.25, 19.5, 2.55}, Align::Centre, 9, 4.3);
    }

    // --- material values ---

    void binderValues(SheetSurface &s, const MaterialBlock &m) const
    {
        const auto &a = D.Asfalt;
        if (a.ZairyoName().isEmpty())
            return;
        fitText(s, a.PrintName, m.name, Align::Left, 8, 1.3);
        // Test values without the dash, but for the bending columns (at 6 pt); the Fraass
        // value as stored.
        drawMaterialValues(s, m, a.Nonyusya, [&](int c, const Heading &h) {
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

    void modifierValues(SheetSurface &s) const
    {
        const MaterialBlock &m = ModifierBlock;
        const auto &k = D.Kai;
        if (k.ZairyoName().isEmpty()) {
            strikeThrough(s, m.block);
            return;
        }
        s.text(k.PrintName, Align::Centre, m.name, Pt{8});
        drawMaterialValues(s, m, k.Nonyusya, [&](int, const Heading &h) {
            const auto item = static_cast<size_t>(h.item);
            return rangeCell(k.Kikakuchi[item], k.Shikenchi[item]);
        });
    }

    // One standard row serves both powders: it shows the standard of the first powder
    // that has a name.  A powder's row is that of its slot.
    void stonePowderValues(SheetSurface &s) const
    {
        const MaterialBlock &m = StonePowderBlock;
        bool standardDrawn = false;
        for (int slot = 0; slot < 2; ++slot) {
            const auto &p = D.Ishiko[static_cast<size_t>(slot)];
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
                drawMaterialCell(s, m, c, cell, row, !standardDrawn);
            }
            standardDrawn = true;
        }
        if (!standardDrawn)
            strikeThrough(s, m.block);
    }

    void pigmentValues(SheetSurface &s) const
    {
        const MaterialBlock &m = PigmentBlock;
        const auto &g = D.Ganryo;
        if (g.ZairyoName().isEmpty()) {
            strikeThrough(s, m.block);
            return;
        }
        s.text(g.PrintName, Align::Centre, m.name, Pt{8});
        drawMaterialValues(s, m, g.Nonyusya, [&](int, const Heading &h) {
            const auto item = static_cast<size_t>(h.item);
            return h.sieve ? rangeCell(g.RyudoK[item], g.RyudoD[item])
                           : rangeCell(g.Kikakuchi[item], g.Shikenchi[item]);
        });
    }

    // --- new aggregates ---

    Columns aggregateColumns() const { return {4.4, 15.1 / (sieves.divisor() + 8)}; }

    void aggregateFrame(SheetSurface &s) const
    {
        const AggregateBlock &a = Aggregates;
        const Block &b = a.block;
        drawCaption(s, b);
        drawFrame(s, b);
        s.setPenWidth(pens::Divider);
        drawSeparator(s, b);
        s.setPenWidth(pens::FineGrid);

        const Columns columns = aggregateColumns();
        const double p = columns.pitch;
        const QString dried = support::ReadRegString(QStringLiteral("PMA_Saiyomitudo")) == u"true"
                                  ? QStringLiteral("絶乾\\\\密度")
                                  : QStringLiteral("表乾\\\\密度");
        const std::array<QString, 8> captions{QStringLiteral("産地"),         QStringLiteral("納入者"),
                                              QStringLiteral("見掛\\\\密度"), dried,
                                              QStringLiteral("吸水率"),       QStringLiteral("安定性"),
                                              QStringLiteral("ロス\\\\減量"), QStringLiteral("細長扁平\\\\石含有量")};
        const double captionSize = sizeFor(s, QStringLiteral("細長扁平"), 10, p);
        const double unitSize = sizeFor(s, QStringLiteral("aaaaaa"), captionSize, p);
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

    void aggregateValues(SheetSurface &s) const
    {
        const AggregateBlock &a = Aggregates;
        const Columns columns = aggregateColumns();
        const double w = columns.pitch - 0.1;
        const QString dash = QStringLiteral("-");
        for (int c = 8; c < 8 + sieves.count(); ++c)
            for (const AggregateKind &kind : a.kinds)
                s.text(dash, Align::Centre, columns.cell(c, kind.standard), Pt{8});
        if (D.KKikaku.Kikakumei() != u"[0]標準") {
            for (size_t k = 0; k < a.kinds.size(); ++k) {
                const AggregateKind &kind = a.kinds[k];
                s.text(dash, Align::Centre, columns.cell(0, kind.standard), Pt{8});
                s.text(dash, Align::Centre, columns.cell(1, kind.standard), Pt{8});
                for (int c = 2; c < 8; ++c) {
                    const auto item = static_cast<size_t>(AggregateItems[static_cast<size_t>(c - 2)]);
                    fitText(s, dashIfEmpty(MakeKikakuRangeText(D.KKikaku.Kikakuti1[k][item])),
                            columns.cell(c, kind.limits), Align::Centre, 6, w);
                }
            }
        }
        for (int slot = 0; slot < 7; ++slot) {
            const auto &g = D.Shinkotsuzai[static_cast<size_t>(slot)];
            const AggregateKind &kind = a.kinds[slot >= a.kinds[0].firstSlot ? 0 : 1];
            if (g.ZairyoName().isEmpty() || g.Kubun != kind.kubun)
                continue;
            const Rows row = rowAt(kind.firstRow, slot - kind.firstSlot);
            fitText(s, g.Sanchi, columns.cell(0, row), Align::Centre, 8, w);
            fitText(s, g.Nonyusya, columns.cell(1, row), Align::Centre, 8, w);
            fitText(s, g.PrintName, {a.nameLeft, row.top, a.nameRight, row.bottom}, Align::Centre, 8, 1.9);
            const Pt size{sizeFor(s, QStringLiteral("0.000"), 8, w)};
            for (int c = 2; c < 8; ++c)
                s.text(g.Shikenchi[static_cast<size_t>(AggregateItems[static_cast<size_t>(c - 2)])], Align::Centre,
                       columns.cell(c, row), size);
            int c = 8;
            for (const int t : sieves)
                s.text(g.RyudoD[static_cast<size_t>(t)], Align::Centre, columns.cell(c++, row), size);
        }
    }

    // --- mix design ---

    Columns gradationColumns() const { return {MixDesign.gradationLeft, MixDesign.gradationWidth / sieves.divisor()}; }

    void mixDesignFrame(SheetSurface &s) const
    {
        const MixDesignBlock &m = MixDesign;
        const Block &b = m.block;
        const Columns &lab = m.lab;
        drawCaption(s, b);
        s.setPenWidth(pens::FineGrid);
        for (int r = 0; r <= 6; ++r)
            s.line(lab.left, m.names.rows.top + Row * r, b.frame.x2, m.names.rows.top + Row * r);
        for (int r = 0; r <= 5; ++r)
            s.line(lab.left, rowAt(m.hotBins.top, r, m.binPitch).top, b.frame.x2,
                   rowAt(m.hotBins.top, r, m.binPitch).top);
        for (int c = 0; c <= LabTotalColumn + 1; ++c)
            s.line(lab.x(c), m.names.rows.top, lab.x(c), m.whole.rows.bottom);
        for (const LabGroup &g : LabGroups) {
            s.rect(lab.span(g.first, g.last, m.groups));
            s.text(str(g.name), Align::Centre, lab.span(g.first, g.last, m.groups), Pt{9});
        }
        drawFrame(s, b);
        s.setPenWidth(pens::HeavyRule);
        s.rect(b.across(m.head));
        drawSeparator(s, b);
        s.setPenWidth(pens::FineGrid);
        s.text(QStringLiteral("室内配合表"), Align::Centre, b.label(m.head), Pt{9});
        for (const ValueRow *r : {&m.aggregate, &m.whole})
            s.text(str(r->label), Align::Centre, b.label(r->rows), Pt{9});
        s.text(QStringLiteral("合成粒度"), Align::Centre, b.label(m.gradation), Pt{9});
        s.text(QStringLiteral("ﾎｯﾄﾋﾞﾝ粒度"), Align::Centre, b.label(m.hotBins), Pt{9});
        s.line(b.frame.x1, m.whole.rows.top, b.labelRight, m.whole.rows.top);
        s.line(m.gradationLeft, m.gradation.top, m.gradationLeft, m.hotBins.bottom);
        s.rect(b.across(m.gradation));
        s.rect(b.across(m.hotBins));
        const Rows &sieveNames = m.gradationRows[0].rows;
        s.rect(b.labelRight, sieveNames.top, b.frame.x2, sieveNames.bottom);
        for (const ValueRow &r : m.gradationRows)
            s.text(str(r.label), Align::Centre, {b.labelRight, r.rows.top, m.gradationLeft, r.rows.bottom}, Pt{8});

        const Columns q = gradationColumns();
        int k = 0;
        for (const int sieve : sieves) {
            s.text(support::GetFuruiName(sieve + 1), Align::Centre, q.span(k, k, sieveNames), Pt{8});
            s.line(q.x(k), m.gradation.top, q.x(k), m.hotBins.bottom);
            ++k;
        }
    }

    // One column of the laboratory mix: the name, the aggregate proportion and the
    // whole-mix proportion, each added to its sum.
    void labMixColumn(SheetSurface &s, int c, const QString &name, const QString &aggregate, const QString &whole,
                      bool aligned)
    {
        const Columns &lab = MixDesign.lab;
        const double w = lab.pitch - 0.1;
        const Box aggregateBox = lab.cell(c, MixDesign.aggregate.text);
        const Box wholeBox = lab.cell(c, MixDesign.whole.text);
        fitText(s, name, lab.cell(c, MixDesign.names.text), Align::Centre, 8, w);
        if (aligned) {
            decimal(s, aggregate, w, aggregateBox);
            decimal(s, whole, w, wholeBox);
        } else {
            fitText(s, aggregate, aggregateBox, Align::Centre, 8, w);
            fitText(s, whole, wholeBox, Align::Centre, 8, w);
        }
        labAggregateSum += SafeStrToFloat(aggregate);
        labWholeSum += SafeStrToFloat(whole);
    }

    // Every aggregate column of the design holding the material fills the next column
    // of its group, as long as the group has room.
    void labMixMaterial(SheetSurface &s, const document::TZairyo &m, int firstColumn, int lastColumn, int &used)
    {
        if (m.ZairyoName().isEmpty())
            return;
        for (int a = 0; a < document::AggregateColumns; ++a) {
            if (H.KotsuzaiName[static_cast<size_t>(a)] != m.ZairyoName())
                continue;
            if (firstColumn + used > lastColumn)
                return;
            labMixColumn(s, firstColumn + used, m.PrintName, H.SaiyoHaigoritu[static_cast<size_t>(a)],
                         H.SaiyoHaigorituUti[static_cast<size_t>(a)], true);
            ++used;
        }
    }

    void labMixValues(SheetSurface &s)
    {
        labAggregateSum = 0;
        labWholeSum = 0;
        const QString dash = QStringLiteral("－");
        const double binder = SafeStrToFloat(H.SekkeiAsRyo);
        const double modifierRate = SafeStrToFloat(H.KaisituzaiKonNyuRitu);
        const bool modifier = !D.Kai.ZairyoName().isEmpty();
        int c = 0;
        if (!D.Asfalt.ZairyoName().isEmpty()) {
            const QString share = modifier ? FormatFloat(QStringLiteral("0.000"),
                                                         support::RoundKeta(3, binder * (1 - modifierRate / 100)))
                                           : H.SekkeiAsRyo;
            labMixColumn(s, c++, QStringLiteral("新アス"), dash, share, false);
        }
        if (modifier)
            labMixColumn(s, c, D.Kai.PrintName, dash,
                         FormatFloat(QStringLiteral("0.000"), support::RoundKeta(3, binder * modifierRate / 100)),
                         false);

        int powders = 0;
        labMixMaterial(s, D.Ishiko[0], 4, 6, powders);
        labMixMaterial(s, D.Ishiko[1], 4, 6, powders);
        labMixMaterial(s, D.Ganryo, 4, 6, powders);
        int fine = 0;
        for (int slot = 4; slot <= 6; ++slot)
            labMixMaterial(s, D.Shinkotsuzai[static_cast<size_t>(slot)], 7, 9, fine);
        int coarse = 0;
        for (int slot = 0; slot <= 3; ++slot)
            labMixMaterial(s, D.Shinkotsuzai[static_cast<size_t>(slot)], 10, 13, coarse);

        const Columns &lab = MixDesign.lab;
        if (labAggregateSum > 0)
            fitText(s, FormatFloat(QStringLiteral("0.0"), labAggregateSum),
                    lab.cell(LabTotalColumn, MixDesign.aggregate.text), Align::Centre, 8, lab.pitch - 0.1);
        if (labWholeSum > 0)
            fitText(s, FormatFloat(QStringLiteral("0.0"), labWholeSum), lab.cell(LabTotalColumn, MixDesign.whole.text),
                    Align::Centre, 8, lab.pitch - 0.1);
    }

    void gradationValues(SheetSurface &s) const
    {
        const auto &[names, standard, lab, site] = MixDesign.gradationRows;
        const Columns q = gradationColumns();
        int k = -1;
        for (const int sieve : sieves) {
            ++k;
            if (sieve >= 18) // the pan has no gradation value
                continue;
            const auto e = static_cast<size_t>(sieve);
            fitText(s, MakeKikakuRangeText(D.RKikaku.Kikakuchi[e]), q.cell(k, standard.text), Align::Centre, 8,
                    q.pitch - 0.1);
            decimal(s, H.SaiyoGoseiRyudo[e], q.pitch - 0.1, q.cell(k, lab.text));
            decimal(s, H.HotBinGoseiRyudo[e], q.pitch - 0.1, q.cell(k, site.text));
        }
    }

    // A plant bin's row shows every hot bin of its name; a bin without a name shows
    // nothing.
    void hotBinValues(SheetSurface &s) const
    {
        const MixDesignBlock &m = MixDesign;
        const Columns q = gradationColumns();
        for (int b = 0; b < 6; ++b) {
            const QString &bin = D.Plant.BinName[0][static_cast<size_t>(b)];
            if (bin.isEmpty())
                continue;
            const Rows row = rowAt(m.hotBins.top, b, m.binPitch);
            for (int j = 0; j < document::AggregateColumns; ++j) {
                if (H.HotBinName[static_cast<size_t>(j)] != bin)
                    continue;
                fitText(s, H.HotBinName[static_cast<size_t>(j)],
                        {m.block.labelRight, row.top, m.gradationLeft, row.bottom}, Align::Centre, 8, q.pitch - 0.1);
                int k = -1;
                for (const int sieve : sieves) {
                    ++k;
                    if (sieve >= 18)
                        continue;
                    decimal(s, H.HotBinRyudo[static_cast<size_t>(j)][static_cast<size_t>(sieve)], q.pitch - 0.1,
                            q.cell(k, row));
                }
            }
        }
    }

    // --- Marshall ---

    std::vector<MarshallColumn> marshallColumns() const
    {
        const auto &k2 = D.KKikaku.Kikakuti2;
        const auto rec = [this](int i) -> const TImrsData & { return H.Mrs_Data[static_cast<size_t>(i)]; };
        std::vector<MarshallColumn> columns;
        const auto field = [&](const char16_t *caption, QString standard, QString TImrsData::*member,
                               bool density = false) {
            columns.push_back({QString::fromUtf16(caption), density, std::move(standard),
                               [rec, member](int n, int) { return rec(n).*member; }});
        };
        const bool both = H.Mrs_Nogisu && H.Mrs_Renzoku;
        field(u"ｱｽﾌｧﾙﾄ量\\\\％", QString(), &TImrsData::AsRyo);
        field(u"実際密度\\\\g/㎝", MakeKikakuRangeText(k2[0]), &TImrsData::HeikinMitsudo, true);
        columns.push_back({QStringLiteral("理論密度\\\\g/㎝"), true, QString(),
                           [this](int, int) { return H.RironSaidaiMitsudo[3]; }});
        field(u"ｱｽ容積率\\\\％", QString(), &TImrsData::AsYosekiRitsu);
        field(u"空隙率\\\\％", MakeKikakuRangeText(k2[1]), &TImrsData::KugekiRitsu);
        if (both) {
            field(u"連続空隙率\\\\％", QString(), &TImrsData::HeikinRenzokuKugekiRitsu);
            field(u"独立空隙率\\\\％", QString(), &TImrsData::HeikinTandokuKugekiRitsu);
        }
        field(u"間隙率\\\\％", QString(), &TImrsData::KangekiRitsu);
        field(u"飽和度\\\\％", MakeKikakuRangeText(k2[2]), &TImrsData::Howado);
        field(u"安定度\\\\kN", MakeKikakuRangeText(k2[3]), &TImrsData::HeikinAnteido);
        field(u"フロー値\\\\1/100㎝", MakeKikakuRangeText(k2[4]), &TImrsData::HeikinFllow);
        if (!H.ZanryuAnteidoHide) {
            columns.push_back(
                {QStringLiteral("残留安定度\\\\％"), false, MakeKikakuRangeText(k2[6]), [rec](int n, int w) {
                     return labtests::ResidualStabilityText(rec(n).HeikinAnteido, rec(w).HeikinAnteido);
                 }});
        }
        return columns;
    }

    static Columns marshallPitch(const std::vector<MarshallColumn> &columns)
    {
        return {4.4, 15.1 / static_cast<double>(columns.size())};
    }

    void marshallFrame(SheetSurface &s) const
    {
        const MarshallBlock &m = Marshall;
        const Block &b = m.block;
        drawCaption(s, b);
        drawFrame(s, b);
        s.setPenWidth(pens::Divider);
        drawSeparator(s, b);
        s.rect(b.across(m.head));
        s.setPenWidth(pens::FineGrid);
        for (int r = 1; r <= 3; ++r)
            s.line(b.frame.x1, m.gridTop + Row * r, b.frame.x2, m.gridTop + Row * r);
        s.text(QStringLiteral("項目"), Align::Centre, b.label(m.head), Pt{9});
        for (const Label &r : m.rows)
            s.text(str(r.text), Align::Centre, b.label(r.rows), Pt{8});

        const auto columns = marshallColumns();
        const Columns grid = marshallPitch(columns);
        const double pitch = grid.pitch;
        const QString sample = QStringLiteral("残留安定度");
        // The captions after the first density column are fitted from 10 pt.
        double captionSize = sizeFor(s, sample, 8, pitch - 0.1);
        for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
            const double x = grid.x(c);
            s.text(columns[static_cast<size_t>(c)].caption, Align::Centre, grid.cell(c, m.head), Pt{captionSize});
            s.line(x, b.frame.y1, x, b.frame.y2);
            if (columns[static_cast<size_t>(c)].density) {
                FontSizeGuard keep(s);
                s.setFontSize(5);
                const double left = x + pitch / 2 + s.textWidth(QStringLiteral("g/㎝")) / 2;
                s.text(QStringLiteral("3"), Align::Centre, {left, m.cubed.top, left + 0.3, m.cubed.bottom});
                captionSize = sizeFor(s, sample, 10, pitch - 0.1);
            }
        }
    }

    void marshallValues(SheetSurface &s) const
    {
        const auto &[standard, lab, plant] = Marshall.rows;
        const auto columns = marshallColumns();
        const Columns grid = marshallPitch(columns);
        const double w = grid.pitch - 0.1;
        for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
            const MarshallColumn &col = columns[static_cast<size_t>(c)];
            fitText(s, dashIfEmpty(col.standard), grid.cell(c, standard.rows), Align::Centre, 8, w);
            fitText(s, dashIfEmpty(col.value(document::MarshallSetStandard, document::MarshallSetImmersed)),
                    grid.cell(c, lab.rows), Align::Centre, 8, w);
            fitText(s, dashIfEmpty(col.value(document::MarshallPlantStandard, document::MarshallPlantImmersed)),
                    grid.cell(c, plant.rows), Align::Centre, 8, w);
        }
    }

    // --- final site mix ---

    void siteMixFrame(SheetSurface &s) const
    {
        const SiteMixBlock &m = SiteMix;
        const Block &b = m.block;
        drawCaption(s, b);
        drawFrame(s, b);
        s.setPenWidth(pens::Divider);
        drawSeparator(s, b);
        s.line(b.frame.x1, m.head.bottom, b.frame.x2, m.head.bottom);
        s.setPenWidth(pens::FineGrid);
        s.text(QStringLiteral("項目"), Align::Centre, b.label(m.head), Pt{9});
        for (int c = 0; c <= SiteMixTotalColumn; ++c) {
            s.line(m.columns.x(c), b.frame.y1, m.columns.x(c), b.frame.y2);
            if (c == SiteMixTotalColumn)
                s.text(QStringLiteral("合計"), Align::Centre, m.columns.cell(c, m.head), Pt{9});
        }
        for (int i = 0; i < 5; ++i) {
            const Rows row = rowAt(m.firstRow, i);
            s.line(b.frame.x1, row.top, b.frame.x2, row.top);
            s.text(str(m.labels[static_cast<size_t>(i)]), Align::Centre, b.label(row), Pt{8});
        }
    }

    // The values of final site mix row `row` in column c, added to the row totals.  The
    // 骨材率(B) row stays empty; the recorded weights are cumulative, so their total is
    // the batch total, the total of the metered weights.
    void PrintSaisyuGenbaHaigoColumn(SheetSurface &s, int row, int c)
    {
        const auto &g = H.SaisyuGenbaHaigoHyo[static_cast<size_t>(row)];
        const std::array<const QString *, 5> fields{&g.HaigoA, nullptr, &g.KongoHaigo, &g.Keiryo, &g.Kiroku};
        for (int i = 0; i < 5; ++i) {
            const QString *field = fields[static_cast<size_t>(i)];
            if (!field)
                continue;
            const QString text = dashIfEmpty(*field);
            decimal(s, text, SiteMix.columns.pitch - 0.1, SiteMix.columns.cell(c, rowAt(SiteMix.firstRow, i)));
            if (i <= 3)
                siteTotals[static_cast<size_t>(i)] += SafeStrToFloat(text);
        }
        siteTotals[4] = siteTotals[3];
    }

    void siteMixValues(SheetSurface &s)
    {
        const Columns &columns = SiteMix.columns;
        siteTotals.fill(0);
        int c = 0;
        // Every row of the site mix table holding the name gives one column, while the
        // frame has room.
        const auto columnsOf = [&](const QString &name, const std::optional<QString> &header) {
            if (name.isEmpty())
                return;
            for (int r = 0; r < document::SiteMixRows; ++r) {
                const QString &rowName = H.GenbaHaigoHyo[static_cast<size_t>(r)].Name;
                if (rowName != name)
                    continue;
                if (c >= SiteMixMaterialColumns)
                    return;
                fitText(s, header.value_or(rowName), columns.cell(c, SiteMix.head), Align::Centre, 7,
                        columns.pitch - 0.1);
                PrintSaisyuGenbaHaigoColumn(s, r, c);
                ++c;
            }
        };
        columnsOf(D.Asfalt.ZairyoName(), QStringLiteral("新ｱｽﾌｧﾙﾄ"));
        columnsOf(D.Kai.ZairyoName(), QStringLiteral("改質剤"));
        columnsOf(D.Ten.ZairyoName(), QStringLiteral("再生添加剤"));
        for (int b = 0; b < 6; ++b)
            columnsOf(D.Plant.BinName[0][static_cast<size_t>(b)], std::nullopt);
        for (const auto &p : D.Ishiko)
            columnsOf(p.ZairyoName(), p.PrintName);
        columnsOf(D.Ganryo.ZairyoName(), D.Ganryo.PrintName);

        for (int i = 0; i < 5; ++i) {
            const double total = siteTotals[static_cast<size_t>(i)];
            if (total > 0)
                decimal(s, FormatFloat(QStringLiteral("0.00"), total), columns.pitch - 0.1,
                        columns.cell(SiteMixTotalColumn, rowAt(SiteMix.firstRow, i)));
        }
    }

    // --- quality tests ---

    void qualityFrame(SheetSurface &s) const
    {
        const QualityBlock &q = Quality;
        const Block &b = q.block;
        drawCaption(s, b);
        drawFrame(s, b);
        s.setPenWidth(pens::Divider);
        drawSeparator(s, b);
        s.line(b.frame.x1, q.standard.rows.top, b.frame.x2, q.standard.rows.top);
        s.setPenWidth(pens::FineGrid);
        for (const Label *r : {&q.names, &q.standard, &q.value})
            s.line(b.frame.x1, r->rows.top, b.frame.x2, r->rows.top);
        for (int o = 1; o < QualityTestColumns; ++o) // 7.4, 10.4, 13.4, 16.4
            s.line(q.columns.x(o), b.frame.y1, q.columns.x(o), b.frame.y2);
        for (const Label *r : {&q.names, &q.standard, &q.value})
            fitText(s, str(r->text), b.label(r->rows), Align::Centre, 8, 1.8);
    }

    void qualityValues(SheetSurface &s) const
    {
        const QualityBlock &q = Quality;
        const Rows standardRow = q.standard.rows;
        const Rows valueRow = q.value.rows;
        int o = 0;
        // The next free test column's left edge, or nothing when the frame has no room left.
        const auto column = [&](const QString &name) -> std::optional<double> {
            if (o >= QualityTestColumns)
                return std::nullopt;
            fitText(s, name, q.columns.cell(o, q.names.rows), Align::Centre, 7, 2.8);
            return q.columns.x(o++);
        };
        const auto standard = [&](const QString &text, double x, double width) {
            fitText(s, text, {x, standardRow.top, x + width, standardRow.bottom}, Align::Centre, 7, width);
        };
        const auto value = [&](const QString &text, double x, double width, Align mode) {
            fitText(s, text, {x, valueRow.top, x + width, valueRow.bottom}, mode, 7, width);
        };

        if (!H.TousuiSiken.K15Heikin.isEmpty()) {
            if (const auto x = column(QStringLiteral("室内透水試験"))) {
                const double baseSize =
                    fitText(s, s.rightEdgeText(QStringLiteral("1.0 × 10")),
                            {*x, standardRow.top, *x + 1.7, standardRow.bottom}, Align::Right, 7, 1.7);
                s.text(QStringLiteral("-2"), Align::Left, {*x + 1.7, 28.6, *x + 2.1, 28.95}, Pt{5});
                s.text(QStringLiteral("以上"), Align::Left, {*x + 2.1, standardRow.top, *x + 3.0, standardRow.bottom},
                       Pt{baseSize});

                const double k = SafeStrToFloat(H.TousuiSiken.K15Heikin);
                const QString number =
                    k > 0 ? FormatFloat(QStringLiteral("0.0"), support::RoundKeta(1, k * 100)) : QString();
                fitText(s, QStringLiteral("Ｋ15＝") + number + QStringLiteral(" × 10"),
                        {*x, valueRow.top, *x + 2.6, valueRow.bottom}, Align::Right, 7, 2.1);
                s.text(QStringLiteral("-2"), Align::Left, {*x + 2.6, 28.95, *x + 3.0, 29.3}, Pt{5});
            }
        }
        const QString &loss = H.TeionKantaburoSiken.SikenData[0].HeikinSonsituryo;
        if (!loss.isEmpty()) {
            if (const auto x = column(QStringLiteral("低温カンタブロ試験"))) {
                standard(QStringLiteral("20％ 以下"), *x, 2.8);
                value(QStringLiteral("損失量＝　") + loss + QStringLiteral("％"), *x, 2.8, Align::Centre);
            }
        }
        if (!H.WheelTrackingSiken.isEmpty()) {
            if (const auto x = column(QStringLiteral("ホイールトラッキング試験"))) {
                const QString &limit = H.WheelTrackingSikenKikaku;
                standard(limit.isEmpty() ? QStringLiteral("-")
                         : H.WheelTrackingSikenKikakuType == QStringLiteral("程度")
                             ? limit + QStringLiteral("回/mm 程度")
                             : limit + QStringLiteral("回/mm 以上"),
                         *x, 2.9);
                value(QStringLiteral("動的安定度(DS)= ") + H.WheelTrackingSiken + QStringLiteral(" 回/mm"), *x, 2.9,
                      Align::Right);
            }
        }
        if (!H.LabelingSiken.isEmpty()) {
            if (const auto x = column(QStringLiteral("ラベリング試験"))) {
                standard(H.LabelingSikenKikaku.isEmpty() ? QStringLiteral("-")
                                                         : H.LabelingSikenKikaku + QStringLiteral("c㎡以下"),
                         *x, 2.8);
                value(QStringLiteral("磨耗量＝　") + H.LabelingSiken + QStringLiteral("　c㎡"), *x, 2.8, Align::Right);
            }
        }
        if (H.SinTousuiryouSikenFlg) {
            if (const auto x = column(QStringLiteral("浸透水量試験"))) {
                standard(H.SinTousuiryouKikaku.isEmpty() ? QStringLiteral("-")
                                                         : H.SinTousuiryouKikaku + QStringLiteral("ml/15sec"),
                         *x, 2.8);
                value(QStringLiteral("浸透水量＝　") + H.SinTousuiryou + QStringLiteral("　ml"), *x, 2.8, Align::Right);
            }
        }
    }
};

} // namespace

QString MakeKikakuRangeText(const QString &S)
{
    const qsizetype n = S.size();
    if (n == 0 || S == u"_" || S == u"-")
        return QString();
    const qsizetype p = S.indexOf(u'_') + 1; // 1-based, 0 when there is none
    if (p == 0)
        return S;
    if (p == n)
        return S.left(n - 1) + QStringLiteral("以上");
    if (p == 1)
        return S.mid(1) + QStringLiteral("以下");
    return S.left(p - 1) + QStringLiteral("～") + S.mid(p);
}

void PrintHaisuiseiSokatuHyo(ReportRun &r)
{
    SokatuHyo(r).draw();
}

} // namespace zv::reports
