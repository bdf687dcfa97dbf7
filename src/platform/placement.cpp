#include "platform/placement.h"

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

} // namespace zv::platform
