#include "qclink/dbconnection.h"

#include "qclink/busywait.h"
#include "qclink/qcdatabase.h"

#include <map>

namespace zv::qclink {

namespace {

// The attachments of the outermost living scope, by file and use; nullptr outside one.
struct SharedAttachments {
    std::map<std::pair<QString, Database::Use>, std::shared_ptr<Database>> attachments;
};
SharedAttachments *s_shared = nullptr;

} // namespace

DbConnection::DbConnection(const QString &path, Database::Use use)
    : DbConnection(std::make_shared<Database>(path, use), use)
{}

DbConnection::DbConnection(std::shared_ptr<Database> attachment, Database::Use use)
    : m_attachment(std::move(attachment)), database(*m_attachment), transaction(database), query(database, transaction)
{
    if (use == Database::Use::Reading)
        transaction.setReadOnly();
}

DbConnection::~DbConnection()
{
    // Left by an error: the attachment is not shared any longer, so that it is detached
    // with this connection (after the rollback of its transaction).
    if (!m_released && s_shared) {
        std::erase_if(s_shared->attachments, [&](const auto &entry) { return entry.second == m_attachment; });
    }
}

AttachmentScope::AttachmentScope()
{
    if (!s_shared)
        s_shared = new SharedAttachments;
    else
        m_outer = false;
}

AttachmentScope::~AttachmentScope()
{
    if (!m_outer)
        return;
    SharedAttachments *shared = s_shared;
    s_shared = nullptr;
    delete shared; // detaches every attachment no connection holds any more
}

std::unique_ptr<DbConnection> OpenDbConnection(const QString &FileName, Database::Use use)
{
    const BusyIndication busy;
    std::unique_ptr<DbConnection> connection;
    if (s_shared) {
        std::shared_ptr<Database> &attachment = s_shared->attachments[{FileName, use}];
        if (!attachment) {
            try {
                retryWhileInUse(FileName, [&] { attachment = std::make_shared<Database>(FileName, use); });
            } catch (...) {
                s_shared->attachments.erase({FileName, use});
                throw;
            }
        }
        return std::make_unique<DbConnection>(attachment, use);
    }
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
    connection->m_released = true;
    connection.reset();
}

} // namespace zv::qclink
