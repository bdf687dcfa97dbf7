#pragma once

#include "reports/reportcontext.h"

#include <QString>

#include <functional>
#include <vector>

// The report's sections in print order, as data.  Both report drivers (the preview
// component's and the own preview's) walk this one table with reports::ReportLayout;
// they differ only in how they set up and end the run.
namespace zv::reports {

// The running place of a section: the left edge X (0.2 throughout), the top Y of the
// section on its page, the section, table and figure numbers N1, N2, N3 printed in the
// titles, and the trial gradation N (0 lower, 1 middle, 2 upper) of the sections drawn
// once per gradation.  A sheet routine reads it; the layout moves it.
struct SectionPlace {
    double X = 0.2;
    double Y = 0.5;
    int N1 = 1;
    int N2 = 1;
    int N3 = 1;
    int N = 0;
};

// F + h: the nominal height h of a sheet added to the running position F.
using HeightRoutine = std::function<double(ReportRun &r, double F)>;
// Draws one sheet at the place (calls the sheet routine with the arguments it takes).
using DrawRoutine = std::function<void(ReportRun &r, SectionPlace &p)>;

// Added to N1, N2, N3.
struct CounterSteps {
    int n1 = 0;
    int n2 = 0;
    int n3 = 0;
};

// One sheet of a section.
struct SectionSheet {
    HeightRoutine height = nullptr;
    // Every sheet of the catalogue has one; a sheet without one would reserve its
    // height and draw nothing.
    DrawRoutine draw = nullptr;
    enum class Placement {
        // Moved to a new page first when Y + h + 0.5 > 26; afterwards Y := Y + h + 0.5.
        Fit,
        // Fitted as above; afterwards Y := Y + h + 1.0 and a new page is always started.
        FitThenNewPage,
        // Drawn where Y stands; afterwards Y := Y + h + 0.5.
        Here,
    };
    Placement placement = Placement::Fit;
    CounterSteps after; // counters advanced after this sheet
};

// How a row is placed.
enum class SectionKind {
    // Drawn at once on the current page at fixed positions; afterwards
    // Y := 2 Y + h + 0.5 and a page break (the cover: a bare new page when the summary
    // table follows).
    WholePage,
    // "１．室内配合試験" at (X, Y), then Y + 1.0.
    FirstChapter,
    // "２．現場配合試験" at the top of a new page, then Y + 1.5 and the counters from 1.
    SecondChapter,
    // Sheets placed one after the other by their placement.
    Sheets,
};

struct SectionRow {
    int number = 0;  // 1 .. 29 in print order
    int flag = 0;    // PrintCheck index; InSituPermeability for the design's own flag
    QString caption; // the print selection's caption of the flag
    SectionKind kind = SectionKind::Sheets;
    std::vector<SectionSheet> sheets;
    // Sheets drawn once per trial gradation (N = 0, 1, 2), each placed on its own.
    bool perGradation = false;
    // WholePage: the report font at 12 pt, no style, black before the sheet draws.
    bool resetFont = false;
    // WholePage: when this print flag is set, the page break after the sheet is a bare
    // new page (no frame, no font set-up, Y kept) for the next whole page.
    int bareBreakWhenFlag = -1;
};

// The row of the in-situ permeability statement is chosen by the design, not by a
// print flag.
constexpr int InSituPermeability = -1;
// The flag of the back data (the permeability sheet and the decided mix's Cantabro sheet).
constexpr int BackDataFlag = 21;

// The 29 rows in print order.
const std::vector<SectionRow> &reportCatalogue();

// True when the row is selected in this run.
bool rowSelected(const SectionRow &row, const ReportRun &r);

} // namespace zv::reports
