#include "platform/privatefolder.h"

#include "platform/fileio.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>

#include <unistd.h>

namespace zv::platform {

namespace {

const QString kOwnerLock = QStringLiteral("owner.lock");
constexpr qsizetype kUniqueTail = 6; // the letters and digits that replace "XXXXXX"
// A folder without a lock is a copy's only for the moment between making the folder and
// its lock; one unchanged for this long belongs to no copy that runs.
constexpr qint64 kLocklessFolderMs = 10 * 60 * 1000;

// "<application name>-", as the folders of QTemporaryDir are named.
QString folderPrefix()
{
    const QString name = QCoreApplication::applicationName();
    return (name.isEmpty() ? QStringLiteral("qt_temp") : name) + QLatin1Char('-');
}

bool isPrivateFolderName(const QString &name, const QString &prefix)
{
    if (name.size() != prefix.size() + kUniqueTail || !name.startsWith(prefix))
        return false;
    for (QChar c : QStringView(name).last(kUniqueTail))
        if (c.unicode() > 0x7f || !c.isLetterOrNumber())
            return false;
    return true;
}

// Removes a private folder when its copy ended; true when it was removed.
bool removeIfEnded(const QString &folder)
{
    const QString lockPath = QDir(folder).filePath(kOwnerLock);
    // Removing an ownerless lock changes the folder: its age tells nothing afterwards.
    if (!removeOwnerlessLock(lockPath) && !QFileInfo::exists(lockPath)) {
        const QDateTime changed = QFileInfo(folder).lastModified().toUTC();
        if (!changed.isValid() || changed.msecsTo(QDateTime::currentDateTimeUtc()) <= kLocklessFolderMs)
            return false;
    }
    // Taken only when no running copy of the program holds it; its age never counts, since
    // a copy may run for days.
    QLockFile owner(lockPath);
    owner.setStaleLockTime(0);
    if (!owner.tryLock(0))
        return false;
    QDir dir(folder);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::NoSort);
    for (const QFileInfo &entry : entries) {
        if (entry.fileName() == kOwnerLock)
            continue;
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.absoluteFilePath()).removeRecursively();
        else
            QFile::remove(entry.absoluteFilePath());
    }
    owner.unlock();
    return QDir().rmdir(folder);
}

} // namespace

PrivateTempFolder::PrivateTempFolder()
    : m_dir(std::make_unique<QTemporaryDir>(QDir::tempPath() + QLatin1Char('/') + folderPrefix() +
                                            QStringLiteral("XXXXXX")))
{
    if (!m_dir->isValid())
        return;
    m_owner = std::make_unique<QLockFile>(m_dir->filePath(kOwnerLock));
    m_owner->setStaleLockTime(0);
    if (!m_owner->tryLock(0))
        m_owner.reset();
}

PrivateTempFolder::~PrivateTempFolder()
{
    // The lock goes first, while its folder is still there to remove it from.
    m_owner.reset();
}

bool PrivateTempFolder::isValid() const
{
    return m_owner && m_dir->isValid() && QFileInfo(m_dir->path()).isDir();
}

QString PrivateTempFolder::path() const
{
    return m_dir->path();
}

QString PrivateTempFolder::filePath(const QString &name) const
{
    return m_dir->filePath(name);
}

int removeLeftoverPrivateFolders()
{
    const QString prefix = folderPrefix();
    const QDir temp(QDir::tempPath());
    int removed = 0;
    const QFileInfoList entries =
        temp.entryInfoList({prefix + QLatin1Char('*')},
                           QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks | QDir::Hidden | QDir::CaseSensitive);
    for (const QFileInfo &entry : entries) {
        if (!isPrivateFolderName(entry.fileName(), prefix) || entry.ownerId() != ::getuid())
            continue;
        if (removeIfEnded(entry.absoluteFilePath()))
            ++removed;
    }
    return removed;
}

} // namespace zv::platform
