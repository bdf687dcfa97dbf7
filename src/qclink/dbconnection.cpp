#include "qclink/dbconnection.h"

#include "qclink/busywait.h"

namespace zv::qclink {

DbConnection::DbConnection(const QString &path) : database(path), transaction(database), query(database, transaction) {}

std::unique_ptr<DbConnection> OpenDbConnection(const QString &FileName)
{
    std::unique_ptr<DbConnection> connection;
    retryWhileInUse(FileName, [&] { connection = std::make_unique<DbConnection>(FileName); });
    return connection;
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
