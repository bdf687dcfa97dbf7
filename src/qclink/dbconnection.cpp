#include "qclink/dbconnection.h"

#include "qclink/busywait.h"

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
    retryAfterWriteConflicts([&] {
        // Left by an error, the connection rolls back before the wait.
        auto c = OpenDbConnection(path);
        c->transaction.reserveForWriting(tables);
        operation(*c);
        FreeDbConnection(c);
    });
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
