#pragma once

#include "document/designrecord.h"

#include <QString>

#include <vector>

// The measured blocks of one trial gradation's density and Cantabro tests and the
// straight line of the air-void ratio over the binder content fitted to them.  The
// drain-down region of step 5 (kantaburosikenkekka.h), the correlation chart of step 6
// and of the report (reports/charts/correlationchart.h) all take their points here, so
// that the chart shows the line the stored region was read off.
namespace zv::labtests {

// A block has results when it has a binder content greater than 0 and a void ratio.
// A block given only a binder content (a proposed or typed one whose specimens were
// never measured) has none: it takes part in no fit, no chart and no range.
bool HasResults(const QString &AsRyo, const QString &voids);

// The void-ratio choice of step 5: the density test's void ratios when
// KantaburoSikenkekka_MitudoSikenKugekiCheck is exactly "密度試験", else the Cantabro
// specimens'.
bool DensityVoidsAdopted(const document::TIHaigoSekkei &rec);

// Page k (0 to 9) of the Cantabro test of a trial gradation, paired with block k of its
// density test.
struct TrialResult {
    int Page = 0;
    double AsRyo = 0;      // the Cantabro page's binder content (%)
    double Kugeki = 0;     // the adopted void ratio (%)
    double Sonsituryo = 0; // the mean Cantabro loss (%); 0 when not given
};

// The pages of trial gradation g whose Cantabro binder content and adopted void ratio
// (MitudoSiken_Data[g][k].KugekiRitsu when `densityVoids`, else
// KantaburoSiken[g].SikenData[k].Kugekiritu) make a block with results, in page order.
// Pages between them without results leave no gap.  Empty for a g outside 0 to 2.
std::vector<TrialResult> TrialResults(const document::TIHaigoSekkei &rec, int g, bool densityVoids);

// The line void ratio = a + b × binder content through the blocks.
struct VoidLine {
    enum class Kind {
        None,   // fewer than two different binder contents: no line, a = b = 0
        Flat,   // the void ratio does not change with the binder content: b = 0, a the mean
        Sloped, // a line that reaches other void ratios
    };
    Kind kind = Kind::None;
    double a = 0;
    double b = 0;
};

// Least squares over the blocks (support::GaussFit, a straight line).  A slope of
// rounding noise for points of equal void ratio counts flat (support::IsFlatSlope).
VoidLine FitVoidLine(const std::vector<TrialResult> &points);

} // namespace zv::labtests
