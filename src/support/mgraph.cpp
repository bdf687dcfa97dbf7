#include "support/mgraph.h"

#include "platform/numberformat.h"
#include "support/mgraphgeometry.h"
#include "support/textvalues.h"
#include "support/usersettings.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zv::support {

using mgraph_detail::toTenThousandths;
using platform::BgrColor;
using platform::Canvas;
using platform::CanvasRect;
using platform::truncToInt;

namespace {

// A grid never gets more lines than this, whatever span odd data produce; the step
// chosen for a span gives about ten.
constexpr int kMaxGridLines = 40;

// Num / Den, or 0 when the division fails (an empty span) or gives no finite number.
double scaleOrZero(double Num, double Den)
{
    if (Den == 0)
        return 0;
    const double r = Num / Den;
    return std::isfinite(r) ? r : 0;
}

qint64 floorDiv(qint64 a, qint64 b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The grid walk: candidates run from lo upwards in steps of 0.01 (100 ten-thousandths)
// while below hi, and a candidate takes a grid line when its value in whole hundredths,
// truncated, is a multiple of StepH.  Rather than visiting every candidate, the walk
// jumps to the next candidate whose hundredths reach the next multiple, so a huge span
// costs no more than its lines; near zero, where truncation maps both -0.99 and 0.99 to
// 0, it goes step by step.
template <class F> void walkGrid(qint64 lo, qint64 hi, qint64 StepH, F &&line)
{
    int lines = 0;
    qint64 V = lo;
    while (V < hi && lines < kMaxGridLines) {
        const qint64 h = V / 100;
        if (h % StepH == 0) {
            line(V);
            ++lines;
        }
        const qint64 next = V + 100 * (floorDiv(h, StepH) * StepH + StepH - h);
        // A jump across zero lands instead on the first candidate above -1.00: no
        // hundredth in between is a multiple of the step, and from there on the walk
        // goes step by step through the candidates truncated to 0.
        V = (V < 0 && next >= 0) ? V + 100 * (V <= -100 ? (-100 - V) / 100 + 1 : 1) : next;
    }
}

// The grid step, in hundredths, for a span of values.  The finest step is 1 (0.01) on
// the Y axis and 5 (0.05) on the X axis.
qint64 gridStep(double s, bool xAxis)
{
    struct Row {
        double from;
        qint64 step;
    };
    static constexpr Row rows[] = {{100, 2000}, {50, 1000}, {25, 500}, {10, 200}, {5, 100},
                                   {2.5, 50},   {1, 20},    {0.5, 10}, {0.2, 5},  {0.1, 2}};
    if (s >= 200) {
        // Wider spans: the first step of 20, 50, 100, 200, 500, ... units that gives at
        // most ten lines, held to what a count of hundredths can take.
        qint64 step = 2000;
        for (int k = 0; s / (double(step) / 100) > 10 && step < qint64(1e16); ++k)
            step = k % 3 == 0 ? step / 2 * 5 : step * 2;
        return step;
    }
    for (const Row &r : rows) {
        if (s >= r.from)
            return r.step;
        if (xAxis && r.step == 10)
            return 5;
    }
    return 1;
}

// Whether a value's count of ten-thousandths is exact, not held at the limit.
bool countable(double v)
{
    return std::abs(v) < 1.0e14;
}

// The next coarser grid step after StepH hundredths: 1, 2, 5, 10, 20, 50, ...
qint64 coarserStep(qint64 StepH)
{
    qint64 decade = 1;
    while (StepH >= decade * 10)
        decade *= 10;
    const qint64 m = StepH / decade;
    return m < 2 ? 2 * decade : m < 5 ? 5 * decade : 10 * decade;
}

// Coarsens StepH until neighbouring lines lie at least Extent device units apart, so
// that their labels do not run into each other on a small chart.  Scale is device
// units per value unit.
qint64 legibleStep(qint64 StepH, double Scale, int Extent)
{
    while (std::abs(double(StepH) / 100 * Scale) < Extent && StepH < qint64(1e16))
        StepH = coarserStep(StepH);
    return StepH;
}

// The band colour setting read as a whole number (decimal, or hexadecimal after "$"
// or "0x"); 0, black, when empty or not a number.
BgrColor colorFromSetting(const QString &S)
{
    const QString t = S.trimmed();
    bool ok = false;
    qlonglong v = 0;
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = t.mid(2).toLongLong(&ok, 16);
    else {
        int i = 0;
        ok = platform::TryStrToInt(t, i);
        v = i;
    }
    return ok ? platform::bgrFromInt(v) : platform::clBlack;
}

} // namespace

TMGraph::TMGraph()
{
    for (TCirBox &c : Cir)
        c = TCirBox{};
}

TMGraph::~TMGraph() = default;

qint64 TMGraph::ToCrossPos(double V)
{
    if (std::isnan(V))
        return 0;
    // Nearest, an exact half to the even neighbour (the default rounding mode).
    const double t = std::nearbyint(V * 10000.0);
    // 2^63 is the first double beyond the 64-bit range.
    constexpr double edge = 9223372036854775808.0;
    if (t >= edge)
        return std::numeric_limits<qint64>::max();
    if (t < -edge)
        return std::numeric_limits<qint64>::min();
    return qint64(t);
}

void TMGraph::SetDataCount(int N)
{
    fDataCount = std::clamp(N, 0, MaxPoints);
    for (int i = 0; i < MaxPoints; ++i) {
        Cir[i].Enabled = i < fDataCount;
        Cir[i].Visible = i < fDataCount;
    }
    MarkersChanged();
}

void TMGraph::SetOverRange(bool Value)
{
    fOverRange = Value;
    if (Canvas *own = OwnCanvas())
        SetRanges(*own, own->clipRect());
}

void TMGraph::Loaded()
{
    const QRect B = BoundsRect();
    for (TCirBox &c : Cir) {
        c.Left = B.left();
        c.Top = B.top();
        c.Width = 5;
        c.Height = 5;
    }
    MarkersChanged();
}

TMGraph::Geometry TMGraph::chartGeometry(Canvas &CV, const CanvasRect &RT) const
{
    Geometry G;
    G.RT = RT;
    G.w0 = CV.textWidth(QStringLiteral("0000"));
    G.h0 = CV.textHeight(QStringLiteral("0"));
    G.MinX = fMinX;
    G.MinY = fMinY;
    G.DX = fDX;
    G.DY = fDY;
    return G;
}

void TMGraph::SetRanges(Canvas &CV, const CanvasRect &RT)
{
    const Geometry G = chartGeometry(CV, RT);
    double minX = OpenBound, maxX = -OpenBound, minY = OpenBound, maxY = -OpenBound;
    for (int i = 0; i < fDataCount; ++i) {
        minX = std::min(minX, PVal[i].X);
        maxX = std::max(maxX, PVal[i].X);
        minY = std::min(minY, TVal[i].Y);
        maxY = std::max(maxY, TVal[i].Y);
    }
    // The band bounds widen the data range; a bound of 0 counts as a bound.
    if (RangeY[0] < OpenBound && RangeY[0] > maxY)
        maxY = RangeY[0];
    if (RangeY[1] > -OpenBound && RangeY[1] < minY)
        minY = RangeY[1];

    if (ErVLine) {
        fMinX = XMin;
        fMaxX = XMax;
    } else {
        fMinX = minX - 0.2;
        fMaxX = maxX + 0.2;
    }
    fDX = scaleOrZero(double(RT.right) - RT.left - G.w0, fMaxX - fMinX);

    if (ErVLine) {
        fMinY = YMin;
        fMaxY = YMax;
    } else if (RangeYSetCheck) {
        fMaxY = RangeYSet[0];
        fMinY = RangeYSet[1];
    } else {
        // The data span is added above and below.
        const double s = maxY - minY;
        fMaxY = RoundKeta(2, maxY + s);
        fMinY = RoundKeta(2, minY - s);
        if (fMinY < 0)
            fMinY = 0;
    }
    fDY = scaleOrZero(double(RT.bottom) - RT.top - G.h0, fMaxY - fMinY);
}

void TMGraph::DrawScale(Canvas &CV, const CanvasRect &RT)
{
    const Geometry G = chartGeometry(CV, RT);

    // Y grid and labels; none over a range too wide to count in ten-thousandths, where
    // the lines would no longer stand at their values.
    if (countable(fMinY) && countable(fMaxY)) {
        const qint64 lo = toTenThousandths(fMinY);
        const qint64 hi = toTenThousandths(fMaxY);
        const double s = double(hi - lo) / 10000.0;
        // The bottom label stands on its line, the others are centred on theirs: lines
        // one and a half text heights apart keep the first two labels clear of each other.
        const qint64 step = legibleStep(gridStep(s, false), fDY, G.h0 + G.h0 / 2);
        const QString fmt = step >= 100 ? QStringLiteral("%1.0f")
                            : s >= 1    ? QStringLiteral("%1.1f")
                                        : QStringLiteral("%1.2f");
        walkGrid(lo, hi, step, [&](qint64 V) {
            const double v = double(V) / 10000.0;
            const int y = G.y(v);
            if (v >= 0) {
                const QString label = platform::FormatFloat(fmt, v);
                const int th = CV.textHeight(label) - 2;
                // Centred on the line; the bottom label stands on it.
                const int top = V == lo ? y - th : y - th / 2;
                CV.textOut(RT.left + G.w0 - CV.textWidth(label), top, label);
            }
            CV.moveTo(RT.left + G.w0, y);
            CV.lineTo(RT.right, y);
        });
    }

    // X grid: by value over a fixed range, else one line at each measured point.
    if (ErVLine) {
        if (!countable(fMinX) || !countable(fMaxX))
            return;
        const qint64 lo = toTenThousandths(fMinX);
        const qint64 hi = toTenThousandths(fMaxX);
        const double s = double(hi - lo) / 10000.0;
        const QString fmt0 = gridStep(s, true) >= 100 ? QStringLiteral("%1.0f") : QStringLiteral("%1.1f");
        // Labels stand side by side: the lines keep the widest of them apart.
        const int extent = std::max(CV.textWidth(platform::FormatFloat(fmt0, double(lo) / 10000)),
                                    CV.textWidth(platform::FormatFloat(fmt0, double(hi) / 10000))) +
                           CV.textWidth(QStringLiteral("0"));
        const qint64 step = legibleStep(gridStep(s, true), fDX, extent);
        const QString fmt = step >= 100 ? QStringLiteral("%1.0f") : QStringLiteral("%1.1f");
        walkGrid(lo, hi, step, [&](qint64 V) {
            const double v = double(V) / 10000.0;
            const int x = G.x(v);
            if (v >= 0) {
                const QString label = platform::FormatFloat(fmt, v);
                CV.textOut(x - CV.textWidth(label) / 2, RT.bottom - (CV.textHeight(label) - 2), label);
            }
            CV.moveTo(x, RT.bottom - G.h0);
            CV.lineTo(x, RT.top);
        });
    } else {
        for (int i = 0; i < fDataCount; ++i) {
            const int x = G.x(PVal[i].X);
            const QString label = platform::FormatFloat(QStringLiteral("%1.1f"), PVal[i].X);
            const int top = RT.bottom - CV.textHeight(label);
            CV.textOut(x - CV.textWidth(label) / 2, top, label);
            CV.moveTo(x, top);
            CV.lineTo(x, RT.top);
        }
    }
}

void TMGraph::DrawFrame(Canvas &CV, const Geometry &G)
{
    const CanvasRect &RT = G.RT;
    CV.setPenColor(platform::clBlack);
    CV.setBrush(platform::CanvasBrush{platform::clWhite, platform::BrushStyle::Solid});
    CV.fillRect(RT);
    CV.rectangle(RT.left + G.w0, RT.top, RT.right, RT.bottom - G.h0);
}

void TMGraph::DrawLines(Canvas &CV, const CanvasRect &RT)
{
    DrawChart(CV, RT, false);
}

void TMGraph::DrawLines2(Canvas &CV, const CanvasRect &RT, double Y1, double Y2, double &XPos)
{
    RangeY = {std::max(Y1, Y2), std::min(Y1, Y2)};
    SetRanges(CV, RT);
    DrawChart(CV, RT, true);
    XPos = RangeX[1];
}

void TMGraph::DrawChart(Canvas &CV, const CanvasRect &RT, bool PercentAxes)
{
    const Geometry G = chartGeometry(CV, RT);
    DrawFrame(CV, G);

    // The band of limits, unless it covers the whole Y range.
    const BgrColor band = colorFromSetting(ReadRegString(QStringLiteral("GraphColorMrs")));
    const double hi = std::min(RangeY[0], fMaxY);
    const double lo = std::max(RangeY[1], fMinY);
    if (!ErVLine && (hi < fMaxY || lo > fMinY)) {
        const BgrColor old = CV.brushColor();
        CV.setBrushColor(band);
        CV.rectangle(RT.left + G.w0, G.y(hi), RT.right, G.y(lo));
        CV.setBrushColor(old);
    }

    if (PercentAxes)
        Graph2(CV, RT);
    else
        DrawScale(CV, RT);

    if (LagCheck) {
        if (ReadRegString(QStringLiteral("MrsLineIsRag2")) == QLatin1String("true"))
            DrawLagrangeCurve(CV, RT);
        else
            DrawGaussCurve(CV, RT);
    } else {
        DrawBezierCurve(CV, RT);
    }

    DrawCrossLine(CV, RT);
    PlaceMarkers(G);
}

void TMGraph::Graph2(Canvas &CV, const CanvasRect &RT)
{
    DrawScale(CV, RT);
    const Geometry G = chartGeometry(CV, RT);
    const QString unit = QStringLiteral("％");
    CV.textOut(RT.left + G.w0 + 2, RT.top + 2, unit);
    CV.textOut(RT.right - 2 - CV.textWidth(unit), RT.bottom - G.h0 - 2 - CV.textHeight(unit), unit);
}

void TMGraph::PrintLines(PrinterCanvas &CV, double X1, double Y1, double X2, double Y2, double R)
{
    Canvas &C = CV.Canvas;
    const CanvasRect DR{CmToDevX(CV, X1), CmToDevY(CV, Y1), CmToDevX(CV, X2), CmToDevY(CV, Y2)};
    const platform::CanvasPen oldPen = C.pen();
    C.setPenWidth(std::max(1, truncToInt(std::clamp(double(oldPen.width) * R, 0.0, 1.0e4))));
    SetRanges(C, DR);
    DrawLines(C, DR);
    C.setPenColor(platform::clBlack);
    PrintRect2(CV, X1, Y1, X2, Y2, R);
    C.setPen(oldPen);
}

void TMGraph::PlaceMarkers(const Geometry &G)
{
    const int Left = BoundsRect().left(), Top = BoundsRect().top(), Height = BoundsRect().height();
    for (int i = 0; i < fDataCount; ++i) {
        TCirBox &c = Cir[i];
        c.Left = Geometry::dev(double(Left) + G.w0 + std::trunc((TVal[i].X - fMinX) * fDX - c.Width / 2));
        c.Top = Geometry::dev(double(Top) + Height - std::trunc((TVal[i].Y - fMinY) * fDY + c.Height / 2) - G.h0);
    }
    MarkersChanged();
}

double TMGraph::PX(Canvas &Cv, int X) const
{
    return (X - Cv.textWidth(QStringLiteral("0000"))) / fDX + fMinX;
}

double TMGraph::PY(Canvas &Cv, int Y) const
{
    return (double(BoundsRect().height()) - Y - Cv.textHeight(QStringLiteral("0"))) / fDY + fMinY;
}

int TMGraph::PX2(Canvas &Cv, double X) const
{
    return Geometry::dev((X - fMinX) * fDX + Cv.textWidth(QStringLiteral("0000")));
}

int TMGraph::PY2(Canvas &Cv, double Y) const
{
    return Geometry::dev(double(BoundsRect().height()) - Cv.textHeight(QStringLiteral("0")) - (Y - fMinY) * fDY);
}

void TMGraph::SetSimulation()
{
    for (int i = 0; i < fDataCount; ++i)
        PVal[i].Y = LagrangeValue(TVal, PVal[i].X);
}

void TMGraph::GetSimulation()
{
    for (int i = 0; i < fDataCount; ++i)
        TVal[i].Y = LagrangeValue(PVal, TVal[i].X);
}

// The value point under the centre of marker Tag.
TGraphPoint TMGraph::MarkerValue(int Tag)
{
    Canvas *own = OwnCanvas();
    const int w0 = own ? own->textWidth(QStringLiteral("0000")) : 0;
    const int h0 = own ? own->textHeight(QStringLiteral("0")) : 0;
    const int Left = BoundsRect().left(), Top = BoundsRect().top(), Height = BoundsRect().height();
    const TCirBox &c = Cir[Tag];
    const double cx = double(c.Left) + c.Width / 2;
    const double cy = double(c.Top) + c.Height / 2;
    TGraphPoint p;
    p.Y = RoundKeta(3, (Height - (cy - Top) - h0) / fDY + fMinY);
    p.X = RoundKeta(2, (cx - Left - w0) / fDX + fMinX);
    return p;
}

void TMGraph::CirMouseMove(int Tag, TShiftState Shift, int X, int Y)
{
    if (Tag < 0 || Tag >= MaxPoints)
        return;
    Canvas *own = OwnCanvas();
    if (Shift.Left) {
        const QRect B = BoundsRect();
        const int Left = B.left(), Top = B.top(), Width = B.width(), Height = B.height();
        XPos = Tag;
        TCirBox &c = Cir[Tag];
        const int clientX = c.Left + X - Left;
        const int clientY = c.Top + Y - Top;
        const int newLeft = c.Left + X - c.Width / 2;
        const int newTop = c.Top + Y - c.Height / 2;
        if (newLeft >= Left && newLeft <= Left + Width - c.Width)
            c.Left = newLeft;
        if (newTop >= Top && newTop <= Top + Height - c.Height)
            c.Top = newTop;
        MarkersChanged();
        if (OnMouseMove)
            OnMouseMove(Shift, clientX, clientY);

        if (DrawMode == 1) {
            TGraphPoint p = MarkerValue(Tag);
            if (Shift.Shift)
                p.X = RoundKeta(1, p.X);
            if (Shift.Ctrl) {
                // The whole curve moves up or down with the dragged point.
                const double d = p.Y - TVal[Tag].Y;
                for (int i = 0; i < fDataCount; ++i)
                    if (i != Tag)
                        TVal[i].Y += d;
            }
            TVal[Tag] = p;
            if (own)
                DrawLines(*own, own->clipRect());
        }
    }
    if (own)
        DrawCrossLine(*own, own->clipRect());
}

void TMGraph::CirMouseUp(int Tag, TMouseButton Button, TShiftState Shift, int, int)
{
    if (Tag < 0 || Tag >= MaxPoints)
        return;
    Canvas *own = OwnCanvas();
    TVal[Tag] = MarkerValue(Tag);
    if (own)
        DrawLines(*own, own->clipRect());
    const TCirBox &c = Cir[Tag];
    if (OnMouseUp)
        OnMouseUp(Button, Shift, c.Left + c.Width / 2 - BoundsRect().left(), c.Top + c.Height / 2 - BoundsRect().top());
    if (own)
        DrawCrossLine(*own, own->clipRect());
}

// One line of the break-point construction through P1 and Pk, clipped to the chart's
// value ranges.
void TMGraph::DrawCrossSegment(Canvas &CV, const Geometry &G, TGraphPoint P1, TGraphPoint Pk)
{
    TGraphPoint from, to;
    if (P1.X != Pk.X) {
        const double a = (P1.Y - Pk.Y) / (P1.X - Pk.X);
        const double b = P1.Y - a * P1.X;
        const double yL = a * fMinX + b;
        const double yR = a * fMaxX + b;
        // A level line outside the Y range never meets the chart.
        if (a == 0 && (b > fMaxY || b < fMinY))
            return;
        if (yL >= fMinY)
            from = yL > fMaxY ? TGraphPoint{(fMaxY - b) / a, fMaxY} : TGraphPoint{fMinX, yL};
        else
            from = TGraphPoint{(fMinY - b) / a, fMinY};
        if (yR > fMaxY)
            to = TGraphPoint{(fMaxY - b) / a, fMaxY};
        else if (yR >= fMinY)
            to = TGraphPoint{fMaxX, yR};
        else
            to = TGraphPoint{(fMinY - b) / a, fMinY};
    } else {
        from = TGraphPoint{P1.X, fMinY};
        to = TGraphPoint{P1.X, fMaxY};
    }
    CV.moveTo(G.x(from.X), G.y(from.Y));
    CV.lineTo(G.x(to.X), G.y(to.Y));
}

void TMGraph::DrawCrossLine(Canvas &CV, const CanvasRect &RT)
{
    TGraphPoint P[3];
    for (int i = 0; i < 3; ++i)
        P[i] = TGraphPoint{double(CrossPosX[i]) / 10000.0, double(CrossPosY[i]) / 10000.0};
    if (!(P[1].X > 0))
        return;
    const Geometry G = chartGeometry(CV, RT);

    for (int k : {0, 2}) {
        if (P[k].X > 0) {
            CV.setPenColor(platform::clRed);
            DrawCrossSegment(CV, G, P[1], P[k]);
            CV.setPenColor(platform::clBlack);
        }
    }

    const int px = G.x(P[1].X);
    const int py = G.y(P[1].Y);
    const int wz = CV.textWidth(QStringLiteral("0"));
    const int hz = CV.textHeight(QStringLiteral("0"));
    const int r = truncToInt(wz * 0.5);
    CV.setBrushColor(platform::clBlue);
    CV.ellipse(px - r, py - r, px + r, py + r);
    CV.setBrushColor(platform::clWhite);

    if (CrossStr.isEmpty())
        return;
    const QString value = platform::FormatFloat(QStringLiteral("0.0"), P[1].X);
    QString label;
    int TH = 0;
    if (CrossStr == QStringLiteral("カンタブロ")) {
        label = QStringLiteral("最小バインダ量= ") + value;
        TH = CV.textHeight(QStringLiteral("最小バインダ量"));
    } else {
        label = CrossStr + QStringLiteral("の変曲点= ") + value;
        TH = CV.textHeight(QStringLiteral("変曲点"));
    }
    const int top = py - 3 * G.h0;
    const int tw = CV.textWidth(label);
    if (CrossStrPos == 0) {
        CV.textOut(px + G.w0, top, label);
        CV.moveTo(px, py);
        CV.lineTo(px + G.w0, top + TH);
        CV.lineTo(px + G.w0 + tw, top + TH);
    } else {
        CV.textOut(px - G.w0 - tw, top, label);
        CV.moveTo(px, py);
        CV.lineTo(px - G.w0, top + TH);
        CV.lineTo(px - G.w0 - tw, top + TH);
    }
    // Drop line and arrowhead at the X axis.
    const int axis = G.y(fMinY);
    CV.moveTo(px, py);
    CV.lineTo(px, axis);
    CV.moveTo(px, axis);
    CV.lineTo(px + wz / 2, axis - hz / 2);
    CV.moveTo(px, axis);
    CV.lineTo(px - wz / 2, axis - hz / 2);
}

} // namespace zv::support
