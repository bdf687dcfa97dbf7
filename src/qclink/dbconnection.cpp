#include "qclink/dbconnection.h"

#include "qclink/busywait.h"
#include "qclink/qcdatabase.h"

namespace zv::qclink {

DbConnection::DbConnection(const QString &path, Database::Use use)
    : database(path, use), transaction(database), query(database, transaction)
{
    if (use == Database::Use::Reading)
        transaction.setReadOnly();
}

std::unique_ptr<DbConnection> OpenDbConnection(const QString &FileName, Database::Use use)
{
    std::unique_ptr<DbConnection> connection;
    retryWhileInUse(FileName, [&] { connection = std::make_unique<DbConnection>(FileName, use); });
    return connection;
}

void runWriting(const QString &path, const QStringList &tables, const std::function<void(DbConnection &)> &operation)
{
    try {
        retryAfterWriteConflicts([&] {
            // Left by an error, the connection rolls back before the wait.
            auto c = OpenDbConnection(path);
            c->transaction.reserveForWriting(tables);
            operation(*c);
            FreeDbConnection(c);
        });
    } catch (const DatabaseError &e) {
        // A write the disk refused (full, read-only) was rolled back with the rest.
        if (writeFailureOf(e) == WriteFailure::None)
            throw;
        throw qcDatabaseWriteError(path, e);
    }
}

void FreeDbConnection(std::unique_ptr<DbConnection> &connection)
{
    if (!connection)
        return;
    connection->query.close();
    connection->transaction.commit();
    connection.reset();
}

} // namespace zv::qclink
