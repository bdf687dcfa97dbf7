#include "reports/charts/correlationchart.h"

#include "document/lumivex.h"
#include "labtests/daremarkers.h"
#include "labtests/voidfit.h"
#include "platform/numberformat.h"
#include "reports/charts/chartcommon.h"
#include "support/mgraph.h"
#include "support/textvalues.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace zv::reports {

using charts_detail::ChartMapping;
using document::TIHaigoSekkei;
using document::TLumivex;
using platform::SafeStrToFloat;

namespace {

constexpr int Rows = document::TestPageCount;
// The largest binder content (%) the range is widened to.
constexpr double MaxBinderContent = 100;

int trial(int N)
{
    return std::clamp(N, 0, document::TrialCount - 1);
}

// The void ratio of row i of gradation j from the chosen test.
double voidRatio(const TIHaigoSekkei &rec, int j, int i)
{
    if (labtests::DensityVoidsAdopted(rec))
        return SafeStrToFloat(rec.MitudoSiken_Data[size_t(j)][size_t(i)].KugekiRitsu);
    return SafeStrToFloat(rec.KantaburoSiken[size_t(j)].SikenData[size_t(i)].Kugekiritu);
}

// The Cantabro pages of gradation j with results, their void ratios from the chosen test.
std::vector<labtests::TrialResult> trialResults(const TIHaigoSekkei &rec, int j)
{
    return labtests::TrialResults(rec, j, labtests::DensityVoidsAdopted(rec));
}

int dareCount(const TIHaigoSekkei &rec, int j)
{
    int d = 0;
    for (const auto &row : rec.DareSiken[size_t(j)].SikenData)
        if (!row.AsRyo.isEmpty())
            ++d;
    return d;
}

// The drain-down curve of a gradation as the drain-down sheet and its printed chart
// plot it (labtests/daremarkers.h): the rows with a binder content, but for one whose
// binder content or mean drain-down is no number, which has no point (not one at 0);
// the stored markers, one per plotted row in chart order.
struct DareCurve {
    std::vector<int> rows; // in row order
    labtests::DareMarkers markers;
};

DareCurve dareCurve(const TIHaigoSekkei &rec, int j)
{
    const document::TIDareSiken &D = rec.DareSiken[size_t(j)];
    DareCurve c{{}, labtests::DareStoredMarkers(D)};
    for (int i = 0; i < Rows && int(c.rows.size()) < document::MarkerCount; ++i)
        if (labtests::DarePlotted(D.SikenData[size_t(i)].AsRyo, D.SikenData[size_t(i)].Dare[5]))
            c.rows.push_back(i);
    return c;
}

// A value of a plotted row, read as the drain-down chart reads it: DarePlotted found a
// number, or an empty mean drain-down, which is 0 as ever.
double dareValue(const QString &text)
{
    return support::CleanStrToFloat(text);
}

// The binder content of plotted row a: where its marker is placed, else measured.
double curveX(const TIHaigoSekkei &rec, int j, const DareCurve &c, int a)
{
    const double placed = c.markers.X[size_t(a)];
    return placed > 0 ? placed : dareValue(rec.DareSiken[size_t(j)].SikenData[size_t(c.rows[size_t(a)])].AsRyo);
}

// The height of row i for the vertical range: its stored marker, else its mean
// drain-down.  A mean that is no number reads 0, which adds nothing to a range that
// starts at 0.
double graphY(const TIHaigoSekkei &rec, int j, int i)
{
    const auto &D = rec.DareSiken[size_t(j)];
    return D.GraphPosY[size_t(i)] > 0 ? D.GraphPosY[size_t(i)]
                                      : support::CleanStrToFloat(D.SikenData[size_t(i)].Dare[5]);
}

// Ascending order by the first of each pair, by exchanges of any two entries out of
// order; equal keys keep the order the exchanges leave.
void exchangeSort(std::array<std::pair<qint64, qint64>, Rows> &v, int n)
{
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            if (i != j && v[size_t(i)].first < v[size_t(j)].first)
                std::swap(v[size_t(i)], v[size_t(j)]);
}

qint64 tenThousandths(double v)
{
    return support::TMGraph::ToCrossPos(v);
}

struct ScaleLabel {
    double Value; // plot units
    QString Text;
};

// The labels of the right-hand scale, at multiples of 10 plot units: every 10 units, or
// every 20, 50, 100, ... units when the labels would otherwise crowd each other (a
// range typed far beyond the data), so that they stay apart by a text height.
std::vector<ScaleLabel> rightScaleLabels(platform::Canvas &Cv, const KonkyozuScale &S, const ChartMapping &M, int kb)
{
    std::vector<ScaleLabel> labels;
    const int th0 = Cv.textHeight(QStringLiteral("0"));
    const QString dareFormat = S.YMax - S.YMin >= 1 ? QStringLiteral("%1.0f") : QStringLiteral("%1.1f");
    double step = 10;
    for (int k = 0; std::abs(step * M.YScale) < th0 && std::isfinite(step); ++k)
        step *= k % 3 == 1 ? 2.5 : 2; // 20, 50, 100, 200, 500, ...
    if (!(S.YMax - S.YMin < step * charts_detail::MaxScaleLabels))
        return labels; // a range no step fits: better no labels than a smear
    // Labels wider than "100(1000)" would run into the captions beside the chart; a
    // range that needs them is no drain-down or void ratio anyone measured.
    const int widest = Cv.textWidth(QStringLiteral("000(0000)"));
    for (int m = 0; m < charts_detail::MaxScaleLabels; ++m) {
        const double v = S.YMin + step * m;
        if (!(v < S.YMax))
            break;
        const QString text = platform::FormatFloat(dareFormat, v / 10) + QStringLiteral("(") +
                             platform::FormatFloat(QStringLiteral("%1.0f"), v / kb) + QStringLiteral(")");
        if (Cv.textWidth(text) > widest)
            return {};
        labels.push_back({v, text});
    }
    return labels;
}

} // namespace

KonkyozuScale KonkyozuLayout(const TLumivex &GZ, int N, int KugekiBairitu)
{
    const TIHaigoSekkei &rec = GZ.IHaigosekkei;
    N = trial(N);
    const double kb = KugekiBairitu > 0 ? KugekiBairitu : 1;
    KonkyozuScale S;
    const DareCurve dare = dareCurve(rec, N);
    S.DareCount = int(dare.rows.size());
    const int rowsWithText = dareCount(rec, N);

    // The straight-line fit of the void ratios over the blocks with results, the line
    // the drain-down region of the density and Cantabro step is read off.
    const std::vector<labtests::TrialResult> blocks = trialResults(rec, N);
    const labtests::VoidLine line = labtests::FitVoidLine(blocks);
    S.KantaburoCount = int(blocks.size());
    S.C0 = line.a;
    S.C1 = line.b;

    // The vertical range counts the drain-down rows of all three gradations, so the
    // three charts of a design tend to share one scale.
    double m = 0;
    for (int j = 0; j < document::TrialCount; ++j)
        for (int i = 0; i < rowsWithText; ++i)
            m = std::max({m, graphY(rec, j, i), voidRatio(rec, j, i) * kb / 10});
    // It holds every loss point and void circle this chart draws, also those of
    // Cantabro pages beyond the drain-down rows.
    for (const labtests::TrialResult &p : blocks) {
        if (p.Kugeki)
            m = std::max(m, *p.Kugeki * kb / 10);
        if (p.Sonsituryo)
            m = std::max(m, *p.Sonsituryo / 10);
    }
    const double ymax = 10 * m;
    S.YMin = 0;
    S.YMax = ymax + std::trunc(ymax / 10);

    double xmin = 0, xmax = 0;
    auto take = [&](double v) {
        if (!S.HasData) {
            xmin = xmax = v;
            S.HasData = true;
        }
        xmin = std::min(xmin, v);
        xmax = std::max(xmax, v);
    };
    for (int a = 0; a < S.DareCount; ++a)
        take(curveX(rec, N, dare, a));
    // Density blocks count with their results only: a binder content typed into an
    // empty block, whose specimens were never measured, does not widen the range.
    for (const auto &row : rec.MitudoSiken_Data[size_t(N)])
        if (labtests::HasResults(row.AsRyo, row.KugekiRitsu))
            take(SafeStrToFloat(row.AsRyo));
    // Every loss point and void point the chart draws lies on the axis, also where the
    // Cantabro pages were tested at binder contents the density blocks do not hold.
    for (const labtests::TrialResult &p : blocks)
        take(p.AsRyo);
    if (!S.HasData) {
        S.XMin = 0;
        S.XMax = 1;
        return S;
    }
    S.XMax = std::max(xmax, 0.0) + 0.5;
    S.XMin = xmin - 0.5 > 0 ? xmin - 0.5 : 0;
    // Widen to the binder content at which the fit reaches the target − 1, but not past
    // 100 %: a nearly flat fit reaches it only at absurd binder contents.
    if (S.C1 != 0 && !support::IsUnreadableNumber(GZ.MKugeki)) {
        const double T = SafeStrToFloat(GZ.MKugeki);
        const double x = (T - 1 - S.C0) / S.C1;
        if (std::isfinite(x) && x > S.XMax)
            S.XMax = std::max(S.XMax, std::min(std::trunc(x + 1), MaxBinderContent));
    }
    return S;
}

int KonkyozuRightScaleWidth(const TLumivex &GZ, platform::Canvas &Cv, int N, int KugekiBairitu,
                            const platform::CanvasRect &R)
{
    const int kb = KugekiBairitu > 0 ? KugekiBairitu : 1;
    const KonkyozuScale S = KonkyozuLayout(GZ, trial(N), kb);
    if (!S.HasData)
        return 0;
    const ChartMapping M(Cv, R, S.XMin, S.XMax, S.YMin, S.YMax);
    int width = 0;
    for (const ScaleLabel &l : rightScaleLabels(Cv, S, M, kb))
        width = std::max(width, Cv.textWidth(l.Text));
    return width;
}

void DrawKonkyozu(const TLumivex &GZ, platform::Canvas &Cv, int N, int KugekiBairitu, const platform::CanvasRect &R)
{
    const TIHaigoSekkei &rec = GZ.IHaigosekkei;
    N = trial(N);
    const int kb = KugekiBairitu > 0 ? KugekiBairitu : 1;
    const KonkyozuScale S = KonkyozuLayout(GZ, N, kb);
    const int D = S.DareCount;

    // The drain-down points, measured and as placed on the curve, each sorted by binder content.
    std::array<std::pair<qint64, qint64>, Rows> P{}, G{};
    const auto &dare = rec.DareSiken[size_t(N)];
    const DareCurve curve = dareCurve(rec, N);
    for (int a = 0; a < D; ++a) {
        const auto &row = dare.SikenData[size_t(curve.rows[size_t(a)])];
        const double gx = curve.markers.X[size_t(a)], gy = curve.markers.Y[size_t(a)];
        P[size_t(a)] = {tenThousandths(dareValue(row.AsRyo)), tenThousandths(dareValue(row.Dare[5]) * 10)};
        G[size_t(a)] = {gx > 0 ? tenThousandths(gx) : P[size_t(a)].first,
                        gy > 0 ? tenThousandths(gy * 10) : P[size_t(a)].second};
    }
    exchangeSort(P, D);
    exchangeSort(G, D);

    charts_detail::ChartClip clip(Cv, R);
    const platform::CanvasFont entryFont = Cv.font();
    {
        support::TMGraph graph;
        graph.XMin = S.XMin;
        graph.XMax = S.XMax;
        graph.YMin = S.YMin;
        graph.YMax = S.YMax;
        graph.SetDataCount(D);
        for (int k = 0; k < D; ++k) {
            const support::TGraphPoint p{P[size_t(k)].first / 10000.0, P[size_t(k)].second / 10000.0};
            support::TGraphPoint t{G[size_t(k)].first / 10000.0, G[size_t(k)].second / 10000.0};
            if (!(t.X > 0))
                t.X = p.X;
            if (!(t.Y > 0))
                t.Y = p.Y;
            graph.PVal[size_t(k)] = p;
            graph.TVal[size_t(k)] = t;
        }
        Cv.setFontSize(Cv.fontSize() - 1);
        try {
            charts_detail::SetUpDareGraph(graph, Cv, R);
            for (size_t k = 0; k < 3; ++k) {
                graph.CrossPosX[k] = tenThousandths(dare.LinePosX[k]);
                graph.CrossPosY[k] = tenThousandths(dare.LinePosY[k] * 10);
            }
            graph.DrawLines(Cv, R);
        } catch (...) {
            // The frame is the chart object's; the overlay below is drawn all the same.
        }
        Cv.setFont(entryFont);
    }

    Cv.setPenColor(platform::clBlack);
    Cv.setBrush(platform::CanvasBrush{platform::clWhite, platform::BrushStyle::Solid});
    if (!S.HasData)
        return;

    const ChartMapping M(Cv, R, S.XMin, S.XMax, S.YMin, S.YMax);
    const int hw = Cv.textWidth(QStringLiteral("0")) / 2;
    auto fit = [&](double x) { return (S.C1 * x + S.C0) * kb; };

    // The fitted void line; parts above the top of the range are left out.
    Cv.moveTo(M.PosX(S.XMin), M.PosY(fit(S.XMin)));
    charts_detail::walkCurve(S.XMin, S.XMax, [&](double x) {
        const double y = fit(x);
        if (y <= S.YMax)
            Cv.lineTo(M.PosX(x), M.PosY(y));
        else
            Cv.moveTo(M.PosX(x), M.PosY(y));
    });

    // Right-hand scale: drain-down % and, in brackets, void ratio %, starting at the
    // rectangle's right edge, outside the plot (the labels may reach past its top).
    clip.release();
    const int th0 = Cv.textHeight(QStringLiteral("0"));
    for (const ScaleLabel &l : rightScaleLabels(Cv, S, M, kb))
        Cv.textOut(R.right, M.PosY(l.Value) - th0 / 2, l.Text);
    clip.hold();

    // Cantabro loss: a line through the measured losses with a square at each, and a
    // circle at each measured void ratio; then the squares filled over the line.  A page
    // tested for one of the two has no point for the other, and the loss line goes past it.
    struct Block {
        int x;
        std::optional<int> loss, voids;
    };
    std::vector<Block> blocks;
    for (const labtests::TrialResult &p : trialResults(rec, N)) {
        Block b{M.PosX(p.AsRyo), std::nullopt, std::nullopt};
        if (p.Sonsituryo)
            b.loss = M.PosY(*p.Sonsituryo);
        if (p.Kugeki)
            b.voids = M.PosY(*p.Kugeki * kb);
        blocks.push_back(b);
    }
    std::optional<QPoint> last; // the loss point the line has reached
    for (const Block &b : blocks) {
        if (b.loss) {
            const int x = b.x, y = *b.loss;
            if (last)
                Cv.lineTo(x, y);
            else
                Cv.moveTo(x, y);
            last = QPoint(x, y);
            Cv.moveTo(x - hw, y + hw);
            Cv.lineTo(x + hw, y + hw);
            Cv.lineTo(x + hw, y - hw);
            Cv.lineTo(x - hw, y - hw);
            Cv.lineTo(x - hw, y + hw);
        }
        if (b.voids)
            charts_detail::Circle(Cv, b.x, *b.voids, hw);
        if (last)
            Cv.moveTo(last->x(), last->y());
    }
    for (const Block &b : blocks) {
        if (!b.loss)
            continue;
        const int x = b.x, y = *b.loss;
        const std::array<QPoint, 4> square{QPoint(x - hw, y + hw), QPoint(x + hw, y + hw), QPoint(x + hw, y - hw),
                                           QPoint(x - hw, y - hw)};
        Cv.polygon(square);
    }

    // Target void ratio and target ± 1: where the fit reaches them, with the binder content.
    // A target that is no number draws none of them rather than the levels around 0.
    if (support::IsUnreadableNumber(GZ.MKugeki)) {
        Cv.setPenColor(platform::clBlack);
        return;
    }
    const double T = SafeStrToFloat(GZ.MKugeki);
    const std::array<std::pair<double, platform::BgrColor>, 3> levels{{
        {T, charts_detail::ChuouColor()},
        {T - 1, charts_detail::KahouColor()},
        {T + 1, charts_detail::JouhouColor()},
    }};
    for (const auto &[t, color] : levels) {
        Cv.setPenColor(color);
        double x = S.XMin;
        QString label;
        if (S.C1 != 0) {
            x = (t - S.C0) / S.C1;
            label = platform::FormatFloat(QStringLiteral("0.0"), support::RoundKeta(1, x));
        }
        const int yt = M.PosY(t * kb);
        if (!label.isEmpty())
            Cv.textOut(M.PosX(x), yt - Cv.textHeight(label), label);
        Cv.moveTo(M.PosX(S.XMin), yt);
        Cv.lineTo(M.PosX(x), yt);
        Cv.moveTo(M.PosX(x), M.PosY(S.YMin));
        Cv.lineTo(M.PosX(x), yt);
        Cv.setBrushColor(platform::clRed);
        charts_detail::Circle(Cv, M.PosX(x), yt, hw);
        Cv.setBrushColor(platform::clWhite);
    }
    Cv.setPenColor(platform::clBlack);
}

} // namespace zv::reports
