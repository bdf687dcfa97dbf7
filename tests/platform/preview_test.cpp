#include "platform/error.h"
#include "platform/forms/application.h"
#include "platform/forms/previewwindow.h"
#include "platform/previewdocument.h"
#include "platform/previewexport.h"
#include "platform/qpaintercanvas.h"

#include "harness/testenv.h"

#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

using namespace zv::platform;

namespace {

std::vector<QPoint> runPositions(const PreviewOp &op)
{
    std::vector<QPoint> out;
    for (const PreviewTextRun &r : op.runs)
        out.push_back(r.topLeft);
    return out;
}

int pdfPageCount(const QString &fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray data = f.readAll();
    if (!data.startsWith("%PDF"))
        return -1;
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    return static_cast<int>(QString::fromLatin1(data).count(page));
}

// The bounding box of the non-white pixels of a picture.
QRect inkBounds(const QImage &image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                box |= QRect(x, y, 1, 1);
    return box;
}

// A two-page document: a filled square and a frame on page 1, a line on page 2.
void buildTwoPages(PreviewDocument &doc)
{
    doc.SetTitle(QStringLiteral("試験"));
    doc.BeginDoc();
    doc.SetBrushColor(clBlack);
    doc.GetCanvas().fillRect(CanvasRect{100, 100, 200, 200});
    doc.SetPenWidth(3);
    doc.MoveTo(0, 0);
    doc.LineTo(2100, 0);
    doc.NewPage();
    doc.MoveTo(100, 1000);
    doc.LineTo(2000, 1000);
    doc.EndDoc();
}

// Pages, their lifetime and the state the component shares with its page canvas.
TEST(PreviewDocument, PagesCollectTheDrawingWithTheSharedState)
{
    PreviewDocument doc;
    PreviewCanvas &canvas = doc.GetCanvas();
    EXPECT_EQ(canvas.dpiY(), 254);
    EXPECT_EQ(canvas.bounds(), (CanvasRect{0, 0, 2100, 2970}));

    doc.MoveTo(0, 0);
    doc.LineTo(10, 10); // no page open: dropped
    doc.BeginDoc();
    doc.SetPenWidth(3);
    doc.SetPenStyle(PenStyle::Dot);
    doc.SetFontName(QStringLiteral("ＭＳ 明朝"));
    doc.SetFontSize(10.55); // held in tenths of a point
    EXPECT_EQ(doc.GetFontSize(), 10.6);
    EXPECT_NEAR(canvas.fontSize(), 10.6, 1e-9);
    canvas.setFontSize(12);
    EXPECT_EQ(doc.GetFontSize(), 12.0);
    canvas.setPenColor(clRed);
    EXPECT_EQ(doc.PenColor(), clRed);

    doc.MoveTo(0, 0);
    doc.LineTo(100, 0);
    doc.NewPage();
    canvas.ellipse(0, 0, 10, 10);
    doc.NewPage();
    doc.EndDoc();
    doc.LineTo(5, 5); // closed: dropped

    ASSERT_EQ(doc.PageCount(), 3);
    ASSERT_EQ(doc.Page(0).ops.size(), 1u);
    const PreviewOp &line = doc.Page(0).ops[0];
    EXPECT_EQ(line.kind, PreviewOp::Line);
    EXPECT_EQ(line.points, (QList<QPoint>{{0, 0}, {100, 0}}));
    EXPECT_EQ(line.pen, (CanvasPen{clRed, 3, PenStyle::Dot}));
    EXPECT_EQ(line.font.name, QStringLiteral("ＭＳ 明朝"));
    ASSERT_EQ(doc.Page(1).ops.size(), 1u);
    EXPECT_EQ(doc.Page(1).ops[0].pen.width, 3); // the state lasts across pages
    EXPECT_TRUE(doc.Page(2).ops.empty());

    doc.BeginDoc(); // a new document drops the old pages, keeps the state
    EXPECT_EQ(doc.PageCount(), 1);
    EXPECT_TRUE(doc.Page(0).ops.empty());
    EXPECT_EQ(doc.PenWidth(), 3);
}

// The component's text operations with synthetic metrics: at a font height of 40 a
// Latin character is 20 units wide, any other 40, and every text 40 high.
TEST(PreviewDocument, TextOperationsPlaceTheirPieces)
{
    using Op = void (PreviewDocument::*)(const CanvasRect &, const QString &);
    struct Case {
        const char *name;
        Op op;
        CanvasRect box;
        QString text;
        std::vector<QPoint> positions;
        int stretch;
    };
    const CanvasRect box{100, 100, 600, 200};
    const Case cases[] = {
        {"left", &PreviewDocument::TextRectLC, box, "AB", {{100, 130}}, 100},
        {"centred", &PreviewDocument::TextRectCC, box, "AB", {{330, 130}}, 100},
        {"right", &PreviewDocument::TextRectRC, box, "AB", {{560, 130}}, 100},
        {"centred, taller than the box", &PreviewDocument::TextRectCC, {0, 0, 100, 10}, "AB", {{30, -15}}, 100},
        {"spread with the remainder to the first gaps",
         &PreviewDocument::TextRectJust,
         {100, 100, 601, 200},
         "ABCD",
         {{100, 130}, {261, 130}, {421, 130}, {581, 130}},
         100},
        {"one character spread is centred", &PreviewDocument::TextRectJust, box, "あ", {{330, 130}}, 100},
        {"too wide by more than 1 / 0.85: narrowed",
         &PreviewDocument::TextRectJust,
         {0, 0, 100, 40},
         "ABCDEFGHIJ",
         {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}, {50, 0}, {60, 0}, {70, 0}, {80, 0}, {90, 0}},
         50},
        {"too wide by less: overlapping",
         &PreviewDocument::TextRectJust,
         {0, 0, 70, 40},
         "ABCD",
         {{0, 0}, {16, 0}, {33, 0}, {50, 0}},
         100},
        {"spread down the height",
         &PreviewDocument::TextRectJustTate,
         {100, 100, 200, 500},
         "あいう",
         {{130, 100}, {130, 280}, {130, 460}},
         100},
        {"one character down the height is centred",
         &PreviewDocument::TextRectJustTate,
         {100, 100, 200, 500},
         "A",
         {{140, 280}},
         100},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PreviewDocument doc(TextMetrics::Synthetic);
        doc.BeginDoc();
        doc.GetCanvas().setFontHeight(40);
        (doc.*c.op)(c.box, c.text);
        ASSERT_EQ(doc.Page(0).ops.size(), 1u);
        const PreviewOp &op = doc.Page(0).ops[0];
        EXPECT_EQ(op.text, c.text);
        EXPECT_EQ(op.rect, c.box);
        EXPECT_EQ(runPositions(op), c.positions);
        EXPECT_EQ(op.font.stretch, c.stretch);
        EXPECT_EQ(op.brush.style, BrushStyle::Clear);
        EXPECT_EQ(doc.GetCanvas().font().stretch, 100);
    }
}

// A column too long for its box is drawn with a font reduced to the box's height.
TEST(PreviewDocument, TextDownTheHeightReducesTheFontOfATooLongColumn)
{
    PreviewDocument doc(TextMetrics::Synthetic);
    doc.BeginDoc();
    doc.GetCanvas().setFontHeight(40);
    doc.TextRectJustTate(CanvasRect{0, 0, 100, 60}, QStringLiteral("あいう"));
    const PreviewOp &op = doc.Page(0).ops.at(0);
    EXPECT_DOUBLE_EQ(op.font.pixelSize, 20.0);
    EXPECT_EQ(runPositions(op), (std::vector<QPoint>{{40, 0}, {40, 20}, {40, 40}}));
    EXPECT_DOUBLE_EQ(doc.GetCanvas().font().pixelSize, 40.0);
}

TEST(PreviewDocument, CircleHasHalfTheDiameterRoundedToEvenAsRadius)
{
    const std::pair<int, CanvasRect> cases[] = {{100, {450, 550, 550, 650}},
                                                {101, {450, 550, 550, 650}},
                                                {103, {448, 548, 552, 652}},
                                                {0, {500, 600, 500, 600}}};
    for (const auto &[d, rect] : cases) {
        SCOPED_TRACE(d);
        PreviewDocument doc;
        doc.BeginDoc();
        doc.Circle(500, 600, d);
        ASSERT_EQ(doc.Page(0).ops.size(), 1u);
        EXPECT_EQ(doc.Page(0).ops[0].kind, PreviewOp::Ellipse);
        EXPECT_EQ(doc.Page(0).ops[0].rect, rect);
    }
}

// With the installed fonts, a text is as wide as its characters together and the ink
// drawn at the page's resolution stays inside the measured cell.
TEST(PreviewDocument, MeasuredTextContainsItsInk)
{
    PreviewDocument doc;
    doc.BeginDoc();
    doc.SetFontSize(20);
    const QString text = QStringLiteral("あ試A1");
    PreviewCanvas &canvas = doc.GetCanvas();
    const int width = canvas.textWidth(text);
    EXPECT_EQ(width,
              canvas.charWidth(U'あ') + canvas.charWidth(U'試') + canvas.charWidth(U'A') + canvas.charWidth(U'1'));
    EXPECT_NEAR(canvas.charWidth(U'あ'), 20 * 254 / 72.0, 2); // one em at 254 units per inch
    doc.TextOut(100, 100, text);
    const QRect ink = inkBounds(renderPageImage(doc.Page(0), 254));
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_TRUE(QRect(100, 100, width + 1, canvas.cellHeight() + 1).contains(ink))
        << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
    EXPECT_GT(ink.width(), width * 3 / 4);
}

// The width of every character as a font measured on its own gives it: the advance at
// the resolution, stretched, rounded to a whole unit.
int measuredAfresh(const CanvasFont &font, int dpi, char32_t c)
{
    QImage device(1, 1, QImage::Format_RGB32);
    const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
    device.setDotsPerMeterX(dotsPerMeter);
    device.setDotsPerMeterY(dotsPerMeter);
    const QFontMetricsF fm(makeCanvasQFont(font, dpi), &device);
    return static_cast<int>(fm.horizontalAdvance(QString::fromUcs4(&c, 1)) * font.stretch / 100.0 + 0.5);
}

struct WidthCase {
    const char *name;
    int dpi;
    CanvasFont font;
};

std::vector<WidthCase> widthCases()
{
    CanvasFont gothic;
    gothic.pixelSize = 10.5 * 254 / 72.0;
    CanvasFont mincho = gothic;
    mincho.name = QStringLiteral("ＭＳ 明朝");
    CanvasFont boldItalic = gothic;
    boldItalic.style.bold = true;
    boldItalic.style.italic = true;
    CanvasFont narrowed = gothic;
    narrowed.stretch = 73;
    CanvasFont sans = gothic;
    sans.name = QStringLiteral("DejaVu Sans");
    sans.pixelSize = 9;
    return {{"gothic", 254, gothic},          {"gothic at 600 dpi", 600, gothic}, {"mincho", 254, mincho},
            {"bold italic", 254, boldItalic}, {"narrowed", 254, narrowed},        {"sans", 600, sans}};
}

const std::u32string kWidthSample = U"Aa1.％配合試験ｱｽﾌｧﾙﾄ℃㎜g/cm³\U0001F600";

// Widths are kept across canvases for the whole process: a canvas made after others
// measured the same characters in the same font gives exactly the widths measuring
// afresh gives, whatever font, style, stretch and resolution the others used, and
// characters none measured before are measured as well.
TEST(PreviewCanvasWidths, NewCanvasesGiveTheWidthsOfMeasuringAfresh)
{
    for (int round = 0; round < 2; ++round) {
        for (const WidthCase &c : widthCases()) {
            SCOPED_TRACE(std::string(c.name) + (round ? " (known)" : " (first)"));
            PreviewCanvas canvas(c.dpi, QSize(2100, 2970));
            canvas.setFont(c.font);
            for (char32_t ch : kWidthSample)
                EXPECT_EQ(canvas.charWidth(ch), measuredAfresh(c.font, c.dpi, ch)) << std::uint32_t(ch);
            // A character met only now, in a font whose other widths are known.
            const char32_t fresh = U'\u4E00' + char32_t(round);
            EXPECT_EQ(canvas.charWidth(fresh), measuredAfresh(c.font, c.dpi, fresh));
        }
    }
    // A font that differs only in size is not served the widths of another.
    PreviewCanvas canvas;
    CanvasFont font = widthCases().front().font;
    for (double size : {29.0, 29.5, 30.0, 120.0}) {
        font.pixelSize = size;
        canvas.setFont(font);
        EXPECT_EQ(canvas.charWidth(U'配'), measuredAfresh(font, 254, U'配')) << size;
    }
}

// Canvases on several threads at once measure and share widths: each gets the widths a
// canvas on the main thread gets, and the process keeps a bounded number of fonts
// however many sizes are used.
TEST(PreviewCanvasWidths, ThreadsShareTheWidthsAndTheStoreStaysBounded)
{
    std::vector<CanvasFont> fonts;
    for (const WidthCase &c : widthCases())
        for (int step = 0; step < 8; ++step) {
            CanvasFont f = c.font;
            f.pixelSize += step * 0.25; // sizes no other test used
            fonts.push_back(f);
        }
    std::vector<std::vector<int>> expected;
    for (const CanvasFont &f : fonts) {
        std::vector<int> widths;
        for (char32_t ch : kWidthSample)
            widths.push_back(measuredAfresh(f, 254, ch));
        expected.push_back(widths);
    }
    std::atomic<int> mismatches{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < 3; ++round) {
                PreviewCanvas canvas;
                for (std::size_t i = 0; i < fonts.size(); ++i) {
                    const std::size_t k = (i + std::size_t(t) * 7) % fonts.size(); // threads in different orders
                    canvas.setFont(fonts[k]);
                    for (std::size_t n = 0; n < kWidthSample.size(); ++n)
                        if (canvas.charWidth(kWidthSample[n]) != expected[k][n])
                            ++mismatches;
                }
            }
        });
    for (std::thread &t : threads)
        t.join();
    EXPECT_EQ(mismatches.load(), 0);

    // Far more sizes than the process keeps: the store starts afresh and stays bounded,
    // and widths measured after that are still right.
    PreviewCanvas canvas;
    CanvasFont f = fonts.front();
    for (int step = 0; step < 270; ++step) {
        f.pixelSize = 5 + step * 0.5;
        canvas.setFont(f);
        canvas.charWidth(U'あ');
        EXPECT_LE(PreviewCanvas::sharedFontCount(), 256u);
    }
    PreviewCanvas later;
    later.setFont(fonts.front());
    EXPECT_EQ(later.charWidth(U'試'), measuredAfresh(fonts.front(), 254, U'試'));
}

// Replaying draws the operations in the page's units at any resolution.
TEST(PreviewDocument, PagesRenderAtAnyResolution)
{
    PreviewDocument doc;
    buildTwoPages(doc);
    for (int dpi : {127, 254}) {
        SCOPED_TRACE(dpi);
        const QImage image = renderPageImage(doc.Page(0), dpi);
        const double f = dpi / 254.0;
        EXPECT_EQ(image.size(), QSize(static_cast<int>(2100 * f), static_cast<int>(2970 * f)));
        EXPECT_EQ(image.pixel(static_cast<int>(150 * f), static_cast<int>(150 * f)), qRgb(0, 0, 0));
        EXPECT_EQ(image.pixel(static_cast<int>(250 * f), static_cast<int>(150 * f)), qRgb(255, 255, 255));
    }
}

TEST(PreviewDocument, PicturesAreStretchedIntoTheirRectangle)
{
    zv::testing::TempDataFolder folder;
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString file = folder.filePath(QStringLiteral("logo.bmp"));
    ASSERT_TRUE(red.save(file));

    PreviewDocument doc;
    doc.BeginDoc();
    doc.DrawPicture(CanvasRect{100, 100, 300, 200}, file);
    doc.DrawBitmap(CanvasRect{400, 100, 500, 200}, red);
    EXPECT_THROW(doc.DrawPicture(CanvasRect{0, 0, 10, 10}, folder.filePath(QStringLiteral("missing.bmp"))), Error);

    const auto images = doc.Page(0).opsOf(PreviewOp::Image);
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[0]->rect, (CanvasRect{100, 100, 300, 200}));
    const QImage page = renderPageImage(doc.Page(0), 254);
    EXPECT_EQ(page.pixel(290, 190), qRgb(255, 0, 0));
    EXPECT_EQ(page.pixel(310, 150), qRgb(255, 255, 255));
}

TEST(PreviewExport, PdfAndPngFilesHoldEveryPage)
{
    zv::testing::TempDataFolder folder;
    PreviewDocument doc;
    buildTwoPages(doc);

    const QString pdf = folder.filePath(QStringLiteral("report.pdf"));
    writePdf(doc, pdf);
    EXPECT_EQ(pdfPageCount(pdf), 2);

    const QStringList pngs = writePngPages(doc, folder.filePath(QStringLiteral("page-%1.png")), 100);
    ASSERT_EQ(pngs.size(), 2);
    EXPECT_TRUE(pngs[1].endsWith(QStringLiteral("page-2.png")));
    const QImage second(pngs[1]);
    EXPECT_EQ(second.size(), QSize(827, 1170));
    EXPECT_FALSE(inkBounds(second).isEmpty());

    EXPECT_THROW(writePdf(doc, folder.filePath(QStringLiteral("no/such/folder/report.pdf"))), Error);
}

TEST(PreviewPrinting, PagesGoToThePrinterFromTheFirstToTheLast)
{
    zv::testing::TempDataFolder folder;
    PreviewDocument doc;
    buildTwoPages(doc);
    for (const auto &[from, pages] : std::vector<std::pair<int, int>>{{1, 2}, {2, 1}, {3, 0}}) {
        SCOPED_TRACE(from);
        const QString file = folder.filePath(QStringLiteral("printed-%1.pdf").arg(from));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        forms::printPreviewPages(doc, printer, from);
        EXPECT_EQ(QFile::exists(file) ? pdfPageCount(file) : 0, pages);
    }
    try {
        forms::printPreviewDocument(doc, QStringLiteral("no such printer"));
        ADD_FAILURE() << "printing without the printer succeeded";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("プリンタが登録されていません"));
    }
}

// The window starts at whole-page zoom on page 1, pages through the document and
// keeps the page number in its status bar.
TEST(PreviewWindow, OpensAtWholePageAndPages)
{
    PreviewDocument doc;
    buildTwoPages(doc);
    forms::PreviewWindow window(doc);
    window.resize(800, 1000);
    window.show();

    EXPECT_EQ(window.zoomMode(), forms::PreviewWindow::ZoomMode::WholePage);
    EXPECT_EQ(window.currentPage(), 1);
    EXPECT_EQ(window.statusText(), QStringLiteral("1 / 2 ページ"));
    const double whole = window.scale();
    EXPECT_LE(2970 * whole, 1000);

    window.nextPage();
    EXPECT_EQ(window.currentPage(), 2);
    window.nextPage(); // no page after the last
    EXPECT_EQ(window.currentPage(), 2);
    EXPECT_EQ(window.statusText(), QStringLiteral("2 / 2 ページ"));
    window.firstPage();
    window.priorPage();
    EXPECT_EQ(window.currentPage(), 1);
    window.lastPage();
    EXPECT_EQ(window.currentPage(), 2);

    window.pageWidth();
    const double widthScale = window.scale();
    EXPECT_GT(widthScale, whole);
    EXPECT_LE(2100 * widthScale, 800);
    window.zoomIn();
    EXPECT_NEAR(window.scale(), widthScale * 1.25, 1e-9);
    window.zoomOut();
    window.zoomOut();
    EXPECT_NEAR(window.scale(), widthScale / 1.25, 1e-9);
    window.wholePage();
    EXPECT_DOUBLE_EQ(window.scale(), whole);
    window.grab(); // paints the page
}

TEST(PreviewWindow, PrintingWithoutAPrinterShowsAMessageAndTheWindowStays)
{
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "a printer is installed";
    PreviewDocument doc;
    buildTwoPages(doc);
    forms::PreviewWindow window(doc);
    window.show();
    QStringList messages;
    forms::Application::setErrorReporter([&](const QString &m) { messages << m; });
    window.printAction()->trigger();
    forms::Application::setErrorReporter({});
    EXPECT_EQ(messages, QStringList{QStringLiteral("プリンタが登録されていません")});
    EXPECT_TRUE(window.isVisible());
}

} // namespace
