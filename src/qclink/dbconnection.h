#pragma once

#include "qclink/fbclient.h"

#include <QString>

#include <functional>
#include <memory>

// The connection of one database operation: an attachment to a database file, its one
// transaction and a query, opened together at the start of the operation and released
// together at its end.  Nothing is kept between operations, so every operation works
// out the file path anew and attaches again.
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
// which rolls the transaction back, so a half-done operation writes nothing.
namespace zv::qclink {

class DbConnection {
public:
    // Attaches to the file (throws DatabaseError when that fails); a connection for
    // reading only attaches for reading and its transaction is read-only.
    explicit DbConnection(const QString &path, Database::Use use = Database::Use::ReadWrite);
    DbConnection(const DbConnection &) = delete;
    DbConnection &operator=(const DbConnection &) = delete;

    zv::qclink::Database database;
    zv::qclink::Transaction transaction;
    zv::qclink::Query query;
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
