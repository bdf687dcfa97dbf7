#include "platform/datafiles.h"
#include "platform/error.h"
#include "platform/fileio.h"
#include "platform/xmldocument.h"

#include "harness/testenv.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <sys/file.h>

namespace {

using zv::platform::DataFileLock;
using zv::platform::listFileStems;
using zv::platform::removeOwnerlessLock;
using zv::platform::removeStaleWorkFiles;
using zv::platform::writeFileAtomically;
using zv::testing::readBytes;
using zv::testing::TempDataFolder;
using zv::testing::writeBytes;

const QStringList kExtensions = {QStringLiteral(".KGoz"), QStringLiteral(".K03"), QStringLiteral(".Z01")};

// A file last written `minutes` ago.
void writeAged(const QString &path, int minutes)
{
    ASSERT_TRUE(writeBytes(path, "<x/>"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        file.setFileTime(QDateTime::currentDateTime().addSecs(-60 * minutes), QFileDevice::FileModificationTime));
}

struct AgedFile {
    const char16_t *name;
    int minutes;
    bool removed;
};

// Temporaries of cut-off saves ("<file>.zvtmp~XXXXX") and lock files of the program's own
// data files are removed once they are old; a fresh one may belong to a copy saving right
// now, and files of other shapes or extensions are someone else's: a person's own copies
// beside a data file among them, whatever their names look like (the program's temporaries
// of earlier versions, "<file>.XXXXXX", were no different from them).
const AgedFile kFolder[] = {
    {u"設計A.KGoz.zvtmp~AbCdE", 60, true},
    {u"設計A.KGoz.zvtmp~Xy12z", 1, false},
    {u"P1.K03.zvtmp~qwErt", 60, true},
    {u"p2.k03.zvtmp~QWERT", 60, true},
    {u"石油.Z01.lock", 60, true},
    {u"石油.Z01.lock2", 60, false},
    {u"設計A.KGoz", 60, false},
    {u"設計A.KGoz.bak", 60, false},
    {u"設計A.KGoz.zvtmp~Ab-dE", 60, false},
    {u"設計A.KGoz.zvtmp~AbCdEf", 60, false},
    {u"memo.txt.zvtmp~AbCdE", 60, false},
    {u".KGoz.zvtmp~AbCdE", 60, false},
    {u"配合A.KGoz.backup", 60, false},
    {u"配合A.KGoz.old123", 60, false},
    {u"配合A.KGoz.signed", 60, false},
    {u"配合A.KGoz.AbCdEf", 60, false},
};

TEST(WorkFiles, OpeningAFolderRemovesOnlyStaleTemporariesAndLocksOfDataFiles)
{
    TempDataFolder dir;
    for (const AgedFile &f : kFolder)
        writeAged(dir.filePath(QString::fromUtf16(f.name)), f.minutes);

    int expected = 0;
    for (const AgedFile &f : kFolder)
        expected += f.removed ? 1 : 0;
    EXPECT_EQ(removeStaleWorkFiles(dir.path(), kExtensions), expected);
    for (const AgedFile &f : kFolder) {
        SCOPED_TRACE(QString::fromUtf16(f.name).toStdString());
        EXPECT_EQ(QFile::exists(dir.filePath(QString::fromUtf16(f.name))), !f.removed);
    }
    EXPECT_EQ(removeStaleWorkFiles(dir.filePath(QStringLiteral("none/")), kExtensions), 0);
}

// Saving into a folder also clears the stale temporaries of its kind of file there, and
// lists of the folder never show temporaries or lock files.  A person's own files beside
// the data files stay, however old and whatever their names look like.
TEST(WorkFiles, SavingRemovesStaleTemporariesOfItsKindAndListsNeverShowThem)
{
    TempDataFolder dir;
    writeAged(dir.filePath(QStringLiteral("P1.K03.zvtmp~AbCdE")), 60);
    writeAged(dir.filePath(QStringLiteral("P2.K03.zvtmp~GhIjK")), 0);
    writeAged(dir.filePath(QStringLiteral("P3.K03.lock")), 0);
    writeAged(dir.filePath(QStringLiteral("D.KGoz.zvtmp~MnOpQ")), 60);
    const QStringList own = {QStringLiteral("P1.K03.backup"), QStringLiteral("P1.K03.old123"),
                             QStringLiteral("P1.K03.signed"), QStringLiteral("P1.K03.AbCdEf")};
    for (const QString &name : own)
        writeAged(dir.filePath(name), 60);

    writeFileAtomically(dir.filePath(QStringLiteral("P1.K03")), "plant");

    EXPECT_EQ(readBytes(dir.filePath(QStringLiteral("P1.K03"))), QByteArray("plant"));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("P1.K03.zvtmp~AbCdE"))));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("P2.K03.zvtmp~GhIjK"))));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("D.KGoz.zvtmp~MnOpQ")))); // another kind: left to its save
    for (const QString &name : own)
        EXPECT_EQ(readBytes(dir.filePath(name)), QByteArray("<x/>")) << name.toStdString();
    EXPECT_EQ(listFileStems(dir.path(), QStringLiteral(".K03")), QStringList{QStringLiteral("P1")});
    EXPECT_TRUE(listFileStems(dir.path(), QStringLiteral(".KGoz")).isEmpty());
}

// A design saved into the data folder by the program, as a person sees the folder: the
// copies they keep beside the design ("配合A.KGoz.backup" and the like), older than any
// save takes, are all there afterwards, byte for byte; and a save leaves nothing of its
// own beside the file.
TEST(WorkFiles, ADesignSavedLeavesThePersonsOwnFilesBesideIt)
{
    zv::testing::IsolatedSettings settings;
    TempDataFolder dir;
    const QStringList own = {QString::fromUtf16(u"配合A.KGoz.backup"), QString::fromUtf16(u"配合A.KGoz.old123"),
                             QString::fromUtf16(u"配合A.KGoz.signed"), QString::fromUtf16(u"配合A.KGoz.bak001")};
    for (const QString &name : own)
        writeAged(dir.filePath(name), 30);
    const QString design = dir.filePath(QString::fromUtf16(u"配合A.KGoz"));
    zv::platform::XmlDocument doc;
    zv::platform::appendChildElement(doc.dom(), QStringLiteral("r"));
    doc.save(design);
    doc.save(design);

    QStringList expected = own;
    expected << QString::fromUtf16(u"配合A.KGoz");
    expected.sort();
    QStringList there = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    there.sort();
    EXPECT_EQ(there, expected);
    for (const QString &name : own)
        EXPECT_EQ(readBytes(dir.filePath(name)), QByteArray("<x/>")) << name.toStdString();
}

// The lock lives beside its file only while it is held, and a lock left behind by a copy
// that was ended is taken over instead of blocking every later save.
TEST(WorkFiles, LockFileIsHeldOnlyWhileItLivesAndALeftOverOneIsTakenOver)
{
    TempDataFolder dir;
    const QString data = dir.filePath(QString::fromUtf16(u"石油.Z01"));
    const QString lock = DataFileLock::lockPath(data);
    EXPECT_EQ(lock, data + QStringLiteral(".lock"));
    {
        DataFileLock held(data);
        EXPECT_TRUE(QFile::exists(lock));
    }
    EXPECT_FALSE(QFile::exists(lock));

    writeAged(lock, 60);
    {
        DataFileLock held(data);
        EXPECT_TRUE(QFile::exists(lock));
    }
    EXPECT_FALSE(QFile::exists(lock));

    try {
        DataFileLock nowhere(dir.filePath(QStringLiteral("none/石油.Z01")));
        ADD_FAILURE() << "a lock in a missing folder";
    } catch (const zv::platform::Error &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("ロックファイル"))) << e.message().toStdString();
    }
}

// A lock that stays empty (its maker was killed before it wrote its name into it) is
// removed after a few seconds; a fresh one, one that names its copy, and one its maker
// still holds open are not.
TEST(WorkFiles, OnlyALockLeftEmptyForSecondsIsOwnerless)
{
    TempDataFolder dir;
    struct Case {
        const char *name;
        QByteArray content;
        int secondsAgo;
        bool heldOpen;
        bool removed;
    };
    const Case cases[] = {
        {"empty-old.lock", "", 60, false, true},
        {"empty-fresh.lock", "", 0, false, false},
        {"named-old.lock", "4242\nzelvaria\nhost\n", 60, false, false},
        {"held-old.lock", "", 60, true, false},
    };
    std::vector<std::unique_ptr<QFile>> held;
    for (const Case &c : cases) {
        const QString path = dir.filePath(QLatin1String(c.name));
        ASSERT_TRUE(writeBytes(path, c.content));
        auto file = std::make_unique<QFile>(path);
        ASSERT_TRUE(file->open(QIODevice::ReadWrite));
        ASSERT_TRUE(
            file->setFileTime(QDateTime::currentDateTime().addSecs(-c.secondsAgo), QFileDevice::FileModificationTime));
        if (c.heldOpen) {
            ASSERT_EQ(::flock(file->handle(), LOCK_EX | LOCK_NB), 0);
            held.push_back(std::move(file));
        }
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QLatin1String(c.name));
        EXPECT_EQ(removeOwnerlessLock(path), c.removed);
        EXPECT_EQ(QFile::exists(path), !c.removed);
    }
    EXPECT_FALSE(removeOwnerlessLock(dir.filePath(QStringLiteral("none.lock"))));
}

} // namespace
