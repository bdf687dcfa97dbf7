/*
 * Finds an Error behind the base reference at run time, keeping its QString unconverted.
 */
#include "platform/error.h"

namespace zv::platform {

QString messageOf(const std::exception &e)
{
    if (const auto *err = dynamic_cast<const Error *>(&e))
        return err->message();
    return QString::fromUtf8(e.what());
}

} // namespace zv::platform
