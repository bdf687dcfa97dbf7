#pragma once

#include <QString>

namespace zv::platform {
class StringGrid;
}

// The number cells of the laboratory sheets' grids: how a cell is named to the user and
// the refusal of texts whose comma is no thousands separator (support/typednumbers.h).
namespace zv::labtests {

// The cell as the user finds it on the sheet: the captions of its column in the heading
// rows, then the row's label of column 0 ("②容器+試料（3行目）").  Line breaks and blanks
// around the captions are dropped; a caption merged over several heading rows counts once.
QString headedCellName(const platform::StringGrid &grid, int col, int row);

// Makes the grid refuse a typed or pasted text with a comma other than a thousands
// separator, with a message naming the cell by headedCellName.
void refuseMisplacedCommas(platform::StringGrid &grid);

} // namespace zv::labtests
