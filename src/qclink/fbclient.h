#pragma once

#include "platform/datetime.h"
#include "platform/error.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <ibase.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <variant>
#include <vector>

// A small layer over the Firebird client's C interface (ibase.h): an attachment, a
// transaction and a query with named parameters, in place of the database components
// that the link was designed around.
//
// Texts travel as code page 932 bytes.  The attachment names no character set, so the
// client hands the bytes over unchanged and the database's default character set
// (SJIS_0208) gives them their meaning; a text parameter is sent in the character set
// the server describes for it, so no transliteration happens on the way (which would
// refuse the vendor extensions of code page 932 such as "①" and "髙").
//
// File paths are passed in the file system's own encoding.
namespace zv::qclink {

// An error of the client library or of the server.  The message is the status text of
// the client library, one line per entry, with nothing added.  The layer's own few
// errors (an unknown column name, a text parameter too long to send) carry a Japanese
// message and no codes.
class DatabaseError : public platform::Error {
public:
    DatabaseError(QString message, std::vector<ISC_STATUS> codes, int sqlCode, std::vector<ISC_STATUS> systemCodes = {},
                  QStringList systemTexts = {});

    // The client library's error codes of the status vector, in order (isc_... values).
    const std::vector<ISC_STATUS> &codes() const { return m_codes; }
    bool hasCode(ISC_STATUS code) const;
    // The SQL code of the status vector (for example -607 for a metadata conflict).
    int sqlCode() const { return m_sqlCode; }
    // The operating system's error numbers the status vector carries (errno values, as
    // the server saw them for a file on the server).
    const std::vector<ISC_STATUS> &systemCodes() const { return m_systemCodes; }
    bool hasSystemCode(ISC_STATUS code) const;
    // The operating system's reasons a server passed on as text in place of their numbers
    // ("No such file or directory"), in order.
    const QStringList &systemTexts() const { return m_systemTexts; }

private:
    std::vector<ISC_STATUS> m_codes;
    int m_sqlCode = 0;
    std::vector<ISC_STATUS> m_systemCodes;
    QStringList m_systemTexts;
};

// True for an error that means the database server could not be reached, refused the
// connection or the login, or the connection to it broke: the program can do nothing
// about it but report it, and the next command attaches anew.
bool isServerFault(const DatabaseError &error);
// True for an attachment refused because the file is not there: the system said "no such
// file" or "no such folder" (ENOENT, ENOTDIR), or a server, which passes the system's
// reason on only as text, said so in one of the wordings of its system (Linux, Windows
// in English or Japanese).  A file that is there but could not be opened (no permission,
// held by another program, any other reason) is not missing.
bool isFileMissing(const DatabaseError &error);

// Why an attachment to a file that is there failed, as its status vector tells it.
enum class OpenFailure {
    None,          // not a failure to open the file (or the file is missing)
    NotADatabase,  // the file is empty, too short, not a database or damaged
    AccessRefused, // the engine or the server may not read and write it
    HeldElsewhere, // another program keeps it open
    Other,         // the system refused to open it for another reason
};
OpenFailure openFailureOf(const DatabaseError &error);

// Why the engine or the server could not write the database file ("I/O error during
// write"), as its status vector tells it: the system's error number, or the wording a
// server passed on in its place (Linux, Windows in English or Japanese).
enum class WriteFailure {
    None,          // not a failed write
    DiskFull,      // no space left on the file's disk
    QuotaExceeded, // the disk quota is used up
    ReadOnly,      // the file system or the medium is read-only
    AccessRefused, // the engine or the server may not write the file
    DeviceError,   // the device could not write (a failing disk, a lost network drive)
    Other,         // the system refused the write for another reason
};
WriteFailure writeFailureOf(const DatabaseError &error);

// The account of every attachment and of the creation of the quality-control file.
QString dbUserName();
QString dbPassword();

// What the link does with the databases, as it happens: every attachment and creation
// by path, every statement as sent.  Nothing is recorded while no sink is installed.
class DbTraceSink {
public:
    virtual ~DbTraceSink();
    virtual void attached(const QString &path) = 0;
    virtual void created(const QString &path) = 0;
    virtual void statement(const QString &sql) = 0;
    // An attachment ended (also one ended by an error).
    virtual void detached(const QString & /*path*/) {}
};
// Installs a sink (not owned); nullptr removes it.  Returns the one before.
DbTraceSink *setDbTraceSink(DbTraceSink *sink);

// What tells the user that the first attachment (or creation) of a database in this run
// takes a while: the engine inside the process starts then (about a second), or the
// client first reaches a server.  Called with true before that attachment and with false
// after it, also when it failed; the forms show a notice meanwhile.  Nothing is shown
// while none is installed.  Returns the one installed before.
using FirstAttachmentNotice = std::function<void(bool starting)>;
FirstAttachmentNotice setFirstAttachmentNotice(FirstAttachmentNotice notice);
// True once this run has attached to (or created) a database, successfully or not: the
// engine inside the process has started, or the client has reached for a server.
bool attachedBeforeInThisRun();

// One attachment to a database file by its path, with the fixed account, no character
// set and SQL dialect 3.  A local path is attached by the engine inside this process, a
// server path (dblocation.h) through that server.  Detached when destroyed.  An error of
// a server path that means the server cannot be reached, refused the login or was lost
// (isServerFault) carries a Japanese message naming the server and the folder, the
// client's own text following on the next lines; its codes are kept.
class Database {
public:
    enum class Use {
        ReadWrite,
        // Only read: the attachment asks the engine not to clean up old record versions
        // on its way, so reading changes no data page of the file.
        Reading,
    };
    // Attaches; throws DatabaseError when the client or the server refuses.
    explicit Database(const QString &path, Use use = Use::ReadWrite);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Creates a new database file (fixed account, dialect 3) with this page size and
    // default character set and detaches from it again.  The path is handed to the
    // client as a parameter, not inside statement text, so no character of it can be
    // taken for SQL.  Throws DatabaseError (for example when the file exists or its
    // folder cannot be written).
    static void create(const QString &path, int pageSize, const QString &defaultCharacterSet);

    const QString &path() const { return m_path; }
    isc_db_handle *handle() { return &m_handle; }

private:
    QString m_path;
    isc_db_handle m_handle = 0;
};

// The one transaction of a connection: started by the first statement that needs it,
// with the server's default options (concurrency, wait, read-write) unless it was made
// read-only or given tables to reserve before it started, and with a bound on the wait:
// a statement that waits lockTimeoutSeconds() for data another transaction holds fails
// with isc_lock_timeout, told in Japanese (naming the file, and that nothing was
// written).  Destroying an active transaction rolls it back: a connection commits only
// when it is released normally (FreeDbConnection), so an operation that failed half-way
// leaves nothing behind.  Should the rollback fail (a full disk), the end of the
// attachment cuts it off, so it cannot hold locks that later statements wait for.
// The bound on the wait of every transaction that does not reserve tables, in seconds
// (10 unless set); setLockTimeoutSeconds returns the one before.
int lockTimeoutSeconds();
int setLockTimeoutSeconds(int seconds);

class Transaction {
public:
    explicit Transaction(Database &database);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    Database &database() { return m_database; }
    bool active() const { return m_handle != 0; }
    // Before the start: the transaction only reads.
    void setReadOnly();
    // Before the start: the transaction reserves these tables for writing when it starts
    // (protected write): no other transaction can write them until this one ends, while
    // reading them stays open to all.  Writers that check and then write (a row of a name
    // exists?) thus see what the writer before them committed.  Such a transaction does
    // not wait: when the tables are reserved or written by another transaction, or a row
    // it writes is, it fails at once with a lock or update conflict, and the caller waits
    // and tries again (retryAfterWriteConflicts, busywait.h).
    void reserveForWriting(const QStringList &tables);
    // Starts the transaction unless it is running.
    void start();
    // Ends a running transaction; nothing happens when none runs.
    void commit();
    void rollback();
    // The handle of the running transaction, started on demand.
    isc_tr_handle *handle();

private:
    Database &m_database;
    isc_tr_handle m_handle = 0;
    bool m_readOnly = false;
    QStringList m_reserved;
};

// A statement with parameters named ":A", ":B", ... (a name may occur several times;
// a colon inside a quoted text or a comment is not a parameter).  The SQL text is a
// list of lines sent joined by line breaks.  Parameter values are kept, also across a
// change of the SQL text, until they are replaced or clearParams(); a parameter without
// a value is sent as NULL.
//
// open() runs a selecting statement and positions on its first row (eof() when there
// is none); execute() runs any statement without reading rows.  Column values are read
// from the current row by column name (letter case ignored) or position.
class Query {
public:
    Query(Database &database, Transaction &transaction);
    ~Query();
    Query(const Query &) = delete;
    Query &operator=(const Query &) = delete;

    QStringList SQL;

    void setText(const QString &name, const QString &value);
    // Text given as code page 932 bytes, sent unchanged.
    void setBytes(const QString &name, const QByteArray &value);
    void setInteger(const QString &name, qint64 value);
    void setDateTime(const QString &name, platform::DateTime value);
    // The content of a BLOB of sub-type 0, written when the statement runs.
    void setBlob(const QString &name, const QByteArray &value);
    void setNull(const QString &name);
    // Forgets every parameter value.
    void clearParams();

    void open();
    void execute();
    // Closes the cursor of an open statement; the prepared statement is kept.
    void close();

    bool active() const { return m_active; }
    bool eof() const { return m_eof; }
    // Moves to the next row; eof() after the last.
    void next();

    int columnCount() const;
    QString columnName(int column) const;
    // The position of a column; throws DatabaseError naming the column when there is none.
    int columnIndex(const QString &name) const;

    bool isNull(const QString &column) const { return isNull(columnIndex(column)); }
    bool isNull(int column) const;
    // A text column as text (CHAR columns keep their padding); numbers and dates as the
    // program writes them; empty for NULL.
    QString text(const QString &column) const { return text(columnIndex(column)); }
    QString text(int column) const;
    // The stored bytes of a text or BLOB column, unconverted; empty for NULL.
    QByteArray bytes(const QString &column) const { return bytes(columnIndex(column)); }
    QByteArray bytes(int column) const;
    // An integer column; 0 for NULL.  Texts are read as numbers (0 when they are none).
    qint64 integer(const QString &column) const { return integer(columnIndex(column)); }
    qint64 integer(int column) const;
    // A date, time or timestamp column as days since 1899-12-30; 0 for NULL.
    platform::DateTime dateTime(const QString &column) const { return dateTime(columnIndex(column)); }
    platform::DateTime dateTime(int column) const;
    // The content of a BLOB column, at most maxBytes of it from its first byte (all of
    // it when maxBytes is negative); empty for NULL.
    QByteArray blob(const QString &column, qsizetype maxBytes = -1) const
    {
        return blob(columnIndex(column), maxBytes);
    }
    QByteArray blob(int column, qsizetype maxBytes = -1) const;

private:
    struct Blob {
        QByteArray data;
    };
    struct Null {};
    using Value = std::variant<Null, QByteArray, qint64, platform::DateTime, Blob>;
    struct Column;

    void setValue(const QString &name, Value value);
    void prepare();
    void bindAndExecute();
    void fetch();
    void freeStatement();
    const Column &column(int index) const;

    Database &m_database;
    Transaction &m_transaction;
    isc_stmt_handle m_statement = 0;
    QStringList m_preparedSql;
    QStringList m_paramOrder; // the parameter name of every "?" of the prepared text
    QList<std::pair<QString, Value>> m_values;
    struct Buffers;
    std::unique_ptr<Buffers> m_buffers;
    bool m_active = false;
    bool m_eof = true;
};

// The SQL text with every parameter ":Name" replaced by "?", and the names in the
// order they occur.  Quoted texts ('...' and "..."), line comments and block comments
// are copied unchanged.
struct PreparedText {
    QString sql;
    QStringList names;
};
PreparedText replaceNamedParameters(const QString &sql);

// Days since 1899-12-30 (the fraction the time of day) and the client's timestamp
// (days since 1858-11-17 and ten-thousandths of a second), both ways.  As everywhere
// in the program, the whole part of a value is its day and the size of its fraction
// the time of day, also before 1899-12-30 (-1.25 is 1899-12-29 06:00).
struct FbTimestamp {
    int date = 0;
    unsigned int time = 0;
};
FbTimestamp toFbTimestamp(platform::DateTime value);
platform::DateTime fromFbTimestamp(FbTimestamp value);

// Code page 932 bytes as text; bytes that are not code page 932 become U+FFFD each
// instead of failing, so damaged data can still be shown.
QString decodeCp932Lenient(QByteArrayView bytes);
// The longest start of code page 932 bytes that fits maxBytes without splitting a
// double-byte character.
QByteArray cutCp932(const QByteArray &bytes, qsizetype maxBytes);

} // namespace zv::qclink
