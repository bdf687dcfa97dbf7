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
// sheet would go on with a value ten or a hundred times too large.  Such a text is
// refused when typed, naming the cell, and read as no number where it still turns up.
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

// Makes the grid refuse typed and pasted texts whose commas are not thousands separators
// (platform::StringGrid::setInputCheck) with MisplacedCommaMessage, the cell named by
// cellName(col, row).
void RefuseMisplacedCommas(platform::StringGrid &grid, std::function<QString(int col, int row)> cellName);

} // namespace zv::support
