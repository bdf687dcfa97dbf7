/*
 * Checks the conversion between day numbers held as doubles and calendar dates, the reading of
 * typed dates, Japanese era years, date patterns and the random source. Most tests walk a table of
 * inputs with expected results and name the failing input in the message. Era years are checked
 * twice: by hand at the days where eras change, and against ICU over the whole range. The tests
 * pass nothing to each other; only the random source is swapped globally, and a scope undoes that.
 */
#include "platform/datetime.h"
#include "platform/randomsource.h"

#include <unicode/calendar.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using namespace zv::platform;

// Day 0 is 1899-12-30 and the fraction is the time of day. It is cut toward zero, also below zero:
// -1.5 becomes -1, which is 1899-12-29, not the 28th.
TEST(DateTime, CountsDaysFrom18991230)
{
    const struct {
        double value;
        QDate date;
    } cases[] = {
        {0, QDate(1899, 12, 30)},       {2, QDate(1900, 1, 1)},        {-1, QDate(1899, 12, 29)},
        {45413, QDate(2024, 5, 1)},     {45413.75, QDate(2024, 5, 1)}, {-1.5, QDate(1899, 12, 29)},
        {2958465, QDate(9999, 12, 31)},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(dateOf(c.value), c.date) << c.value;
        EXPECT_EQ(dateTimeOf(c.date), std::trunc(c.value)) << c.value;
    }
    // 2958465 is 9999-12-31, the last day accepted, so the next number already gives an invalid
    // date, as do NaN and infinity.
    EXPECT_FALSE(dateOf(2958466).isValid());
    EXPECT_FALSE(dateOf(NAN).isValid());
    EXPECT_FALSE(dateOf(INFINITY).isValid());
    // An invalid date gives 0.0, the same number as 1899-12-30, so a caller that must tell them
    // apart has to test the date first.
    EXPECT_EQ(dateTimeOf(QDate()), 0.0);
}

TEST(DateTime, ReadsShortDates)
{
    const int thisYear = QDate::currentDate().year();
    // An invalid QDate in the table means the text must be refused.
    const struct {
        const char16_t *text;
        QDate date;
    } cases[] = {
        {u"2024/05/01", QDate(2024, 5, 1)},
        {u" 2024/5/1 ", QDate(2024, 5, 1)},
        {u"2024 / 5 / 1", QDate(2024, 5, 1)},
        {u"2024/02/29", QDate(2024, 2, 29)},
        {u"5/1", QDate(thisYear, 5, 1)},
        {u"2023/02/29", QDate()},
        {u"2024/13/01", QDate()},
        {u"2024/00/10", QDate()},
        {u"2024-05-01", QDate()},
        {u"2024/05/01/", QDate()},
        {u"2024/5", QDate()},
        {u"12345/1/1", QDate()},
        {u"0000/1/1", QDate()},
        {u"2024/05/01 10:00", QDate()},
        {u"", QDate()},
        {u"令和6/5/1", QDate()},
        {u"２０２４/5/1", QDate()},
    };
    for (const auto &c : cases) {
        QDate d;
        const bool ok = tryParseShortDate(c.text, d);
        EXPECT_EQ(ok, c.date.isValid()) << QString::fromUtf16(c.text).toStdString();
        // The output date is compared only after a success; what a refusal leaves in it is not
        // laid down here.
        if (ok) {
            EXPECT_EQ(d, c.date) << QString::fromUtf16(c.text).toStdString();
        }
    }
    // Two-digit years stay near the current year.
    QDate d;
    ASSERT_TRUE(tryParseShortDate(u"24/5/1", d));
    EXPECT_LE(std::abs(d.year() - thisYear), 50);
    EXPECT_EQ(d.year() % 100, 24);
    // Every two-digit year lands in the hundred years from 50 before the current year
    // to 49 after it ("95" is 1995 in 2026, not 2095).
    for (int yy = 0; yy < 100; ++yy) {
        // Padding keeps two digits, so 7 is read as "07/5/1".
        const QString text = QString::number(yy).rightJustified(2, QLatin1Char('0')) + QStringLiteral("/5/1");
        ASSERT_TRUE(tryParseShortDate(text, d)) << text.toStdString();
        EXPECT_EQ(d.year() % 100, yy) << text.toStdString();
        // The window holds exactly one hundred years, so each ending fits once: with 2026 as the
        // current year it runs from 1976 to 2075, and "75" gives 2075 while "76" gives 1976.
        EXPECT_GE(d.year(), thisYear - 50) << text.toStdString();
        EXPECT_LE(d.year(), thisYear + 49) << text.toStdString();
    }
}

// Dates come in pairs on both sides of a change. The first era year runs from the change to the
// end of that calendar year, so year = calendar year - starting year + 1: 1989-01-07 gives 1989 -
// 1926 + 1 = 64, and the next day is year 1 of the new era.
TEST(DateTime, ErasChangeOnTheirFirstDay)
{
    const struct {
        QDate date;
        const char16_t *name;
        int year;
    } cases[] = {
        {QDate(2019, 5, 1), u"令和", 1},   {QDate(2019, 4, 30), u"平成", 31}, {QDate(1989, 1, 8), u"平成", 1},
        {QDate(1989, 1, 7), u"昭和", 64},  {QDate(1926, 12, 25), u"昭和", 1}, {QDate(1926, 12, 24), u"大正", 15},
        {QDate(1912, 7, 30), u"大正", 1},  {QDate(1912, 7, 29), u"明治", 45}, {QDate(1868, 9, 8), u"明治", 1},
        {QDate(2024, 12, 31), u"令和", 6},
    };
    for (const auto &c : cases) {
        const Era e = eraOf(c.date);
        EXPECT_EQ(e.name, QString::fromUtf16(c.name)) << c.date.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(e.year, c.year) << c.date.toString(Qt::ISODate).toStdString();
    }
}

TEST(DateTime, EraTableAgreesWithIcuJapaneseCalendar)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale("ja_JP@calendar=japanese");
    std::unique_ptr<icu::TimeZone> utc(icu::TimeZone::createTimeZone("UTC"));
    std::unique_ptr<icu::Calendar> cal(icu::Calendar::createInstance(*utc, locale, status));
    icu::SimpleDateFormat eraName(icu::UnicodeString(u"GGGG"), locale, status);
    ASSERT_TRUE(U_SUCCESS(status));
    // Both ICU objects must use UTC: the instants below are midnights in UTC, and a local zone
    // west of it would name the day before.
    eraName.setTimeZone(*utc);

    const QDate epoch(1970, 1, 1);
    // Steps of 13 days keep the loop short but can jump over the day an era changes; the table in
    // the test above covers those days.
    for (QDate d(1868, 9, 8); d <= QDate(2040, 1, 1); d = d.addDays(13)) {
        // ICU counts milliseconds from 1970-01-01, so earlier dates give negative values.
        const UDate ms = UDate(epoch.daysTo(d)) * 86400000.0;
        cal->setTime(ms, status);
        const int icuYear = cal->get(UCAL_YEAR, status);
        icu::UnicodeString name;
        eraName.format(ms, name);
        ASSERT_TRUE(U_SUCCESS(status));
        const Era e = eraOf(d);
        // The length is passed because ICU's buffer need not end in a zero.
        ASSERT_EQ(e.name, QString::fromUtf16(name.getBuffer(), name.length())) << d.toString(Qt::ISODate).toStdString();
        ASSERT_EQ(e.year, icuYear) << d.toString(Qt::ISODate).toStdString();
    }
}

TEST(DateTime, FormatsDatePatterns)
{
    const double may1 = dateTimeOf(QDate(2024, 5, 1)); // a Wednesday
    const double jan8 = dateTimeOf(QDate(1989, 1, 8));
    // Text in single or double quotes is copied as it stands, "ee" pads the era year to two digits
    // where "e" does not, and NaN gives an empty text.
    const struct {
        const char16_t *pattern;
        double value;
        const char16_t *expected;
    } cases[] = {
        {u"yyyy/mm/dd", may1, u"2024/05/01"},
        {u"yyyy/m/d", may1, u"2024/5/1"},
        {u"yy", may1, u"24"},
        {u"ggge年", may1, u"令和6年"},
        {u"ggge\"年\"", jan8, u"平成1年"},
        {u"gggee", jan8, u"平成01"},
        {u"mmmm", may1, u"5月"},
        {u"ddd", may1, u"水"},
        {u"dddd", may1, u"水曜日"},
        {u"'yyyy'yyyy", may1, u"yyyy2024"},
        {u"yyyy年m月d日", may1, u"2024年5月1日"},
        {u"yyyy", NAN, u""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatDate(QString::fromUtf16(c.pattern), c.value), QString::fromUtf16(c.expected))
            << QString::fromUtf16(c.pattern).toStdString();
}

TEST(RandomSource, LinearCongruentialSequenceAndScriptedSource)
{
    LinearCongruentialRandom lcg(0);
    // Each step is seed * 134775813 + 1 modulo 2^32, divided by 2^32: seed 0 gives 1, and 1 gives
    // 134775814.
    EXPECT_EQ(lcg.next(), 1.0 / 4294967296.0);
    EXPECT_EQ(lcg.seed(), 1u);
    EXPECT_EQ(lcg.next(), 134775814.0 / 4294967296.0);
    // The division gives seed 31, whose first state is 4178050204, about 0.973.
    LinearCongruentialRandom top(0xFFFFFFFEu / 134775813u); // values stay below 1
    for (int i = 0; i < 1000; ++i) {
        const double r = top.next();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
    }

    struct Fixed : RandomSource {
        double next() override { return 0.25; }
    } fixed;
    {
        ScopedRandomSource scoped(fixed);
        EXPECT_EQ(randomSource().next(), 0.25);
    }
    // Leaving the block must take the local object out of use, since it dies with this test.
    EXPECT_NE(&randomSource(), static_cast<RandomSource *>(&fixed));
}

} // namespace
