/*
 * Forwards named string settings to the platform's shared settings store and builds file paths
 * from two of them. No value is cached here, so a path follows a changed setting at the next call.
 */
#include "support/usersettings.h"

#include "platform/settings.h"

#include <QDir>
#include <QStandardPaths>

namespace zv::support {

QString ReadRegString(const QString &Name)
{
    return platform::SettingsStore::instance().read(Name);
}

void WriteRegString(const QString &Name, const QString &Value)
{
    platform::SettingsStore::instance().write(Name, Value);
}

bool RegValueExists(const QString &Name)
{
    return platform::SettingsStore::instance().exists(Name);
}

QString GetQCDBFileName()
{
    // Joined once: a folder setting that ends with a separator gives no doubled one.
    const QString folder = ReadRegString(QStringLiteral("rw47passdata"));
    const QString name = QStringLiteral("RW47.FDB");
    return folder.endsWith(QDir::separator()) ? folder + name : folder + QDir::separator() + name;
}

QString GetHaigoDBFileName()
{
    const QString folder = ReadRegString(QStringLiteral("HaigoDataPath47"));
    // Checked before the join, since an empty folder would give a separator and the file name,
    // which is a path at the root.
    if (folder.isEmpty())
        return QString();
    const QString name = QStringLiteral("HAIGOURW47.FDB");
    return folder.endsWith(QDir::separator()) ? folder + name : folder + QDir::separator() + name;
}

QString GetSpecialFolder(int CSIDL)
{
    if (CSIDL != CSIDL_PERSONAL)
        return QString();
    QString path = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (path.isEmpty())
        path = QDir::homePath();
    path = QDir::toNativeSeparators(QDir::cleanPath(path));
    // The size check keeps the root folder: "/" has one character and must not be chopped to the
    // empty text.
    while (path.size() > 1 && path.endsWith(QDir::separator()))
        path.chop(1);
    return path;
}

} // namespace zv::support
