#include "document/datapath.h"

#include <QDir>

namespace zv::document {

QString DataPath;

QString withTrailingSeparator(const QString &folder)
{
    if (folder.isEmpty())
        return folder;
    QString path = QDir::fromNativeSeparators(folder);
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

} // namespace zv::document
