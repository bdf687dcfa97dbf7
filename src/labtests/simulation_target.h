#pragma once

#include "platform/stringgrid.h"

#include <QString>

#include <array>
#include <functional>

namespace zv::document {
class TLumivex;
}

namespace zv::labtests {

class MitudoSikenLogic;
class MarshallSikenLogic;

// Simulation 2 ("シミュレーション") without widgets: fills the specimen rows of the
// density sheet or of a Marshall sheet from target means and scatters.  Every block gets
// bulk densities, continuous void ratios, stabilities and flow values whose mean is the
// target exactly: specimens 1 to N − 1 are drawn within target ± scatter, specimen N takes
// what makes the mean exact (and may lie outside the scatter).  Only what has a target or
// a range is generated: an empty binder content, target or range leaves the sheet's cell
// as it is, and a ticked row without any (the scatters alone draw nothing) leaves its
// block's specimens alone, those past the count included.  The height and the second
// mass in water are worked out from the sheet's mass, diameter and height where those
// were not drawn, and are left as they are where nothing can be worked out.
//
// Grids (row 0 headings, column 1 check boxes where named):
//  - SS6, SS7, SS8 (9 x 10): scatter grids of the lower, middle and upper gradation, row i
//    for density block i − 1; 3 mass range, 4 diameter range, 5 bulk-density scatter,
//    8 continuous-void scatter (6 and 7 hidden, not stored);
//  - SS2, SS3, SS4 (11 x 10): their target grids; 2 binder content, 3 bulk density,
//    4 void ratio, 5 continuous void ratio, 6 saturation (computed), 10 estimated
//    thickness (computed);
//  - SS1 (9 x 5): the Marshall scatter grid, rows "標準試験", "水浸試験", "ﾌﾟﾗﾝﾄ標準",
//    "ﾌﾟﾗﾝﾄ水浸"; 3 mass range, 4 diameter range, 5 density, 6 stability, 7 flow and
//    8 continuous-void scatters;
//  - SS5 (11 x 5): the Marshall targets, columns as SS2 plus 7 stability, 8 flow value,
//    9 stability-to-flow ratio (computed).
// ID chooses the sheet: 0 to 2 the density sheet of that gradation, 3 the Marshall sheet at
// the set binder content (rows 1-2 of SS1/SS5), 4 the plant Marshall sheet (rows 3-4).
// The cells the user types into are number cells (numbercells.h), named by their heading
// and their row's name ("空中重量範囲（密度試験1）").
// The settings live in the target file of the name in ComboBox1 (simfiles.h).
class TargetSimulation {
public:
    TargetSimulation();

    platform::StringGrid SS1, SS2, SS3, SS4, SS5, SS6, SS7, SS8;
    QString ComboBox1;
    // The number of specimens: a whole number from MinSpecimens to MaxSpecimens, which
    // "実行" reads by the typed-number rule (platform::Error for another text).
    QString SpinEdit1 = QStringLiteral("3");
    static constexpr int MinSpecimens = -999;
    static constexpr int MaxSpecimens = 999;
    int ID = 0;

    // The target grid and the scatter grid of ID (0 to 2: SS2 + i, SS6 + i; else SS5, SS1).
    platform::StringGrid &targetGrid(int id);
    platform::StringGrid &scatterGrid(int id);

    // Loads the target file of S (created with its initial lines when missing, then given
    // the defaults of `doc` and saved); ends with Recalc.  Nothing when S is empty.
    void GetSimData(const QString &S, const document::TLumivex &doc);
    void PutSimData(const QString &S);
    // Empties the range, scatter and target cells; unticked check boxes.
    void FormClear();
    // Saturation, estimated thickness and stability-to-flow ratio of every row; empty
    // beside a cell that is no number, a range typing refuses (a settings file's
    // "1000_"), or without a binder density that is a number.
    void Recalc(const document::TLumivex &doc);
    // The defaults of a new file from the design: binder contents around the drain-down
    // optimum (and the decided one for the Marshall rows) and the bulk densities that
    // follow from the target void ratios.  A stored optimum, decided binder content or
    // theoretical density that is no number gives no default (its cells stay empty) and
    // is named in a message box; a bulk density without a theoretical density stays empty.
    void FillDefaults(const document::TLumivex &doc);

    // Shown from a sheet: ID from the sheet, SpinEdit1 "3", FormClear, the mixture name,
    // its settings, and the opener's rows ticked.
    void formShown(MitudoSikenLogic &sheet);
    void formShown(MarshallSikenLogic &sheet);
    void clearTarget();
    bool hasTarget() const { return static_cast<bool>(m_keisan); }

    // "実行": generates into the sheet that opened the form; nothing is saved.  The cells
    // of ID's scatter and target grids are first checked as if typed (checkCellsAsTyped,
    // numbercells.h): a range or number loaded from a settings file that typing refuses
    // throws platform::Error naming the cell, and nothing is generated.  A plant
    // factor that is no number (support::IsUnreadableNumber) gives no proving-ring
    // readings: those cells keep what they hold, and a message names the factor.
    void Simulate();

private:
    // How the cells of ID's grids are named to the user.
    std::function<QString(int col, int row)> scatterCellName(int id);
    std::function<QString(int col, int row)> targetCellName(int id);
    void shown(const document::TLumivex &doc);
    void forEachStoredCell(const std::function<void(platform::StringGrid &, int c, int r, int line)> &f);
    struct Sums;
    void generateSpecimen(platform::StringGrid &sheet, int R, int j, int n, const platform::StringGrid &T,
                          const platform::StringGrid &S, int row, Sums &sums, bool marshall);

    platform::StringGrid *m_sheet = nullptr;
    document::TLumivex *m_doc = nullptr;
    std::function<void()> m_keisan;
    bool m_factorUnreadable = false; // met by the last run
};

} // namespace zv::labtests
