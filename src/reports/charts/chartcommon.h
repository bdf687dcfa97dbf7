#pragma once

// The decision charts of reports/charts/ (correlation chart, decision-basis chart) draw
// from the design alone on any platform::Canvas: wizard steps 6 and 7 draw them on
// pictures of their logic, and the result sheets (reports/testsheets/resultsheets.h)
// on the report page's canvas.

#include "platform/canvas.h"
#include "platform/devicecoords.h"

#include <QString>

#include <algorithm>
#include <cmath>

namespace zv::support {
class TMGraph;
}

// What the two decision charts share: the value-to-device mapping of their overlay, the
// colours of the three void levels and the drawing helpers.
namespace zv::reports::charts_detail {

// The greatest number of 0.01 steps the search for the decided point takes, so that
// absurd ranges typed into the design cannot stall it.
inline constexpr int MaxWalkSteps = 60001;
// The most segments a curve of the overlay is drawn with: over a span wider than 5 units
// (a value typed far off) its 0.01 steps widen, so that one wild value cannot make a
// page of tens of thousands of lines.
inline constexpr int CurveSegments = 500;

// The walk a curve of the overlay is drawn along: visit(x) at x = xMin + k * step for
// k = 1, 2, ... up to and including the first x beyond xMax, the step 0.01, or the
// span over CurveSegments where that is wider.  Never more than CurveSegments + 2
// visits, whatever the span (infinite, not a number, or lost in xMin's rounding).
template <class Visit> void walkCurve(double xMin, double xMax, Visit &&visit)
{
    const double step = std::max(0.01, (xMax - xMin) / CurveSegments);
    for (int k = 1; k <= CurveSegments + 2; ++k) {
        const double x = xMin + k * step;
        visit(x);
        if (x > xMax)
            break;
    }
}
// The most labels a scale of the overlay prints.
inline constexpr int MaxScaleLabels = 40;

// Value-to-device mapping of a chart rectangle: the plot area leaves TextWidth("0000")
// on the left and TextHeight("0000") at the bottom for the scales.  A zero-width range
// gives the scale 10000 instead of a division by zero.
struct ChartMapping {
    double XMin = 0, YMin = 0, XScale = 0, YScale = 0;
    int Left = 0, Bottom = 0;

    ChartMapping(platform::Canvas &Cv, const platform::CanvasRect &R, double xMin, double xMax, double yMin,
                 double yMax);
    // A value far outside the range lands at most Far units from the origin (well
    // beyond any page, the chart's clip cuts it off), so markers and labels placed a few
    // units around it stay within int.
    static constexpr double Far = 1 << 28;
    int PosX(double v) const { return near(Left + std::trunc((v - XMin) * XScale)); }
    int PosY(double v) const { return near(Bottom - std::trunc((v - YMin) * YScale)); }
    static int near(double d) { return platform::truncToInt(std::isnan(d) ? 0.0 : std::clamp(d, -Far, Far)); }
};

// A colour setting: empty means the default, other text is read as a whole number (not a
// number gives black).
platform::BgrColor SettingColor(const QString &name, platform::BgrColor fallback);

// The colours of the void levels: target − 1, target and target + 1.
platform::BgrColor KahouColor();
platform::BgrColor ChuouColor();
platform::BgrColor JouhouColor();

// A circle of half size hw around (x, y), filled with the current brush.
void Circle(platform::Canvas &Cv, int x, int y, int hw);

// Sets up the chart object of a drain-down chart in R of Cv, its data given: axes
// exactly over its ranges, the break point's caption "ダレの変曲点= " left of the point,
// and the curve the setting "FuchakuSiken_GraphType" chooses ("2" the fitted one, else
// the smooth one).  Throws as the chart object's SetRanges does.
void SetUpDareGraph(support::TMGraph &graph, platform::Canvas &Cv, const platform::CanvasRect &R);

// Keeps a chart's drawing inside its rectangle while it lives: curves, polygons, markers
// and target lines of values beyond the axis range end at the rectangle instead of
// running over the caption or the section above.  A clip already set on the canvas is
// narrowed to the rectangle and put back afterwards.  release() lets a part that is
// meant to stand outside (a scale's labels) draw unclipped until hold() again.
class ChartClip {
public:
    ChartClip(platform::Canvas &Cv, const platform::CanvasRect &R);
    ~ChartClip();
    ChartClip(const ChartClip &) = delete;
    ChartClip &operator=(const ChartClip &) = delete;

    void release();
    void hold();

private:
    platform::Canvas &m_cv;
    platform::CanvasRect m_rect;
    bool m_hadClip;
    platform::CanvasRect m_previous;
};

} // namespace zv::reports::charts_detail
