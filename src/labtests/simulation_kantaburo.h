#pragma once

#include "platform/stringgrid.h"
#include "support/typednumbers.h"

#include <QString>

namespace zv::labtests {

class KantaburoSikenLogic;

// The Cantabro simulation ("カンタブロ試験シミュレーション設定") without widgets: per
// settings row (one page of the Cantabro sheet) range texts of the binder content and of
// the specimens' values; "実行" saves the ranges, draws the first N specimens of every
// ticked row that has a binder-content range into the sheet, empties specimens N + 1 to 5
// of those pages and lets the sheet recompute.  A cell whose range is empty keeps what
// the sheet holds, and so does a mass worked out from one that the sheet lacks (the mass
// before the test needs a volume and a theoretical density, the mass after it a mass
// before); what is worked out is worked out from the sheet's cells as they then are.
//
// SS1 is 8 columns by 11 rows: row 0 headings, column 0 row numbers, column 1 check
// boxes, column 2 the binder content.  In the sheet's first style columns 3 and 4 are the
// mass before the test and the loss rate, and columns 5 to 7 are hidden; in the second
// style they are the height and the diameter, column 5 the theoretical density (a plain
// number, copied from the sheet when the form is shown), 6 the void ratio and 7 the loss
// rate; the cells typed into are number cells (numbercells.h).  The settings are kept in
// lines 82-141 of the range file of the name in ComboBox1 (the mixture name followed by
// the gradation's digit).
class KantaburoRangeSimulation {
public:
    static constexpr int ColCount = 8;
    static constexpr int RowCount = 11;

    KantaburoRangeSimulation();

    platform::StringGrid &SS1() { return m_ss1; }
    const platform::StringGrid &SS1() const { return m_ss1; }
    QString ComboBox1;                   // simulation name
    QString Edit1 = QStringLiteral("3"); // number of specimens, 1 to 5
    // The gradation of the sheet that opened the form (its Number).
    int Number = 0;

    // The line of the range file that holds cell (c, r); -1 for cells that are not stored.
    static int fileLine(int c, int r);

    // Loads the ranges of name S (nothing when S is empty).
    void GetSimData(const QString &S);
    // Saves the ranges into the range file of S (nothing when S is empty).
    void PutSimData(const QString &S);

    void setTarget(KantaburoSikenLogic &sheet);
    void clearTarget() { m_target = nullptr; }
    bool hasTarget() const { return m_target != nullptr; }

    // Shown: row numbers, ticked check boxes, headings, the name of the gradation in
    // ComboBox1, its ranges (with those typed and not saved in this run, simfiles.h),
    // then the theoretical density of every page of the sheet into column 5 (which takes
    // no typing), and the sheet's style; the current cell is the first binder content.
    void formShown();
    // Headings and shown columns 3 to 7 after the target's style.
    void ApplyStyle();
    // "実行": PutSimData of ComboBox1, then generates into the target (nothing without
    // one) and runs its recalculation (editingDone: keisan, DrawGraph, and the cells
    // that hold no number named).  A value of the sheet that is no number (a height, a
    // diameter, a mass, the theoretical density) gives nothing worked out from it.
    // A range the typed-number rule refuses (one loaded from the settings file, "1000_")
    // refuses the run first: platform::Error naming the cell, nothing saved or drawn.
    void Execute();

private:
    // Column 3 is the mass before the test in the first style (it can pass a thousand
    // grams), the height in the second; every other range stays below a thousand.  The
    // theoretical density of column 5 is one number, not a range.
    support::CellKind cellKind(int col, int row) const;
    void generateRow(int r, bool styleTwo);

    platform::StringGrid m_ss1;
    KantaburoSikenLogic *m_target = nullptr;
};

} // namespace zv::labtests
