#pragma once

#include "reports/offsetsurface.h"

namespace zv::testing {

// A sheet surface that passes every call on to another one.  Test spies derive from it
// and override the calls they record, so the pages are still drawn by the real renderer
// underneath.
class ForwardingSurface : public reports::OffsetSurface {
public:
    explicit ForwardingSurface(reports::SheetSurface &s) : OffsetSurface(s, 0, 0), m(s) {}

protected:
    reports::SheetSurface &m;
};

} // namespace zv::testing
