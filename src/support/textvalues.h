#pragma once

#include "platform/datetime.h"
#include "platform/numberformat.h"

#include <QString>
#include <QStringList>

// Values as text: lenient conversions of the texts of grids, boxes and documents into
// numbers and dates, the program's rounding rule, range texts with open bounds, random
// values inside a range, and splitting texts at separators.  None of them raises.
namespace zv::support {

using platform::DateTime;
using platform::FormatFloat;
using platform::SafeStrToFloat;

// Stands for a missing bound of a range: +OpenBound upper, -OpenBound lower.
constexpr double OpenBound = 1.0E12;

// --- lenient conversions (0 for an empty or malformed text) ---
// A number stored as text is read in one of two ways, each routine always the same way
// and every one taking full-width digits:
//  - as a number text (platform::ReadStoredNumber): SafeStrToFloat, StrToRoundNum, the
//    range readers; "12.5 %", "1,234.5" and "1,03" are no number;
//  - leniently (platform::ReadLenientNumber): CleanStrToFloat, for values that may carry
//    a unit, a percent sign or thousands commas ("12.5 %" is 12.5, "1,234.5" 1234.5,
//    "1e3" 1000; "1,03" is no number).
// The routines give the value, or 0 for an empty text or one that is no number.  A
// calculation reads its values with ReadStoredNumber, StoredNumberValue or
// ReadLenientNumber instead (a StoredNumber gives its number only as an optional) and
// tells the user; these routines stay only where their 0 is meant, each calling file
// listed with its reason in docs/numbers.md (a test keeps the list whole).
// SafeStrToFloat (platform/numberformat.h): the number text's value, else 0.
using platform::ReadLenientNumber;
using platform::ReadStoredNumber;
using platform::StoredCommas;
using platform::StoredNumber;
using platform::StoredNumberValue;
// A whole number (blanks around, optional sign, decimal digits, 32-bit range; full-width
// digits taken), else 0.
int SafeStrToInt(const QString &S);
// ReadLenientNumber's value: a unit or a percent sign after the number ignored, thousands
// commas dropped; 0 when the text is blank or holds no number ("受皿").
double CleanStrToFloat(const QString &S);
// --- stored values that are no number ---
// True when a calculation cannot take Text for a number: it is neither empty, nor a
// number (ReadStoredNumber), nor the lone "-" (or "－") that tables show for "no value".
// Commas as for ReadStoredNumber.
bool IsUnreadableNumber(const QString &text, StoredCommas commas = StoredCommas::Refused);
// True when a cell of a laboratory sheet holds a text that is no number
// (ReadStoredNumber with Commas), the lone "-" included: on the sheets "-" is a value
// that is no number like any other, named, and what follows from it keeps what it holds;
// only an empty cell is no value.  (IsUnreadableNumber, for the design's other values,
// takes "-" for the "no value" its tables show.)
bool SheetCellHoldsNoNumber(const QString &text, StoredCommas commas = StoredCommas::Refused);
// One value in the message below: what it is, as the user finds it ("アスファルト「ストアス」
// の密度"), and its text in brackets.
QString UnreadableValue(const QString &what, const QString &text);
// The message telling the user that a calculation did not use Values (UnreadableValue
// items, each on a line of its own) because they are no number; "" when there is none.
QString UnreadableValuesMessage(const QStringList &values);

// S as a fixed-point number of ten-thousandths (a 64-bit integer): S read as a stored
// number, rounded to four decimals on its decimal digits (a half to the even neighbour:
// "2.34565" gives 23456, "2.34575" 23458); 0 when S is no number or too large.
// "2.345678" gives 23457.
qint64 StrToRoundNum(const QString &S);
// True only for exactly "True" or "TRUE".
bool IsTrueStr(const QString &S);

// --- rounding ---
// X rounded to Keta decimals (callers use 0 to 4).  The sign is taken off and put back.
// With the setting "RoundON" exactly "TRUE" a tie goes to the even neighbour; otherwise
// halves go away from zero, and a fraction from 0.49995 of the last kept unit upwards
// also goes up.  A zero result is +0; a value that is not finite gives 0.
double RoundKeta(int Keta, double X);

// --- dates (0 is no date) ---
// 0 when S is blank or no date in the short date format ("yyyy/MM/dd").
DateTime SafeStrToDate(const QString &S);
bool IsDateStr(const QString &S);
QString HyphenToSlash(const QString &S);
// Like SafeStrToDate, with "-" taken as "/".
DateTime SafeStrToDate2(const QString &S);
// "2024年(令和6年)5月1日": western year, era and era year, month and day without
// leading zeros.  The first year of an era is "1".
QString DateToWarekiStr(DateTime D);
// The weekday as one kanji, "日" for Sunday to "土" for Saturday.
QString GetYoubiStr(DateTime D);

// --- range texts: a lower text, "_" and an upper text, in either order ---
// The stored number S, or +OpenBound when S is none.
double RangeStrToFloat(const QString &S);
// The larger side; +OpenBound when open.  A side that is no number reads +OpenBound.
double GetRangeUpper(const QString &S);
// The smaller side; -OpenBound when open.  A side that is no number reads +OpenBound
// (so a number on the other side wins).
double GetRangeLower(const QString &S);
// lower + r × (upper − lower), r uniform in [0, 1) from platform::randomSource().
double RandomInRange(const QString &S);
// The simple reading: without a text before "_" the number after it (or S itself),
// drawn from nothing; otherwise uniform between the two sides, an empty or non-numeric
// side counting as 0.
double RandomInRangeStr(const QString &S);

// --- texts ---
// Field N (from 1) of S cut at every Sep (k separators give k + 1 fields, empty ones
// included); "" when there is no field N (also for N < 1).  An empty Sep does not cut.
QString GetItemStr(const QString &S, const QString &Sep, int N);
// S before the first Sep; "" when Sep does not occur.
QString GetStrBefore(const QString &S, const QString &Sep);
// S from the second character of the first Sep on; all of S when Sep does not occur.
QString GetStrAfter(const QString &S, const QString &Sep);
// The first Units UTF-16 units of S at most, cut before a surrogate pair rather than
// through it, so that no half character is left (S itself when it is no longer).
QString LeftChars(const QString &S, qsizetype Units);
// A text of a program file's version information.  Only the running program has one:
// "FileVersion" is the application's version; anything else gives "".
QString GetVerInfoValue(const QString &FileName, const QString &Key);

} // namespace zv::support
