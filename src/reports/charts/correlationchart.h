#pragma once

#include "platform/canvas.h"

namespace zv::document {
class TLumivex;
}

// The correlation chart of one trial gradation: drain-down, Cantabro loss and void ratio
// against the binder content, with the straight-line fit of the void ratios and the
// binder contents at which the fit reaches the target void ratio and the target ± 1.
// The wizard draws it on screen pictures and the report on its page canvas.
namespace zv::reports {

// The ranges and the fit the chart is drawn with.
struct KonkyozuScale {
    // Binder content (%): the drain-down curve's points, the density blocks with results
    // and every loss and void point drawn, 0.5 either side; widened for the fit to 100
    // at most.
    double XMin = 0, XMax = 0;
    // Plot units: loss %, drain-down % × 10, void % × scale.  From 0 to a tenth above
    // the highest of the drain-down rows of the three gradations, their void ratios and
    // every loss point and void circle the chart draws.
    double YMin = 0, YMax = 0;
    double C0 = 0, C1 = 0;  // void ratio ≈ C0 + C1 × binder content (labtests::FitVoidLine):
                            // both 0 without a line, C1 0 and C0 the mean when flat
    int DareCount = 0;      // drain-down points: the rows the drain-down chart plots (labtests::DarePlotted)
    int KantaburoCount = 0; // Cantabro pages with a loss or a void ratio (labtests::TrialResults)
    // False when the gradation has no drain-down rows, no density block with results and
    // no Cantabro page with one: the chart then shows its frame and scales only.
    bool HasData = false;
};

// Gradation N (0 lower, 1 middle, 2 upper) of the design; a void-axis scale of 0 or
// below counts as 1.
KonkyozuScale KonkyozuLayout(const document::TLumivex &GZ, int N, int KugekiBairitu);

// Draws the chart of gradation N into R (device units of Cv, font chosen by the
// caller).  The drain-down curve has the points and markers of the drain-down chart: a
// row whose binder content or mean drain-down is no number has none.  The void ratios come from the density test when
// KantaburoSikenkekka_MitudoSikenKugekiCheck is "密度試験", else from the Cantabro
// specimens; they are plotted × KugekiBairitu against the loss axis.  A loss point
// stands at each Cantabro page with a measured loss, a void circle at each with a
// measured void ratio (labtests::TrialResults; a stored value that is no number is none,
// never a point at 0 %), and the fit goes through the void
// ratios, as the stored drain-down region does.  Colours of the target lines from the
// settings "HaisuiseiKoudan_GColor_Chuou" (target), "HaisuiseiKoudan_GColor_Kahou" (−1)
// and "HaisuiseiKoudan_GColor_Jouhou" (+1);
// "FuchakuSiken_GraphType" = "2" switches the drain-down curve to the fitted kind.
// The right-hand scale (drain-down % and void ratio %) stands outside R, starting at its
// right edge: the caller leaves room for it (KonkyozuRightScaleWidth).
// Leaves the font as on entry, a black pen and a white solid brush.
void DrawKonkyozu(const document::TLumivex &GZ, platform::Canvas &Cv, int N, int KugekiBairitu,
                  const platform::CanvasRect &R);

// The width of the widest label of the right-hand scale that DrawKonkyozu would draw
// right of R in the canvas's current font; 0 when it draws none.
int KonkyozuRightScaleWidth(const document::TLumivex &GZ, platform::Canvas &Cv, int N, int KugekiBairitu,
                            const platform::CanvasRect &R);

} // namespace zv::reports
