#pragma once

namespace zv::platform {

// Results of a form shown modally and of message boxes, with the values the program's
// logic compares against: the next button gives Ok, the back button Yes, closing the
// window Cancel.
namespace modalresult {
inline constexpr int None = 0;
inline constexpr int Ok = 1;
inline constexpr int Cancel = 2;
inline constexpr int Abort = 3;
inline constexpr int Retry = 4;
inline constexpr int Ignore = 5;
inline constexpr int Yes = 6;
inline constexpr int No = 7;
} // namespace modalresult

} // namespace zv::platform
