#include "document/lumivex.h"
#include "harness/goldenpages.h"
#include "harness/testenv.h"
#include "labtests/dareshiken.h"
#include "ownpreview/ownpreviewexport.h"
#include "ownpreview/ownreportdriver.h"
#include "ownpreview/prevgamen.h"
#include "ownpreviewfixture.h"
#include "platform/previewcanvas.h"
#include "platform/previewdocument.h"
#include "platform/previewexport.h"
#include "reports/reportdriver.h"
#include "reports/reportfixture.h"
#include "reports/sheetroutines.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>

using namespace zv;
using platform::PreviewOp;
using platform::PreviewPage;

namespace {

// Every remark of the design and the tag its lines carry, so that a printed line names
// the remark it belongs to.
struct Remark {
    const char *tag;
    QString *text;
};

std::vector<Remark> remarksOf(document::TLumivex &doc)
{
    auto &h = doc.IHaigosekkei;
    return {
        {"材料", &h.SiyouZairyoBikou},
        {"配合", &h.KotuzaiHaigobikou},
        {"ダレ条件", &h.KotuzaiHaigobikouDareJoken},
        {"ダレ下", &h.DareSiken[0].Bikou},
        {"ダレ中", &h.DareSiken[1].Bikou},
        {"ダレ上", &h.DareSiken[2].Bikou},
        {"カンタ下", &h.KantaburoSiken[0].Bikou},
        {"カンタ中", &h.KantaburoSiken[1].Bikou},
        {"カンタ上", &h.KantaburoSiken[2].Bikou},
        {"決定カンタ", &h.TeionKantaburoSiken.Bikou},
        {"カンタ結果", &h.KantaburoSikenkekkaBikou},
        {"相関図", &h.SoukanzuBikou},
        {"根拠図", &h.KonkyozuBikou},
        {"決定配合", &h.KetteihaigoBikou},
        {"まとめ", &h.SikenKekkaMatomeBikou},
    };
}

// Line i of a remark: its tag and number, as the memo stores it (each line ended by a tab).
void setRemarks(document::TLumivex &doc, int lines)
{
    for (const Remark &r : remarksOf(doc)) {
        QString text;
        for (int i = 1; i <= lines; ++i)
            text += QStringLiteral("備考[%1]%2行目　長い備考が枠の内側に並ぶ\t").arg(QString::fromUtf8(r.tag)).arg(i);
        *r.text = text;
    }
}

// Lines a sheet prints of a remark at most; the others print every line.
int printedLines(const QString &tag, int lines)
{
    if (tag.startsWith(QStringLiteral("ダレ")) && tag != QStringLiteral("ダレ条件"))
        return std::min(lines, labtests::DareShikenLogic::PrintedRemarkLines); // its remark box, as its form says
    if (tag == QStringLiteral("決定カンタ"))
        return 0; // the decided mix's Cantabro sheet prints no remark
    return lines;
}

bool inside(const QPoint &p, const QSize &size)
{
    return p.x() >= 0 && p.y() >= 0 && p.x() <= size.width() && p.y() <= size.height();
}

// What an operation draws outside its page (its points, its rectangle, the places of its
// text pieces), described for the failure message; empty when it stays on the page.
QString outside(const PreviewOp &op, const QSize &size)
{
    QStringList where;
    for (const QPoint &p : op.points)
        if (!inside(p, size))
            where << QStringLiteral("point (%1, %2)").arg(p.x()).arg(p.y());
    if (op.hasRect && op.kind != PreviewOp::Clip &&
        (!inside({op.rect.left, op.rect.top}, size) || !inside({op.rect.right, op.rect.bottom}, size)))
        where << QStringLiteral("rect (%1, %2)-(%3, %4)")
                     .arg(op.rect.left)
                     .arg(op.rect.top)
                     .arg(op.rect.right)
                     .arg(op.rect.bottom);
    for (const platform::PreviewTextRun &run : op.runs)
        if (!inside(run.topLeft, size))
            where << QStringLiteral("text at (%1, %2)").arg(run.topLeft.x()).arg(run.topLeft.y());
    if (where.isEmpty())
        return {};
    return where.join(QStringLiteral(", ")) + (op.text.isEmpty() ? QString() : QStringLiteral(" \"") + op.text + '"');
}

// Checks every page of one renderer: nothing outside its page, every remark line inside
// the page frame, and every remark line a sheet prints printed once.
void checkPages(const char *renderer, const std::vector<const PreviewPage *> &pages, double originYcm, int lines,
                const std::vector<Remark> &remarks)
{
    SCOPED_TRACE(renderer);
    static const QRegularExpression remarkLine(QStringLiteral("^備考\\[(.+)\\](\\d+)行目"));
    std::map<QString, std::multiset<int>> printed;
    int outsideOps = 0;
    int belowFrame = 0;
    for (std::size_t n = 0; n < pages.size(); ++n) {
        const PreviewPage &page = *pages[n];
        const double unitsPerCm = page.dpi / 2.54;
        const double frameBottom = (originYcm + reports::PageFrameBottom) * unitsPerCm;
        // Operations under a clip rectangle that lies on the page draw nothing beyond it.
        bool clippedToPage = false;
        for (const PreviewOp &op : page.ops) {
            if (op.kind == PreviewOp::Clip) {
                clippedToPage = op.hasRect && inside({op.rect.left, op.rect.top}, page.size) &&
                                inside({op.rect.right, op.rect.bottom}, page.size);
                continue;
            }
            const QString off = clippedToPage ? QString() : outside(op, page.size);
            if (!off.isEmpty() && ++outsideOps <= 5)
                ADD_FAILURE() << "page " << n + 1 << ": " << off.toStdString();
            if (op.kind != PreviewOp::Text)
                continue;
            const QRegularExpressionMatch m = remarkLine.match(op.text);
            if (!m.hasMatch())
                continue;
            printed[m.captured(1)].insert(m.captured(2).toInt());
            bool below = op.hasRect && op.rect.bottom > frameBottom + 1;
            for (const platform::PreviewTextRun &run : op.runs)
                below = below || run.topLeft.y() >= frameBottom;
            if (below && ++belowFrame <= 5)
                ADD_FAILURE() << "page " << n + 1 << ": below the frame: " << op.text.toStdString();
        }
    }
    EXPECT_EQ(belowFrame, 0) << "remark lines below the page frame";
    EXPECT_EQ(outsideOps, 0) << "operations outside their page";
    for (const Remark &r : remarks) {
        const QString tag = QString::fromUtf8(r.tag);
        const std::multiset<int> &got = printed[tag];
        std::multiset<int> want;
        for (int i = 1; i <= printedLines(tag, lines); ++i)
            want.insert(i);
        if (got == want)
            continue;
        auto [g, w] = std::mismatch(got.begin(), got.end(), want.begin(), want.end());
        ADD_FAILURE() << r.tag << ": " << got.size() << " lines printed, " << want.size() << " expected; first printed "
                      << (g == got.end() ? -1 : *g) << " where " << (w == want.end() ? -1 : *w) << " was due";
    }
}

class LongRemarks : public ::testing::TestWithParam<int> {};

// The whole report of the full design, every part selected, with every remark `lines`
// long, on both renderers: every page keeps what is drawn on it, a remark that outgrows
// its sheet's space continues on the next page inside the frame, and no line is lost or
// printed twice.
TEST_P(LongRemarks, StayOnTheirPagesOnBothRenderers)
{
    const int lines = GetParam();
    ownpreview::testing::ScriptedPrinterGuard guard;
    guard.printer->installed = false;
    FullDesignFixture f;
    f.ctx.PrintCheck.fill(true);
    setRemarks(f.doc, lines);
    const std::vector<Remark> remarks = remarksOf(f.doc);

    reports::ReportContext plCtx = f.ctx;
    platform::PreviewDocument pl(platform::TextMetrics::Synthetic);
    reports::buildPreviewReport(pl, f.doc, plCtx);
    checkPages("preview component", zv::testing::pagesOf(pl), reports::PaperOriginY(plCtx), lines, remarks);

    reports::ReportContext ownCtx = f.ctx;
    ownpreview::PrevgamenLogic window(platform::TextMetrics::Synthetic);
    ownpreview::buildOwnPreviewReport(window, f.doc, ownCtx);
    checkPages("own preview", zv::testing::pagesOf(window.PrevX1), reports::PaperOriginY(ownCtx), lines, remarks);
}

INSTANTIATE_TEST_SUITE_P(Lines, LongRemarks, ::testing::Values(1, 30, 100));

} // namespace

namespace {

// The whole report with remarks of 30 lines (ZV_LOOK_LINES=n: n lines) as
// longremarks.pdf and longremarks-own.pdf beside the test program for a person to look
// at, with the fonts of the machine.
TEST(LongRemarks, WritesTheReportForALook)
{
    ownpreview::testing::ScriptedPrinterGuard guard;
    guard.printer->installed = false;
    FullDesignFixture f;
    f.ctx.PrintCheck.fill(true);
    setRemarks(f.doc,
               qEnvironmentVariableIntValue("ZV_LOOK_LINES") > 0 ? qEnvironmentVariableIntValue("ZV_LOOK_LINES") : 30);

    reports::ReportContext plCtx = f.ctx;
    platform::PreviewDocument pl;
    reports::buildPreviewReport(pl, f.doc, plCtx);
    platform::writePdf(pl, zv::testing::artifactPath(QStringLiteral("longremarks.pdf")));

    reports::ReportContext ownCtx = f.ctx;
    ownpreview::PrevgamenLogic window;
    ownpreview::buildOwnPreviewReport(window, f.doc, ownCtx);
    ownpreview::writeOwnPreviewPdf(window.PrevX1, zv::testing::artifactPath(QStringLiteral("longremarks-own.pdf")));
    EXPECT_EQ(pl.PageCount(), window.PrevX1.PageCount());
}

} // namespace

namespace {

// The right end of what a text operation draws, in its page's units, measured as the
// page measures with synthetic metrics.
int drawnRight(const PreviewPage &page, const PreviewOp &op)
{
    platform::PreviewCanvas cv(page.dpi, page.size, platform::TextMetrics::Synthetic);
    cv.setFont(op.font);
    int right = std::numeric_limits<int>::min();
    for (const platform::PreviewTextRun &run : op.runs)
        right = std::max(right, run.topLeft.x() + cv.textWidth(run.text));
    return right;
}

// The nearest vertical rule right of x that passes height y; INT_MAX when none does.
int ruleRightOf(const PreviewPage &page, int x, int y)
{
    int nearest = std::numeric_limits<int>::max();
    for (const PreviewOp *op : page.opsOf(PreviewOp::Line)) {
        const QPoint a = op->points.value(0), b = op->points.value(1);
        if (a.x() == b.x() && a.x() > x && y >= std::min(a.y(), b.y()) && y <= std::max(a.y(), b.y()))
            nearest = std::min(nearest, a.x());
    }
    return nearest;
}

// The pieces of `line` printed on the pages of one renderer: runs of consecutive text
// operations on a page that continue the line from its start, the last of a run cut
// with "…" where the remark did not fit its box.
std::vector<std::vector<const PreviewOp *>> runsOf(const std::vector<const PreviewPage *> &pages, const QString &line)
{
    static const QString mark = QStringLiteral("…");
    std::vector<std::vector<const PreviewOp *>> runs;
    for (const PreviewPage *page : pages) {
        const auto texts = page->opsOf(PreviewOp::Text);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const QString &first = texts[i]->text;
            if (first.isEmpty() ||
                !(line.startsWith(first) || (first.endsWith(mark) && line.startsWith(first.chopped(1)))))
                continue;
            std::vector<const PreviewOp *> run;
            qsizetype at = 0;
            for (std::size_t j = i; j < texts.size() && at < line.size(); ++j) {
                const QString &t = texts[j]->text;
                const bool cut = t.endsWith(mark) && line.mid(at).startsWith(t.chopped(1));
                if (t.isEmpty() || (!cut && line.mid(at, t.size()) != t))
                    break;
                run.push_back(texts[j]);
                at += cut ? t.size() - 1 : t.size();
                if (cut)
                    break;
            }
            i += run.size() - 1;
            runs.push_back(run);
        }
    }
    return runs;
}

// The size in points a text operation's font has on its page.
double pointsOf(const PreviewPage &page, const PreviewOp &op)
{
    return op.font.pixelSize * 72.0 / page.dpi;
}

// The page a text operation lies on.
const PreviewPage &pageOf(const std::vector<const PreviewPage *> &pages, const PreviewOp *op)
{
    for (const PreviewPage *page : pages)
        if (!page->ops.empty() && op >= page->ops.data() && op < page->ops.data() + page->ops.size())
            return *page;
    throw std::logic_error("an operation of no page");
}

// What a renderer printed of a wide remark line: the size in points of each run, and
// whether it was cut with the mark.
struct WideRuns {
    std::vector<double> sizes;
    std::vector<bool> cut;
};

// Checks the pieces of a wide remark line on the pages of one renderer: each run
// continues the line whole, or up to the "…" of a box's last line, one piece under the
// other, at one size not below the floor, unnarrowed, each ending 0.5 mm or more before
// the rule right of it.
WideRuns checkWideLine(const char *renderer, const std::vector<const PreviewPage *> &pages, const QString &line)
{
    SCOPED_TRACE(renderer);
    WideRuns out;
    for (const auto &run : runsOf(pages, line)) {
        QString joined;
        int previousTop = std::numeric_limits<int>::min();
        for (const PreviewOp *op : run) {
            const PreviewPage &page = pageOf(pages, op);
            joined += op->text;
            EXPECT_EQ(op->font.stretch, 100) << op->text.toStdString() << " is narrowed";
            EXPECT_NEAR(pointsOf(page, *op), pointsOf(page, *run.front()), 0.05) << op->text.toStdString();
            EXPECT_FALSE(op->runs.isEmpty());
            const QPoint start = op->runs.value(0).topLeft;
            const int rule = ruleRightOf(page, start.x(), start.y() + 1);
            EXPECT_NE(rule, std::numeric_limits<int>::max()) << "no box around " << op->text.toStdString();
            EXPECT_LE(drawnRight(page, *op), rule - int(page.dpi / 2.54 * 0.05))
                << op->text.toStdString() << " runs into its box's right rule";
            EXPECT_GT(start.y(), previousTop) << op->text.toStdString() << " is not below the piece before";
            previousTop = start.y();
        }
        const bool cut = joined.endsWith(QStringLiteral("…"));
        if (cut)
            EXPECT_TRUE(line.startsWith(joined.chopped(1))) << joined.toStdString();
        else
            EXPECT_EQ(joined, line);
        const double size = pointsOf(pageOf(pages, run.front()), *run.front());
        EXPECT_GE(size, reports::RemarkMinSize - 0.05);
        out.sizes.push_back(size);
        out.cut.push_back(cut);
    }
    return out;
}

// The report of the gradations with their chart (its remark box ten lines across the
// page), the drain-down and the Cantabro tests (five-line boxes half as wide) with
// every remark given `remark`, on both renderers.
struct WideRemarkReport {
    std::vector<const PreviewPage *> preview, own;
    platform::PreviewDocument pl{platform::TextMetrics::Synthetic};
    ownpreview::PrevgamenLogic window{platform::TextMetrics::Synthetic};

    // The report parts: the gradations with their chart (4), the drain-down (5) and the
    // Cantabro tests (26).
    explicit WideRemarkReport(const QString &remark, std::initializer_list<std::size_t> flags = {4, 5, 26})
    {
        FullDesignFixture f;
        f.ctx.PrintCheck.fill(false);
        for (std::size_t flag : flags)
            f.ctx.PrintCheck[flag] = true;
        auto &h = f.doc.IHaigosekkei;
        for (int g = 0; g < 3; ++g) {
            h.KantaburoSiken[std::size_t(g)].Bikou = remark;
            h.DareSiken[std::size_t(g)].Bikou = remark;
        }
        h.KotuzaiHaigobikou = remark;
        reports::ReportContext plCtx = f.ctx;
        reports::buildPreviewReport(pl, f.doc, plCtx);
        preview = zv::testing::pagesOf(pl);
        reports::ReportContext ownCtx = f.ctx;
        ownpreview::buildOwnPreviewReport(window, f.doc, ownCtx);
        own = zv::testing::pagesOf(window.PrevX1);
    }
};

// The seven remark boxes: three drain-down and three Cantabro sheets, the chart's.
constexpr int kWideRemarks = 7;

QString line200()
{
    QString s;
    while (s.size() < 200)
        s += QStringLiteral("排水性混合物の備考が枠より長いときは次の行に折り返して読める大きさで印刷する。");
    return s.left(200);
}

// A 200-character remark line goes on on its box's next lines, inside the box's right
// rule, on both renderers: at the sheet's size in the combined-gradation chart's wide
// box, smaller but not below the floor in the narrow boxes of the test sheets; the next
// line of the remark follows it whole.
TEST(LongRemarks, AWideLineGoesOnOnItsBoxsNextLinesOnBothRenderers)
{
    ownpreview::testing::ScriptedPrinterGuard guard;
    guard.printer->installed = false;
    const QString wide = line200();
    const QString next = QStringLiteral("折り返しの後に続く備考の二行目");
    const WideRemarkReport report(wide + QLatin1Char('\t') + next + QLatin1Char('\t'));
    for (const auto &[renderer, pages] :
         {std::pair{"preview component", &report.preview}, std::pair{"own preview", &report.own}}) {
        const WideRuns runs = checkWideLine(renderer, *pages, wide);
        ASSERT_EQ(runs.sizes.size(), std::size_t(kWideRemarks)) << renderer;
        EXPECT_EQ(std::ranges::count(runs.cut, true), 0) << renderer;
        std::vector<double> sizes = runs.sizes;
        std::ranges::sort(sizes);
        EXPECT_NEAR(sizes.back(), 10, 0.05) << renderer << ": the wide box keeps the sheet's size";
        EXPECT_LT(sizes.front(), 10) << renderer;
        int nextLines = 0;
        for (const PreviewPage *page : *pages)
            nextLines += int(std::ranges::count(page->texts(), next));
        EXPECT_EQ(nextLines, kWideRemarks) << renderer;
    }
}

// A remark of five 200-character lines does not fit the drain-down sheets' narrow boxes
// even at the floor, and these sheets have no continuation pages: they print at the
// floor, and the box's last line ends with "…" on both renderers.
TEST(LongRemarks, AnOverlongRemarkIsCutWithAMarkAtTheFloor)
{
    ownpreview::testing::ScriptedPrinterGuard guard;
    guard.printer->installed = false;
    const QString wide = line200();
    QString remark;
    for (int i = 0; i < 5; ++i)
        remark += wide + QLatin1Char('\t');
    const WideRemarkReport report(remark, {5});
    for (const auto &[renderer, pages] :
         {std::pair{"preview component", &report.preview}, std::pair{"own preview", &report.own}}) {
        // A run for each line the boxes reach; the last in each narrow box cut with the
        // mark, at the floor.
        const WideRuns runs = checkWideLine(renderer, *pages, wide);
        int marked = 0;
        for (std::size_t i = 0; i < runs.cut.size(); ++i)
            if (runs.cut[i]) {
                ++marked;
                EXPECT_NEAR(runs.sizes[i], reports::RemarkMinSize, 0.05) << renderer;
            }
        EXPECT_EQ(marked, 3) << renderer << ": the three drain-down boxes";
    }
}

} // namespace

namespace {

// The right edge of a page's frame: the rightmost place a line or a rectangle reaches.
int frameRight(const PreviewPage &page)
{
    int right = std::numeric_limits<int>::min();
    for (const PreviewOp &op : page.ops) {
        if (op.kind == PreviewOp::Text || op.kind == PreviewOp::Clip)
            continue;
        for (const QPoint &p : op.points)
            right = std::max(right, p.x());
        if (op.hasRect)
            right = std::max(right, op.rect.right);
    }
    return right;
}

// Remark lines beyond a box go on on the "（続き）" pages after the sheet; a wide line
// there breaks between characters and goes on on the next lines at the sheet's size,
// each piece inside the page frame, on both renderers: the three Cantabro sheets
// (five-line boxes) and the combined-gradation chart (ten lines).  The line after it
// follows whole.
TEST(LongRemarks, AWideLineOnAContinuationPageStaysInsideTheFrame)
{
    ownpreview::testing::ScriptedPrinterGuard guard;
    guard.printer->installed = false;
    const QString wide = line200();
    const QString next = QStringLiteral("折り返しの後に続く備考の最終行");
    QString remark;
    for (int i = 1; i <= 10; ++i)
        remark += QStringLiteral("枠に収まる備考%1").arg(i) + QLatin1Char('\t');
    remark += wide + QLatin1Char('\t') + next + QLatin1Char('\t');
    const WideRemarkReport report(remark);
    platform::writePdf(report.pl, zv::testing::artifactPath(QStringLiteral("wideremark-continued.pdf")));
    ownpreview::writeOwnPreviewPdf(report.window.PrevX1,
                                   zv::testing::artifactPath(QStringLiteral("wideremark-continued-own.pdf")));
    for (const auto &[renderer, pages] :
         {std::pair{"preview component", &report.preview}, std::pair{"own preview", &report.own}}) {
        SCOPED_TRACE(renderer);
        const auto runs = runsOf(*pages, wide);
        ASSERT_EQ(runs.size(), 4u) << "three Cantabro sheets and the chart";
        for (const auto &run : runs) {
            EXPECT_GT(run.size(), 1u) << "the wide line is broken";
            QString joined;
            int previousTop = std::numeric_limits<int>::min();
            for (const PreviewOp *op : run) {
                const PreviewPage &page = pageOf(*pages, op);
                joined += op->text;
                EXPECT_NEAR(pointsOf(page, *op), 10, 0.05) << op->text.toStdString();
                ASSERT_FALSE(op->runs.isEmpty());
                EXPECT_LE(drawnRight(page, *op), frameRight(page)) << op->text.toStdString() << " runs past the frame";
                EXPECT_GT(op->runs.value(0).topLeft.y(), previousTop);
                previousTop = op->runs.value(0).topLeft.y();
            }
            EXPECT_EQ(joined, wide);
        }
        int nextLines = 0;
        for (const PreviewPage *page : *pages)
            nextLines += int(std::ranges::count(page->texts(), next));
        EXPECT_EQ(nextLines, 4);
    }
}

// The remarks of the result sheets, whose lines the sections' heights count, keep a wide
// line on its one line: smaller, not below the floor, and cut with "…" where even the
// floor is too wide, inside the page frame on both renderers; the pages are those of a
// remark of one short line.
TEST(LongRemarks, AWideLineOfAResultRemarkKeepsItsLineInsideTheFrame)
{
    ownpreview::testing::ScriptedPrinterGuard guard;
    guard.printer->installed = false;
    const QString wide = line200();
    struct Report {
        platform::PreviewDocument pl{platform::TextMetrics::Synthetic};
        ownpreview::PrevgamenLogic window{platform::TextMetrics::Synthetic};
        explicit Report(const QString &line)
        {
            FullDesignFixture f;
            f.ctx.PrintCheck.fill(true);
            auto &h = f.doc.IHaigosekkei;
            for (QString *remark : {&h.KantaburoSikenkekkaBikou, &h.SoukanzuBikou, &h.KonkyozuBikou,
                                    &h.KetteihaigoBikou, &h.SikenKekkaMatomeBikou})
                *remark = line + QLatin1Char('\t');
            reports::ReportContext plCtx = f.ctx;
            reports::buildPreviewReport(pl, f.doc, plCtx);
            reports::ReportContext ownCtx = f.ctx;
            ownpreview::buildOwnPreviewReport(window, f.doc, ownCtx);
        }
    };
    const Report report(wide), shortLine(QStringLiteral("短い備考"));
    EXPECT_EQ(report.pl.PageCount(), shortLine.pl.PageCount());
    EXPECT_EQ(report.window.PrevX1.PageCount(), shortLine.window.PrevX1.PageCount());
    for (const auto &[renderer, pages] : {std::pair{"preview component", zv::testing::pagesOf(report.pl)},
                                          std::pair{"own preview", zv::testing::pagesOf(report.window.PrevX1)}}) {
        SCOPED_TRACE(renderer);
        const auto runs = runsOf(pages, wide);
        int printed = 0;
        for (const auto &run : runs) {
            if (run.front()->text.size() < 10)
                continue; // a word the sheets print a character at a time, as vertical captions
            ++printed;
            ASSERT_EQ(run.size(), 1u);
            const PreviewOp &op = *run.front();
            const PreviewPage &page = pageOf(pages, &op);
            EXPECT_TRUE(op.text.endsWith(QStringLiteral("…"))) << op.text.toStdString();
            EXPECT_NEAR(pointsOf(page, op), reports::RemarkMinSize, 0.05);
            ASSERT_FALSE(op.runs.isEmpty());
            EXPECT_LE(drawnRight(page, op), frameRight(page)) << op.text.toStdString();
        }
        EXPECT_GE(printed, 5);
    }
}

// A remark the box does not hold even at the floor goes on on the "（続き）" pages after
// the sheet, on both renderers: the box's lines filled, then the rest of the line its
// last line breaks and the lines after it, nothing cut with "…", nothing printed twice
// and every piece inside the page frame.  So on the three Cantabro sheets (five-line
// boxes) and on the combined-gradation chart (ten lines across the page).
TEST(LongRemarks, WhatTheBoxDoesNotHoldGoesOnOnTheContinuationPage)
{
    ownpreview::testing::ScriptedPrinterGuard guard;
    guard.printer->installed = false;
    QString remark, whole;
    for (int i = 1; i <= 10; ++i) {
        const QString line = QStringLiteral("備考甲%1：").arg(i) + line200().left(190);
        remark += line + QLatin1Char('\t');
        whole += line;
    }
    const struct Case {
        const char *what;
        std::size_t flag;
        int sheets;
        const char *pdf;
    } cases[] = {{"the Cantabro sheets", 26, 3, "remark-overflow-cantabro"},
                 {"the combined-gradation chart", 4, 1, "remark-overflow-gradation"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const WideRemarkReport report(remark, {c.flag});
        platform::writePdf(report.pl, zv::testing::artifactPath(QString::fromLatin1(c.pdf) + QStringLiteral(".pdf")));
        ownpreview::writeOwnPreviewPdf(
            report.window.PrevX1, zv::testing::artifactPath(QString::fromLatin1(c.pdf) + QStringLiteral("-own.pdf")));
        for (const auto &[renderer, pages] :
             {std::pair{"preview component", &report.preview}, std::pair{"own preview", &report.own}}) {
            SCOPED_TRACE(renderer);
            // The remark's pieces in print order, each continuing what came before.
            int complete = 0, marks = 0, continued = 0;
            qsizetype at = 0;
            for (const PreviewPage *page : *pages) {
                bool onThisPage = false;
                for (const PreviewOp *op : page->opsOf(PreviewOp::Text)) {
                    const QString &t = op->text;
                    marks += t.endsWith(QStringLiteral("…"));
                    // A remark begins with its first line's start (the sheets print the
                    // word "備考" in their captions too).
                    const bool begins = at > 0 || t.startsWith(QStringLiteral("備考甲1："));
                    if (t.isEmpty() || !begins || !whole.mid(at).startsWith(t))
                        continue;
                    ASSERT_FALSE(op->runs.isEmpty());
                    EXPECT_LE(drawnRight(*page, *op), frameRight(*page)) << t.toStdString() << " runs past the frame";
                    EXPECT_GE(pointsOf(*page, *op), reports::RemarkMinSize - 0.05);
                    continued += at > 0 && !onThisPage && complete < c.sheets;
                    onThisPage = true;
                    at += t.size();
                    if (at == whole.size()) {
                        ++complete;
                        at = 0;
                    }
                }
            }
            EXPECT_EQ(complete, c.sheets) << "remarks printed whole";
            EXPECT_EQ(at, 0) << "a remark printed in part";
            EXPECT_EQ(continued, c.sheets) << "each remark goes on on a page after its box";
            EXPECT_EQ(marks, 0) << "a piece cut with the mark";
        }
    }
}

} // namespace

namespace {

// The drain-down conditions under the combined-gradation chart end inside their space on
// both renderers: left of the page frame less 2 mm (they end where the remark's lines
// end, 15.7 cm across) and above the caption of the remark box "【備　考】" below,
// unnarrowed and not below the floor.  A wide line that the space holds
// once broken keeps the sheet's 9 pt and nothing goes on; what the space does not hold
// even at the floor goes on first on the page after the sheet, inside the frame,
// nothing cut with "…", lost or printed twice.
TEST(LongRemarks, DrainDownConditionsUnderTheChartStayInTheirSpace)
{
    ownpreview::testing::ScriptedPrinterGuard guard;
    guard.printer->installed = false;
    const QString wide = line200();
    QString tenWide;
    for (int i = 1; i <= 10; ++i)
        tenWide += QStringLiteral("条件甲%1：").arg(i) + wide.left(190) + QLatin1Char('\t');
    const struct Case {
        const char *what;
        QString conditions;
        bool continued;
        int lines; // the conditions' lines, fewer than their pieces on the sheet
        const char *pdf;
    } cases[] = {
        {"one wide line", QStringLiteral("条件乙：") + wide + QStringLiteral("\t条件乙の次の行\t"), false, 2,
         "conditions-wide"},
        {"ten wide lines", tenWide, true, 8, "conditions-overflow"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FullDesignFixture f;
        f.ctx.PrintCheck.fill(false);
        f.ctx.PrintCheck[4] = true; // the gradations with their chart
        f.doc.IHaigosekkei.KotuzaiHaigobikouDareJoken = c.conditions;
        const QString whole = QString(c.conditions).remove(QLatin1Char('\t'));
        reports::ReportContext plCtx = f.ctx;
        platform::PreviewDocument pl(platform::TextMetrics::Synthetic);
        reports::buildPreviewReport(pl, f.doc, plCtx);
        reports::ReportContext ownCtx = f.ctx;
        ownpreview::PrevgamenLogic window(platform::TextMetrics::Synthetic);
        ownpreview::buildOwnPreviewReport(window, f.doc, ownCtx);
        platform::writePdf(pl, zv::testing::artifactPath(QString::fromLatin1(c.pdf) + QStringLiteral(".pdf")));
        ownpreview::writeOwnPreviewPdf(
            window.PrevX1, zv::testing::artifactPath(QString::fromLatin1(c.pdf) + QStringLiteral("-own.pdf")));
        for (const auto &[renderer, pages] : {std::pair{"preview component", zv::testing::pagesOf(pl)},
                                              std::pair{"own preview", zv::testing::pagesOf(window.PrevX1)}}) {
            SCOPED_TRACE(renderer);
            qsizetype at = 0;
            int onSheet = 0, onLaterPages = 0, sheetPages = 0;
            double sheetSize = 0;
            for (const PreviewPage *page : pages) {
                const double unitsPerCm = page->dpi / 2.54;
                // The space's bottom: where the remark box's caption is drawn on the sheet.
                std::optional<int> captionTop;
                for (const PreviewOp *op : page->opsOf(PreviewOp::Text))
                    if (op->text == QStringLiteral("【備　考】") && !op->runs.isEmpty())
                        captionTop = op->runs.front().topLeft.y();
                sheetPages += captionTop.has_value();
                for (const PreviewOp *op : page->opsOf(PreviewOp::Text)) {
                    const QString &t = op->text;
                    if (t.isEmpty() || !(at > 0 || whole.startsWith(t)) || !whole.mid(at).startsWith(t))
                        continue;
                    at += t.size();
                    ASSERT_FALSE(op->runs.isEmpty());
                    EXPECT_FALSE(t.endsWith(QStringLiteral("…"))) << t.toStdString();
                    EXPECT_EQ(op->font.stretch, 100) << t.toStdString() << " is narrowed";
                    EXPECT_GE(pointsOf(*page, *op), reports::RemarkMinSize - 0.05) << t.toStdString();
                    EXPECT_LE(drawnRight(*page, *op), frameRight(*page)) << t.toStdString() << " runs past the frame";
                    if (!captionTop) {
                        ++onLaterPages;
                        continue;
                    }
                    ++onSheet;
                    if (sheetSize == 0)
                        sheetSize = pointsOf(*page, *op);
                    EXPECT_NEAR(pointsOf(*page, *op), sheetSize, 0.05) << t.toStdString();
                    EXPECT_LE(drawnRight(*page, *op), frameRight(*page) - int(unitsPerCm * 0.2) + 1)
                        << t.toStdString() << " runs past its space";
                    EXPECT_LE(op->runs.front().topLeft.y() + op->font.pixelSize, *captionTop)
                        << t.toStdString() << " runs into the remark's caption";
                }
            }
            EXPECT_EQ(sheetPages, 1);
            EXPECT_EQ(at, whole.size()) << "conditions printed whole and once";
            EXPECT_GT(onSheet, c.lines) << "the wide lines broken";
            if (c.continued) {
                EXPECT_GT(onLaterPages, 0);
                EXPECT_NEAR(sheetSize, reports::RemarkMinSize, 0.05);
            } else {
                EXPECT_EQ(onLaterPages, 0);
                EXPECT_NEAR(sheetSize, 9, 0.05);
            }
        }
    }
}

} // namespace
