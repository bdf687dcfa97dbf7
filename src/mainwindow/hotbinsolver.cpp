#include "mainwindow/hotbinsolver.h"

#include "support/textvalues.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace zv::mainwindow {

namespace {

// A pivot of this magnitude or less makes the system singular.
constexpr double kTinyPivot = 1e-30;
// The smallest proportion a solved or corrected bin is given.
constexpr double kMinProportion = 0.1;
// Correction passes of the fallback.
constexpr int kFallbackPasses = 6;
// Rows above the key row (the key row included) that the fallback corrects.
constexpr int kFallbackRows = 3;

int clampBins(int BinCount)
{
    return std::clamp(BinCount, 0, MaxHotBins);
}
int clampRows(int SieveCount)
{
    return std::clamp(SieveCount, 0, MaxHotBinRows);
}

bool isFree(const HotBinSolveData &Data, int b)
{
    return !Data.fixed[b];
}

// The leading values of each bin that stand for an empty coarse sieve become 100: a
// value that is exactly 0 while no value that starts the bin has been met.  The solver
// starts a bin at its first positive value, the fallback at its first non-zero one.
void FillLeadingZeros(int BinCount, int SieveCount, HotBinSolveData &Data, bool startOnNonZero)
{
    for (int b = 0; b < BinCount; ++b) {
        bool started = false;
        for (int s = 0; s < SieveCount; ++s) {
            double &g = Data.gradation[b][s];
            if (g > 0 || (startOnNonZero && g != 0))
                started = true;
            else if (!started && g == 0)
                g = 100;
        }
    }
}

// (Diff × G / D) / (G / 100): the share in percent that a bin passing G at a row would
// need to close the gap Diff there, when the bins being corrected pass D in total.  A
// division by zero, an overflow or a value that is no number gives 0.
double FallbackShare(double Diff, double G, double D)
{
    if (D == 0)
        return 0;
    const double v = Diff * G / D;
    if (!std::isfinite(v) || v == 0)
        return 0;
    const double g = G / 100;
    if (g == 0)
        return 0;
    const double share = v / g;
    return std::isfinite(share) ? share : 0;
}

} // namespace

void HotBinCompositeGradation(int BinCount, int SieveCount, HotBinSolveData &Data)
{
    BinCount = clampBins(BinCount);
    SieveCount = clampRows(SieveCount);
    Data.composite.fill(0);
    for (int b = 0; b < BinCount; ++b) {
        bool started = false;
        for (int s = 0; s < SieveCount; ++s) {
            double x = Data.gradation[b][s];
            if (x > 0)
                started = true;
            else if (!started)
                x = 100;
            Data.composite[s] += Data.proportion[b] * x / 100;
        }
    }
}

std::array<int, MaxHotBins> RankBinsByFineness(int BinCount, int SieveCount, const HotBinSolveData &Data)
{
    BinCount = clampBins(BinCount);
    SieveCount = clampRows(SieveCount);
    std::array<double, MaxHotBins> sum{};
    for (int b = 0; b < BinCount; ++b)
        for (int s = 0; s < SieveCount; ++s)
            sum[b] += Data.gradation[b][s];
    std::array<int, MaxHotBins> rank;
    rank.fill(-1);
    for (int b = 0; b < BinCount; ++b) {
        int r = 0;
        for (int o = 0; o < BinCount; ++o)
            if (sum[o] > sum[b] || (o < b && sum[o] == sum[b]))
                ++r;
        rank[b] = r;
    }
    return rank;
}

int CoarsestFreeBin(int BinCount, const HotBinSolveData &Data, const std::array<int, MaxHotBins> &Rank)
{
    BinCount = clampBins(BinCount);
    int coarsest = -1;
    for (int b = 0; b < BinCount; ++b)
        if (isFree(Data, b) && (coarsest < 0 || Rank[b] > Rank[coarsest]))
            coarsest = b;
    return coarsest;
}

double FixedProportionSum(int BinCount, const HotBinSolveData &Data)
{
    BinCount = clampBins(BinCount);
    double sum = 0;
    for (int b = 0; b < BinCount; ++b)
        if (!isFree(Data, b))
            sum += Data.proportion[b];
    return sum;
}

int HotBinFreeCount(int BinCount, const HotBinSolveData &Data)
{
    BinCount = clampBins(BinCount);
    int count = 0;
    for (int b = 0; b < BinCount; ++b)
        count += isFree(Data, b) ? 1 : 0;
    return count;
}

HotBinRows HotBinSystemRows(int FreeBins, int KeyRowPlusOne)
{
    // Equation j (1 to F − 1) uses row K − F + j.
    if (FreeBins < 2)
        return {};
    return {KeyRowPlusOne - FreeBins + 1, KeyRowPlusOne - 1};
}

bool HotBinSystemFits(int FreeBins, int SieveCount, int KeyRowPlusOne)
{
    if (FreeBins < 2)
        return true;
    // Equation j (1 to F − 1) uses row K − F + j.
    const long long firstRow = static_cast<long long>(KeyRowPlusOne) - FreeBins + 1;
    const long long lastRow = static_cast<long long>(KeyRowPlusOne) - 1;
    return firstRow >= 0 && lastRow < clampRows(SieveCount);
}

bool HotBinProportionSolve(int BinCount, int SieveCount, HotBinSolveData &Data, int KeyRowPlusOne, int Decimals)
{
    BinCount = clampBins(BinCount);
    SieveCount = clampRows(SieveCount);
    // Checked before anything changes, so a design the solver cannot handle keeps its
    // proportions.
    if (!HotBinSystemFits(HotBinFreeCount(BinCount, Data), SieveCount, KeyRowPlusOne))
        return false;

    FillLeadingZeros(BinCount, SieveCount, Data, false);

    std::vector<int> freeBins;
    for (int b = 0; b < BinCount; ++b) {
        if (isFree(Data, b)) {
            Data.proportion[b] = 0;
            freeBins.push_back(b);
        }
    }
    const int F = int(freeBins.size());
    const double P = FixedProportionSum(BinCount, Data);
    HotBinCompositeGradation(BinCount, SieveCount, Data);
    if (F == 0)
        return true;

    // Equation 0: the free bins make up what the fixed bins leave of 100.  Equation j:
    // row K − F + j meets its target (all sieve rows, checked above).
    const int K = KeyRowPlusOne;
    const auto n = static_cast<std::size_t>(F);
    std::vector<double> a(n * n), rhs(n), x(n);
    std::vector<int> perm(n);
    for (int k = 0; k < F; ++k)
        a[k] = 100;
    rhs[0] = 100 - P;
    for (int j = 1; j < F; ++j) {
        const int r = K - F + j;
        for (int k = 0; k < F; ++k)
            a[j * n + k] = Data.gradation[freeBins[k]][r];
        rhs[j] = Data.target[r] - Data.composite[r];
    }

    if (!LuDecompose(F, a, perm))
        return true;
    LuSolve(F, a, perm, rhs, x);
    for (double share : x) {
        if (!(std::isfinite(share) && share > 0)) {
            HotBinFallback(BinCount, SieveCount, Data, KeyRowPlusOne, Decimals);
            return true;
        }
    }

    for (int k = 0; k < F; ++k) {
        double &p = Data.proportion[freeBins[k]];
        p = support::RoundKeta(Decimals, x[k] * 100);
        if (p < kMinProportion)
            p = kMinProportion;
    }
    // The rounding remainder goes to the largest free bin (the first of equal ones);
    // the fixed bins keep what the caller gave them.
    double total = 0;
    for (int b = 0; b < BinCount; ++b)
        total += Data.proportion[b];
    if (total != 100) {
        int largest = freeBins[0];
        for (int b : freeBins)
            if (Data.proportion[b] > Data.proportion[largest])
                largest = b;
        Data.proportion[largest] += 100 - total;
    }
    HotBinCompositeGradation(BinCount, SieveCount, Data);
    return true;
}

void HotBinFallback(int BinCount, int SieveCount, HotBinSolveData &Data, int KeyRowPlusOne, int Decimals)
{
    BinCount = clampBins(BinCount);
    SieveCount = clampRows(SieveCount);
    const int L = SieveCount - 1;
    const int K = KeyRowPlusOne;
    auto isRow = [&](long long r) { return r >= 0 && r < SieveCount && !Data.noTarget[static_cast<size_t>(r)]; };

    FillLeadingZeros(BinCount, SieveCount, Data, true);
    const std::array<int, MaxHotBins> rank = RankBinsByFineness(BinCount, SieveCount, Data);

    for (int b = 0; b < BinCount; ++b)
        if (isFree(Data, b))
            Data.proportion[b] = 0;
    HotBinCompositeGradation(BinCount, SieveCount, Data);

    // What the free bins (those of rank MinRank or more) pass at row r in total; 0 for a
    // row that is not a sieve row, so that every share computed there counts 0.
    auto freePassing = [&](long long r, int MinRank) {
        double sum = 0;
        if (isRow(r))
            for (int b = 0; b < BinCount; ++b)
                if (isFree(Data, b) && rank[b] >= MinRank)
                    sum += Data.gradation[b][r];
        return sum;
    };
    auto share = [&](long long r, int b, double D) {
        if (!isRow(r))
            return 0.0;
        return FallbackShare(Data.target[r] - Data.composite[r], Data.gradation[b][r], D);
    };

    // First estimate: each free bin in turn closes the gap at the finest row; an
    // estimate above 50 % is replaced by one from the row after the key row, whose
    // total then serves the following bins too.
    double D = freePassing(L, 0);
    for (int b = 0; b < BinCount; ++b) {
        if (!isFree(Data, b))
            continue;
        double v = share(L, b, D);
        if (v > 50) {
            D = freePassing(K, 0);
            v = share(K, b, D);
        }
        Data.proportion[b] = support::RoundKeta(Decimals, v);
        HotBinCompositeGradation(BinCount, SieveCount, Data);
    }

    // Corrections at the key row and the two rows above it, each by the free bins
    // coarser than the J finest bins, from the finest of them to the coarsest; the
    // coarsest free bin then takes the remainder to 100.
    for (int pass = 0; pass < kFallbackPasses; ++pass) {
        for (int J = 1; J <= kFallbackRows && static_cast<long long>(K) - J >= 0; ++J) {
            const long long r = static_cast<long long>(K) - J;
            const double rowD = freePassing(r, J);
            for (int A = J; A < BinCount; ++A) {
                for (int b = 0; b < BinCount; ++b) {
                    if (!isFree(Data, b) || rank[b] != A)
                        continue;
                    double &p = Data.proportion[b];
                    p += support::RoundKeta(Decimals, share(r, b, rowD));
                    if (p <= 0)
                        p = kMinProportion;
                    HotBinCompositeGradation(BinCount, SieveCount, Data);
                }
            }
            const int coarsest = CoarsestFreeBin(BinCount, Data, rank);
            if (coarsest < 0)
                continue;
            double others = 0;
            for (int b = 0; b < BinCount; ++b)
                if (isFree(Data, b) && b != coarsest)
                    others += Data.proportion[b];
            Data.proportion[coarsest] = 100 - others - FixedProportionSum(BinCount, Data);
            HotBinCompositeGradation(BinCount, SieveCount, Data);
        }
    }
}

bool LuDecompose(int N, std::span<double> A, std::span<int> Perm)
{
    if (N < 0)
        return false;
    const auto n = static_cast<std::size_t>(N);
    if (A.size() < n * n || Perm.size() < n)
        return false;
    for (int i = 0; i < N; ++i)
        Perm[i] = i;
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t pivot = i;
        double largest = std::fabs(A[i * n + i]);
        for (std::size_t r = i + 1; r < n; ++r) {
            const double m = std::fabs(A[r * n + i]);
            if (m > largest) {
                largest = m;
                pivot = r;
            }
        }
        if (pivot != i)
            LuSwapRows(A, N, Perm, int(i), int(pivot));
        if (!(largest > kTinyPivot))
            return false;
        const double inverse = 1 / A[i * n + i];
        for (std::size_t r = i + 1; r < n; ++r) {
            const double l = A[r * n + i] *= inverse;
            if (l == 0)
                continue;
            for (std::size_t c = i + 1; c < n; ++c)
                A[r * n + c] -= l * A[i * n + c];
        }
    }
    return true;
}

void LuSolve(int N, std::span<const double> A, std::span<const int> Perm, std::span<const double> B,
             std::span<double> X)
{
    if (N <= 0)
        return;
    const auto n = static_cast<std::size_t>(N);
    if (A.size() < n * n || Perm.size() < n || B.size() < n || X.size() < n)
        return;
    for (std::size_t i = 0; i < n; ++i) {
        const int from = Perm[i];
        double y = from >= 0 && std::size_t(from) < n ? B[from] : 0;
        for (std::size_t k = 0; k < i; ++k)
            y -= A[i * n + k] * X[k];
        X[i] = y;
    }
    for (std::size_t i = n; i-- > 0;) {
        double y = X[i];
        for (std::size_t k = i + 1; k < n; ++k)
            y -= A[i * n + k] * X[k];
        X[i] = y / A[i * n + i];
    }
}

void LuSwapRows(std::span<double> A, int N, std::span<int> Perm, int I, int J)
{
    if (I == J || N <= 0 || I < 0 || J < 0 || I >= N || J >= N)
        return;
    const auto n = static_cast<std::size_t>(N);
    if (A.size() < n * n || Perm.size() < n)
        return;
    std::swap_ranges(A.begin() + I * n, A.begin() + (I + 1) * n, A.begin() + J * n);
    std::swap(Perm[I], Perm[J]);
}

} // namespace zv::mainwindow
