/*
 * Works out window positions from rectangles alone: the callers' frames go in, and a top-left
 * corner or an order of indices comes out. Nothing is moved here and no state is kept.
 */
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
    // QRect::right() is x + width - 1, hence the + 1. Taking the maximum last lets the left edge
    // win for a frame wider than the area.
    const int x = std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width()));
    const int y = std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height()));
    return {x, y};
}

std::vector<int> readingOrder(const std::vector<QRect> &rects)
{
    std::vector<int> byTop(rects.size());
    for (std::size_t i = 0; i < rects.size(); ++i)
        byTop[i] = int(i);
    std::stable_sort(byTop.begin(), byTop.end(), [&](int a, int b) { return rects[a].top() < rects[b].top(); });
    std::vector<int> order;
    std::size_t start = 0;
    while (start < byTop.size()) {
        const QRect &first = rects[byTop[start]];
        std::size_t end = start + 1;
        // Each candidate is compared with the row's topmost rectangle, not with its neighbour:
        // after one from 0 to 19, a centre at 19 joins the row and one at 20 starts the next.
        while (end < byTop.size() && rects[byTop[end]].center().y() <= first.bottom())
            ++end;
        std::vector<int> row(byTop.begin() + long(start), byTop.begin() + long(end));
        std::stable_sort(row.begin(), row.end(), [&](int a, int b) { return rects[a].left() < rects[b].left(); });
        order.insert(order.end(), row.begin(), row.end());
        start = end;
    }
    return order;
}

} // namespace zv::platform
