/*
 * Turns day counts, typed text and date patterns into dates and back. Day counts and QDate meet
 * through Julian day numbers, shifted by a fixed day zero. Formatting first turns the value into a
 * date, then walks the pattern and looks up the era at most once, when a pattern letter asks for
 * it. Parsing works on its own and depends on the current year for short input.
 */
#include "platform/datetime.h"

#include <cmath>

namespace zv::platform {

namespace {

const qint64 kDayZero = QDate(1899, 12, 30).toJulianDay();
const qint64 kFirstDay = QDate(1, 1, 1).toJulianDay();
const qint64 kLastDay = QDate(9999, 12, 31).toJulianDay();

// The first day of an era; the era lasts until the day before the next newer entry starts.
struct EraStart {
    int year, month, day;
    const char16_t *name;
};

// Newest first.
const EraStart kEras[] = {
    {2019, 5, 1, u"令和"},  {1989, 1, 8, u"平成"}, {1926, 12, 25, u"昭和"},
    {1912, 7, 30, u"大正"}, {1868, 9, 8, u"明治"},
};

// Indexed with dayOfWeek() - 1, so Monday has to stay first.
const char16_t *const kWeekdays[] = {u"月", u"火", u"水", u"木", u"金", u"土", u"日"}; // Qt: 1 = Monday

QString twoDigits(int v)
{
    return QString::number(v).rightJustified(2, QLatin1Char('0'));
}

} // namespace

// Truncation goes towards zero, so -1.25 is day -1, 1899-12-29. The value 0 gives the valid date
// 1899-12-30, not an invalid one.
QDate dateOf(DateTime value)
{
    if (!std::isfinite(value))
        return QDate();
    // The range is checked while the value is still a double, because casting one too large for
    // qint64 is undefined.
    const double day = std::trunc(value) + double(kDayZero);
    if (day < double(kFirstDay) || day > double(kLastDay))
        return QDate();
    return QDate::fromJulianDay(qint64(day));
}

DateTime dateTimeOf(const QDate &date)
{
    return date.isValid() ? double(date.toJulianDay() - kDayZero) : 0.0;
}

// Leaves `date` untouched when it returns false.
bool tryParseShortDate(QStringView text, QDate &date)
{
    int numbers[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    int count = 0;
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto skipBlanks = [&] {
        while (i < n && text[i] == QLatin1Char(' '))
            ++i;
    };
    while (true) {
        skipBlanks();
        // A third "/" ends here, before count could index past the three-element arrays.
        if (count == 3)
            return false;
        while (i < n && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9')) {
            if (digits[count] >= 4)
                return false;
            numbers[count] = numbers[count] * 10 + (text[i].unicode() - u'0');
            ++digits[count];
            ++i;
        }
        // Rejects empty text and an empty part, as in "2024//5" or "2024/5/".
        if (digits[count] == 0)
            return false;
        ++count;
        skipBlanks();
        if (i == n)
            break;
        if (text[i] != QLatin1Char('/'))
            return false;
        ++i;
    }
    const int currentYear = QDate::currentDate().year();
    int year = currentYear, month = 0, day = 0;
    if (count == 3) {
        year = numbers[0];
        month = numbers[1];
        day = numbers[2];
        // Digits typed decide, not the value: "0024" is the year 24, while "24" gets a century.
        // With 2025 as the current year the window starts at 1975 and the base is 1900: 75 becomes
        // 1975, and 74 gives 1974, which is before the window, so 2074.
        if (digits[0] <= 2) {
            // The century that puts the year from 50 years before the current one up
            // to 49 years after it.
            const int windowStart = currentYear - 50;
            year += windowStart / 100 * 100;
            if (year < windowStart)
                year += 100;
        }
    } else if (count == 2) {
        month = numbers[0];
        day = numbers[1];
    } else {
        return false;
    }
    if (year < 1 || !QDate::isValid(year, month, day))
        return false;
    date = QDate(year, month, day);
    return true;
}

// The first start not after the date wins, which relies on the newest-first table. 2019-04-30
// falls to 平成 with year 2019 - 1989 + 1 = 31, and the next day is 令和 1.
Era eraOf(const QDate &date)
{
    for (const EraStart &e : kEras) {
        const QDate start(e.year, e.month, e.day);
        if (date >= start)
            return Era{QString::fromUtf16(e.name), date.year() - e.year + 1};
    }
    return Era{QString(), date.year()};
}

QString formatDate(const QString &pattern, DateTime value)
{
    const QDate date = dateOf(value);
    if (!date.isValid())
        return QString();
    QString out;
    const qsizetype n = pattern.size();
    Era era;
    bool eraKnown = false;
    auto needEra = [&] {
        if (!eraKnown)
            era = eraOf(date);
        eraKnown = true;
    };
    for (qsizetype i = 0; i < n;) {
        const QChar c = pattern[i];
        const char16_t lower = c.toLower().unicode();
        // A run is the same letter repeated in either case, so "Yyyy" counts as four; its length
        // selects the form.
        qsizetype run = 1;
        while (i + run < n && pattern[i + run].toLower() == c.toLower())
            ++run;
        switch (lower) {
        case u'y':
            out += run <= 2 ? twoDigits(date.year() % 100) : QString::number(date.year()).rightJustified(4, u'0');
            break;
        case u'm':
            if (run >= 3)
                out += QString::number(date.month()) + QStringLiteral("月");
            else
                out += run == 2 ? twoDigits(date.month()) : QString::number(date.month());
            break;
        case u'd':
            if (run >= 4)
                out += QString::fromUtf16(kWeekdays[date.dayOfWeek() - 1]) + QStringLiteral("曜日");
            else if (run == 3)
                out += QString::fromUtf16(kWeekdays[date.dayOfWeek() - 1]);
            else
                out += run == 2 ? twoDigits(date.day()) : QString::number(date.day());
            break;
        case u'g':
            needEra();
            out += era.name;
            break;
        case u'e':
            needEra();
            out += run >= 2 ? twoDigits(era.year) : QString::number(era.year);
            break;
        case u'"':
        case u'\'': {
            // Only the same kind of quote closes the text, so a double-quoted part may hold single
            // quotes. Without a closing quote, the rest of the pattern is copied.
            const qsizetype close = pattern.indexOf(c, i + 1);
            const qsizetype end = close < 0 ? n : close;
            out += QStringView(pattern).sliced(i + 1, end - i - 1);
            // Replaces the counted run so that the loop continues after the closing quote, or at
            // the end of the pattern.
            run = (close < 0 ? n : close + 1) - i;
            break;
        }
        default:
            out += QStringView(pattern).sliced(i, run);
        }
        i += run;
    }
    return out;
}

} // namespace zv::platform
