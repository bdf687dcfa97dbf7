#include "ownpreview/prevx.h"

#include "ownpreviewfixture.h"

#include "harness/testenv.h"
#include "platform/dialogs.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using namespace zv;
using ownpreview::EPrevError;
using ownpreview::OwnPrinterInfo;
using ownpreview::TPrevX;
using ownpreview::testing::ScriptedPrinterGuard;

namespace {

class PrevX : public ::testing::Test {
protected:
    PrevX()
    {
        prev.onRepaint = [this] { ++repaints; };
    }

    // A document of n pages, each holding one text naming its page.
    void record(int n)
    {
        prev.BeginDoc();
        for (int i = 1; i <= n; ++i) {
            if (i > 1)
                prev.NewPage();
            prev.Canvas()->textOut(0, 0, QString::number(i));
        }
        prev.EndDoc();
    }

    ScriptedPrinterGuard guard;
    TPrevX prev{platform::TextMetrics::Synthetic};
    int repaints = 0;
};

// Tenths of a screen pixel (96 per inch) in printer pixels (600 per inch), at least 1.
TEST_F(PrevX, PenWidthInPrinterPixels)
{
    EXPECT_EQ(prev.PenWidth(10), 1); // a fresh control has read no resolution yet
    EXPECT_EQ(prev.PenWidth(100), 1);
    prev.BeginDoc();
    const std::pair<int, int> table[] = {{10, 6}, {5, 3}, {3, 2}, {2, 1}, {1, 1}, {0, 1}};
    for (const auto &[size, pixels] : table)
        EXPECT_EQ(prev.PenWidth(size), pixels) << size;

    guard.printer->printer.dpiX = guard.printer->printer.dpiY = 300;
    prev.BeginDoc();
    EXPECT_EQ(prev.PenWidth(10), 3);
}

TEST_F(PrevX, ZoomBetween25And200)
{
    EXPECT_EQ(prev.ZoomScale(), 25);
    const std::pair<int, int> table[] = {{24, 25}, {200, 200}, {201, 200}, {25, 25}, {60, 60}};
    int expectedRepaints = 0;
    for (const auto &[value, result] : table) {
        const int before = prev.ZoomScale();
        prev.SetZoomScale(value);
        EXPECT_EQ(prev.ZoomScale(), result) << value;
        if (result != before)
            ++expectedRepaints;
    }
    EXPECT_EQ(repaints, expectedRepaints);

    // At 100 % an inch of paper is 96 screen pixels: A4 at 600 dpi is 794 x 1123.
    prev.SetZoomScale(100);
    QImage surface(10, 10, QImage::Format_RGB32);
    QPainter painter(&surface);
    prev.Paint(painter);
    EXPECT_EQ(prev.controlSize(), QSize(814, 1143));
    prev.SetZoomScale(50);
    prev.Paint(painter);
    EXPECT_EQ(prev.controlSize(), QSize(417, 581));
}

TEST_F(PrevX, PageAccessorsRefuseWhatDoesNotExist)
{
    record(4);
    EXPECT_EQ(prev.PageCount(), 4);
    EXPECT_EQ(prev.PageNumber(), 1);
    for (int refused : {0, 5, -1}) {
        prev.SetPageNumber(refused);
        prev.SetFromPage(refused);
    }
    EXPECT_EQ(prev.PageNumber(), 1);
    EXPECT_EQ(prev.FromPage(), 1);
    prev.SetPageNumber(4);
    EXPECT_EQ(prev.PageNumber(), 4);
    prev.SetToPage(0);
    EXPECT_EQ(prev.ToPage(), 9999);
    prev.SetToPage(14); // no upper bound
    EXPECT_EQ(prev.ToPage(), 14);

    // A new document starts again at page 1 of 1, printing 1 to 9999.
    prev.SetFromPage(3);
    prev.SetZoomScale(60);
    prev.SetTitle("表");
    prev.BeginDoc();
    EXPECT_EQ(prev.PageCount(), 1);
    EXPECT_EQ(prev.PageNumber(), 1);
    EXPECT_EQ(prev.FromPage(), 1);
    EXPECT_EQ(prev.ToPage(), 9999);
    EXPECT_TRUE(prev.Page(0).ops.empty());
    EXPECT_EQ(prev.ZoomScale(), 60);
    EXPECT_EQ(prev.Title(), "表");
    ASSERT_NE(prev.Canvas(), nullptr);
    prev.EndDoc();
    EXPECT_EQ(prev.Canvas(), nullptr);
}

TEST_F(PrevX, PrintsARangeOfPages)
{
    record(5);
    prev.SetTitle("マーシャル試験一覧表");
    struct Case {
        int from, to;
        std::vector<int> printed;
    };
    const Case cases[] = {
        {3, 3, {3}},
        {3, 2, {3}}, // the first page is printed also when the range ends before it
        {2, 15, {2, 3, 4, 5}},
        {1, 9999, {1, 2, 3, 4, 5}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        prev.SetFromPage(cases[i].from);
        prev.SetToPage(cases[i].to);
        prev.Print();
        ASSERT_EQ(guard.printer->jobs.size(), i + 1);
        EXPECT_EQ(guard.printer->pageNumbers(prev, i), cases[i].printed) << cases[i].from << "-" << cases[i].to;
    }
    EXPECT_EQ(guard.printer->titles.last(), "マーシャル試験一覧表");

    TPrevX empty;
    empty.Print(); // no page recorded: nothing is printed
    EXPECT_EQ(guard.printer->jobs.size(), std::size(cases));
}

// Without a printer the pages are recorded for a 600 dpi A4 page; only printing and
// the printer's settings are refused.
TEST_F(PrevX, WithoutAPrinterPreviewWorksAndPrintingIsRefused)
{
    guard.printer->installed = false;
    record(2);
    EXPECT_EQ(prev.PageCount(), 2);
    EXPECT_EQ(prev.Page(0).size, QSize(4961, 7016));
    EXPECT_EQ(prev.Page(0).dpi, 600);
    EXPECT_EQ(prev.PenWidth(10), 6);
    EXPECT_EQ(prev.PageWidth(), 2100);
    try {
        prev.Print();
        FAIL() << "printed without a printer";
    } catch (const EPrevError &e) {
        EXPECT_EQ(e.message(), "プリンタが登録されていません");
    }
    EXPECT_THROW(prev.SetPrinterMode(9, 1), EPrevError);
    EXPECT_TRUE(guard.printer->jobs.empty());

    ownpreview::setOwnPrinter(nullptr); // no service at all
    EXPECT_THROW(prev.Print(), EPrevError);
    prev.BeginDoc();
    EXPECT_EQ(prev.Page(0).size, QSize(4961, 7016));
}

// A page is the printer's printable area in its pixels, and the page canvas's font is
// told the printer's vertical resolution.
TEST_F(PrevX, PagesAreRecordedAtThePrintersResolution)
{
    OwnPrinterInfo printer;
    printer.dpiX = printer.dpiY = 300;
    printer.paper = QSize(2480, 3508);
    printer.printable = QRect(50, 60, 2380, 3388);
    guard.printer->printer = printer;
    prev.BeginDoc();
    EXPECT_EQ(prev.Page(0).size, QSize(2380, 3388));
    EXPECT_EQ(prev.Page(0).dpi, 300);
    EXPECT_EQ(prev.printerMetrics(), (platform::PrinterMetrics{300, 300, 50, 60}));
    prev.Canvas()->setFontSize(12);
    EXPECT_DOUBLE_EQ(prev.Canvas()->font().pixelSize, 50); // 12 pt at 300 dpi
    EXPECT_EQ(prev.PageWidth(), 2015);                     // 0.1 mm
    prev.SetMapMode(ownpreview::TPrevMapModes::pmmLo);
    EXPECT_EQ(prev.PageHeight(), 287); // mm

    // A new page starts with the default pen, brush and font.
    prev.Canvas()->setPenWidth(6);
    prev.Canvas()->setBrushStyle(platform::BrushStyle::Clear);
    prev.NewPage();
    EXPECT_EQ(prev.Canvas()->penWidth(), 1);
    EXPECT_EQ(prev.Canvas()->brushStyle(), platform::BrushStyle::Solid);
    EXPECT_DOUBLE_EQ(prev.Canvas()->fontSize(), 9);

    // Coordinates in 0.1 mm (or mm) shifted by the margins, to printer pixels.
    prev.SetMapMode(ownpreview::TPrevMapModes::pmmHi);
    EXPECT_EQ(prev.XPos(254), 300);
    prev.SetMarginLeft(-100);
    EXPECT_EQ(prev.XPos(254), 182); // 154 x 300 / 254 = 181.9
    prev.SetMapMode(ownpreview::TPrevMapModes::pmmLo);
    prev.SetMarginTop(0);
    EXPECT_EQ(prev.YPos(254), 3000);

    EXPECT_EQ(guard.printer->modes.size(), 0u);
    prev.SetPrinterMode(9, 1);
    EXPECT_EQ(guard.printer->modes, (std::vector<std::pair<int, int>>{{9, 1}}));
}

// The drawing operations convert every x with the horizontal resolution and the left
// margin and every y with the vertical resolution and the top margin, the corner size of
// RoundRect included; Pie reads its arguments as x1, x2, y1, y2, x3, y3, x4, y4.
// At 254 / 508 dpi a 0.1 mm unit is 1 / 2 printer pixels, a 1 mm unit 10 / 20.
TEST_F(PrevX, DrawingOperationsConvertTheirCoordinates)
{
    using platform::PreviewOp;
    guard.printer->printer.dpiX = 254;
    guard.printer->printer.dpiY = 508;
    prev.SetMarginLeft(100);
    prev.SetMarginTop(-50);
    prev.BeginDoc();
    prev.TextOut(10, 100, QStringLiteral("頁"));
    prev.MoveTo(0, 60);
    prev.LineTo(40, 80);
    prev.Rectangle(0, 60, 40, 80);
    prev.Ellipse(0, 60, 40, 80);
    prev.FillRect(0, 60, 40, 80);
    prev.RoundRect(0, 60, 400, 300, 20, 70);
    prev.Pie(0, 400, 60, 300, 400, 180, 200, 60);
    prev.SetMapMode(ownpreview::TPrevMapModes::pmmLo);
    prev.MoveTo(-99, 26);
    prev.LineTo(-98, 27);
    const platform::PreviewPage &page = prev.Page(0);

    const auto text = page.opsOf(PreviewOp::Text);
    ASSERT_EQ(text.size(), 1u);
    EXPECT_EQ(text[0]->runs.at(0).topLeft, QPoint(110, 100));
    const auto lines = page.opsOf(PreviewOp::Line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->points, (QList<QPoint>{{100, 20}, {140, 60}}));
    EXPECT_EQ(lines[1]->points, (QList<QPoint>{{10, -480}, {20, -460}}));
    const platform::CanvasRect box{100, 20, 140, 60};
    for (PreviewOp::Kind kind : {PreviewOp::Rectangle, PreviewOp::Ellipse, PreviewOp::FillRect}) {
        const auto ops = page.opsOf(kind);
        ASSERT_EQ(ops.size(), 1u) << kind;
        EXPECT_EQ(ops[0]->rect, box) << kind;
    }

    const auto polygons = page.opsOf(PreviewOp::Polygon);
    ASSERT_EQ(polygons.size(), 2u);
    // Rounded rectangle (100, 20)-(500, 500) with corners 120 wide and 40 high: the
    // straight edges start half a corner from each corner.
    const QList<QPoint> &round = polygons[0]->points;
    EXPECT_EQ(QPolygon(round).boundingRect(), QRect(QPoint(100, 20), QPoint(500, 500)));
    for (QPoint p : {QPoint(160, 20), QPoint(440, 20), QPoint(500, 40), QPoint(100, 480)})
        EXPECT_TRUE(round.contains(p)) << p.x() << "," << p.y();
    // Pie of the ellipse (100, 20)-(500, 500) from the radial towards (500, 260) to the
    // radial towards (300, 20): the upper right quarter, from the centre.
    const QList<QPoint> &pie = polygons[1]->points;
    EXPECT_EQ(pie.front(), QPoint(300, 260));
    EXPECT_EQ(pie.at(1), QPoint(500, 260));
    EXPECT_EQ(pie.back(), QPoint(300, 20));
    for (QPoint p : pie)
        EXPECT_TRUE(p.x() >= 300 && p.y() <= 260) << p.x() << "," << p.y();
}

// Nothing is drawn while no page is open.
TEST_F(PrevX, DrawingWithoutAnOpenPageIsDropped)
{
    prev.TextOut(0, 0, QStringLiteral("x"));
    prev.Rectangle(0, 0, 10, 10);
    record(1);
    prev.LineTo(10, 10);
    EXPECT_EQ(prev.Page(0).texts(), QStringList{QStringLiteral("1")});
    EXPECT_EQ(prev.Page(0).ops.size(), 1u);
}

// A document recorded after another holds only its own operations, on pages of its own
// printer's size, whatever the earlier one drew, removed or left unused; its pages are
// recorded into the storage of the earlier one's, in the order they were recorded.
TEST_F(PrevX, ANewDocumentHoldsOnlyItsOwnPages)
{
    prev.BeginDoc();
    for (int i = 0; i < 100; ++i)
        prev.Canvas()->lineTo(i, i);
    for (const char *text : {"2", "3", "4"}) {
        prev.NewPage();
        prev.Canvas()->textOut(0, 0, QString::fromLatin1(text));
    }
    prev.EndDoc();
    prev.RemovePage(1);
    EXPECT_TRUE(prev.Page(0).texts().isEmpty());
    EXPECT_EQ(prev.Page(1).texts(), QStringList{QStringLiteral("3")});
    const platform::PreviewOp *firstStorage = prev.Page(0).ops.data();

    OwnPrinterInfo printer = guard.printer->printer;
    printer.dpiX = printer.dpiY = 300;
    printer.printable = QRect(50, 60, 2380, 3388);
    guard.printer->printer = printer;
    const QStringList texts{"a", "b", "c", "d", "e"};
    prev.BeginDoc();
    for (int i = 0; i < texts.size(); ++i) {
        if (i > 0)
            prev.NewPage();
        prev.Canvas()->textOut(0, 0, texts[i]);
    }
    prev.EndDoc();
    ASSERT_EQ(prev.PageCount(), 5);
    for (int i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(prev.Page(i).texts(), QStringList{texts[i]}) << i;
        EXPECT_EQ(prev.Page(i).ops.size(), 1u) << i;
        EXPECT_EQ(prev.Page(i).size, QSize(2380, 3388)) << i;
        EXPECT_EQ(prev.Page(i).dpi, 300) << i;
    }
    EXPECT_EQ(prev.Page(0).ops.data(), firstStorage);

    // A shorter document after a longer one.
    record(2);
    ASSERT_EQ(prev.PageCount(), 2);
    EXPECT_EQ(prev.Page(0).texts(), QStringList{QStringLiteral("1")});
    EXPECT_EQ(prev.Page(1).texts(), QStringList{QStringLiteral("2")});
    prev.SetPageNumber(2);
    EXPECT_EQ(prev.PageNumber(), 2);
    prev.SetPageNumber(3);
    EXPECT_EQ(prev.PageNumber(), 2);
}

// SaveToFile writes the page shown as an SVG picture holding that page's texts.
TEST_F(PrevX, SavesThePageShownAsSvg)
{
    // Kept beside the tests for a look.
    const QString file = zv::testing::artifactPath(QStringLiteral("ownpreview-page.svg"));
    QFile::remove(file);
    prev.SaveToFile(file); // no pages: no file
    EXPECT_FALSE(QFile::exists(file));

    prev.BeginDoc();
    prev.Canvas()->textOut(100, 100, QStringLiteral("一頁目"));
    prev.NewPage();
    prev.Canvas()->setFontSize(12);
    prev.Canvas()->setPenWidth(16);
    prev.Canvas()->rectangle(50, 50, 2000, 400);
    prev.Canvas()->textOut(100, 100, QStringLiteral("二頁目の文字"));
    prev.EndDoc();
    prev.SetPageNumber(2);
    prev.SaveToFile(file);

    QSvgRenderer svg(file);
    ASSERT_TRUE(svg.isValid());
    EXPECT_EQ(svg.viewBox(), QRect(QPoint(0, 0), prev.Page(1).size));
    // Drawn at an eighth of its size (kept beside the tests for a look): the frame's
    // top edge is dark, the inside of the frame white.
    QImage picture(prev.Page(1).size / 8, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    {
        QPainter painter(&picture);
        svg.render(&painter);
    }
    picture.save(zv::testing::artifactPath(QStringLiteral("ownpreview-page.png")));
    EXPECT_LT(qGray(picture.pixel(125, 6)), 100);
    EXPECT_EQ(picture.pixel(200, 40), qRgb(255, 255, 255));
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QStringList texts;
    QXmlStreamReader xml(&in);
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("text"))
            texts << xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // The text may be split where its characters come from different fonts.
    EXPECT_EQ(texts.join(QString()), QStringLiteral("二頁目の文字"));
}

// A file that cannot be written is reported in the error box; the control goes on.
TEST_F(PrevX, ReportsAnSvgFileThatCannotBeWritten)
{
    platform::ScriptedDialogs dialogs;
    zv::testing::TempDataFolder dir;
    record(1);
    const QString file = dir.filePath(QStringLiteral("no/such/folder/page.svg"));
    prev.SaveToFile(file);
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].kind, QStringLiteral("error"));
    EXPECT_TRUE(dialogs.calls()[0].text.contains(file));
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(prev.PageCount(), 1);
}

} // namespace
