#pragma once

#include <QString>
#include <QStringView>

#include <optional>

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

// A number stored as text: a value of a design, of a master file, of the settings or of
// a database column, as the program or a user wrote it, read as a number text (values
// that may carry a unit are read by ReadLenientNumber below):
//  - the text in half-width form (HalfWidthNumberText: "１．０３" is "1.03", "－1.5" is
//    "-1.5", blanks around dropped);
//  - no comma: a comma typed for the decimal point ("1,03", and "2,650", which would
//    read as 2650) is no number; only where the value is a mass that can reach a
//    thousand, StoredCommas::Thousands takes commas between groups of three digits of
//    the whole part, the first group not beginning with 0 ("1,319.9" is 1319.9; "1,03",
//    "0,985", "1319,9" stay no number);
//  - the rest a number text of TryStrToFloat ("1e3" is 1000).
// Empty: the text is empty or blank.  NoNumber: anything else that is no number ("abc",
// "-", "12.5 %", "1,03").  A plain number text reads exactly as TryStrToFloat reads it.
enum class StoredCommas { Refused, Thousands };
// A reading of a number text.  Its number is had only as an optional (number()), so a
// caller that works something out of it decides in the open what stands for a text that
// is empty or no number; nothing turns such a text into 0 by itself.
class StoredNumber {
public:
    enum class Kind { Empty, Number, NoNumber };
    StoredNumber() = default;
    static StoredNumber of(double value) { return StoredNumber(Kind::Number, value); }
    static StoredNumber noNumber() { return StoredNumber(Kind::NoNumber, 0); }
    Kind kind() const { return m_kind; }
    bool isNumber() const { return m_kind == Kind::Number; }
    bool isEmpty() const { return m_kind == Kind::Empty; }
    bool isNoNumber() const { return m_kind == Kind::NoNumber; }
    // The number; nothing when the text is empty or no number.
    std::optional<double> number() const { return isNumber() ? std::optional<double>(m_value) : std::nullopt; }

private:
    StoredNumber(Kind kind, double value) : m_kind(kind), m_value(value) {}
    Kind m_kind = Kind::Empty;
    double m_value = 0;
};
StoredNumber ReadStoredNumber(QStringView text, StoredCommas commas = StoredCommas::Refused);

// The value of a stored number text; std::nullopt when it is empty or no number.
std::optional<double> StoredNumberValue(QStringView text, StoredCommas commas = StoredCommas::Refused);

// ReadStoredNumber's value: 0 when the text is empty or no number.
double SafeStrToFloat(QStringView text);

// A number read from a text that may carry more than the number: a unit or a percent
// sign after it, thousands commas, a word before it.  The text is taken in half-width
// form; its characters "-", "." and "0" to "9" stay in their order and every other
// character is dropped ("12.5 %" is 12.5, "100.0 g" 100, " 1 回" 1, "-0.5 %" -0.5,
// "１２．５" 12.5, "$14" 14), except where that would make another number of the text:
//  - an exponent stays with its digits: "1e3" is 1000 (not 13), "1.5E-2 %" 0.015;
//  - commas must stand between groups of three digits of the whole part, the first
//    group not beginning with 0: "1,234.5" is 1234.5 and "2,650" 2650, but "1,03",
//    "0,985" and "1319,9" are no number;
//  - digits on both sides of a dropped character other than a blank are not joined:
//    "1.03 g/cm3", "5+3" and "12.5～13.0" are no number (not 1.033, 53, 12.513).
// Empty: the text is empty or blank.  NoNumber: what is kept reads as no number ("受皿",
// "-", "1-2").  A plain number text reads exactly as ReadStoredNumber reads it.
StoredNumber ReadLenientNumber(QStringView text);

// Text with the blanks around it (half-width, full-width, tabs) dropped and full-width
// digits, point, comma, plus and minus (and the minus sign "−") in their half-width
// forms; every other character as it is.  The normalisation of a number text typed on a
// Japanese keyboard or stored as typed.
QString HalfWidthNumberText(QStringView text);

// True when S (half-width, no blanks around) has no comma, or when its commas all stand
// between groups of three digits of its whole part: an optional sign, one to three
// digits, ",ddd" groups, an optional decimal part without commas.  With NoLeadingZero
// the first group may not begin with 0 ("0,985" is a decimal comma).
bool ThousandsGrouped(QStringView S, bool noLeadingZero);

// Reads a whole number: blanks around it, an optional sign and decimal digits, within
// the range of a 32-bit integer, or "$" and up to eight hexadecimal digits ("$ff" is
// 255, "$FFFFFFFF" is -1).  "$" alone or with other characters is refused.
bool TryStrToInt(QStringView text, int &value);

} // namespace zv::platform
