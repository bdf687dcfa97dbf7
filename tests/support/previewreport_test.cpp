// A small report built through the centimetre routines on the preview component, with
// the installed fonts, written to PDF and PNG files in the build folder and shown in
// the preview window.
#include "support/pldrawing.h"

#include "harness/testenv.h"

#include "platform/forms/previewwindow.h"
#include "platform/previewdocument.h"
#include "platform/previewexport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace zv;
using platform::CanvasRect;

namespace {

// Corners are in centimetres from the drawing origin. The same rows drive the drawing and the
// later ink check, so a new row is tested without more code.
struct Frame {
    QString text;
    std::uint8_t mode;
    std::uint8_t vertical;
    float x1, y1, x2, y2;
};

// The boxes of page 1: every horizontal mode, a line break, a squeezed and a wrapped
// line, vertical writing.
const Frame kFrames[] = {
    {QStringLiteral("左寄せ Left"), 0, 0, 0.5f, 1.0f, 6.5f, 1.8f},
    {QStringLiteral("中央 Centre"), 1, 0, 0.5f, 2.0f, 6.5f, 2.8f},
    {QStringLiteral("右寄せ Right"), 2, 0, 0.5f, 3.0f, 6.5f, 3.8f},
    {QStringLiteral("均等割付"), 3, 0, 0.5f, 4.0f, 6.5f, 4.8f},
    {QStringLiteral("均等割付"), 4, 0, 0.5f, 5.0f, 6.5f, 5.8f},
    {QStringLiteral("123.45"), 5, 0, 0.5f, 6.0f, 3.5f, 7.2f},
    {QStringLiteral("上段\\\\下段"), 1, 0, 0.5f, 8.0f, 6.5f, 9.6f},
    {QStringLiteral("とても長い文章を枠の中へ押し込みます"), 0, 0, 0.5f, 10.0f, 4.0f, 10.8f},
    {QStringLiteral("通過質量百分率"), 1, 1, 8.0f, 1.0f, 9.0f, 9.0f},
};

// Counts page objects in the raw bytes, so the page dictionaries must lie uncompressed in the
// file. Latin-1 turns each byte into one character, whatever the binary streams hold. A file that
// can't be opened gives -1, which matches no real count.
int pdfPageCount(const QString &fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // The lookahead keeps out "/Type /Pages", the page tree node, which would otherwise add to the
    // count.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    return static_cast<int>(QString::fromLatin1(f.readAll()).count(page));
}

// Any pixel that is not pure white counts, a frame's own border included, so callers must pass a
// rectangle inside the border. The rectangle is clipped to the image, with right and bottom
// excluded; an empty one gives false.
bool hasInk(const QImage &image, const CanvasRect &r)
{
    for (int y = std::max(0, r.top); y < std::min(image.height(), r.bottom); ++y)
        for (int x = std::max(0, r.left); x < std::min(image.width(), r.right); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return true;
    return false;
}

TEST(PreviewReport, TwoPagesGoToPdfPngAndThePreviewWindow)
{
    platform::PreviewDocument doc;
    // Margins of -1 put the drawing origin 1 cm in from the paper's corner, which is why the pixel
    // checks below add 1 to each coordinate.
    doc.SetPrintMargins(-1.0f, -1.0f);
    doc.SetTitle(QStringLiteral("配合設計報告書"));
    doc.BeginDoc();
    doc.SetFontName(QStringLiteral("ＭＳ ゴシック"));
    doc.SetFontSize(10.5);
    doc.SetPenWidth(3);
    support::PrintRectPL(doc, 0, 0, 16.9f, 25.9f, 1);
    doc.SetPenWidth(1);
    for (const Frame &f : kFrames) {
        support::PrintRectPL(doc, f.x1, f.y1, f.x2, f.y2, 1);
        support::PrintTextPL(doc, f.text, f.mode, f.x1, f.y1, f.x2, f.y2, f.vertical, 1);
    }
    support::PrintTextWrapPL(doc, QStringLiteral("折り返して二行に分ける文章です"), 0, 0.5f, 11.0f, 4.0f, 12.2f, 0, 1);
    // Set after the boxes and texts, so on page 1 the circle alone is drawn with it.
    doc.SetBrushColor(platform::clYellow);
    support::PrintCirclePL(doc, 12.0f, 4.0f, 1.5f, 1);

    doc.NewPage();
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(QColor(0, 0, 200));
    doc.DrawBitmap(support::CmRectToPL(doc, 1.0f, 1.0f, 5.0f, 3.0f), logo);
    support::PrintTextPL(doc, QStringLiteral("２ページ目"), 1, 0, 4.0f, 16.9f, 5.0f, 0, 1);
    doc.EndDoc();

    const QString folder = zv::testing::artifactPath(QStringLiteral("preview-report"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString pdf = folder + QStringLiteral("/report.pdf");
    platform::writePdf(doc, pdf);
    EXPECT_EQ(pdfPageCount(pdf), 2);
    // At 254 dpi a centimetre is exactly 100 pixels, so an A4 page of 21 x 29.7 cm becomes 2100 x
    // 2970.
    const QStringList pngs = platform::writePngPages(doc, folder + QStringLiteral("/report-%1.png"), 254);
    ASSERT_EQ(pngs.size(), 2);

    // Every framed text left ink inside its frame, and the circle its fill.
    const QImage first(pngs[0]);
    ASSERT_EQ(first.size(), QSize(2100, 2970));
    for (const Frame &f : kFrames) {
        SCOPED_TRACE(f.text.toStdString());
        // The first box runs from x = 0.5 to 6.5 cm, pixels 150 to 750; two pixels off each side
        // leave 152 to 748, clear of the border line.
        const int left = static_cast<int>((f.x1 + 1) * 100) + 2;
        const int top = static_cast<int>((f.y1 + 1) * 100) + 2;
        const int right = static_cast<int>((f.x2 + 1) * 100) - 2;
        const int bottom = static_cast<int>((f.y2 + 1) * 100) - 2;
        EXPECT_TRUE(hasInk(first, CanvasRect{left, top, right, bottom}));
    }
    // The circle's centre (12, 4) cm lands at (13 x 100, 5 x 100).
    EXPECT_EQ(first.pixel(1300, 500), qRgb(255, 255, 0));
    const QImage second(pngs[1]);
    // The logo fills 200 to 600 across and 200 to 400 down; this is its middle.
    EXPECT_EQ(second.pixel(400, 300), qRgb(0, 0, 200));

    platform::forms::PreviewWindow window(doc);
    window.show();
    EXPECT_EQ(window.statusText(), QStringLiteral("1 / 2 ページ"));
    window.nextPage();
    EXPECT_EQ(window.statusText(), QStringLiteral("2 / 2 ページ"));
    EXPECT_FALSE(window.grab().isNull());
}

} // namespace
