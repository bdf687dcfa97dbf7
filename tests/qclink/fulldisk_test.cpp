// The quality-control database on a disk that runs full: on a small file system of the
// test's own (harness/smallfilesystem.h; skipped where none can be mounted), a registration and
// a creation that the disk has no room for are told in Japanese with the file and the
// cause, write nothing and leave nothing behind, and go through once there is room; a
// schema upkeep cut short says what it left, and the next use completes it.
#include "harness/smallfilesystem.h"
#include "mixrecord.h"
#include "qcfixture.h"

#include "platform/dialogs.h"
#include "qclink/dekidm.h"
#include "qclink/qcdatabase.h"
#include "qclink/qcgozaidef.h"
#include "support/usersettings.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <vector>

using namespace zv::qclink;

namespace {

// Everything registered: the mixes with their print names, and the display order.
QStringList registered()
{
    QStringList out = QcGozaiDef::MakeList();
    QcGozaiDef::MakeListNarabi(out);
    return out;
}

TEST(QcFullDisk, ARegistrationTheDiskHasNoRoomForIsToldAndWritesNothing)
{
    zv::testing::TempDataFolder folder;
    zv::testing::IsolatedSettings settings;
    SmallFileSystem disk(folder.filePath(QStringLiteral("small")), 3 * 1024 * 1024);
    if (!disk.skipReason().isEmpty())
        GTEST_SKIP() << disk.skipReason().toStdString();
    zv::support::WriteRegString(QStringLiteral("rw47passdata"), disk.path());
    const QString file = disk.path() + QStringLiteral("/RW47.FDB");
    zv::platform::ScriptedDialogs dialogs; // new mixes only: no question

    QcGozaiDef def;
    def.GouzaiData = mixNamed(QStringLiteral("前の合材"));
    ASSERT_TRUE(def.RegisterMix());
    ASSERT_TRUE(disk.fill(20000));
    // The file has some room of its own: mixes go in until it has to grow.
    QString refused;
    QStringList before;
    for (int i = 0; i < 30 && refused.isEmpty(); ++i) {
        before = registered();
        def.GouzaiData = mixNamed(QStringLiteral("合材%1").arg(i));
        try {
            def.RegisterMix();
        } catch (const zv::platform::Error &e) {
            refused = e.message();
        }
    }
    ASSERT_FALSE(refused.isEmpty()) << "the disk never ran full";
    EXPECT_TRUE(refused.startsWith(QStringLiteral("品質管理データベース「%1」に書き込めませんでした。"
                                                  "書き込もうとした内容は保存されておらず、データベースは元のままです。"
                                                  "ディスクの空き容量が足りません。")
                                       .arg(QDir::toNativeSeparators(file))))
        << refused.toStdString();
    EXPECT_TRUE(refused.contains(QStringLiteral("No space left on device"))) << "the engine's own text below";
    EXPECT_EQ(registered(), before) << "nothing of the refused registration";

    // With room again the same registration goes through, after what was there.
    disk.release();
    QStringList order;
    QcGozaiDef::MakeListNarabi(order);
    EXPECT_TRUE(def.RegisterMix());
    QStringList orderAfter;
    QcGozaiDef::MakeListNarabi(orderAfter);
    EXPECT_EQ(orderAfter, order + QStringList{def.GouzaiData.GozaiName});
    EXPECT_EQ(QcGozaiDef::MakeList().size(), order.size() + 1);
}

TEST(QcFullDisk, CreatingTheDatabaseOnADiskWithoutRoomIsToldAndLeavesNoFile)
{
    zv::testing::TempDataFolder folder;
    zv::testing::IsolatedSettings settings;
    SmallFileSystem disk(folder.filePath(QStringLiteral("small")), 3 * 1024 * 1024);
    if (!disk.skipReason().isEmpty())
        GTEST_SKIP() << disk.skipReason().toStdString();
    zv::support::WriteRegString(QStringLiteral("rw47passdata"), disk.path());
    const QString file = disk.path() + QStringLiteral("/RW47.FDB");
    // A new database takes about a megabyte.
    ASSERT_TRUE(disk.fill(200000));
    try {
        QcGozaiDef def;
        ADD_FAILURE() << "created";
    } catch (const zv::platform::Error &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("品質管理データベース「%1」を作成できませんでした。"
                                                          "ディスクの空き容量が足りません。")
                                               .arg(QDir::toNativeSeparators(file))))
            << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("作成途中のファイルは削除しました。")));
    }
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files), QStringList{QStringLiteral("filler")})
        << "neither the database nor the file it was built under";

    disk.release();
    QcGozaiDef def;
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_TRUE(registered().isEmpty());
}

// The upkeep of a file that is there makes each table and column in a transaction of
// its own: a disk that runs full half-way is told with what that leaves behind, the
// tables made so far stay, and the next use of the database makes the rest.
TEST(QcFullDisk, AnUpkeepTheDiskHasNoRoomForSaysWhatStaysAndTheNextUseMakesTheRest)
{
    zv::testing::TempDataFolder folder;
    zv::testing::IsolatedSettings settings;
    SmallFileSystem disk(folder.filePath(QStringLiteral("small")), 3 * 1024 * 1024);
    if (!disk.skipReason().isEmpty())
        GTEST_SKIP() << disk.skipReason().toStdString();
    // A folder setting that ends with a separator (as the data-set form writes it).
    zv::support::WriteRegString(QStringLiteral("rw47passdata"), disk.path() + QLatin1Char('/'));
    const QString file = disk.path() + QStringLiteral("/RW47.FDB");
    dekiDm().CheckFileDB(); // a database without tables
    ASSERT_TRUE(disk.fill(0));
    const QStringList all = gradationStandardTables() + plantTables() + mixRegistrationTables();
    QString refused;
    try {
        dekiDm().CheckTables(all);
    } catch (const zv::platform::Error &e) {
        refused = e.message();
    }
    ASSERT_FALSE(refused.isEmpty()) << "the disk never ran full";
    EXPECT_TRUE(refused.startsWith(
        QStringLiteral("品質管理データベース「%1」に必要な表と列を作成できませんでした。失敗する前に作成した表と列は"
                       "データベースに残っており、登録されているデータはそのままです。残りの表と列は、"
                       "次にデータベースを使うときに作成します。ディスクの空き容量が足りません。")
            .arg(QDir::toNativeSeparators(file))))
        << refused.toStdString();
    EXPECT_FALSE(refused.contains(QStringLiteral("元のまま"))) << refused.toStdString();
    EXPECT_FALSE(refused.contains(QStringLiteral("//"))) << refused.toStdString();
    // The engine's own words apart, below a line of their own; none of them above it.
    const qsizetype details = refused.indexOf(QStringLiteral("\n\n詳細:\n"));
    ASSERT_GT(details, 0) << refused.toStdString();
    static const QRegularExpression englishWords(QStringLiteral("[A-Za-z]{3,} [A-Za-z]{2,}"));
    EXPECT_FALSE(englishWords.match(refused.first(details)).hasMatch()) << refused.toStdString();
    EXPECT_TRUE(refused.sliced(details).contains(QStringLiteral("No space left on device"))) << refused.toStdString();
    dekiDm().GetTableList();
    const QStringList made = dekiDm().TableNames;
    EXPECT_LT(made.size(), all.size());
    for (const QString &table : made)
        EXPECT_TRUE(all.contains(table)) << table.toStdString();

    // With room again, nothing of the failed upkeep is attached or running, and the next
    // use makes what is missing and the database works.
    disk.release();
    EXPECT_EQ(attachmentsElsewhere(file), std::make_pair(0, 0)) << "attachments and running transactions left behind";
    zv::platform::ScriptedDialogs dialogs; // a new mix: no question
    QcGozaiDef def;
    def.GouzaiData = mixNamed(QStringLiteral("合材"));
    EXPECT_TRUE(def.RegisterMix());
    dekiDm().CheckTables(all);
    dekiDm().GetTableList();
    QStringList tables = dekiDm().TableNames;
    tables.sort();
    QStringList expected = all;
    expected.sort();
    EXPECT_EQ(tables, expected);
    EXPECT_EQ(attachmentsElsewhere(file), std::make_pair(0, 0));
}

// Why a write failed, from the system's number (the engine in this process) or from the
// wording a server passed on in its place, and the message that tells it.
TEST(QcFullDisk, TheCauseOfAFailedWriteIsReadFromTheNumberOrTheServersWording)
{
    const std::vector<ISC_STATUS> write = {isc_io_error, isc_io_write_err};
    const struct {
        std::vector<ISC_STATUS> codes;
        std::vector<ISC_STATUS> systemCodes;
        QStringList systemTexts;
        WriteFailure failure;
        const char16_t *told; // in the message's first line
    } cases[] = {
        {write, {ENOSPC}, {}, WriteFailure::DiskFull, u"ディスクの空き容量が足りません。"},
        {write, {}, {"No space left on device"}, WriteFailure::DiskFull, u"ディスクの空き容量が足りません。"},
        {write, {}, {"ディスクに十分な空き領域がありません。"}, WriteFailure::DiskFull, u"ディスクの空き容量"},
        {write, {}, {"There is not enough space on the disk."}, WriteFailure::DiskFull, u"ディスクの空き容量"},
        {write, {EDQUOT}, {}, WriteFailure::QuotaExceeded, u"ディスクの使用量が上限（クォータ）に達しています。"},
        {write, {EROFS}, {}, WriteFailure::ReadOnly, u"ファイルのあるディスクが読み取り専用になっています。"},
        {write, {}, {"Read-only file system"}, WriteFailure::ReadOnly, u"読み取り専用"},
        {write, {EACCES}, {}, WriteFailure::AccessRefused, u"このプログラムにこのファイルに書き込む権限がありません。"},
        {write, {EIO}, {}, WriteFailure::DeviceError, u"ディスクへの書き込みに失敗しました"},
        {write, {}, {}, WriteFailure::Other, u"下の理由を確かめてください。"},
        // Not a write: a full disk met while opening the file is an opening's business.
        {{isc_io_error, isc_io_open_err}, {ENOSPC}, {}, WriteFailure::None, nullptr},
    };
    for (const auto &c : cases) {
        const DatabaseError error(QStringLiteral("engine text"), c.codes, -902, c.systemCodes, c.systemTexts);
        SCOPED_TRACE(int(c.failure));
        EXPECT_EQ(writeFailureOf(error), c.failure);
        if (!c.told)
            continue;
        const QString message = qcDatabaseWriteError(QStringLiteral("/data/RW47.FDB"), error).message();
        EXPECT_TRUE(
            message.startsWith(QStringLiteral("品質管理データベース「/data/RW47.FDB」に書き込めませんでした。"
                                              "書き込もうとした内容は保存されておらず、データベースは元のままです。")))
            << message.toStdString();
        EXPECT_TRUE(message.section(QLatin1Char('\n'), 0, 0).contains(QString::fromUtf16(c.told)))
            << message.toStdString();
        EXPECT_TRUE(message.endsWith(QStringLiteral("\nengine text")));
        // The schema upkeep commits each table and column on its own: it says so.
        const QString upkeep = qcDatabaseUpkeepError(QStringLiteral("/data/RW47.FDB"), error).message();
        EXPECT_TRUE(upkeep.startsWith(
            QStringLiteral("品質管理データベース「/data/RW47.FDB」に必要な表と列を作成できませんでした。"
                           "失敗する前に作成した表と列はデータベースに残っており、")))
            << upkeep.toStdString();
        EXPECT_TRUE(upkeep.section(QLatin1Char('\n'), 0, 0).contains(QString::fromUtf16(c.told)))
            << upkeep.toStdString();
        EXPECT_TRUE(upkeep.endsWith(QStringLiteral("\n\n詳細:\nengine text")));
    }
}

} // namespace
