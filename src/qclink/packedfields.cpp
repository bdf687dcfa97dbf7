/*
 * Reads and writes the packed fields of a record and fits texts to a byte capacity in code page
 * 932. Reader and writer each keep a position that a call moves by the field's full width, so
 * calls must follow the layout.
 */
#include "qclink/packedfields.h"

#include "platform/codepage.h"
#include "qclink/fbclient.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace zv::qclink {

namespace {

bool isLeadByte(char c)
{
    // Plain char may be signed, which would make bytes from 0x80 up negative and fail these
    // ranges.
    const auto b = static_cast<unsigned char>(c);
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// The bytes up to the last character that is wholly there.
qsizetype wholeCharacterBytes(QByteArrayView bytes)
{
    qsizetype i = 0;
    while (i < bytes.size()) {
        const qsizetype len = isLeadByte(bytes[i]) ? 2 : 1;
        if (i + len > bytes.size())
            break;
        i += len;
    }
    return i;
}

} // namespace

QByteArray fitCp932(const QString &text, int capacity)
{
    return cutCp932(platform::encodeCp932(text), capacity);
}

QString fitText(const QString &text, int capacity)
{
    // Gives the text as it would read back once stored: with capacity 3, two double-byte
    // characters come back as one.
    return decodeCp932Lenient(fitCp932(text, capacity));
}

qsizetype cp932CharacterCount(QByteArrayView bytes)
{
    qsizetype count = 0;
    // A lead byte at the very end counts as one character, so 82 A0 41 82 gives 3.
    for (qsizetype i = 0; i < bytes.size(); ++count)
        i += isLeadByte(bytes[i]) && i + 1 < bytes.size() ? 2 : 1;
    return count;
}

void PackedWriter::text(const QString &value, int capacity)
{
    Q_ASSERT(capacity > 0 && capacity <= 255);
    Q_ASSERT(m_pos + capacity + 1 <= m_bytes.size());
    const QByteArray content = fitCp932(value, capacity);
    m_bytes[m_pos] = char(content.size());
    std::copy(content.begin(), content.end(), m_bytes.begin() + m_pos + 1);
    m_pos += capacity + 1;
}

std::optional<QString> PackedReader::text(int capacity)
{
    const qsizetype start = m_pos;
    // Moved before the end test, so that later fields keep their offsets when this one is absent.
    m_pos += capacity + 1;
    if (start >= m_bytes.size())
        return std::nullopt;
    const qsizetype length = std::min<qsizetype>(static_cast<unsigned char>(m_bytes[start]), capacity);
    // With capacity 16, a length byte of 20 counts as 16; if 5 bytes remain after it, 5 are taken.
    const qsizetype stored = std::min(length, m_bytes.size() - (start + 1));
    QByteArray content = m_bytes.sliced(start + 1, stored).toByteArray();
    const qsizetype zero = content.indexOf('\0');
    if (zero >= 0)
        content.truncate(zero);
    else if (stored < length)
        content.truncate(wholeCharacterBytes(content)); // no half character where the bytes end
    return decodeCp932Lenient(content);
}

double PackedReader::date()
{
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
        bits |= std::uint64_t(byteAt(m_pos + i)) << (8 * i);
    m_pos += 8;
    const double value = std::bit_cast<double>(bits);
    return std::isfinite(value) ? value : 0.0;
}

qint32 PackedReader::int32()
{
    // Gathered unsigned so that the top byte can be shifted into the sign bit; FF FF FF FF gives
    // -1.
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
        bits |= std::uint32_t(byteAt(m_pos + i)) << (8 * i);
    m_pos += 4;
    return std::bit_cast<qint32>(bits);
}

} // namespace zv::qclink
