/*
 * Pins down how numbers are written as text from a pattern and how texts are read back as numbers,
 * by running tables of inputs and expected results through both directions. The readers step from
 * strict to lenient: TryStrToFloat takes plain ASCII number texts, ReadStoredNumber adds
 * full-width characters and tells an empty text from a wrong one, and ReadLenientNumber also drops
 * units and words. One rule links them: a text the strict reader accepts must give the same value
 * in the other two. The tests are independent of each other; the one piece of shared state touched
 * is Qt's default locale, which its test puts back.
 */
#include "platform/numberformat.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using zv::platform::FormatFloat;
using zv::platform::ReadLenientNumber;
using zv::platform::ReadStoredNumber;
using zv::platform::SafeStrToFloat;
using zv::platform::StoredNumber;
using zv::platform::StoredNumberValue;
using zv::platform::TryStrToFloat;
using zv::platform::TryStrToInt;

// One row of the formatting table. Both texts are UTF-8 and are decoded with fromUtf8 before use.
struct FormatCase {
    const char *pattern;
    double value;
    const char *expected;
};

// Rounding has to start from the shortest decimal text that reads back as the same double. The
// double nearest 2.675 lies slightly below it, so rounding the binary value to two places would
// give 2.67; working on the digits "2.675" gives the expected 2.68. The same holds for 1.005 and
// 1.01.
TEST(FormatFloat, RoundsHalvesAwayFromZeroOnTheShortestDecimalForm)
{
    // A "0" place is filled even when the number has no digit there, so 12 in "0000" gives "0012",
    // while a "#" place is left out, so 0 in "#.##" gives an empty text. Optional decimals are
    // dropped after rounding: 1.204 in "0.0#" becomes 1.20 and then "1.2". A carry may lengthen
    // the integer part, as 9.96 does in becoming "10.0", and digits before the point are never cut
    // to the pattern's width.
    const FormatCase cases[] = {
        // halves judged on the written decimal, not on the binary value
        {"0.00", 2.675, "2.68"},
        {"0.00", 0.125, "0.13"},
        {"0.00", 1.005, "1.01"},
        {"0.00", 0.995, "1.00"},
        {"0.0", 2.25, "2.3"},
        {"0.0", -2.25, "-2.3"},
        {"0.0", 0.05, "0.1"},
        {"0", 0.5, "1"},
        {"0", 2.5, "3"},
        {"0", -2.5, "-3"},
        {"0.000", 1.0005, "1.001"},
        {"0.0", 9.96, "10.0"},
        {"0.0", 99.95, "100.0"},
        {"0.0000", 0.00005, "0.0001"},
        {"0.00", 0.0049, "0.00"},
        // never a minus sign on a shown zero
        {"0.0", -0.04, "0.0"},
        {"0", -0.4, "0"},
        {"0.0", -0.0, "0.0"},
        {"%1.2f", -0.001, "0.00"},
        // placeholders
        {"0000", 12, "0012"},
        {"0000.0", 3.14159, "0003.1"},
        {"##0.0", 5, "5.0"},
        {"##0.00", 1234.5, "1234.50"},
        {"##0", 0.2, "0"},
        {"#.##", 0.5, ".5"},
        {"#.##", 1, "1"},
        {"#.##", 0, ""},
        {"0.0#", 1.25, "1.25"},
        {"0.0#", 1.2, "1.2"},
        {"0.0#", 1.204, "1.2"},
        {"0.0", 12, "12.0"},
        {"0", 123456789012.5, "123456789013"},
        {"0", 1e20, "100000000000000000000"},
        {"0.00", 1e-300, "0.00"},
        {"0.0", 5e-324, "0.0"},
        {"0.00", 123456789.125, "123456789.13"},
        // C style
        {"%1.1f", 2.25, "2.3"},
        {"%1.1f", 0.96, "1.0"},
        {"%1.0f", 12.5, "13"},
        {"%1.2f", 2.675, "2.68"},
        {"%6.2f", 3.14159, "  3.14"},
        // text around the number is kept
        {"0.0%", 12.34, "12.3%"},
        {"(0)", 7, "(7)"},
    };
    // Pattern and value are printed on failure because they identify the row; the loop goes on, so
    // one run reports every failing row.
    for (const FormatCase &c : cases) {
        EXPECT_EQ(FormatFloat(QString::fromUtf8(c.pattern), c.value), QString::fromUtf8(c.expected))
            << c.pattern << " " << c.value;
    }
}

// 1e300 has no exact binary form, so writing out the stored value would end in digits other than
// zero. Expecting zeros shows that the shortest decimal form is padded, and that no fixed-size
// buffer or integer type may limit the length.
TEST(FormatFloat, HugeValuesWriteEveryIntegerDigit)
{
    // A one and 300 zeros, 301 digits in all, which is 10 to the power 300.
    const QString digits = QStringLiteral("1") + QString(300, QLatin1Char('0'));
    EXPECT_EQ(FormatFloat(QStringLiteral("0.00"), 1e300), digits + QStringLiteral(".00"));
    EXPECT_EQ(FormatFloat(QStringLiteral("%1.1f"), -1e300), QStringLiteral("-") + digits + QStringLiteral(".0"));
}

// With 70 decimals, 1e-70 lands exactly on the last place: 69 zeros, then the 1. For -1e-71 the 1
// falls one place further, is rounded away, and the optional places vanish together with the point
// and the minus sign, leaving "0". In the last check 0.125 supplies three decimals and 27 zeros
// fill the 30 asked for.
TEST(FormatFloat, LongFractionsWriteEveryDecimal)
{
    const QString zeros = QStringLiteral("0.") + QString(70, QLatin1Char('0'));
    const QString hashes = QStringLiteral("0.") + QString(70, QLatin1Char('#'));
    const QString tiny = QStringLiteral("0.") + QString(69, QLatin1Char('0')) + QStringLiteral("1");
    EXPECT_EQ(FormatFloat(zeros, 1e-70), tiny);
    EXPECT_EQ(FormatFloat(hashes, 1e-70), tiny);
    EXPECT_EQ(FormatFloat(hashes, -1e-70), QStringLiteral("-") + tiny);
    EXPECT_EQ(FormatFloat(hashes, -1e-71), QStringLiteral("0"));
    EXPECT_EQ(FormatFloat(QStringLiteral("%1.30f"), 0.125), QStringLiteral("0.125") + QString(27, QLatin1Char('0')));
}

// The result is empty whatever the pattern, even for "0", which otherwise writes at least one
// digit. QString's comparison treats null and empty as equal, so either would pass.
TEST(FormatFloat, ValuesThatAreNotFiniteGiveEmptyText)
{
    for (const char *pattern : {"0", "0.00", "%1.1f", "####"}) {
        EXPECT_EQ(FormatFloat(QString::fromUtf8(pattern), std::numeric_limits<double>::infinity()), QString());
        EXPECT_EQ(FormatFloat(QString::fromUtf8(pattern), -std::numeric_limits<double>::infinity()), QString());
        EXPECT_EQ(FormatFloat(QString::fromUtf8(pattern), std::numeric_limits<double>::quiet_NaN()), QString());
    }
}

// German writes a decimal comma, so code that followed the default locale would give "1234,50" and
// read "1,5" as 1.5.
TEST(FormatFloat, TextStaysTheSameUnderAnotherLocale)
{
    // A default-constructed QLocale is a copy of the current default. The default is process-wide,
    // so it must be restored before the next test; the checks in between are EXPECT, not ASSERT,
    // because a failing ASSERT would return before the restore.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(FormatFloat(QStringLiteral("0.00"), 1234.5), QStringLiteral("1234.50"));
    // Zero here means refused: SafeStrToFloat has no other way to report a text that is no number.
    EXPECT_EQ(SafeStrToFloat(u"1,5"), 0.0);
    EXPECT_EQ(SafeStrToFloat(u"1.5"), 1.5);
    QLocale::setDefault(saved);
}

TEST(TryStrToFloat, AcceptsPlainNumberTextsOnly)
{
    // Underflow and overflow are treated differently: 1e-400 is accepted as 0, while 1e309 is
    // among the refused texts below. Surrounding spaces are allowed, but a leading tab is not.
    const struct {
        const char16_t *text;
        double value;
    } accepted[] = {
        {u"1.5", 1.5},
        {u" -2.5e3 ", -2500},
        {u"+7", 7},
        {u".5", 0.5},
        {u"5.", 5},
        {u"1E-2", 0.01},
        {u"00012.50", 12.5},
        {u"0.1", 0.1},
        {u"2.675", 2.675},
        {u"1e-400", 0},
        {u"0.0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000001", 1e-97},
        {u"1.7976931348623157e308", 1.7976931348623157e308},
    };
    for (const auto &c : accepted) {
        // Starts at a value no row expects, so that a success which forgot to store its result
        // shows up, even in the row that gives 0.
        double v = -1;
        EXPECT_TRUE(TryStrToFloat(c.text, v)) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(v, c.value) << QString::fromUtf16(c.text).toStdString();
    }

    const char16_t *refused[] = {u"",    u" ",   u"1,234", u"inf", u"-inf",  u"nan",  u"NaN",      u"0x10",
                                 u"1e",  u"1e+", u"--1",   u"+-1", u"1.2.3", u"１２", u"1e400",    u"1 2",
                                 u"\t1", u".",   u"-",     u"e5",  u"1.5f",  u"1d",   u"Infinity", u"1e309"};
    for (const char16_t *text : refused) {
        // Callers can preset a default and ignore a failed read, which works only while a refused
        // text leaves the variable untouched.
        double v = 42;
        EXPECT_FALSE(TryStrToFloat(text, v)) << QString::fromUtf16(text).toStdString();
        EXPECT_EQ(v, 42) << "refused text must not change the value";
    }
}

// One reading of every stored number: what each text gives, and that SafeStrToFloat,
// StoredNumberValue and ReadStoredNumber agree on it.
TEST(ReadStoredNumber, ReadsEveryStoredTextOneWay)
{
    using Kind = StoredNumber::Kind;
    // Full-width digits, points and signs, the ideographic space U+3000 and a leading tab are
    // accepted here although TryStrToFloat refuses them. With the default comma setting, even a
    // well-formed "1,234.5" is no number.
    const struct {
        const char16_t *text;
        Kind kind;
        double value;
    } cases[] = {
        // plain numbers exactly as TryStrToFloat reads them
        {u"1.03", Kind::Number, 1.03},
        {u" 1.03", Kind::Number, 1.03},
        {u"1.03 ", Kind::Number, 1.03},
        {u"-1.5", Kind::Number, -1.5},
        {u"+7", Kind::Number, 7},
        {u".5", Kind::Number, 0.5},
        {u"5.", Kind::Number, 5},
        {u"1e3", Kind::Number, 1000},
        {u"1E-2", Kind::Number, 0.01},
        {u"2.675", Kind::Number, 2.675},
        // typed on a Japanese keyboard
        {u"１．０３", Kind::Number, 1.03},
        {u"－1.5", Kind::Number, -1.5},
        {u"−1.5", Kind::Number, -1.5},
        {u"＋２", Kind::Number, 2},
        {u"\u3000１．５\u3000", Kind::Number, 1.5},
        {u"\t1.5", Kind::Number, 1.5},
        // a comma makes no number: "2,650" may be a density typed with a decimal comma
        {u"1,234.5", Kind::NoNumber, 0},
        {u"2,650", Kind::NoNumber, 0},
        {u"１，２３４", Kind::NoNumber, 0},
        // empty
        {u"", Kind::Empty, 0},
        {u"   ", Kind::Empty, 0},
        {u"\u3000", Kind::Empty, 0},
        // no number: a decimal comma, misplaced commas, units, words, marks
        {u"1,03", Kind::NoNumber, 0},
        {u"１，０３", Kind::NoNumber, 0},
        {u"0,985", Kind::NoNumber, 0},
        {u"1319,9", Kind::NoNumber, 0},
        {u"1,234,5", Kind::NoNumber, 0},
        {u"1.234,5", Kind::NoNumber, 0},
        {u",5", Kind::NoNumber, 0},
        {u"1,234e3", Kind::NoNumber, 0},
        {u"abc", Kind::NoNumber, 0},
        {u"12.5 %", Kind::NoNumber, 0},
        {u"F2.36", Kind::NoNumber, 0},
        {u"受皿", Kind::NoNumber, 0},
        {u"-", Kind::NoNumber, 0},
        {u"－", Kind::NoNumber, 0},
        {u"1.2.3", Kind::NoNumber, 0},
        {u"inf", Kind::NoNumber, 0},
        {u"nan", Kind::NoNumber, 0},
        {u"1e400", Kind::NoNumber, 0},
        {u"１２ａ", Kind::NoNumber, 0},
        {u"0x10", Kind::NoNumber, 0},
    };
    // The kind is checked apart from the value because value_or(0) gives 0 for an empty text, for
    // a wrong one and for a real zero alike.
    for (const auto &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        const StoredNumber n = ReadStoredNumber(text);
        EXPECT_EQ(n.kind(), c.kind) << text.toStdString();
        EXPECT_EQ(n.number().value_or(0), c.value) << text.toStdString();
        EXPECT_EQ(SafeStrToFloat(text), c.value) << text.toStdString();
        EXPECT_EQ(StoredNumberValue(text).has_value(), c.kind == Kind::Number) << text.toStdString();
        EXPECT_EQ(StoredNumberValue(text).value_or(0), c.value) << text.toStdString();
    }
}

// Masses that can reach a thousand take commas between groups of three digits only.
TEST(ReadStoredNumber, MassesTakeThousandsCommas)
{
    using Kind = StoredNumber::Kind;
    using zv::platform::StoredCommas;
    // Each group after a comma needs exactly three digits, so "1,234,5" fails on its last group.
    // "0,985" has three digits after the comma but a lone zero before it, so it is refused rather
    // than read as 985. Commas and an exponent do not mix either: "1,234e3" is refused.
    const struct {
        const char16_t *text;
        Kind kind;
        double value;
    } cases[] = {
        {u"1,234.5", Kind::Number, 1234.5}, {u"12,000", Kind::Number, 12000},
        {u"-1,234", Kind::Number, -1234},   {u"１，２３４", Kind::Number, 1234},
        {u"1,319.9", Kind::Number, 1319.9}, {u"1319.9", Kind::Number, 1319.9},
        {u"1,03", Kind::NoNumber, 0},       {u"0,985", Kind::NoNumber, 0},
        {u"1319,9", Kind::NoNumber, 0},     {u"1,234,5", Kind::NoNumber, 0},
        {u"1.234,5", Kind::NoNumber, 0},    {u",5", Kind::NoNumber, 0},
        {u"1,234e3", Kind::NoNumber, 0},    {u"", Kind::Empty, 0},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        const StoredNumber n = ReadStoredNumber(text, StoredCommas::Thousands);
        EXPECT_EQ(n.kind(), c.kind) << text.toStdString();
        EXPECT_EQ(n.number().value_or(0), c.value) << text.toStdString();
        EXPECT_EQ(StoredNumberValue(text, StoredCommas::Thousands).value_or(0), c.value) << text.toStdString();
    }
}

// Every text TryStrToFloat takes reads the same as a stored number, so that a stored
// file of plain numbers reads exactly as before.
TEST(ReadStoredNumber, PlainNumberTextsReadAsBefore)
{
    // Minus zero equals zero in a double comparison, so the "-0" row does not check that the sign
    // survives.
    for (const char16_t *text : {u"1.5", u" -2.5e3 ", u"+7", u".5", u"5.", u"1E-2", u"00012.50", u"0.1", u"1e-400",
                                 u"1.7976931348623157e308", u"-0", u"0.000", u"1319.9", u"2.36"}) {
        double v = 0;
        // ASSERT, since the later comparisons mean something only once v holds the strict reader's
        // result.
        ASSERT_TRUE(TryStrToFloat(text, v)) << QString::fromUtf16(text).toStdString();
        EXPECT_EQ(ReadStoredNumber(text).number(), v) << QString::fromUtf16(text).toStdString();
        EXPECT_TRUE(ReadStoredNumber(text).isNumber());
        EXPECT_EQ(ReadLenientNumber(text).number(), v) << QString::fromUtf16(text).toStdString();
        EXPECT_TRUE(ReadLenientNumber(text).isNumber());
    }
}

// The lenient reading keeps the number of a text that carries a unit, a percent sign,
// thousands commas or a word before it; what it keeps must be one number.
TEST(ReadLenientNumber, KeepsTheNumberOfAText)
{
    using Kind = StoredNumber::Kind;
    // Dropping characters must not join digits from two places: in "1.03 g/cm3" the final 3 stands
    // apart from 1.03, so the whole text is refused instead of giving 1.033. Blanks are the
    // exception, so "1 2" gives 12. An "e" counts as an exponent only with digits after it: "1E+3
    // g" is 1000, but in "5eV" it is dropped as a letter and 5 remains.
    const struct {
        const char16_t *text;
        Kind kind;
        double value;
    } cases[] = {
        {u"12.5 %", Kind::Number, 12.5},
        {u"100.0 g", Kind::Number, 100},
        {u"98.5%", Kind::Number, 98.5},
        {u" 1 回", Kind::Number, 1},
        {u"-0.5 %", Kind::Number, -0.5},
        {u"－０．５ ％", Kind::Number, -0.5},
        {u"１２．５", Kind::Number, 12.5},
        {u"2.36mm", Kind::Number, 2.36},
        {u"F2.36", Kind::Number, 2.36},
        {u"$14", Kind::Number, 14},
        {u"約 3.5", Kind::Number, 3.5},
        {u"1 2", Kind::Number, 12}, // blanks between digits are dropped
        // thousands commas, and only they
        {u"1,234.5", Kind::Number, 1234.5},
        {u"2,650", Kind::Number, 2650},
        {u"1,319.9 g", Kind::Number, 1319.9},
        {u"１，２３４", Kind::Number, 1234},
        {u"-1,234", Kind::Number, -1234},
        {u"1,03", Kind::NoNumber, 0},
        {u"0,985", Kind::NoNumber, 0},
        {u"1319,9", Kind::NoNumber, 0},
        {u"1,234,5", Kind::NoNumber, 0},
        {u"12.5, 13.0", Kind::NoNumber, 0},
        // an exponent belongs to its number
        {u"1e3", Kind::Number, 1000},
        {u"1E+3 g", Kind::Number, 1000},
        {u"1.5E-2 %", Kind::Number, 0.015},
        {u"1e400", Kind::NoNumber, 0},
        {u"5eV", Kind::Number, 5},
        // digits on both sides of a dropped character are not joined
        {u"1.03 g/cm3", Kind::NoNumber, 0},
        {u"5+3", Kind::NoNumber, 0},
        {u"12.5～13.0", Kind::NoNumber, 0},
        {u"0x10", Kind::NoNumber, 0},
        // nothing that reads as a number
        {u"受皿", Kind::NoNumber, 0},
        {u"-", Kind::NoNumber, 0},
        {u"1-2", Kind::NoNumber, 0},
        {u"1.2.3", Kind::NoNumber, 0},
        {u"inf", Kind::NoNumber, 0},
        {u"", Kind::Empty, 0},
        {u" \u3000\t", Kind::Empty, 0},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        const StoredNumber n = ReadLenientNumber(text);
        EXPECT_EQ(n.kind(), c.kind) << text.toStdString();
        EXPECT_EQ(n.number().value_or(0), c.value) << text.toStdString();
    }
}

// After "$" the digits are hexadecimal and fill 32 bits, so "$14" is 1*16+4 = 20 and "$FFFFFFFF"
// wraps to -1, while "$100000000" needs a 33rd bit and is refused. Decimal texts get no such wrap:
// 2147483648 is already out of range. A sign goes before the "$", not after it.
TEST(TryStrToInt, AcceptsDecimalWholeNumbersInRange)
{
    // The smallest int is written as -2147483647 - 1 because the literal 2147483648 does not fit
    // an int, and negating it would give a wider type that narrows inside the braces.
    const struct {
        const char16_t *text;
        bool ok;
        int value;
    } cases[] = {
        {u"12", true, 12},
        {u" -7 ", true, -7},
        {u"+3", true, 3},
        {u"2147483647", true, 2147483647},
        {u"-2147483648", true, -2147483647 - 1},
        {u"2147483648", false, 0},
        {u"99999999999999999999", false, 0},
        {u"1.0", false, 0},
        {u"", false, 0},
        {u"-", false, 0},
        {u"0x10", false, 0},
        {u"1e3", false, 0},
        // hexadecimal after "$", as colour settings are written
        {u"$14", true, 20},
        {u"$ff", true, 255},
        {u" $FF0000 ", true, 0xFF0000},
        {u"-$10", true, -16},
        {u"$FFFFFFFF", true, -1},
        {u"$100000000", false, 0},
        {u"$", false, 0},
        {u"$xyz", false, 0},
        {u"$1g", false, 0},
        {u"$-1", false, 0},
        {u"$ 1", false, 0},
    };
    for (const auto &c : cases) {
        int v = 0;
        EXPECT_EQ(TryStrToInt(c.text, v), c.ok) << QString::fromUtf16(c.text).toStdString();
        // The value is compared for accepted texts only; the table's 0 in a refused row is a
        // filler, not a promise about v.
        if (c.ok) {
            EXPECT_EQ(v, c.value);
        }
    }
}

} // namespace
