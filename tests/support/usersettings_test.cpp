/*
 * Checks that settings reads and writes follow the innermost live IsolatedSettings, and that
 * database paths and the documents folder are built from those settings or from the system. Each
 * test that writes a value first creates an IsolatedSettings, whose lifetime decides which file
 * the free functions use. The first test also expects the run's default settings file not to
 * exist, so a write outside such a scope would break it.
 */
#include "support/usersettings.h"

#include "harness/testenv.h"
#include "platform/settings.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

using namespace zv::support;
using zv::testing::IsolatedSettings;

TEST(UserSettings, ReadWriteAndExistsGoToTheIsolatedFile)
{
    {
        IsolatedSettings settings;
        EXPECT_EQ(ReadRegString(QStringLiteral("選択年度")), QString());
        EXPECT_FALSE(RegValueExists(QStringLiteral("選択年度")));
        WriteRegString(QStringLiteral("選択年度"), QStringLiteral("2024"));
        WriteRegString(QStringLiteral("KagamiMonthHide"), QString());
        EXPECT_EQ(ReadRegString(QStringLiteral("選択年度")), QStringLiteral("2024"));
        // Written as "KagamiMonthHide" with an empty text: names match whatever their case, and an
        // empty value still counts as existing.
        EXPECT_TRUE(RegValueExists(QStringLiteral("kagamimonthhide")));
        EXPECT_TRUE(QFile::exists(settings.filePath()));

        // Nested: a fresh file, then back to the outer one.
        {
            IsolatedSettings inner;
            EXPECT_EQ(ReadRegString(QStringLiteral("選択年度")), QString());
        }
        EXPECT_EQ(ReadRegString(QStringLiteral("選択年度")), QStringLiteral("2024"));
    }
    // The test run's own settings file never saw these values.
    EXPECT_FALSE(RegValueExists(QStringLiteral("選択年度")));
    EXPECT_FALSE(QFile::exists(zv::platform::SettingsStore::defaultFilePath()));
}

TEST(UserSettings, DatabaseFileNames)
{
    IsolatedSettings settings;
    const struct {
        const char *folder;
        // An empty folder still gives "/RW47.FDB" here, while the haigo name stays empty.
        const char *qcdb;  // never doubles the separator
        const char *haigo; // nor here
    } cases[] = {
        {"/data/qc", "/data/qc/RW47.FDB", "/data/qc/HAIGOURW47.FDB"},
        {"/data/qc/", "/data/qc/RW47.FDB", "/data/qc/HAIGOURW47.FDB"},
        {"/データ/現場 1", "/データ/現場 1/RW47.FDB", "/データ/現場 1/HAIGOURW47.FDB"},
        {"", "/RW47.FDB", ""},
    };
    for (const auto &c : cases) {
        WriteRegString(QStringLiteral("rw47passdata"), QString::fromUtf8(c.folder));
        WriteRegString(QStringLiteral("HaigoDataPath47"), QString::fromUtf8(c.folder));
        EXPECT_EQ(GetQCDBFileName(), QString::fromUtf8(c.qcdb)) << c.folder;
        EXPECT_EQ(GetHaigoDBFileName(), QString::fromUtf8(c.haigo)) << c.folder;
    }
}

TEST(UserSettings, DocumentsFolderWithoutTrailingSeparator)
{
    const QString docs = GetSpecialFolder(CSIDL_PERSONAL);
    EXPECT_FALSE(docs.isEmpty());
    EXPECT_FALSE(docs.endsWith(QDir::separator()));
    // Compared as QDir, so that a mere difference in how the path is spelled does not fail the
    // test.
    EXPECT_EQ(QDir(docs), QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)));
    EXPECT_EQ(GetSpecialFolder(0x1a), QString());
}

} // namespace
