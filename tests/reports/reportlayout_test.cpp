#include "document/lumivex.h"
#include "platform/previewdocument.h"
#include "reports/previewsurface.h"
#include "reports/reportdriver.h"
#include "reports/reportheights.h"
#include "reports/reportlayout.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace zv {
namespace {

using platform::PreviewOp;
using reports::SectionRow;

// Where each sheet was drawn: its row and sheet, the page (from 0, counted while the
// report was built), its Y and the numbers it got.
struct Drawn {
    int row = 0;
    int sheet = 0;
    int page = 0;
    double y = 0;
    int n1 = 0, n2 = 0, n3 = 0, n = 0;
};

// The catalogue with every sheet drawing a marker text "S<row>.<sheet>" at its place,
// so that its page holds something, and recording where it went.
struct RecordingCatalogue {
    std::vector<SectionRow> rows;
    std::vector<Drawn> drawn;

    explicit RecordingCatalogue(std::vector<SectionRow> base = reports::reportCatalogue()) : rows(std::move(base))
    {
        for (SectionRow &row : rows)
            for (std::size_t i = 0; i < row.sheets.size(); ++i) {
                const int number = row.number;
                const int sheet = static_cast<int>(i);
                row.sheets[i].draw = [this, number, sheet](reports::ReportRun &r, reports::SectionPlace &p) {
                    drawn.push_back({number, sheet, r.PL.pageCount() - 1, p.Y, p.N1, p.N2, p.N3, p.N});
                    r.PL.text(QStringLiteral("S%1.%2").arg(number).arg(sheet), reports::Align::Left, p.X, p.Y, p.X + 5,
                              p.Y + 0.4);
                };
            }
    }
    std::vector<int> rowsDrawn() const
    {
        std::vector<int> v;
        for (const Drawn &d : drawn)
            v.push_back(d.row);
        return v;
    }
    const Drawn *find(int row, int sheet = 0) const
    {
        for (const Drawn &d : drawn)
            if (d.row == row && d.sheet == sheet)
                return &d;
        return nullptr;
    }
};

struct Built {
    platform::PreviewDocument pl{platform::TextMetrics::Synthetic};
    document::TLumivex doc;
    reports::ReportContext ctx;
};

void select(reports::ReportContext &ctx, const std::vector<int> &flags)
{
    ctx.PrintCheck.fill(false);
    for (int f : flags)
        ctx.PrintCheck[static_cast<std::size_t>(f)] = true;
}

// The frame rectangle at the report origin (default shifts: 1 cm in).
bool hasFrame(const platform::PreviewPage &page)
{
    for (const PreviewOp *op : page.opsOf(PreviewOp::Line))
        if (op->points[0] == QPoint(100, 100) && op->points[1].y() == 100 && op->points[1].x() >= 1789)
            return true;
    return false;
}

int pageOfText(const platform::PreviewDocument &pl, const QString &text)
{
    for (int i = 0; i < pl.PageCount(); ++i)
        if (pl.Page(i).texts().contains(text))
            return i;
    return -1;
}

TEST(ReportLayout, PagesOfTheWholePageSectionsAndTheChapters)
{
    struct Case {
        const char *name;
        std::vector<int> flags;
        int pages;
        // marker -> page after the frame-only pages were dropped
        std::vector<std::pair<QString, int>> at;
    };
    const std::vector<Case> cases = {
        {"nothing selected keeps one framed page", {}, 1, {}},
        {"flags 0, 8 and 17 select nothing", {0, 8, 17}, 1, {}},
        {"cover alone: no empty page after it", {1}, 1, {{"S1.0", 0}}},
        {"summary alone draws over the first frame", {20}, 1, {{"S2.0", 0}}},
        {"flow sheet alone", {23}, 1, {{"S3.0", 0}}},
        {"cover and summary", {1, 20}, 2, {{"S1.0", 0}, {"S2.0", 1}}},
        {"cover, flow, then a section", {1, 23, 7}, 3, {{"S1.0", 0}, {"S3.0", 1}, {"S15.0", 2}}},
        {"second chapter only: the empty first page goes", {15, 16}, 1, {{"２．現場配合試験", 0}, {"S27.0", 0}}},
        {"cover then Cantabro sheets: no empty page between", {1, 26}, 4, {{"S1.0", 0}, {"S11.0", 1}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingCatalogue cat;
        Built b;
        select(b.ctx, c.flags);
        reports::buildPreviewReport(b.pl, b.doc, b.ctx, cat.rows);
        EXPECT_EQ(b.pl.PageCount(), c.pages);
        for (const auto &[text, page] : c.at)
            EXPECT_EQ(pageOfText(b.pl, text), page) << text.toStdString();
        EXPECT_TRUE(hasFrame(b.pl.Page(0)));
    }
}

TEST(ReportLayout, TheSummaryAfterTheCoverHasNoFrame)
{
    RecordingCatalogue cat;
    Built b;
    select(b.ctx, {1, 20, 7});
    reports::buildPreviewReport(b.pl, b.doc, b.ctx, cat.rows);
    ASSERT_EQ(b.pl.PageCount(), 3);
    EXPECT_TRUE(hasFrame(b.pl.Page(0)));
    EXPECT_FALSE(hasFrame(b.pl.Page(1)));
    EXPECT_TRUE(hasFrame(b.pl.Page(2)));
    // The summary is drawn at the Y the cover left (2 x 0.5 + 25 + 0.5).
    EXPECT_DOUBLE_EQ(cat.find(2)->y, 26.5);
    EXPECT_DOUBLE_EQ(cat.find(15)->y, 0.5);
}

// A section that ends exactly at 26 stays; a little lower it moves to a new page.
TEST(ReportLayout, FitBoundary)
{
    auto fixed = [](double h) { return [h](reports::ReportRun &, double F) { return F + h; }; };
    for (const auto &[first, page] : {std::pair{21.0, 0}, std::pair{21.1, 1}}) {
        SCOPED_TRACE(first);
        std::vector<SectionRow> rows(2);
        rows[0].number = 1;
        rows[0].flag = 5;
        rows[0].sheets = {reports::SectionSheet{fixed(first), {}, reports::SectionSheet::Placement::Fit, {}}};
        rows[1].number = 2;
        rows[1].flag = 6;
        rows[1].sheets = {reports::SectionSheet{fixed(3.5), {}, reports::SectionSheet::Placement::Fit, {}}};
        RecordingCatalogue cat(rows);
        Built b;
        select(b.ctx, {5, 6});
        reports::buildPreviewReport(b.pl, b.doc, b.ctx, cat.rows);
        ASSERT_NE(cat.find(2), nullptr);
        EXPECT_EQ(cat.find(2)->page, page);
        EXPECT_DOUBLE_EQ(cat.find(2)->y, page == 0 ? 22.0 : 0.5);
    }
}

// Section, table and figure numbers: the first chapter starts them at 1 and each sheet
// advances them by its own steps; the second chapter starts again only with its heading.
TEST(ReportLayout, NumbersOfTheSections)
{
    RecordingCatalogue cat;
    Built b;
    select(b.ctx, {2, 3, 4, 6, 24, 27, 28, 29, 7, 22, 30, 10, 11, 12, 13, 14, 16});
    reports::buildPreviewReport(b.pl, b.doc, b.ctx, cat.rows);
    struct Want {
        int row, sheet, n1, n2, n3;
    };
    const std::vector<Want> want = {
        {5, 0, 1, 1, 1},     {6, 0, 2, 2, 2},     {6, 1, 2, 3, 2},     {8, 0, 3, 4, 3},     {9, 0, 4, 5, 6},
        {12, 0, 5, 6, 6},    {13, 0, 6, 7, 6},    {14, 0, 7, 7, 9},    {15, 0, 8, 7, 10},   {16, 0, 9, 8, 10},
        {17, 0, 10, 9, 11},  {20, 0, 11, 10, 11}, {21, 0, 12, 11, 11}, {22, 0, 13, 12, 11}, {23, 0, 14, 12, 11},
        {25, 0, 15, 12, 11}, {27, 0, 16, 12, 11},
    };
    for (const Want &w : want) {
        SCOPED_TRACE(w.row);
        const Drawn *d = cat.find(w.row, w.sheet);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->n1, w.n1);
        EXPECT_EQ(d->n2, w.n2);
        EXPECT_EQ(d->n3, w.n3);
    }
    // The chart of the trial gradations starts a page of its own at the top.
    EXPECT_EQ(cat.find(6, 1)->page, cat.find(6, 0)->page + 1);
    EXPECT_DOUBLE_EQ(cat.find(6, 1)->y, 0.5);

    // With the second chapter's heading the hot-bin sheet is section 1, table 1.
    RecordingCatalogue again;
    Built c;
    c.ctx.PrintCheck = b.ctx.PrintCheck;
    c.ctx.PrintCheck[15] = true;
    reports::buildPreviewReport(c.pl, c.doc, c.ctx, again.rows);
    const Drawn *hotBin = again.find(27);
    ASSERT_NE(hotBin, nullptr);
    EXPECT_EQ(hotBin->n1, 1);
    EXPECT_EQ(hotBin->n2, 1);
    EXPECT_EQ(hotBin->n3, 1);
    EXPECT_DOUBLE_EQ(hotBin->y, 2.0);
}

// The physical-properties sheet reserves what it draws (table, chart and remark lines),
// so a short section after it goes to the next page instead of over it.
TEST(ReportLayout, PhysicalPropertiesReserveTheirRealHeight)
{
    RecordingCatalogue cat;
    Built b;
    select(b.ctx, {3, 27});
    b.doc.IHaigosekkei.SiyouZairyoBikou = QStringLiteral("一行目\t二行目\t");
    reports::buildPreviewReport(b.pl, b.doc, b.ctx, cat.rows);
    // One sieve row: 2.4 + 0.4 x 14 + 9.0 + 2 x 0.4 = 17.8 cm.
    ASSERT_NE(cat.find(12), nullptr);
    EXPECT_EQ(cat.find(5)->page, 0);
    EXPECT_EQ(cat.find(12)->page, 1);
    EXPECT_DOUBLE_EQ(cat.find(12)->y, 0.5);
}

TEST(ReportLayout, PerGradationSectionsAndTheDesignsOwnFlag)
{
    RecordingCatalogue cat;
    Built b;
    select(b.ctx, {5});
    b.doc.IHaigosekkei.SinTousuiryouSikenFlg = true;
    reports::buildPreviewReport(b.pl, b.doc, b.ctx, cat.rows);
    EXPECT_EQ(cat.rowsDrawn(), (std::vector<int>{7, 7, 7, 24}));
    EXPECT_EQ(cat.drawn[1].n, 1);
    EXPECT_EQ(cat.drawn[2].n, 2);
    EXPECT_EQ(b.pl.PageCount(), 4);
}

TEST(ReportLayout, HeightsThatDependOnTheDesign)
{
    platform::PreviewDocument pl{platform::TextMetrics::Synthetic};
    document::TLumivex doc;
    reports::ReportContext ctx;
    reports::PreviewSurface surface(pl);
    reports::ReportRun r{surface, doc, ctx};
    // No named site mix row still reserves one row.
    EXPECT_DOUBLE_EQ(reports::GetHaisuiseiGenbaHaigoHeight(r, 1.0), 1.0 + 4.8);
    doc.IHaigosekkei.GenbaHaigoHyo[0].Name = QStringLiteral("1号ビン");
    doc.IHaigosekkei.GenbaHaigoHyo[3].Name = QStringLiteral("2号ビン");
    doc.IHaigosekkei.GenbaHaigoHyo[15].Name = QStringLiteral("合計");
    EXPECT_DOUBLE_EQ(reports::GetHaisuiseiGenbaHaigoHeight(r, 0), 4 + 1.6);
    // The optimum binder line, which no section prints, keeps its fixed height.
    EXPECT_DOUBLE_EQ(reports::GetHaisuiseiSaitekiAsfaltRyoHeight(r, 2.5), 2.5 + 1.6);
}

TEST(ReportDriver, OriginAndFont)
{
    EXPECT_FLOAT_EQ(reports::reportOriginOffset(QStringLiteral("20")), -3.0f);
    EXPECT_FLOAT_EQ(reports::reportOriginOffset(QStringLiteral("2.5")), -1.25f);
    EXPECT_FLOAT_EQ(reports::reportOriginOffset(QStringLiteral("abc")), -1.0f);
    EXPECT_EQ(reports::reportFontName(-1, QStringLiteral("Typed")), QStringLiteral("ＭＳ ゴシック"));
    EXPECT_EQ(reports::reportFontName(2, QStringLiteral("IPAGothic")), QStringLiteral("IPAGothic"));
}

} // namespace
} // namespace zv
