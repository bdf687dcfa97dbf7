#include "platform/fileio.h"

#include "platform/datafiles.h"
#include "platform/error.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QRandomGenerator>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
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

SyncObserver &syncObserver()
{
    static SyncObserver f;
    return f;
}

void observed(SyncKind kind, const QByteArray &path)
{
    if (syncObserver())
        syncObserver()(kind, path);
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

// A file whose owner may not write it (chmod a-w) is read-only: a save refuses it, for the
// owner and for anyone else alike (the system would let an administrator replace it).
bool isReadOnlyFile(const struct stat &st)
{
    return S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR) == 0;
}

// True when `path` (at the end of its links) is a read-only file.
bool isReadOnlyFile(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && isReadOnlyFile(st);
}

// The reason told by an error number; empty for 0 and numbers that say nothing useful.
QString reasonOfCode(FileAction action, const QString &path, int code)
{
    switch (code) {
    case ENOSPC:
    case EFBIG: // larger than the file system or the limit lets a file be
#ifdef EDQUOT
    case EDQUOT:
#endif
        return QStringLiteral("ディスクの空き容量が足りません。不要なファイルを削除して空きを作ってください。");
    case EACCES:
    case EPERM:
        if (action == FileAction::Read)
            return QStringLiteral("このファイルを読む権限がありません。");
        if (action == FileAction::Write && isReadOnlyFile(path))
            return QStringLiteral("このファイルは読み取り専用になっているため、上書きできません。"
                                  "読み取り専用を外してから、もう一度保存してください。");
        return QStringLiteral("このファイルまたはフォルダに書き込む権限がありません。");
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

// A save of another copy takes a second or two even on a slow share; a work file older
// than this belongs to a copy that was ended.  The margin also covers clocks of machines
// sharing a folder that do not agree.
constexpr qint64 kStaleWorkFileMs = 10 * 60 * 1000;
// How long a save waits for another copy's lock, and when an unreleased lock counts as
// left behind (locks are held for one read and write, well under a second).
constexpr int kLockWaitMs = 10 * 1000;
constexpr int kStaleLockMs = 30 * 1000;

// How long a lock may stay empty before it counts as ownerless: its maker writes its name
// right after making it, so only a copy stopped in between leaves it empty for longer.
constexpr qint64 kOwnerlessLockMs = 5 * 1000;

const QString kLockSuffix = QStringLiteral(".lock");
// A temporary is "<target>.zvtmp~" and five letters or digits: the mark is the program's
// own, so that no file a person names (a copy kept as "<file>.backup", "<file>.old123")
// is ever taken for a temporary and removed.
const QString kTemporaryMark = QStringLiteral(".zvtmp~");
constexpr qsizetype kTemporaryRandom = 5;
constexpr qsizetype kTemporaryTail = 7 + kTemporaryRandom; // the mark and the letters or digits

bool isAsciiLetterOrDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9');
}

// The name of the data file a work file belongs to, or empty when `name` is no work file.
QStringView workFileTarget(QStringView name)
{
    if (name.size() > kLockSuffix.size() && name.endsWith(kLockSuffix))
        return name.first(name.size() - kLockSuffix.size());
    if (name.size() <= kTemporaryTail || !name.sliced(name.size() - kTemporaryTail).startsWith(kTemporaryMark))
        return {};
    for (QChar c : name.last(kTemporaryRandom))
        if (!isAsciiLetterOrDigit(c))
            return {};
    return name.first(name.size() - kTemporaryTail);
}

bool hasExtension(QStringView name, const QString &extension)
{
    return name.size() > extension.size() && compareFileNamesIgnoringCase(name.last(extension.size()), extension) == 0;
}

// How often saves look for stale work files of their kind in their folder: a work file
// counts as stale only ten minutes after it was last written, so looking more often
// finds nothing more, and a folder of thousands of files is not read on every save.
constexpr qint64 kWorkFileSweepMs = 60 * 1000;

void removeStaleWorkFilesNowAndThen(const QString &folder, const QString &extension)
{
    static QHash<QString, qint64> lastSweep; // folder + "|" + extension -> when
    const QString key = folder + QLatin1Char('|') + extension.toUpper();
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const auto last = lastSweep.constFind(key);
    if (last != lastSweep.cend() && now >= *last && now - *last < kWorkFileSweepMs)
        return;
    lastSweep.insert(key, now);
    removeStaleWorkFiles(folder, {extension});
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

SyncObserver setSyncObserver(SyncObserver f)
{
    SyncObserver before = std::move(syncObserver());
    syncObserver() = std::move(f);
    return before;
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

namespace {

// The tail of a temporary's name, "<target>.zvtmp~XXXXX" (isWorkFileName).
QByteArray temporaryTail()
{
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray tail = kTemporaryMark.toLatin1();
    for (qsizetype i = 0; i < kTemporaryRandom; ++i)
        tail += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)];
    return tail;
}

// The file a save replaces: the end of a chain of symbolic links (each resolved against
// the folder of its link), so that every link stays a link and the file they all name
// gets the new content.  A link whose end is missing gives the missing file, which the
// save then makes; a chain that loops (or is longer than the system follows) is ELOOP.
// The error number, 0 when `file` holds the path.
int replacedFile(const QString &path, QByteArray &file)
{
    file = QFile::encodeName(path);
    for (int links = 0;; ++links) {
        struct stat st {};
        if (::lstat(file.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return 0; // a file, a folder or nothing: the end of the chain
        if (links >= 40)
            return ELOOP;
        QByteArray target(std::max<qsizetype>(qsizetype(st.st_size), 255) + 1, Qt::Uninitialized);
        const ssize_t n = ::readlink(file.constData(), target.data(), std::size_t(target.size()));
        if (n < 0)
            return errno != 0 ? errno : EIO;
        if (n >= target.size())
            return ENAMETOOLONG; // the link changed meanwhile and grew: refused rather than cut
        target.truncate(n);
        if (!target.startsWith('/')) {
            const qsizetype slash = file.lastIndexOf('/');
            target.prepend(slash < 0 ? QByteArray() : file.first(slash + 1));
        }
        file = target;
    }
}

// Writes all of `bytes` to `fd`: a short write goes on with the rest, and the write that
// finds no room (ENOSPC, EFBIG, EDQUOT) fails.  The error number, 0 when all was written.
int writeAll(int fd, const char *data, qsizetype size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, std::size_t(std::min<qsizetype>(size, qsizetype(1) << 30)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno != 0 ? errno : EIO;
        }
        if (n == 0)
            return ENOSPC; // nothing taken and no reason: no room
        data += n;
        size -= n;
    }
    return 0;
}

// Makes the rename of a file in `folder` last through a power failure; a folder that
// cannot be synced (some file systems refuse it) changes nothing of what was written.
void syncFolder(const QByteArray &folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
    observed(SyncKind::Folder, folder);
}

// The new content written to a temporary of its own beside the target, synced to the disk
// and renamed over the target; the error number of the failing step, 0 when the target
// holds the new content.  On failure the temporary is gone and the target is as it was.
int writeReplacing(const QByteArray &name, const QByteArray &bytes, DeferredFolderSyncs *deferred)
{
    struct stat old {};
    const bool hadFile = ::stat(name.constData(), &old) == 0;
    if (hadFile && S_ISDIR(old.st_mode))
        return EISDIR;
    // Replacing a file by a rename needs no right to write the file itself: the earlier
    // writer, which wrote into the file, was refused a file the user may not write, and
    // so is this one.
    if (hadFile && (isReadOnlyFile(old) || (::access(name.constData(), W_OK) != 0 && errno == EACCES)))
        return EACCES;
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        temporary = name + temporaryTail();
        // 0666 less the umask, as a new file of any program; an existing file's
        // permissions are taken over below.
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && (errno != EEXIST || attempt >= 100))
            return errno != 0 ? errno : EIO;
    }
    int code = writeAll(fd, bytes.constData(), bytes.size());
    if (code == 0 && hadFile && ::fchmod(fd, old.st_mode & 07777) != 0)
        code = errno;
    // Written to the disk before the rename, so that a crash after it finds the new
    // content, never an empty or short file; a file system that fails it has not taken
    // the bytes.
    if (code == 0 && ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS)
        code = errno;
    if (code == 0)
        observed(SyncKind::File, temporary);
    if (::close(fd) != 0 && code == 0 && errno != EINTR)
        code = errno;
    if (code == 0 && ::rename(temporary.constData(), name.constData()) != 0)
        code = errno != 0 ? errno : EIO;
    if (code != 0) {
        ::unlink(temporary.constData());
        return code;
    }
    const QByteArray folder = QFile::encodeName(QFileInfo(QFile::decodeName(name)).absolutePath());
    if (deferred)
        deferred->add(folder);
    else
        syncFolder(folder);
    return 0;
}

void writeFile(const QString &path, const QByteArray &bytes, DeferredFolderSyncs *deferred)
{
    if (const int code = injected(FileAction::Write, path))
        fail(FileAction::Write, path, code);
    // Written with the system's own calls, each checked: a write that runs short of room
    // fails the save however little was missing, and the old file stays as it was.
    QByteArray target;
    int code = replacedFile(path, target);
    if (code == 0)
        code = writeReplacing(target, bytes, deferred);
    if (code != 0)
        fail(FileAction::Write, path, code);
    const QFileInfo saved(path);
    const QString suffix = saved.suffix();
    if (!suffix.isEmpty())
        removeStaleWorkFilesNowAndThen(saved.absolutePath(), QLatin1Char('.') + suffix);
}

} // namespace

void writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    writeFile(path, bytes, nullptr);
}

void writeFileAtomically(const QString &path, const QByteArray &bytes, DeferredFolderSyncs &folderSyncs)
{
    writeFile(path, bytes, &folderSyncs);
}

DeferredFolderSyncs::DeferredFolderSyncs() = default;

DeferredFolderSyncs::~DeferredFolderSyncs()
{
    syncAll();
}

void DeferredFolderSyncs::add(const QByteArray &folder)
{
    m_folders.insert(folder);
}

void DeferredFolderSyncs::add(const QString &folder)
{
    add(QFile::encodeName(QFileInfo(folder).absoluteFilePath()));
}

void DeferredFolderSyncs::syncAll()
{
    for (const QByteArray &folder : std::as_const(m_folders))
        syncFolder(folder);
    m_folders.clear();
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

bool isWorkFileName(QStringView name, const QStringList &extensions)
{
    const QStringView target = workFileTarget(name);
    if (target.isEmpty())
        return false;
    for (const QString &extension : extensions)
        if (hasExtension(target, extension))
            return true;
    return false;
}

int removeStaleWorkFiles(const QString &folder, const QStringList &extensions)
{
    if (folder.isEmpty())
        return 0;
    const QDir dir(folder);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    int removed = 0;
    for (const QString &name : listFolderFiles(folder)) {
        if (!isWorkFileName(name, extensions))
            continue;
        const QString path = dir.filePath(name);
        const QDateTime written = QFileInfo(path).lastModified().toUTC();
        if (!written.isValid() || written.msecsTo(now) <= kStaleWorkFileMs)
            continue; // possibly being written right now by another copy
        if (QFile::remove(path))
            ++removed;
    }
    return removed;
}

namespace {

bool looksOwnerless(const QString &lockPath)
{
    const QFileInfo info(lockPath);
    if (!info.isFile() || info.size() != 0)
        return false;
    const QDateTime written = info.lastModified().toUTC();
    return written.isValid() && written.msecsTo(QDateTime::currentDateTimeUtc()) > kOwnerlessLockMs;
}

} // namespace

bool removeOwnerlessLock(const QString &lockPath)
{
    if (!looksOwnerless(lockPath))
        return false;
    // The same turn QLockFile takes before it removes a lock of an ended process, so the
    // two kinds of removal never cross either.
    QLockFile turn(lockPath + QStringLiteral(".rmlock"));
    if (!turn.tryLock(0) || !looksOwnerless(lockPath))
        return false;
    // Removes the file only when no process holds it open under its native lock.
    return QLockFile(lockPath).removeStaleLockFile();
}

QString lockFailureReason(const QString &lockPath, int code)
{
    bool full = code == ENOSPC || code == EFBIG;
#ifdef EDQUOT
    full = full || code == EDQUOT;
#endif
    // Other numbers are not trusted: QLockFile makes calls of its own after the failing one.
    QString reason =
        full ? reasonOfCode(FileAction::Write, lockPath, code) : reasonOfFolder(FileAction::Write, lockPath);
    if (reason.isEmpty())
        reason = QStringLiteral("フォルダに書き込めません。");
    return reason;
}

DataFileLock::DataFileLock(const QString &path) : m_lock(std::make_unique<QLockFile>(lockPath(path)))
{
    const auto cannotMake = [&](const QString &reason) {
        return Error(QStringLiteral("ファイル「%1」を保存できません。\nロックファイル「%2」を作成できません。\n%3")
                         .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(lockPath(path)), reason));
    };
    if (const int code = injected(FileAction::Write, lockPath(path)))
        throw cannotMake(fileFailureReason(FileAction::Write, lockPath(path), code));
    m_lock->setStaleLockTime(kStaleLockMs);
    // Short, uneven pauses: another copy holds a lock for milliseconds, and QLockFile's own
    // waiting doubles its pauses from a tenth of a second.
    const QDeadlineTimer deadline(kLockWaitMs);
    int code = 0;
    for (int attempt = 0;; ++attempt) {
        errno = 0;
        if (m_lock->tryLock(0))
            return;
        code = errno;
        if (m_lock->error() != QLockFile::LockFailedError || deadline.hasExpired())
            break;
        if (removeOwnerlessLock(lockPath(path)))
            continue;
        QThread::msleep(static_cast<unsigned long>(2 + attempt % 7 * 3));
    }
    if (m_lock->error() == QLockFile::LockFailedError)
        throw Error(QStringLiteral("ファイル「%1」は他のパソコンまたは他に起動中のプログラムが使用中です。\n"
                                   "しばらくしてからもう一度行ってください。")
                        .arg(QDir::toNativeSeparators(path)));
    throw cannotMake(lockFailureReason(lockPath(path), code));
}

DataFileLock::~DataFileLock() = default;

QString DataFileLock::lockPath(const QString &path)
{
    return path + kLockSuffix;
}

} // namespace zv::platform
