#pragma once

#include <array>

namespace zv::document {

// One flag per part of the printed report, PrintCheck[0..30]: the print selection sets
// flags 1 to 30 (flag 0 has no check box), the design file keeps them as text, and the
// report's catalogue (reports/reportcatalogue.h) names the flag each section reads.
constexpr int PrintFlagCount = 31;
using PrintFlags = std::array<bool, PrintFlagCount>;

} // namespace zv::document
