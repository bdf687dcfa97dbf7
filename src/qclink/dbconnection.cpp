#include "qclink/dbconnection.h"

#include "qclink/busywait.h"
#include "qclink/dblocation.h"
#include "qclink/qcdatabase.h"

#include <QFileInfo>

#include <future>
#include <map>

namespace zv::qclink {

namespace {

// The attachments of the outermost living scope, by file and use; nullptr outside one.
struct SharedAttachments {
    using Key = std::pair<QString, Database::Use>;
    std::map<Key, std::shared_ptr<Database>> attachments;
    // Attachments begun on another thread (AttachmentScope::attachMeanwhile); each gives
    // nullptr when it failed.  Declared after `attachments`, so a scope ending first waits
    // for them and detaches what they attached.
    std::map<Key, std::future<std::shared_ptr<Database>>> pending;

    // The attachment begun for `key`, once it is there; nullptr when none was begun or it
    // failed.
    std::shared_ptr<Database> takePending(const Key &key)
    {
        const auto it = pending.find(key);
        if (it == pending.end())
            return nullptr;
        std::shared_ptr<Database> attachment = it->second.get();
        pending.erase(it);
        return attachment;
    }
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

AttachmentsEnding AttachmentScope::endMeanwhile()
{
    if (!m_outer)
        return AttachmentsEnding();
    m_outer = false;
    std::unique_ptr<SharedAttachments> shared(std::exchange(s_shared, nullptr));
    return AttachmentsEnding(std::async(std::launch::async, [shared = std::move(shared)]() mutable {
        shared.reset(); // detaches every attachment no connection holds any more
    }));
}

void AttachmentScope::attachMeanwhile(const QString &path, std::function<void(Query &)> read)
{
    if (!m_outer || !attachedBeforeInThisRun())
        return;
    const SharedAttachments::Key key{path, Database::Use::ReadWrite};
    if (s_shared->attachments.contains(key) || s_shared->pending.contains(key))
        return;
    // A file not there yet is made by the upkeep, which attaches after making it.
    if (!isServerPath(path) && !QFileInfo::exists(path))
        return;
    s_shared->pending[key] = std::async(std::launch::async, [path, read = std::move(read)] {
        std::shared_ptr<Database> attachment;
        try {
            attachment = std::make_shared<Database>(path, Database::Use::ReadWrite);
        } catch (...) {
            // The connection that asks for it attaches itself and tells why it cannot.
            return attachment;
        }
        if (read) {
            try {
                Transaction transaction(*attachment);
                transaction.setReadOnly();
                Query query(*attachment, transaction);
                read(query);
                query.close();
                transaction.commit();
            } catch (...) {
                // Rolled back; the caller reads on its own thread.
            }
        }
        return attachment;
    });
}

void AttachmentScope::awaitMeanwhile()
{
    if (!m_outer)
        return;
    for (const auto &[key, attachment] : s_shared->pending)
        attachment.wait();
}

std::unique_ptr<DbConnection> OpenDbConnection(const QString &FileName, Database::Use use)
{
    const BusyIndication busy;
    std::unique_ptr<DbConnection> connection;
    if (s_shared) {
        std::shared_ptr<Database> &attachment = s_shared->attachments[{FileName, use}];
        if (!attachment)
            attachment = s_shared->takePending({FileName, use});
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
