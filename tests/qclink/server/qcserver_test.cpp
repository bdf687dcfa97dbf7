// The quality-control database and the sibling program's database on a Firebird server
// of the test's own (privatefirebird.h): several copies of the program and a plain
// client at once, creation by two copies, the server going away and coming back, and
// the import reading through the server.
#include "../haigofixture.h"
#include "../mixrecord.h"
#include "../qcfixture.h"
#include "harness/smallfilesystem.h"
#include "privatefirebird.h"
#include "serverjobs.h"

#include "harness/childprocess.h"
#include "platform/dialogs.h"
#include "qclink/dbconnection.h"
#include "qclink/dekidm.h"
#include "qclink/haigodatabase.h"
#include "qclink/qcgozaidef.h"
#include "qclink/qcryudokikaku.h"
#include "support/usersettings.h"

#include <QDir>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace zv::qclink;
using namespace qclinkserver;

namespace {

class FbServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString reason = fb.start();
        if (!reason.isEmpty())
            GTEST_SKIP() << "no private Firebird server: " << reason.toStdString();
        localFolder = fb.dataFolder() + QLatin1Char('/') +
                      QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
        ASSERT_TRUE(QDir().mkpath(localFolder));
        serverFolder = fb.server() + QLatin1Char(':') + localFolder;
        zv::support::WriteRegString(QStringLiteral("rw47passdata"), serverFolder);
        qc = serverFolder + QStringLiteral("/RW47.FDB");
    }

    static QStringList sorted(QStringList list)
    {
        list.sort();
        return list;
    }

    // The first column of every row, as text.
    static QStringList column(const QString &path, const QString &sql)
    {
        QStringList out;
        auto c = OpenDbConnection(path);
        c->query.SQL << sql;
        for (c->query.open(); !c->query.eof(); c->query.next())
            out << c->query.text(0).trimmed();
        FreeDbConnection(c);
        return out;
    }

    static void expectAllEnded(const QList<zv::testing::ChildResult> &results)
    {
        for (const zv::testing::ChildResult &r : results)
            EXPECT_EQ(r.exitCode, 0) << r.output.toStdString();
    }

    zv::testing::IsolatedSettings settings;
    PrivateFirebird fb;
    QString localFolder;  // the folder as the server's file system has it
    QString serverFolder; // the same in the client's syntax
    QString qc;
};

TEST_F(FbServerTest, TwoCopiesAndAPlainClientWorkingAtOnceLoseNothing)
{
    // The database exists before the rounds begin; creating it at once has its own test.
    QcGozaiDef();
    constexpr int kRounds = 40;
    expectAllEnded(
        zv::testing::runChildrenTogether(kJobRoutine,
                                         {{kCopyRounds, serverFolder, QStringLiteral("甲"), QString::number(kRounds)},
                                          {kCopyRounds, serverFolder, QStringLiteral("乙"), QString::number(kRounds)},
                                          {kPlainRounds, serverFolder, QString::number(kRounds)}},
                                         1500000));

    // Each copy keeps its last mix, the shared names are there once each, the plain
    // client keeps its last row: one row per name, none lost, none doubled.
    QStringList mixes{QStringLiteral("甲%1").arg(kRounds - 1), QStringLiteral("乙%1").arg(kRounds - 1)};
    for (int i = 0; i < 5; ++i)
        mixes << sharedMixName(i);
    EXPECT_EQ(sorted(QcGozaiDef::MakeList()), sorted(mixes + QStringList{plainRowName(kRounds - 1)}));
    // The display order holds the program's mixes once each, numbered 0, 1, 2, ...
    QStringList order;
    QcGozaiDef::MakeListNarabi(order);
    EXPECT_EQ(sorted(order), sorted(mixes));
    EXPECT_EQ(column(qc, QStringLiteral("select SORTID from GOUZAINARABI order by SORTID")),
              (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                           QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")}));
}

TEST_F(FbServerTest, TwoCopiesCreatingTheDatabaseAtOnceGetOneCompleteDatabase)
{
    expectAllEnded(
        zv::testing::runChildrenTogether(kJobRoutine, {{kUpkeep, serverFolder}, {kUpkeep, serverFolder}}, 600000));

    dekiDm().GetTableList();
    EXPECT_EQ(sorted(dekiDm().TableNames), sorted(mixRegistrationTables()));
    for (const QString &table : mixRegistrationTables()) {
        dekiDm().GetFiledList(table);
        EXPECT_EQ(dekiDm().FieldNames.size(), qsizetype(findQcTable(table)->columns.size())) << table.toStdString();
    }
    // Made by the server alone: no lock file and no building name beside it.
    EXPECT_EQ(QDir(localFolder).entryList(QDir::Files), QStringList{QStringLiteral("RW47.FDB")});
    QcGozaiDef def;
    def.GouzaiData = mixNamed(QStringLiteral("合材"));
    EXPECT_TRUE(def.RegisterMix());
    EXPECT_EQ(QcGozaiDef::MakeList(), QStringList{QStringLiteral("合材")});
}

TEST_F(FbServerTest, TwoCopiesHandingOverStandardsWithSharedNamesAtOnceStoreEachOnceWithItsOwnNumber)
{
    QcRyudoKikaku();
    constexpr int kCount = 60;
    const QStringList copies{QStringLiteral("甲"), QStringLiteral("乙")};
    expectAllEnded(zv::testing::runChildrenTogether(kJobRoutine,
                                                    {{kStandards, serverFolder, copies[0], QString::number(kCount)},
                                                     {kStandards, serverFolder, copies[1], QString::number(kCount)}},
                                                    600000));

    // Every name once, every number its own, no row without one: 3 × kCount rows.
    QStringList expected;
    for (int i = 0; i < kCount; ++i)
        expected << copies[0] + QString::number(i) << copies[1] + QString::number(i) << sharedStandardName(i);
    const QStringList stored = column(qc, QStringLiteral("select KIKAKUMEI from RYUDOKIKAKU"));
    EXPECT_EQ(stored.size(), 3 * kCount);
    EXPECT_EQ(sorted(stored), sorted(expected));
    const QStringList numbers = column(qc, QStringLiteral("select ID from RYUDOKIKAKU where ID is not null"));
    EXPECT_EQ(numbers.size(), 3 * kCount);
    EXPECT_EQ(QSet<QString>(numbers.begin(), numbers.end()).size(), 3 * kCount) << "numbers given twice";
    // A shared standard holds the limits of one of the copies' saves, whole.
    for (int i = 0; i < kCount; ++i) {
        const QStringList text =
            column(qc, QStringLiteral("select RYUDO from RYUDOKIKAKU where KIKAKUMEI='%1'").arg(sharedStandardName(i)));
        ASSERT_EQ(text.size(), 1);
        EXPECT_TRUE(text[0] == standardText(copies[0], i).trimmed() || text[0] == standardText(copies[1], i).trimmed())
            << text[0].toStdString();
    }

    // A second save of one standard changes its own row only.
    const QString rowsSql =
        QStringLiteral("select ID || '|' || KIKAKUMEI || '|' || RYUDO from RYUDOKIKAKU order by ID");
    QStringList before = column(qc, rowsSql);
    QcRyudoKikaku k;
    k.kikakuti = QStringLiteral("再保存\t");
    k.PutData2(sharedStandardName(7));
    const QStringList after = column(qc, rowsSql);
    ASSERT_EQ(after.size(), before.size());
    int changed = 0;
    for (qsizetype i = 0; i < after.size(); ++i) {
        if (after[i] != before[i]) {
            ++changed;
            EXPECT_EQ(after[i], QStringLiteral("%1|%2|再保存").arg(k.ID).arg(sharedStandardName(7)));
        }
    }
    EXPECT_EQ(changed, 1);
}

// The message of a server fault: what happened, the server and the folder, then the
// client's own text.
void expectServerMessage(const zv::platform::Error &e, const QString &what, const QString &server,
                         const QString &folder)
{
    const QString firstLine = e.message().section(QLatin1Char('\n'), 0, 0);
    EXPECT_TRUE(firstLine.contains(what)) << e.message().toStdString();
    EXPECT_TRUE(firstLine.contains(QStringLiteral("「%1」").arg(server))) << e.message().toStdString();
    EXPECT_TRUE(firstLine.contains(QStringLiteral("「%1」").arg(folder))) << e.message().toStdString();
    EXPECT_GT(e.message().count(QLatin1Char('\n')), 0) << "the client's own text follows";
}

TEST_F(FbServerTest, ServerFaultsAreToldWithServerAndFolderAndTheNextCommandWorksOnceItIsBack)
{
    QcGozaiDef def;
    def.GouzaiData = mixNamed(QStringLiteral("前"));
    ASSERT_TRUE(def.RegisterMix());

    // Lost in the middle of a command: a connection is open when the server stops.
    {
        auto c = OpenDbConnection(qc);
        c->query.SQL << QStringLiteral("insert into GOUZAITOUROKU (GOUZAIMEI) values ('途中')");
        c->query.execute();
        fb.stop();
        try {
            c->query.SQL = QStringList{QStringLiteral("select * from GOUZAITOUROKU")};
            c->query.open();
            FreeDbConnection(c);
            ADD_FAILURE() << "no error";
        } catch (const zv::platform::Error &e) {
            expectServerMessage(e, QStringLiteral("接続が切れた"), fb.server(), localFolder);
        }
    }
    // The server not running: the command fails with the message and the form's record
    // keeps what the user entered.
    def.GouzaiData = mixNamed(QStringLiteral("後"));
    def.GouzaiData.PrintName = QStringLiteral("入力した印刷名");
    const TGouzaiD entered = def.GouzaiData;
    try {
        def.RegisterMix();
        ADD_FAILURE() << "no error";
    } catch (const zv::platform::Error &e) {
        expectServerMessage(e, QStringLiteral("に接続できません"), fb.server(), localFolder);
    }
    EXPECT_EQ(def.GouzaiData, entered);

    // The login refused.
    ASSERT_TRUE(fb.setPassword(QStringLiteral("another")));
    ASSERT_EQ(fb.start(), QString());
    try {
        QcGozaiDef::MakeList();
        ADD_FAILURE() << "no error";
    } catch (const zv::platform::Error &e) {
        expectServerMessage(e, QStringLiteral("ログインを受け付けません"), fb.server(), localFolder);
    }
    fb.stop();
    ASSERT_TRUE(fb.setPassword(dbPassword()));
    ASSERT_EQ(fb.start(), QString());

    // Back: the same command works, and what the lost connection had not committed is
    // not there.
    EXPECT_TRUE(def.RegisterMix());
    EXPECT_EQ(sorted(QcGozaiDef::MakeList()), sorted({QStringLiteral("前"), QStringLiteral("後")}));
}

TEST_F(FbServerTest, AWrongPortIsToldWithServerAndFolder)
{
    const QString server = QStringLiteral("127.0.0.1/%1").arg(PrivateFirebird::freePort());
    zv::support::WriteRegString(QStringLiteral("rw47passdata"), server + QStringLiteral(":/srv/qc"));
    try {
        QcGozaiDef();
        ADD_FAILURE() << "no error";
    } catch (const zv::platform::Error &e) {
        expectServerMessage(e, QStringLiteral("に接続できません"), server, QStringLiteral("/srv/qc"));
    }
}

// A RW47.FDB that is there but that the server cannot open is told with its cause,
// naming the server and the folder, and is never taken for a missing file: no creation
// is tried and the file stays as it was.  The server runs as this user, so a refusal by
// the system is made with a file the system cannot open at all (a socket).
TEST_F(FbServerTest, AFileTheServerCannotOpenIsToldWithItsCauseAndNotCreated)
{
    const struct {
        const char *name;
        const char *cause;
    } cases[] = {
        {"socket", "ファイルはありますが、サーバーが開くことができません"},
        {"damaged", "品質管理データベースとして読み込めません"},
        {"no permission", "サーバーにこのファイルを読み書きする権限がありません"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder =
            localFolder + QLatin1Char('/') + QString::fromUtf8(c.name).replace(QLatin1Char(' '), QLatin1Char('_'));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString file = folder + QStringLiteral("/RW47.FDB");
        int socket = -1;
        if (QLatin1String(c.name) == QLatin1String("socket")) {
            socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            const QByteArray encoded = QFile::encodeName(file);
            ASSERT_LT(size_t(encoded.size()), sizeof address.sun_path);
            std::memcpy(address.sun_path, encoded.constData(), size_t(encoded.size()));
            ASSERT_EQ(::bind(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
        } else if (QLatin1String(c.name) == QLatin1String("damaged")) {
            ASSERT_TRUE(zv::testing::writeBytes(file, QByteArray(64 * 1024, '\0')));
        } else {
            Database::create(file, 4096, QStringLiteral("SJIS_0208"));
            ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::Permissions()));
        }
        const QByteArray before = QFileInfo(file).isFile() ? zv::testing::readBytes(file) : QByteArray();
        const QString path = fb.server() + QLatin1Char(':') + folder;
        zv::support::WriteRegString(QStringLiteral("rw47passdata"), path);
        TraceRecorder trace;
        try {
            QcGozaiDef();
            ADD_FAILURE() << "opened";
        } catch (const zv::platform::Error &e) {
            expectServerMessage(e, QString::fromUtf8(c.cause), fb.server(), folder);
            EXPECT_FALSE(e.message().contains(QStringLiteral("作成できません"))) << e.message().toStdString();
        }
        for (const QString &event : trace.events)
            EXPECT_FALSE(event.startsWith(QLatin1String("create"))) << event.toStdString();
        if (socket >= 0) {
            EXPECT_FALSE(QFileInfo(file).isFile());
            ::close(socket);
        } else {
            QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            EXPECT_EQ(zv::testing::readBytes(file), before);
        }
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::System), QStringList{QStringLiteral("RW47.FDB")});
    }
}

// The types of the pages that differ between two copies of a database file (the first
// byte of a page is its type).
QSet<int> changedPageTypes(const QByteArray &before, const QByteArray &after, int pageSize)
{
    QSet<int> types;
    for (qsizetype at = 0; at < std::max(before.size(), after.size()); at += pageSize) {
        if (before.mid(at, pageSize) != after.mid(at, pageSize))
            types << int(static_cast<unsigned char>(at < after.size() ? after[at] : before[at]));
    }
    return types;
}

TEST_F(FbServerTest, ImportReadsTheSiblingDatabaseThroughTheServerAndWritesNoDataOfIt)
{
    const QString file = localFolder + QStringLiteral("/HAIGOURW47.FDB");
    {
        HaigoFixtureDatabase haigo(fb.server() + QLatin1Char(':') + file);
        for (int i = 0; i < 40; ++i) {
            const QString name = QStringLiteral("アスファルト%1").arg(i, 2, 10, QLatin1Char('0'));
            PackedBytes record(kAsfaltRecordSize);
            record.date(0, 45000 + i);
            record.text(522, 32, name);
            haigo.addMaterial(QStringLiteral("REKISEIZAIHAIGOU"), name, 45000 + i, record.bytes);
        }
        PackedBytes standard(kRyudoKikakuRecordSize);
        standard.text(0, 32, QStringLiteral("粒度"));
        haigo.addStandard(QStringLiteral("HAIGORYUDO"), QStringLiteral("粒度"), standard.bytes);
    }
    // What the server has written of the file is on disk once it stops.
    fb.stop();
    const QByteArray before = zv::testing::readBytes(file);
    ASSERT_EQ(fb.start(), QString());

    zv::support::WriteRegString(QStringLiteral("HaigoDataPath47"), serverFolder);
    TraceRecorder trace;
    const QStringList materials = ASMakeList();
    ASSERT_EQ(materials.size(), 40);
    for (const QString &entry : materials) {
        const QString name = entry.section(QLatin1Char(':'), 0, 0);
        EXPECT_EQ(ReadAsfaltData(name, entry.section(QLatin1Char(':'), 1)).Kikaku.AsfaltName, name);
    }
    EXPECT_EQ(RKMakeList(), QStringList{QStringLiteral("粒度")});
    EXPECT_EQ(ReadRyudoKikakuData(QStringLiteral("粒度")).RyudoKikakuName, QStringLiteral("粒度"));
    // Every read attached the file on the server itself: no private copy was taken.
    for (const QString &event : trace.events) {
        if (event.startsWith(QLatin1String("attach "))) {
            EXPECT_EQ(event, QStringLiteral("attach ") + serverFolder + QStringLiteral("/HAIGOURW47.FDB"));
        }
    }
    fb.stop();
    const QByteArray after = zv::testing::readBytes(file);
    // The engine keeps its own count of attachments and transactions in the header page
    // and the transaction inventory; nothing else of the file changes.
    EXPECT_EQ(after.size(), before.size());
    const QSet<int> headerAndInventory{1, 3};
    EXPECT_TRUE(changedPageTypes(before, after, 4096).subtract(headerAndInventory).isEmpty())
        << "pages of types other than the header (1) and the transaction inventory (3) changed";
}

// The server's disk running full (a small file system of the test's own under the
// server's folder, harness/smallfilesystem.h): a creation and a registration it cannot write
// are told with the server, the folder and the cause, never as a damaged file; the
// registration writes nothing, and the file the failed creation left is named.
TEST_F(FbServerTest, AFullDiskOnTheServerIsToldWithItsCause)
{
    SmallFileSystem disk(localFolder + QStringLiteral("/small"), 3 * 1024 * 1024);
    if (!disk.skipReason().isEmpty())
        GTEST_SKIP() << disk.skipReason().toStdString();
    zv::support::WriteRegString(QStringLiteral("rw47passdata"), fb.server() + QLatin1Char(':') + disk.path());
    const QString cause = QStringLiteral("サーバーのディスクの空き容量が足りません。");

    // A new database takes about a megabyte; the server leaves what it began.
    ASSERT_TRUE(disk.fill(200000));
    try {
        QcGozaiDef();
        ADD_FAILURE() << "created";
    } catch (const zv::platform::Error &e) {
        expectServerMessage(e, QStringLiteral("を作成できませんでした。") + cause, fb.server(), disk.path());
        EXPECT_TRUE(
            e.message().contains(QStringLiteral("作成途中の RW47.FDB が残っていれば、先にそのファイルを削除して")))
            << e.message().toStdString();
        EXPECT_FALSE(e.message().contains(QStringLiteral("読み込めません"))) << e.message().toStdString();
    }
    disk.release();
    QFile::remove(disk.path() + QStringLiteral("/RW47.FDB"));

    QcGozaiDef def;
    zv::platform::ScriptedDialogs dialogs; // new mixes only: no question
    ASSERT_TRUE(disk.fill(20000));
    QString refused;
    QStringList mixes;
    for (int i = 0; i < 30 && refused.isEmpty(); ++i) {
        mixes = QcGozaiDef::MakeList();
        def.GouzaiData = mixNamed(QStringLiteral("合材%1").arg(i));
        try {
            def.RegisterMix();
        } catch (const zv::platform::Error &e) {
            refused = e.message();
        }
    }
    ASSERT_FALSE(refused.isEmpty()) << "the disk never ran full";
    expectServerMessage(zv::platform::Error(refused), QStringLiteral("に書き込めませんでした。"), fb.server(),
                        disk.path());
    EXPECT_TRUE(refused.contains(QStringLiteral("データベースは元のままです。") + cause)) << refused.toStdString();
    EXPECT_EQ(QcGozaiDef::MakeList(), mixes) << "nothing of the refused registration";
    disk.release();
    EXPECT_TRUE(def.RegisterMix());
}

// The first opening of 合材データ on a new, empty database through the server, its
// upkeep cut short by the server's full disk: the message is told, nothing of the
// program stays attached with a transaction running, and with room again the next
// opening makes the missing tables without waiting on anything.
TEST_F(FbServerTest, AnUpkeepCutShortByAFullDiskLeavesNothingOpenAndTheNextUseMakesTheRest)
{
    SmallFileSystem disk(localFolder + QStringLiteral("/small"), 3 * 1024 * 1024);
    if (!disk.skipReason().isEmpty())
        GTEST_SKIP() << disk.skipReason().toStdString();
    zv::support::WriteRegString(QStringLiteral("rw47passdata"), fb.server() + QLatin1Char(':') + disk.path());
    const QString file = fb.server() + QLatin1Char(':') + disk.path() + QStringLiteral("/RW47.FDB");
    dekiDm().CheckFileDB(); // empty, made by the server
    ASSERT_TRUE(disk.fill(0));
    QString refused;
    try {
        QcGozaiDef def;
    } catch (const zv::platform::Error &e) {
        refused = e.message();
    }
    ASSERT_FALSE(refused.isEmpty()) << "the disk never ran full";
    EXPECT_TRUE(refused.contains(QStringLiteral("に必要な表と列を作成できませんでした。"))) << refused.toStdString();
    EXPECT_TRUE(refused.contains(QStringLiteral("サーバーのディスクの空き容量が足りません。")))
        << refused.toStdString();
    disk.release();
    EXPECT_EQ(attachmentsElsewhere(file), std::make_pair(0, 0)) << "attachments and running transactions left behind";

    zv::platform::ScriptedDialogs dialogs; // a new mix: no question
    QcGozaiDef def;
    def.GouzaiData = mixNamed(QStringLiteral("合材"));
    EXPECT_TRUE(def.RegisterMix());
    dekiDm().GetTableList();
    EXPECT_EQ(sorted(dekiDm().TableNames), sorted(mixRegistrationTables()));
    EXPECT_EQ(attachmentsElsewhere(file), std::make_pair(0, 0));
}

} // namespace
