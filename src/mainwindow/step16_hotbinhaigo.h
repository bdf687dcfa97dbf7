#pragma once

#include "platform/canvas.h"
#include "platform/stringgrid.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <array>
#include <vector>

namespace zv::document {
class TLumivex;
}

namespace zv::mainwindow {

// Wizard step 16, "ホットビン配合と合成粒度", without widgets: the gradation and the
// proportion of each hot bin of the design's plant, with the stone powders and the
// pigment as further columns, the combined gradation of the bins against the adopted
// combined gradation (the target) and its chart.  The grid takes no typing; its values
// come from the design, the clipboard commands, "自動計算" and the simulation.  A
// pasted text passes the typed-number rule (support/typednumbers.h) or is refused naming
// the cell, which keeps what it held.
//
// Sieve rows are the sieves 106.0 to 0.075 mm whose standard limit is not empty, in
// order without gaps: sieve row k is row k + 3 of SS1 and row k + 2 of SS2.
// SS1 (13 columns): row 1 the names (from column 3), row 2 the proportions, the sieve
// rows the passing percentages of each bin; column 2 the sieve labels.  The bin columns
// are the plant's named bins, then stone powder 1, stone powder 2 and the pigment when
// named, without gaps; the columns after them are hidden.
// SS2 (4 columns): row 1 the headings, then per sieve row the label, the combined
// gradation of the bins and the target.
class HotBinHaigoLogic {
public:
    static constexpr int FirstBinCol = 3;
    static constexpr int FirstSieveRowSS1 = 3;
    static constexpr int FirstSieveRowSS2 = 2;
    static constexpr int StoredBins = 11;

    HotBinHaigoLogic();

    platform::StringGrid &SS1() { return m_ss1; }
    platform::StringGrid &SS2() { return m_ss2; }
    const platform::StringGrid &SS1() const { return m_ss1; }
    const platform::StringGrid &SS2() const { return m_ss2; }

    // The sieve entries (index − 1, 0 to 17) of the sieve rows, in order.
    const std::vector<int> &sieveEntries() const { return m_entries; }
    int sieveRowCount() const { return static_cast<int>(m_entries.size()); }

    // Empties SS1 and shows every column, then lays out the headings of both grids.
    void FormClear();
    // Sets the sieve rows from the design's standard and fills names, proportions,
    // gradations, labels and the target.  Plant bin k takes the stored hot-bin entry k
    // when that entry holds its name; otherwise the entry of its name (files of older
    // versions stored the entries by grid column, so after a gap in the plant's bin names
    // a bin's entry stood at another index), else nothing.  The stone powders and the
    // pigment always show the material's tested gradation and the adopted proportion of
    // the aggregate column of their name.
    void CopyToForm(const document::TLumivex &GZ);
    // The next button: HotBinName, HotBinHaigoritu and HotBinRyudo of the eleven entries
    // and HotBinGoseiRyudo, for the sieves with a standard limit.  Plant bin k goes to
    // entry k, as the report and the site mix table read it; the stone powders and the
    // pigment take the first entries no named plant bin uses, in column order; every
    // other entry is emptied.  The pan has no sieve row: its entries are emptied when
    // the standard gives it a limit.
    void CopyFromForm(document::TLumivex &GZ) const;

    // Rounds every named column's proportion to one decimal and computes the combined
    // gradation: Σ RoundKeta(1, proportion × passing / 100) over the named columns, where
    // an empty cell counts 100 above a column's first positive value and 0 below it.  A
    // sieve at which no column has a value, below a sieve at which one has, gets no
    // combined gradation (an empty cell), as in step 1.  A proportion or passing
    // percentage that is no number (support::IsUnreadableNumber) is left as it is and
    // named in notice(); each sieve whose combined gradation it enters shows the stored
    // one (HotBinGoseiRyudo as CopyToForm found it).
    void keisan();
    // What the last keisan could not read, as support::UnreadableValuesMessage with a
    // line saying the combined gradations using them are kept; "" when it read
    // everything.  The form tells it when it shows the step.
    const QString &notice() const { return m_notice; }

    // "自動計算": solves the proportions of the bins that are not a stone powder or the
    // pigment so that the combined gradation meets the target at the 2.36 mm sieve (else
    // 4.75 mm) and the coarser sieves above it, then keisan.  Decimals is the setting
    // "value2" (0 to 3, else 1).  StonePowderAndPigment are the names of the fixed
    // columns (stone powder 1, stone powder 2, pigment).  When there are more such bins
    // than the key sieve and the sieves above it can determine (HotBinSystemFits), the
    // user is told why and the grid stays as it was; false then.  So too when a value
    // the solver reads (a stone powder's or the pigment's proportion, a bin's passing
    // percentage or a target over the sieve rows) is no number: the user is told which.
    bool AutoProportions(const std::array<QString, 3> &StonePowderAndPigment);
    // The same with the names taken from the design.
    bool AutoProportions(const document::TLumivex &GZ);

    // Four layers on Canvas within Rect: the frame (fills Rect), the standard's band
    // (dotted), the target (dash-dot) and the combined gradation (solid).
    void DrawGraph(platform::Canvas &Canvas, const platform::CanvasRect &Rect) const;
    // The same on a new white picture of that size (the form's Image1).
    QImage DrawGraphPicture(QSize size) const;

    // The number of decimals that the setting "value2" gives the solved proportions.
    static int ProportionDecimals();

private:
    void MakeSS();
    // The bin columns with a name (trimmed) that are not hidden.
    bool isNamedColumn(int col) const;

    platform::StringGrid m_ss1{13, 4};
    // The hot-bin entry each grid column is stored in (-1: none); by column until
    // CopyToForm lays out the bins.
    std::array<int, 13> m_entryOfCol{};
    platform::StringGrid m_ss2{4, 3};
    std::vector<int> m_entries;             // sieve entries of the sieve rows
    std::array<QString, 19> m_limits{};     // the standard's limits, taken by CopyToForm
    std::vector<QString> m_storedComposite; // HotBinGoseiRyudo per sieve row, taken by CopyToForm
    QString m_notice;
};

} // namespace zv::mainwindow
