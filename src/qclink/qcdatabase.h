#pragma once

// The quality-control database: the tables are in qcryudokikaku.h, qcgozaidef.h and
// qcstdplant.h, packed records go through packedfields.h, and every connection through
// dbconnection.h (one connection per operation, the operations of one command sharing
// an attachment inside an AttachmentScope) over fbclient.h (texts as code page 932
// bytes).  One user command is one transaction: a failure anywhere rolls the whole
// command back.  A local file is opened by the engine inside this process, for one
// process at a time: a file another copy has open is waited for and tried again
// (busywait.h), and "登録" asks its questions with no connection open.  A new local file
// is built under "RW47.FDB.new" and renamed into place only when complete (dekidm.h);
// the sibling program's local database is read from a private copy (haigodatabase.h),
// never attached itself.  A folder setting may instead name a folder on a Firebird
// server (dblocation.h): the files are then reached, created and read only through the
// server, which lets several copies and the quality-control program work at once.
// Every writer (runWriting, dbconnection.h) checks and writes in one transaction that
// reserves the tables it writes (the mixes and their display order, the gradation
// standards), so another copy's write between the check and the write cannot happen;
// a copy that meets another's write tries again after a short wait, and after a few
// seconds gives up saying so, having written nothing.  The schema upkeep (dekidm.h)
// checks again after a failed change and tries again after a conflict.  A write the
// disk refuses (full, read-only) is told in Japanese with its cause; nothing of it is
// written.

#include "qclink/fbclient.h"

#include <QString>

// What every write to the quality-control database checks first.
namespace zv::qclink {

// The quality-control database file: the folder of the setting "rw47passdata" and
// "RW47.FDB" (support::GetQCDBFileName).  Throws platform::Error naming the setting
// when it is empty, so the file is never looked for, nor created, in the root folder.
QString requireQcDatabase();

// Throws platform::Error naming the field and the character when the text holds a
// character that code page 932 cannot hold: the database keeps its texts in that code
// page, and a character turned into "?" would be stored as another name.
void requireCp932(const QString &text, const QString &field);

// Each error below says in Japanese what happened and what to do, and keeps the client's
// own text (English words of the engine or the server) apart, after an empty line and a
// line "詳細:".
//
// The quality-control database at `path` is there but cannot be opened (openFailureOf
// tells why): the error that says so in Japanese, naming the file (for a file on a
// server, the server and its folder) and the cause, with the client's own text on the
// lines below and the codes kept.  The file is left as it is: nothing is created in
// its place.
DatabaseError qcDatabaseOpenError(const QString &path, const DatabaseError &error);

// A write to the quality-control database at `path` failed (writeFailureOf tells why: a
// full disk, for one): the error that says so in Japanese, naming the file and the
// cause and that nothing of the failed write is in the file (its transaction was rolled
// back), with the client's own text on the lines below and the codes kept.
DatabaseError qcDatabaseWriteError(const QString &path, const DatabaseError &error);
// The schema upkeep (dekidm.h) could not create a table or add a column to the
// quality-control database at `path` for a failed write: the same, saying what is true
// of the upkeep, whose every table and column is committed on its own: those made
// before the failure stay, the registered data is untouched, and the rest is made by
// the upkeep that precedes the next use of the database.
DatabaseError qcDatabaseUpkeepError(const QString &path, const DatabaseError &error);
// The schema upkeep could not create table `table` (or add one of its columns) because
// another connection has created it (or the column) without committing and did not end
// within the lock timeout (lockTimeoutSeconds, fbclient.h): the error that says so in
// Japanese, naming the file and the table, with the client's own text below and the codes
// kept.  Nothing of the upkeep's change was written; the next use tries again.
DatabaseError qcDatabaseUpkeepBlockedError(const QString &path, const QString &table, const DatabaseError &error);
// Creating the quality-control database at `path` failed for a failed write: the same,
// saying that no database was made.  A local file half made has been removed by then;
// a server may have left one in its folder, which the message asks to delete, since
// the server cannot open it afterwards.
DatabaseError qcDatabaseCreationError(const QString &path, const DatabaseError &error);

} // namespace zv::qclink
