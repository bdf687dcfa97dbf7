#include "support/leastsquares.h"

#include <algorithm>
#include <cmath>

namespace zv::support {

namespace {

// Work storage of one fit: an m × m matrix (row-major, row length m), the right-hand
// side and the solution, all cleared before each fit.
struct GaussWork {
    int m = 0;
    double a[25] = {};
    double b[4] = {};
    double s[4] = {};

    double &at(int r, int c) { return a[r * m + c]; }
};

void GaussClear(GaussWork &w, int m)
{
    w = GaussWork{};
    w.m = m;
}

// Fills the normal equations of y = Σ C_k·f(x)^k for k < m, where f is x or √x:
// A(r, c) = Σ f^(r+c), B(r) = Σ f^r·y.  Sums are taken in extended precision.  For
// √x the corner entry is Σx of the values themselves, not of the rounded roots squared.
void GaussSumPowers(GaussWork &w, int n, std::span<const double> x, std::span<const double> y, bool root)
{
    long double sumPow[7] = {};
    long double sumPowY[4] = {};
    long double sumX = 0;
    for (int i = 0; i < n; ++i) {
        sumX += x[i];
        const long double f = root ? std::sqrt(static_cast<long double>(x[i])) : static_cast<long double>(x[i]);
        long double p = 1;
        for (int k = 0; k <= 2 * (w.m - 1); ++k) {
            sumPow[k] += p;
            if (k < w.m)
                sumPowY[k] += p * y[i];
            p *= f;
        }
    }
    if (root)
        sumPow[2] = sumX;
    for (int r = 0; r < w.m; ++r) {
        for (int c = 0; c < w.m; ++c)
            w.at(r, c) = double(sumPow[r + c]);
        w.b[r] = double(sumPowY[r]);
    }
}

void GaussSumLinear(GaussWork &w, int n, std::span<const double> x, std::span<const double> y)
{
    GaussSumPowers(w, n, x, y, false);
}
void GaussSumQuad(GaussWork &w, int n, std::span<const double> x, std::span<const double> y)
{
    GaussSumPowers(w, n, x, y, false);
}
void GaussSumCubic(GaussWork &w, int n, std::span<const double> x, std::span<const double> y)
{
    GaussSumPowers(w, n, x, y, false);
}
void GaussSumSqrt(GaussWork &w, int n, std::span<const double> x, std::span<const double> y)
{
    GaussSumPowers(w, n, x, y, true);
}

// Row p (≥ i) with the largest |A(p, i)|; the upper row wins a tie.  -1 when that
// largest value is 0.
int GaussPivot(GaussWork &w, int i)
{
    int p = i;
    double best = std::fabs(w.at(i, i));
    for (int r = i + 1; r < w.m; ++r) {
        if (std::fabs(w.at(r, i)) > best) {
            best = std::fabs(w.at(r, i));
            p = r;
        }
    }
    return best == 0 ? -1 : p;
}

// Elimination and back substitution; true when singular.
bool GaussSolve(GaussWork &w)
{
    const int m = w.m;
    for (int i = 0; i + 1 < m; ++i) {
        const int p = GaussPivot(w, i);
        if (p < 0)
            return true;
        if (p != i) {
            for (int c = i; c < m; ++c)
                std::swap(w.at(i, c), w.at(p, c));
            std::swap(w.b[i], w.b[p]);
        }
        for (int r = i + 1; r < m; ++r) {
            const double f = double(static_cast<long double>(w.at(r, i)) / w.at(i, i));
            for (int c = i + 1; c < m; ++c)
                w.at(r, c) = double(w.at(r, c) - static_cast<long double>(f) * w.at(i, c));
            w.b[r] = double(w.b[r] - static_cast<long double>(f) * w.b[i]);
        }
    }
    for (int j = m - 1; j >= 0; --j) {
        if (!(std::fabs(w.at(j, j)) > 0))
            return true;
        long double sum = w.b[j];
        for (int c = j + 1; c < m; ++c)
            sum -= static_cast<long double>(w.at(j, c)) * w.s[c];
        w.s[j] = double(sum / w.at(j, j));
    }
    return false;
}

} // namespace

bool GaussFit(int N, std::span<const double> X, std::span<const double> Y, double (&Coef)[4], int Kind)
{
    std::fill(std::begin(Coef), std::end(Coef), 0.0);
    const int n = std::clamp<long long>(N, 0, std::min<long long>(X.size(), Y.size()));
    GaussWork w;
    switch (Kind) {
    case 1:
        GaussClear(w, 2);
        GaussSumLinear(w, n, X, Y);
        break;
    case 2:
        GaussClear(w, 3);
        GaussSumQuad(w, n, X, Y);
        break;
    case 3:
        GaussClear(w, 4);
        GaussSumCubic(w, n, X, Y);
        break;
    case 4:
        for (int i = 0; i < n; ++i) {
            if (X[i] < 0)
                return true;
        }
        GaussClear(w, 2);
        GaussSumSqrt(w, n, X, Y);
        break;
    default:
        return true;
    }
    const bool singular = GaussSolve(w);
    std::copy(std::begin(w.s), std::end(w.s), std::begin(Coef));
    return singular;
}

bool IsFlatSlope(double slope, double xSpan, double yMagnitude)
{
    if (!std::isfinite(slope))
        return true;
    const double a = std::abs(slope);
    return a < 1e-9 || a * std::abs(xSpan) <= 1e-9 * std::max(1.0, std::abs(yMagnitude));
}

} // namespace zv::support
