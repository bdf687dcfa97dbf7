#pragma once

#include <QString>
#include <QStringList>

namespace zv::labtests {

// A remark is kept in the design as one text in which every line is followed by a tab.
//
// The lines a memo shows for a remark: each piece before a tab is one line; text after
// the last tab is not shown, an empty line stands in its place.  An empty remark shows
// no line.  "a\tb\t" gives "a", "b"; "a\tb" gives "a", ""; "abc" gives "".
QStringList RemarkToLines(const QString &remark);
// Every line followed by one tab; no line gives an empty text.
QString LinesToRemark(const QStringList &lines);

} // namespace zv::labtests
