#pragma once

#include <QString>

#include <functional>

namespace zv::platform {
class StringGrid;
}

// The number cells of the laboratory sheets' grids: how a cell is named to the user, and
// the one check of what the user types or pastes into them (support/typednumbers.h).
namespace zv::labtests {

// Whether a cell of a grid holds free text (a specimen's name, a heading the user may
// type over) rather than a number.
using TextCells = std::function<bool(int col, int row)>;
// The cell as the user finds it on the sheet.
using CellName = std::function<QString(int col, int row)>;

// The captions of the cell's column in the heading rows, then its row counted among the
// rows shown from the first row under the headings ("②容器+試料（3行目）").  Line breaks and blanks around
// the captions are dropped; a caption merged over several heading rows counts once.
QString headedCellName(const platform::StringGrid &grid, int col, int row);

// The caption of the cell's column in the grid's first row and the name its row has in
// column nameCol of rowNames (the grid itself, or a grid beside it whose rows it
// shares): "混合物温度（締固め時）".  Line breaks and blanks around both are dropped.
CellName headingAndRowName(const platform::StringGrid &grid, const platform::StringGrid &rowNames, int nameCol);

// Makes the grid check what is typed or pasted into its number cells: a text with a
// comma other than a thousands separator (on either side of a range "_") is refused with
// a message naming the cell (headedCellName unless the sheet names its cells itself),
// and the cell keeps what it held; a thousands-grouped text is stored without its
// commas ("1,319.9" as "1319.9"), as every reader of the sheets, strict or lenient,
// reads it.  The cells of textCells take any text as typed.
void checkNumberCells(platform::StringGrid &grid, TextCells textCells = {}, CellName cellName = {});

} // namespace zv::labtests
