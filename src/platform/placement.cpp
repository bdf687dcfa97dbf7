#include "platform/placement.h"

#include <algorithm>

namespace zv::platform {

QPoint topRightOf(const QRect &mainFrame, const QSize &formFrame)
{
    return {mainFrame.x() + mainFrame.width() - formFrame.width(), mainFrame.y()};
}

QPoint levelWithTopOf(const QRect &mainFrame, const QRect &formFrame)
{
    return {formFrame.x(), mainFrame.y()};
}

QPoint centredIn(const QRect &area, const QSize &formFrame)
{
    return {area.x() + (area.width() - formFrame.width()) / 2, area.y() + (area.height() - formFrame.height()) / 2};
}

QPoint keptInside(const QRect &area, const QRect &frame)
{
    if (area.isEmpty())
        return frame.topLeft();
    const int x = std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width()));
    const int y = std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height()));
    return {x, y};
}

} // namespace zv::platform
