#include "platform/fileio.h"

#include "platform/error.h"

#include <QFile>
#include <QSaveFile>

namespace zv::platform {

QByteArray readFileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("ファイル「%1」を開けません。\n%2").arg(path, file.errorString()));
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw Error(QStringLiteral("ファイル「%1」を読めません。\n%2").arg(path, file.errorString()));
    return bytes;
}

void writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Error(QStringLiteral("ファイル「%1」に保存できません。\n%2").arg(path, file.errorString()));
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw Error(QStringLiteral("ファイル「%1」に保存できません。\n%2").arg(path, file.errorString()));
}

} // namespace zv::platform
