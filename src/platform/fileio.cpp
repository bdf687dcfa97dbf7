#include "platform/fileio.h"

#include "platform/datafiles.h"
#include "platform/error.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QThread>

namespace zv::platform {

namespace {

// A save of another copy takes a second or two even on a slow share; a work file older
// than this belongs to a copy that was ended.  The margin also covers clocks of machines
// sharing a folder that do not agree.
constexpr qint64 kStaleWorkFileMs = 10 * 60 * 1000;
// How long a save waits for another copy's lock, and when an unreleased lock counts as
// left behind (locks are held for one read and write, well under a second).
constexpr int kLockWaitMs = 10 * 1000;
constexpr int kStaleLockMs = 30 * 1000;

const QString kLockSuffix = QStringLiteral(".lock");
constexpr qsizetype kTemporaryTail = 7; // "." and six letters or digits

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
    if (name.size() <= kTemporaryTail || name[name.size() - kTemporaryTail] != u'.')
        return {};
    for (QChar c : name.last(kTemporaryTail - 1))
        if (!isAsciiLetterOrDigit(c))
            return {};
    return name.first(name.size() - kTemporaryTail);
}

bool hasExtension(QStringView name, const QString &extension)
{
    return name.size() > extension.size() && compareFileNamesIgnoringCase(name.last(extension.size()), extension) == 0;
}

} // namespace

QByteArray readFileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("ファイル「%1」を開けません。\n%2").arg(path, file.errorString()));
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw Error(QStringLiteral("ファイル「%1」を読めません。\n%2").arg(path, file.errorString()));
    return bytes;
}

void writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Error(QStringLiteral("ファイル「%1」に保存できません。\n%2").arg(path, file.errorString()));
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw Error(QStringLiteral("ファイル「%1」に保存できません。\n%2").arg(path, file.errorString()));
    const QFileInfo saved(path);
    const QString suffix = saved.suffix();
    if (!suffix.isEmpty())
        removeStaleWorkFiles(saved.absolutePath(), {QLatin1Char('.') + suffix});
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
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort)) {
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

DataFileLock::DataFileLock(const QString &path) : m_lock(std::make_unique<QLockFile>(lockPath(path)))
{
    m_lock->setStaleLockTime(kStaleLockMs);
    // Short, uneven pauses: another copy holds a lock for milliseconds, and QLockFile's own
    // waiting doubles its pauses from a tenth of a second.
    const QDeadlineTimer deadline(kLockWaitMs);
    for (int attempt = 0;; ++attempt) {
        if (m_lock->tryLock(0))
            return;
        if (m_lock->error() != QLockFile::LockFailedError || deadline.hasExpired())
            break;
        QThread::msleep(static_cast<unsigned long>(2 + attempt % 7 * 3));
    }
    if (m_lock->error() == QLockFile::LockFailedError)
        throw Error(QStringLiteral("ファイル「%1」は他のパソコンまたは他に起動中のプログラムが使用中です。\n"
                                   "しばらくしてからもう一度行ってください。")
                        .arg(QDir::toNativeSeparators(path)));
    throw Error(QStringLiteral("ファイル「%1」を保存できません。\nロックファイル「%2」を作成できません"
                               "（フォルダがないか、書き込みできません）。")
                    .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(lockPath(path))));
}

DataFileLock::~DataFileLock() = default;

QString DataFileLock::lockPath(const QString &path)
{
    return path + kLockSuffix;
}

} // namespace zv::platform
