// Text of a printed report through the centimetre routines on the preview component:
// 1,500 PrintTextPL calls over 10 pages, laid out and replayed to a picture, beside
// drawing the same strings at the same places with bare QPainter::drawText.
#include "support/pldrawing.h"

#include "platform/previewdocument.h"
#include "platform/previewpage.h"
#include "platform/qpaintercanvas.h"

#include <QFont>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kPages = 10;
constexpr int kColumns = 5;
constexpr int kRows = 30; // 150 boxes a page, 1,500 in all
constexpr int kDpi = 150; // the picture the pages are replayed to

const QStringList &sampleTexts()
{
    static const QStringList texts = {
        QStringLiteral("骨材"),
        QStringLiteral("通過質量百分率"),
        QStringLiteral("12.3"),
        QStringLiteral("2.365"),
        QStringLiteral("表－3　合成粒度"),
        QStringLiteral("アスファルト量(%)"),
        QStringLiteral("ダレ試験"),
        QStringLiteral("100.0"),
        QStringLiteral("粗骨材 6号"),
        QStringLiteral("密度(g/cm3)"),
        QStringLiteral("-"),
        QStringLiteral("カンタブロ損失率"),
        QStringLiteral("0.075"),
        QStringLiteral("空隙率 20.1"),
        QStringLiteral("配合率%(A)"),
        QStringLiteral("試験年月日"),
        QStringLiteral("4.75"),
        QStringLiteral("最適アスファルト量"),
        QStringLiteral("上段\\\\下段"),
        QStringLiteral("88.888"),
    };
    return texts;
}

struct Cell {
    QString text;
    std::uint8_t mode;
    double points;
    float x1, y1, x2, y2;
};

// The boxes of one page: 5 columns of 3 cm by 30 rows of 0.8 cm, mostly centred
// text, some left, right and spread, at the sizes of the report.
std::vector<Cell> pageCells(int page)
{
    static const std::uint8_t modes[] = {1, 1, 0, 1, 2, 1, 3, 1};
    static const double sizes[] = {8, 9, 10.5};
    std::vector<Cell> cells;
    const QStringList &texts = sampleTexts();
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            const int i = page * kRows * kColumns + r * kColumns + c;
            const float x = 0.5f + 3.0f * c;
            const float y = 0.5f + 0.8f * r;
            cells.push_back(Cell{texts[i % texts.size()], modes[i % 8], sizes[i % 3], x, y, x + 3.0f, y + 0.8f});
        }
    return cells;
}

void layOut(zv::platform::PreviewDocument &doc, const std::vector<std::vector<Cell>> &pages)
{
    doc.BeginDoc();
    doc.SetFontName(QStringLiteral("ＭＳ ゴシック"));
    for (std::size_t p = 0; p < pages.size(); ++p) {
        if (p > 0)
            doc.NewPage();
        for (const Cell &c : pages[p]) {
            doc.SetFontSize(c.points);
            zv::support::PrintTextPL(doc, c.text, c.mode, c.x1, c.y1, c.x2, c.y2, 0, 1);
        }
    }
    doc.EndDoc();
}

std::vector<std::vector<Cell>> allPages()
{
    std::vector<std::vector<Cell>> pages;
    for (int p = 0; p < kPages; ++p)
        pages.push_back(pageCells(p));
    return pages;
}

QImage pagePicture()
{
    return zv::platform::newCanvasImage(QSize(2100 * kDpi / 254 + 1, 2970 * kDpi / 254 + 1), kDpi);
}

void PrintTextPL_LayOut1500(benchmark::State &state)
{
    const auto pages = allPages();
    zv::platform::PreviewDocument doc;
    for (auto _ : state) {
        layOut(doc, pages);
        benchmark::DoNotOptimize(doc.PageCount());
    }
    state.SetItemsProcessed(state.iterations() * kPages * kRows * kColumns);
}
BENCHMARK(PrintTextPL_LayOut1500)->Unit(benchmark::kMillisecond);

void PrintTextPL_LayOutAndReplay1500(benchmark::State &state)
{
    const auto pages = allPages();
    zv::platform::PreviewDocument doc;
    QImage image = pagePicture();
    for (auto _ : state) {
        layOut(doc, pages);
        for (const zv::platform::PreviewPage &page : doc.Pages()) {
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::TextAntialiasing);
            painter.scale(static_cast<double>(kDpi) / page.dpi, static_cast<double>(kDpi) / page.dpi);
            zv::platform::paintPage(painter, page);
        }
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * kPages * kRows * kColumns);
}
BENCHMARK(PrintTextPL_LayOutAndReplay1500)->Unit(benchmark::kMillisecond);

// The same strings at the same places (the left edge and vertical centre of each
// box), each with one drawText call and the font of its size.
void Baseline_QPainterDrawText1500(benchmark::State &state)
{
    const auto pages = allPages();
    QImage image = pagePicture();
    QFont fonts[3];
    const double sizes[] = {8, 9, 10.5};
    for (int i = 0; i < 3; ++i) {
        fonts[i] = QFont(QStringLiteral("ＭＳ ゴシック"));
        fonts[i].setPointSizeF(sizes[i]);
    }
    for (auto _ : state) {
        for (const auto &cells : pages) {
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::TextAntialiasing);
            const double k = kDpi / 2.54;
            for (const Cell &c : cells) {
                painter.setFont(fonts[c.points == 8 ? 0 : c.points == 9 ? 1 : 2]);
                painter.drawText(QPointF(c.x1 * k, (c.y1 + c.y2) / 2 * k), c.text);
            }
        }
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * kPages * kRows * kColumns);
}
BENCHMARK(Baseline_QPainterDrawText1500)->Unit(benchmark::kMillisecond);

} // namespace
