/*
 * Holds the out-of-line definition of SheetGraph's defaulted virtual destructor.
 */
#include "labtests/sheetgraph.h"

namespace zv::labtests {

SheetGraph::~SheetGraph() = default;

} // namespace zv::labtests
