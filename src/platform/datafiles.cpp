#include "platform/datafiles.h"

#include "platform/error.h"
#include "platform/filenames.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

#include <sys/stat.h>

namespace zv::platform {

namespace {

bool endsWithIgnoringCase(QStringView name, QStringView suffix)
{
    if (name.size() < suffix.size())
        return false;
    return compareFileNamesIgnoringCase(name.last(suffix.size()), suffix) == 0;
}

// The file names of a folder as last read, and the folder's state then.
struct Listing {
    FileState state;
    QStringList names;
};

} // namespace

// Read again only when the folder's state changed, or when the last reading could not
// be sure of it.
QStringList listFolderFiles(const QString &folder)
{
    static QHash<QString, Listing> listings;
    if (folder.isEmpty())
        return {};
    const FileState state = fileState(folder);
    if (!state.exists || !state.isFolder) {
        listings.remove(folder);
        return {};
    }
    const auto kept = listings.constFind(folder);
    if (kept != listings.cend() && kept->state == state)
        return kept->names;
    // The state is taken before the names, so a change while they are read shows next time.
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    if (changedTooRecentlyToTrust(state))
        listings.remove(folder);
    else
        listings.insert(folder, Listing{state, names});
    return names;
}

namespace {

qint64 nanoseconds(const struct timespec &t)
{
    return qint64(t.tv_sec) * 1000000000 + qint64(t.tv_nsec);
}

int upperOf(QChar c)
{
    return c.toUpper().unicode();
}

} // namespace

FileState fileState(const QString &path)
{
    struct stat st {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    FileState s;
    s.exists = true;
    s.isFolder = S_ISDIR(st.st_mode);
    s.size = qint64(st.st_size);
    s.modified = nanoseconds(st.st_mtim);
    s.changed = nanoseconds(st.st_ctim);
    s.inode = quint64(st.st_ino);
    s.device = quint64(st.st_dev);
    return s;
}

bool changedTooRecentlyToTrust(const FileState &state)
{
    // A time with a fraction of a second comes from a file system that keeps times finely
    // (a tick of a few milliseconds); whole seconds may be a share's two-second tick.  A
    // time ahead of this machine's clock (a share's clock) is never trusted.
    constexpr qint64 second = 1000000000;
    const qint64 tick = state.modified % second != 0 ? second / 10 : 3 * second;
    const qint64 now = QDateTime::currentMSecsSinceEpoch() * 1000000;
    return state.modified > now - tick;
}

int compareFileNamesIgnoringCase(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const int ua = upperOf(a[i]);
        const int ub = upperOf(b[i]);
        if (ua != ub)
            return ua < ub ? -1 : 1;
    }
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return 0;
}

QStringList listFileNames(const QString &folder, const QString &extension)
{
    QStringList names = listFolderFiles(folder);
    names.erase(std::remove_if(names.begin(), names.end(),
                               [&](const QString &n) {
                                   return n.size() <= extension.size() || !endsWithIgnoringCase(n, extension);
                               }),
                names.end());
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int c = compareFileNamesIgnoringCase(a, b);
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

QStringList listFileStems(const QString &folder, const QString &extension)
{
    QStringList stems = listFileNames(folder, extension);
    for (QString &n : stems)
        n.chop(extension.size());
    return stems;
}

QString resolveDataFile(const QString &folder, const QString &name, const QString &extension)
{
    if (!isSafeFileNameComponent(name))
        throw Error(unsafeFileNameMessage(name));
    const QString fileName = name + extension;
    const QString exact = folder + fileName;
    if (QFileInfo(exact).isFile())
        return exact;
    QString found;
    for (const QString &candidate : listFolderFiles(folder)) {
        if (compareFileNamesIgnoringCase(candidate, fileName) != 0)
            continue;
        if (found.isEmpty() || candidate < found)
            found = candidate;
    }
    return found.isEmpty() ? exact : folder + found;
}

} // namespace zv::platform
