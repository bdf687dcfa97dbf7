#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace zv::platform {

// What was being done to a file when it failed; it picks the message's first sentence.
enum class FileAction { Read, Write, Remove };

// The message for a failed file operation, all in Japanese: what failed, on which file,
// and why.  `code` is the system's error number (errno) of the failing call, 0 when not
// known; the reason is taken from it (disk full, no permission, folder missing,
// read-only, ...) and, where it tells nothing, from the state of the file's folder.
QString fileErrorMessage(FileAction action, const QString &path, int code);
// Why a file operation failed, as one Japanese sentence (the second part of
// fileErrorMessage).
QString fileFailureReason(FileAction action, const QString &path, int code);

// The whole content of a file; raises Error with fileErrorMessage when the file cannot
// be opened or read.
QByteArray readFileBytes(const QString &path);

// Writes bytes as the whole new content of a file through a temporary file that is
// renamed into place, so a failure never leaves a half-written file; raises Error with
// fileErrorMessage when it fails (the old file is then left as it was).
void writeFileAtomically(const QString &path, const QByteArray &bytes);

// Removes a file; raises Error with fileErrorMessage when it cannot.
void removeFile(const QString &path);

// For tests: a function asked before each read, write and removal of the routines above
// with the action and path; an error number other than 0 makes the operation fail with
// it, as a full disk or a refused write would.  An empty function (the default) injects
// nothing.  Returns the one before.
using FileFaultInjector = std::function<int(FileAction action, const QString &path)>;
FileFaultInjector setFileFaultInjector(FileFaultInjector injector);

} // namespace zv::platform
