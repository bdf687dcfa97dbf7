#pragma once

#include <QByteArray>
#include <QString>

namespace zv::platform {

// The whole content of a file; raises Error with a Japanese message when the file
// cannot be opened or read.
QByteArray readFileBytes(const QString &path);

// Writes bytes as the whole new content of a file through a temporary file that is
// renamed into place, so a failure never leaves a half-written file; raises Error
// with a Japanese message when it fails (the old file is then left as it was).
void writeFileAtomically(const QString &path, const QByteArray &bytes);

} // namespace zv::platform
