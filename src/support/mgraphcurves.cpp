// The three curve drawers of the graph: a least-squares curve, an interpolating
// polynomial and a smooth piecewise Bezier curve, each finding where the curve reaches
// the target value and where it runs inside the band.
#include "support/mgraph.h"

#include "platform/numberformat.h"
#include "support/leastsquares.h"
#include "support/mgraphgeometry.h"
#include "support/textvalues.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace zv::support {

using platform::Canvas;
using platform::CanvasRect;

namespace {

// The unit vector along (X, Y); the zero vector when there is no direction.
TGraphPoint unitOf(double X, double Y)
{
    const double len = std::hypot(X, Y);
    if (!(len > 0) || !std::isfinite(len))
        return TGraphPoint{};
    return TGraphPoint{X / len, Y / len};
}

double fittedValue(int Kind, const double (&C)[4], double x)
{
    switch (Kind) {
    case 1:
        return C[0] + C[1] * x;
    case 2:
        return C[0] + C[1] * x + C[2] * x * x;
    case 3:
        return C[0] + C[1] * x + C[2] * x * x + C[3] * x * x * x;
    case 4:
        return C[0] + C[1] * std::sqrt(x);
    default:
        return 0;
    }
}

// The most segments a curve walk draws.  The walk visits every 0.01 between the first
// and the last curve point (its searches need them all), but over a span wider than 5
// units (a point typed far off) it draws only every stride-th sample and the last, so
// that one wild value cannot make a chart of tens of thousands of lines.
constexpr double MaxDrawnSegments = 500;

// Every how many samples of a walk from `first` to `last` one is drawn.
int drawStride(double first, double last)
{
    const double samples = (last - first) / 0.01;
    if (!(samples > MaxDrawnSegments))
        return 1;
    return int(std::min(std::ceil(samples / MaxDrawnSegments), double(TMGraph::MaxCurveSamples)));
}

} // namespace

TBezierSegment BezierCtrl(TGraphPoint P0, TGraphPoint P1, TGraphPoint P2, TGraphPoint P3)
{
    TBezierSegment S;
    S.B0 = P1;
    S.B3 = P2;
    const double L = 0.3 * std::hypot(P2.X - P1.X, P2.Y - P1.Y);
    const TGraphPoint d1 = unitOf(P2.X - P0.X, P2.Y - P0.Y);
    const TGraphPoint d2 = unitOf(P1.X - P3.X, P1.Y - P3.Y);
    S.B1 = TGraphPoint{P1.X + L * d1.X, P1.Y + L * d1.Y};
    S.B2 = TGraphPoint{P2.X + L * d2.X, P2.Y + L * d2.Y};
    return S;
}

TGraphPoint BezierPos(const TBezierSegment &S, double t)
{
    const double u = 1 - t;
    const double a = u * u * u, b = 3 * t * u * u, c = 3 * t * t * u, d = t * t * t;
    return TGraphPoint{a * S.B0.X + b * S.B1.X + c * S.B2.X + d * S.B3.X,
                       a * S.B0.Y + b * S.B1.Y + c * S.B2.Y + d * S.B3.Y};
}

struct TMGraph::CurveWalk {
    bool TargetFound = false;
    double TargetX = 0;
    bool InBand = false;
};

void TMGraph::BeginCurve()
{
    if (RangeY[1] > RangeY[0])
        std::swap(RangeY[0], RangeY[1]);
    RangeX = {0, 0};
}

void TMGraph::TakeSample(CurveWalk &W, double X, double Y, bool TooEarly)
{
    if (MokuhyoKugekirituFlg && !W.TargetFound && Y <= MokuhyoKugekiritu) {
        W.TargetFound = true;
        W.TargetX = TooEarly ? 0 : X;
    }
    if (RangeY[1] < Y && Y < RangeY[0]) {
        if (!W.InBand)
            RangeX[1] = X;
        W.InBand = true;
        RangeX[0] = X;
    }
}

void TMGraph::FinishCurve(Canvas &CV, const Geometry &G, const CurveWalk &W, bool Bracket,
                          platform::BgrColor CircleColor)
{
    const CanvasRect &RT = G.RT;
    const int base = RT.bottom - G.h0;

    if (MokuhyoKugekirituFlg && W.TargetX > 0) {
        CV.setPenWidth(CV.penWidth() * 2);
        const int y = G.y(MokuhyoKugekiritu);
        const int x = G.x(W.TargetX);
        CV.moveTo(RT.left + G.w0, y);
        CV.lineTo(x, y);
        CV.lineTo(x, base);
        CV.lineTo(x - G.w0 / 4, base - G.h0 / 2);
        const QString label = platform::FormatFloat(QStringLiteral("0.0"), W.TargetX);
        CV.textOut(x - G.w0 / 4 - CV.textWidth(label), base - G.h0 / 2 - CV.textHeight(label), label);
        CV.setPenWidth(CV.penWidth() / 2);
    }

    // A curve that never entered the band leaves nothing to bracket (RangeX stays 0).
    if (Bracket && W.InBand) {
        const platform::BgrColor old = CV.penColor();
        CV.setPenColor(platform::clGreen);
        CV.moveTo(G.x(RangeX[1]), base);
        CV.lineTo(G.x(RangeX[1]), RT.top);
        CV.lineTo(G.x(RangeX[0]), RT.top);
        CV.lineTo(G.x(RangeX[0]), base);
        CV.setPenColor(old);
    }

    DrawPointCircles(CV, G, CircleColor);
}

void TMGraph::DrawPointCircles(Canvas &CV, const Geometry &G, platform::BgrColor Color)
{
    const int r = CV.textWidth(QStringLiteral("0")) / 2;
    const platform::BgrColor oldBrush = CV.brushColor();
    CV.setBrushColor(Color);
    for (int i = 0; i < DataCount(); ++i) {
        const int px = G.x(PVal[i].X);
        const int py = G.y(PVal[i].Y);
        CV.ellipse(px - r, py - r, px + r, py + r);
    }
    CV.setBrushColor(oldBrush);
}

void TMGraph::DrawGaussCurve(Canvas &CV, const CanvasRect &RT)
{
    const Geometry G = chartGeometry(CV, RT);
    BeginCurve();
    CurveWalk W;
    const int n = DataCount();
    if (n > 0) {
        if (TVal[0].X == 0)
            TVal[0].X = PVal[0].X;
        if (TVal[n - 1].X == 0)
            TVal[n - 1].X = PVal[n - 1].X;
        double xs[20] = {}, ys[20] = {};
        for (int i = 0; i < n; ++i) {
            xs[i] = TVal[i].X;
            ys[i] = TVal[i].Y;
        }
        double C[4] = {};
        GaussFit(n, xs, ys, C, Kind);

        CV.setPenColor(platform::clBlack);
        double x = RoundKeta(2, TVal[0].X);
        const double last = RoundKeta(2, TVal[n - 1].X);
        const int stride = drawStride(x, last);
        bool penDown = false;
        for (int k = 0; k < MaxCurveSamples && x <= last; ++k) {
            const double y = fittedValue(Kind, C, x);
            const double next = RoundKeta(3, x + 0.01);
            if (std::isfinite(y)) {
                if (k % stride == 0 || next > last || k + 1 == MaxCurveSamples) {
                    // Only samples strictly inside the chart's height are joined.
                    const int vy = G.ValueToY(y);
                    if (penDown && vy > RT.top && vy < RT.bottom)
                        CV.lineTo(G.x(x), G.y(y));
                    else
                        CV.moveTo(G.x(x), G.y(y));
                    penDown = true;
                }
                TakeSample(W, x, y, k < 2);
            } else {
                penDown = false;
            }
            x = next;
        }
    }
    FinishCurve(CV, G, W, true, platform::clWhite);
}

double TMGraph::LagrangeValue(const std::array<TGraphPoint, MaxPoints> &Points, double X) const
{
    // The distinct points: a point whose X repeats an earlier one is left out, since the
    // polynomial cannot pass through two values at one X.
    TGraphPoint p[MaxPoints];
    int m = 0;
    for (int i = 0; i < DataCount(); ++i) {
        bool repeated = false;
        for (int j = 0; j < m; ++j)
            repeated = repeated || p[j].X == Points[i].X;
        if (!repeated)
            p[m++] = Points[i];
    }
    for (int i = 0; i < m; ++i)
        if (p[i].X == X)
            return p[i].Y;
    // Barycentric form: l(X) · Σ Yi / (wi · (X − Xi)).
    double l = 1, sum = 0;
    for (int i = 0; i < m; ++i) {
        double w = 1;
        for (int j = 0; j < m; ++j)
            if (j != i)
                w *= p[i].X - p[j].X;
        l *= X - p[i].X;
        sum += p[i].Y / (w * (X - p[i].X));
    }
    return l * sum;
}

void TMGraph::DrawLagrangeCurve(Canvas &CV, const CanvasRect &RT)
{
    const Geometry G = chartGeometry(CV, RT);
    BeginCurve();
    CurveWalk W;
    const int n = DataCount();
    if (n > 0) {
        CV.setPenColor(platform::clBlack);
        double x = RoundKeta(2, TVal[0].X);
        const double last = RoundKeta(2, TVal[n - 1].X);
        const int stride = drawStride(x, last);
        double prevX = 0;
        for (int k = 0; k < MaxCurveSamples && x <= last; ++k) {
            double y = 0;
            bool atPoint = false;
            for (int i = 0; i < n && !atPoint; ++i) {
                if (RoundKeta(3, TVal[i].X) == x) {
                    y = TVal[i].Y;
                    atPoint = true;
                }
            }
            if (!atPoint)
                y = LagrangeValue(TVal, x);
            const double next = RoundKeta(3, x + 0.01);
            if (!std::isfinite(y)) {
                // A polynomial beyond the range of doubles breaks the curve here.
                prevX = 0;
                x = next;
                continue;
            }
            if (k % stride == 0 || next > last || k + 1 == MaxCurveSamples) {
                if (prevX > 0)
                    CV.lineTo(G.x(x), G.y(y));
                else
                    CV.moveTo(G.x(x), G.y(y));
                prevX = x;
            }
            TakeSample(W, x, y, k == 0);
            x = next;
        }
    }
    FinishCurve(CV, G, W, !ErVLine, platform::clWhite);
}

int TMGraph::BezierWorkingPoints(const std::array<TGraphPoint, MaxPoints> &Points, TGraphPoint (&P)[MaxPoints + 3],
                                 double YScale) const
{
    // The curve points with Y / YScale, each end doubled, and (0, 0) after them.
    const int n = DataCount();
    for (int i = 0; i < n; ++i)
        P[i + 1] = TGraphPoint{Points[i].X, Points[i].Y / YScale};
    if (n > 0) {
        P[0] = P[1];
        P[n + 1] = P[n];
    }
    P[n + 2] = TGraphPoint{};
    return n;
}

qint64 TMGraph::BezierValueAt(const std::array<TGraphPoint, MaxPoints> &Points, qint64 X)
{
    BeginCurve();
    return mgraph_detail::toTenThousandths(BezierY(Points, double(X) / 10000.0));
}

double TMGraph::BezierY(const std::array<TGraphPoint, MaxPoints> &Points, double x) const
{
    TGraphPoint P[MaxPoints + 3];
    const int n = BezierWorkingPoints(Points, P, 1);
    if (n == 0)
        return 0;
    for (int j = 1; j <= n; ++j) {
        const TBezierSegment S = BezierCtrl(P[j - 1], P[j], P[j + 1], P[j + 2]);
        if (!(std::min(S.B0.X, S.B3.X) <= x && x <= std::max(S.B0.X, S.B3.X)))
            continue;
        // The first t at which the segment's x reaches X: the step of the drawn curve
        // that crosses it, then halving within that step.
        const auto f = [&](double t) { return BezierPos(S, t).X - x; };
        for (int k = 0; k < 100; ++k) {
            double t0 = k / 100.0, t1 = (k + 1) / 100.0;
            double f0 = f(t0);
            const double f1 = f(t1);
            if (f0 != 0 && f1 != 0 && (f0 < 0) == (f1 < 0))
                continue;
            double t = f0 == 0 ? t0 : t1;
            if (f0 != 0 && f1 != 0) {
                for (int i = 0; i < 60; ++i) {
                    const double tm = (t0 + t1) / 2;
                    const double fm = f(tm);
                    if ((fm < 0) == (f0 < 0)) {
                        t0 = tm;
                        f0 = fm;
                    } else {
                        t1 = tm;
                    }
                }
                t = (t0 + t1) / 2;
            }
            return BezierPos(S, t).Y;
        }
    }
    return 0; // outside the points' X range
}

void TMGraph::DrawBezierCurve(Canvas &CV, const CanvasRect &RT)
{
    const Geometry G = chartGeometry(CV, RT);
    BeginCurve();
    CurveWalk W;
    const int n = DataCount();
    if (n >= 2) {
        TGraphPoint P[MaxPoints + 3];
        BezierWorkingPoints(TVal, P, 100);
        CV.setPenColor(platform::clBlack);
        for (int j = 1; j <= n; ++j) {
            const TBezierSegment S = BezierCtrl(P[j - 1], P[j], P[j + 1], P[j + 2]);
            CV.moveTo(G.x(S.B0.X), G.y(S.B0.Y * 100));
            for (int k = 1; k <= 100; ++k) {
                const TGraphPoint q = BezierPos(S, k / 100.0);
                const double y = q.Y * 100;
                CV.lineTo(G.x(q.X), G.y(y));
                TakeSample(W, q.X, y, j == 1 && k == 1);
            }
        }
    }
    FinishCurve(CV, G, W, !ErVLine, platform::clYellow);
}

} // namespace zv::support
