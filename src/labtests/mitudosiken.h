#pragma once

#include "labtests/marshallsheet.h"
#include "labtests/marshallvisit.h"
#include "platform/stringgrid.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace zv::document {
class TLumivex;
}

namespace zv::labtests {

class MitudoSikenLogic;

// The simulation forms that fill the density test sheet with generated specimen values
// (the range simulation and simulation 2).  They live in a higher layer, which installs
// them; without them the sheet's simulation buttons open nothing.
class DensitySheetSimulations {
public:
    virtual ~DensitySheetSimulations();
    // The range simulation's settings grid (9 x 38), which the sheet prepares before
    // showing it.
    virtual platform::StringGrid &rangeSimulationGrid() = 0;
    // Shown without blocking; they write into `sheet` and then run its Keisan.
    virtual void showRangeSimulation(MitudoSikenLogic &sheet) = 0;
    virtual void showTargetSimulation(MitudoSikenLogic &sheet) = 0;
    // Both forms close with the sheet.
    virtual void closeSimulations() = 0;
};

// The installed simulation forms (nullptr when none).  Returns the one before.
DensitySheetSimulations *densitySheetSimulations();
DensitySheetSimulations *setDensitySheetSimulations(DensitySheetSimulations *simulations);

// Prepares the range simulation's settings grid for the density sheet of trial gradation
// `Number`: every row from 1 shown, the headings of columns 2 to 8, the row names of
// column 2 ("配合A" ... "水浸" in rows 1 to 7, "1" to "10" in rows 8 to 17, 18 to 27 and
// 28 to 37), every cell centred, a ticked check box in column 1 of every row from 1; then
// only rows 8 + 10 × Number to 17 + 10 × Number of rows 1 to 37 stay shown, and columns
// 3, 7 and 8 are hidden.
void PrepareRangeSimulationGrid(platform::StringGrid &grid, int Number);

// The density test sheet ("密度試験") without widgets: the bulk-density test of compacted
// specimens of one trial gradation, ten binder contents of five specimens each.
//
// SS1 is the test grid, 20 columns by 64 rows: column 0 and rows 0 to 3 are headings,
// block i (i = 0 to 9) has its specimen rows 6i + 4 to 6i + 8 and its average row 6i + 9
// (marshallblock).  The header boxes and the temperature grid are `header()`.
// CheckBox1 ("ノギス法で求める") is always ticked while the sheet is shown, CheckBox2
// ("連続空隙率を求める") asks for the continuous void ratios, CheckBox3
// ("密度試験データをカンタブロ試験に流用する") is the design's MitudoSiken_Check.
//
// The step form of the density and Cantabro tests opens it for a trial gradation
// (Open), shows it and, when it closes with "次へ＞", stores the blocks
// (DensityTestSave).  The sheet itself stores the shared Marshall header and the flags;
// the binder density and the proving-ring factor of the header are the design's, which
// the boxes only show and the calculation takes.
// The sheet recomputes on Enter in the grid, "再計算", a change of CheckBox3 and the
// cut, paste and delete commands of the grid's pop-up menu; typing alone does not.
// SS1's cells are number cells (numbercells.h) but for marshallblock::isTextCell.
class MitudoSikenLogic : public QObject {
    Q_OBJECT
public:
    static constexpr int ColCount = 20;
    static constexpr int RowCount = 64;
    static constexpr int BlockCount = 10;

    enum class GridCommand { Copy, Cut, Paste, Delete };

    // Works on `doc`; nullptr: the open design of the session (document::session()) at
    // the time of each use.
    explicit MitudoSikenLogic(document::TLumivex *doc = nullptr, QObject *parent = nullptr);
    ~MitudoSikenLogic() override;

    // The design the sheet reads and writes.  Throws std::logic_error without one.
    document::TLumivex &doc() const;

    // The trial gradation shown: 0 lower, 1 middle, 2 upper.
    int Number = 0;
    const QString &caption() const { return m_caption; }

    platform::StringGrid &SS1() { return m_ss1; }
    const platform::StringGrid &SS1() const { return m_ss1; }
    MarshallHeader &header() { return m_header; }
    const MarshallHeader &header() const { return m_header; }

    bool CheckBox1() const { return m_checkBox1; }
    bool CheckBox2() const { return m_checkBox2; }
    bool CheckBox3() const { return m_checkBox3; }
    // A change of CheckBox1 or CheckBox2 runs SetTitle, one of CheckBox3 runs Keisan,
    // whether the user or the program changes them.
    void setCheckBox1(bool checked);
    void setCheckBox2(bool checked);
    void setCheckBox3(bool checked);
    // The user's tick of CheckBox1: the sheet's volume method and the design's caliper
    // choice, which "次へ＞" stores.
    void checkBox1Ticked(bool checked);

    // Prepares the sheet for trial gradation N: FormClear, Number := N, the blocks of the
    // design (DensityTestLoad) and the caption "密度試験　（下方粒度）", "（中央粒度）"
    // or "（上方粒度）".
    void Open(int N);

    // Empties the header boxes and the temperature cells, ticks CheckBox1 and CheckBox2
    // and empties every cell of the specimen rows of the ten blocks, binder contents
    // included.  Average rows and CheckBox3 stay.
    void FormClear();
    // Alignment, colours, headings and merged cells of both grids.
    void MakeSS();
    // The volume headings of the caliper method or of weighing in water, the columns of
    // the continuous voids shown only while CheckBox1 and CheckBox2 are both ticked, the
    // stability and flow columns hidden, and the colours of columns 14 to 19.
    void SetTitle();
    // Header boxes and temperatures from the design, theoretical densities
    // (SetRironMitudo; where one differs from the stored one at the three decimals shown,
    // the line under the header says so), the check boxes (CheckBox1 ticked unless the
    // blocks' volumes were found by weighing in water, PagesVolumeMethod; CheckBox2 from
    // Mrs_Renzoku, CheckBox3 from MitudoSiken_Check).  Nothing else is computed
    // (MarshallSheetVisit::shown): the void ratios stay as stored until a calculation.
    void CopyToForm();
    // Stores the Marshall header (blows, test temperature, tester, temperatures),
    // Mrs_Nogisu (as shown, or as the user ticked CheckBox1), Mrs_Renzoku and
    // MitudoSiken_Check.
    void CopyFromForm();
    // Recomputes the ten blocks whole (KeisanMarshallBlock) with A and B of the header
    // boxes, which it first fills from the design again; cells that cannot be used are
    // named in a message and under the header.
    void Keisan();
    // Writes GetRironMitudo ("0.000") into the average row's column 9 of every block
    // whose binder content is a number greater than 0; other blocks keep what they hold
    // (a binder content that is no number is named under the header, as a calculation
    // names it).  Returns the number of blocks written.
    int SetRironMitudo();

    // The ten blocks of MitudoSiken_Data[N] into SS1: the binder content as stored, or,
    // when none is stored and the gradation's drain-down optimum is a number, the
    // optimum − 0.3, the optimum and + 0.3 for blocks 0 to 2 ("0.0") and empty for the
    // others (an optimum that is no number proposes nothing and is named); the
    // specimen and average fields; and the stored theoretical density, so a block
    // without a binder content shows its own value and not one left by another
    // gradation.
    void DensityTestLoad(int N);
    // Every mapped cell of the ten blocks into MitudoSiken_Data[N], the theoretical
    // density included.
    void DensityTestSave(int N) const;

    // Events of the form.
    void formShown(); // MakeSS, then CopyToForm
    void formActivated() { SetTitle(); }
    // "次へ＞", before the modal result OK: the blocks typed since the last calculation
    // computed whole, the results hidden beside an empty theoretical density back on the
    // blocks nothing was changed of, then CopyFromForm; what is stored empty for want of
    // a usable factor or binder density (MarshallHeader::storeWarning) and the cells that
    // cannot be used are told first.
    void nextCommand();
    void recalcCommand() { Keisan(); } // "再計算"
    // Enter in SS1: SetRironMitudo, then Keisan when a block has a binder content.
    void enterPressed();
    // After a command of the grid's pop-up menu: cut, paste and delete recompute.
    void gridCommandDone(GridCommand command);
    // The commands on the grid with the clipboard as text, each followed by
    // gridCommandDone.
    QString copyCommand();
    QString cutCommand();
    void pasteCommand(const QString &clipboard);
    void deleteCommand();
    // "ｼﾐｭﾚｰｼｮﾝ1": Mrs_Nogisu of the design := true at once, then the range simulation
    // prepared and shown.
    void simulation1Command();
    // "シミュレーション2".
    void simulation2Command();
    // The sheet closed, in any way: both simulation forms close.
    void formClosed();
    // The tester box's list: the testers of the data folder.
    QStringList testerItems() const;

signals:
    // Header boxes, check boxes or caption changed by the logic.
    void changed();

private:
    MarshallBlockOptions options();
    // The lines that name the blocks whose theoretical density worked out again differs
    // from the stored one at the digits shown.
    QStringList theoryNotes() const;

    document::TLumivex *m_doc;
    platform::StringGrid m_ss1{ColCount, RowCount};
    MarshallHeader m_header;
    bool m_checkBox1 = false;
    bool m_checkBox2 = false;
    bool m_checkBox3 = false;
    // The design's caliper choice as shown, or as the user ticked it.
    bool m_nogisu = true;
    QString m_caption;
    // What loading the blocks could not do (no binder contents proposed from an optimum
    // that is no number), for the notice under the header.
    QStringList m_loadNotes;
    MarshallSheetVisit m_visit;
};

} // namespace zv::labtests
