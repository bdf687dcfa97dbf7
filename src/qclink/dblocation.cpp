#include "qclink/dblocation.h"

#include <QRegularExpression>

namespace zv::qclink {

QString ServerLocation::folder() const
{
    const qsizetype cut = std::max(file.lastIndexOf(QLatin1Char('/')), file.lastIndexOf(QLatin1Char('\\')));
    return cut > 0 ? file.left(cut) : file.left(cut + 1);
}

std::optional<ServerLocation> serverLocation(const QString &path)
{
    // host name or IPv4 address, or an IPv6 address in brackets; an optional "/port"
    // (a number or a service name); then ":" and the file's path on the server.
    static const QRegularExpression syntax(
        QStringLiteral("^((?:[A-Za-z0-9][A-Za-z0-9._-]+|\\[[0-9A-Fa-f:.]+\\])(?:/[A-Za-z0-9_-]+)?):(.+)$"));
    const QRegularExpressionMatch m = syntax.match(path);
    if (!m.hasMatch())
        return std::nullopt;
    return ServerLocation{m.captured(1), m.captured(2)};
}

} // namespace zv::qclink
