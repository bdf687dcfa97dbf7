#include "testenv.h"

#include <QDir>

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

IsolatedSettings::IsolatedSettings() : m_dir(QDir::tempPath() + QStringLiteral("/zv-settings-XXXXXX"))
{
    // The settings store, once present, is pointed at filePath() here.
}

IsolatedSettings::~IsolatedSettings() = default;

QString IsolatedSettings::filePath() const
{
    return m_dir.path() + QStringLiteral("/settings.ini");
}

QString fixturePath(const QString &relative)
{
    return QStringLiteral(ZV_TEST_DATA_DIR "/") + relative;
}

} // namespace zv::testing
