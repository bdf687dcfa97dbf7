// A gradation chart of 19 sieves with a standard band and four dash-patterned curves on
// a 700 x 300 screen picture, beside bare QPainter drawing of the same band polygon and
// curve polylines.
#include "platform/qpaintercanvas.h"
#include "platform/recordingcanvas.h"
#include "support/gradationchart.h"

#include <QPainter>

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

namespace {

using zv::support::FD;

// Both benchmarks draw at this size, so their times cover the same number of pixels.
const zv::platform::CanvasRect kRect{0, 0, 700, 300};

std::vector<FD> gradation(const std::array<const char *, 19> &texts)
{
    // Twenty entries for 19 texts: indices 0 to 18 get the numbers 1 to 19 with their text, and
    // the entry at index 19 keeps its default value.
    std::vector<FD> data(20);
    for (int i = 0; i < 19; ++i)
        data[static_cast<std::size_t>(i)] = FD{i + 1, QString::fromUtf8(texts[static_cast<std::size_t>(i)])};
    return data;
}

const std::vector<FD> &band()
{
    // Built on the first call and kept, so only the first pass of a timed loop can pay for it.
    static const auto d = gradation({"100", "100", "100", "100", "100", "100", "100", "100", "95_100", "64_84", "10_31",
                                     "10_20", "7_17", "5_15", "4_12", "3_10", "3_8", "2_7", "-"});
    return d;
}

const std::vector<std::vector<FD>> &curves()
{
    // One inner list per curve; drawChart and the baseline each pick a colour by the curve's
    // index, so a fifth curve needs a fifth colour in both.
    static const std::vector<std::vector<FD>> c{
        gradation({"100", "100", "100", "100", "100", "100", "100", "100", "99", "80", "25", "17", "13", "11", "9", "8",
                   "6", "4.5", "0"}),
        gradation({"100", "100", "100", "100", "100", "100", "100", "100", "97", "74", "20", "15", "12", "10", "8", "7",
                   "5", "4", "0"}),
        gradation({"100", "100", "100", "100", "100", "100", "100", "100", "95", "68", "15", "12", "10", "8", "6", "5",
                   "4", "3", "0"}),
        gradation({"100", "100", "100", "100", "100", "100", "100", "100", "92", "62", "12", "10", "8", "6", "5", "4",
                   "3", "2.5", "0"}),
    };
    return c;
}

// The band goes first so that the curves, drawn later on the same canvas, lie over it.
void drawChart(zv::platform::Canvas &canvas)
{
    canvas.setPenColor(zv::platform::clBlack);
    zv::support::DrawRyudoChartCanvas({band()}, canvas, kRect, false, 1);
    const zv::platform::BgrColor colours[] = {zv::platform::clBlue, zv::platform::clRed, zv::platform::clGreen,
                                              zv::platform::clPurple};
    for (std::size_t i = 0; i < curves().size(); ++i) {
        canvas.setPenColor(colours[i]);
        // The second value runs from 1 to 4, one for each curve, while the band leaves it at its
        // default.
        zv::support::DrawRyudoChartCanvas({curves()[i], static_cast<std::uint8_t>(i + 1)}, canvas, kRect, true, 2);
    }
}

void GradationChart_Band4Curves(benchmark::State &state)
{
    QImage image = zv::platform::newCanvasImage(QSize(700, 300));
    QPainter painter(&image);
    zv::platform::QPainterCanvas canvas(painter);
    for (auto _ : state)
        drawChart(canvas);
}
BENCHMARK(GradationChart_Band4Curves)->Unit(benchmark::kMicrosecond);

// The band polygon and the curves' vertices, as the chart places them.
struct Shapes {
    QList<QPoint> polygon;
    std::vector<QList<QPoint>> polylines;
};

// Takes the shapes from a recording of the chart itself, so the baseline draws the chart's own
// points instead of a second calculation of them.
Shapes chartShapes()
{
    Shapes s;
    zv::platform::RecordingCanvas rec(96, 96, kRect);
    zv::support::DrawRyudoChartCanvas({band()}, rec, kRect, false, 1);
    s.polygon = rec.ops(zv::platform::CanvasOp::Polygon).at(0).points;
    for (const auto &curve : curves()) {
        rec.clearOps();
        // A step longer than any segment draws each segment as one line.
        zv::support::DrawRyudoChart({curve}, rec, kRect, true, 2, 1000000, 96);
        // The curve's segments are the lines drawn after the last label.
        const auto &ops = rec.ops();
        // Walks back from the end and stops just after the last text, or at 0 if there is none:
        // for line, text, line, line it stops at 2.
        std::size_t first = ops.size();
        while (first > 0 && ops[first - 1].kind != zv::platform::CanvasOp::Text)
            --first;
        QList<QPoint> line;
        for (std::size_t k = first; k < ops.size(); ++k) {
            if (ops[k].kind != zv::platform::CanvasOp::Line)
                continue;
            // Only the first segment gives its start point; the others add their end, so
            // (0,0)-(10,5) and (10,5)-(20,8) become three vertices. This relies on each segment
            // starting where the one before it ended.
            if (line.isEmpty())
                line.append(ops[k].points[0]);
            line.append(ops[k].points[1]);
        }
        s.polylines.push_back(line);
    }
    return s;
}

void Baseline_QPainterPolylines(benchmark::State &state)
{
    // Worked out before the loop, so recording the chart is not part of the measured time.
    const Shapes shapes = chartShapes();
    QImage image = zv::platform::newCanvasImage(QSize(700, 300));
    QPainter painter(&image);
    const Qt::GlobalColor colours[] = {Qt::blue, Qt::red, Qt::darkGreen, Qt::darkMagenta};
    for (auto _ : state) {
        // Clears the previous pass, so each one paints the same picture from white; this fill is
        // part of the measured time.
        painter.fillRect(QRect(0, 0, 700, 300), Qt::white);
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::yellow);
        painter.drawPolygon(shapes.polygon.data(), static_cast<int>(shapes.polygon.size()));
        for (std::size_t i = 0; i < shapes.polylines.size(); ++i) {
            QPen pen(colours[i], 2);
            pen.setStyle(Qt::DashLine);
            painter.setPen(pen);
            painter.drawPolyline(shapes.polylines[i].data(), static_cast<int>(shapes.polylines[i].size()));
        }
    }
}
BENCHMARK(Baseline_QPainterPolylines)->Unit(benchmark::kMicrosecond);

} // namespace
