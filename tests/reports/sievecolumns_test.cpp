/*
 * Checks which sieves of a gradation standard become table columns. SieveColumns is built either
 * from a list of limits and a flag for the dash sieves, or from a standard, in which case the flag
 * comes from the stored setting. The tests compare the chosen entries, their count and the divisor
 * for the column width.
 */
#include "document/ryudokikaku.h"
#include "harness/testenv.h"
#include "reports/sievecolumns.h"
#include "support/usersettings.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

using reports::SieveColumns;

SieveColumns::Limits limitsOf(std::initializer_list<std::pair<int, const char16_t *>> set)
{
    SieveColumns::Limits limits;
    for (const auto &[entry, text] : set)
        limits[static_cast<size_t>(entry)] = QString::fromUtf16(text);
    return limits;
}

// Which limits give a column: blanks never, "-" only when the setting shows such sieves.
TEST(SieveColumns, DrawsTheSievesWithALimit)
{
    struct Case {
        const char *what;
        SieveColumns::Limits limits;
        bool dashShown;
        std::vector<int> entries;
        int divisor;
    };
    // The divisor equals the column count but is 1 when there are no columns, so a width can still
    // be divided by it. Spaces around a dash don't make it a limit: " - " is hidden like "-". An
    // ideographic space counts as blank.
    const Case cases[] = {
        {"no limits", {}, false, {}, 1},
        {"ranges and a value",
         limitsOf({{7, u"100"}, {8, u"90_100"}, {11, u"_20"}, {18, u"5_"}}),
         false,
         {7, 8, 11, 18},
         4},
        {"a dash hidden", limitsOf({{7, u"100"}, {9, u"-"}, {11, u"10_20"}}), false, {7, 11}, 2},
        {"a dash shown", limitsOf({{7, u"100"}, {9, u"-"}, {11, u"10_20"}}), true, {7, 9, 11}, 3},
        {"blanks only", limitsOf({{7, u"100"}, {9, u"  "}, {10, u"\u3000"}, {11, u"10_20"}}), true, {7, 11}, 2},
        {"a dash among blanks", limitsOf({{9, u" - "}}), false, {}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const SieveColumns columns(c.limits, c.dashShown);
        EXPECT_EQ(columns.entries(), c.entries);
        EXPECT_EQ(columns.count(), static_cast<int>(c.entries.size()));
        EXPECT_EQ(columns.divisor(), c.divisor);
    }
}

// The standard's own list reads the setting, which must be exactly "true".
TEST(SieveColumns, ReadsTheSettingOfTheDashSieves)
{
    testing::IsolatedSettings settings;
    document::TRyudoKikaku standard;
    standard.Kikakuchi[7] = QStringLiteral("100");
    standard.Kikakuchi[9] = QStringLiteral("-");

    for (const auto &[value, shown] : {std::pair{"true", true}, {"True", false}, {"TRUE", false}, {"", false}}) {
        SCOPED_TRACE(value);
        support::WriteRegString(QStringLiteral("value1"), QString::fromLatin1(value));
        // The columns are built anew after each write, so they see the value just stored. Entry 7
        // gives a column in every round, and entry 9 adds the second for "true" alone.
        EXPECT_EQ(SieveColumns(standard).count(), shown ? 2 : 1);
    }
}

} // namespace
} // namespace zv
