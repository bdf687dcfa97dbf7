#pragma once

#include <QPlainTextEdit>
#include <QStringList>

namespace zv::labtests::forms {

// A memo's lines: one per line of its text, none for an empty memo.
inline QStringList memoLines(const QPlainTextEdit &memo)
{
    const QString text = memo.toPlainText();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

inline void setMemoLines(QPlainTextEdit &memo, const QStringList &lines)
{
    if (memoLines(memo) != lines)
        memo.setPlainText(lines.join(QLatin1Char('\n')));
}

} // namespace zv::labtests::forms
