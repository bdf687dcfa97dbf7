/*
 * Runs SQL statements on a Firebird attachment and converts values between the program's types and
 * the client's buffers. open() and execute() share one path: close the old cursor, prepare the
 * text again if it changed, then bind the named values and execute. open() goes on to fetch the
 * first row into buffers that the prepared statement points at, and next() overwrites these in
 * place, so a value has to be read before moving on. The column readers check position and NULL
 * first, then interpret the buffer by the column's type. The functions at the end turn named
 * parameters into "?" and convert timestamps for both directions.
 */
#include "qclink/fbclient.h"

#include "qclink/fbstatus.h"

#include "platform/codepage.h"
#include "platform/numberformat.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace zv::qclink {

using clientcall::check;
using clientcall::failed;
using clientcall::throwStatus;

namespace {

// 1899-12-30, the program's day 0, in the client's day count (days since 1858-11-17).
constexpr int kDayZeroInFb = 15018;
// 86400 seconds of 10000 units each, so a day has 864,000,000 units. It is a double, so the
// conversions below multiply and divide without integer overflow.
constexpr double kTimeUnitsPerDay = 86400.0 * ISC_TIME_SECONDS_PRECISION;

// Character sets as the server numbers them.
constexpr short kCharsetNone = 0;
constexpr short kCharsetOctets = 1;
constexpr short kCharsetUnicodeFss = 3;
constexpr short kCharsetUtf8 = 4;

// The descriptor comes from calloc, so it has to go back through free and not delete.
struct XsqldaDeleter {
    void operator()(XSQLDA *p) const { std::free(p); }
};
using XsqldaPtr = std::unique_ptr<XSQLDA, XsqldaDeleter>;

// Allocates a zeroed descriptor with room for count variables. At least one is allotted even for
// count 0, and sqln tells the client how many fit, which it compares with the number it finds
// (sqld).
XsqldaPtr newXsqlda(int count)
{
    count = std::max(count, 1);
    auto *p = static_cast<XSQLDA *>(std::calloc(1, XSQLDA_LENGTH(count)));
    if (!p)
        throw std::bad_alloc();
    p->version = SQLDA_VERSION1;
    p->sqln = short(count);
    return XsqldaPtr(p);
}

// Closes a BLOB handle that is still open when a read or write is abandoned.
class BlobHandle {
public:
    ~BlobHandle()
    {
        // Reached with an open handle only when close() did not complete, for example when an
        // exception leaves the scope between two segments. Cancelling discards a half-written
        // BLOB, and its status is ignored because a destructor must not throw.
        if (handle) {
            ISC_STATUS_ARRAY status;
            isc_cancel_blob(status, &handle);
        }
    }
    void close()
    {
        ISC_STATUS_ARRAY status;
        isc_close_blob(status, &handle);
        check(status);
        // Not reached when check() throws, so the destructor still sees the handle and cancels it.
        handle = 0;
    }
    isc_blob_handle handle = 0;
};

// Returns 1 for n of 0 or less. The result fits qint64 up to n = 18.
qint64 powerOfTen(int n)
{
    qint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// Writes an integer with its decimal scale as text without going through floating point, so no
// digit is lost. The value 1250 with scale -2 becomes "12.50", and -5 with scale -2 becomes
// "-0.05": the fraction is padded to two digits and the sign is put in front separately, as the
// whole part 0 cannot carry it.
QString scaledText(qint64 value, int scale)
{
    if (scale >= 0)
        return QString::number(value * powerOfTen(scale));
    const qint64 unit = powerOfTen(-scale);
    const bool negative = value < 0;
    // Negated as unsigned, because the smallest qint64 has no positive counterpart and negating it
    // as signed would overflow.
    const quint64 magnitude = negative ? quint64(0) - quint64(value) : quint64(value);
    QString fraction = QString::number(magnitude % quint64(unit)).rightJustified(-scale, QLatin1Char('0'));
    return (negative ? QStringLiteral("-") : QString()) + QString::number(magnitude / quint64(unit)) +
           QLatin1Char('.') + fraction;
}

// The unscaled value of an integer column's buffer.
qint64 rawInteger(short type, const char *data)
{
    if (type == SQL_SHORT) {
        short s = 0;
        std::memcpy(&s, data, sizeof s);
        return s;
    }
    if (type == SQL_LONG) {
        ISC_LONG l = 0;
        std::memcpy(&l, data, sizeof l);
        return l;
    }
    // Any type other than the two above is read as eight bytes. prepare() makes each column buffer
    // at least that long, and memcpy is used so that the buffer needs no particular alignment.
    qint64 v = 0;
    std::memcpy(&v, data, sizeof v);
    return v;
}

} // namespace

// --- query ---

struct Query::Column {
    QString name;
    short type = 0; // without the nullable bit
    // For text columns the low byte is the character set number; text() chooses the decoding by
    // it.
    short subtype = 0;
    // The power of ten the stored integer is multiplied by: -2 means two digits after the point.
    short scale = 0;
    // The declared size in bytes, without the two-byte length prefix of a VARYING value.
    short length = 0;
};

// The row buffers of a prepared statement. The descriptor holds raw pointers into data and
// nullFlags, so neither vector may be resized, nor an array in data replaced, while the descriptor
// is in use.
struct Query::Buffers {
    XsqldaPtr out;
    std::vector<Column> columns;
    std::vector<QByteArray> data;
    std::vector<short> nullFlags;
};

// Both objects are kept by reference and have to outlive the query.
Query::Query(Database &database, Transaction &transaction) : m_database(database), m_transaction(transaction) {}

Query::~Query()
{
    freeStatement();
}

// Names are compared without letter case, so setting "a" replaces the value of "A", whatever type
// it had. A name that the SQL does not contain is accepted and simply not used.
void Query::setValue(const QString &name, Value value)
{
    for (auto &entry : m_values) {
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0) {
            entry.second = std::move(value);
            return;
        }
    }
    m_values.append({name, std::move(value)});
}

void Query::setText(const QString &name, const QString &value)
{
    // Encoded here and not at execution, so from now on the value is the same kind as one from
    // setBytes().
    setValue(name, platform::encodeCp932(value));
}

void Query::setBytes(const QString &name, const QByteArray &value)
{
    setValue(name, value);
}

void Query::setInteger(const QString &name, qint64 value)
{
    setValue(name, value);
}

void Query::setDateTime(const QString &name, platform::DateTime value)
{
    setValue(name, value);
}

void Query::setBlob(const QString &name, const QByteArray &value)
{
    // Wrapped so that the variant can tell BLOB content from text, as both are byte arrays.
    setValue(name, Blob{value});
}

void Query::setNull(const QString &name)
{
    setValue(name, Null{});
}

void Query::clearParams()
{
    m_values.clear();
}

// Drops the statement and all that was derived from it, so the next prepare() starts afresh.
// Parameter values and the SQL list stay. The status is ignored, since the destructor runs this
// too.
void Query::freeStatement()
{
    if (m_statement) {
        ISC_STATUS_ARRAY status;
        isc_dsql_free_statement(status, &m_statement, DSQL_drop);
        m_statement = 0;
    }
    m_buffers.reset();
    m_preparedSql.clear();
    m_paramOrder.clear();
    m_active = false;
    m_eof = true;
}

void Query::prepare()
{
    // The same text run again with other values keeps its statement and buffers, which saves the
    // server a new prepare. The comparison is line by line on the list, before parameters are
    // replaced.
    if (m_statement && m_preparedSql == SQL)
        return;
    freeStatement();

    const PreparedText text = replaceNamedParameters(SQL.join(QLatin1Char('\n')));
    const QByteArray encoded = platform::encodeCp932(text.sql);
    ISC_STATUS_ARRAY status;
    isc_dsql_allocate_statement(status, m_database.handle(), &m_statement);
    if (failed(status)) {
        m_statement = 0;
        throwStatus(status, m_database.path());
    }
    // The number of columns is not known yet, so one is allotted first. When the statement has
    // more, sqld reports how many, and a descriptor of the right size is filled by a second call.
    XsqldaPtr out = newXsqlda(1);
    isc_dsql_prepare(status, m_transaction.handle(), &m_statement, 0, encoded.constData(), SQL_DIALECT_V6, out.get());
    check(status, m_database.path());
    if (out->sqld > out->sqln) {
        out = newXsqlda(out->sqld);
        isc_dsql_describe(status, &m_statement, SQL_DIALECT_V6, out.get());
        check(status, m_database.path());
    }

    auto buffers = std::make_unique<Buffers>();
    const int n = out->sqld;
    buffers->columns.resize(size_t(n));
    buffers->data.resize(size_t(n));
    buffers->nullFlags.assign(size_t(n), 0);
    for (int i = 0; i < n; ++i) {
        XSQLVAR &var = out->sqlvar[i];
        Column &c = buffers->columns[size_t(i)];
        c.name = QString::fromUtf8(var.aliasname, var.aliasname_length);
        c.type = short(var.sqltype & ~1);
        c.subtype = var.sqlsubtype;
        c.scale = var.sqlscale;
        c.length = var.sqllen;
        // A VARYING value arrives as a two-byte length followed by up to sqllen bytes: a VARCHAR
        // of 20 bytes needs 22.
        const qsizetype bytes = c.type == SQL_VARYING ? qsizetype(var.sqllen) + 2 : qsizetype(var.sqllen);
        buffers->data[size_t(i)] = QByteArray(std::max<qsizetype>(bytes, 8), '\0');
        var.sqldata = buffers->data[size_t(i)].data();
        // The low bit marks the column as nullable, which makes the client report NULL through
        // sqlind. It is set for all columns so that isNull() can rely on the flag.
        var.sqltype = short(var.sqltype | 1);
        var.sqlind = &buffers->nullFlags[size_t(i)];
    }
    buffers->out = std::move(out);
    // Moving the pointer leaves the vectors where they are on the heap, so the addresses stored in
    // the descriptor remain valid.
    m_buffers = std::move(buffers);
    m_paramOrder = text.names;
    // Set last: if a call above throws, the list is still empty from freeStatement(), and a
    // non-empty text is prepared anew next time.
    m_preparedSql = SQL;
}

// Sends the current values with the prepared statement. The server's description of the parameters
// is taken first, then each one is overwritten with the type actually supplied, leaving the
// conversion to the column's type to the server.
void Query::bindAndExecute()
{
    // Recorded before execution, with the parameter names still in the text, so a statement that
    // fails at execution is traced as well.
    if (DbTraceSink *trace = clientcall::traceSink())
        trace->statement(SQL.join(QLatin1Char('\n')));

    const int count = int(m_paramOrder.size());
    XsqldaPtr in = newXsqlda(count);
    ISC_STATUS_ARRAY status;
    if (count > 0) {
        isc_dsql_describe_bind(status, &m_statement, SQL_DIALECT_V6, in.get());
        check(status, m_database.path());
    }
    const int described = count > 0 ? std::min<int>(in->sqld, count) : 0;

    // Everything the parameters point to lives until the statement has run.
    std::vector<QByteArray> storage(size_t(std::max(described, 1)));
    std::vector<short> nullFlags(size_t(std::max(described, 1)), 0);
    // One round per "?", not per name: a name that occurs twice is looked up and sent twice, each
    // time with its own storage.
    for (int i = 0; i < described; ++i) {
        XSQLVAR &var = in->sqlvar[i];
        const short describedType = short(var.sqltype & ~1);
        const QString &name = m_paramOrder[i];
        const Value *value = nullptr;
        for (const auto &entry : std::as_const(m_values)) {
            if (entry.first.compare(name, Qt::CaseInsensitive) == 0) {
                value = &entry.second;
                break;
            }
        }
        QByteArray &data = storage[size_t(i)];
        var.sqlind = &nullFlags[size_t(i)];
        if (!value || std::holds_alternative<Null>(*value)) {
            // An indicator of -1 means NULL. The described type is kept, and the buffer is only
            // filler of sufficient size.
            nullFlags[size_t(i)] = -1;
            data = QByteArray(std::max<qsizetype>(var.sqllen, 8) + 2, '\0');
            var.sqltype = short(var.sqltype | 1);
        } else if (const auto *text = std::get_if<QByteArray>(value)) {
            // sqllen is a signed 16-bit field, so a longer text would wrap to a wrong length.
            if (text->size() > 32767)
                throw DatabaseError(QStringLiteral("パラメータ %1 の文字列が長すぎます。").arg(name), {}, 0);
            data = *text;
            data.detach();
            // Gives the pointer a real byte to refer to. sqllen below still takes the original
            // size 0, so an empty text is sent as empty and not as NULL.
            if (data.isEmpty())
                data = QByteArray(1, '\0');
            var.sqltype = SQL_TEXT | 1;
            // A text parameter keeps the character set the server described. For a number or date
            // parameter the described subtype is no character set, so it is replaced before the
            // value goes out as text.
            if (describedType != SQL_TEXT && describedType != SQL_VARYING)
                var.sqlsubtype = kCharsetNone;
            var.sqllen = short(text->size());
        } else if (const auto *number = std::get_if<qint64>(value)) {
            data = QByteArray(reinterpret_cast<const char *>(number), sizeof(qint64));
            var.sqltype = SQL_INT64 | 1;
            // The value is sent as a whole number: 5 for a column with two decimals means 5, not
            // 0.05.
            var.sqlscale = 0;
            var.sqlsubtype = 0;
            var.sqllen = sizeof(ISC_INT64);
        } else if (const auto *date = std::get_if<platform::DateTime>(value)) {
            const FbTimestamp ts = toFbTimestamp(*date);
            ISC_TIMESTAMP raw;
            raw.timestamp_date = ts.date;
            raw.timestamp_time = ts.time;
            data = QByteArray(reinterpret_cast<const char *>(&raw), sizeof raw);
            var.sqltype = SQL_TIMESTAMP | 1;
            var.sqlscale = 0;
            var.sqllen = sizeof(ISC_TIMESTAMP);
        } else if (const auto *blob = std::get_if<Blob>(value)) {
            // BLOB content goes to the server ahead of the statement, in the same transaction; the
            // statement then carries only the id. Empty content writes no segment but still yields
            // a BLOB, not NULL.
            ISC_QUAD id{};
            BlobHandle handle;
            isc_create_blob2(status, m_database.handle(), m_transaction.handle(), &handle.handle, &id, 0, nullptr);
            check(status, m_database.path());
            // A segment length is an unsigned 16-bit number, so longer content is split: 70000
            // bytes go out as 32768, 32768 and 4464.
            constexpr qsizetype kSegment = 32768;
            for (qsizetype offset = 0; offset < blob->data.size(); offset += kSegment) {
                const qsizetype len = std::min(kSegment, blob->data.size() - offset);
                isc_put_segment(status, &handle.handle, static_cast<unsigned short>(len),
                                blob->data.constData() + offset);
                check(status, m_database.path());
            }
            handle.close();
            data = QByteArray(reinterpret_cast<const char *>(&id), sizeof id);
            var.sqltype = SQL_BLOB | 1;
            var.sqlsubtype = 0;
            var.sqlscale = 0;
            var.sqllen = sizeof(ISC_QUAD);
        }
        var.sqldata = data.data();
    }

    isc_dsql_execute(status, m_transaction.handle(), &m_statement, SQL_DIALECT_V6, count > 0 ? in.get() : nullptr);
    check(status, m_database.path());
}

void Query::fetch()
{
    ISC_STATUS_ARRAY status;
    const ISC_STATUS rc = isc_dsql_fetch(status, &m_statement, SQL_DIALECT_V6, m_buffers->out.get());
    // The client returns 100 when no row is left, which is not an error and so is told apart
    // before check().
    if (rc == 100) {
        m_eof = true;
        return;
    }
    check(status, m_database.path());
    m_eof = false;
}

void Query::open()
{
    close();
    prepare();
    bindAndExecute();
    // A statement without result columns has no cursor to fetch from; it has run, and the query
    // reports eof().
    if (m_buffers->columns.empty()) {
        m_eof = true;
        return;
    }
    m_active = true;
    fetch();
}

void Query::execute()
{
    close();
    prepare();
    bindAndExecute();
    // A statement that returns columns is marked active just so that close() ends its cursor,
    // unread, and the statement can run again.
    if (!m_buffers->columns.empty()) {
        m_active = true;
        close();
    }
}

// Ends the cursor but keeps the statement and column descriptions, so columnCount() and
// columnIndex() still work while the values read as NULL.
void Query::close()
{
    if (m_active && m_statement) {
        ISC_STATUS_ARRAY status;
        isc_dsql_free_statement(status, &m_statement, DSQL_close);
        // Cleared before the check, so a close that failed is not attempted a second time.
        m_active = false;
        check(status, m_database.path());
    }
    m_active = false;
    m_eof = true;
}

void Query::next()
{
    if (!m_active || m_eof)
        return;
    fetch();
}

int Query::columnCount() const
{
    return m_buffers ? int(m_buffers->columns.size()) : 0;
}

QString Query::columnName(int column) const
{
    return this->column(column).name;
}

int Query::columnIndex(const QString &name) const
{
    if (m_buffers) {
        for (size_t i = 0; i < m_buffers->columns.size(); ++i) {
            if (m_buffers->columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
                return int(i);
        }
    }
    throw DatabaseError(QStringLiteral("列 %1 がありません。").arg(name), {}, 0);
}

const Query::Column &Query::column(int index) const
{
    if (!m_buffers || index < 0 || size_t(index) >= m_buffers->columns.size())
        throw DatabaseError(QStringLiteral("列番号 %1 は範囲外です。").arg(index), {}, 0);
    return m_buffers->columns[size_t(index)];
}

bool Query::isNull(int column) const
{
    // Called for its range check alone: a wrong position throws even when there is no current row.
    this->column(column);
    // Without a current row the buffers may hold leftovers of an earlier one, so everything counts
    // as NULL then.
    return !m_active || m_eof || m_buffers->nullFlags[size_t(column)] < 0;
}

// bytes(), text() and blob() call one another, each for the types another one handles: bytes()
// passes BLOBs to blob() and numbers and dates to text(), while blob() passes all but BLOBs back
// here. A change to one switch must not send a type round in a circle.
QByteArray Query::bytes(int column) const
{
    const Column &c = this->column(column);
    if (isNull(column))
        return QByteArray();
    const char *data = m_buffers->data[size_t(column)].constData();
    switch (c.type) {
    case SQL_TEXT:
        return QByteArray(data, c.length);
    case SQL_VARYING: {
        short len = 0;
        std::memcpy(&len, data, sizeof len);
        // The length prefix is held within the declared size, so the copy cannot run past the
        // buffer.
        return QByteArray(data + 2, std::clamp<int>(len, 0, c.length));
    }
    case SQL_BLOB:
        return blob(column);
    default:
        return text(column).toLatin1();
    }
}

QString Query::text(int column) const
{
    const Column &c = this->column(column);
    if (isNull(column))
        return QString();
    const char *data = m_buffers->data[size_t(column)].constData();
    switch (c.type) {
    case SQL_TEXT:
    case SQL_VARYING: {
        const QByteArray raw = bytes(column);
        // The upper byte of the subtype is the collation and has to be masked off before
        // comparing.
        const short charset = short(c.subtype & 0xFF);
        if (charset == kCharsetUnicodeFss || charset == kCharsetUtf8)
            return QString::fromUtf8(raw);
        if (charset == kCharsetOctets)
            return QString::fromLatin1(raw);
        return decodeCp932Lenient(raw);
    }
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        return scaledText(rawInteger(c.type, data), c.scale);
    case SQL_FLOAT: {
        float f = 0;
        std::memcpy(&f, data, sizeof f);
        return platform::FormatFloat(QString(), double(f));
    }
    case SQL_DOUBLE: {
        double d = 0;
        std::memcpy(&d, data, sizeof d);
        return platform::FormatFloat(QString(), d);
    }
    case SQL_TIMESTAMP:
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIME: {
        const platform::DateTime value = dateTime(column);
        // A time column has no day of its own, so only its clock time is written.
        QString out = c.type == SQL_TYPE_TIME ? QString() : platform::formatDate(QStringLiteral("yyyy/mm/dd"), value);
        const double fraction = std::fabs(value - std::trunc(value));
        if (c.type != SQL_TYPE_DATE && fraction > 0) {
            // Rounded to whole seconds: a fraction of 0.25 gives 21600 and is written "6:00:00",
            // the hour without a leading zero. A timestamp at exactly midnight shows its date
            // alone.
            const int seconds = int(std::lround(fraction * 86400.0)) % 86400;
            const QString time = QStringLiteral("%1:%2:%3")
                                     .arg(seconds / 3600)
                                     .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
                                     .arg(seconds % 60, 2, 10, QLatin1Char('0'));
            out = out.isEmpty() ? time : out + QLatin1Char(' ') + time;
        }
        return out;
    }
    case SQL_BLOB:
        return decodeCp932Lenient(blob(column));
    case SQL_BOOLEAN:
        return data[0] ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return QString();
    }
}

qint64 Query::integer(int column) const
{
    const Column &c = this->column(column);
    if (isNull(column))
        return 0;
    const char *data = m_buffers->data[size_t(column)].constData();
    qint64 v = 0;
    switch (c.type) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        v = rawInteger(c.type, data);
        break;
    case SQL_FLOAT: {
        float f = 0;
        std::memcpy(&f, data, sizeof f);
        // NaN and infinity have no integer form and llround would give an unspecified result, so
        // they become 0. Other values are rounded, unlike scaled integers, whose decimals are cut
        // off below.
        return std::isfinite(f) ? qint64(std::llround(f)) : 0;
    }
    case SQL_DOUBLE: {
        double d = 0;
        std::memcpy(&d, data, sizeof d);
        return std::isfinite(d) ? qint64(std::llround(d)) : 0;
    }
    case SQL_TEXT:
    case SQL_VARYING: {
        int parsed = 0;
        return platform::TryStrToInt(text(column), parsed) ? parsed : 0;
    }
    default:
        return 0;
    }
    // Brings the stored integer to its whole value: 1299 with scale -2 becomes 12, and -1299
    // becomes -12, as the division cuts towards zero.
    for (int s = c.scale; s < 0; ++s)
        v /= 10;
    for (int s = 0; s < c.scale; ++s)
        v *= 10;
    return v;
}

platform::DateTime Query::dateTime(int column) const
{
    const Column &c = this->column(column);
    if (isNull(column))
        return 0;
    const char *data = m_buffers->data[size_t(column)].constData();
    FbTimestamp ts;
    switch (c.type) {
    case SQL_TIMESTAMP: {
        ISC_TIMESTAMP raw;
        std::memcpy(&raw, data, sizeof raw);
        ts.date = raw.timestamp_date;
        ts.time = raw.timestamp_time;
        break;
    }
    case SQL_TYPE_DATE: {
        ISC_DATE raw;
        std::memcpy(&raw, data, sizeof raw);
        ts.date = raw;
        break;
    }
    case SQL_TYPE_TIME: {
        ISC_TIME raw;
        std::memcpy(&raw, data, sizeof raw);
        // A time without a date is put on the program's day 0, so the result is just the fraction:
        // 06:00 gives 0.25.
        ts.date = kDayZeroInFb;
        ts.time = raw;
        break;
    }
    default:
        return 0;
    }
    return fromFbTimestamp(ts);
}

QByteArray Query::blob(int column, qsizetype maxBytes) const
{
    const Column &c = this->column(column);
    if (isNull(column))
        return QByteArray();
    if (c.type != SQL_BLOB) {
        const QByteArray raw = bytes(column);
        return maxBytes < 0 ? raw : raw.left(maxBytes);
    }
    // The row holds only the id of the BLOB; the content is fetched from the server on each call.
    ISC_QUAD id;
    std::memcpy(&id, m_buffers->data[size_t(column)].constData(), sizeof id);
    ISC_STATUS_ARRAY status;
    BlobHandle handle;
    isc_open_blob2(status, m_database.handle(), m_transaction.handle(), &handle.handle, &id, 0, nullptr);
    check(status, m_database.path());
    QByteArray out;
    char buffer[32768];
    // The limit is tested between segments, so the last one may overshoot it and the surplus is
    // cut off after the loop. With a limit of 0 nothing is read.
    while (maxBytes < 0 || out.size() < maxBytes) {
        unsigned short got = 0;
        const ISC_STATUS rc = isc_get_segment(status, &handle.handle, &got, sizeof buffer, buffer);
        if (rc == isc_segstr_eof)
            break;
        // isc_segment says that the segment is larger than the buffer and its rest comes with the
        // next call, so the bytes received are kept like those of a complete segment.
        if (rc != 0 && rc != isc_segment)
            throwStatus(status, m_database.path());
        out.append(buffer, got);
    }
    handle.close();
    if (maxBytes >= 0 && out.size() > maxBytes)
        out.truncate(maxBytes);
    return out;
}

// --- statement text and timestamps ---

PreparedText replaceNamedParameters(const QString &sql)
{
    PreparedText result;
    const qsizetype n = sql.size();
    auto isNameStart = [](QChar c) { return c.isLetter() || c == QLatin1Char('_'); };
    auto isNameChar = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); };
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A doubled quote inside a text ends one part and starts the next at once, so 'it''s'
            // is copied correctly as two pieces. Without a closing quote the rest of the text is
            // copied.
            qsizetype end = sql.indexOf(c, i + 1);
            end = end < 0 ? n : end + 1;
            result.sql += QStringView(sql).mid(i, end - i);
            i = end;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
            // The line break is left for the next round, which copies it as an ordinary character.
            end = end < 0 ? n : end;
            result.sql += QStringView(sql).mid(i, end - i);
            i = end;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            end = end < 0 ? n : end + 2;
            result.sql += QStringView(sql).mid(i, end - i);
            i = end;
        } else if (c == QLatin1Char(':') && i + 1 < n && isNameStart(sql[i + 1])) {
            qsizetype end = i + 1;
            while (end < n && isNameChar(sql[end]))
                ++end;
            result.names << sql.mid(i + 1, end - i - 1);
            result.sql += QLatin1Char('?');
            i = end;
        } else {
            result.sql += c;
            ++i;
        }
    }
    return result;
}

// Splits the value at its whole part, so -1.25 gives day -1 and 0.25 of a day: date 15017 and time
// 216,000,000. NaN and infinity are treated as day 0.
FbTimestamp toFbTimestamp(platform::DateTime value)
{
    if (!std::isfinite(value))
        value = 0;
    const double day = std::trunc(value);
    double units = std::round(std::fabs(value - day) * kTimeUnitsPerDay);
    // A fraction just below 1 can round up to a full day, which is no valid time; it is held at
    // the day's last unit.
    units = std::clamp(units, 0.0, kTimeUnitsPerDay - 1);
    FbTimestamp ts;
    // Limited before the conversion, since a double outside the range of int has no defined
    // result; the bound also leaves room for adding the offset.
    ts.date = int(std::clamp(day, -1.0e9, 1.0e9)) + kDayZeroInFb;
    ts.time = unsigned(units);
    return ts;
}

platform::DateTime fromFbTimestamp(FbTimestamp value)
{
    const double day = double(value.date - kDayZeroInFb);
    const double fraction = double(value.time) / kTimeUnitsPerDay;
    // Before day 0 the fraction is subtracted, as its size is the time of day: date 15017 with
    // 216,000,000 units gives -1 - 0.25 = -1.25.
    return day < 0 ? day - fraction : day + fraction;
}

} // namespace zv::qclink
