#pragma once

#include "document/designrecord.h"
#include "reports/reportcontext.h"
#include "reports/sheetsurface.h"

#include <QString>

#include <array>
#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

// Pieces the laboratory test sheets share: the dotted guide lines, the start of a form,
// the header boxes, captions and grid, the materials block, and the points of the test
// charts.  A sheet draws them through an OffsetSurface at its corner.
namespace zv::reports::testsheets {

// A dotted line from (x1, y1) to (x2, y2) in the current pen width; the pen is solid
// again afterwards.
void DottedLine(SheetSurface &s, double x1, double y1, double x2, double y2);
// The dotted guide lines between the five specimen rows of a block: at top + step × j
// for j = 1 to 4, each across the spans (from, to) in the order given.
void SpecimenGuides(SheetSurface &s, double top, double step, std::initializer_list<std::pair<double, double>> spans);

// The state a test sheet's form starts in: the report font at 10 pt and a solid pen at
// the frame width.
void StartForm(ReportRun &r);

// The header boxes of a trial sheet in the current pen: the mixture and binder rows
// (y 1.4 to 2.6) and the materials block (y 3.0 to 4.2).
void HeaderBoxes(SheetSurface &sheet);
// The captions of the header's rows, each spread over its box at the size that fits
// 2.1 cm from 10 pt: 混合物の種類 and バインダーの種類 on the left, 試験年月日 (when the
// test date is shown) and 試験者氏名 on the right.
void HeaderCaptions(SheetSurface &sheet);
// The materials block's captions: 材料名 fitted to 1.4 cm from 10 pt, 配合率 under it at
// the same size.
void MaterialCaptions(SheetSurface &sheet);

// The materials block of a trial sheet: the named materials' print names in the rows
// y 3.0 to 3.6 and the proportions Haigo[0 .. GetKotuCount - 1] in y 3.6 to 4.2, in
// columns of 13.5 / max(GetKotuCount, 6) cm from x 2.4.  Names fitted from 10 pt, not
// below 6 pt.
void MaterialRows(ReportRun &r, SheetSurface &sheet, const document::Texts<document::AggregateColumns> &Haigo);
// The width of a material column.
double MaterialColumnWidth(const ReportRun &r);
// The grid of the header boxes the trial sheets share, in the current pen: the rule
// under the mixture row and its three dividers (y 1.4 to 2.6), the rule between the
// materials' names and proportions, the materials' column lines (y 3.0 to 4.2) and the
// rule under the first condition row (y 5.2).
void HeaderGrid(const ReportRun &r, SheetSurface &sheet);

// The page a value routine continues on: a new page in the report font, 12 pt, regular,
// black, with the page frame at the frame pen.
void ContinuationPageWithFrame(ReportRun &r);

// The points of a test chart in ascending X (the pairs' first), by the exchange scheme
// of the test forms: for each position i, every other position j whose X is greater is
// swapped with i.  Equal X keep the order this scheme gives them.
template <typename Pair> void ExchangeSortByX(std::vector<Pair> &p)
{
    const std::size_t n = p.size();
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j)
            if (j != i && p[j].first > p[i].first)
                std::swap(p[i], p[j]);
}

// The measured points of a test chart's first `count` rows and its curve points, each
// set in ascending X: measured(i) gives row i's point, and a curve point is the position
// stored with the test turned by toUnits into the same units, a stored coordinate not
// above 0 taking the measured one.
template <typename Pair, typename Measured, typename ToUnits>
std::pair<std::vector<Pair>, std::vector<Pair>>
MeasuredAndCurvePoints(int count, const std::array<double, document::MarkerCount> &posX,
                       const std::array<double, document::MarkerCount> &posY, Measured measured, ToUnits toUnits)
{
    std::vector<Pair> points, curve;
    for (int i = 0; i < count; ++i) {
        const Pair p = measured(i);
        const double gx = posX[std::size_t(i)];
        const double gy = posY[std::size_t(i)];
        points.push_back(p);
        curve.emplace_back(gx > 0 ? toUnits(gx) : p.first, gy > 0 ? toUnits(gy) : p.second);
    }
    ExchangeSortByX(points);
    ExchangeSortByX(curve);
    return {points, curve};
}

} // namespace zv::reports::testsheets
