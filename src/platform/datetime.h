#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

// Dates as the program keeps them: a double counting days since 1899-12-30 (its
// fraction is the time of day), 0 meaning "no date".  Dates as text follow one fixed
// Japanese locale, whatever the system's: short date "yyyy/MM/dd", Japanese eras
// from an era table of our own.
namespace zv::platform {

using DateTime = double;

// The date of a day count (its fraction ignored); an invalid QDate for a value that is
// not finite or lies outside the years 1 to 9999.
QDate dateOf(DateTime value);
// The day count of a date; 0 for an invalid date.
DateTime dateTimeOf(const QDate &date);

// Reads a date in the short date format: year, month and day separated by "/", blanks
// around allowed.  A year of one or two digits is taken as the year within 50 years
// before or 49 after the current one; two numbers are month and day of the current year.
bool tryParseShortDate(QStringView text, QDate &date);

struct Era {
    QString name; // "令和"
    int year = 0; // 1 in the era's first year
};

// The Japanese era of a date: 明治 (from 1868-09-08), 大正 (1912-07-30), 昭和
// (1926-12-25), 平成 (1989-01-08), 令和 (2019-05-01).  Before 明治: no name, the
// western year.
Era eraOf(const QDate &date);

// The date by a date pattern: "yyyy" (four digits), "yy" (two digits), "m", "mm",
// "mmm"/"mmmm" (the month number followed by "月"), "d", "dd", "ddd"/"dddd" (the
// weekday's kanji followed by "曜日" for "dddd"), "g"/"gg"/"ggg" (the era name),
// "e" (the era year), "ee" (two digits); "/" is the date separator "/"; text between
// double or single quotes and every other character is copied.  A value that is not
// a date gives "".
QString formatDate(const QString &pattern, DateTime value);

} // namespace zv::platform
