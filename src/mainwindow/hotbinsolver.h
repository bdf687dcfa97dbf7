#pragma once

#include <array>
#include <span>

// Proportions of the plant's hot bins: the free bins (every bin that is not a stone
// powder or the pigment) are solved so that the combined gradation meets the target
// exactly at the key sieve and the next coarser sieves while all proportions add up to
// 100 %.  The square system is solved by LU decomposition with partial pivoting; when
// its solution has a share that is not positive, an iterative correction takes over.
namespace zv::mainwindow {

// The record holds at most this many bins and sieve rows.
constexpr int MaxHotBins = 11;
constexpr int MaxHotBinRows = 21;

// What the caller hands to the solver.  Rows are the sieves of the gradation standard
// in order, row 0 the coarsest; bins are the columns taking part, in order.
struct HotBinSolveData {
    // Target passing percentage per row.
    std::array<double, MaxHotBinRows> target{};
    // The row has no target (no material has a value at that sieve): the corrections of
    // HotBinFallback pass over it as over a row that is no sieve row.  The rows of the
    // exact system must all have one (the caller checks, HotBinSystemRows).
    std::array<bool, MaxHotBinRows> noTarget{};
    // Combined gradation per row; recomputed from the proportions on output.
    std::array<double, MaxHotBinRows> composite{};
    // Proportion of each bin in percent: input for the fixed bins, output for all.
    std::array<double, MaxHotBins> proportion{};
    // Passing percentage of bin b in row s: gradation[b][s].  The solver turns the
    // zeros above a bin's first positive value into 100 (an empty coarse sieve passes
    // everything).
    std::array<std::array<double, MaxHotBinRows>, MaxHotBins> gradation{};
    // The bin is a stone powder or the pigment: its proportion is never changed.
    std::array<bool, MaxHotBins> fixed{};
};

// Solves the free bins' proportions of the first BinCount bins over the first
// SieveCount rows (both clamped to the record's size).  KeyRowPlusOne is the key row
// (the 2.36 mm sieve, else the 4.75 mm sieve, else row 0) plus one; Decimals is the
// number of decimals of the proportions.
//
// With F free bins the system has the sum equation (the free bins make up 100 − the
// fixed bins' total) and the rows key − F + 2 to key.  Each share is rounded, a share
// below 0.1 becomes 0.1, and the free bin with the largest proportion takes up the
// rounding remainder so that the total is 100.  The free bins are left at 0 when the
// system is singular; the fixed bins are never changed.  A share that is not positive
// hands over to HotBinFallback.  The composite is recomputed.
//
// When those rows do not all exist (HotBinSystemFits is false: more free bins than key
// row + 2, or a key row past the last row) there is no system: nothing of Data changes
// and the result is false.  Otherwise true.
bool HotBinProportionSolve(int BinCount, int SieveCount, HotBinSolveData &Data, int KeyRowPlusOne, int Decimals);

// The rows the exact system of HotBinProportionSolve takes for FreeBins free bins: from
// first to last (empty when first > last).
struct HotBinRows {
    int first = 0;
    int last = -1;
};
HotBinRows HotBinSystemRows(int FreeBins, int KeyRowPlusOne);

// The number of free bins (not fixed) among the first BinCount bins.
int HotBinFreeCount(int BinCount, const HotBinSolveData &Data);

// True when the system of HotBinProportionSolve can be built for FreeBins free bins:
// the rows key − FreeBins + 2 to key all lie among the first SieveCount rows.  Always
// true for fewer than two free bins.
bool HotBinSystemFits(int FreeBins, int SieveCount, int KeyRowPlusOne);

// The iterative procedure used when the exact solution has a share that is not
// positive: a first estimate from the finest row (or the row after the key row when
// that estimate exceeds 50 %), then six passes over the key row and the two rows above
// it that correct each free bin from the finest to the coarsest, raise a proportion that
// is not positive to 0.1, and let the coarsest free bin take the remainder to 100.
// Rows outside the first SieveCount rows contribute nothing; a share whose computation
// divides by zero or overflows counts 0, so every proportion stays finite.
void HotBinFallback(int BinCount, int SieveCount, HotBinSolveData &Data, int KeyRowPlusOne, int Decimals);

// composite[s] := Σ proportion[b] × gradation[b][s] / 100 over the first BinCount bins
// for the first SieveCount rows, the other rows 0.  A value not greater than 0 counts
// 100 above the bin's first positive value and as it is below it.
void HotBinCompositeGradation(int BinCount, int SieveCount, HotBinSolveData &Data);

// The fineness rank of each of the first BinCount bins, from the sum of its gradation
// over the first SieveCount rows: the number of bins with a larger sum plus the number
// of earlier bins with an equal sum.  Rank 0 is the finest bin; the ranks are a
// permutation of 0 .. BinCount − 1.  Entries from BinCount on are -1.
std::array<int, MaxHotBins> RankBinsByFineness(int BinCount, int SieveCount, const HotBinSolveData &Data);

// The free bin with the largest rank (the coarsest), -1 when there is no free bin.
int CoarsestFreeBin(int BinCount, const HotBinSolveData &Data, const std::array<int, MaxHotBins> &Rank);

// The sum of the fixed bins' proportions among the first BinCount bins.
double FixedProportionSum(int BinCount, const HotBinSolveData &Data);

// --- dense LU decomposition ---
// A is an N × N matrix stored by rows (A[i * N + j]), Perm its N row numbers.

// Factorises A in place with partial pivoting: P·A = L·U with the unit lower triangle L
// below the diagonal and U on and above it; Perm[i] is the original row now in row i.
// Column by column, without blocking: blocking only orders the work for the caches of
// large matrices and gives the same factors, and these systems have a dozen unknowns.
// The pivot of column i is the first row from i down with the largest magnitude.
// Returns false when a pivot's magnitude is 1e-30 or less (or is no number); A is then
// partly factorised.  Also false when N is negative or A or Perm is too small.
bool LuDecompose(int N, std::span<double> A, std::span<int> Perm);

// Solves A·X = B with the factors and permutation from LuDecompose: forward
// substitution on B taken in the permuted order, then back substitution.  Does nothing
// when a span is too small for N.
void LuSolve(int N, std::span<const double> A, std::span<const int> Perm, std::span<const double> B,
             std::span<double> X);

// Interchanges rows I and J of A (row length N) and their entries of Perm.
void LuSwapRows(std::span<double> A, int N, std::span<int> Perm, int I, int J);

} // namespace zv::mainwindow
