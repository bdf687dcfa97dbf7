/*
 * Holds the process-wide printer service in a function-local static; setOwnPrinter() replaces it,
 * so pointers from ownPrinter() shouldn't be kept.
 */
#include "ownpreview/ownprinter.h"

#include <utility>

namespace zv::ownpreview {

namespace {

std::shared_ptr<OwnPrinter> &installed()
{
    static std::shared_ptr<OwnPrinter> p;
    return p;
}

} // namespace

OwnPrinter *ownPrinter()
{
    return installed().get();
}

void setOwnPrinter(std::shared_ptr<OwnPrinter> printer)
{
    installed() = std::move(printer);
}

} // namespace zv::ownpreview
