/*
 * Checks the least-squares fit against known coefficients for polynomials of degree 1 to 3 (kinds
 * 1 to 3) and for a + b·√x (kind 4). The fit returns true when the system has no solution and
 * false on success, and writes its coefficients into the caller's array. A table covers each model
 * and the singular inputs, then two tests pin down exact results and the handling of the point
 * count.
 */
#include "support/leastsquares.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using zv::support::GaussFit;

struct FitCase {
    const char *what;
    int kind;
    std::vector<double> x, y;
    bool singular;
    // Constant term first, then rising powers of x; kind 4 puts the factor of √x second. Entries
    // the model doesn't use are expected to be 0.
    double coef[4];
};

TEST(GaussFit, FitsEveryModel)
{
    auto cubic = [](double x) { return 1 - x + 0.5 * x * x + 2 * x * x * x; };
    auto root = [](double x) { return 2 + 3 * std::sqrt(x); };
    // The second row by hand: N = 3, Σx = 3, Σy = 2, Σxy = 3, Σx² = 5, so the slope is (9 - 6) /
    // (15 - 9) = 0.5 and the constant (2 - 0.5 · 3) / 3 = 1/6.
    const FitCase cases[] = {
        {"line through three points", 1, {1, 2, 3}, {3, 5, 7}, false, {1, 2, 0, 0}},
        {"line, least squares", 1, {0, 1, 2}, {0, 1, 1}, false, {1.0 / 6, 0.5, 0, 0}},
        {"parabola", 2, {1, 2, 3}, {1, 4, 9}, false, {0, 0, 1, 0}},
        {"parabola, more points", 2, {0, 1, 2, 3, 4}, {5, 4, 5, 8, 13}, false, {5, -2, 1, 0}},
        {"cubic", 3, {-1, 0, 1, 2, 3}, {cubic(-1), cubic(0), cubic(1), cubic(2), cubic(3)}, false, {1, -1, 0.5, 2}},
        {"square root", 4, {0, 1, 4, 9}, {root(0), root(1), root(4), root(9)}, false, {2, 3, 0, 0}},
        {"binder contents", 1, {4.0, 4.5, 5.0, 5.5, 6.0}, {24.1, 22.9, 21.8, 20.4, 19.5}, false, {33.44, -2.34, 0, 0}},
        // singular systems leave every coefficient 0
        {"line, all x equal", 1, {2, 2, 2}, {1, 2, 3}, true, {0, 0, 0, 0}},
        {"no points", 1, {}, {}, true, {0, 0, 0, 0}},
        {"no points, cubic", 3, {}, {}, true, {0, 0, 0, 0}},
        {"one point", 1, {1}, {1}, true, {0, 0, 0, 0}},
        // Σx taken from x itself cancels exactly against (Σ√x)² / N for three equal x.
        {"square root, all x equal", 4, {19.13, 19.13, 19.13}, {1, 2, 3}, true, {0, 0, 0, 0}},
        {"square root, all x equal, exact root", 4, {4, 4}, {1, 2}, true, {0, 0, 0, 0}},
        {"square root of a negative x", 4, {-1, 1, 4}, {0, 1, 2}, true, {0, 0, 0, 0}},
        {"unknown kind", 5, {1, 2, 3}, {3, 5, 7}, true, {0, 0, 0, 0}},
    };
    for (const FitCase &c : cases) {
        // Starts at 9 so that an entry the fit leaves unwritten fails the comparison, even where 0
        // is expected.
        double coef[4] = {9, 9, 9, 9};
        EXPECT_EQ(GaussFit(int(c.x.size()), c.x, c.y, coef, c.kind), c.singular) << c.what;
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(coef[k], c.coef[k], 1e-9) << c.what << " C" << k;
    }
}

TEST(GaussFit, ExactLineIsExact)
{
    const double x[] = {1, 2, 3}, y[] = {3, 5, 7};
    double coef[4];
    EXPECT_FALSE(GaussFit(3, x, y, coef, 1));
    EXPECT_EQ(coef[0], 1.0);
    EXPECT_EQ(coef[1], 2.0);
}

TEST(GaussFit, OnlyTheFirstNPointsCount)
{
    double x[20], y[20];
    // Filler far off the line y = 1 + 2x: reading even one point past N would move the
    // coefficients well beyond the tolerance.
    for (int i = 0; i < 20; ++i) {
        x[i] = 1000 + i;
        y[i] = -1e6 * i;
    }
    x[0] = 1, y[0] = 3;
    x[1] = 2, y[1] = 5;
    x[2] = 3, y[2] = 7;
    double coef[4];
    EXPECT_FALSE(GaussFit(3, x, y, coef, 1));
    EXPECT_NEAR(coef[0], 1, 1e-12);
    EXPECT_NEAR(coef[1], 2, 1e-12);

    // N beyond the arrays is cut to them.
    const double sx[] = {1, 2, 3}, sy[] = {3, 5, 7};
    EXPECT_FALSE(GaussFit(20, sx, sy, coef, 1));
    EXPECT_NEAR(coef[1], 2, 1e-12);
}

} // namespace
