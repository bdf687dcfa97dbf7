#pragma once

#include "document/designrecord.h"
#include "platform/stringgrid.h"
#include "support/typednumbers.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>
#include <span>

namespace zv::document {
class TLumivex;
}

// What the density test sheet and the two Marshall sheets share: the grid blocks of one
// binder content each, the calculation of a block, the mapping of a block to the design
// record's TImrsData, and the test header (binder density, proving-ring factor, blows,
// test temperature, tester and the temperature grid).
namespace zv::labtests {

// Block b of a sheet grid: five specimen rows 6b + 4 to 6b + 8, then the average row
// 6b + 9; the binder content sits in column 2 of the middle row 6b + 6 and the
// theoretical maximum density in column 9 of the average row.  Rows 0 to 3 are headings.
namespace marshallblock {
inline constexpr int HeadingRows = 4;
inline constexpr int RowsPerBlock = 6;
constexpr int firstSpecimenRow(int block)
{
    return RowsPerBlock * block + HeadingRows;
}
constexpr int binderRow(int block)
{
    return RowsPerBlock * block + 6;
}
constexpr int averageRow(int block)
{
    return RowsPerBlock * block + 9;
}

// The columns of a sheet grid.
enum Column : int {
    colKyositaiNo = 1,   // specimen number
    colAsRyo = 2,        // binder content (middle row of the block)
    colHeikinAtsu = 3,   // mean height (cm)
    colKuChu = 4,        // mass in air (g)
    colSuiChu = 5,       // mass in water (g), or the diameter (cm) by caliper
    colHyokan = 6,       // saturated-surface-dry mass (g), or the cross-section area by caliper
    colYoseki = 7,       // volume
    colJitsumitsu = 8,   // bulk density; the mean in the average row
    colRironMitsudo = 9, // theoretical maximum density (average row)
    colAsYoseki = 10,    // asphalt volume ratio (average row)
    colKugeki = 11,      // void ratio
    colKangeki = 12,     // voids in the mineral aggregate (average row)
    colHowado = 13,      // degree of saturation (average row)
    colRikikei = 14,     // proving-ring reading
    colAnteido = 15,     // stability; the mean in the average row
    colFllow = 16,       // flow value; the mean in the average row
    colEx1 = 17,         // second mass in water (g)
    colEx2 = 18,         // continuous void ratio; the mean in the average row
    colEx3 = 19,         // closed void ratio; the mean in the average row
    ColumnCount = 20,
};

// The cells of a sheet grid that hold free text: the specimen numbers, which name the
// specimens as the laboratory marks them, and the caption "平均" of every average row.
// The other cells below the headings hold numbers (numbercells.h).
bool isTextCell(int col, int row);
// What a cell below the headings takes (numbercells.h): text as isTextCell says; a
// thousands comma in the masses in grams (in air, in water, saturated surface-dry, the
// second mass in water), which the mass in water and the saturated surface-dry mass are
// only while the volumes are not found by caliper (then the diameter and the
// cross-section area); no comma in any other number.
support::CellKind cellKind(int col, int row, bool caliper);
} // namespace marshallblock

// What the calculation of a block takes besides the cells.
struct MarshallBlockOptions {
    double A = 0;         // binder density (g/cm³)
    double B = 0;         // proving-ring factor
    bool caliper = true;  // volumes from height and diameter ("ノギス法で求める")
    bool renzoku = false; // continuous and closed void ratios ("連続空隙率を求める")
    // The specimen's continuous void ratio through RoundKeta before it is written; the
    // plant Marshall sheet writes it with the formatting's own rounding only.
    bool roundContinuous = true;
};

// Which cells of a sheet grid the user changed in this visit of the sheet (typed,
// pasted, cut, deleted or filled by a simulation): a cell whose text is not the one the
// sheet showed when it opened.  Empty: none.
using ChangedCells = std::function<bool(int col, int row)>;

// What a calculation met and left alone, for the sheet to tell.
struct MarshallFindings {
    // Cells (column, row) whose text is no number by the reading of their kind
    // (marshallblock::cellKind): the results that follow from them kept what they held.
    QList<QPoint> unreadable;
    // Measured cells (heights, masses, diameters, readings, flows) that hold a number
    // below 0: no specimen has one, so they are named as the cells above are and what
    // follows from them keeps what it held.
    QList<QPoint> negative;
    // Specimen rows whose volume was found by the other volume method than the sheet's
    // (RowVolumeMethod) and whose method cells were not changed in this visit: their
    // cross-section area or surface-dry mass and their volume were left as typed.
    QList<int> keptVolumes;
};

// Recomputes one block of a sheet grid, whole, from its cell texts.  Every number is
// read from its cell as marshallblock::cellKind says (platform::ReadStoredNumber, a
// thousands comma in the masses), so each step works on the value as shown and the
// calculation reads what the cell took.  A text that is no number ("580.0 g", "6.31 cm"),
// or a measured value below 0, is not read: it is reported in `findings` and every
// result that follows from it keeps what it holds.  A computed cell is written while
// every input of its formula is given and emptied otherwise: a deleted input leaves no
// result behind.  `changed` tells the cells changed in this visit (a row's volume method
// typed over).
//
// For each specimen row:
//  - volume: by caliper the area (diameter / 2)² × π ("0.00", from the diameter) and the
//    volume height × area ("0.0"); otherwise surface-dry mass − mass in water ("0.0").
//    A row whose cells show the other method's volume (RowVolumeMethod) and whose method
//    cells were not changed in this visit keeps its area and volume as typed;
//  - bulk density mass / volume ("0.000") when the mass in air and the volume are
//    greater than 0;
//  - stability B × proving-ring reading ("0.00") when the reading is given and B is
//    greater than 0 (a factor not set leaves the stability empty, never 0.00);
//  - by caliper with continuous voids, a second mass in water greater than 0, a bulk
//    density and a theoretical density of the block greater than 0: void ratio,
//    continuous void ratio (V − (M − W2)) / V (through RoundKeta unless roundContinuous
//    is off) and closed void ratio, one decimal each; otherwise the row's columns 11, 18
//    and 19 are emptied (the typed second mass in water, column 17, stays).
// The average row: mean density of the specimens whose density cell holds one (RK3,
// "0.000"); asphalt volume ratio binder content × mean density / A ("0.0", with a binder
// content and A greater than 0); voids RK1((1 − mean / theoretical) × 100) when the
// theoretical density is greater than 0; voids in the mineral aggregate = voids + asphalt
// volume ratio; saturation RK1(ratio / VMA × 100) when the VMA is greater than 0.  Means
// of the stability ("0.00"), flow ("0") and continuous void ratio ("0.0", with the
// closed void ratio = voids − continuous) over the specimen cells that hold text; a mean
// of no cell empties the average cell.
//
// A specimen without a volume has no density and does not count in the mean density, so
// it cannot pull the mean down; the asphalt volume ratio is computed in the same pass
// as the voids, so the VMA and the saturation are right after one calculation.
void KeisanMarshallBlock(platform::StringGrid &grid, int block, const MarshallBlockOptions &options,
                         const ChangedCells &changed = {}, MarshallFindings *findings = nullptr);

// The volume method the cells of a specimen row show: Caliper when the cross-section
// area (column 6) is that of the diameter (column 5), or the volume is the height times
// it; Water when the volume, or the mass in air over the density, is the surface-dry
// mass (column 6) minus the mass in water (column 5); None when the row does not tell
// (no volume cells, or values that fit neither).
enum class VolumeMethod { None, Caliper, Water };
VolumeMethod RowVolumeMethod(const platform::StringGrid &grid, int row);
// The method the specimen rows of the first `blocks` blocks show together: Caliper or
// Water when some rows show it and none the other, else None.
VolumeMethod PagesVolumeMethod(const platform::StringGrid &grid, int blocks);
// The method stored specimen `specimen` of a page shows, read as RowVolumeMethod reads a
// row.
VolumeMethod StoredSpecimenVolumeMethod(const document::TImrsData &page, int specimen);
// The method the specimens of stored pages show together, each read as RowVolumeMethod
// reads a row: what the printed sheets head their pages by, so that they agree with the
// laboratory sheets that show the same values.
VolumeMethod StoredVolumeMethod(std::span<const document::TImrsData *const> pages);
// The text a printed sheet headed by `caliper` puts under column 5 (the mass in water or
// the diameter; `column6` false) or column 6 (the surface-dry mass or the cross-section
// area) of stored specimen `specimen`: the stored text, headed by the caption of what it
// holds where the specimen's values show the other method (StoredSpecimenVolumeMethod),
// so that a mass is never read as a diameter on a page of both methods ("水中580.0",
// "表乾1100.3", "直径10.16", "断面積81.07").
QString PrintedVolumeCell(const document::TImrsData &page, int specimen, bool column6, bool caliper);
// Whether pages are shown by caliper: by the method their values show, `otherwise` when
// they show none (no values, or values that fit both or neither).
bool ShownByCaliper(VolumeMethod shown, bool otherwise);
// The line that tells that a sheet shows and computes its pages by `method`, which is
// not the one it would take (the values were typed by it): "" for None.
QString VolumeMethodNotice(VolumeMethod method);
// The line that tells which volumes a calculation left as typed (MarshallFindings::
// keptVolumes, named by `cells`) because they were found by the other method than the
// sheet's (`caliper`: the sheet's is the caliper method).
QString KeptVolumesNotice(bool caliper, const QStringList &cells);
// The notice under a sheet's header: the method line, the kept volumes' line and the
// line naming the cells that hold no number, those that are not empty, one a line.
QString SheetNoticeText(const QString &methodNote, bool caliper, const QStringList &keptCells,
                        const QString &unreadable);

// The results of a block that follow from its theoretical density, shown beside an empty
// one: the specimens' and the mean void ratio, the closed void ratios, the voids in the
// mineral aggregate and the saturation.  When the average row's theoretical density is
// empty and such a cell holds text, the cell is emptied on the grid and returned with its
// text, for the sheet to store it again when nothing of the block was changed.
struct HeldCell {
    int col;
    int row;
    QString text;
};
QList<HeldCell> HideResultsWithoutTheory(platform::StringGrid &grid, int block);
// Whether a measured cell of the block (specimen number, height, masses or diameter,
// readings, flow, second mass in water, binder content) changed in this visit.
bool BlockInputsChanged(int block, const ChangedCells &changed);

// The text of one message naming the cells of `cells` (as `name` names them) that held
// no number, support::UnreadableValuesMessage; "" when there is none.
QString UnreadableCellsMessage(const platform::StringGrid &grid, const QList<QPoint> &cells,
                               const std::function<QString(int col, int row)> &name);

// The texts of every cell of a grid, to tell later which cells changed (ChangedCells).
class GridSnapshot {
public:
    void take(const platform::StringGrid &grid);
    // Whether the cell's text differs from the one taken; false before any take.
    bool changed(const platform::StringGrid &grid, int col, int row) const;

private:
    int m_cols = 0;
    QStringList m_texts;
};

// Marks which cells of the first `blocks` blocks take typing and the clipboard commands:
// the measured specimen columns (number, height, masses or diameter, readings, flow,
// second mass in water) and the binder content, and with `typedTheory` the theoretical
// density of the average row (a sheet that stores it; typing only).  Labels, the merged empty cells,
// the computed columns (the cross-section area by caliper too) and the rest of every
// average row take neither, so nothing typed there is lost to the next calculation and
// pasting over a whole selection never overwrites what the sheet shows itself.
void MarkMarshallInputCells(platform::StringGrid &grid, int blocks, bool caliper, bool typedTheory);

// Writes the fields of a TImrsData into block `block`: the specimen columns 1, 3 to 8 and
// 14 to 19 and the average columns 8, 10 to 13, 15, 16, 18 and 19.  The binder content
// and the theoretical density are left to the caller.
void WriteMarshallBlock(platform::StringGrid &grid, int block, const document::TImrsData &data);
// Reads every mapped cell of the block into data, the binder content (column 2 of the
// middle row) and the theoretical density (column 9 of the average row) included.
void ReadMarshallBlock(const platform::StringGrid &grid, int block, document::TImrsData &data);

// The residual stability of two mean stabilities as the sheets and the report print it:
// the immersed mean over the standard mean in percent, one decimal; empty when a mean is
// empty or no number (platform::StoredNumberValue), the standard mean is not positive or
// the ratio is not.
QString ResidualStabilityText(const QString &standardMean, const QString &immersedMean);

// The test header of the density and Marshall sheets, as the boxes show it: Edit1 the
// binder density A, Edit2 the proving-ring factor B, Edit3 the blows, Edit4 the test
// temperature, ComboBox1 the tester, and SS2, the 3 x 3 temperature grid ("混合物温度",
// "設定温度" over "混合時", "締固め時"), named by their column and row
// ("混合物温度（締固め時）").  Each of the four temperatures is a number or a range with
// one bound open ("150_160", "150_", "_160"; temperatureCellKind), kept in its plain
// half-width form as the design stores it and the report prints it ("150～160",
// "150以上", "160以下").
class MarshallHeader {
public:
    MarshallHeader();

    QString Edit1;
    QString Edit2;
    QString Edit3;
    QString Edit4;
    QString ComboBox1;
    platform::StringGrid &SS2() { return m_ss2; }
    const platform::StringGrid &SS2() const { return m_ss2; }

    // What a cell of SS2 takes: the headings are text, the four temperatures numbers or
    // ranges with one bound open.
    static support::CellKind temperatureCellKind(int col, int row);

    // The binder density and the proving-ring factor the calculation takes: the box's
    // number as the stored value is read (platform::ReadStoredNumber, as the simulations
    // read it: "3.12E-2" is 0.0312), 0 when it is empty or holds no number.
    double A() const;
    double B() const;
    // Why the stabilities cannot be computed with the factor Edit2 shows (not set, no
    // number, not above 0), one sentence as the sheet tells the user; "" when B is a
    // factor.  The calculation then leaves every stability empty rather than computing
    // 0.00.
    QString factorProblem() const;
    // The same for the binder density Edit1 shows (not set, no number, not above 0): the
    // asphalt volume ratio, the voids in the mineral aggregate and the saturation then
    // stay empty.
    QString densityProblem() const;
    // The line under the header that tells what cannot be computed and why: the
    // problem of B, then that of A, each with what follows from it, then the sheet's own
    // note (setSheetNotice); "" when there is nothing to tell.
    QString notice() const;
    // What the sheet tells under its header besides the factors: the volume method it
    // follows, the cells it cannot read.
    void setSheetNotice(const QString &text) { m_sheetNotice = text; }
    // What "次へ＞" tells before it stores the first `blocks` blocks of `grid`: the
    // stabilities of readings that the grid holds empty without a usable B, the asphalt
    // volume ratios of blocks with a mean density and a binder content that it holds
    // empty without a usable A; "" when nothing is lost.
    QString storeWarning(const platform::StringGrid &grid, int blocks) const;
    // Where Edit1 and Edit2 come from, as the form says beside them: the binder's test
    // values (fresh binder or after mixing) and the plant.
    const QString &sourceA() const { return m_sourceA; }
    static QString sourceB();

    // Centres every cell of SS2 and writes its headings.
    void MakeSS2();
    // Empties the boxes and the four temperature cells, and writes SS2's headings.
    void Clear();

    // Fills the boxes from the design: the binder density and the proving-ring factor
    // (CopyFactorsToForm), Mrs_Simekatame, Mrs_SikenOndo ("60±1" when empty),
    // Mrs_Sikensya and the four temperatures.
    void CopyToForm(const document::TLumivex &doc);
    // Edit1 := the binder density (BinderDensityText), Edit2 := the plant's proving-ring
    // factor, as A() and B() then read them.  The design record keeps neither (they are
    // the binder's and the plant's), so no sheet takes them as typed: each fills them
    // again before it computes, and what it stores agrees with what a later showing
    // shows.  Returns whether a box changed.
    bool CopyFactorsToForm(const document::TLumivex &doc);
    // Stores blows, test temperature, tester and the four temperatures.  The binder
    // density and the proving-ring factor are not stored: they are the design's.
    void CopyFromForm(document::TIHaigoSekkei &rec) const;
    // Stores the four temperatures only.
    void CopyTemperaturesFromForm(document::TIHaigoSekkei &rec) const;

private:
    QString m_sourceA;
    QString m_sheetNotice;
    platform::StringGrid m_ss2{3, 3};
};

} // namespace zv::labtests
