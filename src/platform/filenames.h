#pragma once

#include <QString>

namespace zv::platform {

// True when a name typed by the user can become one component of a file path:
// not empty, not "." or "..", and free of path separators, ":", "*", "?", '"',
// "<", ">", "|" and control characters (C0, DEL and C1: U+0000..U+001F, U+007F..U+009F).
bool isSafeFileNameComponent(const QString &name);

// The message shown when a typed name is refused as a file name.
QString unsafeFileNameMessage(const QString &name);

// The length of a name that becomes a stored file.  File names are at most
// MaxFileNameBytes bytes in UTF-8 (a Japanese character takes three).  Next to a stored
// file "<name><extension>" the program makes work files with a longer name: the save's
// lock "<file>.lock" and, when a lock left behind is removed, "<file>.lock.rmlock"
// (platform/fileio.h); a save's temporary "<file>.zvtmp~XXXXX" is as long.  A name fits when
// all of them do.
constexpr qsizetype MaxFileNameBytes = 255;
constexpr qsizetype WorkFileTailBytes = 12; // ".lock.rmlock"
// The most UTF-8 bytes a name may take as the file "<name><extension>".
qsizetype maxFileNameStemBytes(const QString &extension);
bool fitsFileNameLength(const QString &name, const QString &extension);
// The message refusing a name too long for a file "<name><extension>": that the name is
// too long and how many characters it may have, full-width and half-width.
QString tooLongFileNameMessage(const QString &name, const QString &extension);
// Refuses a typed name that is to become the file "<name><extension>" with
// platform::Error: unsafeFileNameMessage when it cannot be a file name at all,
// tooLongFileNameMessage when it is too long.
void checkStoredFileName(const QString &name, const QString &extension);

} // namespace zv::platform
