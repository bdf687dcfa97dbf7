/*
 * Exercises the layer between the program and the Firebird client: creating and attaching, named
 * parameters, values of each type, transactions, shared attachments and the classification of
 * errors. Most database tests write on one connection, release it and read on another, so they see
 * committed data: FreeDbConnection() commits, while a connection dropped by an exception rolls
 * back. TraceRecorder tells how often the program attached, and attachmentsElsewhere() what is
 * still attached afterwards. The tests without the fixture need no database and feed the
 * conversion functions directly.
 */
#include "qcfixture.h"

#include "platform/codepage.h"
#include "qclink/fbstatus.h"

#include <QDir>
#include <QFile>

#include <cerrno>

using namespace zv::qclink;

namespace {

class FbClientTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // A folder with a Japanese name: the path must reach the engine as the file
        // system spells it.
        ASSERT_TRUE(QDir().mkpath(file(QStringLiteral("品質管理"))));
        path = file(QStringLiteral("品質管理/TEST.FDB"));
        Database::create(path, 4096, QStringLiteral("SJIS_0208"));
        // One column for each kind of value the tests bind. The length of NAME counts characters,
        // so 32 double-byte ones fit.
        run(path, {QStringLiteral("create table T (ID INTEGER, NAME VARCHAR(32), STAMP TIMESTAMP,"),
                   QStringLiteral("MEMO BLOB SUB_TYPE 0)")});
    }

    // Works on a connection of its own and therefore sees only what others have committed. The
    // condition is appended as it stands and needs its leading blank, as in " where ID = 3".
    // Outside an AttachmentScope each call attaches anew; inside one it can use the shared
    // attachment, which the trace counts below rely on.
    int count(const QString &where = QString()) const
    {
        auto c = OpenDbConnection(path);
        c->query.SQL << QStringLiteral("select count(*) from T") + where;
        c->query.open();
        const int n = int(c->query.integer(0));
        FreeDbConnection(c);
        return n;
    }

    QString path;
};

TEST_F(FbClientTest, NewDatabaseHasItsPageSizeDialectAndDefaultCharacterSet)
{
    EXPECT_TRUE(QFile::exists(path));
    auto c = OpenDbConnection(path);
    c->query.SQL << QStringLiteral("select MON$PAGE_SIZE, MON$SQL_DIALECT from MON$DATABASE");
    c->query.open();
    EXPECT_EQ(c->query.integer(0), 4096);
    // The column is asked for in lower case although the server reports it in upper case: the
    // lookup by name ignores case.
    EXPECT_EQ(c->query.integer(QStringLiteral("mon$sql_dialect")), 3);
    // Assigning a new list replaces the statement on the same query, where << would add a line to
    // the old one.
    c->query.SQL = QStringList{QStringLiteral("select RDB$CHARACTER_SET_NAME from RDB$DATABASE")};
    c->query.open();
    EXPECT_EQ(c->query.text(0).trimmed(), QStringLiteral("SJIS_0208"));
    FreeDbConnection(c);
}

TEST_F(FbClientTest, CreatingRefusesAnExistingFileAndAMissingFolder)
{
    // A row put in first: if the refused creation had replaced the file, the count below could not
    // be 1.
    run(path, {QStringLiteral("insert into T (ID) values (1)")});
    EXPECT_THROW(Database::create(path, 4096, QStringLiteral("SJIS_0208")), DatabaseError);
    EXPECT_EQ(count(), 1) << "the existing database must be left as it was";

    EXPECT_THROW(Database::create(file(QStringLiteral("missing/NEW.FDB")), 4096, QStringLiteral("SJIS_0208")),
                 DatabaseError);
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("missing"))));
}

TEST_F(FbClientTest, ShiftJisTextsSurviveStoringAndMatching)
{
    const QStringList texts = {
        QStringLiteral("髙橋"),              // IBM extension
        QStringLiteral("①②③Ⅲ㈱"),            // NEC row 13
        QStringLiteral("10～20"),            // full-width tilde
        QStringLiteral("ｱｽﾌｧﾙﾄ"),            // half-width katakana
        QStringLiteral("ＡＢＣあいう漢字"),  // plain JIS X 0208
        QStringLiteral("表ソ能"),            // trail byte 0x5C
        QString(32, QChar(0x9AD9)),          // 32 double-byte characters fill VARCHAR(32)
        QStringLiteral("ascii 'quoted' :A"), // a colon inside a value is no parameter
    };
    for (int i = 0; i < texts.size(); ++i) {
        auto c = OpenDbConnection(path);
        c->query.SQL << QStringLiteral("insert into T (ID, NAME) values (:A, :B)");
        // The index serves as ID, so that a search by text shows which of the stored texts was
        // matched.
        c->query.setInteger(QStringLiteral("A"), i);
        c->query.setText(QStringLiteral("B"), texts[i]);
        c->query.execute();
        FreeDbConnection(c);
    }
    for (int i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(texts[i].toStdString());
        auto c = OpenDbConnection(path);
        c->query.SQL << QStringLiteral("select ID, NAME from T where NAME=:A");
        c->query.setText(QStringLiteral("A"), texts[i]);
        c->query.open();
        ASSERT_FALSE(c->query.eof());
        EXPECT_EQ(c->query.integer(QStringLiteral("ID")), i);
        EXPECT_EQ(c->query.text(QStringLiteral("NAME")), texts[i]);
        // The raw bytes are compared as well, since two wrong conversions that cancel out would
        // still give the right text.
        EXPECT_EQ(c->query.bytes(QStringLiteral("NAME")), zv::platform::encodeCp932(texts[i]));
        c->query.next();
        // Exactly one row may match. A second would mean that two different texts had been stored
        // or compared as the same.
        EXPECT_TRUE(c->query.eof());
        FreeDbConnection(c);
    }
}

TEST_F(FbClientTest, TooLongTextIsRefusedByTheServer)
{
    auto c = OpenDbConnection(path);
    c->query.SQL << QStringLiteral("insert into T (NAME) values (:A)");
    // 33 characters, one more than NAME holds. The text must be refused, not shortened without
    // notice.
    c->query.setText(QStringLiteral("A"), QString(33, QChar(0x3042)));
    EXPECT_THROW(c->query.execute(), DatabaseError);
}

TEST_F(FbClientTest, BlobsKeepEveryByte)
{
    QByteArray large;
    // 7 is odd, so the pattern runs through all 256 byte values before it repeats. At 100000 bytes
    // the blob is also longer than one blob segment can be, so it has to travel in several pieces.
    for (int i = 0; i < 100000; ++i)
        large.append(char((i * 7) & 0xFF));
    // The length is given because the data contains zero bytes; without it the array would end at
    // the first one and be empty.
    const QByteArray withZeros("\x00\x01\x00\xFF\x80", 5);
    const QList<QByteArray> blobs = {large, withZeros, QByteArray()};
    for (int i = 0; i < blobs.size(); ++i) {
        auto c = OpenDbConnection(path);
        c->query.SQL << QStringLiteral("insert into T (ID, MEMO) values (:A, :B)");
        c->query.setInteger(QStringLiteral("A"), i);
        c->query.setBlob(QStringLiteral("B"), blobs[i]);
        c->query.execute();
        FreeDbConnection(c);
    }
    // A row whose MEMO was never set, to be told apart from the empty blob stored above. Its ID of
    // 9 sorts it behind the others, where the reading below expects it.
    run(path, {QStringLiteral("insert into T (ID) values (9)")});

    auto c = OpenDbConnection(path);
    c->query.SQL << QStringLiteral("select ID, MEMO from T order by ID");
    c->query.open();
    for (int i = 0; i < blobs.size(); ++i) {
        ASSERT_FALSE(c->query.eof());
        // Holds for the empty blob too: a stored blob of length zero is not NULL.
        EXPECT_FALSE(c->query.isNull(QStringLiteral("MEMO")));
        EXPECT_EQ(c->query.blob(QStringLiteral("MEMO")), blobs[i]) << "blob " << i;
        // The second argument limits how much is read: 3 bytes of the five-byte blob, 40000 of the
        // 100000. A blob shorter than the limit comes back whole. The three reads also show that
        // one row's blob can be read repeatedly.
        EXPECT_EQ(c->query.blob(QStringLiteral("MEMO"), 3), blobs[i].left(3)) << "blob " << i;
        EXPECT_EQ(c->query.blob(QStringLiteral("MEMO"), 40000), blobs[i].left(40000)) << "blob " << i;
        c->query.next();
    }
    ASSERT_FALSE(c->query.eof());
    EXPECT_TRUE(c->query.isNull(QStringLiteral("MEMO")));
    EXPECT_TRUE(c->query.blob(QStringLiteral("MEMO")).isEmpty());
    FreeDbConnection(c);
}

TEST_F(FbClientTest, ParametersAreBoundByNameAndUnsetOnesAreNull)
{
    run(path, {QStringLiteral("insert into T (ID, NAME) values (1, 'one')")});
    {
        // A name used twice is one value; letter case of names does not matter.
        auto c = OpenDbConnection(path);
        c->query.SQL << QStringLiteral("update T set ID=:A, NAME=:b") << QStringLiteral("where ID=:a - 1");
        // With A = 2 the statement looks for ID = 2 - 1 and sets ID to 2, so the row found below
        // under ID 2 proves that both places received the same value.
        c->query.setInteger(QStringLiteral("A"), 2);
        c->query.setText(QStringLiteral("B"), QStringLiteral("two"));
        c->query.execute();
        FreeDbConnection(c);
    }
    EXPECT_EQ(column(path, QStringLiteral("select NAME from T where ID = 2")), QStringList{QStringLiteral("two")});
    {
        auto c = OpenDbConnection(path);
        c->query.SQL << QStringLiteral("insert into T (ID, NAME, STAMP) values (:A, :B, :C)");
        c->query.setInteger(QStringLiteral("A"), 3);
        c->query.setText(QStringLiteral("B"), QStringLiteral("x"));
        // Takes back the text set just before; the last setting of a parameter counts. C is never
        // set at all and must reach the server as NULL too.
        c->query.setNull(QStringLiteral("B"));
        c->query.execute();
        FreeDbConnection(c);
    }
    EXPECT_EQ(count(QStringLiteral(" where ID = 3 and NAME is null and STAMP is null")), 1);
}

TEST(NamedParameters, BecomeQuestionMarksOutsideQuotesAndComments)
{
    // The names are listed once for each question mark, in order, so a parameter used twice
    // appears twice. A quote that is never closed runs to the end of the text, and a colon
    // followed by a blank or a digit begins no parameter.
    const struct {
        QString sql;
        QString expected;
        QStringList names;
    } cases[] = {
        {QStringLiteral("select * from T where A=:A and B=:B"),
         QStringLiteral("select * from T where A=? and B=?"),
         {QStringLiteral("A"), QStringLiteral("B")}},
        {QStringLiteral("update T set ID=:A where ID=:A"),
         QStringLiteral("update T set ID=? where ID=?"),
         {QStringLiteral("A"), QStringLiteral("A")}},
        {QStringLiteral("select ':X', \":Y\" from T where N=:N1_x"),
         QStringLiteral("select ':X', \":Y\" from T where N=?"),
         {QStringLiteral("N1_x")}},
        {QStringLiteral("select 1 -- :C\nfrom T /* :D */ where E=:E"),
         QStringLiteral("select 1 -- :C\nfrom T /* :D */ where E=?"),
         {QStringLiteral("E")}},
        {QStringLiteral("select rdb$relation_name from rdb$relations"),
         QStringLiteral("select rdb$relation_name from rdb$relations"),
         {}},
        {QStringLiteral("select ':open"), QStringLiteral("select ':open"), {}},
        {QStringLiteral("a : b, :1"), QStringLiteral("a : b, :1"), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        const PreparedText p = replaceNamedParameters(c.sql);
        EXPECT_EQ(p.sql, c.expected);
        EXPECT_EQ(p.names, c.names);
    }
}

TEST_F(FbClientTest, ReleaseCommitsAndAnAbandonedConnectionRollsBack)
{
    {
        auto c = OpenDbConnection(path);
        c->query.SQL << QStringLiteral("insert into T (ID) values (1)");
        c->query.execute();
        EXPECT_EQ(count(), 0) << "another connection sees nothing before the release";
        FreeDbConnection(c);
        // The release also clears the caller's pointer, so a released connection cannot be used
        // again by mistake.
        EXPECT_EQ(c, nullptr);
    }
    EXPECT_EQ(count(), 1);
    // When the second insert throws, the stack is unwound past FreeDbConnection(), and the
    // connection's destructor rolls back the first insert with it.
    try {
        auto c = OpenDbConnection(path);
        c->query.SQL << QStringLiteral("insert into T (ID) values (2)");
        c->query.execute();
        c->query.SQL = QStringList{QStringLiteral("insert into NOSUCH (ID) values (3)")};
        c->query.execute();
        FreeDbConnection(c);
        FAIL() << "the second statement must fail";
    } catch (const DatabaseError &) {
    }
    EXPECT_EQ(count(), 1) << "the first statement of the failed operation must not be committed";
}

// No statement waits for ever for a table another transaction keeps reserved (a copy of
// the program stopped half-way in a write): after the lock timeout it fails with the
// Japanese message naming the file, its transaction is rolled back and its attachment
// ended.
TEST_F(FbClientTest, AStatementWaitsForAReservedTableOnlyUntilTheLockTimeout)
{
    run(path, {QStringLiteral("insert into T (ID, NAME) values (1, 'a')")});
    // One second keeps the test short, and the same number has to appear in the message. The old
    // limit is restored after the block, so nothing in between may return early.
    const int before = setLockTimeoutSeconds(1);
    {
        DbConnection holder(path);
        // The reservation belongs to the parameters a transaction is started with, so it has to be
        // made before start().
        holder.transaction.reserveForWriting({QStringLiteral("T")});
        holder.transaction.start();
        try {
            // Declared inside the try block, so that it is already destroyed when the handler
            // runs; the check after the handler then finds the holder alone.
            auto c = OpenDbConnection(path);
            c->query.SQL << QStringLiteral("update T set NAME = 'b' where ID = 1");
            c->query.execute();
            FreeDbConnection(c);
            ADD_FAILURE() << "no error";
        } catch (const DatabaseError &e) {
            EXPECT_TRUE(e.hasCode(isc_lock_timeout));
            const QString first = e.message().section(QLatin1Char('\n'), 0, 0);
            EXPECT_TRUE(first.startsWith(
                QStringLiteral("データベース「%1」の同じデータを、ほかの接続").arg(QDir::toNativeSeparators(path))))
                << e.message().toStdString();
            EXPECT_TRUE(first.contains(QStringLiteral("1秒待っても"))) << e.message().toStdString();
            EXPECT_TRUE(first.contains(QStringLiteral("保存していません"))) << e.message().toStdString();
        }
        EXPECT_EQ(attachmentsElsewhere(path), std::make_pair(1, 1)) << "only the holder";
    }
    setLockTimeoutSeconds(before);
    // The row still has its first value: neither the update that timed out nor the holder changed
    // it.
    EXPECT_EQ(count(QStringLiteral(" where NAME = 'a'")), 1);
}

// Inside a scope the connections to one file share one attachment, each with its own
// transaction (what one commits the next sees); a connection left by an error ends the
// shared attachment, and the next one attaches anew.  Nothing stays attached after the
// scope.
TEST_F(FbClientTest, ConnectionsOfAScopeShareOneAttachmentUntilOneFails)
{
    // Set up outside the scope so that the count covers its whole life. Two attachments are
    // expected: the first serves the three inserts, a count and the failing connection, which ends
    // it; the next count makes the second, and the rest share that.
    TraceRecorder trace;
    {
        AttachmentScope scope;
        for (int i = 1; i <= 3; ++i) {
            auto c = OpenDbConnection(path);
            c->query.SQL << QStringLiteral("insert into T (ID) values (%1)").arg(i);
            c->query.execute();
            FreeDbConnection(c);
        }
        // Each insert was committed by its own release, so the three rows are visible on the same
        // attachment.
        EXPECT_EQ(count(), 3);
        try {
            auto c = OpenDbConnection(path);
            c->query.SQL << QStringLiteral("insert into T (ID) values (4)");
            c->query.execute();
            c->query.SQL = QStringList{QStringLiteral("insert into NOSUCH (ID) values (5)")};
            c->query.execute();
            FreeDbConnection(c);
            ADD_FAILURE() << "no error";
        } catch (const DatabaseError &) {
        }
        EXPECT_EQ(count(), 3) << "the failed operation is rolled back";
        {
            // A nested scope uses the attachment of the outer one, and its end must not end that
            // attachment: the count after it does not attach again.
            AttachmentScope inner;
            EXPECT_EQ(count(), 3);
        }
        EXPECT_EQ(count(), 3);
    }
    EXPECT_EQ(trace.events.filter(QStringLiteral("attach ")).size(), 2)
        << trace.events.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(attachmentsElsewhere(path), std::make_pair(0, 0));
}

// An attachment begun on another thread while the program does other work is the one the
// scope's first connection takes; one that failed there is made again by the connection,
// which fails as it would have; a file not there is left to whoever makes it.
TEST_F(FbClientTest, AnAttachmentBegunMeanwhileIsTakenByTheFirstConnectionOrMadeAgain)
{
    const auto attaches = [](const TraceRecorder &trace) {
        return trace.events.filter(QStringLiteral("attach ")).size();
    };
    {
        TraceRecorder trace;
        {
            AttachmentScope scope;
            scope.attachMeanwhile(path);
            EXPECT_EQ(count(), 0);
            // The second count finds the attachment already taken over by the first, so the total
            // stays at one.
            EXPECT_EQ(count(), 0);
        }
        EXPECT_EQ(attaches(trace), 1) << trace.events.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(attachmentsElsewhere(path), std::make_pair(0, 0));
    }
    {
        const QString junk = file(QStringLiteral("JUNK.FDB"));
        QFile f(junk);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file exists but is no database, so the attempt on the other thread fails. That
        // failure is not reported there; the connection repeats the attempt and throws its own
        // error, which makes two attaches in the trace.
        f.write(QByteArray(8192, 'x'));
        f.close();
        TraceRecorder trace;
        {
            AttachmentScope scope;
            scope.attachMeanwhile(junk);
            EXPECT_THROW(OpenDbConnection(junk), DatabaseError);
        }
        EXPECT_EQ(attaches(trace), 2) << "tried there, then by the connection";
    }
    {
        TraceRecorder trace;
        {
            AttachmentScope scope;
            // Without a file no attempt is made at all, so the trace stays empty and leaving the
            // scope has nothing to end.
            scope.attachMeanwhile(file(QStringLiteral("NOTYET.FDB")));
        }
        EXPECT_EQ(attaches(trace), 0);
    }
}

// What is read where the attachment is begun runs in a read-only transaction of its own,
// committed before the scope's first connection takes the attachment; a read that fails
// leaves the caller's result as it was, and the attachment is taken all the same.
TEST_F(FbClientTest, AReadBegunMeanwhileEndsBeforeTheAttachmentIsTakenOrLeavesNothing)
{
    run(path, {QStringLiteral("insert into T (ID) values (7)")});
    const std::pair<const char *, std::optional<int>> cases[] = {{"T", 7}, {"NOSUCH", std::nullopt}};
    for (const auto &[table, expected] : cases) {
        SCOPED_TRACE(table);
        // Declared before the scope, so it outlives it: the function given to attachMeanwhile()
        // writes to it by reference from another thread.
        std::optional<int> read;
        TraceRecorder trace;
        AttachmentScope scope;
        // The table name is copied into the function's own variable, because a name from a
        // structured binding cannot be captured directly in C++17.
        scope.attachMeanwhile(path, [&read, table = QString::fromLatin1(table)](Query &q) {
            q.SQL = QStringList{QStringLiteral("select ID from ") + table};
            q.open();
            read = int(q.integer(0));
        });
        // The result may not be looked at before this returns, since the other thread may still be
        // writing it.
        scope.awaitMeanwhile();
        EXPECT_EQ(read, expected);
        // Holds for both cases: the failed read of NOSUCH must not spoil the attachment for the
        // connection that takes it.
        EXPECT_EQ(count(), 1) << "on the attachment begun meanwhile, its read ended";
        EXPECT_EQ(trace.events.filter(QStringLiteral("attach ")).size(), 1) << "the attachment taken all the same";
    }
    EXPECT_EQ(attachmentsElsewhere(path), std::make_pair(0, 0));
}

// Attachments ended meanwhile: the scope holds nothing at once (a connection after it
// attaches anew), and once the ending has been waited for nothing is attached.
TEST_F(FbClientTest, AttachmentsEndedMeanwhileAreGoneOnceWaitedFor)
{
    TraceRecorder trace;
    // Lives outside the scope, because the ending may still be under way when the scope is left
    // and has to be waited for afterwards.
    AttachmentsEnding ending;
    {
        AttachmentScope scope;
        EXPECT_EQ(count(), 0);
        ending = scope.endMeanwhile();
        EXPECT_EQ(count(), 0);
        {
            AttachmentScope later; // an outer scope of its own
            EXPECT_EQ(count(), 0);
        }
    }
    ending.wait();
    // One attachment before endMeanwhile(), one for the count after it and one inside the later
    // scope. Had the scope kept the ended attachment, there would be fewer.
    EXPECT_EQ(trace.events.filter(QStringLiteral("attach ")).size(), 3)
        << trace.events.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(attachmentsElsewhere(path), std::make_pair(0, 0));
    ending.wait(); // once more: nothing left to wait for
}

TEST_F(FbClientTest, ErrorsCarryTheClientStatusText)
{
    try {
        auto c = OpenDbConnection(path);
        c->query.SQL << QStringLiteral("select * from NOSUCH");
        c->query.open();
        FAIL() << "no error";
    } catch (const DatabaseError &e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("Table unknown"))) << e.what();
        EXPECT_TRUE(e.message().contains(QLatin1String("NOSUCH"))) << e.what();
        EXPECT_TRUE(e.hasCode(isc_dsql_relation_err));
        // The SQL code is checked beside the engine's own code: one failure carries both, and -204
        // is the one for an unknown table.
        EXPECT_EQ(e.sqlCode(), -204);
    }
    // The next operation works as usual.
    EXPECT_EQ(count(), 0);

    // A column the statement does not have is named in the error.
    auto c = OpenDbConnection(path);
    c->query.SQL << QStringLiteral("select ID from T");
    c->query.open();
    try {
        // The failed lookup concerns only the caller's column name. The connection stays usable
        // and is released normally below, so the handler must not end the test.
        c->query.text(QStringLiteral("SHIKENBI"));
        ADD_FAILURE() << "no error";
    } catch (const DatabaseError &e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("SHIKENBI"))) << e.what();
    }
    FreeDbConnection(c);

    const QString missing = file(QStringLiteral("品質管理/NONE.FDB"));
    try {
        OpenDbConnection(missing);
        FAIL() << "no error";
    } catch (const DatabaseError &e) {
        EXPECT_TRUE(e.hasCode(isc_io_error));
        // The message has to show the path as the user knows it, with the Japanese folder name
        // intact.
        EXPECT_TRUE(e.message().contains(missing)) << e.what();
    }
    EXPECT_FALSE(QFile::exists(missing)) << "attaching never creates a file";

    const QString notADatabase = file(QStringLiteral("text.FDB"));
    ASSERT_TRUE(zv::testing::writeBytes(notADatabase, QByteArray(100, 'x')));
    EXPECT_THROW(OpenDbConnection(notADatabase), DatabaseError);
}

// An error as the client library reports it: the status vector of a failed attachment
// of `path`, turned into a DatabaseError as every call does.
DatabaseError errorOf(const QString &path, std::vector<ISC_STATUS> status)
{
    status.push_back(isc_arg_end);
    try {
        clientcall::throwStatus(status.data(), path);
    } catch (const DatabaseError &e) {
        return e;
    }
    // Reached only if throwStatus() returned without throwing; the caller then gets an error with
    // no text and no codes.
    return DatabaseError(QString(), {}, 0);
}

// The status vector of a file the system would not open: "I/O error during "open"
// operation for file ...", "Error while trying to open file" and the system's reason,
// which a server passes on as text and the engine in this process as its number.
std::vector<ISC_STATUS> openRefused(const char *file, ISC_STATUS kind, ISC_STATUS reason)
{
    return {isc_arg_gds,    isc_io_error,
            isc_arg_string, ISC_STATUS(intptr_t("open")),
            isc_arg_string, ISC_STATUS(intptr_t(file)),
            isc_arg_gds,    isc_io_open_err,
            kind,           reason};
}

// Only an answer that the file is not there makes a missing file (which the program then
// creates); every other refusal of a file that is there has its own cause.
TEST(AttachmentErrors, OnlyANotFoundAnswerMeansAMissingFile)
{
    const QString server = QStringLiteral("127.0.0.1/3050:/srv/qc/RW47.FDB");
    const auto text = [](const char *t) { return ISC_STATUS(intptr_t(t)); };
    const char *file = "/srv/qc/RW47.FDB";
    // A missing file and an open failure exclude each other, so the cases marked missing expect
    // OpenFailure::None. A refusal whose wording is not recognised, such as the German one, counts
    // as Other and not as missing, because a missing file would be created. An error of a
    // statement is neither.
    const struct {
        const char *what;
        std::vector<ISC_STATUS> status;
        bool missing;
        OpenFailure failure;
    } cases[] = {
        {"server: no such file", openRefused(file, isc_arg_interpreted, text("No such file or directory")), true,
         OpenFailure::None},
        {"server: no such folder", openRefused(file, isc_arg_interpreted, text("Not a directory")), true,
         OpenFailure::None},
        {"Windows server: no such path",
         openRefused(file, isc_arg_interpreted, text("The system cannot find the path specified.")), true,
         OpenFailure::None},
        {"Japanese Windows server: no such file",
         openRefused(file, isc_arg_interpreted, text("指定されたファイルが見つかりません。")), true, OpenFailure::None},
        {"engine here: no such file", openRefused(file, isc_arg_unix, ENOENT), true, OpenFailure::None},
        {"server: no permission", openRefused(file, isc_arg_interpreted, text("Permission denied")), false,
         OpenFailure::AccessRefused},
        {"Japanese Windows server: no permission",
         openRefused(file, isc_arg_interpreted, text("アクセスが拒否されました。")), false, OpenFailure::AccessRefused},
        {"engine here: no permission", openRefused(file, isc_arg_unix, EACCES), false, OpenFailure::AccessRefused},
        {"Windows server: held",
         openRefused(file, isc_arg_interpreted,
                     text("The process cannot access the file because it is being used by another process.")),
         false, OpenFailure::HeldElsewhere},
        {"server: a socket", openRefused(file, isc_arg_interpreted, text("No such device or address")), false,
         OpenFailure::Other},
        {"server: a reason in no known wording", openRefused(file, isc_arg_interpreted, text("Datei nicht gefunden")),
         false, OpenFailure::Other},
        {"engine's own permission check",
         {isc_arg_gds, isc_no_priv, isc_arg_string, text("read-write"), isc_arg_string, text("database"),
          isc_arg_string, text(file)},
         false,
         OpenFailure::AccessRefused},
        {"not a database",
         {isc_arg_gds, isc_bad_db_format, isc_arg_string, text(file)},
         false,
         OpenFailure::NotADatabase},
        {"empty file",
         {isc_arg_gds, isc_io_error, isc_arg_string, text("read"), isc_arg_string, text(file), isc_arg_gds, isc_random,
          isc_arg_string, text("File size is less than expected")},
         false,
         OpenFailure::NotADatabase},
        {"held by another engine",
         {isc_arg_gds, isc_io_error, isc_arg_string, text("lock"), isc_arg_string, text(file), isc_arg_gds,
          isc_already_opened},
         false,
         OpenFailure::HeldElsewhere},
        {"a statement", {isc_arg_gds, isc_dsql_relation_err}, false, OpenFailure::None},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The same server path is given to all cases, also to those of the engine in this process:
        // the verdict has to come from the status vector, not from the form of the path.
        const DatabaseError e = errorOf(server, c.status);
        EXPECT_EQ(isFileMissing(e), c.missing) << e.what();
        EXPECT_EQ(openFailureOf(e), c.failure) << e.what();
        EXPECT_FALSE(isServerFault(e));
    }
}

// A server refuses a connection while it is being stopped or killed: told as a server
// fault, naming the server and the folder, with the client's text below.
TEST(AttachmentErrors, ARejectedConnectionIsAServerFault)
{
    // The path has three parts that the message uses separately: the part before the colon is
    // named as the server, port included, and the rest without its file name as the folder.
    const DatabaseError e =
        errorOf(QStringLiteral("db.example/3051:/srv/qc/RW47.FDB"), {isc_arg_gds, isc_connect_reject});
    EXPECT_TRUE(isServerFault(e));
    EXPECT_EQ(openFailureOf(e), OpenFailure::None);
    const QString first = e.message().section(QLatin1Char('\n'), 0, 0);
    EXPECT_TRUE(first.contains(QStringLiteral("データベースサーバー「db.example/3051」に接続できません"))) << e.what();
    EXPECT_TRUE(first.contains(QStringLiteral("フォルダ「/srv/qc」"))) << e.what();
    // The first line is for the user in Japanese; the client's own English text starts on the
    // second line.
    EXPECT_TRUE(e.message().section(QLatin1Char('\n'), 1).contains(QLatin1String("connection rejected"))) << e.what();
    EXPECT_TRUE(e.hasCode(isc_connect_reject));
}

TEST_F(FbClientTest, DatesTravelAsTimestamps)
{
    // The fractions are quarters and halves of a day, which a double and the server's units of
    // 1/10000 second both hold exactly, so the values must come back unchanged. The last one is
    // noon on 9999-12-31.
    const double values[] = {0.0, 45000.0, 45000.75, 36526.5, -1.25, 2958465.0 + 0.5};
    for (double v : values) {
        auto c = OpenDbConnection(path);
        c->query.SQL << QStringLiteral("insert into T (ID, STAMP) values (1, :A)");
        c->query.setDateTime(QStringLiteral("A"), v);
        c->query.execute();
        // Read on the same connection, whose transaction sees its own insert before it is
        // committed.
        c->query.SQL = QStringList{QStringLiteral("select STAMP from T")};
        c->query.open();
        EXPECT_DOUBLE_EQ(c->query.dateTime(0), v);
        c->query.close();
        // Empties the table for the next value; otherwise the next round could read this round's
        // row first.
        c->query.SQL = QStringList{QStringLiteral("delete from T")};
        c->query.execute();
        FreeDbConnection(c);
    }
    // A timestamp read as text, and a time written as text by the server.
    run(path, {QStringLiteral("insert into T (ID, STAMP) values (2, '2024-03-05 06:07:08')")});
    auto c = OpenDbConnection(path);
    c->query.SQL << QStringLiteral("select STAMP from T");
    c->query.open();
    // The date is padded to two digits and the hour is not: 06:07:08 becomes 6:07:08.
    EXPECT_EQ(c->query.text(0), QStringLiteral("2024/03/05 6:07:08"));
    FreeDbConnection(c);
}

TEST(Timestamps, CountFromTheProgramsDayZero)
{
    // Dates count days from 1858-11-17, which puts day zero of the program at 15018; 36526 + 15018
    // gives 51544. Times count 1/10000 seconds, 864000000 a day, so noon is 432000000. For
    // negative values the fraction still counts forward from midnight: -1.25 is one day back,
    // 15017, at a quarter of the day, 216000000. Rounding down to -2 would give the wrong day.
    const struct {
        double value;
        int date;
        unsigned time;
    } cases[] = {
        {0.0, 15018, 0},                     // 1899-12-30
        {36526.0, 51544, 0},                 // 2000-01-01
        {36526.5, 51544, 432000000},         // noon
        {-1.25, 15017, 216000000},           // 1899-12-29 06:00
        {1.0 / 86400 / 10000 / 3, 15018, 0}, // below the resolution
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        const FbTimestamp ts = toFbTimestamp(c.value);
        EXPECT_EQ(ts.date, c.date);
        EXPECT_EQ(ts.time, c.time);
    }
    EXPECT_DOUBLE_EQ(fromFbTimestamp({15017, 216000000}), -1.25);
    // A value that is not a number falls back to day zero instead of an arbitrary date.
    EXPECT_EQ(toFbTimestamp(std::nan("")).date, 15018);
}

TEST(ShiftJisBytes, DecodeLenientlyAndCutOnCharacterBoundaries)
{
    const QByteArray a = zv::platform::encodeCp932(QStringLiteral("あ"));
    EXPECT_EQ(decodeCp932Lenient(zv::platform::encodeCp932(QStringLiteral("髙①～ｱ"))), QStringLiteral("髙①～ｱ"));
    // The literal is split because B is a hexadecimal digit and would otherwise be read as part of
    // the escape. The invalid byte becomes one replacement character, and the B after it is kept.
    EXPECT_EQ(decodeCp932Lenient(QByteArray("A\xA0"
                                            "B")),
              QStringLiteral("A\uFFFDB"));
    // A lead byte cut off at the end of the data gives one replacement character of its own.
    EXPECT_EQ(decodeCp932Lenient(a + a.left(1)), QStringLiteral("あ\uFFFD"));
    // Here the lead byte and the impossible trail byte are replaced together, so the blank does
    // not appear in the result.
    EXPECT_EQ(decodeCp932Lenient(QByteArray("\x81\x20")), QStringLiteral("\uFFFD"));

    const QByteArray mixed = zv::platform::encodeCp932(QStringLiteral("Aあｱい"));
    // The text takes 1 + 2 + 1 + 2 = 6 bytes. A limit inside a double-byte character drops that
    // character whole: 2 leaves "A", and 5 leaves out the last character. A limit beyond the end
    // returns everything.
    const struct {
        qsizetype max;
        QString expected;
    } cuts[] = {{0, QString()},
                {1, QStringLiteral("A")},
                {2, QStringLiteral("A")},
                {3, QStringLiteral("Aあ")},
                {4, QStringLiteral("Aあｱ")},
                {5, QStringLiteral("Aあｱ")},
                {6, QStringLiteral("Aあｱい")},
                {99, QStringLiteral("Aあｱい")}};
    for (const auto &c : cuts)
        EXPECT_EQ(zv::platform::decodeCp932(cutCp932(mixed, c.max)), c.expected) << c.max;
}

} // namespace
