#pragma once

#include <QString>
#include <QStringView>

#include <functional>

namespace zv::platform {
class StringGrid;
}

// Numbers typed into the cells of the laboratory sheets.  A comma is taken only as the
// thousands separator ("1,319.9"): one typed for a decimal point ("1319,9", next to "."
// on a Japanese keyboard) would otherwise be dropped by the lenient readers and the
// sheet would go on with a value ten or a hundred times too large, or read as 0 by the
// strict ones.  Such a text is refused when typed, naming the cell, and read as no
// number where it still turns up; a thousands comma is taken and the cell keeps the
// number without it, so every reader of the cell, strict or lenient, reads the value.
namespace zv::support {

// True when S has no comma, or when its commas all stand between groups of three digits
// of its whole part: blanks around, an optional sign, one to three digits, then ",ddd"
// groups, then an optional decimal part without commas ("1,234,567.25", "-12,345").
// "1319,9", "1,5", "1,3199", ",123", "1,234,5" and "1.234,5" are false.
bool CommasGroupThousands(QStringView S);

// S without its thousands commas when CommasGroupThousands(S); otherwise S as it is.
QString WithoutThousandsCommas(const QString &S);

// The message refusing a typed text that CommasGroupThousands refuses, naming the cell
// as the user sees it (e.g. "②容器+試料 3行目"); "" when the text is taken.
QString MisplacedCommaMessage(const QString &S, const QString &cellName);

// The text typed into a number cell as the cell keeps it.  Each side of a range text
// ("1,200_1,300": the sides between "_") is taken on its own: false, and the text left as
// it is, when a comma of a side is no thousands separator; otherwise true with the
// thousands commas taken out of every side ("1200_1300").  A text without a comma is
// taken as it is.
bool TakeTypedNumber(QString &text);

// Makes the grid check the texts typed and pasted into its number cells
// (platform::StringGrid::setInputCheck): a text TakeTypedNumber refuses is refused with
// MisplacedCommaMessage, the cell named by cellName(col, row); any other is stored as
// TakeTypedNumber leaves it.  The cells for which isTextCell(col, row) holds (names,
// remarks, headings a sheet lets the user type over) take any text as typed; without
// isTextCell every cell is a number cell.
void CheckTypedNumbers(platform::StringGrid &grid, std::function<QString(int col, int row)> cellName,
                       std::function<bool(int col, int row)> isTextCell = {});

} // namespace zv::support
