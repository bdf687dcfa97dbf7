/*
 * Converts between packed $00BBGGRR numbers and QColor, one byte per channel.
 */
#include "platform/colors.h"

namespace zv::platform {

QColor toQColor(BgrColor c)
{
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

BgrColor fromQColor(const QColor &c)
{
    // Converted first, so a colour held as HSV also yields RGB channels.
    const QColor rgb = c.toRgb();
    return static_cast<BgrColor>(rgb.red()) | (static_cast<BgrColor>(rgb.green()) << 8) |
           (static_cast<BgrColor>(rgb.blue()) << 16);
}

} // namespace zv::platform
