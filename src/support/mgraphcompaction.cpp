// The graph as a compaction chart: dry density against water content, the smooth
// curve through the curve points with its peak, and the curves of constant air voids
// or saturation for a particle density.
#include "support/mgraph.h"

#include "platform/numberformat.h"
#include "support/mgraphgeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace zv::support {

using platform::Canvas;
using platform::CanvasRect;

namespace {

// The density of water, g/cm³.
constexpr double kWaterDensity = 1.000;

double densityOrNaN(double Num, double Den)
{
    if (!(Den > 0) || !std::isfinite(Num))
        return std::numeric_limits<double>::quiet_NaN();
    return Num / Den;
}

// The number of steps that walk from lo to hi about 0.01 apart, at most
// MaxCurveSamples - 1 and at least 1.
int sampleCount(double lo, double hi)
{
    const double n = std::ceil((hi - lo) / 0.01 - 1e-9);
    return std::isfinite(n) ? int(std::clamp(n, 1.0, double(TMGraph::MaxCurveSamples - 1))) : 1;
}

// Sets the clip to a rectangle and puts back the clip it found when it goes out of scope.
class ClipKeep {
public:
    ClipKeep(Canvas &c, const CanvasRect &r) : m_c(c), m_had(c.hasClip()), m_old(c.clipRect()) { c.setClipRect(r); }
    ~ClipKeep()
    {
        if (m_had)
            m_c.setClipRect(m_old);
        else
            m_c.removeClip();
    }
    ClipKeep(const ClipKeep &) = delete;
    ClipKeep &operator=(const ClipKeep &) = delete;

private:
    Canvas &m_c;
    bool m_had;
    CanvasRect m_old;
};

} // namespace

double AirVoidDensity(double Gs, double W, double Va)
{
    if (!(Gs > 0))
        return std::numeric_limits<double>::quiet_NaN();
    return densityOrNaN(kWaterDensity * (1 - Va / 100), 1 / Gs + W / 100);
}

double SaturationDensity(double Gs, double W, double Sr)
{
    if (!(Gs > 0) || !(Sr > 0))
        return std::numeric_limits<double>::quiet_NaN();
    return densityOrNaN(kWaterDensity, 1 / Gs + W / Sr);
}

void TMGraph::DrawZeroLine(Canvas &CV, const CanvasRect &RT, double Gs, double &MaxX, double &MaxY, bool Visible,
                           int Va, int Sr)
{
    // The peak: a walk over the points' X range in steps of 0.01, then a ternary search
    // in the steps either side of the highest sample (the curve is smooth there).
    BeginCurve();
    const int n = DataCount();
    double lo = 0, hi = 0, bestX = 0, bestY = 0;
    if (n > 0) {
        lo = hi = TVal[0].X;
        for (int i = 1; i < n; ++i) {
            lo = std::min(lo, TVal[i].X);
            hi = std::max(hi, TVal[i].X);
        }
        const int steps = sampleCount(lo, hi);
        const double step = (hi - lo) / steps;
        bestX = lo;
        bestY = BezierY(TVal, lo);
        for (int k = 1; k <= steps; ++k) {
            const double X = k == steps ? hi : lo + k * step;
            const double Y = BezierY(TVal, X);
            if (Y > bestY) {
                bestX = X;
                bestY = Y;
            }
        }
        double a = std::max(lo, bestX - step), b = std::min(hi, bestX + step);
        for (int i = 0; i < 100 && b > a; ++i) {
            const double m1 = a + (b - a) / 3, m2 = b - (b - a) / 3;
            if (BezierY(TVal, m1) < BezierY(TVal, m2))
                a = m1;
            else
                b = m2;
        }
        const double X = (a + b) / 2, Y = BezierY(TVal, X);
        if (Y > bestY) {
            bestX = X;
            bestY = Y;
        }
    }
    MaxX = bestX;
    MaxY = bestY;
    if (!Visible)
        return;

    const Geometry G = chartGeometry(CV, RT);
    DrawFrame(CV, G);
    DrawScale(CV, RT);
    const CanvasRect plot{RT.left + G.w0, RT.top, RT.right, RT.bottom - G.h0};

    // The reference curves over the whole X range, each labelled at the last point where
    // it runs inside the chart.
    struct Reference {
        QString label;
        double (*density)(double Gs, double W, double P);
        double param;
        platform::PenStyle style;
    };
    const QString gs = QStringLiteral(",Gs=") + platform::FormatFloat(QStringLiteral("0.000"), Gs);
    std::vector<Reference> refs{{QStringLiteral("Va=0%,Sr=100%") + gs, AirVoidDensity, 0, platform::PenStyle::Solid}};
    if (Va >= 1 && Va <= 99)
        refs.push_back({QStringLiteral("Va=%1%").arg(Va) + gs, AirVoidDensity, double(Va), platform::PenStyle::Dot});
    if (Sr >= 1 && Sr <= 99)
        refs.push_back({QStringLiteral("Sr=%1%").arg(Sr) + gs, SaturationDensity, double(Sr), platform::PenStyle::Dot});

    const platform::CanvasPen oldPen = CV.pen();
    const double wLo = std::min(fMinX, fMaxX), wHi = std::max(fMinX, fMaxX);
    const int wSteps = sampleCount(wLo, wHi);
    for (const Reference &ref : refs) {
        CV.setPenColor(platform::clBlue);
        CV.setPenStyle(ref.style);
        bool penDown = false, seen = false;
        QPoint labelAt;
        {
            const ClipKeep clip(CV, plot);
            for (int k = 0; k <= wSteps; ++k) {
                const double w = k == wSteps ? wHi : wLo + (wHi - wLo) * k / wSteps;
                const double d = ref.density(Gs, w, ref.param);
                if (!std::isfinite(d)) {
                    penDown = false;
                    continue;
                }
                const QPoint p(G.x(w), G.y(d));
                if (penDown)
                    CV.lineTo(p.x(), p.y());
                else
                    CV.moveTo(p.x(), p.y());
                penDown = true;
                if (d >= fMinY && d <= fMaxY) {
                    seen = true;
                    labelAt = p;
                }
            }
        }
        if (seen) {
            const int left = std::max(plot.left, labelAt.x() - CV.textWidth(ref.label));
            CV.textOut(left, labelAt.y() - 2 - CV.textHeight(ref.label), ref.label);
        }
    }
    CV.setPen(oldPen);

    if (n == 0)
        return;
    // The smooth curve.
    const int steps = sampleCount(lo, hi);
    CV.moveTo(G.x(lo), G.y(BezierY(TVal, lo)));
    for (int k = 1; k <= steps; ++k) {
        const double X = k == steps ? hi : lo + (hi - lo) * k / steps;
        CV.lineTo(G.x(X), G.y(BezierY(TVal, X)));
    }
    DrawPointCircles(CV, G, platform::clYellow);

    // The peak, with dotted guides to both axes.
    const int px = G.x(MaxX), py = G.y(MaxY);
    CV.setPenStyle(platform::PenStyle::Dot);
    CV.moveTo(plot.left, py);
    CV.lineTo(px, py);
    CV.lineTo(px, plot.bottom);
    CV.setPen(oldPen);
    const QString rho = QStringLiteral("ρdmax=") + platform::FormatFloat(QStringLiteral("0.000"), MaxY);
    const QString omega = QStringLiteral("ωopt=") + platform::FormatFloat(QStringLiteral("0.00"), MaxX);
    CV.textOut(plot.left + 2, py - 2 - CV.textHeight(rho), rho);
    CV.textOut(px + 2, plot.bottom - 2 - CV.textHeight(omega), omega);
}

} // namespace zv::support
