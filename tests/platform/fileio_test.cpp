#include "harness/testenv.h"
#include "platform/error.h"
#include "platform/fileio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <grp.h>
#include <optional>
#include <pwd.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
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

// A save through a chain of symbolic links (a link to a link to the file) gives the file at
// its end the new content; both links stay links, naming what they named, and nothing is
// left beside any of them.  Relative links are resolved against their own folders.
TEST(AtomicWrite, AChainOfLinksIsFollowedToTheFileAtItsEnd)
{
    zv::testing::TempDataFolder folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("real")));
    const QString file = folder.filePath(QStringLiteral("real/設計.KGoz"));
    ASSERT_TRUE(zv::testing::writeBytes(file, "old"));
    const QString middle = folder.filePath(QStringLiteral("real/middle.KGoz"));
    const QString first = folder.filePath(QStringLiteral("first.KGoz"));
    ASSERT_EQ(::symlink("設計.KGoz", QFile::encodeName(middle).constData()), 0); // relative to real/
    ASSERT_EQ(::symlink(QFile::encodeName(middle).constData(), QFile::encodeName(first).constData()), 0);

    zv::platform::writeFileAtomically(first, "through two links");

    EXPECT_EQ(zv::testing::readBytes(file), QByteArray("through two links"));
    EXPECT_TRUE(QFileInfo(first).isSymLink());
    EXPECT_TRUE(QFileInfo(middle).isSymLink());
    EXPECT_EQ(QFile::symLinkTarget(first), middle);
    EXPECT_EQ(QFile::symLinkTarget(middle), file);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::System | QDir::Hidden),
              QStringList{QStringLiteral("first.KGoz")});
    EXPECT_EQ(QDir(folder.filePath(QStringLiteral("real"))).entryList(QDir::Files | QDir::System | QDir::Hidden),
              (QStringList{QStringLiteral("middle.KGoz"), QStringLiteral("設計.KGoz")}));

    // A chain that loops is refused, and its links stay.
    const QString loopA = folder.filePath(QStringLiteral("a.KGoz"));
    const QString loopB = folder.filePath(QStringLiteral("b.KGoz"));
    ASSERT_EQ(::symlink("b.KGoz", QFile::encodeName(loopA).constData()), 0);
    ASSERT_EQ(::symlink("a.KGoz", QFile::encodeName(loopB).constData()), 0);
    EXPECT_FALSE(messageOf([&] { zv::platform::writeFileAtomically(loopA, "x"); }).isEmpty());
    EXPECT_TRUE(QFileInfo(loopA).isSymLink());
    EXPECT_TRUE(QFileInfo(loopB).isSymLink());
}

// An ordinary user of this machine to run a save as (the tests run as root in the test
// container, and root may write any file): the user's ids, or nothing when there is none.
struct OrdinaryUser {
    uid_t uid;
    gid_t gid;
};
std::optional<OrdinaryUser> ordinaryUser()
{
    for (const char *name : {"nobody", "daemon", "bin"}) {
        if (const passwd *pw = ::getpwnam(name); pw && pw->pw_uid != 0)
            return OrdinaryUser{pw->pw_uid, pw->pw_gid};
    }
    return std::nullopt;
}

// The message `operation` raises when run by `user` in a child process (empty when it
// raises none), or nothing when the child could not become that user.
template <typename F> std::optional<QString> messageAsUser(const OrdinaryUser &user, F &&operation)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        if (::setgroups(0, nullptr) != 0 || ::setgid(user.gid) != 0 || ::setuid(user.uid) != 0 || ::getuid() == 0)
            ::_exit(2);
        const QByteArray message = messageOf(operation).toUtf8();
        const bool written = ::write(fds[1], message.constData(), std::size_t(message.size())) == message.size();
        ::_exit(written ? 0 : 3);
    }
    ::close(fds[1]);
    QByteArray read;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        read.append(buffer, n);
    ::close(fds[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return QString::fromUtf8(read);
}

// A file the user made read-only (chmod a-w) is not replaced by a save: the save is refused
// with the reason in Japanese and the file keeps its content, its mode and its place; no
// temporary is left.  So is a file the user may not write at all (another user's).  Run
// as an ordinary user in a child process, in a folder that user may write, so that the
// file's own mode is what refuses; and as root too, which the system would let through.
TEST(AtomicWrite, AFileTheUserMayNotWriteIsRefusedAndStaysAsItIs)
{
    const QString readOnlyReason = QStringLiteral("このファイルは読み取り専用になっているため、上書きできません。");
    QTemporaryDir dir(QStringLiteral("/tmp/zv-readonly-XXXXXX"));
    ASSERT_TRUE(dir.isValid());
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 01777), 0);
    const QString path = dir.filePath(QStringLiteral("設計.KGoz"));
    const QByteArray encoded = QFile::encodeName(path);
    const auto save = [&] { zv::platform::writeFileAtomically(path, "new"); };
    const auto expectUnchanged = [&](mode_t mode) {
        EXPECT_EQ(zv::testing::readBytes(path), QByteArray("old"));
        struct stat st {};
        ASSERT_EQ(::stat(encoded.constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, mode);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                  QStringList{QStringLiteral("設計.KGoz")});
    };

    // The owner's own file without write permission: refused for anyone, root included.
    ASSERT_TRUE(zv::testing::writeBytes(path, "old"));
    ASSERT_EQ(::chmod(encoded.constData(), 0444), 0);
    QString message = messageOf(save);
    EXPECT_TRUE(message.startsWith(QStringLiteral("ファイル「%1」に保存できません。\n").arg(path)))
        << message.toStdString();
    EXPECT_TRUE(message.contains(readOnlyReason)) << message.toStdString();
    expectUnchanged(0444);

    const std::optional<OrdinaryUser> user = ::geteuid() == 0 ? ordinaryUser() : OrdinaryUser{::geteuid(), ::getegid()};
    if (!user)
        GTEST_SKIP() << "no ordinary user on this machine to save as";
    const auto asUser = [&] {
        if (::geteuid() != 0)
            return std::optional<QString>(messageOf(save));
        return messageAsUser(*user, save);
    };
    struct Case {
        const char *what;
        bool ownedByUser;
        mode_t mode;
        const char16_t *reason;
    };
    const Case cases[] = {
        {"the user's own file, chmod a-w", true, 0444,
         u"このファイルは読み取り専用になっているため、上書きできません。"},
        {"another user's file the user may only read", false, 0644, u"書き込む権限がありません。"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.ownedByUser && ::geteuid() != 0)
            continue; // only root can give the file to another user
        ASSERT_EQ(::chmod(encoded.constData(), 0644), 0);
        ASSERT_TRUE(zv::testing::writeBytes(path, "old"));
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(encoded.constData(), c.ownedByUser ? user->uid : 0, c.ownedByUser ? user->gid : 0), 0);
        }
        ASSERT_EQ(::chmod(encoded.constData(), c.mode), 0);
        const std::optional<QString> told = asUser();
        ASSERT_TRUE(told) << "the save could not be run as an ordinary user";
        EXPECT_TRUE(told->startsWith(QStringLiteral("ファイル「%1」に保存できません。\n").arg(path)))
            << told->toStdString();
        EXPECT_TRUE(told->contains(QString::fromUtf16(c.reason))) << told->toStdString();
        EXPECT_FALSE(hasEnglishWords(*told)) << told->toStdString();
        expectUnchanged(c.mode);
    }

    // Once the user gives the file write permission again, the save goes through.
    ASSERT_EQ(::chmod(encoded.constData(), 0644), 0);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(encoded.constData(), user->uid, user->gid), 0);
    }
    const std::optional<QString> told = asUser();
    ASSERT_TRUE(told);
    EXPECT_EQ(*told, QString());
    EXPECT_EQ(zv::testing::readBytes(path), QByteArray("new"));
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
