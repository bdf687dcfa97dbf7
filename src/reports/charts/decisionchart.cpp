#include "reports/charts/decisionchart.h"

#include "document/lumivex.h"
#include "platform/numberformat.h"
#include "reports/charts/chartcommon.h"
#include "support/leastsquares.h"
#include "support/mgraph.h"
#include "support/textvalues.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace zv::reports {

using charts_detail::ChartMapping;
using document::TIHaigoSekkei;
using platform::SafeStrToFloat;

namespace {

constexpr int Trials = document::TrialCount;
constexpr size_t Sieve236 = 11; // the 2.36 mm sieve in the combined gradations

using Points = std::array<std::pair<double, double>, Trials>;

// Ascending order by passing, by exchanges of any two entries out of order.
Points sortedByPassing(Points v)
{
    for (int i = 0; i < Trials; ++i)
        for (int j = 0; j < Trials; ++j)
            if (v[size_t(i)].first < v[size_t(j)].first)
                std::swap(v[size_t(i)], v[size_t(j)]);
    return v;
}

// The least-squares coefficients of a curve of the given kind through the points.
std::array<double, 3> fitThrough(const Points &pts, int kind)
{
    const Points s = sortedByPassing(pts);
    std::array<double, Trials> xs{}, ys{};
    for (size_t k = 0; k < size_t(Trials); ++k) {
        xs[k] = s[k].first;
        ys[k] = s[k].second;
    }
    // A curve of kind k needs k + 1 distinct passing values; with fewer the system is
    // singular, which the elimination does not always see exactly (rounding in the sums
    // of powers), so such a fit gives 0 outright.
    std::array<double, Trials> distinct = xs;
    std::sort(distinct.begin(), distinct.end());
    const auto count = std::unique(distinct.begin(), distinct.end()) - distinct.begin();
    double coef[4] = {};
    if (count > kind)
        support::GaussFit(Trials, xs, ys, coef, kind);
    return {coef[0], coef[1], coef[2]};
}

} // namespace

void DrawDareRyoiki(const document::TLumivex &GZ, platform::Canvas &Cv, const platform::CanvasRect &R, double Kugeki,
                    QString &AsRyo, QString &HyakubunRitu, int GraphSyurui, bool Editflg)
{
    const TIHaigoSekkei &rec = GZ.IHaigosekkei;
    // A text that is not a number is a missing value, never a 0: the density and
    // Cantabro step empties the binder contents of a gradation whose fit failed.
    const auto read = [](const QString &text, double &value) {
        const std::optional<double> v = platform::StoredNumberValue(text);
        value = v.value_or(0);
        return v.has_value();
    };
    std::array<double, Trials> P{}, S{};
    std::array<bool, Trials> hasP{}, hasS{};
    std::array<std::array<double, 3>, Trials> A{};
    std::array<std::array<bool, 3>, Trials> hasA{};
    std::array<double, 3> V{};
    std::array<bool, 3> hasV{};
    double ymax = 0, xmin = 100000, xmax = 0;
    bool anyP = false;
    for (size_t k = 0; k < size_t(Trials); ++k) {
        hasP[k] = read(rec.GoseiRyudo[k][Sieve236], P[k]);
        hasS[k] = read(rec.DareSiken[k].SaitekiAsRyo, S[k]);
        for (size_t L = 0; L < 3; ++L) {
            hasA[k][L] = read(rec.DareRyoikiAs[k][L], A[k][L]);
            if (hasA[k][L])
                ymax = std::max(ymax, A[k][L]);
        }
        if (hasP[k]) {
            anyP = true;
            xmin = std::min(xmin, P[k]);
            xmax = std::max(xmax, P[k]);
        }
    }
    if (!anyP)
        xmin = xmax = 0;
    for (size_t L = 0; L < 3; ++L)
        hasV[L] = read(rec.DareRyoikiKugeki[0][L], V[L]);
    const bool allP = std::ranges::all_of(hasP, [](bool b) { return b; });
    // A level takes part with all three of its binder contents and passing values.
    std::array<bool, 3> levelComplete{};
    for (size_t L = 0; L < 3; ++L)
        levelComplete[L] = allP && hasA[0][L] && hasA[1][L] && hasA[2][L];

    const double YMin = 0, YMax = ymax + 1;
    const double XMax = xmax + 0.5;
    const double XMin = xmin - 0.5 > 0 ? xmin - 0.5 : 0;

    charts_detail::ChartClip clip(Cv, R);
    const platform::CanvasFont entryFont = Cv.font();
    const int W = Cv.penWidth();
    {
        // The chart object draws the white ground, the frame and both scales only.
        support::TMGraph graph;
        graph.XMin = XMin;
        graph.XMax = XMax;
        graph.YMin = YMin;
        graph.YMax = YMax;
        graph.SetDataCount(3);
        Cv.setFontSize(Cv.fontSize() - 1);
        try {
            charts_detail::SetUpDareGraph(graph, Cv, R);
            graph.DrawLines(Cv, R);
        } catch (...) {
            // The region, curves and point below are drawn all the same.
        }
        Cv.setFont(entryFont);
    }

    const ChartMapping M(Cv, R, XMin, XMax, YMin, YMax);
    const int tw0 = Cv.textWidth(QStringLiteral("0"));
    const int th0 = Cv.textHeight(QStringLiteral("0"));
    const int hw = tw0 / 2;
    auto polygon = [&](std::initializer_list<std::pair<double, double>> pts) {
        std::vector<QPoint> q;
        for (const auto &[x, y] : pts)
            q.emplace_back(M.PosX(x), M.PosY(y));
        Cv.polygon(q);
    };

    // The region where the binder drains down: above the boundary s(x) = s0 + s1·x.
    // The band needs the middle gradation's optimum binder content, the line all three
    // with their passing values; without them there is no boundary to meet.
    double s0 = 0, s1 = 0;
    Cv.setPenColor(platform::clRed);
    Cv.setBackgroundColor(platform::clWhite);
    const bool band = GraphSyurui == 0;
    const bool hasBoundary = band ? hasS[1] : allP && std::ranges::all_of(hasS, [](bool b) { return b; });
    if (band && hasBoundary) {
        s0 = S[1];
        Cv.setBrush(platform::CanvasBrush{platform::clAqua, platform::BrushStyle::DiagCross});
        polygon({{XMin, s0}, {XMax, s0}, {XMax, YMax}, {XMin, YMax}});
        Cv.setBrushStyle(platform::BrushStyle::Solid);
        Cv.moveTo(M.PosX(XMin), M.PosY(s0));
        Cv.lineTo(M.PosX(XMax), M.PosY(s0));
    } else if (!band) {
        if (hasBoundary) {
            const auto c = fitThrough({{{P[0], S[0]}, {P[1], S[1]}, {P[2], S[2]}}}, 1);
            s0 = c[0];
            s1 = c[1];
            Cv.setPenColor(platform::clAqua);
            Cv.setBrush(platform::CanvasBrush{platform::clAqua, platform::BrushStyle::DiagCross});
            polygon({{XMin, s0 + s1 * XMin}, {XMax, s0 + s1 * XMax}, {XMax, YMax}, {XMin, YMax}});
        }
        Cv.setBrush(platform::CanvasBrush{platform::clAqua, platform::BrushStyle::Solid});
        Cv.setPenColor(platform::clBlack);
        for (size_t k = 0; k < size_t(Trials); ++k)
            if (hasP[k] && hasS[k])
                charts_detail::Circle(Cv, M.PosX(P[k]), M.PosY(S[k]), hw);
        Cv.setBrushColor(platform::clWhite);
    }
    const QString regionLabel = QStringLiteral("[バインダーがダレる領域]");
    Cv.textOut(M.PosX((XMax - XMin) / 2 + XMin) - Cv.textWidth(regionLabel) / 2,
               M.PosY(YMax) + Cv.textHeight(regionLabel), regionLabel);
    Cv.setPenWidth(W);
    Cv.setPenColor(platform::clBlack);
    auto boundary = [&](double x) { return s0 + s1 * x; };

    // One curve per void level through the three gradations; the level whose void ratio
    // is the decided one finds the point where its curve meets the boundary.
    double t = 0, a = 0;
    const std::array<platform::BgrColor, 3> colors{charts_detail::KahouColor(), charts_detail::ChuouColor(),
                                                   charts_detail::JouhouColor()};
    for (size_t L = 0; L < 3; ++L) {
        const auto c = fitThrough({{{P[0], A[0][L]}, {P[1], A[1][L]}, {P[2], A[2][L]}}}, 2);
        auto q = [&](double x) { return c[0] + c[1] * x + c[2] * x * x; };
        // A level without all its values gets no curve; only the decided level with all
        // its values, and a boundary to meet, searches.
        if (levelComplete[L]) {
            Cv.moveTo(M.PosX(XMin), M.PosY(q(XMin)));
            charts_detail::walkCurve(XMin, XMax, [&](double x) {
                const double y = q(x);
                if (y <= YMax) {
                    Cv.setPenColor(colors[L]);
                    Cv.lineTo(M.PosX(x), M.PosY(y));
                    Cv.setPenColor(platform::clBlack);
                } else {
                    Cv.moveTo(M.PosX(x), M.PosY(y));
                }
            });
        }
        // The search keeps to steps of 0.01 whatever the span, so that the decided point
        // does not depend on how finely the curve is drawn; it draws nothing.
        const bool searching = levelComplete[L] && hasBoundary && hasV[L] && V[L] == Kugeki;
        for (int step = 1; searching && step <= charts_detail::MaxWalkSteps; ++step) {
            const double x = XMin + step * 0.01;
            const double y = q(x);
            if (support::RoundKeta(2, y) == support::RoundKeta(2, boundary(x))) {
                t = x;
                a = y;
                break;
            }
            if (x > XMax)
                break;
        }
        if (Editflg) {
            t = SafeStrToFloat(HyakubunRitu);
            a = SafeStrToFloat(AsRyo);
        }
        Cv.setBrushColor(platform::clYellow);
        for (size_t k = 0; k < size_t(Trials); ++k)
            if (hasP[k] && hasA[k][L])
                charts_detail::Circle(Cv, M.PosX(P[k]), M.PosY(A[k][L]), hw);
        Cv.setBrushColor(platform::clWhite);
    }

    // The decided point with arrows to both axes and its two values.
    if (t > 0 && a > 0) {
        const int px = M.PosX(t), py = M.PosY(a);
        const int footY = M.PosY(YMin), endX = M.PosX(XMin);
        Cv.setPenColor(platform::clRed);
        Cv.setPenWidth(int(W * 1.5));
        Cv.moveTo(px, py);
        Cv.lineTo(px, footY);
        Cv.lineTo(px - tw0 / 2, footY - th0 / 2);
        Cv.moveTo(px, footY);
        Cv.lineTo(px + tw0 / 2, footY - th0 / 2);
        Cv.moveTo(px, py);
        Cv.lineTo(endX, py);
        Cv.lineTo(endX + th0 / 2, py + tw0 / 2);
        Cv.moveTo(endX, py);
        Cv.lineTo(endX + th0 / 2, py - tw0 / 2);
        Cv.setPenColor(platform::clBlack);
        Cv.setPenWidth(W);
        Cv.setBrushColor(platform::clYellow);
        charts_detail::Circle(Cv, px, py, hw);
        Cv.setBrush(platform::CanvasBrush{platform::clWhite, platform::BrushStyle::Clear});
        AsRyo = platform::FormatFloat(QStringLiteral("0.0"), support::RoundKeta(1, a));
        HyakubunRitu = platform::FormatFloat(QStringLiteral("0.0"), support::RoundKeta(1, t));
        Cv.textOut(px + tw0, footY - 2 * th0, HyakubunRitu);
        Cv.textOut(endX + th0 + tw0, py - Cv.textHeight(AsRyo), AsRyo);
        Cv.setBrushStyle(platform::BrushStyle::Solid);
    }

    Cv.setBrush(platform::CanvasBrush{platform::clWhite, platform::BrushStyle::Solid});
    Cv.setPenColor(platform::clBlack);
    Cv.setPenWidth(W);
}

} // namespace zv::reports
