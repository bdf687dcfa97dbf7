// The private temporary folders of copies of the program, and the removal at start-up of
// what copies that were killed left there.
#include "platform/privatefolder.h"

#include "harness/childprocess.h"
#include "harness/testenv.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace {

using zv::platform::PrivateTempFolder;
using zv::platform::removeLeftoverPrivateFolders;
using zv::testing::TempDataFolder;
using zv::testing::writeBytes;

// Points the system's temporary folder at a folder of the test while it lives (child
// processes started meanwhile take it too), so no other program's folders are touched.
class OwnTempFolder {
public:
    OwnTempFolder() : m_before(qgetenv("TMPDIR")) { qputenv("TMPDIR", m_dir.path().toLocal8Bit()); }
    ~OwnTempFolder() { qputenv("TMPDIR", m_before); }
    OwnTempFolder(const OwnTempFolder &) = delete;
    OwnTempFolder &operator=(const OwnTempFolder &) = delete;
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

private:
    TempDataFolder m_dir;
    QByteArray m_before;
};

// A child: makes a private folder with a work file in it, writes the folder's path and
// keeps it until its standard input ends.
int holdPrivateFolder(const QStringList &)
{
    PrivateTempFolder folder;
    if (!folder.isValid() || !writeBytes(folder.filePath(QStringLiteral("HAIGOURW47-1.FDB")), "copy"))
        return 1;
    std::printf("%s\n", folder.path().toLocal8Bit().constData());
    std::fflush(stdout);
    while (std::fgetc(stdin) != EOF) {
    }
    return 0;
}
const zv::testing::ChildRoutineEntry holdPrivateFolderEntry("holdPrivateFolder", &holdPrivateFolder);

// A copy of the program holding its private folder in a process of its own.
struct HoldingCopy {
    QProcess process;
    QString folder;

    bool start()
    {
        process.start(QCoreApplication::applicationFilePath(),
                      zv::testing::childRoutineArguments(QStringLiteral("holdPrivateFolder"), {}));
        while (!process.canReadLine())
            if (!process.waitForReadyRead(60 * 1000))
                return false;
        folder = QString::fromLocal8Bit(process.readLine().trimmed());
        return !folder.isEmpty();
    }
    void kill()
    {
        process.kill();
        process.waitForFinished();
    }
    bool release()
    {
        process.closeWriteChannel();
        return process.waitForFinished(60 * 1000) && process.exitCode() == 0;
    }
};

void setChanged(const QString &path, qint64 secondsAgo)
{
    std::error_code error;
    const std::filesystem::path where(path.toStdString());
    std::filesystem::last_write_time(
        where, std::filesystem::file_time_type::clock::now() - std::chrono::seconds(secondsAgo), error);
    ASSERT_FALSE(error) << path.toStdString();
}

// A folder as a copy of the program names it, with a work file and, unless `lock` is
// null, a lock file of that content; both it and the folder last changed `secondsAgo`.
QString makeFolder(const OwnTempFolder &temp, const QString &name, const QByteArray *lock, qint64 secondsAgo)
{
    const QString folder = temp.filePath(name);
    QDir().mkpath(folder);
    writeBytes(folder + QStringLiteral("/HAIGOURW47-1.FDB"), "copy");
    if (lock) {
        writeBytes(folder + QStringLiteral("/owner.lock"), *lock);
        setChanged(folder + QStringLiteral("/owner.lock"), secondsAgo);
    }
    setChanged(folder, secondsAgo);
    return folder;
}

TEST(PrivateTempFolder, LivesInTheTemporaryFolderUnderTheProgramsNameAndGoesWithEverythingInIt)
{
    OwnTempFolder temp;
    QString path;
    {
        PrivateTempFolder folder;
        ASSERT_TRUE(folder.isValid());
        path = folder.path();
        EXPECT_TRUE(QFileInfo(path).fileName().startsWith(QCoreApplication::applicationName() + QLatin1Char('-')));
        EXPECT_EQ(QFileInfo(path).absolutePath(), QDir::tempPath());
        EXPECT_TRUE(QFileInfo(folder.filePath(QStringLiteral("owner.lock"))).size() > 0) << "names its copy";
        ASSERT_TRUE(writeBytes(folder.filePath(QStringLiteral("HAIGOURW47-1.FDB")), "copy"));

        // Removed from under it (by another program): it says so, and a new one is needed.
        QDir(path).removeRecursively();
        EXPECT_FALSE(folder.isValid());
    }
    {
        PrivateTempFolder folder;
        path = folder.path();
        ASSERT_TRUE(writeBytes(folder.filePath(QStringLiteral("HAIGOURW47-1.FDB")), "copy"));
    }
    EXPECT_FALSE(QFileInfo::exists(path));
}

// Start-up removes the folders of copies that ended and keeps those of copies that run,
// however old: a copy killed while it held its folder, a lock that names a process number
// now taken by another program, an empty lock (a copy killed before it wrote its name),
// and a folder without a lock that nothing changed for long.
TEST(PrivateTempFolder, LeftoversOfEndedCopiesAreRemovedAndThoseOfRunningCopiesKept)
{
    OwnTempFolder temp;
    const QString app = QCoreApplication::applicationName();
    const auto named = [&](const char *tail) { return app + QLatin1Char('-') + QLatin1String(tail); };

    HoldingCopy killed;
    ASSERT_TRUE(killed.start());
    killed.kill();
    HoldingCopy running;
    ASSERT_TRUE(running.start());
    PrivateTempFolder own;
    ASSERT_TRUE(own.isValid());

    // A lock of this copy, moved to the process number of another program that runs.
    QProcess other;
    other.start(QStringLiteral("sleep"), {QStringLiteral("120")});
    ASSERT_TRUE(other.waitForStarted());
    QByteArray reused;
    {
        QLockFile lock(temp.filePath(QStringLiteral("probe.lock")));
        ASSERT_TRUE(lock.tryLock(0));
        reused = zv::testing::readBytes(temp.filePath(QStringLiteral("probe.lock")));
    }
    reused = QByteArray::number(other.processId()) + reused.mid(reused.indexOf('\n'));
    const QByteArray empty;

    struct Case {
        QString folder;
        bool removed;
    };
    const QList<Case> cases = {
        {killed.folder, true},
        {running.folder, false},
        {own.path(), false},
        {makeFolder(temp, named("Reused"), &reused, 3600), true},
        {makeFolder(temp, named("Empty1"), &empty, 60), true},
        {makeFolder(temp, named("Empty2"), &empty, 0), false},
        {makeFolder(temp, named("NoLck1"), nullptr, 3600), true},
        {makeFolder(temp, named("NoLck2"), nullptr, 60), false},
        // Not named as the program's folders are.
        {makeFolder(temp, "Other-ABCDEF", nullptr, 3600), false},
        {makeFolder(temp, named("ABC"), nullptr, 3600), false},
        {makeFolder(temp, named("ABCDEFG"), nullptr, 3600), false},
    };
    // Copies that run for hours keep their folders.
    for (const QString &folder : {running.folder, own.path()})
        setChanged(folder + QStringLiteral("/owner.lock"), 3 * 3600);
    EXPECT_EQ(removeLeftoverPrivateFolders(), 4);
    for (const Case &c : cases)
        EXPECT_EQ(QFileInfo::exists(c.folder), !c.removed) << c.folder.toStdString();
    EXPECT_TRUE(QFileInfo::exists(running.folder + QStringLiteral("/HAIGOURW47-1.FDB")));
    EXPECT_TRUE(own.isValid());

    other.kill();
    other.waitForFinished();
    EXPECT_TRUE(running.release());
    EXPECT_FALSE(QFileInfo::exists(running.folder));
}

} // namespace
