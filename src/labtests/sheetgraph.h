#pragma once

#include "platform/canvas.h"
#include "support/mgraph.h"

// The chart of a test sheet as the sheet's logic sees it: the graph with its fields, the
// graph's own canvas (the picture on screen) and the rectangle it draws into.  The
// sheet's widget form hands in its on-screen graph; a test hands in a graph that draws
// on a recording canvas.
namespace zv::labtests {

class SheetGraph {
public:
    virtual ~SheetGraph();

    virtual support::TMGraph &graph() = 0;
    // The canvas the graph draws on and converts mouse positions with.
    virtual platform::Canvas &canvas() = 0;
    // The graph's client rectangle, (0, 0) to its size.
    virtual platform::CanvasRect clientRect() = 0;
};

} // namespace zv::labtests
