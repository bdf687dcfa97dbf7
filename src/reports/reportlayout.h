#pragma once

#include "reports/reportcatalogue.h"
#include "reports/sheetroutines.h"

#include <vector>

namespace zv::reports {

// The page model of the report, shared by both drivers: the page frame (0, 0)-(16.9,
// 25.9) cm, the running position and numbers, the page break when a position passes
// 26 cm, and the walk over the section catalogue.  A driver sets up its surface
// (origin, font name, first page), calls startFirstPage and run, then drops the pages
// frameOnlyPages names and shows or prints the rest.
class ReportLayout {
public:
    static constexpr double PageBottom = 26.0;
    static constexpr double FrameRight = PageFrameRight;
    static constexpr double FrameBottom = PageFrameBottom;

    explicit ReportLayout(ReportRun &r, const std::vector<SectionRow> &rows = reportCatalogue());

    // The first page's set-up: the report font at 12 pt, no style, black, the frame pen,
    // the page frame, X = 0.2 and Y = 0.5.  The page must be open already.
    void startFirstPage();
    // Every selected row in order.
    void run();
    // One row (the counters of the chapter headings included).
    void placeRow(const SectionRow &row);

    // When Y > 26: a new page with the report font (12 pt, no style, black), the frame
    // pen, the page frame, and Y = 0.5.  Otherwise nothing.
    void checkNewPage();

    SectionPlace &place() { return m_place; }
    const SectionPlace &place() const { return m_place; }

    // Pages (from 0, ascending) that hold nothing but their frame: nothing of a section
    // or heading was drawn on them.  When no page holds anything, the first stays
    // (a report with nothing selected keeps one framed page).
    std::vector<int> frameOnlyPages() const;

private:
    void drawFrame();
    void reportFont(double size);
    void placeSheet(const SectionSheet &sheet);
    void drawSheet(const SectionSheet &sheet);
    void trackPages();
    void markFrom(int firstPage);
    // A chapter's heading at the running position, 11 pt, on the page it starts.
    void chapterHeading(const QString &caption);

    ReportRun &m_r;
    const std::vector<SectionRow> &m_rows;
    SectionPlace m_place;
    std::vector<bool> m_used; // per page: something besides the frame was drawn
};

} // namespace zv::reports
