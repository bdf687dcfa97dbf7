/*
 * Converts a remark between tab-ended text and a list of lines; a list whose lines hold no tab
 * comes back unchanged from a round trip.
 */
#include "labtests/remarklines.h"

namespace zv::labtests {

QStringList RemarkToLines(const QString &remark)
{
    QStringList lines;
    qsizetype from = 0;
    // A tab at the very end leaves from equal to the size, so no extra empty line follows.
    while (from < remark.size()) {
        const qsizetype tab = remark.indexOf(QLatin1Char('\t'), from);
        if (tab < 0) {
            lines.append(QString());
            break;
        }
        lines.append(remark.mid(from, tab - from));
        from = tab + 1;
    }
    return lines;
}

QString LinesToRemark(const QStringList &lines)
{
    QString remark;
    for (const QString &line : lines)
        remark += line + QLatin1Char('\t');
    return remark;
}

} // namespace zv::labtests
