#pragma once

#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

namespace zv::platform {
class StringGrid;
}

// Numbers the user types or pastes, one rule for every number box and number cell.
//
// - Full-width digits, point, comma, plus and minus ("１２．５", "－３") are taken as their
//   half-width forms: a Japanese keyboard with the input method on types them.
// - Blanks around the text (half-width, full-width, tabs) are dropped.
// - A comma is taken only as the thousands separator, and only where the value can reach
//   a thousand (masses, batch weights; `Commas::Thousands`): between groups of three
//   digits whose first group does not begin with 0 ("1,319.9", "12,000").  One typed for
//   a decimal point ("1319,9", "0,985", next to "." on a Japanese keyboard) would
//   otherwise be dropped by a lenient reader and the value become ten to a thousand
//   times too large.  Where values stay below a thousand (binder contents, densities,
//   percentages, ratios, temperatures, coefficients; `Commas::Refused`) every comma is
//   refused: "4,500" is no binder content.
// - What is left must be a plain decimal number: an optional sign, digits with at most
//   one point ("12.5", "-3", ".5", "5.").  "12.5.3", "12..5", "1e3", "abc" are refused.
// - "-" alone is refused as well: a value the user has not got is left empty, and an
//   empty text means "no value".
// A refused text is not taken: a grid cell keeps what it held, a box's value is not
// used, and the user is told which box or cell, as the form shows it, held what.
namespace zv::support {

// Whether the input's values can reach a thousand and so may be written with thousands
// commas.
enum class Commas { Refused, Thousands };

struct TypedNumber {
    enum class Kind { Empty, Number, Refused };
    Kind kind = Kind::Empty;
    // Number: the plain half-width text the input keeps ("1319.9", "-12.5");
    // Empty: ""; Refused: the text as typed.
    QString text;
    // Number: the value.
    double value = 0;
    // Refused: why, as the second line of the message.
    QString reason;

    bool isNumber() const { return kind == Kind::Number; }
    bool isEmpty() const { return kind == Kind::Empty; }
    bool isRefused() const { return kind == Kind::Refused; }
};

// Reads one typed number by the rule above.
TypedNumber ReadTypedNumber(QStringView typed, Commas commas);

// The message refusing Typed, naming the input as the user finds it on the form
// ("目標空隙率", "②容器+試料（3行目）"); "" when the text is taken (a number, or empty).
// Undone says that the input went back to what it held ("…入力を取り消しました。"), as
// grid cells and boxes checked when they are left do; otherwise the message says only
// that the text cannot be read.
QString TypedNumberMessage(const QString &typed, const QString &inputName, Commas commas, bool undone = true);

// The value of a box: std::nullopt when it is empty; a platform::Error with
// TypedNumberMessage (not undone) when the text is refused.
std::optional<double> TypedNumberOf(const QString &typed, const QString &inputName, Commas commas);

// The value of a box that must hold one: as TypedNumberOf, and an empty box counts as
// Fallback.
double TypedNumberOr(const QString &typed, const QString &inputName, Commas commas, double fallback);

// The text a box keeps for Typed: the plain half-width number ("１２．５" as "12.5"),
// or "" when it is empty; a platform::Error with TypedNumberMessage (not undone) when
// the text is refused.  For boxes whose text is stored as it is read.
QString TypedNumberText(const QString &typed, const QString &inputName, Commas commas = Commas::Refused);
// The text a step stores from a box that showed `stored`: `stored` as it is when the box
// still holds it (an older file's "5.0 %" is named where a calculation reads it, and is
// no reason to hold the user at a step), else TypedNumberText of what was typed.
QString TypedOrStoredText(const QString &box, const QString &stored, const QString &inputName,
                          Commas commas = Commas::Refused);

// The text a number input keeps for a number that comes from elsewhere (an import from
// another database, a legacy file): its plain half-width form as ReadTypedNumber gives it
// ("１．０３" as "1.03", "1,319.9" as "1319.9" where Commas allows thousands commas, " 5 "
// as "5"), so that an imported value is stored as one typed into the form is.  A text the
// rule does not take (empty, "1e3", "1,03", "abc", a range) is kept as it is: nothing is
// lost, and its reader reads it as any stored text (support/textvalues.h).
QString ImportedNumberText(const QString &text, Commas commas);

// A count the user types (a number of specimens): a whole number from Min to Max, typed
// by the rule above without commas.  The message refusing Typed ("" when it is such a
// number or empty): TypedNumberMessage's for a text that is no number, else one saying
// that the input takes a whole number from Min to Max; Undone as for TypedNumberMessage.
QString TypedCountMessage(const QString &typed, const QString &inputName, int min, int max, bool undone = true);
// The count of a box: std::nullopt when it is empty; a platform::Error with
// TypedCountMessage (not undone) when it is refused.
std::optional<int> TypedCountOf(const QString &typed, const QString &inputName, int min, int max);

// True when S has no comma, or when its commas all stand between groups of three digits
// of its whole part: blanks around, an optional sign, one to three digits, then ",ddd"
// groups, then an optional decimal part without commas ("1,234,567.25", "-12,345").
// "1319,9", "1,5", "1,3199", ",123", "1,234,5" and "1.234,5" are false.  Used by readers
// of texts already stored, which must not read a misplaced comma leniently.
bool CommasGroupThousands(QStringView S);

// Each side of a text cut at "_" (typed half- or full-width "＿") read on its own by
// ReadTypedNumber: false, and the text left as it is, when a side is refused; otherwise
// true with every side in its plain form ("1,200_1,300" as "1200_1300"; an empty side
// stays empty).  It takes any number of sides and open ones ("1_2_3", "_"): callers that
// keep ranges read them with TakeTypedRange, which also checks their shape; a number
// alone is read with ReadTypedNumber.
bool TakeTypedNumber(QString &text, Commas commas);

// Ranges the user types: a lower bound, "_" (typed half- or full-width "＿") and an upper
// bound, either of them the larger ("97_99", "99_97"), or one value alone ("99"); each
// bound is a number by the rule above.  Which bounds a range must have:
enum class RangeBounds {
    // Both: a value is drawn between them ("97_99"), or is the one value ("99").  "97_"
    // and "_99" would draw from an open bound, of the order of 1.0E12.
    Both,
    // One may be left open: a limit of a standard, "11_" at least 11, "_35" at most 35.
    OneMayBeOpen,
};

struct TypedRange {
    enum class Kind { Empty, Taken, Refused };
    Kind kind = Kind::Empty;
    // Taken: the plain half-width text the input keeps ("1200_1300", "_35", "99");
    // Empty: ""; Refused: the text as typed.
    QString text;
    // Refused: why, as the second line of the message.
    QString reason;

    bool isTaken() const { return kind == Kind::Taken; }
    bool isEmpty() const { return kind == Kind::Empty; }
    bool isRefused() const { return kind == Kind::Refused; }
};

// Reads one typed range by the rule above.  Refused: a bound the number rule refuses, a
// second "_" ("1_2_3"), "_" alone, and an open bound where Bounds asks for both.  A
// tolerance written "170±5" is refused with the range it stands for as the reason's
// example ("165_175").
TypedRange ReadTypedRange(QStringView typed, Commas commas, RangeBounds bounds);

// The message refusing Typed as a range, naming the input ("" when the text is taken or
// empty); Undone as for TypedNumberMessage.
QString TypedRangeMessage(const QString &typed, const QString &inputName, Commas commas, RangeBounds bounds,
                          bool undone = true);

// The text a box keeps for the range Typed, in its plain form, or "" when it is empty; a
// platform::Error with TypedRangeMessage (not undone) when the text is refused.
QString TypedRangeText(const QString &typed, const QString &inputName, Commas commas, RangeBounds bounds);

// The range typed into Text as the input keeps it: false, and Text left as it is, when
// ReadTypedRange refuses it; otherwise true with Text in its plain form.
bool TakeTypedRange(QString &text, Commas commas, RangeBounds bounds);

// Which cells of a grid take what: free text as typed, a number, or a range (its bounds
// both given, or one of them open), each with or without thousands commas.  A number
// cell refuses the range mark: "512_3", typed for 512.3 ("_" is near "." on a Japanese
// keyboard), would be read as 0 or as 5123.
enum class CellKind {
    Text,
    Number,
    NumberWithThousands,
    Range,                 // RangeBounds::Both
    RangeWithThousands,    //
    OpenRange,             // RangeBounds::OneMayBeOpen
    OpenRangeWithThousands //
};

// One cell's text read by the rule of its kind: "" when it is taken, Text then in its
// plain form; otherwise the message refusing it (TypedNumberMessage or
// TypedRangeMessage, the cell named by cellName(), Undone as there), Text left as it is.
QString TakeTypedCell(QString &text, CellKind kind, const std::function<QString()> &cellName, bool undone = true);

// Makes the grid check the texts typed and pasted into its number and range cells
// (platform::StringGrid::setInputCheck): a text the rule of the cell's kind refuses is
// refused with TypedNumberMessage or TypedRangeMessage, the cell named by
// cellName(col, row); any other is stored in its plain form.  cellKind(col, row) tells
// each cell's kind; without it every cell is a number cell without thousands commas.
void CheckTypedNumbers(platform::StringGrid &grid, std::function<QString(int col, int row)> cellName,
                       std::function<CellKind(int col, int row)> cellKind = {});

} // namespace zv::support
