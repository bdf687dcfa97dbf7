#include "support/gradationchart.h"

#include "platform/devicecoords.h"
#include "platform/numberformat.h"
#include "support/styleline.h"
#include "support/textvalues.h"
#include "support/usersettings.h"

#include <QList>
#include <QRect>
#include <QString>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace zv::support {

using platform::Canvas;
using platform::CanvasRect;
using platform::truncToInt;

namespace {

// A value above this (or below 0) is an open bound or out of the chart: no point.
constexpr double kMaxPercent = 100.0;

// Chart rectangles are held within +-2^24 units (far beyond any page or picture), so
// that the integer arithmetic of the plot area and the grid cannot overflow.
constexpr int kMaxCoordinate = 1 << 24;

CanvasRect withinRange(const CanvasRect &r)
{
    auto clamp = [](int v) { return std::clamp(v, -kMaxCoordinate, kMaxCoordinate); };
    return CanvasRect{clamp(r.left), clamp(r.top), clamp(r.right), clamp(r.bottom)};
}

bool isPlottedSieve(int furuime)
{
    return furuime >= 1 && furuime <= 18;
}

bool isSkippedText(const QString &s)
{
    const QString t = s.trimmed();
    return t.isEmpty() || t == QStringLiteral("-");
}

// log10 of a sieve size, NaN when it cannot be taken (the pan, an empty entry).
double logSize(int furuime)
{
    const double size = GetFuruiSize(furuime);
    return size > 0 ? std::log10(size) : std::nan("");
}

// The plot area and the logarithmic x scale shared by both drawers.
struct ChartGeometry {
    int X0 = 0, X1 = 0, Y0 = 0, Y1 = 0;
    int textHeight100 = 0;
    double logFinest = 0;
    double L = 0; // log10(first size) - log10(finest size)

    ChartGeometry(Canvas &canvas, const CanvasRect &rect, int firstSieve, int finestSieve)
    {
        const QString hundred = QStringLiteral("100");
        textHeight100 = canvas.textHeight(hundred);
        X0 = rect.left + canvas.textWidth(hundred);
        X1 = rect.right - canvas.textWidth(GetFuruiName(firstSieve)) / 2;
        Y0 = rect.top + textHeight100 / 2;
        Y1 = rect.bottom - 2 * textHeight100;
        logFinest = logSize(finestSieve);
        L = logSize(firstSieve) - logFinest;
    }

    // x of a sieve.  With a span of one sieve (L = 0) or sizes without a logarithm
    // every sieve stands at the right edge instead of dividing by zero.
    int x(int furuime) const
    {
        if (!std::isfinite(L) || L == 0)
            return X1;
        double d = logSize(furuime) - logFinest;
        if (!std::isfinite(d))
            d = 0;
        return truncToInt((1 - (L - d) / L) * (X1 - X0) + X0);
    }

    // (1 - v / 100) x (Y1 - Y0) + Y0, multiplied out before dividing: 1 - 0.8 is a little
    // below 0.2 in binary, and the truncation would put a value of 80 one unit above the
    // 80 % grid line wherever that line falls on a whole unit.
    int y(double percent) const { return truncToInt((100 - percent) * (Y1 - Y0) / 100 + Y0); }
};

QString sieveLabel(int furuime)
{
    const double size = GetFuruiSize(furuime);
    if (size > 1)
        return GetFuruiName(furuime);
    return platform::FormatFloat(QStringLiteral("0"), size * 1000) + QStringLiteral("μ");
}

// The percentage labels 100 .. 0 ending at X0, and the grid lines of the given range.
void drawHorizontalGrid(Canvas &canvas, const ChartGeometry &g, int firstLine, int lastLine)
{
    for (int i = 0; i <= 10; ++i) {
        const int y = g.Y0 + (g.Y1 - g.Y0) * i / 10;
        const QString label = QString::number(100 - 10 * i);
        canvas.textOut(g.X0 - canvas.textWidth(label), y - canvas.textHeight(label) / 2, label);
        if (i >= firstLine && i <= lastLine) {
            canvas.moveTo(g.X0, y);
            canvas.lineTo(g.X1, y);
        }
    }
}

// Where a sieve label goes: centred on x on one of two rows below the plot, each row
// `rowHeight` high; the finest sieve's label is always on the lower row.
QRect sieveLabelRect(Canvas &canvas, const ChartGeometry &g, int index, int count, int furuime, int x, int rowHeight)
{
    const QString label = sieveLabel(furuime);
    const bool lower = (count - 1 - index) % 2 == 0;
    const int width = canvas.textWidth(label);
    return QRect(x - width / 2, lower ? g.Y1 + rowHeight : g.Y1, width, canvas.textHeight(label));
}

void drawSieveLabel(Canvas &canvas, const ChartGeometry &g, int index, int count, int furuime, int x)
{
    const QRect r = sieveLabelRect(canvas, g, index, count, furuime, x, g.textHeight100);
    canvas.textOut(r.left(), r.top(), sieveLabel(furuime));
}

// The factor (at most 1) by which the font of the sieve labels shrinks so that no two
// labels of the same row print over each other: sieves close together on the log scale
// of a small chart would otherwise run into one another ("26.5" over "37.5").
double sieveLabelScale(Canvas &canvas, const ChartGeometry &g, const std::vector<int> &sieves)
{
    constexpr double gap = 2;
    double scale = 1;
    for (std::size_t i = 0; i + 2 < sieves.size(); ++i) {
        const double dx = std::abs(g.x(sieves[i]) - g.x(sieves[i + 2]));
        const double halves =
            (canvas.textWidth(sieveLabel(sieves[i])) + canvas.textWidth(sieveLabel(sieves[i + 2]))) / 2.0;
        if (halves > 0 && dx - gap < halves)
            scale = std::min(scale, std::max(dx - gap, 0.0) / halves);
    }
    return std::max(scale, 0.4);
}

// Sets the label font for the sieves and gives back the size to restore.
double useSieveLabelFont(Canvas &canvas, const ChartGeometry &g, const std::vector<int> &sieves)
{
    const double saved = canvas.fontSize();
    const double scale = sieveLabelScale(canvas, g, sieves);
    if (scale < 1)
        canvas.setFontSize(saved * scale);
    return saved;
}

platform::BgrColor graphColorLenient()
{
    const QString text = ReadRegString(QStringLiteral("GraphColor"));
    if (text.isEmpty())
        return platform::clYellow;
    return platform::bgrFromInt(truncToInt(CleanStrToFloat(text)));
}

platform::BgrColor graphColorStrict()
{
    const QString text = ReadRegString(QStringLiteral("GraphColor"));
    int value = 0;
    if (text.isEmpty() || !platform::TryStrToInt(platform::HalfWidthNumberText(text), value))
        return platform::clYellow;
    return platform::bgrFromInt(value);
}

} // namespace

void DrawPatternSegment(Canvas &Canvas, QPoint P0, QPoint P1, std::uint16_t Pattern, double Step)
{
    // The walk follows the segment's own direction vector, so segments running right,
    // up or straight down are drawn as well as the usual left-and-down ones.
    const double step = Step > 0 ? Step : 1;
    const double dx = P1.x() - P0.x();
    const double dy = P1.y() - P0.y();
    const double length = std::hypot(dx, dy);
    const double n = std::trunc(length / step);
    for (double w = 0; w <= n; ++w) {
        ++PatternStep;
        if (!(Pattern & (1u << (PatternStep % 16))) || length == 0)
            continue;
        const double t0 = w * step / length;
        const double t1 = std::min((w + 1) * step, length) / length;
        Canvas.moveTo(truncToInt(P0.x() + dx * t0), truncToInt(P0.y() + dy * t0));
        Canvas.lineTo(truncToInt(P0.x() + dx * t1), truncToInt(P0.y() + dy * t1));
    }
}

void DrawPatternPolyline(Canvas &Canvas, std::span<const QPoint> Points, std::uint16_t Pattern, double Step)
{
    for (std::size_t i = 0; i + 1 < Points.size(); ++i)
        DrawPatternSegment(Canvas, Points[i], Points[i + 1], Pattern, Step);
}

std::uint16_t PatternBits(int patternNo)
{
    switch (patternNo) {
    case 1:
        return 0x7777;
    case 2:
        return 0x5555;
    case 3:
        return 0xE4E4;
    case 4:
        return 0xEAEA;
    default:
        return 0xFFFF;
    }
}

void DrawRyudoChart(const GradationCurve &Curve, Canvas &Canvas, const CanvasRect &ChartRect, bool NoFill, int PenWidth,
                    int DpiX, int)
{
    const std::span<const FD> Data = Curve.Data;
    const CanvasRect Rect = withinRange(ChartRect);
    const double savedFontSize = Canvas.fontSize();
    const platform::CanvasPen savedPen = Canvas.pen();
    const platform::BgrColor savedBrushColor = Canvas.brushColor();

    int count = 0;
    int finest = 0;
    bool band = false;
    for (const FD &e : Data) {
        if (isPlottedSieve(e.Furuime)) {
            ++count;
            finest = e.Furuime;
        }
        if (e.Sikenti.contains(QLatin1Char('_')))
            band = true;
    }
    std::vector<FD> copy(Data.begin(), Data.end());
    if (count == 0) {
        copy.assign(19, FD{});
        for (int i = 0; i < 19; ++i)
            copy[static_cast<std::size_t>(i)] = FD{i + 1, QStringLiteral("-")};
        count = 18;
        finest = 18;
    }
    const std::span<const FD> plotted(copy.data(), static_cast<std::size_t>(count));

    if (!NoFill)
        Canvas.fillRect(Rect);
    Canvas.setFontHeight(truncToInt((Rect.bottom - Rect.top) / 20.0));
    Canvas.setPenStyle(platform::PenStyle::Solid);

    ChartGeometry g(Canvas, Rect, plotted[0].Furuime, finest);
    // Labels kept at a least height get rows of that height below the plot.
    const int labelRow = std::max(g.textHeight100, Curve.MinLabelHeight);
    g.Y1 = Rect.bottom - 2 * labelRow;
    drawHorizontalGrid(Canvas, g, 0, 10);

    Canvas.setPenWidth(1);
    Canvas.setPenStyle(platform::PenStyle::Solid);
    {
        std::vector<int> sieves;
        for (int i = 0; i < count; ++i)
            sieves.push_back(plotted[static_cast<std::size_t>(i)].Furuime);
        const double fontSize = Curve.MinLabelHeight > 0 ? Canvas.fontSize() : useSieveLabelFont(Canvas, g, sieves);
        if (Curve.MinLabelHeight > Canvas.fontHeight())
            Canvas.setFontHeight(Curve.MinLabelHeight);
        std::vector<QRect> written;
        for (int i = 0; i < count; ++i) {
            const int furuime = sieves[static_cast<std::size_t>(i)];
            const int x = g.x(furuime);
            Canvas.moveTo(x, g.Y0);
            Canvas.lineTo(x, g.Y1);
            if (Curve.MinLabelHeight <= 0) {
                drawSieveLabel(Canvas, g, i, count, furuime, x);
                continue;
            }
            const QRect r = sieveLabelRect(Canvas, g, i, count, furuime, x, labelRow);
            const QRect withGap = r.adjusted(-2, 0, 2, 0);
            if (std::any_of(written.begin(), written.end(), [&](const QRect &w) { return w.intersects(withGap); }))
                continue;
            Canvas.textOut(r.left(), r.top(), sieveLabel(furuime));
            written.push_back(r);
        }
        Canvas.setFontSize(fontSize);
    }

    QList<QPoint> points;
    if (band) {
        for (const FD &e : plotted) {
            if (isSkippedText(e.Sikenti))
                continue;
            const double v = GetRangeUpper(e.Sikenti);
            if (v >= 0 && v <= kMaxPercent)
                points.append(QPoint(g.x(e.Furuime), g.y(v)));
        }
        for (auto it = plotted.rbegin(); it != plotted.rend(); ++it) {
            if (isSkippedText(it->Sikenti))
                continue;
            const double v = GetRangeLower(it->Sikenti);
            if (v >= 0 && v <= kMaxPercent)
                points.append(QPoint(g.x(it->Furuime), g.y(v)));
        }
        Canvas.setBrushColor(graphColorLenient());
        Canvas.setPenWidth(PenWidth);
        Canvas.polygon(points);
    } else {
        for (const FD &e : plotted) {
            if (isSkippedText(e.Sikenti))
                continue;
            // A value that is no number gives no point, as an empty one: at 0 it would
            // draw a passing percentage no test gave.
            const std::optional<double> v = platform::ReadLenientNumber(e.Sikenti).number();
            if (v && *v >= 0 && *v <= kMaxPercent)
                points.append(QPoint(g.x(e.Furuime), g.y(*v)));
        }
        Canvas.setPenWidth(PenWidth > 0 ? PenWidth : 1);
        DrawPatternPolyline(Canvas, points, PatternBits(Curve.Pattern), std::max(DpiX, 1) / 25.4);
    }

    Canvas.setFontSize(savedFontSize);
    Canvas.setPen(savedPen);
    Canvas.setBrushColor(savedBrushColor);
}

void DrawRyudoChartCanvas(const GradationCurve &Curve, Canvas &Canvas, const CanvasRect &Rect, bool NoFill,
                          int PenWidth, double)
{
    DrawRyudoChart(Curve, Canvas, Rect, NoFill, PenWidth, Canvas.dpiX(), Canvas.dpiY());
}

void DrawRyudoChartPL(const GradationCurve &Curve, Canvas &PageCanvas, const std::array<float, 4> &RectCm, bool NoFill,
                      int PenWidth)
{
    auto units = [](float cm) { return truncToInt(static_cast<double>(cm) * 100); };
    const CanvasRect rect{units(RectCm[1]), units(RectCm[0]), units(RectCm[2]), units(RectCm[3])};
    DrawRyudoChart(Curve, PageCanvas, rect, NoFill, PenWidth, 254, 254);
}

void DrawRyudoKikakuChart(std::span<const FD> Data, Canvas &Canvas, const CanvasRect &ChartRect, bool NoFill,
                          int LineWidth, platform::BgrColor LineColor, double FontScale)
{
    const CanvasRect Rect = withinRange(ChartRect);
    const double savedFontSize = Canvas.fontSize();
    Canvas.setFontSize(std::trunc(savedFontSize * FontScale));

    if (!NoFill)
        Canvas.fillRect(Rect);

    const std::size_t entries = std::min<std::size_t>(Data.size(), 20);
    int count = 0;
    while (static_cast<std::size_t>(count) < entries && isPlottedSieve(Data[static_cast<std::size_t>(count)].Furuime))
        ++count;
    if (count < 2) {
        Canvas.setFontSize(savedFontSize);
        return;
    }
    const int finest = Data[static_cast<std::size_t>(count - 1)].Furuime;

    const int savedPenWidth = Canvas.penWidth();
    const platform::BgrColor callerPenColor = Canvas.penColor();
    const platform::PenStyle callerPenStyle = Canvas.penStyle();
    Canvas.setPenColor(platform::clBlack);
    const ChartGeometry g(Canvas, Rect, Data[0].Furuime, finest);
    if (!NoFill)
        Canvas.rectangle(g.X0, g.Y0, g.X1, g.Y1);

    drawHorizontalGrid(Canvas, g, 1, 9);
    {
        std::vector<int> sieves;
        for (int i = 0; i < count; ++i)
            sieves.push_back(Data[static_cast<std::size_t>(i)].Furuime);
        const double fontSize = useSieveLabelFont(Canvas, g, sieves);
        for (int i = 0; i < count; ++i) {
            const int furuime = sieves[static_cast<std::size_t>(i)];
            const int x = g.x(furuime);
            drawSieveLabel(Canvas, g, i, count, furuime, x);
            if (i > 0) {
                Canvas.moveTo(x, g.Y0);
                Canvas.lineTo(x, g.Y1);
            }
        }
        Canvas.setFontSize(fontSize);
    }

    Canvas.setPenColor(callerPenColor);
    QList<QPoint> points;
    for (std::size_t i = 0; i < entries; ++i) {
        const double v = GetRangeUpper(Data[i].Sikenti);
        if (v >= 0 && v <= kMaxPercent)
            points.append(QPoint(g.x(Data[i].Furuime), g.y(v)));
    }
    for (std::size_t i = entries; i-- > 0;) {
        const double v = GetRangeLower(Data[i].Sikenti);
        if (v >= 0 && v <= kMaxPercent)
            points.append(QPoint(g.x(Data[i].Furuime), g.y(v)));
    }

    Canvas.setPenWidth(LineWidth);
    Canvas.setBrushColor(graphColorStrict());

    bool anyLowerBound = false;
    for (std::size_t i = 0; i < entries; ++i) {
        const QString &s = Data[i].Sikenti;
        // A lower side that is no number reads +OpenBound: it is no lower bound.
        const double lower = s != QStringLiteral("_") && s != QStringLiteral("-") ? GetRangeLower(s) : 0.0;
        if (lower > 0 && lower < OpenBound)
            anyLowerBound = true;
    }
    if (anyLowerBound && !points.isEmpty()) {
        TStyleLine line(&Canvas);
        line.SetWidth(LineWidth);
        TLStyle style = lsSolid;
        qsizetype outlined = points.size();
        switch (callerPenStyle) {
        case platform::PenStyle::Solid:
        case platform::PenStyle::Dot:
            style = callerPenStyle == platform::PenStyle::Dot ? lsDot : lsSolid;
            Canvas.setPenColor(platform::clWhite);
            Canvas.polygon(points);
            break;
        default:
            style = callerPenStyle == platform::PenStyle::DashDot ? lsDashDot : lsSolid;
            // The upper limits, coarse to fine, when the sieves give as many upper as
            // lower points.
            outlined = (points.size() - 1) / 2 + 1;
            break;
        }
        Canvas.setPenColor(LineColor);
        line.SetStyle(style);
        line.MoveTo(points[0].x(), points[0].y());
        for (qsizetype i = 1; i < outlined; ++i) {
            line.SetStyle(style);
            line.MoveTo(points[i - 1].x(), points[i - 1].y());
            line.LineTo(points[i].x(), points[i].y());
        }
    }

    Canvas.setBrushColor(platform::clWhite);
    Canvas.setPenWidth(savedPenWidth);
    Canvas.setFontSize(savedFontSize);
}

} // namespace zv::support
