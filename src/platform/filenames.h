#pragma once

#include <QString>

namespace zv::platform {

// True when a name typed by the user can become one component of a file path:
// not empty, not "." or "..", and free of path separators, ":", "*", "?", '"',
// "<", ">", "|" and control characters (C0, DEL and C1: U+0000..U+001F, U+007F..U+009F).
bool isSafeFileNameComponent(const QString &name);

// The message shown when a typed name is refused as a file name.
QString unsafeFileNameMessage(const QString &name);

} // namespace zv::platform
