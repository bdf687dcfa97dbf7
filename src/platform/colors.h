#pragma once

#include <QColor>

#include <cstdint>

namespace zv::platform {

// A colour as Windows stores it: $00BBGGRR, red in the low byte ("255" is red).  The
// colours of the settings and of every drawing routine are held in this form; the
// canvas converts them to QColor in one place (toQColor).
using BgrColor = std::uint32_t;

inline constexpr BgrColor clBlack = 0x000000;
inline constexpr BgrColor clMaroon = 0x000080;
inline constexpr BgrColor clGreen = 0x008000;
inline constexpr BgrColor clOlive = 0x008080;
inline constexpr BgrColor clNavy = 0x800000;
inline constexpr BgrColor clPurple = 0x800080;
inline constexpr BgrColor clTeal = 0x808000;
inline constexpr BgrColor clGray = 0x808080;
inline constexpr BgrColor clSilver = 0xC0C0C0;
inline constexpr BgrColor clRed = 0x0000FF;
inline constexpr BgrColor clLime = 0x00FF00;
inline constexpr BgrColor clYellow = 0x00FFFF;
inline constexpr BgrColor clBlue = 0xFF0000;
inline constexpr BgrColor clFuchsia = 0xFF00FF;
inline constexpr BgrColor clAqua = 0xFFFF00;
inline constexpr BgrColor clWhite = 0xFFFFFF;

// The opaque QColor of a $BBGGRR value; bits above the low 24 are ignored.
QColor toQColor(BgrColor c);

// The $BBGGRR value of a QColor (alpha ignored).
BgrColor fromQColor(const QColor &c);

// A colour from a whole number as the settings hold it (a negative or too large number
// keeps its low 24 bits, as a cast to the 32-bit colour type would).
inline BgrColor bgrFromInt(long long v) noexcept
{
    return static_cast<BgrColor>(static_cast<std::uint64_t>(v) & 0xFFFFFFu);
}

} // namespace zv::platform
