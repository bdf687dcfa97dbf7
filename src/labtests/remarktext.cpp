/*
 * Turns stored remarks into memo lines and back. RemarkLines cuts at tabs and passes each piece
 * through appendBrokenLines, so a line break inside a piece splits it further, while RemarkText
 * only adds the tabs.
 */
#include "labtests/remarktext.h"

namespace zv::labtests {

namespace {

// Appends the lines of a text broken by CR, LF, CR LF or LF CR.
void appendBrokenLines(QStringList &out, const QString &text)
{
    QString line;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            out << line;
            line.clear();
            const qsizetype next = i + 1;
            // A different break character right after this one belongs to the same break: "\r\n"
            // ends one line, "\n\n" ends two.
            if (next < text.size() && text.at(next) != c && (text.at(next) == u'\r' || text.at(next) == u'\n'))
                ++i;
            continue;
        }
        line += c;
    }
    // Appended even when empty, so that nothing between two tabs still counts as a line.
    out << line;
}

} // namespace

QStringList RemarkLines(const QString &remark)
{
    QStringList lines;
    qsizetype from = 0;
    while (from < remark.size()) {
        const qsizetype tab = remark.indexOf(u'\t', from);
        if (tab < 0) {
            appendBrokenLines(lines, remark.mid(from));
            break;
        }
        appendBrokenLines(lines, remark.mid(from, tab - from));
        from = tab + 1;
    }
    return lines;
}

QString RemarkText(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines) {
        text += line;
        text += u'\t';
    }
    return text;
}

QStringList MemoLines(const QString &plainText)
{
    if (plainText.isEmpty())
        return {};
    return plainText.split(u'\n');
}

} // namespace zv::labtests
