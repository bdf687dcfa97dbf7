#include "platform/fileio.h"

#include "platform/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <sys/statvfs.h>
#include <unistd.h>

namespace zv::platform {

namespace {

FileFaultInjector &injector()
{
    static FileFaultInjector f;
    return f;
}

int injected(FileAction action, const QString &path)
{
    return injector() ? injector()(action, path) : 0;
}

// The nearest folder of a path that exists (the path itself when it is one).
QString existingFolderOf(const QString &path)
{
    QFileInfo info(QFileInfo(path).absolutePath());
    while (!info.exists() && !info.isRoot()) {
        const QString up = info.absolutePath();
        if (up == info.absoluteFilePath())
            break;
        info = QFileInfo(up);
    }
    return info.absoluteFilePath();
}

QString noSuchFolder(const QString &path)
{
    return QStringLiteral("保存先のフォルダ「%1」がありません（移動または削除されたか、"
                          "ドライブがつながっていない可能性があります）。")
        .arg(QDir::toNativeSeparators(QFileInfo(path).absolutePath()));
}

// The reason told by an error number; empty for 0 and numbers that say nothing useful.
QString reasonOfCode(FileAction action, const QString &path, int code)
{
    switch (code) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return QStringLiteral("ディスクの空き容量が足りません。不要なファイルを削除して空きを作ってください。");
    case EACCES:
    case EPERM:
        return action == FileAction::Read ? QStringLiteral("このファイルを読む権限がありません。")
                                          : QStringLiteral("このファイルまたはフォルダに書き込む権限がありません。");
    case EROFS:
        return QStringLiteral("読み取り専用の場所（ディスクやフォルダ）のため、書き込めません。");
    case ENOENT:
    case ENOTDIR:
        if (!QFileInfo(QFileInfo(path).absolutePath()).isDir())
            return noSuchFolder(path);
        return QStringLiteral("ファイルがありません。");
    case EISDIR:
        return QStringLiteral("同じ名前のフォルダがあります。");
    case ENAMETOOLONG:
        return QStringLiteral("ファイル名または保存先のパスが長すぎます。");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("開いているファイルが多すぎます。ほかのプログラムを閉じてからやり直してください。");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("ファイルがほかのプログラムで使われています。");
    case EIO:
        return QStringLiteral("ディスクの読み書きでエラーが起きました（ディスクや接続の不具合の可能性があります）。");
    default:
        return {};
    }
}

// The reason the state of the file's folder shows, for a failure without a telling
// error number.
QString reasonOfFolder(FileAction action, const QString &path)
{
    if (action == FileAction::Read) {
        if (!QFileInfo::exists(path))
            return QFileInfo(QFileInfo(path).absolutePath()).isDir() ? QStringLiteral("ファイルがありません。")
                                                                      : noSuchFolder(path);
        if (::access(QFile::encodeName(path).constData(), R_OK) != 0)
            return reasonOfCode(action, path, EACCES);
        return {};
    }
    if (!QFileInfo(QFileInfo(path).absolutePath()).isDir())
        return noSuchFolder(path);
    const QByteArray folder = QFile::encodeName(existingFolderOf(path));
    struct statvfs fs {};
    if (::statvfs(folder.constData(), &fs) == 0) {
        if (fs.f_flag & ST_RDONLY)
            return reasonOfCode(action, path, EROFS);
        if (fs.f_bavail == 0)
            return reasonOfCode(action, path, ENOSPC);
    }
    if (::access(folder.constData(), W_OK) != 0 ||
        (QFileInfo::exists(path) && ::access(QFile::encodeName(path).constData(), W_OK) != 0))
        return reasonOfCode(action, path, EACCES);
    return {};
}

[[noreturn]] void fail(FileAction action, const QString &path, int code)
{
    throw Error(fileErrorMessage(action, path, code));
}

} // namespace

QString fileFailureReason(FileAction action, const QString &path, int code)
{
    QString reason = reasonOfCode(action, path, code);
    if (reason.isEmpty())
        reason = reasonOfFolder(action, path);
    if (reason.isEmpty())
        reason = code != 0 ? QStringLiteral("原因を特定できませんでした（エラー番号 %1）。").arg(code)
                           : QStringLiteral("原因を特定できませんでした。");
    return reason;
}

QString fileErrorMessage(FileAction action, const QString &path, int code)
{
    const QString shown = QDir::toNativeSeparators(path);
    QString what;
    switch (action) {
    case FileAction::Read:
        what = QStringLiteral("ファイル「%1」を読み込めません。").arg(shown);
        break;
    case FileAction::Write:
        what = QStringLiteral("ファイル「%1」に保存できません。").arg(shown);
        break;
    case FileAction::Remove:
        what = QStringLiteral("ファイル「%1」を削除できません。").arg(shown);
        break;
    }
    return what + QLatin1Char('\n') + fileFailureReason(action, path, code);
}

FileFaultInjector setFileFaultInjector(FileFaultInjector f)
{
    FileFaultInjector before = std::move(injector());
    injector() = std::move(f);
    return before;
}

QByteArray readFileBytes(const QString &path)
{
    if (const int code = injected(FileAction::Read, path))
        fail(FileAction::Read, path, code);
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly))
        fail(FileAction::Read, path, errno);
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        fail(FileAction::Read, path, errno);
    return bytes;
}

void writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    if (const int code = injected(FileAction::Write, path))
        fail(FileAction::Write, path, code);
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        fail(FileAction::Write, path, errno);
    // The error number of the failing write or rename, taken before anything else runs.
    if (file.write(bytes) != bytes.size())
        fail(FileAction::Write, path, errno);
    if (!file.commit())
        fail(FileAction::Write, path, errno);
}

void removeFile(const QString &path)
{
    if (const int code = injected(FileAction::Remove, path))
        fail(FileAction::Remove, path, code);
    QFile file(path);
    errno = 0;
    if (!file.remove())
        fail(FileAction::Remove, path, errno);
}

} // namespace zv::platform
