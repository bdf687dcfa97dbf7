#include "document/filestamp.h"

#include "platform/dialogs.h"
#include "platform/modalresult.h"

#include <QCryptographicHash>

namespace zv::document {

QByteArray fingerprint(QByteArrayView content)
{
    return QCryptographicHash::hash(content, QCryptographicHash::Sha256);
}

FileStamp wholeFileStamp(const QString &path, QByteArrayView content)
{
    return FileStamp{path, {{QString(), fingerprint(content)}}};
}

bool partsDiffer(const FileStamp &before, const FileStamp &now, const QStringList &keys)
{
    for (const QString &key : keys)
        if (before.parts.value(key) != now.parts.value(key))
            return true;
    return false;
}

bool saveAskingWhenChanged(const std::function<bool()> &tryWrite, const std::function<void()> &overwrite)
{
    if (tryWrite())
        return true;
    if (platform::askYesNo(QStringLiteral("他で変更されています。上書きしますか？")) != platform::modalresult::Yes)
        return false;
    overwrite();
    return true;
}

} // namespace zv::document
