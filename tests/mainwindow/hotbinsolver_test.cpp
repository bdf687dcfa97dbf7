#include "mainwindow/hotbinsolver.h"

#include "harness/testenv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace zv::mainwindow;
using zv::testing::IsolatedSettings;

// Five sieve rows as a porous mix standard has them: 19.0, 13.2, 4.75, 2.36, 0.075 mm.
// The key row is the 2.36 mm row (3), so the solver is called with 4.
constexpr int kRows = 5;
constexpr int kKeyPlusOne = 4;

struct Bin {
    std::vector<double> gradation; // kRows values
    double proportion = 0;
    bool fixed = false;
};

const Bin kCoarse{{100, 95, 10, 2, 0.5}};
const Bin kMedium{{100, 100, 80, 15, 1.0}};
const Bin kSand{{100, 100, 100, 90, 8}};
// Stone powder, fixed at the given proportion.
Bin powder(double proportion)
{
    return Bin{{100, 100, 100, 100, 80}, proportion, true};
}

HotBinSolveData makeData(const std::vector<Bin> &bins)
{
    HotBinSolveData d;
    for (std::size_t b = 0; b < bins.size(); ++b) {
        for (std::size_t s = 0; s < bins[b].gradation.size(); ++s)
            d.gradation[b][s] = bins[b].gradation[s];
        d.proportion[b] = bins[b].proportion;
        d.fixed[b] = bins[b].fixed;
    }
    return d;
}

// Σ proportion × passing / 100 per row, with the zeros above a bin's first positive
// value passing 100 %: the target that the given proportions meet.
void setTargetOf(HotBinSolveData &d, const std::vector<Bin> &bins, const std::vector<double> &proportions)
{
    for (int s = 0; s < kRows; ++s) {
        double sum = 0;
        for (std::size_t b = 0; b < bins.size(); ++b) {
            bool started = false;
            for (int t = 0; t <= s; ++t)
                started = started || bins[b].gradation[t] > 0;
            const double g = started ? bins[b].gradation[s] : 100;
            sum += proportions[b] * g / 100;
        }
        d.target[s] = sum;
    }
}

double sumOf(const HotBinSolveData &d, int bins)
{
    double sum = 0;
    for (int b = 0; b < bins; ++b)
        sum += d.proportion[b];
    return sum;
}

// The composite must follow the proportions the solver leaves.
void expectCompositeMatches(const HotBinSolveData &d, int bins, int rows, const std::string &what)
{
    for (int s = 0; s < MaxHotBinRows; ++s) {
        double sum = 0;
        if (s < rows)
            for (int b = 0; b < bins; ++b)
                sum += d.proportion[b] * d.gradation[b][s] / 100;
        EXPECT_NEAR(d.composite[s], sum, 1e-9) << what << " row " << s;
    }
}

// --- LU decomposition ---

struct LuCase {
    const char *what;
    int n;
    std::vector<double> a;
    std::vector<double> factors; // L below the diagonal, U on and above, in pivoted row order
    std::vector<int> perm;
    std::vector<double> b, x;
};

TEST(LuDecompose, FactorsWithPartialPivotingAndSolves)
{
    const LuCase cases[] = {
        // Column 0 pivots on row 1 (|4|); in column 1 both remaining rows hold 4 after
        // the update, and the first of them stays the pivot.
        {"3 x 3 with an interchange and a tie",
         3,
         {2, 1, 1, 4, -6, 0, -2, 7, 2},
         {4, -6, 0, 0.5, 4, 1, -0.5, 1, 1},
         {1, 0, 2},
         {5, -2, 9},
         {1, 1, 2}},
        {"zero on the diagonal", 2, {0, 1, 2, 3}, {2, 3, 0, 1}, {1, 0}, {1, 8}, {2.5, 1}},
        {"no interchange needed", 2, {4, 1, 2, 3}, {4, 1, 0.5, 2.5}, {0, 1}, {6, 11}, {0.7, 3.2}},
        {"one equation", 1, {-5}, {-5}, {0}, {10}, {-2}},
    };
    for (const LuCase &c : cases) {
        std::vector<double> a = c.a;
        std::vector<int> perm(c.n, -1);
        ASSERT_TRUE(LuDecompose(c.n, a, perm)) << c.what;
        EXPECT_EQ(perm, c.perm) << c.what;
        for (std::size_t i = 0; i < a.size(); ++i)
            EXPECT_NEAR(a[i], c.factors[i], 1e-12) << c.what << " entry " << i;
        std::vector<double> x(c.n, 99);
        LuSolve(c.n, a, perm, c.b, x);
        for (int i = 0; i < c.n; ++i)
            EXPECT_NEAR(x[i], c.x[i], 1e-12) << c.what << " x" << i;
    }
}

TEST(LuDecompose, RefusesSingularAndMalformedSystems)
{
    struct Case {
        const char *what;
        int n;
        std::vector<double> a;
        std::size_t permSize;
        bool ok;
    };
    const Case cases[] = {
        {"dependent rows", 2, {1, 2, 2, 4}, 2, false},
        {"zero column", 2, {0, 1, 0, 3}, 2, false},
        {"pivot at the limit", 1, {-1e-30}, 1, false},
        {"pivot just above the limit", 1, {-2e-30}, 1, true},
        {"no number", 2, {NAN, 1, 1, 1}, 2, false},
        {"empty system", 0, {}, 0, true},
        {"negative size", -1, {}, 0, false},
        {"matrix too small", 2, {1, 0, 0}, 2, false},
        {"permutation too small", 2, {1, 0, 0, 1}, 1, false},
    };
    for (const Case &c : cases) {
        std::vector<double> a = c.a;
        std::vector<int> perm(c.permSize);
        EXPECT_EQ(LuDecompose(c.n, a, perm), c.ok) << c.what;
    }
}

// --- combined gradation and ranks ---

TEST(HotBinCompositeGradation, CountsEmptyCoarseSievesAsPassing)
{
    HotBinSolveData d = makeData({{{0, -1, 40, 0, 5}, 50}, {{100, 100, 100, 100, 80}, 10}});
    d.composite.fill(7); // rows past the sieves must be cleared
    HotBinCompositeGradation(2, kRows, d);
    const double expected[kRows] = {60, 60, 30, 10, 10.5};
    for (int s = 0; s < kRows; ++s)
        EXPECT_DOUBLE_EQ(d.composite[s], expected[s]) << "row " << s;
    for (int s = kRows; s < MaxHotBinRows; ++s)
        EXPECT_EQ(d.composite[s], 0) << "row " << s;
}

TEST(RankBinsByFineness, RanksFinestFirstAndBreaksTiesByOrder)
{
    // sums: 207.5, 296, 398, 207.5, 480
    const HotBinSolveData d = makeData({kCoarse, kMedium, kSand, kCoarse, powder(5)});
    const std::array<int, MaxHotBins> rank = RankBinsByFineness(5, kRows, d);
    const int expected[] = {3, 2, 1, 4, 0, -1, -1, -1, -1, -1, -1};
    for (int b = 0; b < MaxHotBins; ++b)
        EXPECT_EQ(rank[b], expected[b]) << "bin " << b;
}

// --- the solver ---

struct SolveCase {
    const char *what;
    std::vector<Bin> bins;
    std::vector<double> meets;    // proportions whose combined gradation is the target
    std::vector<double> expected; // proportions after solving
    int decimals;
};

TEST(HotBinProportionSolve, MeetsTheTargetAtTheKeyRowsAndAddsUpTo100)
{
    IsolatedSettings settings;
    const Bin sandWithEmptyCoarseSieves{{0, 0, 100, 90, 8}};
    const Bin evenA{{100, 60, 20, 0, 0}}, evenB{{100, 100, 50, 10, 0}}, evenC{{100, 100, 90, 70, 5}};
    const double third = 100.0 / 3, fixedShare = 39.5 / 3;
    const SolveCase cases[] = {
        {"three free bins and a stone powder",
         {kCoarse, kMedium, sandWithEmptyCoarseSieves, powder(5)},
         {47.5, 28.5, 19.0, 5},
         {47.5, 28.5, 19.0, 5},
         1},
        {"two decimals", {kCoarse, kMedium, kSand}, {52.37, 30.21, 17.42}, {52.37, 30.21, 17.42}, 2},
        {"one free bin takes 100 less the fixed bins",
         {kMedium, powder(4), powder(2.5)},
         {93.5, 4, 2.5},
         {93.5, 4, 2.5},
         1},
        // 0.04 rounds to 0.0 and is raised to 0.1; the largest bin gives the 0.1 back.
        {"tiny share", {kCoarse, kMedium, kSand}, {60, 39.96, 0.04}, {59.9, 40.0, 0.1}, 1},
        // three times 33.3 leaves 0.1 for the first of the equal bins
        {"equal shares", {evenA, evenB, evenC}, {third, third, third}, {33.4, 33.3, 33.3}, 1},
        // three times 13.2 is 0.1 too much; the stone powder is the largest bin but stays
        {"remainder never goes to a fixed bin",
         {evenA, evenB, evenC, powder(60.5)},
         {fixedShare, fixedShare, fixedShare, 60.5},
         {13.1, 13.2, 13.2, 60.5},
         1},
    };
    for (const SolveCase &c : cases) {
        const int bins = int(c.bins.size());
        HotBinSolveData d = makeData(c.bins);
        setTargetOf(d, c.bins, c.meets);
        for (int b = 0; b < bins; ++b)
            if (!d.fixed[b])
                d.proportion[b] = 25; // a stale value the solver must replace
        HotBinProportionSolve(bins, kRows, d, kKeyPlusOne, c.decimals);
        for (int b = 0; b < bins; ++b)
            EXPECT_NEAR(d.proportion[b], c.expected[b], 1e-9) << c.what << " bin " << b;
        EXPECT_NEAR(sumOf(d, bins), 100, 1e-9) << c.what;
        expectCompositeMatches(d, bins, kRows, c.what);
    }

    // Where nothing had to be rounded away, the key row and the row above it are met.
    HotBinSolveData d = makeData({kCoarse, kMedium, sandWithEmptyCoarseSieves, powder(5)});
    setTargetOf(d, {kCoarse, kMedium, sandWithEmptyCoarseSieves, powder(5)}, {47.5, 28.5, 19.0, 5});
    HotBinProportionSolve(4, kRows, d, kKeyPlusOne, 1);
    EXPECT_NEAR(d.composite[3], d.target[3], 1e-9);
    EXPECT_NEAR(d.composite[2], d.target[2], 1e-9);
    EXPECT_EQ(d.gradation[2][0], 100) << "the empty coarse sieve is stored as passing";
    EXPECT_EQ(d.gradation[2][1], 100);
}

TEST(HotBinProportionSolve, LeavesFreeBinsAtZeroWhenTheSystemIsSingular)
{
    IsolatedSettings settings;
    struct Case {
        const char *what;
        std::vector<Bin> bins;
    };
    const Bin freeCoarse{kCoarse.gradation, 30};
    const Case cases[] = {
        {"only fixed bins", {powder(3), powder(2)}},
        {"two identical free bins", {freeCoarse, freeCoarse, powder(5)}},
    };
    for (const Case &c : cases) {
        const int bins = int(c.bins.size());
        HotBinSolveData d = makeData(c.bins);
        for (int s = 0; s < kRows; ++s)
            d.target[s] = 50;
        EXPECT_TRUE(HotBinProportionSolve(bins, kRows, d, kKeyPlusOne, 1)) << c.what;
        for (int b = 0; b < bins; ++b)
            EXPECT_EQ(d.proportion[b], c.bins[b].fixed ? c.bins[b].proportion : 0) << c.what << " bin " << b;
        expectCompositeMatches(d, bins, kRows, c.what);
    }
}

// Without rows for every equation there is no system: the solver says so and changes
// nothing, so the caller keeps the proportions it had.
TEST(HotBinProportionSolve, ChangesNothingWhenTheSystemCannotBeBuilt)
{
    IsolatedSettings settings;
    struct Case {
        const char *what;
        std::vector<Bin> bins;
        int rows;
        int keyPlusOne;
    };
    const Bin freeCoarse{kCoarse.gradation, 30}, freeMedium{kMedium.gradation, 40}, freeSand{kSand.gradation, 20};
    const Case cases[] = {
        {"more free bins than rows up to the key row", {freeCoarse, freeMedium, freeSand, powder(5)}, kRows, 1},
        {"key row past the last row", {freeCoarse, freeMedium, powder(5)}, 3, 5},
        {"key row far past the record", {freeCoarse, freeMedium, powder(5)}, kRows, 1000},
        {"no sieve rows", {freeCoarse, freeMedium, powder(5)}, 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const int bins = int(c.bins.size());
        HotBinSolveData d = makeData(c.bins);
        for (int s = 0; s < kRows; ++s) {
            d.target[s] = 50;
            d.composite[s] = 7; // whatever the caller had
        }
        const HotBinSolveData before = d;
        EXPECT_FALSE(HotBinSystemFits(HotBinFreeCount(bins, d), c.rows, c.keyPlusOne));
        EXPECT_FALSE(HotBinProportionSolve(bins, c.rows, d, c.keyPlusOne, 1));
        for (int b = 0; b < MaxHotBins; ++b) {
            EXPECT_EQ(d.proportion[b], before.proportion[b]) << "bin " << b;
            EXPECT_EQ(d.gradation[b], before.gradation[b]) << "bin " << b;
        }
        EXPECT_EQ(d.composite, before.composite);
    }
    // The rows just suffice: three free bins with the key row as the second row.
    EXPECT_TRUE(HotBinSystemFits(3, kRows, 2));
    EXPECT_FALSE(HotBinSystemFits(4, kRows, 2));
    EXPECT_TRUE(HotBinSystemFits(1, 0, 1000));
}

TEST(HotBinProportionSolve, NegativeShareHandsOverToTheFallback)
{
    IsolatedSettings settings;
    // The exact solution is 96.3, -8.3 and 7.0 % for the three free bins.
    HotBinSolveData d = makeData({kCoarse, kMedium, kSand, powder(5)});
    const double target[kRows] = {100, 95, 15, 12, 6};
    std::copy(std::begin(target), std::end(target), d.target.begin());
    HotBinSolveData direct = d;

    HotBinProportionSolve(4, kRows, d, kKeyPlusOne, 1);
    HotBinFallback(4, kRows, direct, kKeyPlusOne, 1);
    for (int b = 0; b < 4; ++b) {
        ASSERT_TRUE(std::isfinite(d.proportion[b])) << "bin " << b;
        EXPECT_EQ(d.proportion[b], direct.proportion[b]) << "bin " << b;
    }
    // The coarse bin takes the remainder; every other free bin keeps at least 0.1.
    EXPECT_GE(d.proportion[1], 0.1 - 1e-9);
    EXPECT_GE(d.proportion[2], 0.1 - 1e-9);
    EXPECT_EQ(d.proportion[3], 5);
    EXPECT_NEAR(sumOf(d, 4), 100, 1e-9);
    expectCompositeMatches(d, 4, kRows, "fallback");
}

TEST(HotBinFallback, StaysFiniteWhereItsRowsAreMissingOrDivideByZero)
{
    IsolatedSettings settings;
    struct Case {
        const char *what;
        std::vector<Bin> bins;
        int binCount, rows, keyPlusOne;
    };
    const Bin noFines{{100, 95, 10, 2, 0}};
    const Case cases[] = {
        {"key sieve is the last row", {kCoarse, kMedium, kSand, powder(5)}, 4, kRows, kRows},
        {"key row far past the record", {kCoarse, kMedium, kSand, powder(5)}, 4, kRows, 1000},
        {"no rows above the key row", {kCoarse, kMedium, kSand, powder(5)}, 4, kRows, 0},
        {"free bins pass nothing at the finest row", {noFines, noFines, powder(5)}, 3, kRows, kKeyPlusOne},
        {"no sieve rows", {kCoarse, kMedium, powder(5)}, 3, 0, 1},
        {"counts beyond the record", {kCoarse, kMedium, kSand, powder(5)}, 40, 50, kKeyPlusOne},
        {"negative counts", {kCoarse, powder(5)}, -2, -7, kKeyPlusOne},
    };
    for (const Case &c : cases) {
        HotBinSolveData d = makeData(c.bins);
        const double target[kRows] = {100, 90, 20, 15, 4};
        std::copy(std::begin(target), std::end(target), d.target.begin());
        HotBinSolveData viaSolver = d;
        HotBinFallback(c.binCount, c.rows, d, c.keyPlusOne, 1);
        HotBinProportionSolve(c.binCount, c.rows, viaSolver, c.keyPlusOne, 1);
        for (int b = 0; b < MaxHotBins; ++b) {
            EXPECT_TRUE(std::isfinite(d.proportion[b])) << c.what << " bin " << b;
            EXPECT_TRUE(std::isfinite(viaSolver.proportion[b])) << c.what << " solver, bin " << b;
        }
        for (int s = 0; s < MaxHotBinRows; ++s)
            EXPECT_TRUE(std::isfinite(d.composite[s])) << c.what << " row " << s;
        for (std::size_t b = 0; b < c.bins.size(); ++b) {
            if (c.bins[b].fixed) {
                EXPECT_EQ(d.proportion[b], c.bins[b].proportion) << c.what << " fixed bin " << b;
            }
        }
        // With a row to correct, the coarsest free bin brings the total to 100.
        if (c.keyPlusOne >= 1 && c.binCount > 0) {
            EXPECT_NEAR(sumOf(d, std::min(c.binCount, MaxHotBins)), 100, 1e-9) << c.what;
        }
    }
}

TEST(HotBinFallback, OnlyFreeBinTakesTheRemainderEvenWhenFinest)
{
    IsolatedSettings settings;
    // The free bin is finer than the fixed one (rank 0); it, not bin 0, takes what the
    // fixed bin leaves of 100, and the fixed bin keeps its proportion.
    HotBinSolveData d = makeData({Bin{{100, 95, 10, 2, 0.5}, 30, true}, kSand});
    const double target[kRows] = {100, 90, 20, 15, 4};
    std::copy(std::begin(target), std::end(target), d.target.begin());
    HotBinFallback(2, kRows, d, kKeyPlusOne, 1);
    EXPECT_EQ(d.proportion[0], 30);
    EXPECT_NEAR(d.proportion[1], 70, 1e-9);
}

} // namespace
