#include "harness/testenv.h"
#include "platform/error.h"
#include "platform/fileio.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cerrno>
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
