#include "qclink/dekidm.h"

#include "platform/fileio.h"
#include "qclink/busywait.h"
#include "qclink/dbconnection.h"
#include "qclink/dblocation.h"
#include "qclink/qcdatabase.h"
#include "support/usersettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <algorithm>
#include <cerrno>
#include <map>
#include <sys/stat.h>

namespace zv::qclink {

namespace {

// How long one try waits for another copy of the program that is creating the file.
constexpr int kCreationLockWaitMs = 500;

const QString kVarchar128 = QStringLiteral("VARCHAR(128)");
const QString kBlob = QStringLiteral("Blob Sub_Type 0");

TableColumn text128(const QString &name)
{
    return {name, kVarchar128, QStringLiteral("128")};
}

TableColumn numbered(const QString &prefix, int i, int width)
{
    return text128(prefix + QStringLiteral("%1").arg(i, width, 10, QLatin1Char('0')));
}

std::vector<TableDefinition> buildCatalogue()
{
    std::vector<TableDefinition> tables;

    tables.push_back({QStringLiteral("RYUDOKIKAKU"),
                      {{QStringLiteral("ID"), QStringLiteral("Integer"), QStringLiteral("I")},
                       text128(QStringLiteral("KIKAKUMEI")),
                       text128(QStringLiteral("RYUDO"))}});

    TableDefinition range{QStringLiteral("RYUDORANGE"),
                          {{QStringLiteral("ID"), QStringLiteral("Integer"), QStringLiteral("I")}}};
    for (int i = 0; i < 20; ++i)
        range.columns.push_back(numbered(QStringLiteral("R"), i, 1));
    tables.push_back(range);

    tables.push_back({QStringLiteral("PLANT"),
                      {text128(QStringLiteral("PLANTMEI")),
                       text128(QStringLiteral("BATCH")),
                       text128(QStringLiteral("RIKIKEI")),
                       {QStringLiteral("HYOUJYUN"), QStringLiteral("VARCHAR(16)"), QStringLiteral("16")},
                       {QStringLiteral("SYOKIKEIRYOU"), QStringLiteral("VARCHAR(16)"), QStringLiteral("16")},
                       {QStringLiteral("DATA"), kBlob, QStringLiteral("B")}}});

    tables.push_back({QStringLiteral("GOUZAITOUROKU"),
                      {text128(QStringLiteral("GOUZAIMEI")),
                       text128(QStringLiteral("PRINTMEI")),
                       text128(QStringLiteral("RYUDOKIKAKU")),
                       text128(QStringLiteral("KOUSYUMEI")),
                       {QStringLiteral("DATA"), kBlob, QStringLiteral("B")},
                       text128(QStringLiteral("PLANTNAME"))}});

    tables.push_back({QStringLiteral("GOUZAINARABI"),
                      {{QStringLiteral("SORTID"), QStringLiteral("INTEGER"), QStringLiteral("I")},
                       text128(QStringLiteral("NAME"))}});

    TableDefinition hotbin{QStringLiteral("HOTBINHAIGORITU"),
                           {{QStringLiteral("ID"), QStringLiteral("Integer"), QStringLiteral("I")}}};
    for (int i = 0; i < 14; ++i)
        hotbin.columns.push_back(numbered(QStringLiteral("D"), i, 2));
    tables.push_back(hotbin);

    return tables;
}

} // namespace

QStringList TableDefinition::creationStatement() const
{
    QStringList lines;
    lines << QStringLiteral("Create Table ") + name << QStringLiteral("(");
    for (size_t i = 0; i < columns.size(); ++i)
        lines << columns[i].name + QLatin1Char(' ') + columns[i].typeText +
                     (i + 1 < columns.size() ? QStringLiteral(",") : QString());
    lines << QStringLiteral(");");
    return lines;
}

const std::vector<TableDefinition> &qcTableCatalogue()
{
    static const std::vector<TableDefinition> catalogue = buildCatalogue();
    return catalogue;
}

const TableDefinition *findQcTable(const QString &name)
{
    for (const TableDefinition &t : qcTableCatalogue()) {
        if (t.name == name)
            return &t;
    }
    return nullptr;
}

QString SizeCodeToSqlType(const QString &sizeCode)
{
    static const QStringList lengths = {QStringLiteral("8"),   QStringLiteral("16"), QStringLiteral("24"),
                                        QStringLiteral("32"),  QStringLiteral("48"), QStringLiteral("64"),
                                        QStringLiteral("128"), QStringLiteral("255")};
    if (lengths.contains(sizeCode))
        return QStringLiteral("VARCHAR(%1)").arg(sizeCode);
    if (sizeCode == QLatin1String("B"))
        return kBlob;
    if (sizeCode == QLatin1String("T"))
        return QStringLiteral("Timestamp");
    if (sizeCode == QLatin1String("I"))
        return QStringLiteral("INTEGER");
    if (sizeCode == QLatin1String("F"))
        return QStringLiteral("Float");
    return QString();
}

QStringList gradationStandardTables()
{
    return {QStringLiteral("RYUDOKIKAKU"), QStringLiteral("RYUDORANGE")};
}

QStringList plantTables()
{
    return {QStringLiteral("PLANT")};
}

QStringList mixRegistrationTables()
{
    return {QStringLiteral("GOUZAITOUROKU"), QStringLiteral("GOUZAINARABI"), QStringLiteral("HOTBINHAIGORITU")};
}

QString qcCreationFileName(const QString &path)
{
    return path + QStringLiteral(".new");
}

void TdekiDm::CheckFileDB(const QStringList &tables)
{
    const QString path = requireQcDatabase();
    if (isServerPath(path)) {
        createQcDatabaseOnServer(path);
        return;
    }
    if (QFileInfo::exists(path))
        return;

    // One copy of the program builds the file at a time; a lock left by a copy that was
    // killed is taken over (its process is gone, or it never wrote its name into it).
    const QString lockPath = path + QStringLiteral(".lock");
    QLockFile lock(lockPath);
    lock.setStaleLockTime(0);
    retryWhileInUse(path, [&] {
        platform::removeOwnerlessLock(lockPath);
        errno = 0;
        if (lock.tryLock(kCreationLockWaitMs))
            return;
        const int code = errno;
        if (lock.error() == QLockFile::LockFailedError)
            throw FileInUse(path);
        throw platform::Error(QStringLiteral("品質管理データベースのフォルダ「%1」に書き込めないため、"
                                             "データベースを作成できません。\n%2")
                                  .arg(QDir::toNativeSeparators(QFileInfo(path).absolutePath()),
                                       platform::lockFailureReason(lockPath, code)));
    });
    // Another copy finished the file while this one waited: it is complete.
    if (QFileInfo::exists(path))
        return;

    // The file and its tables are built under another name and get the real name only
    // when complete, so a program killed half-way leaves no file that later runs would
    // take for the database.  What an earlier, killed creation left there is discarded.
    const QString building = qcCreationFileName(path);
    if (QFileInfo::exists(building) && !QFile::remove(building))
        throw platform::Error(QStringLiteral("作成途中の品質管理データベース「%1」を削除できません。")
                                  .arg(QDir::toNativeSeparators(building)));
    try {
        Database::create(building, 4096, QStringLiteral("SJIS_0208"));
        if (!tables.isEmpty()) {
            Database database(building);
            Transaction transaction(database);
            Query query(database, transaction);
            for (const QString &name : tables) {
                if (const TableDefinition *table = findQcTable(name)) {
                    query.SQL = table->creationStatement();
                    query.execute();
                }
            }
            query.close();
            transaction.commit();
        }
    } catch (const DatabaseError &e) {
        QFile::remove(building);
        // The engine names the building file; the user is told of the database's own.
        if (writeFailureOf(e) != WriteFailure::None)
            throw qcDatabaseCreationError(path, e);
        throw;
    } catch (...) {
        QFile::remove(building);
        throw;
    }
    // Renaming never replaces a file: should one have appeared after all, it is kept.
    if (!QFile::rename(building, path)) {
        QFile::remove(building);
        if (!QFileInfo::exists(path))
            throw platform::Error(
                QStringLiteral("品質管理データベース「%1」を作成できません。").arg(QDir::toNativeSeparators(path)));
    }
}

QStringList TdekiDm::readTableNames(Query &query)
{
    QStringList names;
    query.SQL = QStringList{QStringLiteral("select rdb$relation_name"), QStringLiteral("from rdb$relations"),
                            QStringLiteral("where rdb$system_flag = 0"), QStringLiteral("and rdb$view_blr is null")};
    for (query.open(); !query.eof(); query.next())
        names << query.text(QStringLiteral("rdb$relation_name")).trimmed();
    query.close();
    return names;
}

QStringList TdekiDm::readFieldNames(Query &query, const QString &S)
{
    QStringList names;
    query.SQL =
        QStringList{QStringLiteral("SELECT RDB$FIELD_NAME From RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME=:A")};
    query.setText(QStringLiteral("A"), S);
    for (query.open(); !query.eof(); query.next())
        names << query.text(QStringLiteral("RDB$FIELD_NAME")).trimmed();
    query.close();
    return names;
}

void TdekiDm::GetTableList()
{
    TableNames.clear();
    auto c = OpenDbConnection(requireQcDatabase());
    TableNames = readTableNames(c->query);
    FreeDbConnection(c);
}

void TdekiDm::GetFiledList(const QString &S)
{
    FieldNames.clear();
    auto c = OpenDbConnection(requireQcDatabase());
    FieldNames = readFieldNames(c->query, S);
    FreeDbConnection(c);
}

void TdekiDm::CheckTableAndOneMake(const QString &S)
{
    if (TableNames.contains(S, Qt::CaseSensitive))
        return;
    // A copy of the program changing the schema at the same time makes the creation
    // fail with a conflict until it commits: it is tried again after a wait.
    retryAfterWriteConflicts([&] {
        try {
            MakeTable(S);
        } catch (const DatabaseError &e) {
            // Another copy of the program on the same server made the table meanwhile.
            GetTableList();
            if (!TableNames.contains(S, Qt::CaseSensitive))
                throwUpkeepFailure(S, e);
        }
    });
}

void TdekiDm::CheckFieldAndOneMake(const QString &S)
{
    GetFiledList(S);
    FieldAnyMake(S);
}

void TdekiDm::MakeTable(const QString &S)
{
    auto c = OpenDbConnection(requireQcDatabase());
    if (const TableDefinition *table = findQcTable(S)) {
        c->query.SQL << table->creationStatement();
        c->query.execute();
    }
    FreeDbConnection(c);
}

void TdekiDm::FieldAnyMake(const QString &S)
{
    const TableDefinition *table = findQcTable(S);
    if (!table)
        return;
    const QStringList present = FieldNames;
    for (const TableColumn &column : table->columns) {
        const QString type = SizeCodeToSqlType(column.sizeCode);
        if (!AddColumnIfMissing(present, column.name))
            continue;
        retryAfterWriteConflicts([&] {
            try {
                AddTableColumn(S, column.name, type);
            } catch (const DatabaseError &e) {
                // Another copy of the program on the same server added the column meanwhile.
                GetFiledList(S);
                if (!FieldNames.contains(column.name, Qt::CaseSensitive))
                    throwUpkeepFailure(S, e);
            }
        });
    }
}

void TdekiDm::throwUpkeepFailure(const QString &S, const DatabaseError &error)
{
    // The same name held by another connection's creation that is not committed: the
    // engine waited for it the lock timeout and then refused the duplicate.
    if (error.hasCode(isc_unique_key_violation) || error.hasCode(isc_no_dup))
        throw qcDatabaseUpkeepBlockedError(requireQcDatabase(), S, error);
    throw error;
}

bool TdekiDm::AddColumnIfMissing(const QStringList &fieldNames, const QString &column)
{
    return !column.isEmpty() && !fieldNames.contains(column, Qt::CaseSensitive);
}

void TdekiDm::AddTableColumn(const QString &table, const QString &column, const QString &typeText)
{
    // Text columns name their character set; numbers and dates have none, and neither
    // has the BLOB of packed records: with a character set the server would make it a
    // text BLOB (sub-type 1) instead of the binary one the creation statement makes.
    const bool hasCharacterSet = typeText != QLatin1String("Timestamp") && typeText != QLatin1String("INTEGER") &&
                                 typeText != QLatin1String("Float") && typeText != kBlob;
    auto c = OpenDbConnection(requireQcDatabase());
    c->query.SQL << QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" ADD")
                 << column + QLatin1Char(' ') + typeText +
                        (hasCharacterSet ? QStringLiteral(" CHARACTER SET SJIS_0208") : QString());
    c->query.execute();
    FreeDbConnection(c);
}

namespace {

// What the upkeep found complete in this program run, per database path: the identity of
// the database it looked at and the tables that had every column then.
struct KeptUp {
    QString identity;
    QStringList tables;
};

std::map<QString, KeptUp> &keptUp()
{
    static std::map<QString, KeptUp> kept;
    return kept;
}

// The identity of the attached database: the time the engine created it (kept in the
// file's header, so a file restored from a backup or created anew under the same name has
// another), and for a local file also the file system's device and file number (another
// file moved into its place).  Empty when the engine does not say.
QString databaseIdentity(Database &database)
{
    const char items[] = {char(isc_info_creation_date), char(isc_info_end)};
    char buffer[64] = {};
    ISC_STATUS_ARRAY status;
    if (isc_database_info(status, database.handle(), short(sizeof items), items, short(sizeof buffer), buffer) ||
        buffer[0] != char(isc_info_creation_date))
        return QString();
    const int length = int(isc_vax_integer(buffer + 1, 2));
    if (length <= 0 || length > int(sizeof buffer) - 3)
        return QString();
    QString identity = QString::fromLatin1(QByteArray(buffer + 3, length).toHex());
    if (!isServerPath(database.path())) {
        struct stat info {};
        if (::stat(QFile::encodeName(database.path()).constData(), &info) != 0)
            return QString();
        identity += QStringLiteral(":%1:%2").arg(qulonglong(info.st_dev)).arg(qulonglong(info.st_ino));
    }
    return identity;
}

} // namespace

void TdekiDm::CheckTables(const QStringList &tables)
{
    const BusyIndication busy;
    CheckFileDB(tables);
    const QString path = requireQcDatabase();
    try {
        // One connection reads what is there: the tables, and the columns of those of
        // `tables` that exist.  It is the first attachment of the upkeep: a file that is
        // there but cannot be opened (damaged, not a database, refused) is told as such
        // and left as it is.
        QString identity;
        QStringList present;
        std::map<QString, QStringList> columns;
        try {
            auto c = OpenDbConnection(path);
            identity = databaseIdentity(c->database);
            const auto kept = keptUp().find(path);
            if (kept != keptUp().end() && !identity.isEmpty() && kept->second.identity == identity &&
                std::all_of(tables.begin(), tables.end(),
                            [&](const QString &t) { return kept->second.tables.contains(t); })) {
                // Kept up earlier in this run, and the same database.
                FreeDbConnection(c);
                return;
            }
            TableNames = readTableNames(c->query);
            present = TableNames;
            for (const QString &table : tables) {
                if (TableNames.contains(table, Qt::CaseSensitive))
                    columns[table] = readFieldNames(c->query, table);
            }
            FreeDbConnection(c);
        } catch (const DatabaseError &e) {
            if (openFailureOf(e) == OpenFailure::None)
                throw;
            throw qcDatabaseOpenError(path, e);
        }
        for (const QString &table : tables) {
            CheckTableAndOneMake(table);
            if (present.contains(table, Qt::CaseSensitive)) {
                FieldNames = columns[table];
                FieldAnyMake(table);
            } else {
                // Made just now, or by another program meanwhile: its columns are read.
                CheckFieldAndOneMake(table);
            }
        }
        // Remembered only when the whole upkeep went through; a failure half-way leaves
        // the next use to look again.
        if (!identity.isEmpty()) {
            KeptUp &kept = keptUp()[path];
            if (kept.identity != identity)
                kept = {identity, {}};
            for (const QString &table : tables) {
                if (!kept.tables.contains(table))
                    kept.tables << table;
            }
        }
    } catch (const DatabaseError &e) {
        // A table or column the disk had no room for.  Each change was its own
        // transaction, so those before it stay; the message says so.
        if (writeFailureOf(e) == WriteFailure::None)
            throw;
        throw qcDatabaseUpkeepError(path, e);
    }
}

void TdekiDm::ForgetUpkeep()
{
    keptUp().clear();
}

TdekiDm &dekiDm()
{
    static TdekiDm instance;
    return instance;
}

} // namespace zv::qclink
