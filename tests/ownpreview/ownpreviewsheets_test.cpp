#include "ownpreview/ownpreviewexport.h"
#include "ownpreview/ownpreviewsurface.h"
#include "ownpreview/ownreportdriver.h"
#include "ownpreview/prevgamen.h"
#include "ownpreviewfixture.h"
#include "platform/datetime.h"
#include "platform/previewdocument.h"
#include "reports/design/flowchart.h"
#include "reports/design/kagami.h"
#include "reports/previewsurface.h"
#include "reports/reportfixture.h"
#include "reports/sheetroutines.h"
#include "support/usersettings.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cmath>

using namespace zv;
using platform::PreviewOp;
using platform::PreviewPage;

namespace {

// A piece of text as placed on the paper, in millimetres from the paper's corner.
struct Placed {
    QString text;
    double x;
    double y;
};

std::vector<Placed> placedRuns(const PreviewPage &page, double offsetX, double offsetY)
{
    const double mmPerUnit = 25.4 / page.dpi;
    std::vector<Placed> out;
    for (const PreviewOp *op : page.opsOf(PreviewOp::Text))
        for (const auto &r : op->runs)
            out.push_back({r.text, (r.topLeft.x() + offsetX) * mmPerUnit, (r.topLeft.y() + offsetY) * mmPerUnit});
    return out;
}

QString joined(const std::vector<Placed> &runs)
{
    QString s;
    for (const Placed &p : runs)
        s += p.text;
    return s;
}

// Walks two run lists character by character (one renderer may draw a spread text as
// one piece, the other character by character) and gives, wherever both start a piece
// at the same character, the largest distance between the two pieces' corners.
struct Compared {
    bool sameText = true;
    double worstX = 0;
    double worstY = 0;
    QString worstText;
};

Compared comparePlacement(const std::vector<Placed> &a, const std::vector<Placed> &b)
{
    Compared c;
    std::size_t i = 0, j = 0;
    QString ra = a.empty() ? QString() : a[0].text;
    QString rb = b.empty() ? QString() : b[0].text;
    bool startA = true, startB = true;
    while (i < a.size() && j < b.size()) {
        if (startA && startB) {
            const double dx = std::abs(a[i].x - b[j].x);
            const double dy = std::abs(a[i].y - b[j].y);
            if (std::max(dx, dy) > std::max(c.worstX, c.worstY))
                c.worstText = a[i].text;
            c.worstX = std::max(c.worstX, dx);
            c.worstY = std::max(c.worstY, dy);
        }
        const qsizetype n = std::min(ra.size(), rb.size());
        if (ra.left(n) != rb.left(n)) {
            c.sameText = false;
            return c;
        }
        ra = ra.mid(n);
        rb = rb.mid(n);
        startA = startB = false;
        if (ra.isEmpty() && ++i < a.size()) {
            ra = a[i].text;
            startA = true;
        }
        if (rb.isEmpty() && ++j < b.size()) {
            rb = b[j].text;
            startB = true;
        }
    }
    c.sameText = c.sameText && i >= a.size() && j >= b.size();
    return c;
}

// Lines in millimetres from the paper's corner with their pen width in millimetres.
struct PlacedLine {
    double x1, y1, x2, y2, width;
};

std::vector<PlacedLine> placedLines(const PreviewPage &page, double offsetX, double offsetY)
{
    const double mm = 25.4 / page.dpi;
    std::vector<PlacedLine> out;
    for (const PreviewOp *op : page.opsOf(PreviewOp::Line))
        out.push_back({(op->points[0].x() + offsetX) * mm, (op->points[0].y() + offsetY) * mm,
                       (op->points[1].x() + offsetX) * mm, (op->points[1].y() + offsetY) * mm, op->pen.width * mm});
    return out;
}

// A company file with a small logo, so the cover's logo is drawn too.
void writePlantXml(const QString &folder)
{
    QImage logo(30, 30, QImage::Format_RGB32);
    logo.fill(Qt::darkGreen);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "BMP");
    QFile f(folder + QStringLiteral("/PLANT.XML"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<会社>"
                           "<会社名>株式会社　排水舗装</会社名><事業所名>技術研究所</事業所名>"
                           "<住所1>東京都千代田区一番町1-1</住所1><住所2>排水ビル3階</住所2>"
                           "<電話>03-1234-5678</電話><FAX>03-1234-5679</FAX><画像>%1</画像></会社>\n")
                .arg(QString::fromLatin1(bmp.toBase64()))
                .toUtf8());
}

struct BothRenderers {
    platform::PreviewDocument pl{platform::TextMetrics::Synthetic};
    reports::PreviewSurface plSurface{pl};
    ownpreview::TPrevX prev{platform::TextMetrics::Synthetic};
    ownpreview::OwnPreviewSurface ownSurface{prev};

    BothRenderers()
    {
        pl.BeginDoc();
        pl.SetPrintMargins(-1.0f, -1.0f);
        prev.BeginDoc();
        ownSurface.setPrintMargins(-1.0f, -1.0f);
    }
};

// The cover and the flow sheet of the full design drawn on both renderers: the same
// texts in the same order, each piece within a millimetre of the other renderer's
// (the sheets are placed by the same centimetres; text is measured alike), the same
// lines, and only the differences the own preview has: its pens (PenWidth 10, 5 and
// 3 against 0.3, 0.2 and 0.1 mm) and its logo square.
TEST(OwnPreviewSheets, CoverAndFlowSheetAgreeWithThePreviewComponent)
{
    ownpreview::testing::ScriptedPrinterGuard guard;
    FullDesignFixture f;
    writePlantXml(f.folder.path());
    support::WriteRegString(QStringLiteral("SeirekiHyouki"), QStringLiteral("0"));
    support::WriteRegString(QStringLiteral("KagamiHoukokusya"), QStringLiteral("True"));
    f.doc.Hiduke = platform::dateTimeOf(QDate(2022, 5, 8));

    using Sheet = void (*)(reports::ReportRun &);
    const std::pair<const char *, Sheet> sheets[] = {{"cover", &reports::PrintHaisuiseiKagami},
                                                     {"flow sheet", &reports::PrintHaisuiseiChart}};
    for (const auto &[name, sheet] : sheets) {
        SCOPED_TRACE(name);
        BothRenderers b;
        reports::ReportRun plRun{b.plSurface, f.doc, f.ctx};
        reports::ReportRun ownRun{b.ownSurface, f.doc, f.ctx};
        sheet(plRun);
        sheet(ownRun);
        const PreviewPage &plPage = b.pl.Page(0);
        const PreviewPage &ownPage = b.prev.Page(0);

        const std::vector<Placed> plText = placedRuns(plPage, 0, 0);
        const std::vector<Placed> ownText = placedRuns(ownPage, 0, 0);
        EXPECT_EQ(joined(ownText), joined(plText));
        const Compared c = comparePlacement(plText, ownText);
        EXPECT_TRUE(c.sameText);
        EXPECT_LE(c.worstX, 1.0) << c.worstText.toStdString();
        EXPECT_LE(c.worstY, 1.0) << c.worstText.toStdString();

        const std::vector<PlacedLine> plLines = placedLines(plPage, 0, 0);
        const std::vector<PlacedLine> ownLines = placedLines(ownPage, 0, 0);
        ASSERT_EQ(ownLines.size(), plLines.size());
        for (std::size_t i = 0; i < plLines.size(); ++i) {
            EXPECT_NEAR(ownLines[i].x1, plLines[i].x1, 0.1) << i;
            EXPECT_NEAR(ownLines[i].y1, plLines[i].y1, 0.1) << i;
            EXPECT_NEAR(ownLines[i].x2, plLines[i].x2, 0.1) << i;
            EXPECT_NEAR(ownLines[i].y2, plLines[i].y2, 0.1) << i;
            // 0.3 / 0.2 / 0.1 mm against 6 / 3 / 2 printer pixels (PenWidth 10, 5, 3).
            const int plWidth = static_cast<int>(std::lround(plLines[i].width * 10));
            const int ownPixels = static_cast<int>(std::lround(ownLines[i].width * 600 / 25.4));
            const int expectedPixels = plWidth == 3 ? 6 : plWidth == 2 ? 3 : 2;
            EXPECT_EQ(ownPixels, expectedPixels) << i;
        }
    }

    // The logo: a 1.5 cm square at (3, 20.5) cm on the own preview, a 2 cm square at
    // (2.5, 20) cm on the preview component (report origin 1 cm in).
    BothRenderers b;
    reports::ReportRun plRun{b.plSurface, f.doc, f.ctx};
    reports::ReportRun ownRun{b.ownSurface, f.doc, f.ctx};
    reports::PrintHaisuiseiKagami(plRun);
    reports::PrintHaisuiseiKagami(ownRun);
    const auto plLogo = b.pl.Page(0).opsOf(PreviewOp::Image);
    const auto ownLogo = b.prev.Page(0).opsOf(PreviewOp::Image);
    ASSERT_EQ(plLogo.size(), 1u);
    ASSERT_EQ(ownLogo.size(), 1u);
    EXPECT_EQ(plLogo[0]->rect, (platform::CanvasRect{350, 2100, 550, 2300}));
    EXPECT_EQ(ownLogo[0]->rect, (platform::CanvasRect{944, 5078, 1298, 5432}));
    // The date is the era in force on the date, on both.
    EXPECT_TRUE(b.prev.Page(0).texts().contains(QStringLiteral("令和4年　５月")));
    EXPECT_TRUE(b.pl.Page(0).texts().contains(QStringLiteral("令和4年　５月")));
}

// One decimal alignment body for both renderers: on the own preview 12.34 in a 4 cm
// box ends its whole part at 2 cm and starts ".34" there, in one whole-point size.
TEST(OwnPreviewSheets, DecimalAlignmentOnTheOwnCanvas)
{
    ownpreview::testing::ScriptedPrinterGuard guard;
    ownpreview::TPrevX prev{platform::TextMetrics::Synthetic};
    prev.BeginDoc();
    ownpreview::OwnPreviewSurface surface(prev);
    document::TLumivex doc;
    reports::ReportContext ctx;
    reports::ReportRun run{surface, doc, ctx};
    surface.setFontSize(12);
    reports::PrintStringKetaSoroe(run.PL, {0, 0, 4, 1}, QStringLiteral("12.34"));
    const auto texts = prev.Page(0).opsOf(PreviewOp::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->text, "12");
    EXPECT_EQ(texts[1]->text, ".34");
    EXPECT_NEAR(texts[0]->runs[0].topLeft.x() + 100, 472, 1); // "12" is 100 pixels wide
    EXPECT_NEAR(texts[1]->runs[0].topLeft.x(), 472, 1);
    EXPECT_EQ(texts[0]->font.pixelSize, texts[1]->font.pixelSize);
    EXPECT_DOUBLE_EQ(surface.fontSize(), 12);

    prev.BeginDoc();
    surface.setFontSize(12);
    reports::PrintStringKetaSoroe(run.PL, {0, 0, 4, 1}, QStringLiteral("12"));
    const auto whole = prev.Page(0).opsOf(PreviewOp::Text);
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_NEAR(whole[0]->runs[0].topLeft.x() + 100, 472, 1); // right-aligned in the left half
}

// The own preview of the full design, every part built so far, as ownpreview.pdf
// beside the test program for a person to read.
TEST(OwnPreviewSheets, WritesTheFullDesignsOwnPreview)
{
    ownpreview::testing::ScriptedPrinterGuard guard;
    FullDesignFixture f;
    ownpreview::PrevgamenLogic window;
    ownpreview::buildOwnPreviewReport(window, f.doc, f.ctx);
    ASSERT_GE(window.PrevX1.PageCount(), 2);
    const QString file = zv::testing::artifactPath(QStringLiteral("ownpreview.pdf"));
    ownpreview::writeOwnPreviewPdf(window.PrevX1, file);
    EXPECT_GT(QFileInfo(file).size(), 0);
}

} // namespace
