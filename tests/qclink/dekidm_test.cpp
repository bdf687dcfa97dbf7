/*
 * Checks how the upkeep brings a quality-control database up to the expected schema: it creates a
 * missing file, missing tables and missing columns, and leaves alone what is there. A test puts
 * the file into some state, calls dekiDm(), and then compares the schema read back by columnsOf(),
 * or the statements a TraceRecorder noted, with the lists below. The recorder is set up after the
 * preparation, so that the preparation's own statements do not count. The program finds the file
 * through the "rw47passdata" setting, which SetUp() writes before a test body runs.
 */
#include "qcfixture.h"

#include "qclink/dekidm.h"
#include "support/usersettings.h"

#include <QDir>

using namespace zv::qclink;

namespace {

// The quality-control database in the test's folder, reached through the setting.
class SchemaTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        zv::support::WriteRegString(QStringLiteral("rw47passdata"), folderPath());
        // The test's own idea of the path. The upkeep is never given it and must arrive at the
        // same file from the setting alone.
        qc = folderPath() + QStringLiteral("/RW47.FDB");
    }

    // Uses the page size and character set that the program's own files are expected to have. Text
    // columns declared without a character set in the prepared tables therefore become SJIS_0208,
    // as the expected lists demand.
    void createQc() { Database::create(qc, 4096, QStringLiteral("SJIS_0208")); }

    // The columns of a table in their order, each as "NAME TYPE": INTEGER, FLOAT,
    // TIMESTAMP, VARCHAR(n) with its character set, BLOB(sub-type).
    QStringList columnsOf(const QString &table) const
    {
        // Read from the system tables and not through dekiDm(), so the answer does not depend on
        // the code under test. A table that does not exist gives an empty list, which other tests
        // use to tell whether it is there.
        QStringList out;
        auto c = OpenDbConnection(qc);
        // RDB$RELATION_FIELDS has the name and position of a column, RDB$FIELDS its type. The left
        // join keeps columns without a character set, such as INTEGER ones, which an inner join
        // would drop from the list.
        c->query.SQL << QStringLiteral("select rf.RDB$FIELD_NAME, f.RDB$FIELD_TYPE, f.RDB$FIELD_SUB_TYPE,")
                     << QStringLiteral("f.RDB$CHARACTER_LENGTH, cs.RDB$CHARACTER_SET_NAME")
                     << QStringLiteral("from RDB$RELATION_FIELDS rf")
                     << QStringLiteral("join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE")
                     << QStringLiteral("left join RDB$CHARACTER_SETS cs on cs.RDB$CHARACTER_SET_ID = "
                                       "f.RDB$CHARACTER_SET_ID")
                     << QStringLiteral("where rf.RDB$RELATION_NAME = :A order by rf.RDB$FIELD_POSITION");
        c->query.setText(QStringLiteral("A"), table);
        for (c->query.open(); !c->query.eof(); c->query.next()) {
            QString type;
            switch (c->query.integer(1)) {
            case 8:
                type = QStringLiteral("INTEGER");
                break;
            case 10:
                type = QStringLiteral("FLOAT");
                break;
            case 35:
                type = QStringLiteral("TIMESTAMP");
                break;
            case 37:
                // The length is RDB$CHARACTER_LENGTH, which counts characters and not bytes, so a
                // VARCHAR(128) of double-byte text still reads as 128.
                type = QStringLiteral("VARCHAR(%1) %2").arg(c->query.integer(3)).arg(c->query.text(4).trimmed());
                break;
            case 261:
                type = QStringLiteral("BLOB(%1)").arg(c->query.integer(2));
                break;
            default:
                // A type not handled above shows its number, so that a mismatch names it in the
                // failure text instead of passing unseen.
                type = QStringLiteral("type %1").arg(c->query.integer(1));
            }
            out << c->query.text(0).trimmed() + QLatin1Char(' ') + type;
        }
        FreeDbConnection(c);
        return out;
    }

    QString qc;
};

// Expected entries for text columns: "RYUDO" becomes "RYUDO VARCHAR(128) SJIS_0208", the form
// columnsOf() gives.
QStringList text128(const QStringList &names)
{
    QStringList out;
    for (const QString &n : names)
        out << n + QStringLiteral(" VARCHAR(128) SJIS_0208");
    return out;
}

// Counts from zero and pads to at least width digits: ("R", 20, 1) gives R0 to R19, and ("D", 14,
// 2) gives D00 to D13. A longer number is not cut.
QStringList numbered(const QString &prefix, int count, int width)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << prefix + QStringLiteral("%1").arg(i, width, 10, QLatin1Char('0'));
    return out;
}

// The six tables as the quality-control program expects them.
const QStringList kRyudoKikaku =
    QStringList{QStringLiteral("ID INTEGER")} + text128({QStringLiteral("KIKAKUMEI"), QStringLiteral("RYUDO")});
const QStringList kRyudoRange =
    QStringList{QStringLiteral("ID INTEGER")} + text128(numbered(QStringLiteral("R"), 20, 1));
const QStringList kPlant =
    text128({QStringLiteral("PLANTMEI"), QStringLiteral("BATCH"), QStringLiteral("RIKIKEI")}) +
    QStringList{QStringLiteral("HYOUJYUN VARCHAR(16) SJIS_0208"), QStringLiteral("SYOKIKEIRYOU VARCHAR(16) SJIS_0208"),
                QStringLiteral("DATA BLOB(0)")};
// The order of the entries matters, since whole lists are compared: PLANTNAME has to come after
// the BLOB here.
const QStringList kGouzaiTouroku =
    text128({QStringLiteral("GOUZAIMEI"), QStringLiteral("PRINTMEI"), QStringLiteral("RYUDOKIKAKU"),
             QStringLiteral("KOUSYUMEI")}) +
    QStringList{QStringLiteral("DATA BLOB(0)"), QStringLiteral("PLANTNAME VARCHAR(128) SJIS_0208")};
const QStringList kGouzaiNarabi =
    QStringList{QStringLiteral("SORTID INTEGER"), QStringLiteral("NAME VARCHAR(128) SJIS_0208")};
const QStringList kHotbin = QStringList{QStringLiteral("ID INTEGER")} + text128(numbered(QStringLiteral("D"), 14, 2));

TEST_F(SchemaTest, MissingFileIsCreatedWithItsPageSizeAndCharacterSet)
{
    TraceRecorder trace;
    dekiDm().CheckFileDB();
    ASSERT_TRUE(QFile::exists(qc));
    // Built under another name and renamed when complete.
    EXPECT_EQ(trace.events, QStringList{QStringLiteral("create ") + qcCreationFileName(qc)});
    EXPECT_FALSE(QFile::exists(qcCreationFileName(qc)));
    auto c = OpenDbConnection(qc);
    // Both system tables hold a single row, so the cross join gives one row with the page size and
    // the character set side by side.
    c->query.SQL << QStringLiteral("select m.MON$PAGE_SIZE, d.RDB$CHARACTER_SET_NAME")
                 << QStringLiteral("from MON$DATABASE m cross join RDB$DATABASE d");
    c->query.open();
    EXPECT_EQ(c->query.integer(0), 4096);
    EXPECT_EQ(c->query.text(1).trimmed(), QStringLiteral("SJIS_0208"));
    FreeDbConnection(c);
}

TEST_F(SchemaTest, ExistingFileIsNotEvenOpened)
{
    // Not a database at all: only its existence counts.
    ASSERT_TRUE(zv::testing::writeBytes(qc, QByteArray("not a database")));
    TraceRecorder trace;
    dekiDm().CheckFileDB();
    // Even a failed attempt to attach would be recorded, so an empty trace shows that the file was
    // not tried at all.
    EXPECT_TRUE(trace.events.isEmpty()) << trace.events.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(zv::testing::readBytes(qc), QByteArray("not a database"));
}

TEST_F(SchemaTest, MissingFolderIsAnErrorAndIsNotCreated)
{
    const QString missing = file(QStringLiteral("gone"));
    // Replaces the folder that SetUp() wrote; the next test's SetUp() writes its own again.
    zv::support::WriteRegString(QStringLiteral("rw47passdata"), missing);
    EXPECT_THROW(dekiDm().CheckTables(plantTables()), zv::platform::Error);
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST_F(SchemaTest, EmptyDatabaseGetsEachGroupOfTablesWhole)
{
    const struct {
        QStringList group;
        QList<std::pair<QString, QStringList>> tables;
    } cases[] = {
        {gradationStandardTables(),
         {{QStringLiteral("RYUDOKIKAKU"), kRyudoKikaku}, {QStringLiteral("RYUDORANGE"), kRyudoRange}}},
        {plantTables(), {{QStringLiteral("PLANT"), kPlant}}},
        {mixRegistrationTables(),
         {{QStringLiteral("GOUZAITOUROKU"), kGouzaiTouroku},
          {QStringLiteral("GOUZAINARABI"), kGouzaiNarabi},
          {QStringLiteral("HOTBINHAIGORITU"), kHotbin}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.group.join(QLatin1Char(',')).toStdString());
        // Each group starts without a file, so the table count at the end of the round is that of
        // this group alone. In the first round there is nothing to remove, and the result is
        // ignored.
        QFile::remove(qc);
        TraceRecorder trace;
        dekiDm().CheckTables(c.group);
        QStringList created;
        for (const auto &[table, columns] : c.tables) {
            EXPECT_EQ(columnsOf(table), columns) << table.toStdString();
            created << QStringLiteral("Create Table ") + table;
        }
        // The first line of a creation statement is "Create Table <name>". An added column would
        // show up as a further entry beginning with "ALTER TABLE", so one comparison covers both
        // the order and the absence of repairs.
        QStringList firstLines;
        for (const QString &s : trace.schemaStatements())
            firstLines << s.section(QLatin1Char('\n'), 0, 0);
        EXPECT_EQ(firstLines, created) << "tables in order, and no column added afterwards";
        EXPECT_EQ(column(qc, QStringLiteral("select count(*) from RDB$RELATIONS where RDB$SYSTEM_FLAG = 0")),
                  QStringList{QString::number(c.tables.size())});
    }
}

TEST_F(SchemaTest, CreationStatementHasOneColumnPerLine)
{
    TraceRecorder trace;
    dekiDm().CheckTables(gradationStandardTables());
    ASSERT_FALSE(trace.schemaStatements().isEmpty());
    // The text columns carry no character set here; they take the default of the database, which
    // the tests above read back as SJIS_0208.
    EXPECT_EQ(
        trace.schemaStatements().first(),
        QStringLiteral("Create Table RYUDOKIKAKU\n(\nID Integer,\nKIKAKUMEI VARCHAR(128),\nRYUDO VARCHAR(128)\n);"));
}

TEST_F(SchemaTest, MissingColumnsAreAddedOnePerConnection)
{
    // An added column goes to the end of its table, so the expected order can differ from a fresh
    // one: SORTID follows NAME in the second case. The third table stops at D11 and needs two
    // statements, for D12 and D13. The last has a column EXTRA unknown to the program, which must
    // stay.
    const struct {
        QStringList create; // the table as an older program left it
        QStringList group;
        QString table;
        QStringList alters;
        QStringList columns; // afterwards
    } cases[] = {
        {{QStringLiteral("create table PLANT (PLANTMEI VARCHAR(128), BATCH VARCHAR(128), RIKIKEI VARCHAR(128),"),
          QStringLiteral("HYOUJYUN VARCHAR(16), SYOKIKEIRYOU VARCHAR(16))")},
         plantTables(),
         QStringLiteral("PLANT"),
         // Without a character set: with one the server makes a text BLOB of it.
         {QStringLiteral("ALTER TABLE PLANT ADD\nDATA Blob Sub_Type 0")},
         kPlant},
        {{QStringLiteral("create table GOUZAINARABI (NAME VARCHAR(128))")},
         mixRegistrationTables(),
         QStringLiteral("GOUZAINARABI"),
         {QStringLiteral("ALTER TABLE GOUZAINARABI ADD\nSORTID INTEGER")},
         {QStringLiteral("NAME VARCHAR(128) SJIS_0208"), QStringLiteral("SORTID INTEGER")}},
        {{QStringLiteral("create table HOTBINHAIGORITU (ID Integer, ") +
          numbered(QStringLiteral("D"), 12, 2).join(QStringLiteral(" VARCHAR(128), ")) +
          QStringLiteral(" VARCHAR(128))")},
         mixRegistrationTables(),
         QStringLiteral("HOTBINHAIGORITU"),
         {QStringLiteral("ALTER TABLE HOTBINHAIGORITU ADD\nD12 VARCHAR(128) CHARACTER SET SJIS_0208"),
          QStringLiteral("ALTER TABLE HOTBINHAIGORITU ADD\nD13 VARCHAR(128) CHARACTER SET SJIS_0208")},
         kHotbin},
        {{QStringLiteral("create table RYUDOKIKAKU (KIKAKUMEI VARCHAR(128), RYUDO VARCHAR(128), EXTRA INTEGER)")},
         gradationStandardTables(),
         QStringLiteral("RYUDOKIKAKU"),
         {QStringLiteral("ALTER TABLE RYUDOKIKAKU ADD\nID INTEGER")},
         text128({QStringLiteral("KIKAKUMEI"), QStringLiteral("RYUDO")}) +
             QStringList{QStringLiteral("EXTRA INTEGER"), QStringLiteral("ID INTEGER")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.table.toStdString());
        QFile::remove(qc);
        createQc();
        run(qc, c.create);
        TraceRecorder trace;
        dekiDm().CheckTables(c.group);

        QStringList alters;
        for (qsizetype i = 0; i < trace.events.size(); ++i) {
            const QString &e = trace.events[i];
            if (!e.startsWith(QLatin1String("sql ALTER")))
                continue;
            // Drops the recorder's prefix "sql ", four characters, to leave the bare statement.
            alters << e.mid(4);
            // Guards the look at the event before this one; the statement must directly follow an
            // attach, which shows that no other statement shared its connection.
            ASSERT_GT(i, 0);
            EXPECT_EQ(trace.events[i - 1], QStringLiteral("attach ") + qc) << "each column on a connection of its own";
        }
        EXPECT_EQ(alters, c.alters);
        EXPECT_EQ(columnsOf(c.table), c.columns);
        // The prepared file holds one table of the group, so the upkeep has to create the others
        // besides adding the columns.
        for (const QString &other : c.group)
            EXPECT_FALSE(columnsOf(other).isEmpty()) << other.toStdString();
    }
}

TEST_F(SchemaTest, SecondUpkeepChangesNothing)
{
    dekiDm().CheckTables(mixRegistrationTables());
    dekiDm().CheckTables(gradationStandardTables());
    // Set up after the first pass, whose creations are expected. The second pass takes both groups
    // again, each with the other's tables present.
    TraceRecorder trace;
    dekiDm().CheckTables(mixRegistrationTables());
    dekiDm().CheckTables(gradationStandardTables());
    EXPECT_TRUE(trace.schemaStatements().isEmpty()) << trace.schemaStatements().join(QLatin1Char('|')).toStdString();
}

TEST_F(SchemaTest, OnlyUserTablesCountAsPresent)
{
    createQc();
    run(qc, {QStringLiteral("create table OTHER (ID INTEGER)")});
    // A view is listed in RDB$RELATIONS beside the tables and is not marked as a system relation,
    // so the listing has to leave it out by other means.
    run(qc, {QStringLiteral("create view PLANTVIEW as select ID from OTHER")});
    dekiDm().GetTableList();
    EXPECT_EQ(dekiDm().TableNames, QStringList{QStringLiteral("OTHER")});

    dekiDm().GetFiledList(QStringLiteral("OTHER"));
    EXPECT_EQ(dekiDm().FieldNames, QStringList{QStringLiteral("ID")});
    // An unknown table must empty the list, not leave the fields of OTHER from the call before.
    dekiDm().GetFiledList(QStringLiteral("NOSUCH"));
    EXPECT_TRUE(dekiDm().FieldNames.isEmpty());
}

TEST_F(SchemaTest, ManyTablesAndWideTablesAreReadWhole)
{
    createQc();
    {
        // More user tables than the quality-control program has, created before PLANT.
        auto c = OpenDbConnection(qc);
        for (int i = 0; i < 160; ++i) {
            c->query.SQL = QStringList{QStringLiteral("create table T%1 (ID INTEGER)").arg(i, 3, 10, QLatin1Char('0'))};
            c->query.execute();
        }
        FreeDbConnection(c);
    }
    // A RYUDORANGE wider than any table of the program, its known columns last.
    run(qc, {QStringLiteral("create table RYUDORANGE (") +
             numbered(QStringLiteral("X"), 20, 2).join(QStringLiteral(" INTEGER, ")) +
             QStringLiteral(" INTEGER, ID Integer, ") +
             numbered(QStringLiteral("R"), 20, 1).join(QStringLiteral(" VARCHAR(128), ")) +
             QStringLiteral(" VARCHAR(128))")});
    // PLANT is created here, after 160 numbered tables and RYUDORANGE. If a listing were cut
    // short, the next call would miss one of the late tables and try to create it again.
    dekiDm().CheckTables(plantTables());
    TraceRecorder trace;
    dekiDm().CheckTables(plantTables() + gradationStandardTables());
    EXPECT_EQ(trace.schemaStatements().size(), 1) << trace.schemaStatements().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(trace.schemaStatements().value(0).startsWith(QLatin1String("Create Table RYUDOKIKAKU")));
    // 160 numbered tables, RYUDORANGE and PLANT make 162: the list is from before RYUDOKIKAKU was
    // created in this call. The 41 fields are those of RYUDORANGE: 20 X columns, ID and 20 R
    // columns.
    EXPECT_EQ(dekiDm().TableNames.size(), 162);
    EXPECT_EQ(dekiDm().FieldNames.size(), 41);
}

// A statement of the program waits for data that another connection holds only so long
// (lockTimeoutSeconds): the upkeep meeting a table that another connection is creating
// and has not committed gives up with the Japanese message instead of waiting for ever,
// and leaves nothing of its own open; once the other connection has ended, the next use
// goes through.
TEST_F(SchemaTest, AWaitForAnotherConnectionsUncommittedChangeIsBounded)
{
    createQc();
    // The earlier limit is kept to be put back below. Failures in between are reported without
    // leaving the function, since an early return would leave one second in force for the tests
    // that follow.
    const int before = setLockTimeoutSeconds(1);
    {
        // Held as a local object and never released through FreeDbConnection(), which would
        // commit; the end of the block rolls the table back.
        DbConnection other(qc);
        other.query.SQL = findQcTable(QStringLiteral("PLANT"))->creationStatement();
        other.query.execute(); // not committed: its row of the table list stays held
        try {
            dekiDm().CheckTables(plantTables());
            ADD_FAILURE() << "no error";
        } catch (const zv::platform::Error &e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("品質管理データベース「%1」の表「PLANT」を、ほかの接続")
                                                   .arg(QDir::toNativeSeparators(qc))))
                << e.message().toStdString();
            EXPECT_TRUE(e.message().section(QLatin1Char('\n'), 0, 0).contains(QStringLiteral("1秒待っても")))
                << e.message().toStdString();
        }
        EXPECT_EQ(attachmentsElsewhere(qc), std::make_pair(1, 1)) << "only the other connection";
    } // rolled back
    setLockTimeoutSeconds(before);
    // The rollback has taken the other connection's table away, so the upkeep has to create PLANT
    // itself now.
    dekiDm().CheckTables(plantTables());
    EXPECT_EQ(columnsOf(QStringLiteral("PLANT")), kPlant);
}

TEST(QcTableCatalogue, KnowsOnlyTheSixTables)
{
    QStringList names;
    for (const TableDefinition &t : qcTableCatalogue())
        names << t.name;
    // The catalogue's order is part of the check: gradation standards, then the plant, then the
    // mix registration.
    EXPECT_EQ(names, gradationStandardTables() + plantTables() + mixRegistrationTables());
    EXPECT_EQ(findQcTable(QStringLiteral("plant")), nullptr) << "names are upper case, compared exactly";
    EXPECT_EQ(findQcTable(QStringLiteral("GYOUSYA")), nullptr);
}

} // namespace
