#pragma once

// Sieves by index and label, and FD, one entry of a gradation handed to the chart
// routines (support/gradationchart.h).

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace zv::support {

// The nineteen sieves over which every gradation of the program is given, index 1
// (106.0 mm, the coarsest) to 19 (the pan).  Arrays of per-sieve values hold sieve
// index k in entry k - 1.
inline constexpr int FuruiCount = 19;

// The label of a sieve ("106.0" ... "0.075", "受皿"); the empty text outside 1 to 19.
QString GetFuruiName(int Index);

// The size of a sieve in millimetres; 0 for the pan and outside 1 to 19.
double GetFuruiSize(int Index);

// The sieve index of a label or of an element name ("F" followed by a label): a leading
// upper-case "F" is dropped and the rest is compared by value with each label in turn
// (both read leniently: only "-", "." and the digits kept), so "2.360" and "F2.36" give 12, and any text that reads
// as 0 ("", "F", "受皿") gives 19, the pan.  A text that names no sieve gives nothing:
// the result must be checked before it indexes an array.
std::optional<int> GetFuruiIndex(const QString &S);

// One point of a gradation handed to the gradation chart.
struct FD {
    int32_t Furuime = 0; // sieve index 1 to 19; 0 marks an empty entry
    QString Sikenti;     // percentage passing, or a range text for a standard; "" for none
};

// The entries of one chart's gradation as the callers fill them, coarse to fine from
// entry 0; unused entries stay empty.
using RyudoData = std::array<FD, 20>;

// The sieves of a combined gradation that get no value.  Rows are the sieves the
// gradation is computed over, row 0 the coarsest; AnyValueAt(r) tells whether some
// material taking part has a value (a text that is not blank) at row r.  Entry r is
// true when no material has one at row r while some material has one at a coarser
// row: a limit added to the standard for a sieve the materials were not tested on.
// Counting the materials' empty cells there (as 100 % above a material's values, as 0
// below them) would give a point they never showed, so the sieve's combined gradation
// stays empty, is stored empty and the charts skip it.  Rows above every value keep
// their computed value.
std::vector<bool> SievesWithoutCombinedGradation(int Rows, const std::function<bool(int)> &AnyValueAt);

} // namespace zv::support
