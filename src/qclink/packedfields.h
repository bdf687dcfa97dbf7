#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <optional>

// Text fields of the packed records that the quality-control database keeps in its
// BLOB columns.  A text field of capacity n takes n + 1 bytes: a length byte L, then n
// bytes of which the first L are code page 932 text (the others have no meaning).
//
// The records are laid over what an object holds: a stored record that is shorter than
// its layout replaces only the fields it reaches, and the object keeps the rest.  Reading
// never goes past the stored bytes, whatever the length bytes claim.
namespace zv::qclink {

// The text as the field keeps it: code page 932 bytes cut to the capacity without
// splitting a double-byte character.
QByteArray fitCp932(const QString &text, int capacity);
// The same as text: what reading the field back gives.
QString fitText(const QString &text, int capacity);
// The number of characters of code page 932 bytes (a lead byte and the byte after it
// count once), which is how the database counts the length of its text columns.
qsizetype cp932CharacterCount(QByteArrayView bytes);

// Writes text fields one after another into a record of a fixed size (zero bytes after
// each text).
class PackedWriter {
public:
    explicit PackedWriter(qsizetype size) : m_bytes(size, '\0') {}

    void text(const QString &value, int capacity);
    template <std::size_t N> void texts(const std::array<QString, N> &values, int capacity)
    {
        for (const QString &v : values)
            text(v, capacity);
    }

    qsizetype position() const { return m_pos; }
    const QByteArray &bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
    qsizetype m_pos = 0;
};

// Reads the fields of a packed record one after another from stored bytes.
class PackedReader {
public:
    explicit PackedReader(QByteArrayView bytes) : m_bytes(bytes) {}

    // The next field, or nothing when the stored bytes end before its length byte.
    // A length above the capacity is taken as the capacity; a field that the stored
    // bytes end inside keeps the characters that are wholly stored; the text also ends
    // at a zero byte (code page 932 text holds none); bytes that are not code page 932
    // text become U+FFFD.
    std::optional<QString> text(int capacity);
    // The next field into `out`; `out` is left as it was when the field is not stored.
    void text(QString &out, int capacity)
    {
        if (std::optional<QString> t = text(capacity))
            out = *t;
    }
    template <std::size_t N> void texts(std::array<QString, N> &out, int capacity)
    {
        for (QString &t : out)
            text(t, capacity);
    }

    // The next 8-byte IEEE double (a date counting days since 1899-12-30); 0 when it is
    // not finite.  Bytes past the stored ones read as 0.
    double date();
    // The next 4-byte little-endian integer; bytes past the stored ones read as 0.
    qint32 int32();

    qsizetype position() const { return m_pos; }

private:
    unsigned char byteAt(qsizetype i) const
    {
        return i >= 0 && i < m_bytes.size() ? static_cast<unsigned char>(m_bytes[i]) : 0;
    }

    QByteArrayView m_bytes;
    qsizetype m_pos = 0;
};

} // namespace zv::qclink
