#pragma once

#include "document/designrecord.h"

#include <QString>

#include <optional>
#include <vector>

// The measured blocks of one trial gradation's density and Cantabro tests and the
// straight line of the air-void ratio over the binder content fitted to them.  The
// drain-down region of step 5 (kantaburosikenkekka.h), the correlation chart of step 6
// and of the report (reports/charts/correlationchart.h) all take their points here, so
// that the chart shows the line the stored region was read off.
namespace zv::labtests {

// A block has results when it has a binder content greater than 0 and a void ratio
// that is a number (support::StoredNumberValue).  A block given only a binder content
// (a proposed or typed one whose specimens were never measured) has none, nor has one
// whose stored void ratio is no number ("x"): it takes part in no fit, no chart and no
// range.
bool HasResults(const QString &AsRyo, const QString &voids);

// The void-ratio choice of step 5: the density test's void ratios when
// KantaburoSikenkekka_MitudoSikenKugekiCheck is exactly "密度試験", else the Cantabro
// specimens'.
bool DensityVoidsAdopted(const document::TIHaigoSekkei &rec);

// The adopted void ratio of page k of trial gradation g as stored: the density test's
// (MitudoSiken_Data[g][k].KugekiRitsu) when `densityVoids`, else the Cantabro test's
// (KantaburoSiken[g].SikenData[k].Kugekiritu).
const QString &AdoptedVoids(const document::TIHaigoSekkei &rec, int g, int k, bool densityVoids);

// Page k (0 to 9) of the Cantabro test of a trial gradation, paired with block k of its
// density test.  Each result is there only when it was measured (its text is not
// empty): a page whose specimens were weighed before the test but not after has a void
// ratio and no loss, and a loss of 0 would be a point no test gave.  A stored loss or
// void ratio that is no number (support::StoredNumberValue) is none either.
struct TrialResult {
    int Page = 0;
    double AsRyo = 0;                 // the Cantabro page's binder content (%)
    std::optional<double> Kugeki;     // the adopted void ratio (%)
    std::optional<double> Sonsituryo; // the mean Cantabro loss (%)
};

// The pages of trial gradation g with a Cantabro binder content greater than 0 and an
// adopted void ratio that is a number (MitudoSiken_Data[g][k].KugekiRitsu when
// `densityVoids`, else KantaburoSiken[g].SikenData[k].Kugekiritu) or a mean loss that is
// a number, or both, in page order.  Pages between them without results leave no gap.  Empty for a g
// outside 0 to 2.  The correlation chart draws a loss point for each page with a loss and a
// void point for each page with a void ratio; the void line (FitVoidLine) and with it
// the stored drain-down region go through the pages with a void ratio, whether their
// loss was measured or not.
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

// Least squares over the blocks with a void ratio (support::GaussFit, a straight line).  A slope of
// rounding noise for points of equal void ratio counts flat (support::IsFlatSlope).
VoidLine FitVoidLine(const std::vector<TrialResult> &points);

} // namespace zv::labtests
