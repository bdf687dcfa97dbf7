#pragma once

#include <QString>
#include <QStringList>

// Remarks of the design record between the document and a memo of a form.  The
// record keeps a remark as one text in which every line, the last included, is
// followed by a tab; a memo holds a list of lines.
namespace zv::document {

// The lines of a remark: each piece before a tab is one line.  Text after the last tab
// (a remark that lost its closing tab outside this program, or a legacy text held as
// lines broken by carriage returns) is kept instead of being dropped: it is split at its
// line breaks (CR LF, CR or LF, a final one ending the last line) and its lines follow,
// so that storing the memo again loses nothing.  The empty remark gives no lines.
QStringList RemarkLines(const QString &remark);

// The remark of memo lines: every line followed by one tab; no lines give "".
QString RemarkText(const QStringList &lines);

// Between a memo's lines and the plain text of a multi-line edit box: every line ends
// with a line break, so a trailing line break does not start another line and an
// empty last line survives the way there and back.  CR LF and CR count as LF.
QStringList MemoLines(const QString &plainText);
QString MemoPlainText(const QStringList &lines);

} // namespace zv::document
