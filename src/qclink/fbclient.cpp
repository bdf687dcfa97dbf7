/*
 * Wraps the Firebird client library: attaching to and creating databases, running transactions,
 * and turning the client's status vectors into DatabaseError exceptions. A failed call goes
 * through check or throwStatus, which collect the engine codes, the system's reasons and the
 * readable text; given a path, they put a Japanese explanation in front for lock timeouts and
 * server faults. The classifying functions then work from those collected codes and texts alone,
 * so callers can tell a missing file from a damaged, refused or held one. A Transaction refers to
 * its Database, starts on first use of its handle and must not outlive it. The trace sink, the
 * lock timeout and the first-attachment notice are shared by the whole process. The last part
 * decodes and shortens code page 932 texts.
 */
#include "qclink/fbclient.h"

#include "qclink/dblocation.h"
#include "qclink/fbstatus.h"

#include "platform/codepage.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <utility>

namespace zv::qclink {

namespace {

// Not owned, and null while nothing is traced, so each use tests it first; a sink has to stay
// alive as long as it is set here.
DbTraceSink *s_trace = nullptr;

QString decodeStatusText(const QByteArray &bytes)
{
    // UTF-8 is tried first because wrong bytes show up as replacement characters. The lenient code
    // page 932 decoding accepts anything, so it could not serve as the test.
    const QString utf8 = QString::fromUtf8(bytes);
    if (!utf8.contains(QChar::ReplacementCharacter))
        return utf8;
    return decodeCp932Lenient(bytes);
}

// A parameter block of the client (database parameter block).
class ParameterBlock {
public:
    // The version byte has to come first; the entries follow it, each as tag, length byte and
    // value.
    ParameterBlock() { m_bytes.append(char(isc_dpb_version1)); }
    void addBytes(char tag, const QByteArray &value)
    {
        m_bytes.append(tag);
        // The length has one byte, so the value is cut to 255 bytes, and the length written must
        // match the bytes that follow it.
        m_bytes.append(char(std::min<qsizetype>(value.size(), 255)));
        m_bytes.append(value.left(255));
    }
    // Writes the value as four bytes, lowest first, whatever the machine's own byte order: 4096
    // (0x1000) becomes 00 10 00 00.
    void addInt(char tag, int value)
    {
        m_bytes.append(tag);
        m_bytes.append(char(4));
        for (int i = 0; i < 4; ++i)
            m_bytes.append(char((unsigned(value) >> (8 * i)) & 0xFF));
    }
    short size() const { return short(m_bytes.size()); }
    const char *data() const { return m_bytes.constData(); }

private:
    QByteArray m_bytes;
};

bool hasAnyCode(const DatabaseError &error, std::initializer_list<ISC_STATUS> codes)
{
    return std::any_of(codes.begin(), codes.end(), [&](ISC_STATUS c) { return error.hasCode(c); });
}

// Covers a connection that existed and broke or was shut down. isServerFault adds the failures to
// connect at all, and serverFaultMessage words the two differently.
bool isConnectionLost(const DatabaseError &error)
{
    return hasAnyCode(error, {isc_net_read_err, isc_net_write_err, isc_conn_lost, isc_lost_db_connection,
                              isc_att_shutdown, isc_shutdown, isc_net_server_shutdown});
}

// The message of a server fault on the file at `location`: what happened, naming the
// server and the folder, and the client's own text below it.
QString serverFaultMessage(const ServerLocation &location, const DatabaseError &error)
{
    QString what;
    if (error.hasCode(isc_login))
        what = QStringLiteral("データベースサーバー「%1」がログインを受け付けません（フォルダ「%2」）。"
                              "サーバーにこのプログラムのアカウント SYSDBA とそのパスワードが"
                              "設定されているか確かめてください。");
    else if (isConnectionLost(error))
        what = QStringLiteral("データベースサーバー「%1」との接続が切れたため、処理を中止しました（フォルダ「%2」）。"
                              "サーバーが動いていることを確かめてから、もう一度実行してください。");
    else
        what = QStringLiteral("データベースサーバー「%1」に接続できません（フォルダ「%2」）。"
                              "サーバーが動いているか、設定のホスト名とポート番号が正しいか確かめてください。");
    // Both values are put in by one arg call, so a percent sign and digit inside the server name
    // is not taken for a placeholder. The client's text is appended afterwards and is not searched
    // for placeholders either.
    return what.arg(location.server, location.folder()) + QLatin1Char('\n') + error.message();
}

// Read when a transaction starts and again when a timeout is worded, so a change does not reach a
// transaction that is already running.
int s_lockTimeoutSeconds = 10;

// The message of a statement that waited the whole lock timeout for data another
// transaction holds: what happened, naming the file (a server's file by server and
// folder), and the client's own text below it.
QString lockTimeoutMessage(const QString &path, const DatabaseError &error)
{
    const std::optional<ServerLocation> location = serverLocation(path);
    const QString file =
        location ? QStringLiteral("データベースサーバー「%1」のフォルダ「%2」にあるデータベース（%3）")
                       .arg(location->server, location->folder(), location->file.section(QLatin1Char('/'), -1))
                 : QStringLiteral("データベース「%1」").arg(QDir::toNativeSeparators(path));
    return QStringLiteral("%1の同じデータを、ほかの接続（このプログラムのほかのコピーや品質管理プログラムなど）が"
                          "使用したままのため、%2秒待っても処理を続けられませんでした。処理を中止し、"
                          "この処理で書き込もうとした内容は保存していません。ほかのプログラムの処理が終わってから、"
                          "もう一度実行してください。")
               .arg(file)
               .arg(s_lockTimeoutSeconds) +
           QLatin1Char('\n') + error.message();
}

ParameterBlock accountBlock()
{
    ParameterBlock dpb;
    dpb.addBytes(isc_dpb_user_name, dbUserName().toLatin1());
    dpb.addBytes(isc_dpb_password, dbPassword().toLatin1());
    return dpb;
}

} // namespace

// --- status of a client call ---

namespace clientcall {

// A vector starts with the argument type 1 (isc_arg_gds) and then the code. A code of 0 means
// success even when warnings follow it, so those do not count as a failure.
bool failed(const ISC_STATUS *status)
{
    return status[0] == 1 && status[1] != 0;
}

// Goes over the vector twice: first for the numeric codes and system texts the classifying
// functions need, then through fb_interpret for the readable lines. Call it only with a vector
// that failed.
[[noreturn]] void throwStatus(const ISC_STATUS *status)
{
    std::vector<ISC_STATUS> codes;
    std::vector<ISC_STATUS> systemCodes;
    QStringList systemTexts;
    // Each argument is a type followed by its value, so the step is normally two entries. The step
    // must fit the type, or a value would be read as the next type.
    for (const ISC_STATUS *p = status; *p != isc_arg_end;) {
        switch (*p) {
        case isc_arg_gds:
            codes.push_back(p[1]);
            p += 2;
            break;
        case isc_arg_unix:
            systemCodes.push_back(p[1]);
            p += 2;
            break;
        case isc_arg_interpreted:
            systemTexts << decodeStatusText(QByteArray(reinterpret_cast<const char *>(p[1]))).trimmed();
            p += 2;
            break;
        // A counted string takes three entries: type, length and pointer.
        case isc_arg_cstring:
            p += 3;
            break;
        default:
            p += 2;
            break;
        }
    }
    QStringList lines;
    char buffer[1024];
    // fb_interpret moves the pointer it is given, so it gets a copy; status itself is still needed
    // for isc_sqlcode below.
    const ISC_STATUS *cursor = status;
    while (fb_interpret(buffer, sizeof buffer, &cursor) > 0)
        lines << decodeStatusText(QByteArray(buffer));
    // Keeps the message from being empty when the client has no text for the vector.
    if (lines.isEmpty())
        lines << QStringLiteral("Firebird error %1").arg(codes.empty() ? 0 : codes.front());
    throw DatabaseError(lines.join(QLatin1Char('\n')), std::move(codes), int(isc_sqlcode(status)),
                        std::move(systemCodes), std::move(systemTexts));
}

// Builds the plain error first, then replaces only its message where the path helps to explain it.
// Codes, SQL code and system reasons are carried over unchanged, so hasCode and the classifying
// functions give the same answers for both forms.
[[noreturn]] void throwStatus(const ISC_STATUS *status, const QString &path)
{
    try {
        throwStatus(status);
    } catch (const DatabaseError &e) {
        // Tested before the server faults because it applies to local and server files alike.
        if (e.hasCode(isc_lock_timeout))
            throw DatabaseError(lockTimeoutMessage(path, e), e.codes(), e.sqlCode(), e.systemCodes(), e.systemTexts());
        // An error on a local file, or one that is no fault of the server, goes on as it was
        // raised.
        const std::optional<ServerLocation> location = serverLocation(path);
        if (!location || !isServerFault(e))
            throw;
        throw DatabaseError(serverFaultMessage(*location, e), e.codes(), e.sqlCode(), e.systemCodes(), e.systemTexts());
    }
}

void check(const ISC_STATUS *status)
{
    if (failed(status))
        throwStatus(status);
}

void check(const ISC_STATUS *status, const QString &path)
{
    if (failed(status))
        throwStatus(status, path);
}

DbTraceSink *traceSink()
{
    return s_trace;
}

} // namespace clientcall

using clientcall::check;
using clientcall::failed;
using clientcall::throwStatus;

// --- errors, account, trace ---

DatabaseError::DatabaseError(QString message, std::vector<ISC_STATUS> codes, int sqlCode,
                             std::vector<ISC_STATUS> systemCodes, QStringList systemTexts)
    : platform::Error(std::move(message)), m_codes(std::move(codes)), m_sqlCode(sqlCode),
      m_systemCodes(std::move(systemCodes)), m_systemTexts(std::move(systemTexts))
{}

bool DatabaseError::hasCode(ISC_STATUS code) const
{
    return std::find(m_codes.begin(), m_codes.end(), code) != m_codes.end();
}

bool DatabaseError::hasSystemCode(ISC_STATUS code) const
{
    return std::find(m_systemCodes.begin(), m_systemCodes.end(), code) != m_systemCodes.end();
}

// Tells trouble with the server or its login from trouble with the file itself; openFailureOf
// relies on this to say nothing about a file that was never reached.
bool isServerFault(const DatabaseError &error)
{
    // A server being stopped or killed refuses a connection it has begun to accept
    // (isc_connect_reject) before it stops answering at all.
    return isConnectionLost(error) ||
           hasAnyCode(error, {isc_login, isc_network_error, isc_net_connect_err, isc_net_connect_listen_err,
                              isc_net_lookup_err, isc_unavailable, isc_net_init_error, isc_connect_reject});
}

namespace {

// Whether one of the system's reasons a server passed on as text is among these
// wordings (Linux's, and Windows' in English and Japanese; compared without the final
// full stop and without regard to case).
bool saysSystem(const DatabaseError &error, std::initializer_list<const char16_t *> wordings)
{
    // Taken by value because the full stops are cut off the copy: "Access is denied." becomes
    // "Access is denied" and matches. After that the whole text must be equal; a wording inside a
    // longer text does not count.
    for (QString text : error.systemTexts()) {
        while (text.endsWith(QLatin1Char('.')) || text.endsWith(QChar(u'。')))
            text.chop(1);
        for (const char16_t *w : wordings) {
            if (text.compare(QString::fromUtf16(w), Qt::CaseInsensitive) == 0)
                return true;
        }
    }
    return false;
}

// The reason may arrive as a number or only as text, so both are looked at here and in the
// functions below. A path that runs through something that is not a folder (ENOTDIR) counts as not
// found too.
bool saysNotFound(const DatabaseError &error)
{
    return error.hasSystemCode(ENOENT) || error.hasSystemCode(ENOTDIR) ||
           saysSystem(error,
                      {u"No such file or directory", u"Not a directory", u"The system cannot find the file specified",
                       u"The system cannot find the path specified", u"指定されたファイルが見つかりません",
                       u"指定されたパスが見つかりません"});
}

bool saysAccessRefused(const DatabaseError &error)
{
    return error.hasSystemCode(EACCES) || error.hasSystemCode(EPERM) ||
           saysSystem(error, {u"Permission denied", u"Operation not permitted", u"Access is denied",
                              u"アクセスが拒否されました"});
}

bool saysHeld(const DatabaseError &error)
{
    return error.hasSystemCode(EBUSY) || error.hasSystemCode(ETXTBSY) || error.hasSystemCode(EAGAIN) ||
           saysSystem(error,
                      {u"Device or resource busy", u"Text file busy", u"Resource temporarily unavailable",
                       u"The process cannot access the file because it is being used by another process",
                       u"The process cannot access the file because another process has locked a "
                       u"portion of the file",
                       u"プロセスはファイルにアクセスできません。別のプロセスが使用中です",
                       u"プロセスはファイルにアクセスできません。別のプロセスがファイルの一部をロックしています"});
}

bool saysDiskFull(const DatabaseError &error)
{
    return error.hasSystemCode(ENOSPC) ||
           saysSystem(error, {u"No space left on device", u"There is not enough space on the disk", u"The disk is full",
                              u"ディスクに十分な空き領域がありません", u"ディスクがいっぱいです"});
}

bool saysQuotaExceeded(const DatabaseError &error)
{
    return error.hasSystemCode(EDQUOT) || saysSystem(error, {u"Disk quota exceeded"});
}

bool saysReadOnly(const DatabaseError &error)
{
    return error.hasSystemCode(EROFS) || saysSystem(error, {u"Read-only file system", u"The media is write protected",
                                                            u"メディアは書き込み禁止になっています"});
}

bool saysDeviceError(const DatabaseError &error)
{
    return error.hasSystemCode(EIO) ||
           saysSystem(error,
                      {u"Input/output error", u"The request could not be performed because of an I/O device error"});
}

} // namespace

// Both halves are needed: a failed open alone may also mean a refused or held file, and a caller
// that creates missing files must not take those for missing.
bool isFileMissing(const DatabaseError &error)
{
    return error.hasCode(isc_io_open_err) && saysNotFound(error);
}

// The order decides, since a failed open can fit several answers. Missing files and server faults
// are ruled out first, and Other comes last. For example, isc_io_open_err with EACCES gives
// AccessRefused, with EBUSY HeldElsewhere, and with a reason not listed Other.
OpenFailure openFailureOf(const DatabaseError &error)
{
    if (isFileMissing(error) || isServerFault(error))
        return OpenFailure::None;
    if (error.hasCode(isc_bad_db_format) || error.hasCode(isc_wrong_ods) || error.hasCode(isc_db_corrupt) ||
        error.hasCode(isc_io_read_err) || (error.hasCode(isc_io_error) && error.hasCode(isc_random)))
        return OpenFailure::NotADatabase;
    if (error.hasCode(isc_no_priv) ||
        (hasAnyCode(error, {isc_io_open_err, isc_io_access_err}) && saysAccessRefused(error)))
        return OpenFailure::AccessRefused;
    if (error.hasCode(isc_already_opened) || (error.hasCode(isc_io_open_err) && saysHeld(error)))
        return OpenFailure::HeldElsewhere;
    if (hasAnyCode(error, {isc_io_open_err, isc_io_access_err}))
        return OpenFailure::Other;
    return OpenFailure::None;
}

// Only errors carrying isc_io_write_err are judged, so ENOSPC without that code gives None. With
// it, the system's reason picks the answer, and an unrecognised reason gives Other.
WriteFailure writeFailureOf(const DatabaseError &error)
{
    if (!error.hasCode(isc_io_write_err))
        return WriteFailure::None;
    if (saysDiskFull(error))
        return WriteFailure::DiskFull;
    if (saysQuotaExceeded(error))
        return WriteFailure::QuotaExceeded;
    if (saysReadOnly(error))
        return WriteFailure::ReadOnly;
    if (saysAccessRefused(error))
        return WriteFailure::AccessRefused;
    if (saysDeviceError(error))
        return WriteFailure::DeviceError;
    return WriteFailure::Other;
}

QString dbUserName()
{
    return QStringLiteral("SYSDBA");
}

QString dbPassword()
{
    return QStringLiteral("plumbtide");
}

DbTraceSink::~DbTraceSink() = default;

// Returns the former sink so that a caller can put it back; null switches tracing off.
DbTraceSink *setDbTraceSink(DbTraceSink *sink)
{
    DbTraceSink *previous = s_trace;
    s_trace = sink;
    return previous;
}

// --- database ---

namespace {

// Set by the first attachment or creation of the run.
std::atomic<bool> s_attachedBefore = false;

// Kept inside a function so that it is built at first use, whatever the order in which other
// static objects are initialised.
FirstAttachmentNotice &firstAttachmentNotice()
{
    static FirstAttachmentNotice notice;
    return notice;
}

// Announces the first attachment or creation of the run while it lives.
class FirstAttachment {
public:
    FirstAttachment()
    {
        // The exchange lets exactly one caller see false, even with several threads. It comes
        // before the test for a notice, so a first attachment made without a notice uses up the
        // announcement, and a notice set later is not called.
        m_first = !s_attachedBefore.exchange(true) && firstAttachmentNotice();
        if (m_first)
            firstAttachmentNotice()(true);
    }
    ~FirstAttachment()
    {
        // The notice may have been taken away since the constructor ran, so it is tested again.
        if (m_first && firstAttachmentNotice())
            firstAttachmentNotice()(false);
    }
    // A copy would announce the end a second time.
    FirstAttachment(const FirstAttachment &) = delete;
    FirstAttachment &operator=(const FirstAttachment &) = delete;

private:
    bool m_first = false;
};

} // namespace

// Already true while the first attempt is running, and it stays true when that attempt fails.
bool attachedBeforeInThisRun()
{
    return s_attachedBefore;
}

FirstAttachmentNotice setFirstAttachmentNotice(FirstAttachmentNotice notice)
{
    return std::exchange(firstAttachmentNotice(), std::move(notice));
}

// Attaches at once or throws; an object that exists therefore holds an attachment.
Database::Database(const QString &path, Use use) : m_path(path)
{
    // A named object, so the announcement lasts until the constructor ends, by return or by
    // exception.
    const FirstAttachment first;
    if (s_trace)
        s_trace->attached(path);
    ParameterBlock dpb = accountBlock();
    // A connection that only reads does not spend time clearing away old record versions.
    if (use == Use::Reading)
        dpb.addInt(isc_dpb_no_garbage_collect, 1);
    const QByteArray encoded = QFile::encodeName(path);
    ISC_STATUS_ARRAY status;
    // The name length 0 tells the client that the name ends with a zero byte.
    isc_attach_database(status, 0, encoded.constData(), &m_handle, dpb.size(), dpb.data());
    if (failed(status)) {
        m_handle = 0;
        // The destructor does not run when a constructor throws, so the end of the traced
        // attachment has to be reported here.
        if (s_trace)
            s_trace->detached(path);
        throwStatus(status, path);
    }
}

Database::~Database()
{
    if (m_handle) {
        ISC_STATUS_ARRAY status;
        isc_detach_database(status, &m_handle);
        // A successful detachment sets the handle to zero; one that is still set means the engine
        // kept the attachment.
        if (failed(status) && m_handle) {
            // A transaction whose rollback failed (a full disk) keeps the engine from
            // detaching: the attachment is cut instead, which makes the engine (or the
            // server) roll back what it still holds, so no lock of it is left behind.
            fb_cancel_operation(status, &m_handle, fb_cancel_abort);
            isc_detach_database(status, &m_handle);
            m_handle = 0;
        }
    }
    if (s_trace)
        s_trace->detached(m_path);
}

// Creates the file and detaches again, so using it takes a Database of its own. The sink is told
// of a creation only, without a matching detached call.
void Database::create(const QString &path, int pageSize, const QString &defaultCharacterSet)
{
    const FirstAttachment first;
    if (s_trace)
        s_trace->created(path);
    ParameterBlock dpb = accountBlock();
    dpb.addInt(isc_dpb_page_size, pageSize);
    dpb.addBytes(isc_dpb_set_db_charset, defaultCharacterSet.toLatin1());
    dpb.addInt(isc_dpb_sql_dialect, SQL_DIALECT_V6);
    const QByteArray encoded = QFile::encodeName(path);
    ISC_STATUS_ARRAY status;
    isc_db_handle handle = 0;
    isc_create_database(status, 0, encoded.constData(), &handle, dpb.size(), dpb.data(), 0);
    // Must come before the detachment, which overwrites the status and would hide the failed
    // creation.
    check(status, path);
    isc_detach_database(status, &handle);
    if (failed(status) && handle) {
        // Not left attached: cut off as a refused detachment is (~Database).
        ISC_STATUS_ARRAY cut;
        // Uses a status array of its own, so that the check below still sees why the first
        // detachment failed. That error is thrown even when the cut succeeds.
        fb_cancel_operation(cut, &handle, fb_cancel_abort);
        isc_detach_database(cut, &handle);
    }
    check(status, path);
}

// --- transaction ---

Transaction::Transaction(Database &database) : m_database(database) {}

// Work not committed by now is undone. The status is not checked, because a destructor must not
// throw.
Transaction::~Transaction()
{
    if (m_handle) {
        // A rollback that fails leaves the transaction running; the attachment's end
        // then cuts it off (Database).
        ISC_STATUS_ARRAY status;
        isc_rollback_transaction(status, &m_handle);
    }
}

int lockTimeoutSeconds()
{
    return s_lockTimeoutSeconds;
}

// Returns the former value for putting it back; it applies to transactions started afterwards.
int setLockTimeoutSeconds(int seconds)
{
    return std::exchange(s_lockTimeoutSeconds, seconds);
}

// Only noted here and read by start, so it must be called before the first use of the handle. It
// stays in force for later transactions of the same object.
void Transaction::setReadOnly()
{
    m_readOnly = true;
}

// Replaces an earlier list and takes effect at the next start. A list that is not empty also
// changes the waiting: the transaction then fails at once on a conflict.
void Transaction::reserveForWriting(const QStringList &tables)
{
    m_reserved = tables;
}

// Does nothing while a transaction runs, so handle can call it before every statement.
void Transaction::start()
{
    if (m_handle)
        return;
    // The server's defaults (concurrency, wait, read-write), spelled out, with a bound
    // on the wait, plus what was asked for.
    QByteArray tpb;
    // The version byte has to lead the block. Concurrency gives a snapshot: the transaction keeps
    // seeing the data as committed when it started.
    tpb.append(char(isc_tpb_version3));
    tpb.append(char(isc_tpb_concurrency));
    if (m_reserved.isEmpty()) {
        // A statement waits for data another transaction holds at most this long, then
        // fails with isc_lock_timeout (told in Japanese, lockTimeoutMessage).
        tpb.append(char(isc_tpb_wait));
        tpb.append(char(isc_tpb_lock_timeout));
        // The length of the value, then the seconds with the lowest byte first: 10 becomes 0A 00
        // 00 00.
        tpb.append(char(4));
        for (int i = 0; i < 4; ++i)
            tpb.append(char((unsigned(s_lockTimeoutSeconds) >> (8 * i)) & 0xFF));
    } else {
        // A reserving transaction does not wait (the engine's own waiting for a reserved
        // table ends only with its deadlock timeout): its caller's bounded retry waits.
        tpb.append(char(isc_tpb_nowait));
    }
    tpb.append(char(m_readOnly ? isc_tpb_read : isc_tpb_write));
    // Each reservation is the lock type, the length of the name, the name and the sharing mode.
    // Protected lets other transactions read the table but not write to it until this one ends.
    for (const QString &table : m_reserved) {
        const QByteArray name = table.toLatin1();
        tpb.append(char(isc_tpb_lock_write));
        tpb.append(char(name.size()));
        tpb.append(name);
        tpb.append(char(isc_tpb_protected));
    }
    ISC_STATUS_ARRAY status;
    isc_start_transaction(status, &m_handle, 1, m_database.handle(), int(tpb.size()), tpb.constData());
    if (failed(status)) {
        // Leaves nothing for the destructor to roll back, and lets a later start try again.
        m_handle = 0;
        throwStatus(status, m_database.path());
    }
}

// Without a running transaction there is nothing to do. When the commit fails, the exception
// leaves the handle set, so the caller can still roll back, or the destructor does.
void Transaction::commit()
{
    if (!m_handle)
        return;
    ISC_STATUS_ARRAY status;
    isc_commit_transaction(status, &m_handle);
    check(status, m_database.path());
    m_handle = 0;
}

// Unlike the destructor, this reports a failure; the handle then stays set and the destructor
// tries once more.
void Transaction::rollback()
{
    if (!m_handle)
        return;
    ISC_STATUS_ARRAY status;
    isc_rollback_transaction(status, &m_handle);
    check(status, m_database.path());
    m_handle = 0;
}

// Starts the transaction on demand. After a commit or rollback, the next call begins a new one
// with the same read-only setting and reservations.
isc_tr_handle *Transaction::handle()
{
    start();
    return &m_handle;
}

// --- texts of code page 932 ---

QString decodeCp932Lenient(QByteArrayView bytes)
{
    // The whole text is tried first; only when the strict decoder refuses it is the slower way
    // below needed, which saves every readable character.
    try {
        return platform::decodeCp932(bytes);
    } catch (const platform::Error &) {
    }
    // Character by character: a lead byte takes the byte after it.
    QString out;
    qsizetype i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        // The lead bytes of two-byte characters. 0xA0 to 0xDF between the two ranges, which
        // includes the half-width katakana, count as single bytes.
        const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        // A lead byte at the very end has no partner and is taken alone, so the slice never
        // reaches past the text.
        const qsizetype len = lead && i + 1 < bytes.size() ? 2 : 1;
        try {
            const QString piece = platform::decodeCp932(bytes.sliced(i, len));
            // An empty result also becomes a replacement character, so no bytes vanish unnoticed.
            out += piece.isEmpty() ? QString(QChar::ReplacementCharacter) : piece;
        } catch (const platform::Error &) {
            out += QChar::ReplacementCharacter;
        }
        // Moves on by the same length after a failure, so a bad pair gives one replacement
        // character, not two.
        i += len;
    }
    return out;
}

// Shortens without splitting a two-byte character, so the result may be a byte shorter than
// allowed. With the bytes 82 A0 82 A2 and a limit of 3, the first pair fits, the second would end
// at 4, and two bytes are returned.
QByteArray cutCp932(const QByteArray &bytes, qsizetype maxBytes)
{
    if (bytes.size() <= maxBytes)
        return bytes;
    qsizetype end = 0;
    // Has to walk from the start: the second byte of a pair can have the value of a lead byte or
    // of a plain letter, so looking only at the cutting point would not tell where a character
    // begins.
    while (end < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[end]);
        const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        const qsizetype len = lead ? 2 : 1;
        if (end + len > maxBytes)
            break;
        end += len;
    }
    return bytes.left(end);
}

} // namespace zv::qclink
