#pragma once

#include "platform/canvas.h"
#include "platform/stringgrid.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>

namespace zv::document {
class TLumivex;
}

namespace zv::mainwindow {

// Wizard step 1, "3粒度の骨材配合率及び合成粒度", without widgets: the aggregate
// proportions of the three trial gradations (lower "下方", middle "中央", upper "上方"),
// their combined gradations and chart, and the remark KotuzaiHaigobikou.  Its next
// button fixes the order of the design's aggregate columns, which every later
// per-aggregate array follows: stone powder 1, stone powder 2, pigment, new aggregates
// 5, 6, 7, new aggregates 1 to 4, named slots only, without gaps.
//
// Grid SS1 (13 x 22): row 0 the material names in columns 1 to n (the other columns
// hidden); rows 1 to 3 the proportions of the trial gradations (aqua, the only cells
// that take typing); rows 4 to 21 the sieves 106.0 to 0.075 mm with each material's
// tested gradation (shown only: it is never stored), rows of sieves without a standard
// limit hidden.  What is typed or pasted into the proportions passes the typed-number
// rule (support/typednumbers.h; percentages, so no comma), a refused text named by its
// material and row ("6号砕石（下方）") and not taken.
// Grid SS2 (5 x 19, read only): the combined gradations of the three trial gradations
// in columns 1 to 3 and the midpoint of the standard ("規格中央") in column 4, rows 1
// to 18 by sieve, hidden as in SS1; the 2.36 mm row aqua.
class KotsuzaiHaigouritsuLogic {
public:
    static constexpr int MaterialSlots = 10;

    KotsuzaiHaigouritsuLogic();

    platform::StringGrid &SS1() { return m_ss1; }
    platform::StringGrid &SS2() { return m_ss2; }
    const platform::StringGrid &SS1() const { return m_ss1; }
    const platform::StringGrid &SS2() const { return m_ss2; }

    const QStringList &memoLines() const { return m_memo; }
    void setMemoLines(const QStringList &lines) { m_memo = lines; }

    // The names of the design's named materials in the column order.
    static QStringList MaterialNames(const document::TLumivex &GZ);

    // Fills both grids and the memo from the design.  Proportions are taken by column
    // position, whatever material stands in the column now; SS2 shows the stored combined
    // gradations of the shown sieves until keisan.  The remark has no default.
    void CopyToForm(const document::TLumivex &GZ);
    // The next button: the aggregate names and proportions of the columns (every other
    // entry emptied), the combined gradations of sieves 1 to 18 as SS2 shows them (rows
    // hidden for the standard give empty texts; the pan entry is left as it is) and the
    // remark.
    void CopyFromForm(document::TLumivex &GZ) const;

    // The combined gradations.  Per material column the tested values are read from the
    // finest shown sieve upwards; a value below the largest one of a finer sieve, an
    // empty cell above tested sieves in particular, counts as 100 % passing.  Per trial
    // gradation and sieve: Σ RoundKeta(1, proportion × passing / 100) over the shown
    // material columns, written with one decimal into SS2.  A sieve at which no material
    // has a value, below a sieve at which one has, gets no combined gradation (an empty
    // cell), as in steps 9 and 16.  A stored value that is no number (ReadLenientNumber:
    // a gradation "98,5" with a decimal comma, a proportion "x") is not read as 0: a
    // gradation value that is none counts in no comparison with the sieves above it, and
    // the combined gradation of its sieve in every trial gradation that gives its
    // material a share keeps what it holds (the stored one, CopyToForm), as does that of
    // a sieve above it whose value might be below it (one not below the material's finer
    // values and below 100), and all of a trial gradation whose proportion is none; the
    // values are named in notice().
    void keisan();
    // The stored values the last keisan could not read, named (support::
    // UnreadableValuesMessage) with the combined gradations kept; "" when every one reads.
    // The form tells it when it shows the step.
    const QString &notice() const { return m_notice; }

    // "補完": in a proportion row the current cell gets 100 minus the other shown
    // material columns of the row, one decimal, then keisan; elsewhere nothing, nor when
    // another proportion of the row is no number.
    void Complement();

    // The standard band, then the curves of the three trial gradations (red, green,
    // blue) and of the standard's midpoint (black) over the shown sieves, filling Rect.
    void DrawGraph(platform::Canvas &Canvas, const platform::CanvasRect &Rect) const;
    // The same on a new white screen picture of that size (the form's picture Image1).
    QImage DrawGraphPicture(QSize size) const;

private:
    platform::StringGrid m_ss1{13, 22};
    platform::StringGrid m_ss2{5, 19};
    QStringList m_memo;
    std::array<QString, 19> m_limits{}; // the standard's limits, taken by CopyToForm
    QString m_notice;
};

} // namespace zv::mainwindow
