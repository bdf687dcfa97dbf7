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

QString changedElsewhereQuestion()
{
    return QStringLiteral("他で変更されています。上書きしますか？");
}

QString changedElsewhereDeleteQuestion()
{
    return QStringLiteral("他で変更されています。削除しますか？");
}

QString nameTakenQuestion(const QString &name)
{
    return QStringLiteral("「%1」はすでにあります。置き換えますか？").arg(name);
}

bool saveAskingWhenChanged(const std::function<bool()> &tryWrite, const std::function<void()> &overwrite,
                           const QString &question)
{
    if (tryWrite())
        return true;
    if (platform::askYesNo(question) != platform::modalresult::Yes)
        return false;
    overwrite();
    return true;
}

} // namespace zv::document
