#pragma once

#include "platform/stringgrid.h"

#include <QString>

#include <array>
#include <functional>

namespace zv::document {
class TLumivex;
}

namespace zv::mainwindow {

// The hot-bin simulation ("ホットビン配合シミュレーション") without widgets: per sieve that
// the gradation standard limits and per named bin of the plant, the range of that bin's
// passing percentage; "実行" draws every range into the hot-bin step's grid (a cell
// without a range keeps the step's value) and lets the step recompute.
//
// SS1 starts with 7 columns and 21 rows, every cell centred; each load reshapes it.
// What is typed or pasted into it passes the typed-number rule (support/typednumbers.h)
// on each side of a range ("９７_９９" is taken as "97_99"; "97,5" is refused):
// column 0 the labels of the limited sieves (rows 1 to n), row 0 the names of the named
// bins in bin order (columns 1 to m), so rows = n + 1 and columns = m + 1.
// CheckBox[b − 1] belongs to bin b: loading ticks it exactly when bin b has a name.
//
// The settings are kept in lines 142 to 249 of the range file of the name in ComboBox1:
// sieve index k (1 = 106.0 mm to 18 = 0.075 mm) and grid column c (1 to 6) in line
// 142 + 6 × (k − 1) + (c − 1).  The lines of sieves that the standard does not limit and
// of columns beyond the named bins are never rewritten.
class HotBinHaigoSimulation {
public:
    static constexpr int Sieves = 18;
    static constexpr int Bins = 6;
    static constexpr int FirstLine = 142;

    HotBinHaigoSimulation();

    platform::StringGrid &SS1() { return m_ss1; }
    const platform::StringGrid &SS1() const { return m_ss1; }
    QString ComboBox1;                 // simulation name
    std::array<bool, Bins> CheckBox{}; // CheckBox1 to CheckBox6

    // The range-file line of sieve index k (1 to 18) and grid column c (1 to 6).
    static int fileLine(int k, int c) { return FirstLine + 6 * (k - 1) + (c - 1); }
    // The sieve index of grid row j, the bin (1 to 6) of grid column c; 0 when none.
    int sieveOfRow(int j) const;
    int binOfColumn(int c) const;

    // Lays the grid out for `doc` (sieves and bins) and, when S is not empty, loads the
    // settings of S into it.
    void GetSimData(const QString &S, const document::TLumivex &doc);
    // Saves the shown cells into the range file of S (nothing when S is empty).
    void PutSimData(const QString &S);
    // Shown from the step: the grid reset, the mixture name into ComboBox1, then loaded.
    void formShown(const document::TLumivex &doc);

    // "実行": saves under ComboBox1, then for every shown bin column whose bin's check box
    // is ticked writes a value drawn in each sieve's range into column c + 2, row j + 2 of
    // stepSS1 (the step's grid); a sieve whose range is empty keeps the step's value; then
    // keisan (the step's recomputation).  A cell of those columns that holds no range to
    // draw from (a side that is no number by the typed-number rule, an open side "97_",
    // three sides) throws platform::Error naming the cell before anything is saved or
    // written.
    void Execute(platform::StringGrid &stepSS1, const std::function<void()> &keisan);

private:
    platform::StringGrid m_ss1;
    std::array<int, Sieves> m_sieveOfRow{}; // by row − 1
    std::array<int, Bins> m_binOfColumn{};  // by column − 1
    int m_rows = 0;
    int m_bins = 0;
};

} // namespace zv::mainwindow
