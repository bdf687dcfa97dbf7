/*
 * Checks the conversions between stored texts and values: rounding, number and date reading, range
 * texts, field splitting and cutting. Most tests are tables of UTF-16 literals, turned into
 * QString and run through several routines per row, so that a disagreement between readers shows
 * on one text. Unreadable input is expected to give a fixed fallback, such as 0, an open bound or
 * an empty string, and not an error. Rounding depends on a stored setting and random ranges on a
 * replaceable source, so those tests put their own in place before the first call.
 */
#include "support/textvalues.h"

#include "harness/testenv.h"
#include "platform/randomsource.h"
#include "support/typednumbers.h"
#include "support/usersettings.h"

#include <QCoreApplication>
#include <QDate>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace zv::support;
using zv::testing::IsolatedSettings;

// One table runs under both rounding rules. The first argument is the number of decimals kept:
// 2.25 to one decimal is 2.3 away from zero and 2.2 with ties to even.
TEST(RoundKeta, FollowsTheRoundOnSetting)
{
    // Must stand before the first read or write of "RoundON": the first pass below expects the
    // value to be absent.
    IsolatedSettings settings;
    struct Case {
        int keta;
        double x;
        double awayFromZero; // "RoundON" absent or any text but "TRUE"
        double tiesToEven;   // "RoundON" = "TRUE"
    };
    // The even rule judges the binary value, not the decimal digits. As a decimal tie 12.3455
    // would go to the even 12.346, but the double lies just below and gives 12.345. The other rule
    // has a small tolerance: 12345.49999... thousandths is past the 0.49995 mark, so it gives
    // 12.346.
    const Case cases[] = {
        {1, 2.25, 2.3, 2.2},
        {1, -2.25, -2.3, -2.2},
        {0, 0.5, 1, 0},
        {0, 1.5, 2, 2},
        {0, 2.5, 3, 2},
        {0, -2.5, -3, -2},
        {0, 2.49996, 3, 2}, // from 0.49995 of a unit up counts as a half
        {0, 2.4999, 2, 2},
        {2, 1.005, 1.01, 1}, // 1.005 is a hair below 1.005 in binary
        {2, 0.125, 0.13, 0.12},
        {3, 12.3455, 12.346, 12.345}, // 12.3455 is a hair below in binary
        {4, 0.00005, 0.0001, 0.0001}, // and 0.00005 a hair above
        {1, 0.04, 0, 0},
        {2, 123.456, 123.46, 123.46},
        {0, 0, 0, 0},
    };
    // The null entry has to stay first. It writes nothing and so tests the absent value; after any
    // later entry the setting exists.
    const char16_t *awayValues[] = {nullptr, u"true", u"True", u" TRUE", u""};
    for (const char16_t *setting : awayValues) {
        if (setting)
            WriteRegString(QStringLiteral("RoundON"), QString::fromUtf16(setting));
        for (const Case &c : cases)
            EXPECT_EQ(RoundKeta(c.keta, c.x), c.awayFromZero) << c.keta << " " << c.x;
    }
    WriteRegString(QStringLiteral("RoundON"), QStringLiteral("TRUE"));
    for (const Case &c : cases)
        EXPECT_EQ(RoundKeta(c.keta, c.x), c.tiesToEven) << c.keta << " " << c.x;
    // The value name ignores case; the value does not.
    WriteRegString(QStringLiteral("roundon"), QStringLiteral("true"));
    // 2.3 shows two things at once: "roundon" replaced the value stored as "RoundON", or the even
    // rule would still give 2.2, and lower-case "true" does not select that rule.
    EXPECT_EQ(RoundKeta(1, 2.25), 2.3);
}

// Small negative values round to zero, and a minus sign left on that zero could show up in
// formatted output as "-0".
TEST(RoundKeta, ZeroIsNeverNegative)
{
    IsolatedSettings settings;
    for (const char16_t *setting : {u"", u"TRUE"}) {
        WriteRegString(QStringLiteral("RoundON"), QString::fromUtf16(setting));
        // Only the first pair spells out its type; the braced ones after it are converted to that
        // type.
        for (const auto &[keta, x] : {std::pair{2, -0.001}, {0, -0.4}, {1, -0.0}, {4, -1e-9}}) {
            const double r = RoundKeta(keta, x);
            EXPECT_EQ(r, 0.0);
            // The comparison above can't catch a negative zero, because -0.0 == 0.0 is true. The
            // sign bit has to be tested by itself.
            EXPECT_FALSE(std::signbit(r)) << keta << " " << x;
        }
    }
}

// Values where multiplying by a power of ten goes wrong must come back unchanged: the largest
// double times 10^4 and 1e300 times 10^10 both overflow to infinity, and 3e20 does not fit a
// 64-bit integer. Infinities and NaN give 0.
TEST(RoundKeta, LargeAndNonFiniteValues)
{
    // Nothing is written to "RoundON" here, so the rows are rounded away from zero.
    // 4503599627370495.5 is 2^52 - 0.5, about the last size at which a double can still hold a
    // half.
    IsolatedSettings settings;
    const struct {
        int keta;
        double x;
        double expected;
    } cases[] = {
        {0, 1e15, 1e15},
        {0, -1e15, -1e15},
        {2, 1.5e12, 1.5e12},
        {0, 3e20, 3e20},
        {4, 1e18, 1e18},
        {0, 99999999999.5, 100000000000},
        {0, 4503599627370495.5, 4503599627370496},
        {0, std::numeric_limits<double>::max(), std::numeric_limits<double>::max()},
        {4, std::numeric_limits<double>::max(), std::numeric_limits<double>::max()},
        {4, -1e305, -1e305},
        {10, 1e300, 1e300},
        {0, std::numeric_limits<double>::infinity(), 0},
        {0, -std::numeric_limits<double>::infinity(), 0},
        {2, std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RoundKeta(c.keta, c.x), c.expected) << c.keta << " " << c.x;
}

TEST(LenientConversions, NeverFailAndFallBackToZero)
{
    // "safe" wants the whole text to be a number, "clean" also accepts one with a unit or
    // thousands commas. "integer" takes whole-number texts alone, so "12.5" and "1e3" give 0,
    // while "$" starts a hexadecimal number: "$14" is 20. "roundNum" is the value times 10000 as
    // an integer: "2.34575" is 23457.5 and goes to the even 23458. "1e20" gives 0 there, since
    // 1e24 does not fit 64 bits.
    const struct {
        const char16_t *text;
        double safe;
        double clean;
        int integer;
        qint64 roundNum;
    } cases[] = {
        {u"12.5", 12.5, 12.5, 0, 125000},
        // A unit after a number and a thousands comma are no number text; the lenient
        // reading keeps the number.
        {u"12.5 %", 0, 12.5, 0, 0},
        {u"12.5mm", 0, 12.5, 0, 0},
        {u"1,234", 0, 1234, 0, 0},
        // A comma that groups no thousands and an exponent are read as what they are.
        {u"1,03", 0, 0, 0, 0},
        {u"1e3", 1000, 1000, 0, 10000000},
        {u"-3", -3, -3, -3, -30000},
        {u" 42 ", 42, 42, 42, 420000},
        {u"受皿", 0, 0, 0, 0},
        {u"", 0, 0, 0, 0},
        {u"   ", 0, 0, 0, 0},
        {u"-", 0, 0, 0, 0},
        {u"1-2", 0, 0, 0, 0},
        {u"1.2.3", 0, 0, 0, 0},
        {u"2.345678", 2.345678, 2.345678, 0, 23457},
        {u"-2.345678", -2.345678, -2.345678, 0, -23457},
        // a half in the fifth decimal goes to the even neighbour, judged on the digits
        {u"2.34565", 2.34565, 2.34565, 0, 23456},
        {u"2.34575", 2.34575, 2.34575, 0, 23458},
        {u"1.00025", 1.00025, 1.00025, 0, 10002},
        {u"-2.34565", -2.34565, -2.34565, 0, -23456},
        {u"0.00005", 0.00005, 0.00005, 0, 0},
        {u"0.000051", 0.000051, 0.000051, 0, 1},
        {u"0.03125", 0.03125, 0.03125, 0, 312},
        {u"12345.67895", 12345.67895, 12345.67895, 0, 123456790},
        {u"1e20", 1e20, 1e20, 0, 0},
        {u"inf", 0, 0, 0, 0},
        {u"０.５", 0.5, 0.5, 0, 5000},
        {u"１２", 12, 12, 12, 120000},
        {u"－３", -3, -3, -3, -30000},
        {u"$14", 0, 14, 20, 0},
        {u"$ff", 0, 0, 255, 0},
        {u"$", 0, 0, 0, 0},
        {u"$xyz", 0, 0, 0, 0},
    };
    // The doubles are compared exactly, so each reader must give the same nearest double as the
    // literal in the table, not just a close one.
    for (const auto &c : cases) {
        const QString s = QString::fromUtf16(c.text);
        EXPECT_EQ(SafeStrToFloat(s), c.safe) << s.toStdString();
        EXPECT_EQ(CleanStrToFloat(s), c.clean) << s.toStdString();
        EXPECT_EQ(SafeStrToInt(s), c.integer) << s.toStdString();
        EXPECT_EQ(StrToRoundNum(s), c.roundNum) << s.toStdString();
    }
}

// Stored texts as each routine reads them.  The readers of number texts (SafeStrToFloat,
// StrToRoundNum, the range readers) take no unit and no comma; CleanStrToFloat keeps
// the number before a unit or a percent sign and drops thousands commas; every one takes
// full-width digits, and none joins the digits of an exponent or of a decimal comma.
TEST(LenientConversions, EachRoutineReadsTheStoredTexts)
{
    // A bound that is missing or can't be read is open: +O as the upper and -O as the lower one.
    // RangeStrToFloat, which has a single result, gives +O.
    constexpr double O = OpenBound;
    // The last column is no mere inverse of the others: blank texts and a lone "-" give no number
    // either, yet are not reported as unreadable. "1 2" shows that the lenient reader drops the
    // space and gets 12, while the 3 of "g/cm3" stands apart from 1.03 and makes the whole text 0.
    const struct {
        const char16_t *text;
        double safe, clean;
        int integer;
        qint64 roundNum;
        double range, upper, lower, randomStr;
        bool unreadable;
    } cases[] = {
        // text              Safe  Clean    Int  RoundNum  Range Upper Lower  Random  unreadable
        {u"12.5", 12.5, 12.5, 0, 125000, 12.5, 12.5, 12.5, 12.5, false},
        {u"12.5 %", 0, 12.5, 0, 0, O, O, -O, 0, true},
        {u"100.0 g", 0, 100, 0, 0, O, O, -O, 0, true},
        {u"98.5%", 0, 98.5, 0, 0, O, O, -O, 0, true},
        {u"1,234.5", 0, 1234.5, 0, 0, O, O, -O, 0, true},
        {u" 1 回", 0, 1, 0, 0, O, O, -O, 0, true},
        {u"-0.5 %", 0, -0.5, 0, 0, O, O, -O, 0, true},
        {u"受皿", 0, 0, 0, 0, O, O, -O, 0, true},
        {u"", 0, 0, 0, 0, O, O, -O, 0, false},
        {u"   ", 0, 0, 0, 0, O, O, -O, 0, false},
        {u"1e3", 1000, 1000, 0, 10000000, 1000, 1000, 1000, 1000, false},
        {u"1.5E-2 %", 0, 0.015, 0, 0, O, O, -O, 0, true},
        {u"1,03", 0, 0, 0, 0, O, O, -O, 0, true},
        {u"0,985", 0, 0, 0, 0, O, O, -O, 0, true},
        {u"１２．５", 12.5, 12.5, 0, 125000, 12.5, 12.5, 12.5, 12.5, false},
        {u"１２．５ ％", 0, 12.5, 0, 0, O, O, -O, 0, true},
        {u"１２", 12, 12, 12, 120000, 12, 12, 12, 12, false},
        {u"2,650", 0, 2650, 0, 0, O, O, -O, 0, true},
        {u"１，２３４", 0, 1234, 0, 0, O, O, -O, 0, true},
        {u"－1.5", -1.5, -1.5, 0, -15000, -1.5, -1.5, -1.5, -1.5, false},
        {u"F2.36", 0, 2.36, 0, 0, O, O, -O, 0, true},
        // digits that stand apart are not one number
        {u"1.03 g/cm3", 0, 0, 0, 0, O, O, -O, 0, true},
        {u"5+3", 0, 0, 0, 0, O, O, -O, 0, true},
        {u"1 2", 0, 12, 0, 0, O, O, -O, 0, true},
        {u"-", 0, 0, 0, 0, O, O, -O, 0, false},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(SafeStrToFloat(text), c.safe);
        EXPECT_EQ(CleanStrToFloat(text), c.clean);
        EXPECT_EQ(SafeStrToInt(text), c.integer);
        EXPECT_EQ(StrToRoundNum(text), c.roundNum);
        EXPECT_EQ(RangeStrToFloat(text), c.range);
        EXPECT_EQ(GetRangeUpper(text), c.upper);
        EXPECT_EQ(GetRangeLower(text), c.lower);
        EXPECT_EQ(RandomInRangeStr(text), c.randomStr);
        EXPECT_EQ(IsUnreadableNumber(text), c.unreadable);
        // The lenient reading tells a number from no number as its value shows.
        const StoredNumber lenient = ReadLenientNumber(text);
        // number() is empty when nothing could be read, and value_or(0) then matches the 0 that
        // CleanStrToFloat returns.
        EXPECT_EQ(lenient.number().value_or(0), c.clean);
        // Only blank text counts as empty. "受皿" holds no number but is not empty, a difference the
        // plain 0 can't show.
        EXPECT_EQ(lenient.isEmpty(), text.trimmed().isEmpty());
    }
}

// One stored text is one value for every reader of number texts: SafeStrToFloat,
// StrToRoundNum, the range readers and, where the typed rule takes the text, the typed
// rule.  What is no number text is 0 (or an open bound) for all of them, never a value
// for one and 0 for another; CleanStrToFloat reads every number text as they do.
TEST(LenientConversions, EveryReaderGivesOneValue)
{
    const char16_t *texts[] = {u"１．０３", u"1.03", u" 1.03",   u"1,03",       u"1e3",   u"",       u"abc",
                               u"－1.5",    u"−1.5", u"1,234.5", u"１，２３４", u"2,650", u"12.5 %", u"\u3000２\u3000"};
    for (const char16_t *t : texts) {
        const QString text = QString::fromUtf16(t);
        SCOPED_TRACE(text.toStdString());
        // This reading is the reference; the other readers are compared with its value, or with
        // the fallback that belongs to each of them.
        const StoredNumber n = ReadStoredNumber(text);
        const double v = n.number().value_or(0);
        EXPECT_EQ(SafeStrToFloat(text), v);
        // CleanStrToFloat is compared only for number texts because it accepts more: "12.5 %" is
        // no number here but 12.5 to it.
        if (n.isNumber()) {
            EXPECT_EQ(CleanStrToFloat(text), v);
        }
        // llround sends halves away from zero while StrToRoundNum sends them to the even
        // neighbour. They agree because no number in the list has more than four decimals; a text
        // such as "2.34565" would not belong here.
        EXPECT_EQ(StrToRoundNum(text), std::llround(v * 10000));
        EXPECT_EQ(RangeStrToFloat(text), n.isNumber() ? v : OpenBound);
        EXPECT_EQ(GetRangeUpper(text), n.isNumber() ? v : OpenBound);
        EXPECT_EQ(GetRangeLower(text), n.isNumber() ? v : -OpenBound);
        EXPECT_EQ(RandomInRangeStr(text), v);
        const TypedNumber typed = ReadTypedNumber(text, Commas::Refused);
        // The typed rule may refuse texts that the stored rule takes, but must not take one that
        // the stored rule refuses or read it as another value.
        if (typed.isNumber()) {
            EXPECT_TRUE(n.isNumber());
            EXPECT_EQ(typed.value, v);
            EXPECT_EQ(ReadStoredNumber(typed.text).number(), v) << "the plain form reads the same";
        }
        // Holds for this list because it has no lone dash, the one text tested here for which the
        // two answers differ; the lines after the loop cover it.
        EXPECT_EQ(IsUnreadableNumber(text), n.isNoNumber());
    }
    // A lone dash is a table's "no value": no number, but nothing to tell.
    EXPECT_TRUE(ReadStoredNumber(QStringLiteral("－")).isNoNumber());
    EXPECT_FALSE(IsUnreadableNumber(QStringLiteral("－")));
    EXPECT_FALSE(IsUnreadableNumber(QStringLiteral("-")));
}

// An empty list gives no message at all. Otherwise a heading line, whose wording is left open
// here, comes before one line per value, so two values make three lines. A line break at the end
// would add a fourth, empty one.
TEST(LenientConversions, UnreadableValuesAreNamedOnALineEach)
{
    EXPECT_EQ(UnreadableValuesMessage({}), QString());
    const QString m = UnreadableValuesMessage({UnreadableValue(QStringLiteral("A"), QStringLiteral("1,03")),
                                               UnreadableValue(QStringLiteral("B"), QStringLiteral("x"))});
    const QStringList lines = m.split(QLatin1Char('\n'));
    // Asserted, because the lines below index the list and must not run past its end.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[1], QStringLiteral("A「1,03」"));
    EXPECT_EQ(lines[2], QStringLiteral("B「x」"));
}

// Two exact spellings count. Other case mixes, surrounding spaces and "1" are all false, so text
// has to be trimmed before it gets here if spaces are possible.
TEST(LenientConversions, OnlyTrueAndTRUEAreTrue)
{
    EXPECT_TRUE(IsTrueStr(QStringLiteral("True")));
    EXPECT_TRUE(IsTrueStr(QStringLiteral("TRUE")));
    for (const char16_t *s : {u"true", u"tRUE", u" True", u"True ", u"1", u"", u"Yes"})
        EXPECT_FALSE(IsTrueStr(QString::fromUtf16(s))) << QString::fromUtf16(s).toStdString();
}

TEST(Dates, ReadAndFormat)
{
    // Dates are day numbers, with 30 December 1899 as day 0. An unreadable date gives 0 as well,
    // so a caller can't tell that day from a failure.
    const double may1 = 45413; // 2024/05/01
    EXPECT_EQ(SafeStrToDate(QStringLiteral("2024/05/01")), may1);
    EXPECT_EQ(SafeStrToDate(QStringLiteral(" 2024/5/1 ")), may1);
    // SafeStrToDate takes slashes alone, SafeStrToDate2 hyphens too. A day that does not exist,
    // such as 30 February, is refused and not carried over into March.
    EXPECT_EQ(SafeStrToDate(QStringLiteral("2024-05-01")), 0);
    EXPECT_EQ(SafeStrToDate(QStringLiteral("  ")), 0);
    EXPECT_EQ(SafeStrToDate(QStringLiteral("2024/02/30")), 0);
    EXPECT_EQ(SafeStrToDate2(QStringLiteral("2024-05-01")), may1);
    EXPECT_EQ(SafeStrToDate2(QStringLiteral("2024/05/01")), may1);
    EXPECT_EQ(SafeStrToDate2(QStringLiteral("")), 0);
    EXPECT_TRUE(IsDateStr(QStringLiteral("2024/5/1")));
    EXPECT_FALSE(IsDateStr(QStringLiteral("2024-5-1")));
    EXPECT_FALSE(IsDateStr(QString()));
    // Each hyphen is replaced, the trailing one too; the text need not be a date.
    EXPECT_EQ(HyphenToSlash(QStringLiteral("2024-5-1-")), QStringLiteral("2024/5/1/"));

    // The rows sit on both sides of an era change: 30 April and 1 May 2019, 7 and 8 January 1989.
    // The first year of an era is written as 1, and month and day have no leading zeros.
    const struct {
        QDate date;
        const char16_t *wareki;
    } eras[] = {
        {QDate(2024, 5, 1), u"2024年(令和6年)5月1日"},    {QDate(2019, 5, 1), u"2019年(令和1年)5月1日"},
        {QDate(2019, 4, 30), u"2019年(平成31年)4月30日"}, {QDate(1989, 1, 8), u"1989年(平成1年)1月8日"},
        {QDate(1989, 1, 7), u"1989年(昭和64年)1月7日"},   {QDate(2024, 12, 9), u"2024年(令和6年)12月9日"},
    };
    for (const auto &e : eras) {
        const double d = zv::platform::dateTimeOf(e.date);
        EXPECT_EQ(DateToWarekiStr(d), QString::fromUtf16(e.wareki));
    }

    // Index 0 is Sunday. 5 May 2024 was a Sunday, so adding i to its day number walks through one
    // whole week.
    const QString week = QStringLiteral("日月火水木金土");
    const double sunday = zv::platform::dateTimeOf(QDate(2024, 5, 5));
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(GetYoubiStr(sunday + i), week.at(i)) << i;
}

// An empty left side counts as -open, an empty right side as open, and an unreadable side as open;
// the larger is then the upper bound. So "a_20" is open and 20, while "a_" is open on both. In
// "1_2_3" the split is at the first mark and "2_3" can't be read, which leaves 1 as the lower
// bound. Text without a mark is both bounds, or fully open when it is no number.
TEST(RangeTexts, BoundsInEitherOrderWithOpenSides)
{
    const double open = OpenBound;
    const struct {
        const char16_t *text;
        double upper, lower;
    } cases[] = {
        {u"10_20", 20, 10},  {u"20_10", 20, 10},    {u"10_", open, 10},   {u"_20", 20, -open}, {u"a_20", open, 20},
        {u"20_a", open, 20}, {u"a_", open, open},   {u"_a", open, -open}, {u"", open, -open},  {u"_", open, -open},
        {u"15", 15, 15},     {u"abc", open, -open}, {u"1_2_3", open, 1},  {u" 5 _ 7 ", 7, 5},  {u"-5_-7", -5, -7},
    };
    for (const auto &c : cases) {
        const QString s = QString::fromUtf16(c.text);
        EXPECT_EQ(GetRangeUpper(s), c.upper) << s.toStdString();
        EXPECT_EQ(GetRangeLower(s), c.lower) << s.toStdString();
    }
    // The single-value reader falls back to the open bound, not to 0, so an unreadable limit does
    // not turn into a limit of zero.
    EXPECT_EQ(RangeStrToFloat(QStringLiteral("x")), open);
    EXPECT_EQ(RangeStrToFloat(QStringLiteral("-2.5")), -2.5);
}

TEST(RangeTexts, RandomValuesBetweenTheBounds)
{
    // Returns the same r at each call, so the results don't depend on how often or in which order
    // the two functions draw.
    struct Scripted : zv::platform::RandomSource {
        double r = 0;
        double next() override { return r; }
    } source;
    // Declared after the source, so it is destroyed first and the source outlives its use.
    zv::platform::ScopedRandomSource scoped(source);

    // The result is lower + r x (upper - lower): for "20_10" and 0.25 that is 10 + 0.25 x 10 =
    // 12.5. The rows with 1e12 spell out an open bound. RandomInRangeStr has no open bounds: a
    // missing or unreadable side is 0, so "4_" gives 0.25 x 4 = 1, except that "_5" is read as the
    // single value 5.
    const struct {
        const char16_t *text;
        double r;
        double inRange;
        double simple;
    } cases[] = {
        {u"10_20", 0.25, 12.5, 12.5},
        {u"20_10", 0.25, 12.5, 12.5},
        {u"3_1", 0.5, 2, 2},
        {u"8", 0.9, 8, 8},
        {u"_5", 0.9, -1e12 + 0.9 * (5 + 1e12), 5},
        {u"4_", 0.25, 4 + 0.25 * (1e12 - 4), 1},
        {u"a_4", 0.25, 4 + 0.25 * (1e12 - 4), 1},
        {u"", 0.5, 0, 0},
    };
    for (const auto &c : cases) {
        const QString s = QString::fromUtf16(c.text);
        source.r = c.r;
        EXPECT_DOUBLE_EQ(RandomInRange(s), c.inRange) << s.toStdString();
        EXPECT_DOUBLE_EQ(RandomInRangeStr(s), c.simple) << s.toStdString();
    }
}

// Fields are numbered from 1. A number outside the text gives an empty string, just like a field
// that is empty, so the result can't tell the two apart. Separators are matched from the left:
// "a:::b" splits at the first "::" and leaves ":b". An empty separator makes the whole text field
// 1.
TEST(Texts, FieldsAndSeparators)
{
    const struct {
        const char16_t *s;
        const char16_t *sep;
        int n;
        const char16_t *field;
    } fields[] = {
        {u"a,,b", u",", 1, u"a"},     {u"a,,b", u",", 2, u""},     {u"a,,b", u",", 3, u"b"},
        {u"a,,b", u",", 4, u""},      {u"a,,b", u",", 0, u""},     {u"a,,b", u",", -1, u""},
        {u"", u",", 1, u""},          {u"a,b,", u",", 2, u"b"},    {u"a,b,", u",", 3, u""},
        {u"a::b::c", u"::", 2, u"b"}, {u"a:::b", u"::", 2, u":b"}, {u"試験,値", u",", 2, u"値"},
        {u"abc", u"", 1, u"abc"},     {u"abc", u"", 2, u""},
    };
    for (const auto &f : fields)
        EXPECT_EQ(GetItemStr(QString::fromUtf16(f.s), QString::fromUtf16(f.sep), f.n), QString::fromUtf16(f.field))
            << QString::fromUtf16(f.s).toStdString() << " " << f.n;

    // Without a separator the text goes to the "after" side and "before" is empty, so "abc" and
    // "_abc" give the same pair.
    const struct {
        const char16_t *s;
        const char16_t *sep;
        const char16_t *before;
        const char16_t *after;
    } splits[] = {
        {u"abc", u"_", u"", u"abc"},
        {u"_abc", u"_", u"", u"abc"},
        {u"ab_cd_e", u"_", u"ab", u"cd_e"},
        {u"ab_", u"_", u"ab", u""},
        {u"ab::cd", u"::", u"ab", u":cd"}, // only the first character of the separator is
                                           // skipped
        {u"abc", u"", u"", u"abc"},
    };
    for (const auto &s : splits) {
        const QString text = QString::fromUtf16(s.s), sep = QString::fromUtf16(s.sep);
        EXPECT_EQ(GetStrBefore(text, sep), QString::fromUtf16(s.before)) << text.toStdString();
        EXPECT_EQ(GetStrAfter(text, sep), QString::fromUtf16(s.after)) << text.toStdString();
    }
}

// A name cut to a length in UTF-16 units keeps whole characters: a cut through a
// surrogate pair falls before it.
TEST(Texts, CutAtWholeCharacters)
{
    // "𠮷" takes two UTF-16 units, so the result can be one unit shorter than asked: "𠮷𠮷" cut to 3
    // keeps 2. A length beyond the end returns the whole text.
    struct Case {
        const char16_t *text;
        qsizetype units;
        const char16_t *left;
    };
    const Case cases[] = {
        {u"あいう", 2, u"あい"}, {u"あいう", 3, u"あいう"}, {u"あいう", 8, u"あいう"},
        {u"あ𠮷", 2, u"あ"},     {u"あ𠮷", 3, u"あ𠮷"},     {u"𠮷𠮷", 3, u"𠮷"},
        {u"𠮷x", 1, u""},        {u"x𠮷", 0, u""},          {u"", 4, u""},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(LeftChars(text, c.units), QString::fromUtf16(c.left)) << text.toStdString() << ' ' << c.units;
    }
    // A name of 31 characters and "𠮷" cut to 32 units.
    EXPECT_EQ(LeftChars(QString(31, u'ア') + QString::fromUtf16(u"𠮷"), 32), QString(31, u'ア'));
}

// The running program's own path answers with the application version. Another value name, another
// file or a missing path gives an empty string.
TEST(Texts, VersionOfTheRunningProgram)
{
    // The version is shared by the whole process, so it is put back at the end. The checks between
    // are EXPECT and not ASSERT, because a failed ASSERT would return before that and leave the
    // test version to later tests.
    const QString saved = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationVersion(QStringLiteral("2.1.0.7"));
    const QString self = QCoreApplication::applicationFilePath();
    EXPECT_EQ(GetVerInfoValue(self, QStringLiteral("FileVersion")), QStringLiteral("2.1.0.7"));
    EXPECT_EQ(GetVerInfoValue(self, QStringLiteral("CompanyName")), QString());
    EXPECT_EQ(GetVerInfoValue(zv::testing::fixturePath(), QStringLiteral("FileVersion")), QString());
    EXPECT_EQ(GetVerInfoValue(QStringLiteral("/no/such/file"), QStringLiteral("FileVersion")), QString());
    QCoreApplication::setApplicationVersion(saved);
}

} // namespace
