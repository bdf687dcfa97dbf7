#pragma once

#include "qclink/fbclient.h"

#include <QString>
#include <QStringList>

#include <vector>

// The quality-control database's file and schema.  The database is shared with the
// maker's quality-control program; before the link reads or writes one of its tables,
// the file is created when it is missing and the table is created, or extended by the
// columns it lacks.  Nothing else of the schema is ever changed: no column is dropped
// or retyped, and no other table is touched.
namespace zv::qclink {

// A column as the link knows it: its name, its type in the creation statement and its
// size code ("8" ... "255" VARCHAR of that length, "B" BLOB of sub-type 0, "T"
// timestamp, "I" integer, "F" float), from which an added column's type is made.
struct TableColumn {
    QString name;
    QString typeText;
    QString sizeCode;
};

struct TableDefinition {
    QString name;
    std::vector<TableColumn> columns;

    // "Create Table NAME", "(", one line per column ("NAME TYPE", "," after all but the
    // last) and ");".
    QStringList creationStatement() const;
};

// The tables the link creates and extends: RYUDOKIKAKU, RYUDORANGE, PLANT,
// GOUZAITOUROKU, GOUZAINARABI and HOTBINHAIGORITU.
const std::vector<TableDefinition> &qcTableCatalogue();
// The table of that name (exact, upper case); nullptr for any other name.
const TableDefinition *findQcTable(const QString &name);

// The column type of a size code; the empty text for an unknown code.
QString SizeCodeToSqlType(const QString &sizeCode);

// The tables each user of the quality-control database makes sure of, in order.
QStringList gradationStandardTables(); // RYUDOKIKAKU, RYUDORANGE
QStringList plantTables();             // PLANT
QStringList mixRegistrationTables();   // GOUZAITOUROKU, GOUZAINARABI, HOTBINHAIGORITU

// The data module: file creation and schema upkeep of the quality-control database,
// whose path is always worked out anew from the settings (requireQcDatabase, qcdatabase.h).
// Every step opens and releases connections of its own, and each release commits, so
// what was created before a failure stays.  Database errors are raised as
// DatabaseError and end the upkeep where they happen.
class TdekiDm {
public:
    // The user tables (neither system tables nor views) as last read, in the order the
    // database returned them, blanks removed.
    QStringList TableNames;
    // The columns of one table as last read, likewise.
    QStringList FieldNames;

    // Creates the quality-control file (page size 4096, default character set
    // SJIS_0208) with the given tables of the catalogue, unless a file of that name
    // exists; an existing file is not opened.  The new file is built completely under
    // the name qcCreationFileName(path) and then renamed, so the real name only ever
    // names a complete database; whatever an earlier, interrupted creation left under
    // the building name is removed first.  Copies of the program creating the file at
    // once take turns (a lock file beside it): the later one finds the file complete.
    // Folders are not created; a folder that cannot be written throws platform::Error,
    // a disk without room for the file qcDatabaseCreationError (qcdatabase.h).
    // A file on a database server: createQcDatabaseOnServer.
    void CheckFileDB(const QStringList &tables = {});
    // Reads TableNames.
    void GetTableList();
    // Reads FieldNames: the columns of table S.
    void GetFiledList(const QString &S);
    // Creates table S when it is not in TableNames (compared as whole texts, letter
    // case counting).  TableNames is not read again afterwards, unless the creation
    // failed: when the table exists by then (another program made it), that is enough;
    // when it does not and the failure was a conflict with another program's change of
    // the schema, the creation is tried again after a wait (retryAfterWriteConflicts);
    // when another connection holds the name with a creation it has not committed (longer
    // than the lock timeout), qcDatabaseUpkeepBlockedError says so.
    void CheckTableAndOneMake(const QString &S);
    // GetFiledList(S), then FieldAnyMake(S).
    void CheckFieldAndOneMake(const QString &S);
    // Runs the creation statement of table S on a connection of its own; a name the
    // link does not know runs nothing.
    void MakeTable(const QString &S);
    // Adds each known column of table S that is not in FieldNames, in column order, one
    // statement and one connection per column: "ALTER TABLE S ADD" and the column with
    // its type, text columns with " CHARACTER SET SJIS_0208".  An added column has the
    // type the creation statement gives it (a BLOB stays binary, sub-type 0).  A column
    // whose addition failed but that exists by then (another program added it) is
    // enough; one that does not is added again after a conflict, as a table is.
    void FieldAnyMake(const QString &S);

    // The upkeep that precedes every use of the database: CheckFileDB (a new file gets
    // these tables while it is built), then on one connection the table list
    // (TableNames) and the columns of each of these tables that exists, and for each
    // table in order CheckTableAndOneMake and FieldAnyMake with its columns (a table
    // that was missing: CheckFieldAndOneMake).  A file that is there but cannot be
    // opened (damaged, not a database, refused) is told by qcDatabaseOpenError and left
    // as it is; a change the disk had no room for by qcDatabaseUpkeepError, which says
    // that the changes made before it stay and the rest is made at the next use.
    // An upkeep that went through is remembered for the program run, by the path and the
    // identity of the database (its creation time, for a local file also the file's
    // number): a later upkeep of those tables on the same database only attaches and
    // compares the identity.  A file deleted, replaced or created anew is kept up again;
    // a failed upkeep is not remembered.
    void CheckTables(const QStringList &tables);
    // Forgets what CheckTables remembered: the next upkeep of every database reads its
    // schema again (as the first of a program run).
    void ForgetUpkeep();

private:
    // The table list and the columns of table S, read with this query (closed again).
    static QStringList readTableNames(Query &query);
    static QStringList readFieldNames(Query &query, const QString &S);
    // Throws the error of a creation of table S (or of one of its columns) that failed:
    // a name another connection holds uncommitted as qcDatabaseUpkeepBlockedError.
    [[noreturn]] static void throwUpkeepFailure(const QString &S, const DatabaseError &error);

    static bool AddColumnIfMissing(const QStringList &fieldNames, const QString &column);
    static void AddTableColumn(const QString &table, const QString &column, const QString &typeText);
};

// CheckFileDB for a quality-control file on a database server (dblocation.h): whether
// it exists is asked of the server (an attachment refused with "file not found",
// isFileMissing), and a missing file is created through the server, empty; its tables
// come from the upkeep.  A file the server has but cannot open is told with its cause
// (qcDatabaseOpenError), never created anew.  A creation the server could not write
// (a full disk) is told as such (qcDatabaseCreationError), not as the damaged file the
// server leaves.
// A copy that finds the file created by another copy in between takes it as it is.
// No file of this machine is touched: no lock file, no building name.
void createQcDatabaseOnServer(const QString &path);

// The name under which a new quality-control file is built before it gets its own.
QString qcCreationFileName(const QString &path);

// The one data module of the program.
TdekiDm &dekiDm();

} // namespace zv::qclink
