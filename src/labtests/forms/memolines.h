#pragma once

#include "document/remarks.h"

#include <QPlainTextEdit>
#include <QStringList>

namespace zv::labtests::forms {

// A memo's lines: one per line of its text, none for an empty memo.
inline QStringList memoLines(const QPlainTextEdit &memo)
{
    return document::MemoLines(memo.toPlainText());
}

// Shows the lines unless the memo already holds them, so that refreshing a memo while
// the user types keeps the cursor where it is.
inline void setMemoLines(QPlainTextEdit &memo, const QStringList &lines)
{
    if (memoLines(memo) != lines)
        memo.setPlainText(document::MemoPlainText(lines));
}

} // namespace zv::labtests::forms
