#pragma once

#include "fuzzenv.h"

#include "qclink/dbconnection.h"
#include "qclink/fbclient.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>

#include <cstring>
#include <functional>
#include <optional>

// What the targets that fill a database file share: a folder for the file that outlives
// the inputs (a database is created once per process, and each input replaces its rows),
// statements run on a connection of their own, and the reading of rows from the input.
namespace zv::fuzz {

// A folder `name` beside the data folder, so that starting an input does not remove it.
inline QString lastingFolder(const QString &name)
{
    const QString folder = QFileInfo(settingsFile()).absolutePath() + QLatin1Char('/') + name;
    QDir().mkpath(folder);
    return folder;
}

// Runs the statements, each on its own, on one connection, and commits.
inline void runStatements(const QString &path, const QStringList &statements)
{
    auto c = qclink::OpenDbConnection(path);
    for (const QString &sql : statements) {
        c->query.SQL = QStringList{sql};
        c->query.execute();
    }
    qclink::FreeDbConnection(c);
}

// The input as the fields of rows; past its end every field reads empty or 0.
class RowBytes {
public:
    RowBytes(const uint8_t *data, size_t size) : m_data(data), m_size(size) {}
    bool atEnd() const { return m_at >= m_size; }
    int byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    // A length of one byte (or two, little-endian) and that many bytes; a length of all
    // ones is NULL.
    std::optional<QByteArray> bytes(int lengthBytes = 1)
    {
        const int length = lengthBytes == 1 ? byte() : byte() | byte() << 8;
        if (length == (lengthBytes == 1 ? 0xFF : 0xFFFF))
            return std::nullopt;
        const size_t n = std::min(static_cast<size_t>(length), m_size - std::min(m_at, m_size));
        QByteArray out(reinterpret_cast<const char *>(m_data) + m_at, static_cast<qsizetype>(n));
        m_at += n;
        return out;
    }
    // Eight bytes as a little-endian double (any value, NaN and infinities included).
    double rawDouble()
    {
        unsigned char b[8] = {};
        for (unsigned char &c : b)
            c = static_cast<unsigned char>(byte());
        return qFromLittleEndian<double>(b);
    }

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_at = 0;
};

// Binds a parameter as text bytes (code page 932 as the other program wrote them, sent
// unchanged), or NULL.
inline void bindTextBytes(qclink::Query &q, const QString &name, const std::optional<QByteArray> &value)
{
    value ? q.setBytes(name, *value) : q.setNull(name);
}

// Runs `row` for each row of the input (at most maxRows), which sets the statement and its
// parameters of one row, executes each and commits them together.  False, the reason
// said as a refusal, when the database took a row not (a value its column cannot hold):
// the input says nothing then.
inline bool insertRows(const QString &path, RowBytes &in, int maxRows, const std::function<void(qclink::Query &)> &row)
{
    try {
        auto c = qclink::OpenDbConnection(path);
        for (int i = 0; i < maxRows && !in.atEnd(); ++i) {
            c->query.clearParams();
            row(c->query);
            c->query.execute();
        }
        qclink::FreeDbConnection(c);
    } catch (const qclink::DatabaseError &e) {
        refused(e.message());
        return false;
    }
    return true;
}

} // namespace zv::fuzz
