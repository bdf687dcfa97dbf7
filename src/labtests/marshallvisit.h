#pragma once

#include "labtests/marshallsheet.h"
#include "platform/stringgrid.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// One showing of the density sheet or a Marshall sheet, from the stored pages shown to
// "次へ＞".  The three sheets follow one rule, written here once:
//  - Showing loads the stored pages as they are and computes nothing (the density sheet
//    works out its theoretical densities again before, and tells where they differ from
//    the stored ones at the digits it shows).  Where the stored results are not those of
//    the binder density A or the proving-ring factor B the header shows (the plant's ring
//    recalibrated after the test, the binder's density changed), the line under the
//    header says so, and with which factor or density they agree.
//  - A calculation runs when the user asks for one (Enter, "再計算", a grid command, a
//    simulation, a box ticked) and computes every page whole, with the A and B shown.
//  - "次へ＞" computes the pages with a cell typed since the last calculation (a cell typed
//    and typed back after a calculation counts), each page whole, so no page holds the
//    results of an in-between value or of two factors; then the sheet stores what it
//    shows.
// Results that follow from an empty theoretical density are not shown, and stored again
// as they were on the pages nothing was changed of in the visit.
namespace zv::labtests {

class MarshallSheetVisit {
public:
    // The sheet's test grid with `blocks` pages, its header (A, B and the notice under it)
    // and how the sheet names a cell.
    MarshallSheetVisit(platform::StringGrid &grid, MarshallHeader &header, int blocks,
                       std::function<QString(int col, int row)> cellName);

    // The stored pages are on the grid, the header and the check boxes are set: this is
    // what the visit compares with.  Hides the results beside an empty theoretical
    // density, and writes the notice under the header: `methodNote` (the volume method
    // followed), `notes` (what the sheet found when it was shown), what stored results
    // disagree with A and B, the kept volumes and the cells that hold no number, as a
    // calculation would meet them.  Computes nothing.
    void shown(const MarshallBlockOptions &options, const QString &methodNote, const QStringList &notes = {});
    // A calculation the user asked for: every page whole.  The notice follows it.
    MarshallFindings calculateAll(const MarshallBlockOptions &options);
    // "次へ＞": the pages typed since the last calculation, each whole; the results held
    // beside an empty theoretical density back on the pages not changed in the visit.
    MarshallFindings calculateTyped(const MarshallBlockOptions &options);

    // Whether a cell of page `block` differs from what it held after the last
    // calculation (or when shown).
    bool pageTyped(int block) const;
    // The cells that differ from what the sheet showed.
    ChangedCells changedInVisit() const;

    // Cells the sheet reads besides its blocks' calculation (the Marshall sheets' mean
    // stabilities, of which the residual stability is worked out): one that holds no
    // number (support::SheetCellHoldsNoNumber) is named with the cells a calculation
    // could not use, under the header and in the message after a calculation.
    void alsoNames(const QList<QPoint> &cells) { m_alsoRead = cells; }

    // The message naming the cells a calculation could not use (no number, or a measured
    // value below 0); "" when none.
    QString unusableMessage(const MarshallFindings &findings) const;
    // Shows it, when there is one.
    void tellUnusable(const MarshallFindings &findings) const;

private:
    void updateNotice(const MarshallFindings &findings, bool caliper);
    // Runs the calculation of `pages` on a copy of the grid, for what it meets.
    void survey(const MarshallBlockOptions &options, const std::vector<bool> &pages, MarshallFindings &findings) const;
    MarshallFindings calculate(const MarshallBlockOptions &options, bool typedOnly);
    // Adds the cells of alsoNames that hold no number to findings.unreadable.
    void findUnreadableReadCells(MarshallFindings &findings) const;

    platform::StringGrid &m_grid;
    MarshallHeader &m_header;
    int m_blocks;
    std::function<QString(int, int)> m_cellName;
    GridSnapshot m_visit;
    GridSnapshot m_calculated;
    QList<HeldCell> m_held;
    QString m_methodNote;
    QStringList m_shownNotes;
    QList<QPoint> m_alsoRead;
};

// What showing found of the stored results and the A and B the header shows, one line
// each (empty when they agree): stabilities that are not reading × B, with the factor
// they agree with if one does; asphalt volume ratios that are not binder content × mean
// density / A, with the binder density they agree with if one does.
QStringList StoredFactorNotes(const platform::StringGrid &grid, int blocks, const MarshallHeader &header);

} // namespace zv::labtests
