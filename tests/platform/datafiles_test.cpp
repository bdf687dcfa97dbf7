#include "platform/datafiles.h"
#include "platform/error.h"

#include "harness/testenv.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

using zv::platform::Error;
using zv::platform::listFileStems;
using zv::platform::resolveDataFile;
using zv::testing::TempDataFolder;

void touch(const QString &path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
}

// The listing matches the extension without regard to case and orders names as the
// Windows file system lists them: upper-cased character by character, so "[" and "_"
// come after every letter.
TEST(DataFiles, ListsStemsByExtensionIgnoringCaseInWindowsOrder)
{
    TempDataFolder dir;
    for (const char16_t *name : {u"plant2.K03", u"_a.K03", u"Plant10.K03", u"[00]標準.k03", u"PLANT1.k03", u"b.K03.bak",
                                 u"c.K031", u"d.K04", u".K03", u"e.K03", u"E.K03"})
        touch(dir.filePath(QString::fromUtf16(name)));
    QDir(dir.path()).mkdir(QStringLiteral("folder.K03"));

    EXPECT_EQ(listFileStems(dir.path(), QStringLiteral(".K03")),
              (QStringList{"E", "e", "PLANT1", "Plant10", "plant2", QString::fromUtf16(u"[00]標準"), "_a"}));
    EXPECT_EQ(listFileStems(dir.path(), QStringLiteral(".K04")), (QStringList{"d"}));
    EXPECT_TRUE(listFileStems(dir.filePath("none/"), QStringLiteral(".K03")).isEmpty());
}

TEST(DataFiles, ResolvesANameWithoutRegardToCase)
{
    TempDataFolder dir;
    touch(dir.filePath(QString::fromUtf16(u"Asphalt60.z01")));
    touch(dir.filePath(QStringLiteral("exact.Z01")));
    touch(dir.filePath(QStringLiteral("EXACT.Z01")));

    struct Case {
        const char16_t *name;
        const char16_t *file;
    };
    const Case cases[] = {
        {u"asphalt60", u"Asphalt60.z01"},                           // copied from Windows in another case
        {u"Asphalt60", u"Asphalt60.z01"}, {u"exact", u"exact.Z01"}, // the exact name wins over another case
        {u"Exact", u"EXACT.Z01"},                                   // several match: the first in listing order
        {u"新しい", u"新しい.Z01"},                                 // none: the path a new file gets
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.name).toStdString());
        EXPECT_EQ(resolveDataFile(dir.path(), QString::fromUtf16(c.name), QStringLiteral(".Z01")),
                  dir.filePath(QString::fromUtf16(c.file)));
    }
}

// The folder's last change an hour back, as a folder looks that nothing touched lately:
// its listing is then kept until the folder changes.
void ageFolder(const QString &path)
{
    const timespec anHourAgo{::time(nullptr) - 3600, 0};
    const timespec times[2] = {anHourAgo, anHourAgo};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

// Listings and case-blind look-ups keep what they read of a folder: every file added,
// removed or renamed since, by this copy or another, shows at once.
TEST(DataFiles, KeptListingsSeeEveryChangeOfTheFolder)
{
    TempDataFolder dir;
    touch(dir.filePath(QStringLiteral("a.K03")));
    ageFolder(dir.path());
    const auto stems = [&] { return listFileStems(dir.path(), QStringLiteral(".K03")); };
    const auto resolved = [&](const QString &name) {
        return resolveDataFile(dir.path(), name, QStringLiteral(".K03")).mid(dir.path().size());
    };
    EXPECT_EQ(stems(), QStringList{"a"});
    EXPECT_EQ(resolved(QStringLiteral("B")), QStringLiteral("B.K03"));

    touch(dir.filePath(QStringLiteral("b.k03")));
    EXPECT_EQ(stems(), (QStringList{"a", "b"}));
    EXPECT_EQ(resolved(QStringLiteral("B")), QStringLiteral("b.k03"));
    ageFolder(dir.path());
    EXPECT_EQ(stems(), (QStringList{"a", "b"}));

    ASSERT_TRUE(QFile::rename(dir.filePath(QStringLiteral("b.k03")), dir.filePath(QStringLiteral("c.K03"))));
    EXPECT_EQ(stems(), (QStringList{"a", "c"}));
    EXPECT_EQ(resolved(QStringLiteral("B")), QStringLiteral("B.K03"));
    ageFolder(dir.path());
    EXPECT_EQ(stems(), (QStringList{"a", "c"}));

    ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("a.K03"))));
    EXPECT_EQ(stems(), QStringList{"c"});
    EXPECT_EQ(resolved(QStringLiteral("C")), QStringLiteral("c.K03"));
    EXPECT_TRUE(listFileStems(dir.filePath(QStringLiteral("none/")), QStringLiteral(".K03")).isEmpty());
}

// A name that would reach outside the data folder never becomes a path.
TEST(DataFiles, RefusesNamesThatAreNotOneFileNameComponent)
{
    TempDataFolder dir;
    for (const char16_t *name : {u"", u"..", u"../etc/passwd", u"a\\b", u"c:x", u"a*", u"a\nb"}) {
        SCOPED_TRACE(QString::fromUtf16(name).toStdString());
        EXPECT_THROW(resolveDataFile(dir.path(), QString::fromUtf16(name), QStringLiteral(".K04")), Error);
    }
}

} // namespace
