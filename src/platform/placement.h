#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <vector>

namespace zv::platform {

// Where a form goes, from the frame rectangles of the main window and of the form.
// Top edge level with the main window's top, right edge on the main window's right.
QPoint topRightOf(const QRect &mainFrame, const QSize &formFrame);
// Top edge level with the main window's top; the form keeps its left edge.
QPoint levelWithTopOf(const QRect &mainFrame, const QRect &formFrame);
// Centred on an area (the screen's work area, or the main window).
QPoint centredIn(const QRect &area, const QSize &formFrame);
// The top-left corner nearest to `frame`'s that keeps the frame inside the work area.  A
// frame larger than the area in one direction starts at the area's left or top edge, so
// that its title bar and first rows can always be reached.
QPoint keptInside(const QRect &area, const QRect &frame);

// The indices of the rectangles in reading order: row by row from the top, left to right
// within a row.  A rectangle whose vertical centre lies within the first rectangle of a
// row belongs to that row.
std::vector<int> readingOrder(const std::vector<QRect> &rects);

} // namespace zv::platform
