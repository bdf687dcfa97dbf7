#pragma once

#include "support/typednumbers.h"

#include <QString>

#include <functional>

namespace zv::platform {
class StringGrid;
}

// The number cells of the laboratory sheets' grids: how a cell is named to the user, and
// the one check of what the user types or pastes into them (support/typednumbers.h).
namespace zv::labtests {

// What a cell of a grid takes: free text (a specimen's name, a heading the user may type
// over), a number whose values stay below a thousand (binder contents, densities,
// percentages, temperatures, stabilities, flow values, coefficients: no comma at all),
// a mass that can reach a thousand grams (a thousands comma taken), or, in the
// simulations' settings grids, the range a value is drawn from ("97_99", or "99" alone).
using CellKinds = std::function<support::CellKind(int col, int row)>;
// The cell as the user finds it on the sheet.
using CellName = std::function<QString(int col, int row)>;

// The captions of the cell's column in the heading rows, then its row counted among the
// rows shown from the first row under the headings ("②容器+試料（3行目）").  Line breaks and blanks around
// the captions are dropped; a caption merged over several heading rows counts once.
QString headedCellName(const platform::StringGrid &grid, int col, int row);
// The captions of the column alone, as headedCellName joins them ("②容器+試料").
QString headedCaption(const platform::StringGrid &grid, int col);

// The caption of the cell's column in the grid's first row and the name its row has in
// column nameCol of rowNames (the grid itself, or a grid beside it whose rows it
// shares): "混合物温度（締固め時）".  Line breaks and blanks around both are dropped.
CellName headingAndRowName(const platform::StringGrid &grid, const platform::StringGrid &rowNames, int nameCol);

// Makes the grid check what is typed or pasted into its number cells by the rule of
// support/typednumbers.h: a text that is no number (a range mark "_" included: only
// range cells hold ranges), or has a comma where the cell takes none or one that is no
// thousands separator, is refused with a message naming the cell (headedCellName unless
// the sheet names its cells itself), and the cell keeps what it held; a number is stored
// in its plain half-width form ("１２．５" as "12.5", "1,319.9" as "1319.9"), as every
// reader of the sheets, strict or lenient, reads it.  cellKinds tells each cell's kind;
// without it every cell is a number without commas.
void checkNumberCells(platform::StringGrid &grid, CellKinds cellKinds = {}, CellName cellName = {});

// What a simulation's "実行" reads: every shown cell that takes typing, row by row,
// taken by the rule of its kind as if it had been typed (cellKinds and cellName as for
// checkNumberCells).  The cells filled from a settings file are not checked as they are
// loaded (a file stays readable whatever an earlier version wrote in it), so an open
// range "1000_", which would draw values of the order of 1.0E12, reaches the grid; the
// first cell refused throws platform::Error naming it, and nothing is changed.  When
// every cell is taken, each is written in its plain form, so that what "実行" draws from
// is what it accepted: "1,000_1,100" and "１０００＿１１００" become "1000_1100", which the
// range readers read (a thousands comma or a full-width "＿" would otherwise be read as
// no number, and a mass drawn as 0).
void takeCellsAsTyped(platform::StringGrid &grid, const CellKinds &cellKinds = {}, const CellName &cellName = {});

// A cell kind: a mass when Mass, else a number without commas.
inline support::CellKind numberKind(bool mass)
{
    return mass ? support::CellKind::NumberWithThousands : support::CellKind::Number;
}

// A range cell of a simulation's settings grid, both bounds given or one value
// (support::RangeBounds::Both): of masses when Mass, else without commas.
inline support::CellKind rangeKind(bool mass)
{
    return mass ? support::CellKind::RangeWithThousands : support::CellKind::Range;
}

} // namespace zv::labtests
