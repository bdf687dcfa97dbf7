#pragma once

#include <QString>
#include <QStringList>

// Multi-line remarks of the design record: every line, the last included, is followed
// by one tab character, so "a\tb\t" holds the lines "a" and "b".
namespace zv::labtests {

// The lines of a stored remark, as a memo shows them.  Each piece before a tab is one
// line.  Text after the last tab (a remark that was not written by a memo: a legacy
// default held as lines broken by carriage returns, or an edited file) is shown too,
// split at its line breaks, instead of being dropped.  An empty remark has no lines.
QStringList RemarkLines(const QString &remark);

// The stored form of memo lines: each line followed by one tab; no lines give "".
QString RemarkText(const QStringList &lines);

// The lines of a memo's plain text ("\n" between lines); an empty text has no lines.
QStringList MemoLines(const QString &plainText);

} // namespace zv::labtests
