#pragma once

// Sieves by index and label, and FD, one entry of a gradation handed to the chart
// routines (support/gradationchart.h).

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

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

} // namespace zv::support
