#pragma once

#include "qclink/busywait.h"
#include "qclink/fbclient.h"

#include <QString>

#include <functional>
#include <future>
#include <memory>

// The connection of one database operation: an attachment to a database file, its one
// transaction and a query, opened together at the start of the operation and released
// together at its end.  Nothing is kept between operations, so every operation works
// out the file path anew and attaches again, except inside an AttachmentScope (below),
// where the operations of one command share the attachment and each keeps its own
// transaction.
//
// The shape of every database routine:
//
//     auto c = OpenDbConnection(requireQcDatabase());
//     c->query.SQL << "select ... where NAME=:A";
//     c->query.setText("A", name);
//     c->query.open();
//     for (; !c->query.eof(); c->query.next()) ...
//     FreeDbConnection(c);                    // commits what the statements wrote
//
// A routine left by an exception releases its connection through the destructor,
// which rolls the transaction back and detaches, so a half-done operation writes
// nothing and leaves nothing open on the database (an attachment shared in a scope is
// given up too, and the next operation attaches anew).
namespace zv::qclink {

class DbConnection {
public:
    // Attaches to the file (throws DatabaseError when that fails); a connection for
    // reading only attaches for reading and its transaction is read-only.
    explicit DbConnection(const QString &path, Database::Use use = Database::Use::ReadWrite);
    // A connection on an attachment that others share (AttachmentScope).
    DbConnection(std::shared_ptr<Database> attachment, Database::Use use);
    ~DbConnection();
    DbConnection(const DbConnection &) = delete;
    DbConnection &operator=(const DbConnection &) = delete;

private:
    friend void FreeDbConnection(std::unique_ptr<DbConnection> &connection);
    BusyIndication m_busy;
    std::shared_ptr<Database> m_attachment;
    bool m_released = false;

public:
    zv::qclink::Database &database;
    zv::qclink::Transaction transaction;
    zv::qclink::Query query;
};

// The operations of one command (opening the mix registration, say) share their
// attachments while a scope lives: the first connection to a file attaches, the later
// ones (also nested ones) take the same attachment with a transaction of their own,
// committed or rolled back as ever.  The attachments are detached when the scope ends;
// one whose operation failed is detached at once (the next operation attaches anew).
// Scopes nest: an inner scope adds nothing.  A scope must not live while the program
// waits for the user (a form or a question shown): the engine inside this process keeps
// the file from other programs while it is attached.
class AttachmentScope {
public:
    AttachmentScope();
    ~AttachmentScope();
    AttachmentScope(const AttachmentScope &) = delete;
    AttachmentScope &operator=(const AttachmentScope &) = delete;

    // Begins attaching to `path` for reading and writing on a thread of its own, so that
    // this thread does other work meanwhile (reads the design of an opening).  The scope's
    // first connection to the file takes that attachment; when it failed (the file
    // held by another program, gone), the connection attaches as ever, with its waits and
    // messages.  Only after the run has attached before (attachedBeforeInThisRun): the
    // first attachment starts the engine and announces it on the screen.  Nothing
    // happens in an inner scope.
    // `read`, when given, runs on that thread after the attachment, on a query of a
    // read-only transaction of its own, committed before the attachment is taken.  It
    // keeps what it read in its own captures, which this thread looks at only after
    // awaitMeanwhile().  When it throws (or the attachment failed) it is not run again:
    // what it would have read is read here, with the waits and messages of this thread.
    void attachMeanwhile(const QString &path, std::function<void(Query &)> read = {});
    // Waits until what attachMeanwhile began has ended.
    void awaitMeanwhile();
    // Ends the scope's attachments on a thread of their own and returns at once, so that
    // this thread goes on meanwhile (builds the form of an opening); the scope holds
    // nothing afterwards, and a connection opened later attaches anew.  The ending is
    // waited for by the result (AttachmentsEnding::wait, or when it is destroyed).  An
    // inner scope ends nothing.
    [[nodiscard]] class AttachmentsEnding endMeanwhile();

private:
    BusyIndication m_busy;
    bool m_outer = true;
};

// Attachments ending on a thread of their own (AttachmentScope::endMeanwhile).
class AttachmentsEnding {
public:
    AttachmentsEnding() = default;
    explicit AttachmentsEnding(std::future<void> end) : m_end(std::move(end)) {}
    AttachmentsEnding(AttachmentsEnding &&) = default;
    AttachmentsEnding &operator=(AttachmentsEnding &&other) noexcept
    {
        wait();
        m_end = std::move(other.m_end);
        return *this;
    }
    ~AttachmentsEnding() { wait(); }
    // Returns when they have ended (at once when there were none, or after the first).
    void wait()
    {
        if (m_end.valid())
            m_end.get();
    }

private:
    std::future<void> m_end;
};

// Opens a connection to the database file FileName with the fixed account and no
// login prompt.  While another program holds the file, waits and tries again, then asks
// the user whether to retry (retryWhileInUse, busywait.h).  Throws DatabaseError when
// the attachment fails otherwise, platform::Error when the user gives up.
std::unique_ptr<DbConnection> OpenDbConnection(const QString &FileName, Database::Use use = Database::Use::ReadWrite);

// A writing operation of several statements that another connection may collide with:
// run on a connection of its own whose transaction reserves `tables` for writing
// (Transaction::reserveForWriting) and released (committed) after it.  When it runs into
// another connection's write of the same rows, everything is rolled back, and after a
// wait it runs again on a new connection (retryAfterWriteConflicts, busywait.h); after
// the last try it throws the Japanese give-up message.  A write the disk refused (full,
// read-only) throws qcDatabaseWriteError (qcdatabase.h), naming the file and the cause.
// Other errors go to the caller as they are; in every case nothing is written.  Every
// writer of the quality-control database goes through here.
void runWriting(const QString &path, const QStringList &tables, const std::function<void(DbConnection &)> &operation);

// Closes the query, commits the transaction and detaches; the pointer is then empty.
// A failed commit throws DatabaseError and leaves the connection with the caller
// (whose destructor then rolls back).  An empty pointer is left alone.
void FreeDbConnection(std::unique_ptr<DbConnection> &connection);

} // namespace zv::qclink
