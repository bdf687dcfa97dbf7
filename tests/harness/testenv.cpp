/*
 * Gives tests temporary folders, a settings file of their own and short helpers for finding,
 * reading and writing files. IsolatedSettings redirects the one shared settings store and later
 * restores the path it found, so objects that overlap must end in reverse order of creation.
 */
#include "testenv.h"

#include "platform/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace zv::testing {

TempDataFolder::TempDataFolder() : m_dir(QDir::tempPath() + QStringLiteral("/zv-data-XXXXXX")) {}

QString TempDataFolder::path() const
{
    return m_dir.path() + QLatin1Char('/');
}

QString TempDataFolder::filePath(const QString &name) const
{
    return path() + name;
}

IsolatedSettings::IsolatedSettings()
    : m_dir(QDir::tempPath() + QStringLiteral("/zv-settings-XXXXXX")),
      m_previousFile(platform::SettingsStore::instance().filePath())
{
    platform::SettingsStore::instance().setFilePath(filePath());
}

IsolatedSettings::~IsolatedSettings()
{
    // This body runs before the members are destroyed, so the store has left the temporary folder
    // by the time m_dir removes it.
    platform::SettingsStore::instance().setFilePath(m_previousFile);
}

QString IsolatedSettings::filePath() const
{
    return m_dir.path() + QStringLiteral("/settings.ini");
}

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QString fixturePath(const QString &relative)
{
    return QStringLiteral(ZV_TEST_DATA_DIR "/") + relative;
}

QString artifactPath(const QString &name)
{
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(name);
}

} // namespace zv::testing
