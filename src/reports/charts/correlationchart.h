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
    double XMin = 0, XMax = 0; // binder content (%); widened for the fit to 100 at most
    double YMin = 0, YMax = 0; // plot units: loss %, drain-down % × 10, void % × scale
    double C0 = 0, C1 = 0;     // void ratio ≈ C0 + C1 × binder content (labtests::FitVoidLine):
                               // both 0 without a line, C1 0 and C0 the mean when flat
    int DareCount = 0;         // drain-down rows: rows 0..9 with a binder content text
    int KantaburoCount = 0;    // Cantabro pages with results (labtests::TrialResults)
    // False when the gradation has neither drain-down rows nor a density block with
    // results: the chart then shows its frame and scales only.
    bool HasData = false;
};

// Gradation N (0 lower, 1 middle, 2 upper) of the design; a void-axis scale of 0 or
// below counts as 1.
KonkyozuScale KonkyozuLayout(const document::TLumivex &GZ, int N, int KugekiBairitu);

// Draws the chart of gradation N into R (device units of Cv, font chosen by the
// caller).  The void ratios come from the density test when
// KantaburoSikenkekka_MitudoSikenKugekiCheck is "密度試験", else from the Cantabro
// specimens; they are plotted × KugekiBairitu against the loss axis.  Loss points, void
// circles and the fit are those of the Cantabro pages with results
// (labtests::TrialResults), the pages the stored drain-down region was fitted to.  Colours of the
// target lines from the settings "HaisuiseiKoudan_GColor_Chuou" (target),
// "HaisuiseiKoudan_GColor_Kahou" (−1) and "HaisuiseiKoudan_GColor_Jouhou" (+1);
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
