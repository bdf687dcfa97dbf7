#include "support/sievetable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zv::support::FuruiCount;
using zv::support::GetFuruiIndex;
using zv::support::GetFuruiName;
using zv::support::GetFuruiSize;
using zv::support::SievesWithoutCombinedGradation;

TEST(SieveTable, LabelsAndSizes)
{
    EXPECT_EQ(GetFuruiName(1), QStringLiteral("106.0"));
    EXPECT_EQ(GetFuruiName(12), QStringLiteral("2.36"));
    EXPECT_EQ(GetFuruiName(19), QString::fromUtf16(u"受皿"));
    for (int outside : {-1, 0, 20})
        EXPECT_EQ(GetFuruiName(outside), QString()) << outside;

    EXPECT_DOUBLE_EQ(GetFuruiSize(14), 0.6);
    EXPECT_DOUBLE_EQ(GetFuruiSize(1), 106.0);
    EXPECT_EQ(GetFuruiSize(19), 0.0);
    EXPECT_EQ(GetFuruiSize(0), 0.0);
    // Coarse to fine, the pan last.
    for (int i = 1; i < FuruiCount; ++i)
        EXPECT_GT(GetFuruiSize(i), GetFuruiSize(i + 1)) << i;
}

TEST(SieveTable, IndexOfLabelsAndElementNames)
{
    struct Case {
        const char16_t *text;
        std::optional<int> index;
    };
    const Case cases[] = {
        {u"F2.36", 12},
        {u"2.360", 12},
        {u"F受皿", 19},
        {u"", 19},
        {u"F0.075", 18},
        {u"F", 19},
        {u"0", 19},
        {u"受皿", 19},
        {u"F106.0", 1},
        {u"106", 1},
        {u"F4.75mm", 11},
        {u"0.6", 14},
        {u"f2.36", 12},
        {u"F0.300", 16},
        {u"F 13.2 ", 9},
        {u"1.0", std::nullopt},
        {u"F2.5", std::nullopt},
        {u"F-2.36", std::nullopt},
        {u"FF2.36", 12},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        EXPECT_EQ(GetFuruiIndex(QString::fromUtf16(c.text)), c.index);
    }
    // Every element name the files use finds its own sieve.
    for (int i = 1; i <= FuruiCount; ++i)
        EXPECT_EQ(GetFuruiIndex(QLatin1Char('F') + GetFuruiName(i)), i) << i;
}

// Rows as the materials' values lie on them, coarse first ('v' some material has a value,
// '.' none has): a row without values gets no combined gradation only below a row with.
TEST(SieveTable, SievesWithoutCombinedGradation)
{
    struct Case {
        const char *values;
        const char *without; // 'x' for a row without a combined gradation
    };
    const Case cases[] = {
        {"", ""},         {"....", "...."}, // no values anywhere: every row computed as before
        {"..vv", "...."},                   // rows above every value count 100 %
        {"v.v.", ".x.x"},                   // a gap between values and rows below the last value
        {"v...", ".xxx"}, {".v.v.", "..x.x"}, {"vvvv", "...."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.values);
        const std::string values = c.values;
        const std::vector<bool> without = SievesWithoutCombinedGradation(
            static_cast<int>(values.size()), [&](int r) { return values[static_cast<size_t>(r)] == 'v'; });
        std::string shown;
        for (bool w : without)
            shown += w ? 'x' : '.';
        EXPECT_EQ(shown, c.without);
    }
    EXPECT_TRUE(SievesWithoutCombinedGradation(-1, [](int) { return true; }).empty());
}

} // namespace
