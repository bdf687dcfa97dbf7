/*
 * Walks the rows in order and moves one running place down the pages, breaking when a section
 * would pass the bottom. The order of calls is startFirstPage, run, then frameOnlyPages. Along the
 * way m_used records for each page whether a heading or a sheet drew on it, which is how pages
 * with nothing but a frame are found at the end.
 */
#include "reports/reportlayout.h"

#include "reports/sheetsurface.h"

namespace zv::reports {

namespace {

// Positions are sums of centimetre steps; a section that ends at 26 within rounding
// stays on its page.
constexpr double kSlack = 1e-9;

bool passesPage(double y)
{
    return y > ReportLayout::PageBottom + kSlack;
}

} // namespace

ReportLayout::ReportLayout(ReportRun &r, const std::vector<SectionRow> &rows) : m_r(r), m_rows(rows) {}

void ReportLayout::reportFont(double size)
{
    m_r.PL.setFontName(m_r.Ctx.Fontmei);
    m_r.PL.setFontSize(size);
    m_r.PL.setFontStyle({});
    m_r.PL.setFontColor(platform::clBlack);
}

void ReportLayout::drawFrame()
{
    DrawPageFrame(m_r);
}

// Only grows the list; new pages start as unused until markFrom says otherwise.
void ReportLayout::trackPages()
{
    const int n = m_r.PL.pageCount();
    if (n > static_cast<int>(m_used.size()))
        m_used.resize(static_cast<std::size_t>(n), false);
}

void ReportLayout::markFrom(int firstPage)
{
    trackPages();
    for (int i = firstPage < 0 ? 0 : firstPage; i < static_cast<int>(m_used.size()); ++i)
        m_used[static_cast<std::size_t>(i)] = true;
}

void ReportLayout::chapterHeading(const QString &caption)
{
    const SectionPlace &p = m_place;
    m_r.PL.setFontSize(11);
    m_r.PL.text(caption, Align::Left, {p.X, p.Y, p.X + 15, p.Y + 0.4});
    markFrom(m_r.PL.pageCount() - 1);
}

void ReportLayout::startFirstPage()
{
    m_place = SectionPlace{};
    m_used.clear();
    trackPages();
    drawFrame();
    m_place.X = 0.2;
    m_place.Y = 0.5;
}

void ReportLayout::checkNewPage()
{
    if (!passesPage(m_place.Y))
        return;
    m_r.PL.newPage();
    trackPages();
    drawFrame();
    m_place.Y = 0.5;
}

void ReportLayout::drawSheet(const SectionSheet &sheet)
{
    if (!sheet.draw)
        return;
    trackPages();
    // Taken before drawing, because the sheet may open pages itself; all from this one on are then
    // marked.
    const int current = m_r.PL.pageCount() - 1;
    sheet.draw(m_r, m_place);
    // The sheet's own overflow pages count as used too.
    markFrom(current);
}

void ReportLayout::placeSheet(const SectionSheet &sheet)
{
    using P = SectionSheet::Placement;
    SectionPlace &p = m_place;
    if (sheet.placement != P::Here && passesPage(sheet.height(m_r, p.Y) + 0.5)) {
        // Y is pushed past the bottom only to make checkNewPage break, which puts it back to 0.5.
        // From Y = 20 an 11 cm sheet gives 31.5 and moves to a new page.
        p.Y = sheet.height(m_r, p.Y) + 0.5;
        checkNewPage();
    }
    drawSheet(sheet);
    if (sheet.placement == P::FitThenNewPage) {
        // The larger gap forces the break for a 25 cm sheet at the top of a page: 0.5 + 25 + 1.0 =
        // 26.5, where 0.5 would end at 26 and stay.
        p.Y = sheet.height(m_r, p.Y) + 1.0;
        checkNewPage();
    } else {
        p.Y = sheet.height(m_r, p.Y) + 0.5;
    }
    p.N1 += sheet.after.n1;
    p.N2 += sheet.after.n2;
    p.N3 += sheet.after.n3;
}

void ReportLayout::placeRow(const SectionRow &row)
{
    SectionPlace &p = m_place;
    const bool selected = rowSelected(row, m_r);
    switch (row.kind) {
    case SectionKind::WholePage:
        if (!selected)
            return;
        if (row.resetFont)
            reportFont(12);
        for (const SectionSheet &s : row.sheets) {
            drawSheet(s);
            // The height routine already includes Y, so Y counts twice: from 0.5 a 25 cm page ends
            // at 0.5 + 25.5 + 0.5 = 26.5, enough for checkNewPage to break.
            p.Y = p.Y + s.height(m_r, p.Y) + 0.5;
        }
        if (row.bareBreakWhenFlag >= 0 && m_r.Ctx.PrintCheck[static_cast<std::size_t>(row.bareBreakWhenFlag)]) {
            m_r.PL.newPage();
            trackPages();
        } else {
            checkNewPage();
        }
        return;
    case SectionKind::FirstChapter:
        if (selected) {
            chapterHeading(row.caption);
            p.Y += 1.0;
        }
        // The numbers of the first chapter start at 1, heading or not.
        p.N1 = p.N2 = p.N3 = 1;
        return;
    case SectionKind::SecondChapter:
        if (!selected)
            return;
        // Any value beyond the bottom would do; it makes the chapter start on a new page wherever
        // Y stood.
        p.Y = 27;
        checkNewPage();
        chapterHeading(row.caption);
        p.Y += 1.5;
        p.N1 = p.N2 = p.N3 = 1;
        return;
    case SectionKind::Sheets:
        if (!selected)
            return;
        for (int g = 0; g < (row.perGradation ? 3 : 1); ++g) {
            p.N = g;
            for (const SectionSheet &s : row.sheets)
                placeSheet(s);
        }
        // Back to 0 so that later sections do not inherit the last gradation.
        p.N = 0;
        return;
    }
}

void ReportLayout::run()
{
    for (const SectionRow &row : m_rows)
        placeRow(row);
    trackPages();
}

std::vector<int> ReportLayout::frameOnlyPages() const
{
    std::vector<int> pages;
    bool any = false;
    for (std::size_t i = 0; i < m_used.size(); ++i) {
        if (m_used[i])
            any = true;
        else
            pages.push_back(static_cast<int>(i));
    }
    // If nothing was drawn at all, the first page is kept so that the document does not end up
    // without pages.
    if (!any && !pages.empty())
        pages.erase(pages.begin());
    return pages;
}

} // namespace zv::reports
