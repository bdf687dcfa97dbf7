#pragma once

#include "platform/stringgrid.h"
#include "support/typednumbers.h"

#include <QString>

namespace zv::labtests {

class DareShikenLogic;

// The drain-down simulation ("ダレ試験シミュレーション設定") without widgets: per settings
// row (one page of the drain-down sheet) a range text of the binder content, the
// container mass before the test, the sample mass and the loss in percent of the sample
// mass; "実行" saves the ranges, draws the first N specimens of every ticked row that has
// a binder-content range into the sheet and lets the sheet recompute.
//
// SS1 is 6 columns by 11 rows: row 0 headings, column 0 row numbers, column 1 check
// boxes, ranges in columns 2 to 5 (number cells, numbercells.h).  The settings are kept in lines 42-81 of the range
// file of the name in ComboBox1 (the mixture name followed by the gradation's digit).
class DareRangeSimulation {
public:
    static constexpr int ColCount = 6;
    static constexpr int RowCount = 11;

    DareRangeSimulation();

    platform::StringGrid &SS1() { return m_ss1; }
    const platform::StringGrid &SS1() const { return m_ss1; }
    QString ComboBox1;                   // simulation name
    QString Edit1 = QStringLiteral("3"); // number of specimens, 1 to 5

    // The line of the range file that holds cell (c, r); -1 for cells that are not stored.
    static int fileLine(int c, int r);

    // Loads the ranges of name S and ticks every row (nothing when S is empty).
    void GetSimData(const QString &S);
    // Saves the ranges into the range file of S (nothing when S is empty).
    void PutSimData(const QString &S);

    // The sheet that the form fills; it stays set until clearTarget.
    void setTarget(DareShikenLogic &sheet) { m_target = &sheet; }
    void clearTarget() { m_target = nullptr; }
    bool hasTarget() const { return m_target != nullptr; }

    // Shown: row numbers, unticked check boxes and headings, the name of the target's
    // gradation in ComboBox1, then its ranges (which tick every row).  Without a mixture
    // name nothing is loaded and every row is ticked, so "実行" works on the cells shown.
    void formShown();
    // "実行": PutSimData of ComboBox1, then generates into the target (nothing without
    // one) and runs its Keisan and DrawGraph.  A mass of the sheet that is no number
    // gives no sample mass nor mass after the test worked out from it (the sheet's
    // status line names it).
    // A range the typed-number rule refuses (one loaded from the settings file, "1000_")
    // refuses the run first: platform::Error naming the cell, nothing saved or drawn.
    void Execute();

private:
    // Every cell holds a range; the container's and the sample's masses can pass a
    // thousand grams, the binder content and the loss rate cannot.
    static support::CellKind cellKind(int col, int row);
    void generateRow(int r);

    platform::StringGrid m_ss1;
    DareShikenLogic *m_target = nullptr;
};

} // namespace zv::labtests
