/*
 * Compares file contents by SHA-256 fingerprint and words the questions and failure messages
 * around a save. saveAskingWhenChanged runs the sequence: a guarded write, then the question, then
 * the forced write. A platform::Error from either write is thrown again with failedSaveMessage's
 * text.
 */
#include "document/filestamp.h"

#include "platform/dialogs.h"
#include "platform/error.h"
#include "platform/modalresult.h"

#include <QCryptographicHash>
#include <QFileInfo>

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
    // A key missing from both stamps yields two empty arrays and counts as equal; parts outside
    // keys are ignored.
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

QString failedSaveMessage(const QString &failure, const QString &path, bool fileWasThere, TypedValuesKept kept)
{
    const QString name = QFileInfo(path).fileName();
    const QString file = fileWasThere ? QStringLiteral("「%1」の内容はそのままです。").arg(name)
                                      : QStringLiteral("「%1」は作成されていません。").arg(name);
    const QString values =
        kept == TypedValuesKept::InForm
            ? QStringLiteral("入力した値はフォームに残っています。")
            : QStringLiteral("入力した値は開いている配合設計に残っています（まだ保存されていません）。");
    return failure + QLatin1Char('\n') + file + values;
}

bool saveAskingWhenChanged(const QString &path, TypedValuesKept kept, const std::function<bool()> &tryWrite,
                           const std::function<void()> &overwrite, const QString &question)
{
    // Read before writing, because the failure message describes the file as it stood beforehand.
    bool fileWasThere = QFileInfo::exists(path);
    try {
        if (tryWrite())
            return true;
    } catch (const platform::Error &e) {
        throw platform::Error(failedSaveMessage(e.message(), path, fileWasThere, kept));
    }
    // Any answer other than Yes gives false, and overwrite never runs.
    if (platform::askYesNo(question) != platform::modalresult::Yes)
        return false;
    // The file may have appeared or vanished while the question was open, so the earlier result
    // could make the message wrong.
    fileWasThere = QFileInfo::exists(path);
    try {
        overwrite();
    } catch (const platform::Error &e) {
        throw platform::Error(failedSaveMessage(e.message(), path, fileWasThere, kept));
    }
    return true;
}

} // namespace zv::document
