#include "labtests/marshallsheet.h"

#include "harness/testenv.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

using zv::labtests::KeisanMarshallBlock;
using zv::labtests::MarshallBlockOptions;
using zv::platform::StringGrid;

struct Cell {
    int col;
    int row;
    const char *text;
};

struct BlockCase {
    const char *what;
    MarshallBlockOptions options;
    std::vector<Cell> given;
    std::vector<Cell> expected;
};

// Block 1 of a sheet grid: specimen rows 10 to 14, binder content in (2, 12), average
// row 15, theoretical density in (9, 15).  Every expected value is worked by hand from
// the texts as the cells show them.
TEST(MarshallBlockTest, BlockCalculation)
{
    zv::testing::IsolatedSettings settings;
    const BlockCase cases[] = {
        {"caliper with continuous voids",
         {1.03, 1.5, true, true},
         {
             {2, 12, "5.0"},
             {9, 15, "2.485"},
             // area (10.16 / 2)² π = 81.07, volume 6.35 × 81.07 = 514.79
             {3, 10, "6.35"},
             {4, 10, "1020.5"},
             {5, 10, "10.16"},
             {14, 10, "10"},
             {16, 10, "25"},
             {17, 10, "600.0"},
             {3, 11, "6.30"},
             {4, 11, "1015.0"},
             {5, 11, "10.16"},
             // no mass in air: a density left there goes; the flow still counts
             {8, 12, "9.999"},
             {16, 12, "30"},
             {4, 13, "abc"},
             {7, 13, "77.7"},
             // a mass but no size: no volume, no density, left out of the mean density
             {4, 14, "1000"},
         },
         {
             {6, 10, "81.07"},
             {7, 10, "514.8"},
             {8, 10, "1.982"},
             {15, 10, "15.00"},
             {11, 10, "20.2"},
             {18, 10, "18.3"},
             {19, 10, "1.9"}, // (514.8 − 420.5) / 514.8
             {6, 11, "81.07"},
             {7, 11, "510.7"},
             {8, 11, "1.987"},
             {15, 11, ""}, // no proving-ring reading
             {11, 11, ""},
             {17, 11, ""},
             {18, 11, ""},
             {19, 11, ""},
             {8, 12, ""},
             {15, 12, ""},
             {7, 13, ""},
             {6, 14, ""},
             {7, 14, ""},
             {8, 14, ""},
             {15, 14, ""},
             // mean (1.982 + 1.987) / 2; 5.0 × 1.985 / 1.03; (1 − 1.985 / 2.485) × 100
             {8, 15, "1.985"},
             {10, 15, "9.6"},
             {11, 15, "20.1"},
             {12, 15, "29.7"},
             {13, 15, "32.3"},
             {15, 15, "15.00"},
             {16, 15, "28"},
             {18, 15, "18.3"},
             {19, 15, "1.8"},
         }},
        {"weighing in water",
         {1.03, 1.5, false, true},
         {{2, 12, "4.5"},
          {9, 15, "2.500"},
          {4, 10, "1020.5"},
          {5, 10, "580.0"},
          {6, 10, "1030.0"},
          {11, 10, "stale"},
          {17, 10, "600"},
          {18, 10, "stale"},
          {19, 10, "stale"}},
         {{7, 10, "450.0"},
          {8, 10, "2.268"},
          {11, 10, ""},
          {17, 10, "600"}, // the typed second mass in water stays for a later calculation
          {18, 10, ""},
          {19, 10, ""},
          // 4.5 × 2.268 / 1.03 = 9.908…; (1 − 2.268 / 2.5) × 100 = 9.28
          {8, 15, "2.268"},
          {10, 15, "9.9"},
          {11, 15, "9.3"},
          {12, 15, "19.2"},
          {13, 15, "51.6"},
          {18, 15, ""},
          {19, 15, ""}}},
        {"caliper without continuous voids: only the computed void cells are emptied",
         {1.03, 1.5, true, false},
         {{2, 12, "5.0"},
          {9, 15, "2.485"},
          {3, 10, "6.35"},
          {4, 10, "1020.5"},
          {5, 10, "10.16"},
          {17, 10, "600.0"},
          {11, 10, "stale"},
          {18, 10, "stale"},
          {19, 10, "stale"},
          {3, 11, "6.30"},
          {4, 11, "1015.0"},
          {5, 11, "10.16"},
          {17, 11, "0"}},
         {{8, 10, "1.982"},
          {11, 10, ""},
          {17, 10, "600.0"},
          {18, 10, ""},
          {19, 10, ""},
          {17, 11, "0"},
          {18, 15, ""},
          {19, 15, ""}}},
        {"no theoretical or binder density: no voids, ratio, VMA or saturation",
         {0, 0, true, true},
         {{2, 12, "5.0"},
          {3, 10, "6.35"},
          {4, 10, "1020.5"},
          {5, 10, "10.16"},
          {17, 10, "600.0"},
          {11, 10, "3.3"},
          {10, 15, "9.0"},
          {11, 15, "20.0"}},
         {{8, 10, "1.982"},
          {11, 10, ""},
          {18, 10, ""},
          {19, 10, ""},
          {15, 10, ""},
          {8, 15, "1.982"},
          {10, 15, ""},
          {11, 15, ""},
          {12, 15, ""},
          {13, 15, ""}}},
        {"no specimen with a density: the average row is emptied",
         {1.03, 1.5, true, false},
         {{2, 12, "5.0"}, {9, 15, "2.485"}, {4, 10, "1000"}, {8, 15, "2.000"}, {11, 15, "19.5"}},
         {{7, 10, ""}, {8, 10, ""}, {8, 15, ""}, {10, 15, ""}, {11, 15, ""}, {12, 15, ""}, {15, 15, ""}}},
        {"empty block",
         {1.03, 1.5, true, true},
         {{8, 15, "2.000"}, {15, 15, "9.00"}, {16, 15, "30"}, {18, 15, "15.0"}, {19, 15, "3.0"}},
         {{8, 15, ""}, {15, 15, ""}, {16, 15, ""}, {18, 15, ""}, {19, 15, ""}}},
    };
    for (const BlockCase &c : cases) {
        SCOPED_TRACE(c.what);
        StringGrid grid(20, 64);
        for (const Cell &cell : c.given)
            grid.setCell(cell.col, cell.row, QString::fromUtf8(cell.text));
        KeisanMarshallBlock(grid, 1, c.options);
        for (const Cell &cell : c.expected)
            EXPECT_EQ(grid.cell(cell.col, cell.row), QString::fromUtf8(cell.text)) << cell.col << "," << cell.row;
        // Other blocks are not touched.
        for (int r = 4; r < 10; ++r)
            for (int col = 0; col < 20; ++col)
                EXPECT_TRUE(grid.cell(col, r).isEmpty()) << col << "," << r;
    }
}

// The cross-section area of a 10.16 cm diameter and the volume at 6.35 cm height.
TEST(MarshallBlockTest, AreaAndVolumeFromTheCaliper)
{
    zv::testing::IsolatedSettings settings;
    StringGrid grid(20, 64);
    grid.setCell(3, 4, QStringLiteral("6.35"));
    grid.setCell(4, 4, QStringLiteral("1000"));
    grid.setCell(5, 4, QStringLiteral("10.16"));
    KeisanMarshallBlock(grid, 0, {1.03, 1, true, false});
    EXPECT_EQ(grid.cell(6, 4), QStringLiteral("81.07"));
    EXPECT_EQ(grid.cell(7, 4), QStringLiteral("514.8"));
}

// A factor that is no factor (not set, no number, 0 or below) computes no stability: a
// reading then leaves its stability and the block's mean empty, never 0.00, while the
// rest of the block is computed as usual.
TEST(MarshallBlockTest, NoStabilityWithoutAFactor)
{
    zv::testing::IsolatedSettings settings;
    for (double B : {0.0, -0.04, 0.04}) {
        SCOPED_TRACE(B);
        StringGrid grid(20, 16);
        grid.setCell(3, 4, QStringLiteral("6.35"));
        grid.setCell(4, 4, QStringLiteral("1020.5"));
        grid.setCell(5, 4, QStringLiteral("10.16"));
        grid.setCell(14, 4, QStringLiteral("178"));
        grid.setCell(14, 5, QStringLiteral("160"));
        grid.setCell(15, 6, QStringLiteral("4.99")); // no reading: emptied
        KeisanMarshallBlock(grid, 0, {1.03, B, true, false});
        const bool factor = B > 0;
        EXPECT_EQ(grid.cell(15, 4), factor ? QStringLiteral("7.12") : QString());
        EXPECT_EQ(grid.cell(15, 5), factor ? QStringLiteral("6.40") : QString());
        EXPECT_EQ(grid.cell(15, 6), QString());
        EXPECT_EQ(grid.cell(15, 9), factor ? QStringLiteral("6.76") : QString());
        EXPECT_EQ(grid.cell(8, 4), QStringLiteral("1.982"));
    }
}

} // namespace
