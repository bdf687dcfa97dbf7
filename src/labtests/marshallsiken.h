#pragma once

#include "document/designrecord.h"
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

class MarshallSikenLogic;

// The two Marshall sheets of the wizard: the laboratory mix at the set binder content
// (step 11, "マーシャル安定度試験", Mrs_Data pages MarshallSetStandard and
// MarshallSetImmersed) and the plant mix (step 18, "マーシャル試験", pages
// MarshallPlantStandard and MarshallPlantImmersed).
enum class MarshallSheetKind { SetteiAs, Plant };

// The simulation forms that fill a Marshall sheet with generated specimen values (the
// range simulation and simulation 2).  They live in a higher layer, which installs them;
// without them the sheet's simulation buttons open nothing.
class MarshallSheetSimulations {
public:
    virtual ~MarshallSheetSimulations();
    // The range simulation's settings grid (9 x 38), which the sheet prepares before
    // showing it.
    virtual platform::StringGrid &rangeSimulationGrid() = 0;
    // Shown without blocking; they write into `sheet` and then run its Keisan.  Simulation
    // 2 fills the rows of sheet.simulationId().
    virtual void showRangeSimulation(MarshallSikenLogic &sheet) = 0;
    virtual void showTargetSimulation(MarshallSikenLogic &sheet) = 0;
    // Both forms close with the sheet.
    virtual void closeSimulations() = 0;
};

// The installed simulation forms (nullptr when none).  Returns the one before.
MarshallSheetSimulations *marshallSheetSimulations();
MarshallSheetSimulations *setMarshallSheetSimulations(MarshallSheetSimulations *simulations);

// A Marshall sheet without widgets: five standard and five immersed specimens at one
// binder content, with specimen volumes, bulk densities, voids, stabilities, flows, on
// request continuous and closed void ratios, and the residual stability (the immersed
// mean stability in percent of the standard one).
//
// SS1 is the test grid, 20 columns by 16 rows: rows 0 to 3 are headings, block 0 (the
// standard test) has its specimen rows 4 to 8 and its average row 9, block 1 (the
// immersed test) rows 10 to 14 and 15 (marshallblock).  Both blocks show the design
// binder content SekkeiAsRyo and the theoretical maximum density at it,
// RironSaidaiMitsudo[3], which wizard step 10 computed.  The header boxes and the
// temperature grid are `header()`, Edit5 is the residual stability.
//
// CheckBox1 ("ノギス法で求める") chooses the caliper method; the user cannot change it.
// CheckBox2 ("連続空隙率を求める") asks for the continuous void ratios, CheckBox3
// ("残留安定度非表示") hides the residual-stability panel (it is computed all the same).
//
// The two kinds differ in what they take from and give to the design:
//  - SetteiAs ticks CheckBox1 when shown (unless its pages were weighed in water) and
//    stores the whole Marshall header, the flags
//    Mrs_Nogisu, Mrs_Renzoku and ZanryuAnteidoHide and its two pages on "次へ＞"; a
//    change of CheckBox1 or CheckBox2 retitles the grid; cut, paste and delete recompute.
//  - Plant takes CheckBox1 from Mrs_Nogisu (unless its pages show the other method),
//    stores only the temperatures and its two
//    pages; CheckBox1 and CheckBox2 act at the next activation or calculation; cut,
//    paste and delete do not recompute; the specimen's continuous void ratio is written
//    with the formatting's rounding, not RoundKeta.
// Both compute with the design's binder density and plant factor, which the header boxes
// only show: the design keeps neither.  A visit follows MarshallSheetVisit: shown, the
// pages are as stored (stabilities of another factor are told, not rewritten); a
// calculation computes both pages whole; "次へ＞" computes the pages typed since the last
// calculation and stores what the sheet shows.  Without a usable factor
// (MarshallHeader::factorProblem) a calculation empties the stabilities of the readings,
// without a usable binder density (densityProblem) the asphalt volume ratios and what
// follows from them; the sheet says so.  Pages whose volumes were found by the other
// method than the sheet's are shown and computed by theirs (PagesVolumeMethod, told under
// the header); a row of another method among rows of the sheet's keeps its volume as
// typed.  The caliper choice step 11 stores (Mrs_Nogisu) is the one it measures by, or the
// user's tick; pages weighed in water leave the design's choice as it was.  A cell that holds no number, or a measured
// value below 0, is named (under the header, and in a message when a calculation or "次へ＞" meets it) and what follows
// from it keeps what it holds.  Results that follow from an empty theoretical density are not shown, and stored again
// as they were when nothing of their page was changed. Both recompute on Enter in the grid, "再計算" and a change of
// CheckBox3; typing alone does not.  SS1's cells take what marshallblock::cellKind says (numbercells.h); a cell is
// named by its column's captions, its group's label and the specimen number its row's heading shows
// ("③空中重量(g)（水浸試験 1行目）"; the average row "平均").
class MarshallSikenLogic : public QObject {
    Q_OBJECT
public:
    static constexpr int ColCount = 20;
    static constexpr int RowCount = 16;
    static constexpr int BlockCount = 2;

    enum class GridCommand { Copy, Cut, Paste, Delete };

    // Works on `doc`; nullptr: the open design of the session (document::session()) at
    // the time of each use.
    explicit MarshallSikenLogic(MarshallSheetKind kind, document::TLumivex *doc = nullptr, QObject *parent = nullptr);
    ~MarshallSikenLogic() override;

    // The design the sheet reads and writes.  Throws std::logic_error without one.
    document::TLumivex &doc() const;

    MarshallSheetKind kind() const { return m_kind; }
    // "マーシャル安定度試験" or "マーシャル試験".
    QString caption() const;
    // The vertical labels beside the standard and the immersed rows.
    QString standardLabel() const;
    QString immersedLabel() const;
    // The Mrs_Data page of block 0 (standard) or 1 (immersed).
    document::MarshallPage page(int block) const;
    // Which rows simulation 2 fills: 3 for SetteiAs, 4 for Plant.
    int simulationId() const;

    platform::StringGrid &SS1() { return m_ss1; }
    const platform::StringGrid &SS1() const { return m_ss1; }
    MarshallHeader &header() { return m_header; }
    const MarshallHeader &header() const { return m_header; }
    // Whether "次へ＞" stores the test conditions of the header (blows Edit3, test
    // temperature Edit4, tester ComboBox1): SetteiAs does.  Plant keeps none of its
    // header, so all of its boxes only show the design's values and take no typing.  The
    // binder density A and the proving-ring factor B are stored by neither kind: both
    // compute with the design's whatever Edit1 and Edit2 were given.
    bool storesTestConditions() const { return m_kind == MarshallSheetKind::SetteiAs; }
    // The residual stability box (percent, one decimal, or empty).
    const QString &Edit5() const { return m_edit5; }
    // The residual-stability panel is shown while CheckBox3 is not ticked.
    bool residualPanelVisible() const { return !m_checkBox3; }

    bool CheckBox1() const { return m_checkBox1; }
    bool CheckBox2() const { return m_checkBox2; }
    bool CheckBox3() const { return m_checkBox3; }
    // SetteiAs: a change of CheckBox1 or CheckBox2 runs SetTitle; Plant: nothing runs.
    // A change of CheckBox3 runs Keisan.  Program and user changes alike.
    void setCheckBox1(bool checked);
    void setCheckBox2(bool checked);
    void setCheckBox3(bool checked);
    // The user's tick of CheckBox1: the sheet's volume method and the design's caliper
    // choice, which "次へ＞" stores (SetteiAs).
    void checkBox1Ticked(bool checked);
    // What the wizard driver does before showing step 11: CheckBox1 := Mrs_Nogisu,
    // CheckBox2 := Mrs_Renzoku of the design.
    void presetCheckBoxesFromDesign();

    // Alignment, headings, colours, merged cells and specimen numbers of SS1.
    void MakeSS1();
    // Alignment and headings of the temperature grid.
    void MakeSS2() { m_header.MakeSS2(); }
    // The volume headings of the caliper method or of weighing in water, and the columns
    // of the continuous voids shown only while CheckBox1 and CheckBox2 are both ticked
    // (SetteiAs also repaints them).
    void SetTitle();
    // Header boxes from the design, the binder content and theoretical density of both
    // blocks, the check boxes, the temperatures, the two pages as stored, CheckBox1 by the
    // kind and the pages' own volume method, the headings of that method, and Edit5 the
    // residual stability of the means shown.  Nothing is computed
    // (MarshallSheetVisit::shown).
    void CopyToForm();
    // Into the design: the two pages (the theoretical density stays as stored), and the
    // header as the kind stores it.
    void CopyFromForm();
    // Recomputes both blocks whole (KeisanMarshallBlock, A and B from the header boxes,
    // which it first fills from the design again), then the residual stability into
    // Edit5; cells that cannot be used are named in a message and under the header.
    void Keisan();

    // Events of the form.
    void formShown(); // MakeSS1, MakeSS2, CopyToForm
    void formActivated() { SetTitle(); }
    // "次へ＞", before the modal result OK: the pages typed since the last calculation
    // computed whole, then CopyFromForm.  What is stored empty for want of a usable
    // factor or binder density (MarshallHeader::storeWarning) and the cells that cannot
    // be used are told first.
    void nextCommand();
    void recalcCommand() { Keisan(); } // "再計算"
    void enterPressed() { Keisan(); }  // Enter in SS1
    // After a command of the grid's pop-up menu: SetteiAs recomputes after cut, paste
    // and delete.
    void gridCommandDone(GridCommand command);
    // The commands on the grid with the clipboard as text, each followed by
    // gridCommandDone.
    QString copyCommand();
    QString cutCommand();
    void pasteCommand(const QString &clipboard);
    void deleteCommand();
    // "ｼﾐｭﾚｰｼｮﾝ1": Mrs_Nogisu of the design := CheckBox1 at once, then the range
    // simulation prepared (only the sheet's two rows shown) and shown.
    void simulation1Command();
    // "シミュレーション2".
    void simulation2Command();
    // The sheet closed, in any way: both simulation forms close.
    void formClosed();
    // The tester box's list: the testers of the data folder.
    QStringList testerItems() const;
    // A cell of SS1 as the sheet shows it.
    QString cellName(int col, int row) const;

signals:
    // Header boxes, check boxes or the residual stability changed by the logic.
    void changed();

private:
    void setEdit5(const QString &text);
    MarshallBlockOptions options();
    void afterCalculation(const MarshallFindings &findings);

    MarshallSheetKind m_kind;
    document::TLumivex *m_doc;
    platform::StringGrid m_ss1{ColCount, RowCount};
    MarshallHeader m_header;
    QString m_edit5;
    bool m_checkBox1 = true;
    bool m_checkBox2 = false;
    bool m_checkBox3 = false;
    // The design's caliper choice as shown, or as the user ticked it.
    bool m_nogisu = true;
    MarshallSheetVisit m_visit;
};

// Prepares the range simulation's settings grid for a Marshall sheet: the grid as for
// the density sheet, then only the sheet's two rows (4 and 5 for SetteiAs, 6 and 7 for
// Plant) of rows 1 to 37 shown and every column shown.
void PrepareMarshallRangeSimulationGrid(platform::StringGrid &grid, MarshallSheetKind kind);

} // namespace zv::labtests
