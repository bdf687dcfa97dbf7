#pragma once

#include "reports/reportcontext.h"
#include "support/mgraph.h"

#include <QtGlobal>

#include <array>
#include <vector>

namespace zv::document {
struct TIHaigoSekkei;
struct TIKantaburoSiken;
} // namespace zv::document

// The Cantabro loss charts: loss against binder content with the two straight lines
// whose intersection gives the minimum binder content, for one trial gradation or for
// the decided mix, drawn in a centimetre box of the page.  No sheet draws them yet.
namespace zv::reports {

// What a chart is drawn from: the axis ranges, the measured points (binder content,
// mean loss) and the curve points (the positions stored with the test, a measured
// value where none is stored), each set in ascending X, and the three points of the
// straight lines in ten-thousandths.  Count is the number of rows with a binder
// content and a mean loss that is a number, the points those rows' in page order: a row
// whose loss was not measured or is no number ("x") gives no point (not one at 0) and
// no part of the lines or the ranges, and the stored
// positions (the sheet's markers) belong to the plotted rows only; a test written when
// every row with a binder content kept one has its positions taken to their rows
// (labtests::KantaburoStoredMarkers).
struct KantaburoChart {
    int Count = 0;
    double XMin = 0;
    double XMax = 0;
    double YMin = 0;
    double YMax = 0;
    std::vector<support::TGraphPoint> PVal;
    std::vector<support::TGraphPoint> TVal;
    std::array<qint64, 3> CrossPosX{};
    std::array<qint64, 3> CrossPosY{};
};

// Trial gradation N (0 lower, 1 middle, 2 upper): the Y range is the largest spread of
// stored loss positions among the three gradations, centred on this gradation's own
// whole-number centre and widened by 1 each way (not below 0); the X range is the
// stored binder positions widened by 0.2 (not below 0).  A value too large for
// ten-thousandths in a 64-bit integer raises platform::Error.
KantaburoChart KantaburoChartOf(const document::TIHaigoSekkei &rec, int N);
// The decided mix: the stored positions widened by 1 (Y) and 0.5 (X), not below 0.
KantaburoChart TeionKantaburoChartOf(const document::TIKantaburoSiken &test);

// Draws the chart of trial gradation N, or of the decided mix, in the box
// (X1, Y1)-(X2, Y2) cm through a temporary graph on the page canvas: axes exactly over
// the ranges, the curve (the fitted one when the setting "KantaburoSiken_GraphType" is
// exactly "2", else the smooth one), the straight lines and "最小バインダ量= " at their
// intersection.  Nothing is drawn for a test without rows.  The pen is left at the
// frame width (0.3 mm; PenWidth(10) on the own preview) and the font size as it was.
// An error of the graph leaves what was drawn; the too-large values of the chart data
// raise platform::Error before anything is drawn.  R is not used.
void DrawKantaburoGraph(ReportRun &r, int N, double X1, double Y1, double X2, double Y2, double R = 1);
void DrawTeionKantaburoGraph(ReportRun &r, double X1, double Y1, double X2, double Y2, double R = 1);

} // namespace zv::reports
