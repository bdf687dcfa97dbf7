#pragma once

#include <QString>
#include <QStringView>

// Numbers as text, the same on every machine: "." is the decimal separator whatever
// the system locale says, and no locale or C library conversion is involved.
namespace zv::platform {

// The text of Value by a format pattern:
//  - digit placeholders: "0" is a digit always shown, "#" a digit shown only when
//    significant; the placeholders after "." give the most decimals, the last "0"
//    after it the fewest ("0.00" two decimals, "0.0#" one or two, "##0.0" like "0.0",
//    "0000" at least four integer digits, "#.##" of 0.5 gives ".5");
//  - C style "%<width>.<decimals>f" ("%1.1f", "%1.2f"): that many decimals, padded
//    with blanks on the left to the width.
// Text before and after the number is copied.  A pattern without any placeholder gives
// the shortest text that reads back as Value.
// The value is rounded to the shown decimals on its shortest round-trip decimal form,
// an exact half away from zero (2.675 with "0.00" gives "2.68", 0.125 gives "0.13").
// A result that shows only zeros has no minus sign.  A value that is not finite gives "".
QString FormatFloat(const QString &pattern, double value);

// Reads a number text: blanks around it, an optional sign, digits with an optional
// "." (at least one digit), an optional exponent ("e" or "E", an optional sign, digits).
// Anything else ("1,234", "inf", "nan", "0x10", "１２") and values too large for a
// double are refused.  A value too small for a double reads as 0.
bool TryStrToFloat(QStringView text, double &value);

// TryStrToFloat, or 0 when the text is not a number text.
double SafeStrToFloat(QStringView text);

// Reads a whole number: blanks around it, an optional sign and decimal digits, within
// the range of a 32-bit integer, or "$" and up to eight hexadecimal digits ("$ff" is
// 255, "$FFFFFFFF" is -1).  "$" alone or with other characters is refused.
bool TryStrToInt(QStringView text, int &value);

} // namespace zv::platform
