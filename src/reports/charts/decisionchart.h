#pragma once

#include "platform/canvas.h"

#include <QString>

namespace zv::document {
class TLumivex;
}

// The decision-basis chart: binder content against the 2.36 mm passing of the three
// trial gradations, the region where the binder drains down, one curve per void level
// (target − 1, target, target + 1) and the decided point where the curve of the decided
// void ratio meets the drain-down boundary.
namespace zv::reports {

// Draws the chart into R (device units of Cv, font chosen by the caller).  GraphSyurui
// 0 draws the band form, any other value the line form.  With Editflg false the decided
// point is searched on the curve of the void level whose ratio equals Kugeki; with
// Editflg true it is (HyakubunRitu, AsRyo) as given.  When the point has both
// coordinates above 0 it is marked and AsRyo and HyakubunRitu receive the binder content
// and the passing rounded to one decimal ("0.0"); otherwise both stay as they were.
// A value that is not a number is missing, not 0: a void level without all three
// binder contents (or passing values) gets no curve and is not searched, and the
// boundary is left out when an optimum binder content it needs is missing.
// Leaves the font and pen width as on entry, a black pen and a white solid brush.
void DrawDareRyoiki(const document::TLumivex &GZ, platform::Canvas &Cv, const platform::CanvasRect &R, double Kugeki,
                    QString &AsRyo, QString &HyakubunRitu, int GraphSyurui, bool Editflg);

} // namespace zv::reports
