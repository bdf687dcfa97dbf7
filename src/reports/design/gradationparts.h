#pragma once

#include "reports/reportcontext.h"
#include "reports/sheetsurface.h"
#include "reports/sievecolumns.h"
#include "support/gradationchart.h"
#include "support/sievetable.h"

#include <QString>

#include <array>
#include <functional>
#include <initializer_list>
#include <vector>

namespace zv::document {
class TLumivex;
}

// Pieces the gradation sheets share: the material columns of the calculation tables,
// the calculation table itself, the one-row gradation strip, the gradation chart on
// either renderer and the remark lines.
namespace zv::reports::gradation_detail {

using Gradation = std::array<QString, support::FuruiCount>;

// The pan's entry: it gets a row for the material values of a calculation table, but no
// sieve label, row line, combined value, strip column or chart point.
inline constexpr int PanEntry = 18;

// The sieve label of entry s in a calculation table: sizes under 1 mm in micrometres
// ("600" for 0.600), the others as in the sieve table ("1.18").
QString calcSieveLabel(int s);

// A material's stored passing as a calculation table prints it: one decimal, or the
// stored text as it is when it is no number (the products worked out from it then stay
// empty).
QString passingText(const QString &stored);

// The number of sieve rows a table is sized for: the sieves drawn, at least 6.
int gridSieves(const SieveColumns &cols);

// Row pitch of a calculation table of n sieve rows: 0.5 cm up to 9, 0.4 cm up to 12,
// 0.3 cm from 13.
double rowPitch(int n);

// One named material of the calculation tables, in their fixed order: the stone
// powders, the pigment, the fine aggregates 5 to 7, the coarse aggregates 1 to 4.
struct Material {
    QString name;      // ZairyoName
    QString printName; // PrintName
    const Gradation *ryudo = nullptr;
};
std::vector<Material> namedMaterials(const document::TLumivex &doc);

// The last aggregate column whose KotsuzaiName is `name`; -1 when none is.
int aggregateColumnOf(const document::TLumivex &doc, const QString &name);

// A material's column of a calculation table: its proportion text (row "配合率%(A)")
// and the proportion A its products are computed with.
struct CalcColumn {
    QString printName;
    QString proportion;
    double A = 0;
    const Gradation *ryudo = nullptr;
    // The stored proportion is no number: the products are left empty rather than
    // worked out from 0.
    bool unreadable = false;
};

struct CalcTablePens {
    PenWidths frame;
    PenWidths header;
    PenWidths grid;
};

// A calculation table with its top at (X, T): three header rows and a row per sieve
// drawn (pitch R, sized for `rows` sieve rows), K columns of (B) from X + 2 and K of
// (A)×(B) after them, the combined gradation at X + 14.8.  `headline` is printed above
// it at 9 pt.  Leaves the font at 7 pt.
void drawCalcTable(ReportRun &r, double X, double T, const SieveColumns &cols, int rows, double R, int K,
                   const std::vector<CalcColumn> &columns, const Gradation &combined, const QString &headline,
                   const CalcTablePens &pens);

// The titles of a calculation table from T to B (row pitch R) at 7 pt, drawn on a surface
// whose x is the table's: the vertical title and the row titles at its left, the heads
// of the gradation columns (three rows each, 1 cm wide from headsLeft on) and the title
// of the (A)×(B) half from `half`.
void calcTableTitles(SheetSurface &t, double T, double R, double B, double half, double headsLeft,
                     std::initializer_list<std::array<const char *, 3>> heads);

struct StripPens {
    PenWidths frame;
    PenWidths lines;
    PenWidths box;
    PenWidths insetBox;
};

// The one-row gradation table from (X + 0.5, top) to (X + 15.8, top + 1.4): the sieve
// labels over the values, one column per sieve drawn (the pan excepted) on a grid of
// `gridColumns`; the 2.36 mm column is framed twice and bold.  Drawn at the current
// font size; the font style is plain again afterwards.
void drawGradationStrip(ReportRun &r, double X, double top, const SieveColumns &cols, int gridColumns,
                        const Gradation &values, const StripPens &pens);

// The entries of a chart's gradation from entry 0: (s + 1, text(s)) for every entry s
// up to lastEntry whose standard text is not empty; the other entries empty.
support::RyudoData chartData(const document::TLumivex &doc, int lastEntry, const std::function<QString(int)> &text);

// A chart box of the report, in the paper centimetres DrawRyudoChartPL takes (top,
// left, right, bottom): the preview component's page canvas has no report origin, so
// the origin (1 cm plus the print-settings shift) is added here.
std::array<float, 4> paperRectCm(const ReportRun &r, double x1, double y1, double x2, double y2);

// The right edge of remark lines: at the page frame, so that a long line is squeezed
// inside the page.
double remarkRight();

// Where a gradation chart goes on either renderer: the preview component draws on its
// page canvas in paper centimetres (paperRectCm), the own preview on its canvas in
// device pixels.
struct ChartTarget {
    std::array<float, 4> paperCm{};
    platform::CanvasRect device;
};

// Draws one curve (or band) of a gradation chart at t with `pen`: the preview
// component's chart takes the pen's width as it is; the own preview first sets the pen
// and draws with the canvas's resulting width.
void drawChart(SheetSurface &s, const support::GradationCurve &curve, const ChartTarget &t, bool noFill, PenWidths pen);

// Draws one series of a chart over a gradation standard's band (the materials sheet,
// the trial gradations) at t, its line in `colour`: the own preview draws the
// standard's band chart with the pen set to `pen` (the font size as it was afterwards);
// the preview component draws the gradation chart at the pen's width, its pen colour
// `colour` for the call and black again afterwards.
void drawBandChart(SheetSurface &s, const support::RyudoData &data, const ChartTarget &t, bool noFill, PenWidths pen,
                   platform::BgrColor colour);

// The captions of a combined-gradation chart of a sheet at X whose figure caption stands
// at `top`, at 10 pt: the vertical axis title, its unit, the sieve axis title from
// top + sievesTop to top + sievesBottom, and the figure caption "図－n　合成粒度曲線図".
void chartCaptions(SheetSurface &s, double X, double top, double sievesTop, double sievesBottom, int figure);

} // namespace zv::reports::gradation_detail
