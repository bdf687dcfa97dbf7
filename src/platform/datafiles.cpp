#include "platform/datafiles.h"

#include "platform/error.h"
#include "platform/filenames.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace zv::platform {

namespace {

bool endsWithIgnoringCase(QStringView name, QStringView suffix)
{
    if (name.size() < suffix.size())
        return false;
    return compareFileNamesIgnoringCase(name.last(suffix.size()), suffix) == 0;
}

// The file names of a folder: files of every attribute (hidden ones too), no folders.
QStringList fileNames(const QString &folder)
{
    QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return {};
    return dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
}

int upperOf(QChar c)
{
    return c.toUpper().unicode();
}

} // namespace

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

QStringList listFileStems(const QString &folder, const QString &extension)
{
    QStringList names = fileNames(folder);
    names.erase(std::remove_if(names.begin(), names.end(),
                               [&](const QString &n) {
                                   return n.size() <= extension.size() || !endsWithIgnoringCase(n, extension);
                               }),
                names.end());
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int c = compareFileNamesIgnoringCase(a, b);
        return c != 0 ? c < 0 : a < b;
    });
    QStringList stems;
    stems.reserve(names.size());
    for (const QString &n : names)
        stems.append(n.left(n.size() - extension.size()));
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
    for (const QString &candidate : fileNames(folder)) {
        if (compareFileNamesIgnoringCase(candidate, fileName) != 0)
            continue;
        if (found.isEmpty() || candidate < found)
            found = candidate;
    }
    return found.isEmpty() ? exact : folder + found;
}

} // namespace zv::platform
