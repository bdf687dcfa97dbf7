#include "platform/datafiles.h"
#include "platform/error.h"

#include "harness/testenv.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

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
