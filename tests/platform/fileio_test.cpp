#include "harness/testenv.h"
#include "platform/error.h"
#include "platform/fileio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

using zv::platform::FileAction;

// Injects one error number for every file operation while it lives.
class InjectedFault {
public:
    explicit InjectedFault(int code)
        : m_before(zv::platform::setFileFaultInjector([code](FileAction, const QString &) { return code; }))
    {}
    ~InjectedFault() { zv::platform::setFileFaultInjector(m_before); }
    InjectedFault(const InjectedFault &) = delete;
    InjectedFault &operator=(const InjectedFault &) = delete;

private:
    zv::platform::FileFaultInjector m_before;
};

// The message an operation raises; empty when it raises none.
template <typename F> QString messageOf(F &&operation)
{
    try {
        operation();
    } catch (const zv::platform::Error &e) {
        return e.message();
    }
    return {};
}

// No English system text (such as "Operation not permitted") in a message.
bool hasEnglishWords(const QString &message)
{
    static const QRegularExpression words(QStringLiteral("[A-Za-z]{4,} [A-Za-z]{3,}"));
    return words.match(message).hasMatch();
}

// Every failed save says in Japanese what failed, on which file and why, and the old
// content stays.
TEST(FileErrors, FailedSaveSaysWhyInJapanese)
{
    zv::testing::TempDataFolder folder;
    const QString path = folder.filePath(QStringLiteral("設計.KGoz"));
    ASSERT_TRUE(zv::testing::writeBytes(path, "old"));
    const struct {
        int code;
        const char *reason;
    } cases[] = {
        {ENOSPC, "ディスクの空き容量が足りません"}, {EPERM, "書き込む権限がありません"},
        {EACCES, "書き込む権限がありません"},       {EROFS, "読み取り専用"},
        {EIO, "ディスクの読み書きでエラー"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        InjectedFault fault(c.code);
        const QString message = messageOf([&] { zv::platform::writeFileAtomically(path, "new"); });
        EXPECT_TRUE(message.startsWith(QStringLiteral("ファイル「%1」に保存できません。").arg(path)))
            << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.reason))) << message.toStdString();
        EXPECT_FALSE(hasEnglishWords(message)) << message.toStdString();
        EXPECT_FALSE(message.contains(QStringLiteral("未知のエラー")));
        EXPECT_EQ(zv::testing::readBytes(path), QByteArray("old"));
    }
}

// Real failures of the file system: a folder that is gone, a missing file to read, a
// folder without write permission (not for root, who may write anyway).
TEST(FileErrors, RealFailuresNameTheirCause)
{
    zv::testing::TempDataFolder folder;
    const QString gone = folder.filePath(QStringLiteral("消えたフォルダ/設計.KGoz"));
    QString message = messageOf([&] { zv::platform::writeFileAtomically(gone, "x"); });
    EXPECT_TRUE(message.contains(
        QStringLiteral("保存先のフォルダ「%1」がありません").arg(folder.filePath(QStringLiteral("消えたフォルダ")))))
        << message.toStdString();
    EXPECT_FALSE(hasEnglishWords(message)) << message.toStdString();

    message = messageOf([&] { zv::platform::readFileBytes(folder.filePath(QStringLiteral("ない.xml"))); });
    EXPECT_TRUE(message.contains(QStringLiteral("を読み込めません。\nファイルがありません。")))
        << message.toStdString();

    const QString locked = folder.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkdir(locked));
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (::geteuid() != 0) {
        message = messageOf([&] { zv::platform::writeFileAtomically(locked + QStringLiteral("/a.xml"), "x"); });
        EXPECT_TRUE(message.contains(QStringLiteral("書き込む権限がありません"))) << message.toStdString();
        EXPECT_FALSE(hasEnglishWords(message)) << message.toStdString();
    }
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// A lock file that cannot be made names the cause: a full disk or quota as a full disk,
// a refusal as one.
TEST(FileErrors, ALockThatCannotBeMadeSaysWhy)
{
    zv::testing::TempDataFolder folder;
    const QString path = folder.filePath(QStringLiteral("設計.KGoz"));
    const struct {
        int code;
        const char *reason;
    } cases[] = {
        {ENOSPC, "ディスクの空き容量が足りません"},
        {EDQUOT, "ディスクの空き容量が足りません"},
        {EACCES, "書き込む権限がありません"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        const auto before = zv::platform::setFileFaultInjector([&](FileAction action, const QString &p) {
            return action == FileAction::Write && p == zv::platform::DataFileLock::lockPath(path) ? c.code : 0;
        });
        const QString message = messageOf([&] { zv::platform::DataFileLock lock(path); });
        zv::platform::setFileFaultInjector(before);
        EXPECT_TRUE(message.startsWith(
            QStringLiteral("ファイル「%1」を保存できません。\nロックファイル「%1.lock」を作成できません。\n")
                .arg(path)))
            << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.reason))) << message.toStdString();
        EXPECT_FALSE(message.contains(QStringLiteral("フォルダがないか"))) << message.toStdString();
        EXPECT_FALSE(QFile::exists(zv::platform::DataFileLock::lockPath(path)));
    }
}

// A small file system of its own (tmpfs), filled to the last byte and then to all but a
// few kilobytes: a save says the disk is full either way, whether the lock file or the
// data cannot be written.  Needs the right to mount (root); skipped elsewhere.
TEST(FileErrors, AFullDiskIsToldAsFullWhenNothingOrALittleIsFree)
{
    zv::testing::TempDataFolder folder;
    const QString mountPoint = folder.filePath(QStringLiteral("小さなディスク"));
    ASSERT_TRUE(QDir().mkpath(mountPoint));
    const QByteArray encoded = QFile::encodeName(mountPoint);
    if (::mount("tmpfs", encoded.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=256k") != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here: " << std::strerror(errno);
    struct Unmount {
        QByteArray at;
        ~Unmount() { ::umount2(at.constData(), MNT_DETACH); }
    } unmount{encoded};

    // Filled: the filler grows until the file system refuses another byte.
    const QString filler = mountPoint + QStringLiteral("/filler");
    {
        QFile f(filler);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        while (f.write(block) == block.size() && f.flush()) {
        }
        const QByteArray byte(1, 'x');
        while (f.write(byte) == 1 && f.flush()) {
        }
    }
    struct statvfs fs {};
    ASSERT_EQ(::statvfs(encoded.constData(), &fs), 0);
    ASSERT_EQ(fs.f_bavail, 0u);

    const QString path = mountPoint + QStringLiteral("/設計.KGoz");
    const auto save = [&] {
        zv::platform::DataFileLock lock(path);
        zv::platform::writeFileAtomically(path, QByteArray(64 * 1024, 'd'));
    };
    QString message = messageOf(save);
    EXPECT_TRUE(message.contains(QStringLiteral("ディスクの空き容量が足りません"))) << message.toStdString();
    EXPECT_FALSE(message.contains(QStringLiteral("フォルダがないか"))) << message.toStdString();

    // A few kilobytes free: the lock is made, the data does not fit.
    ASSERT_TRUE(QFile::resize(filler, QFileInfo(filler).size() - 16 * 1024));
    message = messageOf(save);
    EXPECT_TRUE(message.startsWith(QStringLiteral("ファイル「%1」に保存できません。").arg(path)))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("ディスクの空き容量が足りません"))) << message.toStdString();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(QFile::exists(zv::platform::DataFileLock::lockPath(path)));
}

// A save replaces the file's content and nothing else: the old file's permissions stay,
// a symbolic link stays a link with its target rewritten, a folder in the file's place
// is refused, and no temporary is left beside the file either way.
TEST(AtomicWrite, ReplacesTheContentAndKeepsPermissionsAndLinks)
{
    zv::testing::TempDataFolder folder;
    const QString path = folder.filePath(QStringLiteral("材料.Z01"));
    ASSERT_TRUE(zv::testing::writeBytes(path, "old"));
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
    const QFileDevice::Permissions before = QFileInfo(path).permissions();
    zv::platform::writeFileAtomically(path, "new content");
    EXPECT_EQ(zv::testing::readBytes(path), QByteArray("new content"));
    EXPECT_EQ(QFileInfo(path).permissions(), before);
    EXPECT_FALSE(before.testFlag(QFileDevice::ReadOther));

    const QString link = folder.filePath(QStringLiteral("link.Z01"));
    ASSERT_TRUE(QFile::link(path, link));
    zv::platform::writeFileAtomically(link, "through the link");
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(zv::testing::readBytes(path), QByteArray("through the link"));

    const QString inTheWay = folder.filePath(QStringLiteral("設計.KGoz"));
    ASSERT_TRUE(QDir().mkdir(inTheWay));
    const QString message = messageOf([&] { zv::platform::writeFileAtomically(inTheWay, "x"); });
    EXPECT_TRUE(message.contains(QStringLiteral("同じ名前のフォルダがあります"))) << message.toStdString();
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("link.Z01"), QStringLiteral("材料.Z01"), QStringLiteral("設計.KGoz")}));
}

// A removal that is refused says so in Japanese, and the file stays.
TEST(FileErrors, RefusedRemovalSaysWhy)
{
    zv::testing::TempDataFolder folder;
    const QString path = folder.filePath(QStringLiteral("材料.xml"));
    ASSERT_TRUE(zv::testing::writeBytes(path, "x"));
    InjectedFault fault(EPERM);
    const QString message = messageOf([&] { zv::platform::removeFile(path); });
    EXPECT_EQ(message,
              QStringLiteral("ファイル「%1」を削除できません。\nこのファイルまたはフォルダに書き込む権限がありません。")
                  .arg(path));
    EXPECT_TRUE(QFile::exists(path));
}

} // namespace
