#pragma once

#include "platform/stringgrid.h"
#include "support/typednumbers.h"

#include <QString>

#include <functional>

namespace zv::document {
class TLumivex;
}

namespace zv::labtests {

class MitudoSikenLogic;
class MarshallSikenLogic;

// The Marshall range simulation ("マーシャル安定度試験のシミュレーション設定") without
// widgets: per settings row a range text of the thickness factor, the mass in air, the
// diameter (caliper method) or the surface-dry minus air mass, the void ratio, the
// stability and the flow value; "実行" draws every specimen of the sheet block of each
// ticked, shown row that holds a range in columns 4 to 8, and lets the sheet recompute; a
// row without one leaves its block as it is (specimens past the count included).  Of a
// generated block, the specimens past the count are emptied.  A specimen cell whose
// range is empty keeps what the sheet holds, and so do the cells worked out from it (the
// height and the mass in water need a mass and a void ratio, the surface-dry mass a mass,
// the area a diameter).
//
// SS1 is 9 columns by 38 rows (row 0 headings, column 1 check boxes, column 2 row names,
// ranges in columns 3 to 8, number cells of numbercells.h), prepared by the opening sheet.  Rows 1 to 3 never generate;
// rows 4, 5 fill blocks 0, 1 of the Marshall sheet at the set binder content, rows 6, 7
// those of the plant Marshall sheet, rows 8 + 10g to 17 + 10g blocks 0 to 9 of the
// density sheet of trial gradation g.  Only the rows of the sheet that opened the form
// generate, so nothing is ever written into a sheet that is not shown.
//
// The settings are kept in lines 0-41 (rows 1-7) and 301-480 (rows 8-37) of the range
// file of the name in ComboBox1 (simfiles.h).
class MrsRangeSimulation {
public:
    static constexpr int ColCount = 9;
    static constexpr int RowCount = 38;
    // Cross-section of a specimen 10.16 cm in diameter (π × 5.08²), cm².
    static constexpr double StandardArea = 81.07319665559964;

    MrsRangeSimulation();

    platform::StringGrid &SS1() { return m_ss1; }
    const platform::StringGrid &SS1() const { return m_ss1; }
    QString ComboBox1;                   // simulation name
    QString Edit1 = QStringLiteral("3"); // number of specimens, 1 to 5

    // The line of the range file that holds cell (c, r); -1 for cells that are not stored.
    static int fileLine(int c, int r);

    // Loads the rows of name S (nothing when S is empty); "1.0" goes into every empty
    // thickness factor afterwards.
    void GetSimData(const QString &S);
    // Saves the rows into the range file of S (nothing when S is empty).
    void PutSimData(const QString &S);
    // "新規作成(&N)": empties columns 3 to 8 of rows 1 to 37.
    void FormClear();
    // The heading of column 5 follows the design's Mrs_Nogisu.
    void SetColumn5Heading(const document::TLumivex &doc);

    // Shown from a sheet: the name box gets the mixture name and the rows are loaded.
    void formShown();
    // Closed: columns 3, 7 and 8 are shown again.
    void formClosed();

    // The sheet that the form fills (the last opener).
    void setTarget(MitudoSikenLogic &sheet);
    void setTarget(MarshallSikenLogic &sheet);
    void clearTarget();
    bool hasTarget() const { return static_cast<bool>(m_target.keisan); }
    // The design of the sheet that the form fills; nullptr without one.
    const document::TLumivex *targetDoc() const { return m_target.doc; }

    // "実行": generates into the target sheet (nothing without one); no save.
    // A range the typed-number rule refuses (one loaded from the settings file, "1000_")
    // refuses the run first: platform::Error naming the cell, nothing saved or drawn.  A
    // plant factor that is no number (support::IsUnreadableNumber) draws no proving-ring
    // readings: those cells keep what they hold, and a message names the factor.  A
    // density block whose binder content is no number draws nothing and is named in the
    // same message; a value of the sheet that is no number (a mass, a diameter, a
    // theoretical density) gives nothing worked out from it.
    void Execute();

private:
    // Every cell holds a range.  The mass in air and its difference from the saturated
    // surface-dry mass are masses; the height factor, the void ratio, the stability and
    // the flow value are not.
    static support::CellKind cellKind(int col, int row);
    struct Target {
        platform::StringGrid *grid = nullptr;
        document::TLumivex *doc = nullptr;
        std::function<bool()> caliper;
        bool density = false;
        // How the density sheet names a cell (its binder contents are named by it).
        std::function<QString(int col, int row)> cellName;
        int firstRow = 0; // settings row of block 0
        int blocks = 0;
        std::function<void()> keisan;
    };
    void generateRow(int r, int block);

    platform::StringGrid m_ss1;
    Target m_target;
    bool m_factorUnreadable = false; // met by the last run
};

} // namespace zv::labtests
