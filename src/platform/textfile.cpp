/*
 * Reads a text file into lines along with the encoding it was found in, and writes lines back in a
 * given encoding. On reading, a byte order mark picks UTF-8 or UTF-16, and bytes without one are
 * decoded as CP932; the text is then cut into lines. On writing, the lines are joined with CR LF,
 * encoded, and handed over as one block of bytes.
 */
#include "platform/textfile.h"

#include "platform/codepage.h"
#include "platform/error.h"
#include "platform/fileio.h"

#include <QStringDecoder>

namespace zv::platform {

namespace {

QString decodeUtf16Text(QByteArrayView bytes, bool bigEndian)
{
    if (bytes.size() % 2 != 0) // cut in the middle of a character
        throw Error(QString());
    // The bytes arrive in a single call, so no state is carried over. The errors thrown here have
    // no text because readTextFile replaces them with one that names the file.
    QStringDecoder decoder(bigEndian ? QStringDecoder::Utf16BE : QStringDecoder::Utf16LE,
                           QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        throw Error(QString());
    return text;
}

// A break at the very end adds no empty line: "a", CR LF, "b", CR LF gives two lines. LF followed
// by CR counts as two breaks, unlike in StringGrid::lines.
QStringList splitLines(const QString &text)
{
    QStringList lines;
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

} // namespace

TextFileContents readTextFile(const QString &path)
{
    // Outside the try block, so a failure to read the file keeps its own error and is not reported
    // as unreadable characters.
    const QByteArray bytes = readFileBytes(path);

    TextFileContents contents;
    QByteArrayView body(bytes);
    QString text;
    try {
        if (body.startsWith("\xEF\xBB\xBF")) {
            contents.encoding = TextEncoding::Utf8;
            QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            text = decoder.decode(body.sliced(3));
            if (decoder.hasError())
                throw Error(QString());
        } else if (body.startsWith("\xFF\xFE")) {
            contents.encoding = TextEncoding::Utf16LE;
            text = decodeUtf16Text(body.sliced(2), false);
        } else if (body.startsWith("\xFE\xFF")) {
            contents.encoding = TextEncoding::Utf16BE;
            text = decodeUtf16Text(body.sliced(2), true);
        } else {
            text = decodeCp932(body);
        }
    } catch (const Error &) {
        throw Error(QStringLiteral("ファイル「%1」に読めない文字があります。").arg(path));
    }
    contents.lines = splitLines(text);
    return contents;
}

QByteArray encodeTextLines(const QStringList &lines, TextEncoding encoding)
{
    QString text;
    qsizetype size = 0;
    for (const QString &line : lines)
        size += line.size() + 2;
    text.reserve(size);
    for (const QString &line : lines) {
        text += line;
        // The last line gets a break too, which splitLines does not turn into an extra line on
        // reading.
        text += u"\r\n";
    }

    QByteArray bytes;
    switch (encoding) {
    case TextEncoding::Cp932:
        bytes = encodeCp932(text, Cp932Unmappable::QuestionMark);
        break;
    case TextEncoding::Utf8:
        // toUtf8 writes no mark, so it is put in front here; without it readTextFile would take
        // the file for CP932.
        bytes = "\xEF\xBB\xBF" + text.toUtf8();
        break;
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE: {
        const bool big = encoding == TextEncoding::Utf16BE;
        QStringEncoder encoder(big ? QStringEncoder::Utf16BE : QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
        bytes = encoder.encode(text);
        break;
    }
    }
    return bytes;
}

void writeTextFile(const QString &path, const QStringList &lines, TextEncoding encoding)
{
    // The encoding is finished before the write starts, so an exception from it leaves the file
    // untouched.
    writeFileAtomically(path, encodeTextLines(lines, encoding));
}

} // namespace zv::platform
