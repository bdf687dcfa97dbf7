#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace zv::document {

// Repairs a design file of an older version whose element names were written with
// full-width digits and Latin letters ("Ｋ１" for "K1"), so that the names the reader
// looks for are found.  Inside the start and end tags of elements, full-width digits
// (U+FF10 to U+FF19) and Latin letters (U+FF21 to U+FF3A, U+FF41 to U+FF5A) become
// their ASCII characters; element text, attribute values, comments, CDATA sections and
// processing instructions are never changed.
//
// The file is read as lines of text (a byte-order mark names UTF-8 or UTF-16, a file
// without one is code page 932).  Only when something was repaired is it written back,
// atomically, in the encoding it was read in, every line followed by CR LF, so no
// character of the file is lost and its declaration still names its encoding.  UTF-16
// without a byte-order mark, which the XML reader recognises by its NUL bytes but which
// would read here as code page nonsense, is left alone.
//
// Returns true when the file was rewritten.  Throws platform::Error when the file
// cannot be read or written, or its bytes are not in its encoding.
bool CheckData(const QString &filePath);

// The repair in memory: the bytes CheckData would write, or nothing when the file needs
// no repair.  The file is not touched, so a reader can check that the repaired text
// loads before the file is replaced.  Throws platform::Error as CheckData does.
std::optional<QByteArray> RepairedDesignFile(const QString &filePath);

} // namespace zv::document
