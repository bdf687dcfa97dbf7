// The density test sheets of a trial gradation: the twelve-column and the
// fifteen-column (continuous voids) forms.
#include "document/lumivex.h"
#include "labtests/marshallsheet.h"
#include "reports/design/marshallsheet.h"
#include "reports/offsetsurface.h"
#include "reports/pens.h"
#include "reports/sheetroutines.h"
#include "reports/sheetsurface.h"
#include "reports/testsheets/laboratorysheets.h"
#include "reports/testsheets/testsheetparts.h"
#include "support/textvalues.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <vector>

namespace zv::reports {

using document::TImrsData;

namespace {

// Five blocks of 2.4 cm fill the table exactly: they start at 10.5 and end at 10.5 + 5 × 2.4 =
// 22.5. The rules in frame are fixed at those heights, so another count needs another block height
// or other rules there.
constexpr int kBlocksPerPage = 5;

// The blocks of trial N the sheet prints, those with a binder content, in their order:
// kBlocksPerPage a page.
std::vector<const TImrsData *> printedBlocks(const ReportRun &r, int N)
{
    // The pointers refer to the rows inside the design record itself, so they hold only while the
    // density data of that trial is left unchanged. They are gathered afresh on each call rather
    // than kept.
    std::vector<const TImrsData *> blocks;
    // A trial number out of range gives no blocks instead of an index past the array. The form
    // routines rely on this to draw an empty form for such a number.
    if (N < 0 || N >= document::TrialCount)
        return blocks;
    for (const TImrsData &row : r.Doc.IHaigosekkei.MitudoSiken_Data[std::size_t(N)])
        if (!row.AsRyo.isEmpty())
            blocks.push_back(&row);
    return blocks;
}

// The form of one printed page: the fifteen-column form or the twelve-column one, and
// the caliper's headings or those of weighing in water.
struct Layout {
    int second; // 0 the twelve-column form, 1 the fifteen-column form
    bool caliper;
};

// The form of page `page` of trial N (0 the first) when the report asks for `second`:
// the volume method its blocks' values show (labtests::StoredVolumeMethod, as the
// laboratory sheet shows them), Mrs_Nogisu when they show none.  Blocks weighed in water
// have no continuous voids (the fifteen-column form has no column for their masses):
// they take the twelve-column form.
Layout pageLayout(const ReportRun &r, int second, int N, int page)
{
    const std::vector<const TImrsData *> blocks = printedBlocks(r, N);
    // Both values are capped by the number of blocks, so a page past the last gets an empty span
    // rather than one out of range. With 7 blocks, page 1 gives from = 5 and count = min(2, 5) =
    // 2; with none, page 0 gives 0 and 0.
    const auto from = std::min(blocks.size(), std::size_t(page) * kBlocksPerPage);
    const auto count = std::min(blocks.size() - from, std::size_t(kBlocksPerPage));
    const labtests::VolumeMethod shown =
        labtests::StoredVolumeMethod(std::span<const TImrsData *const>(blocks).subspan(from, count));
    // The condition reads (second && not water) ? 1 : 0, so a report that asks for twelve columns
    // gets them on each page, while one that asks for fifteen can change form from page to page. A
    // page that shows no method keeps the fifteen columns whatever the caliper flag says, which is
    // why variant also handles that form without the caliper.
    return {second && shown != labtests::VolumeMethod::Water ? 1 : 0,
            labtests::ShownByCaliper(shown, r.Doc.IHaigosekkei.Mrs_Nogisu)};
}

// How formulaCell fills the band from 9.7 to 10.5 cm under a heading: nothing, one centred text,
// upper over lower with a rule between, a fraction in the left half followed by ×100, or the
// circle's area from the column number in upper.
enum class Formula { None, Single, Fraction, HalfFraction, Area };

// One column of the table: its heading, its formula, and the members of a block that fill it.
// Headings and values are both driven from this record, so a column moves or changes as a whole.
struct Column {
    QString caption;
    QString unit;
    QString sup;        // the raised figure of the unit, empty for none
    // With w = 1.03 cm, 0.7 to 1 puts the raised figure in the last 0.31 cm of the column, just
    // after the centred unit.
    double supFrom = 0; // its box, as parts of the column width from L
    double supTo = 1;
    Formula formula = Formula::None;
    QString upper; // the single text, or the upper part of a fraction
    QString lower;
    using Values = document::Texts<document::SpecimenCount> TImrsData::*;
    // One text for each specimen. With null the specimen lines stay blank, except in column 11 of
    // the fifteen-column form, which data computes with specimenVoids.
    Values values = nullptr;
    // The block's single result, printed on the line below the specimens; null leaves that line
    // blank in this column.
    QString TImrsData::*average = nullptr;
};

// The geometry and columns of one form, shared by the routines that draw the blank form and by
// data, so that values land under their headings. Columns count from 1, and columns[c - 1] must
// exist for each c up to C.
struct Variant {
    int second; // 0 the twelve-column form, 1 the fifteen-column form
    int C;
    double w;
    bool caliper; // headed by the caliper's columns
    std::vector<Column> columns;

    // The first column starts at 1.2 cm, right of the specimen numbers. C × w is 15.5 in both
    // forms, so the last column ends at 16.7, the right end of the horizontal rules.
    double L(int c) const { return 1.2 + (c - 1) * w; }
    double R(int c) const { return 1.2 + c * w; }
};

QString circled(int k)
{
    // U+2460 is ① and the circled figures follow one another up to ⑳, so k must lie in 1 to 20; 15
    // gives U+246E, ⑮.
    return QString(QChar(0x2460 + k - 1));
}

// Builds the column list for a layout. The circled numbers in the formulas are plain text and must
// match each column's place in the list. Moving or adding a column therefore also means changing
// these formulas, the notes in captions, densityEdge, and the tests for column 10 in formulaCell
// and column 11 in data.
Variant variant(const Layout &layout)
{
    const int second = layout.second;
    const bool caliper = layout.caliper;
    const QString pct = QStringLiteral("％"), cm = QStringLiteral("cm"), g = QStringLiteral("g"),
                  gcm = QStringLiteral("g/cm");
    // A column without formula or raised figure, and a percentage with its formula.
    const auto plain = [](const QString &caption, const QString &unit, Column::Values values) {
        return Column{caption, unit, {}, 0, 1, Formula::None, {}, {}, values, nullptr};
    };
    const auto percent = [&](const QString &caption, Formula formula, const QString &upper, const QString &lower,
                             Column::Values values, QString TImrsData::*average) {
        return Column{caption, pct, {}, 0, 1, formula, upper, lower, values, average};
    };
    // The columns both forms have; the formulas name the form's own column numbers.
    const Column binder = plain(QStringLiteral("アスファルト量"), pct, nullptr);
    const Column thickness = plain(QStringLiteral("供試体平均厚"), cm, &TImrsData::HeikinAtsu);
    // Mass over volume, by column number: ③ over ⑥ in the twelve-column form, ⑥ over ⑤ in the
    // fifteen-column one. It has both specimen values and a mean.
    const auto density = [&](const QString &mass, const QString &volume) {
        return Column{QStringLiteral("実際"),
                      gcm,
                      QStringLiteral("3"),
                      0.7,
                      1,
                      Formula::Fraction,
                      mass,
                      volume,
                      &TImrsData::Jitsumitsu,
                      &TImrsData::HeikinMitsudo};
    };
    // The theoretical density belongs to the whole block, so it has no specimen values and appears
    // on the mean line alone.
    const Column theory{QStringLiteral("理論"),  gcm, QStringLiteral("3"), 0.7, 1, Formula::None, {}, {}, nullptr,
                        &TImrsData::RironMitsudo};
    const auto binderVolume = [&](const QString &formula) {
        return percent(QStringLiteral("アス容積率"), Formula::Fraction, formula, QStringLiteral("Ａ"), nullptr,
                       &TImrsData::AsYosekiRitsu);
    };
    const Column voids = percent(QStringLiteral("空隙率"), Formula::Single, QStringLiteral("注－１"), {}, nullptr,
                                 &TImrsData::KugekiRitsu);
    const auto aggregateVoids = [&](const QString &formula) {
        return percent(QStringLiteral("骨材間隙率"), Formula::Single, formula, {}, nullptr, &TImrsData::KangekiRitsu);
    };
    const auto saturation = [&](const QString &voidRatio, const QString &aggregate) {
        return percent(QStringLiteral("飽和度"), Formula::HalfFraction, voidRatio, aggregate, nullptr,
                       &TImrsData::Howado);
    };
    Variant v;
    v.second = second;
    v.caliper = caliper;
    if (!second) {
        v.C = 12;
        v.w = 15.5 / 12;
        // This choice changes only the heading of column 5 when weighing in water; the values come
        // from Hyokan either way.
        const QString mass = OvenDryDensities() ? QStringLiteral("絶乾重量") : QStringLiteral("表乾重量");
        // Columns 4 and 5 read the same two members under either volume method: SuiChu is the
        // diameter or the mass in water, Hyokan the area or the mass in air that the volume is
        // taken from. Headings, units and formulas follow the caliper flag: the volume is ②×⑤ with
        // the caliper and ⑤－④ in water.
        v.columns = {
            binder,
            thickness,
            plain(QStringLiteral("空中重量"), g, &TImrsData::KuChu),
            plain(caliper ? QStringLiteral("供試体直径") : QStringLiteral("水中重量"), caliper ? cm : g,
                  &TImrsData::SuiChu),
            {caliper ? QStringLiteral("供試体断面積") : mass,
             caliper ? cm : g,
             caliper ? QStringLiteral("2") : QString(),
             0.6,
             0.9,
             caliper ? Formula::Area : Formula::None,
             QStringLiteral("④"),
             {},
             &TImrsData::Hyokan,
             nullptr},
            {QStringLiteral("容積"),
             cm,
             QStringLiteral("3"),
             0.5,
             0.9,
             Formula::Single,
             caliper ? QStringLiteral("②×⑤") : QStringLiteral("⑤－④"),
             {},
             &TImrsData::Yoseki,
             nullptr},
            density(QStringLiteral("③"), QStringLiteral("⑥")),
            theory,
            binderVolume(QStringLiteral("①×⑦")),
            voids,
            aggregateVoids(QStringLiteral("⑨＋⑩")),
            saturation(QStringLiteral("⑨"), QStringLiteral("⑪")),
        };
    } else {
        v.C = 15;
        v.w = 15.5 / 15;
        // Here SuiChu is headed as the diameter whatever the caliper flag says, and the mass in
        // water comes from Ex1, because this form shows the caliper's sizes and the mass in water
        // side by side.
        v.columns = {
            binder,
            thickness,
            plain(QStringLiteral("供試体直径"), cm, &TImrsData::SuiChu),
            {QStringLiteral("供試体断面積"),
             cm,
             QStringLiteral("2"),
             0.7,
             1,
             caliper ? Formula::Area : Formula::None,
             QStringLiteral("③"),
             {},
             &TImrsData::Hyokan,
             nullptr},
            // Weighed in water, no column of this form gives the volume: no formula.
            {QStringLiteral("容積"),
             cm,
             QStringLiteral("3"),
             0.7,
             1,
             caliper ? Formula::Single : Formula::None,
             QStringLiteral("②×④"),
             {},
             &TImrsData::Yoseki,
             nullptr},
            plain(QStringLiteral("空中重量"), g, &TImrsData::KuChu),
            plain(QStringLiteral("水中重量"), g, &TImrsData::Ex1),
            density(QStringLiteral("⑥"), QStringLiteral("⑤")),
            theory,
            binderVolume(QStringLiteral("①×⑧")),
            voids,
            percent(QStringLiteral("連続空隙率"), Formula::Single, QStringLiteral("注－２"), {}, &TImrsData::Ex2,
                    &TImrsData::HeikinRenzokuKugekiRitsu),
            percent(QStringLiteral("独立空隙率"), Formula::Single, QStringLiteral("⑪－⑫"), {}, &TImrsData::Ex3,
                    &TImrsData::HeikinTandokuKugekiRitsu),
            aggregateVoids(QStringLiteral("⑩＋⑪")),
            saturation(QStringLiteral("⑩"), QStringLiteral("⑭")),
        };
    }
    return v;
}

// The column whose edge lies inside the density heading.
int densityEdge(const Variant &v)
{
    // The actual and the theoretical density stand side by side under one shared heading: columns
    // 7 and 8 of twelve, 8 and 9 of fifteen. The result is the left one of the pair, whose right
    // edge is the line between them.
    return v.second ? 8 : 7;
}

void frame(const Variant &v, SheetSurface &sheet)
{
    sheet.setPenStyle(platform::PenStyle::Solid);
    sheet.setPenWidth(pens::HeavyRule);
    for (double y : {0.5, 5.0, 5.4, 10.5, 12.9, 15.3, 17.7, 20.1, 22.5, 9.7, 23.5})
        sheet.line(-0.2, y, 16.7, y);
    sheet.setPenWidth(pens::ThinRule);
    for (double y : {1.5, 2.5, 3.5, 4.5}) {
        sheet.line(0.4, y, 7.8, y);
        sheet.line(8.6, y, 16.0, y);
    }
    sheet.line(1.2, 5.0, 1.2, 22.5);
    const int last = v.second ? 14 : 12;
    for (int i = 1; i <= last; ++i) {
        const double x = 1.2 + i * v.w;
        // The edge between the two densities is broken from 5.4 to 5.8 cm to leave room for the
        // shared caption, and a short rule under the caption spans both columns. In the
        // twelve-column form that rule runs from 1.2 + 6w = 8.95 to 1.2 + 8w = 11.53 cm.
        if (i == densityEdge(v)) {
            sheet.line(x, 5.0, x, 5.4);
            sheet.line(x, 5.8, x, 22.5);
            sheet.line(1.2 + (i - 1) * v.w, 5.8, 1.2 + (i + 1) * v.w, 5.8);
        } else {
            sheet.line(x, 5.0, x, 22.5);
        }
    }
    for (int b = 0; b < kBlocksPerPage; ++b) {
        const double t = 10.5 + 2.4 * b;
        // The guides leave out the first column, as the binder content is one text centred over
        // the whole block. Five specimen lines of 0.4 cm take 2.0 cm, and the rule at t + 2.0 sets
        // off the mean line below them.
        testsheets::SpecimenGuides(sheet, t, 0.4, {{1.2 + v.w, 16.7}, {-0.2, 1.2}});
        sheet.line(-0.2, t + 2.0, 16.7, t + 2.0);
    }
}

void captions(ReportRun &r, const Variant &v, int N, SheetSurface &sheet)
{
    static const char *suffix[] = {"（下方粒度）", "（中央粒度）", "（上方粒度）"};
    const QString title =
        QStringLiteral("アスファルト混合物の密度試験") + (N >= 0 && N <= 2 ? QString::fromUtf8(suffix[N]) : QString());
    fitText(sheet, title, {0.9, -0.5, 15.9, 0.5}, Align::SpreadInMargin, 15, 15);
    sheet.setFontSize(10);
    sheet.text(QStringLiteral("合材種別"), Align::Spread, {0.4, 0.5, 2.4, 1.5});
    sheet.text(QStringLiteral("アス密度(Ａ)"), Align::Spread, {8.6, 2.5, 11.6, 3.5});
    sheet.text(QStringLiteral("力計の係数(Ｂ)"), Align::Spread, {8.6, 3.5, 11.6, 4.5});
    sheet.wrappedText(QStringLiteral("試料番号"), Align::Spread, {-0.2, 6.0, 1.2, 9.2}, 1);
    // Half a column to each side of the shared edge: with twelve columns d is 6.5, so the
    // caption's box runs from 6.5 to 7.5 column widths, centred on the gap that frame leaves.
    const double d = densityEdge(v) - 0.5;
    sheet.text(QStringLiteral("密度"), Align::Spread, {1.2 + d * v.w, 5.4, 1.2 + (d + 1) * v.w, 5.8});
    if (r.Doc.IHaigosekkei.MitudoSiken_Check)
        sheet.text(r.Doc.Teion ? QStringLiteral("※密度試験に使用した供試体は、低温カンタブロ試験と併用する")
                               : QStringLiteral("※密度試験に使用した供試体は、カンタブロ試験と併用する"),
                   Align::Left, {0.2, 22.5, 16.2, 22.9});
    sheet.text(QStringLiteral("備考"), Align::Spread, {0.2, 23.5, 1.2, 23.9});
    // The notes name columns by number, so each form has its own wording. Note 2 belongs to the
    // continuous voids, which only the fifteen-column form shows.
    if (!v.second) {
        sheet.text(QStringLiteral("[注－１]    （１－⑦／⑧）×１００"), Align::Left, {1.7, 23.9, 12.7, 24.7});
        sheet.text(QStringLiteral("Ａ＝アス密度"), Align::Left, {1.7, 24.7, 5.7, 25.5});
        sheet.text(QStringLiteral("Ｂ＝力計の係数"), Align::Left, {5.7, 24.7, 9.7, 25.5});
    } else {
        sheet.text(QStringLiteral("[注－１]    （１－⑧／⑨）×１００"), Align::Left, {1.7, 23.9, 12.7, 24.4});
        sheet.text(QStringLiteral("[注－２]    （⑤－（⑥－⑦））／⑤×100"), Align::Left, {1.7, 24.4, 12.7, 24.9});
        sheet.text(QStringLiteral("Ａ＝アス密度"), Align::Left, {1.7, 24.9, 5.7, 25.4});
        sheet.text(QStringLiteral("Ｂ＝力計の係数"), Align::Left, {5.7, 24.9, 9.7, 25.4});
    }
}

// The captions' size, from which the formulas and units are fitted.
constexpr double kCaptionSize = 10;

// Draws the formula of column c between 9.7 and 10.5 cm, with 10.1 as the line that parts upper
// from lower. Most texts start from kCaptionSize and are fitted to the width given, so the
// narrower fifteen-column form can end with smaller ones.
void formulaCell(const Variant &v, int c, const Column &col, SheetSurface &sheet)
{
    const double L = v.L(c), R = v.R(c), w = v.w;
    auto part = [&](const QString &t, double width, const Box &box) {
        fitText(sheet, t, box, Align::Centre, kCaptionSize, width);
    };
    switch (col.formula) {
    case Formula::None:
        return;
    case Formula::Single:
        part(col.upper, w, {L, 9.7, R, 10.5});
        return;
    case Formula::Fraction: {
        part(col.upper, w, {L, 9.7, R, 10.1});
        const bool A = col.lower == QStringLiteral("Ａ");
        part(col.lower, A ? (v.second ? 0.7 : 0.8) : w, {L, 10.1, R, 10.5});
        // Column 10 of the fifteen-column form is the binder's share by volume; its fraction rule
        // starts a little further right than the other fractions' rules.
        const double from = (v.second && c == 10) ? 0.2 : 0.1;
        sheet.line(L + from * w, 10.1, R - 0.1 * w, 10.1);
        return;
    }
    case Formula::HalfFraction: {
        const double ab = v.second ? 0.4 : 0.5 * w;
        const double times = v.second ? 0.5 : 0.5 * w;
        part(col.upper, ab, {L, 9.7, L + 0.5 * w, 10.1});
        part(col.lower, ab, {L, 10.1, L + 0.5 * w, 10.5});
        sheet.line(L + 0.1 * w, 10.1, L + 0.4 * w, 10.1);
        // The factor's box is centred on the fraction rule at 10.1 cm and starts where that rule
        // ends, at 0.4 of the column width.
        part(QStringLiteral("×100"), times, {L + 0.4 * w, 9.9, R, 10.3});
        return;
    }
    case Formula::Area: {
        sheet.text(QStringLiteral("２"), Align::Centre, {L, 9.7, R, 10.1}, Pt{v.second ? 4.0 : 5.0});
        // The guard puts the font size back when this case ends. Without it the 6 or 7 pt would
        // carry over to the next column, whose number and caption headings draws at the current
        // size.
        FontSizeGuard keep(sheet);
        sheet.setFontSize(v.second ? 6 : 7);
        sheet.text(col.upper, Align::Centre, {L, 9.7, L + 0.5 * w, 10.1});
        sheet.text(QStringLiteral("２"), Align::Centre, {L, 10.1, L + 0.5 * w, 10.5});
        sheet.line(L + 0.1 * w, 10.1, L + 0.4 * w, 10.1);
        // Printed over the fraction in the left half of the cell, so that the brackets close round
        // it; with the raised 2 the cell reads as (④/2)²×π in the twelve-column form.
        sheet.text(QStringLiteral("( 　)xπ"), Align::Spread, {L, 9.7, R, 10.5});
        return;
    }
    }
}

void headings(const Variant &v, SheetSurface &sheet)
{
    // The width in cm that a unit is fitted to, kept below the column widths of 1.03 and 1.29 cm.
    const double unitWidth = v.second ? 0.9118 : 1.0;
    for (int c = 1; c <= v.C; ++c) {
        const Column &col = v.columns[std::size_t(c - 1)];
        const double L = v.L(c), R = v.R(c);
        sheet.text(circled(c), Align::Centre, {L, 5.0, R, 5.4});
        sheet.wrappedText(col.caption, Align::Spread, {L, 6.3, R, 8.7}, 1);
        fitText(sheet, col.unit, {L, 8.9, R, 9.7}, Align::Centre, kCaptionSize, unitWidth);
        if (!col.sup.isEmpty())
            sheet.text(col.sup, Align::Centre, {L + col.supFrom * v.w, 8.9, L + col.supTo * v.w, 9.3}, Pt{6});
        formulaCell(v, c, col, sheet);
    }
}

// Fills the boxes above the table. Most captions there are drawn together with their value, so an
// item without a value leaves its box blank; the binder density and the coefficient have fixed
// captions, which captions draws on each form.
void headerValues(ReportRun &r, SheetSurface &sheet)
{
    const document::TIHaigoSekkei &rec = r.Doc.IHaigosekkei;
    fitText(sheet, r.Doc.PrintName, {3.0, 0.5, 7.8, 1.5}, Align::Left, kCaptionSize, 4.8);
    FontSizeGuard keep(sheet);
    sheet.setFontSize(10);
    auto leftRow = [&](const QString &value, const QString &caption, const QString &unit, double y) {
        if (value.isEmpty())
            return;
        sheet.text(value, Align::Centre, {2.4, y, 6.4, y + 1.0});
        sheet.text(caption, Align::Spread, {0.4, y, 2.4, y + 1.0});
        sheet.text(unit, Align::Left, {6.4, y, 7.4, y + 1.0});
    };
    // The stored text is tested before it is formatted, so an empty temperature prints neither
    // caption nor unit.
    if (!rec.Mrs_KongoOndo[0].isEmpty())
        leftRow(TemperatureRangeText(rec.Mrs_KongoOndo[0]), QStringLiteral("混合温度"), QStringLiteral("℃"), 1.5);
    if (!rec.Mrs_SimeOndo[0].isEmpty())
        leftRow(TemperatureRangeText(rec.Mrs_SimeOndo[0]), QStringLiteral("締固温度"), QStringLiteral("℃"), 2.5);
    leftRow(rec.Mrs_Simekatame, QStringLiteral("突固回数"), QStringLiteral("回"), 3.5);
    if (!rec.Mrs_Sikensya.isEmpty()) {
        sheet.text(rec.Mrs_Sikensya, Align::Centre, {11.6, 0.5, 14.6, 1.5});
        sheet.text(QStringLiteral("試験者氏名"), Align::Spread, {8.6, 0.5, 11.6, 1.5});
    }
    if (!rec.Mrs_SikenOndo.isEmpty()) {
        sheet.text(rec.Mrs_SikenOndo, Align::Centre, {11.6, 1.5, 13.6, 2.5});
        sheet.text(QStringLiteral("試験温度"), Align::Spread, {8.6, 1.5, 11.6, 2.5});
        sheet.text(QStringLiteral("℃"), Align::Centre, {13.6, 1.5, 14.6, 2.5});
    }
    // The binder density to three decimals; one that is no number prints nothing rather
    // than 0.000.
    const QString &binderDensity = r.Doc.Asfalt.Shikenchi[0][8];
    if (!support::IsUnreadableNumber(binderDensity))
        sheet.text(support::FormatFloat(QStringLiteral("0.000"), support::SafeStrToFloat(binderDensity)), Align::Centre,
                   {11.7, 2.5, 13.7, 3.5});
    // The unit stands even when no density is printed, as its caption does.
    sheet.text(QStringLiteral("g/cm"), Align::Right, {13.6, 2.5, 14.6, 3.5});
    sheet.text(QStringLiteral("3"), Align::Left, {14.6, 2.5, 15.1, 3.0}, Pt{8});
    sheet.text(r.Doc.Plant.Rikikei, Align::Centre, {11.7, 3.5, 13.7, 4.5});
}

// Draws a complete page without the blocks' values. The entry points call it for the first page
// and data calls it for each further one. The font is set first because the routines below fit and
// draw their texts with the current font.
void form(ReportRun &r, const Layout &layout, int N, double X, double Y)
{
    SheetSurface &s = r.PL;
    OffsetSurface sheet(s, X, Y);
    const Variant v = variant(layout);
    s.setFontName(r.Ctx.Fontmei);
    s.setFontSize(10);
    frame(v, sheet);
    captions(r, v, N, sheet);
    headings(v, sheet);
    headerValues(r, sheet);
}

// The void ratio of one specimen of the fifteen-column form, from its density and the
// theoretical density; nothing without continuous or closed voids (their values only
// tell that the specimen has them), nor without a theoretical density, nor without a
// density: an empty one, a lone "-" or any other text that is no number gives no void
// ratio of 100.0.
QString specimenVoids(const TImrsData &row, int k)
{
    using support::SafeStrToFloat;
    // Text that is no number reads as 0 here, so a specimen with neither value readable prints no
    // void ratio.
    if (SafeStrToFloat(row.Ex2[std::size_t(k)]) + SafeStrToFloat(row.Ex3[std::size_t(k)]) == 0)
        return {};
    // The density is read as an optional so that an unreadable text stays distinct from a number;
    // read as 0 it would turn into a ratio of 100.
    const std::optional<double> density = platform::StoredNumberValue(row.Jitsumitsu[std::size_t(k)]);
    if (!density)
        return {};
    // A theoretical density that is no number reads 0: no void ratio, as without one.
    const double theory = SafeStrToFloat(row.RironMitsudo);
    if (theory == 0)
        return {};
    // A density of 2.0 against a theoretical 2.5 gives 100 - 80 = 20.0. The theoretical density is
    // known not to be 0 by now, so the division holds.
    const double v = 100 - *density / theory * 100;
    return support::FormatFloat(QStringLiteral("0.0"), support::RoundKeta(1, v));
}

// Prints the values onto a first page whose form has already been drawn with the same second, N, X
// and Y. It works out that page's layout again rather than being handed it, so the design must not
// change between the two calls.
void data(ReportRun &r, int second, int N, double X, double Y)
{
    SheetSurface &s = r.PL;
    OffsetSurface sheet(s, X, Y);
    s.setFontName(r.Ctx.Fontmei);
    s.setFontSize(10);
    if (N < 0 || N >= document::TrialCount)
        return;
    int page = 0;
    Variant v = variant(pageLayout(r, second, N, page));
    int slot = 0;
    for (const TImrsData *block : printedBlocks(r, N)) {
        const TImrsData &row = *block;
        // Tested before a block is drawn, not after, so exactly five blocks open no empty second
        // page; the sixth does.
        if (slot == kBlocksPerPage) {
            testsheets::ContinuationPageWithFrame(r);
            // The page number moves on first, so that the layout is chosen from the blocks about
            // to be printed. The column list is then replaced as well, since the new page may have
            // the other form, with other widths and members.
            const Layout layout = pageLayout(r, second, N, ++page);
            form(r, layout, N, X, Y);
            v = variant(layout);
            slot = 0;
        }
        const double t = 10.5 + 2.4 * slot;
        // The box runs from t - 0.2 to t + 2.2, so its middle is t + 1.0, the middle of the five
        // specimen lines.
        sheet.text(row.AsRyo, Align::Centre, {1.2, t - 0.2, 1.2 + v.w, t + 2.2}, Pt{10});
        // Each specimen number is fitted on its own from 8 pt, and the size kept is that of the
        // last one; the values' size below starts from it.
        double numberSize = 8;
        for (int k = 0; k < document::SpecimenCount; ++k)
            numberSize = fitText(sheet, row.KyositaiNo[std::size_t(k)], {-0.2, t + 0.4 * k, 1.2, t + 0.4 * (k + 1)},
                                 Align::Centre, 8, v.w);
        // The values at the size a sample value fits at, from the last number's size.
        FontSizeGuard keep(s);
        s.setFontSize(numberSize);
        s.setFontSize(s.fitFontSize(QStringLiteral("0000.0"), v.w));
        for (int k = 0; k < document::SpecimenCount; ++k)
            for (int c = 1; c <= v.C; ++c) {
                const Column &col = v.columns[std::size_t(c - 1)];
                QString value;
                // These two members hold the figures of either volume method, so a row may not
                // match the heading its page was given. PrintedVolumeCell gets the page's caliper
                // flag to settle what such a cell shows.
                const bool volumeCell = col.values == &TImrsData::SuiChu || col.values == &TImrsData::Hyokan;
                // This test must stand ahead of the others: the column has no values member, so it
                // would otherwise stay blank.
                if (v.second && c == 11)
                    value = specimenVoids(row, k);
                else if (volumeCell)
                    value = labtests::PrintedVolumeCell(row, k, col.values == &TImrsData::Hyokan, v.caliper);
                else if (col.values)
                    value = (row.*col.values)[std::size_t(k)];
                const Box box{v.L(c), t + 0.4 * k, v.R(c), t + 0.4 * (k + 1)};
                if (value.trimmed().isEmpty())
                    continue;
                // A value headed by what it holds (a row of the other volume method) is
                // longer than a number: it is fitted to its column, clear of its rules.
                if (volumeCell && value != (row.*col.values)[std::size_t(k)])
                    fitText(sheet, value, box, Align::Centre, s.fontSize(), v.w - 0.1);
                else
                    sheet.text(value, Align::Centre, box);
            }
        // The line under the specimens. It is the only one filled for the theoretical density, the
        // binder's share by volume, the aggregate voids and the saturation, which have no specimen
        // values.
        for (int c = 1; c <= v.C; ++c) {
            const Column &col = v.columns[std::size_t(c - 1)];
            if (col.average && !(row.*col.average).trimmed().isEmpty())
                sheet.text(row.*col.average, Align::Centre, {v.L(c), t + 2.0, v.R(c), t + 2.4});
        }
        ++slot;
    }
}

} // namespace

void PrintHaisuiseiMitudoSikenForm1(ReportRun &r, int N, double X, double Y)
{
    // Page 0 decides the headings of the first form. An N outside the trials still draws a form,
    // with no gradation in the title and the volume method taken from Mrs_Nogisu.
    form(r, pageLayout(r, 0, N, 0), N, X, Y);
}
void PrintHaisuiseiMitudoSikenData1(ReportRun &r, int N, double X, double Y)
{
    data(r, 0, N, X, Y);
}
void PrintHaisuiseiMitudoSikenForm2(ReportRun &r, int N, double X, double Y)
{
    // The 1 is a request, not a guarantee: blocks weighed in water turn the page into the
    // twelve-column form, and the value routine comes to the same choice through pageLayout.
    form(r, pageLayout(r, 1, N, 0), N, X, Y);
}
void PrintHaisuiseiMitudoSikenData2(ReportRun &r, int N, double X, double Y)
{
    data(r, 1, N, X, Y);
}

} // namespace zv::reports
