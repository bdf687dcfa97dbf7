#include "document/remarks.h"

namespace zv::document {

namespace {
const QChar kTab(u'\t');
const QChar kLineFeed(u'\n');
} // namespace

QStringList RemarkLines(const QString &remark)
{
    QStringList lines = remark.split(kTab);
    // A remark written by this program ends with a tab, which leaves an empty last
    // piece.  Anything else after the last tab holds lines of its own: a legacy text
    // broken at line breaks, or one line whose closing tab was lost.
    const QString tail = lines.takeLast();
    lines += MemoLines(tail);
    return lines;
}

QString RemarkText(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + kTab;
    return text;
}

QStringList MemoLines(const QString &plainText)
{
    QString text = plainText;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', kLineFeed);
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(kLineFeed);
    if (text.endsWith(kLineFeed))
        lines.removeLast();
    return lines;
}

QString MemoPlainText(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + kLineFeed;
    return text;
}

} // namespace zv::document
