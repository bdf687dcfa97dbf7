#pragma once

#include "platform/canvas.h"
#include "support/printerdrawing.h"

#include <QRect>
#include <QString>
#include <QtGlobal>

#include <array>
#include <functional>

// The x/y chart of the drain-down and Cantabro test sheets and of the report's test
// charts: up to ten measured points with grid and labels, an optional band of limits,
// a curve through up to ten adjustable curve points and a break-point construction.
// TMGraph is the chart itself and draws on any canvas; the on-screen control
// (support/forms/mgraphwidget.h) adds its persistent picture and the ten markers.
namespace zv::support {

// A point in value units.
struct TGraphPoint {
    double X = 0;
    double Y = 0;
    bool operator==(const TGraphPoint &) const = default;
};

// The keys and buttons held during a mouse event.
struct TShiftState {
    bool Shift = false;
    bool Ctrl = false;
    bool Alt = false;
    bool Left = false;
    bool Right = false;
    bool Middle = false;
};

enum class TMouseButton { Left, Right, Middle };

// The place of one marker (a small circle sitting on a curve point) in the coordinates
// of the graph's parent window.
struct TCirBox {
    int Left = 0;
    int Top = 0;
    int Width = 9;
    int Height = 9;
    bool Visible = true;
    bool Enabled = true;
};

// The four points of one cubic Bezier segment.
struct TBezierSegment {
    TGraphPoint B0, B1, B2, B3;
};

// The segment from P1 to P2 whose end tangents are parallel to the chords P0-P2 and
// P1-P3, each 0.3 of the chord P1-P2 long.  A chord of zero length gives no direction
// (the control point stays on its end point).
TBezierSegment BezierCtrl(TGraphPoint P0, TGraphPoint P1, TGraphPoint P2, TGraphPoint P3);
// The point of the segment at t (0 to 1).
TGraphPoint BezierPos(const TBezierSegment &S, double t);

// Dry density (g/cm³, water 1.000 g/cm³) of a soil of particle density Gs at water
// content W (%): with Va % of its volume air, (1 - Va / 100) / (1 / Gs + W / 100); at a
// degree of saturation of Sr %, 1 / (1 / Gs + W / Sr).  Va 0 and Sr 100 both give the
// zero-air-voids density.  NaN where the formula has no positive denominator.
double AirVoidDensity(double Gs, double W, double Va);
double SaturationDensity(double Gs, double W, double Sr);

class TMGraph {
public:
    static constexpr int MaxPoints = 10;
    // The greatest number of samples a curve walk takes (0.01 steps over 600 units).
    static constexpr int MaxCurveSamples = 60001;

    TMGraph();
    virtual ~TMGraph();
    TMGraph(const TMGraph &) = delete;
    TMGraph &operator=(const TMGraph &) = delete;

    // --- fields the users set and read ---
    int XPos = 0; // index of the marker last dragged
    double MokuhyoKugekiritu = 0;
    bool MokuhyoKugekirituFlg = false;
    // Fixed axis ranges used when ErVLine is true (the default X range is inverted).
    double XMax = 0.0;
    double XMin = 50.0;
    double YMax = 3.0;
    double YMin = 1.0;
    int Kind = 2; // model of the least-squares curve (see GaussFit)
    bool LagCheck = false;
    std::array<TGraphPoint, MaxPoints> TVal{}; // curve points; the markers sit on them
    std::array<TGraphPoint, MaxPoints> PVal{}; // measured points
    // Written by the curve drawers: [1] the first and [0] the last X inside the band.
    std::array<double, 2> RangeX{};
    // The band: [0] upper and [1] lower bound; ±1.0E12 means no bound.
    std::array<double, 2> RangeY{};
    // The three points of the break-point construction as value × 10000; an X of 0 or
    // below means the point is not placed.  Store values with ToCrossPos.
    std::array<qint64, 3> CrossPosX{};
    std::array<qint64, 3> CrossPosY{};
    int DrawMode = 0; // 1: a marker drag updates its point and redraws continuously
    bool ErVLine = false;
    bool LineMode = false; // for the users; the graph does not read it
    QString CrossStr;
    int CrossStrPos = 0;
    bool RangeYSetCheck = false;
    std::array<double, 2> RangeYSet{};

    // The graph's own place in its parent window: Left, Top, Width and Height.  The
    // on-screen control reports its geometry; a graph without one keeps what was set.
    virtual QRect BoundsRect() const { return fBounds; }
    void SetBoundsRect(const QRect &R) { fBounds = R; }

    // The markers, marker i on TVal[i].
    std::array<TCirBox, MaxPoints> Cir{};

    // Mouse events of the graph; the markers raise the move and release events too, in
    // the graph's client coordinates.
    std::function<void(TMouseButton, TShiftState, int X, int Y)> OnMouseDown;
    std::function<void(TShiftState, int X, int Y)> OnMouseMove;
    std::function<void(TMouseButton, TShiftState, int X, int Y)> OnMouseUp;
    std::function<void()> OnDblClick;

    // V × 10000 rounded (an exact half to even), as CrossPosX and CrossPosY hold it;
    // saturates at the 64-bit range and gives 0 for a value that is not a number.
    static qint64 ToCrossPos(double V);

    // --- properties ---
    int DataCount() const { return fDataCount; }
    // Clamped to 0..10; markers 0 to N - 1 become enabled and visible, the others not.
    void SetDataCount(int N);
    bool OverRange() const { return fOverRange; }
    // Stores the value and computes the ranges for the graph's own canvas.
    void SetOverRange(bool Value);

    // The computed ranges and scales (pixels per value unit).
    double MinX() const { return fMinX; }
    double MaxX() const { return fMaxX; }
    double MinY() const { return fMinY; }
    double MaxY() const { return fMaxY; }
    double DX() const { return fDX; }
    double DY() const { return fDY; }

    // Markers at the graph's corner, 5 × 5 (the form-placed graph after loading).
    void Loaded();

    void SetRanges(platform::Canvas &CV, const platform::CanvasRect &RT);
    void DrawLines(platform::Canvas &CV, const platform::CanvasRect &RT);
    void DrawCrossLine(platform::Canvas &CV, const platform::CanvasRect &RT);

    // A mouse position on the graph's own canvas as values.
    double PX(platform::Canvas &Cv, int X) const;
    double PY(platform::Canvas &Cv, int Y) const;
    // The inverse: the position of a value on the graph's own canvas,
    // Trunc((X - MinX) × DX + w0) and Trunc(Height - h0 - (Y - MinY) × DY) with the
    // graph's own Height.
    int PX2(platform::Canvas &Cv, double X) const;
    int PY2(platform::Canvas &Cv, double Y) const;

    // Each of the first DataCount measured points takes the curve's value at its X
    // (LagrangeValue through TVal); GetSimulation the reverse, each curve point taking
    // the value of the polynomial through the measured points.
    void SetSimulation();
    void GetSimulation();

    // A compaction chart: dry density (Y, g/cm³) against water content (X, %) in the
    // ranges computed last.  The smooth curve through the curve points (BezierValueAt),
    // the measured points, the peak of the curve with guides to both axes labelled
    // "ρdmax=" (0.000) and "ωopt=" (0.00), and the zero-air-voids curve for the particle
    // density Gs labelled "Va=0%,Sr=100%,Gs=" and Gs (0.000).  A Va from 1 to 99 adds
    // the dotted curve of that air-void ratio ("Va=5%,Gs=..."), an Sr from 1 to 99 the
    // dotted curve of that degree of saturation ("Sr=90%,Gs=..."); other values add
    // none.  MaxX and MaxY return the peak (water content and dry density; 0 without
    // points).  Visible false only computes the peak.
    void DrawZeroLine(platform::Canvas &CV, const platform::CanvasRect &RT, double Gs, double &MaxX, double &MaxY,
                      bool Visible, int Va, int Sr);

    // The chart in a second style: Y1 and Y2 (either order) become the band (RangeY
    // upper and lower), the ranges are computed for RT, and the chart is drawn as by
    // DrawLines with the axes of Graph2, which add the "％" unit of both axes.  XPos
    // returns the first X at which the curve lies strictly inside the band (RangeX[1]),
    // 0 when it never enters it.
    void DrawLines2(platform::Canvas &CV, const platform::CanvasRect &RT, double Y1, double Y2, double &XPos);

    // The chart drawn into the box (X1, Y1)-(X2, Y2) cm of a printer canvas, converted
    // by the canvas's placement (CmToDevX, CmToDevY), with the ranges computed for that
    // device rectangle, the pen Trunc(width × R) wide (at least 1), and the box framed
    // by PrintRect2.  The pen is left as it was.
    void PrintLines(PrinterCanvas &CV, double X1, double Y1, double X2, double Y2, double R);

    // The curve drawers, chosen by DrawLines.
    void DrawGaussCurve(platform::Canvas &CV, const platform::CanvasRect &RT);
    void DrawLagrangeCurve(platform::Canvas &CV, const platform::CanvasRect &RT);
    void DrawBezierCurve(platform::Canvas &CV, const platform::CanvasRect &RT);
    // The interpolating polynomial through the first DataCount points at X; a point
    // whose X repeats an earlier point's X is left out.
    double LagrangeValue(const std::array<TGraphPoint, MaxPoints> &Points, double X) const;
    // The Y of a smooth curve through the first DataCount points, at X; both in
    // ten-thousandths (Y rounded).  The curve is built as DrawBezierCurve builds its
    // segments, but on the points as they are: DrawBezierCurve divides Y by 100 so that
    // the tangents weigh X and Y in the proportion of the test charts, while this curve
    // serves other charts (the compaction chart) whose X and Y are of one size.  Within
    // a segment Y is taken at the segment's first t whose x is X (not at the straight
    // fraction of X along the chord, which is off where the control points pull the
    // curve sideways), so at each point's X it is that point's Y.  Outside the points'
    // X range, and without points, 0.  Like the drawers it orders RangeY and clears
    // RangeX.
    qint64 BezierValueAt(const std::array<TGraphPoint, MaxPoints> &Points, qint64 X);

    // Mouse events of marker Tag; X and Y are inside the marker.
    void CirMouseMove(int Tag, TShiftState Shift, int X, int Y);
    void CirMouseUp(int Tag, TMouseButton Button, TShiftState Shift, int X, int Y);

protected:
    // The graph's own canvas (the control's picture); none for a graph drawn only on
    // other canvases.
    virtual platform::Canvas *OwnCanvas() { return nullptr; }
    // The markers' places or visibility changed.
    virtual void MarkersChanged() {}

private:
    struct Geometry;
    Geometry chartGeometry(platform::Canvas &CV, const platform::CanvasRect &RT) const;
    void DrawScale(platform::Canvas &CV, const platform::CanvasRect &RT);
    // The axes of the second chart style: the grid and labels of DrawScale and the "％"
    // unit of each axis inside the plot's top-left and bottom-right corners.
    void Graph2(platform::Canvas &CV, const platform::CanvasRect &RT);
    // Background and plot frame.
    void DrawFrame(platform::Canvas &CV, const Geometry &G);
    void DrawChart(platform::Canvas &CV, const platform::CanvasRect &RT, bool PercentAxes);
    void DrawPointCircles(platform::Canvas &CV, const Geometry &G, platform::BgrColor Color);
    // BezierValueAt in values, unrounded and without touching the band.
    double BezierY(const std::array<TGraphPoint, MaxPoints> &Points, double X) const;
    // The curve points as a Bezier curve is built on, Y divided by YScale (100 for
    // DrawBezierCurve, 1 for BezierValueAt); returns n.
    int BezierWorkingPoints(const std::array<TGraphPoint, MaxPoints> &Points, TGraphPoint (&P)[MaxPoints + 3],
                            double YScale) const;
    void DrawCrossSegment(platform::Canvas &CV, const Geometry &G, TGraphPoint P1, TGraphPoint Pk);
    void PlaceMarkers(const Geometry &G);
    TGraphPoint MarkerValue(int Tag);

    // The state shared by the three curve drawers while one curve is walked.
    struct CurveWalk;
    void BeginCurve();
    void TakeSample(CurveWalk &W, double X, double Y, bool TooEarly);
    void FinishCurve(platform::Canvas &CV, const Geometry &G, const CurveWalk &W, bool Bracket,
                     platform::BgrColor CircleColor);

    int fDataCount = 0;
    double fMaxX = 0, fMinX = 0, fMaxY = 0, fMinY = 0;
    double fDX = 0, fDY = 0;
    bool fOverRange = true;
    QRect fBounds;
};

} // namespace zv::support
