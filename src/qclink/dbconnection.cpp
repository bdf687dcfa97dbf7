#include "qclink/dbconnection.h"

namespace zv::qclink {

DbConnection::DbConnection(const QString &path) : database(path), transaction(database), query(database, transaction) {}

std::unique_ptr<DbConnection> OpenDbConnection(const QString &FileName)
{
    return std::make_unique<DbConnection>(FileName);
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
