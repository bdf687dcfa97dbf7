#pragma once

#include <QString>
#include <QStringList>

namespace zv::platform {

// Plain text files of the program (the simulation settings files, design files read
// as lines for their repair): code page 932 without a byte-order mark, every line
// followed by CR LF.

enum class TextEncoding { Cp932, Utf8, Utf16LE, Utf16BE };

struct TextFileContents {
    QStringList lines;
    // How the file was written: a byte-order mark names UTF-8 or UTF-16, a file
    // without one is code page 932.
    TextEncoding encoding = TextEncoding::Cp932;
};

// The lines of a text file.  A byte-order mark is looked for first; without one the file
// is code page 932.  Lines end at CR LF, LF or CR, and a last line without an ending
// still counts; UTF-16 text is decoded before it is split, never cut at a byte 0x0A.
// Throws Error when the file cannot be read or its bytes are not in its encoding.
TextFileContents readTextFile(const QString &path);

// The bytes writeTextFile writes for `lines`.
QByteArray encodeTextLines(const QStringList &lines, TextEncoding encoding = TextEncoding::Cp932);

// Writes `lines`, each followed by CR LF, through a temporary file renamed into place.
// Code page 932 has no mark and writes "?" for a character it does not hold (after
// mapping the characters Unicode holds twice to the ones code page 932 has); UTF-8 and
// UTF-16 are written with a byte-order mark.  Throws Error when the file cannot be written.
void writeTextFile(const QString &path, const QStringList &lines, TextEncoding encoding = TextEncoding::Cp932);

} // namespace zv::platform
