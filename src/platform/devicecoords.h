#pragma once

#include <climits>
#include <cmath>

namespace zv::platform {

// Conversions from floating values to integer device coordinates.  A plain cast of a
// double outside the int range is undefined behaviour, so both conversions saturate
// at INT_MIN / INT_MAX; NaN gives 0.

// Truncation towards zero (the rule for device coordinates).
inline int truncToInt(double v) noexcept
{
    if (std::isnan(v))
        return 0;
    if (v >= 2147483647.0)
        return INT_MAX;
    if (v <= -2147483648.0)
        return INT_MIN;
    return static_cast<int>(v);
}

// Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
inline int roundEvenToInt(double v) noexcept
{
    if (std::isnan(v))
        return 0;
    // std::nearbyint rounds by the current mode, which is to-nearest-even unless changed.
    return truncToInt(std::nearbyint(v));
}

} // namespace zv::platform
