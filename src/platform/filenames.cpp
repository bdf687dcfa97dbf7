/*
 * Checks names that are to become file names and words the refusals. A name must pass two tests,
 * first its characters, then its UTF-8 length together with the extension; checkStoredFileName
 * runs both and throws an Error for the first that fails. The length test and its message share
 * one byte limit, so they cannot disagree.
 */
#include "platform/filenames.h"

#include "platform/error.h"

namespace zv::platform {

bool isSafeFileNameComponent(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        // C0 controls, DEL and the C1 controls U+0080..U+009F.
        if (u < 0x20 || (u >= 0x7f && u <= 0x9f))
            return false;
        switch (u) {
        case u'/':
        case u'\\':
        case u':':
        case u'*':
        case u'?':
        case u'"':
        case u'<':
        case u'>':
        case u'|':
            return false;
        default:
            break;
        }
    }
    return true;
}

QString unsafeFileNameMessage(const QString &name)
{
    return QStringLiteral("「%1」はファイル名に使えません。\n"
                          "\\ / : * ? \" < > | と制御文字は使えません。また「.」「..」だけの名前も使えません。")
        .arg(name);
}

qsizetype maxFileNameStemBytes(const QString &extension)
{
    // The limit shrinks with the extension and reserves room for the tail of a work file made
    // beside the target.
    return MaxFileNameBytes - WorkFileTailBytes - extension.toUtf8().size();
}

bool fitsFileNameLength(const QString &name, const QString &extension)
{
    return name.toUtf8().size() <= maxFileNameStemBytes(extension);
}

QString tooLongFileNameMessage(const QString &name, const QString &extension)
{
    const qsizetype bytes = maxFileNameStemBytes(extension);
    // The name itself may be hundreds of characters: its start is enough to know it.
    constexpr qsizetype Shown = 20;
    const QString shown = name.size() > Shown ? name.left(Shown) + QStringLiteral("…") : name;
    // Kana and common kanji take three UTF-8 bytes, ASCII one: a limit of 200 bytes is told as 66
    // or 200 characters.
    return QStringLiteral("名前「%1」が長すぎるため、ファイル名に使えません。\n"
                          "名前は全角文字なら%2文字まで、半角英数字なら%3文字までにしてください。")
        .arg(shown, QString::number(bytes / 3), QString::number(bytes));
}

void checkStoredFileName(const QString &name, const QString &extension)
{
    // Comes first because an empty name would pass the length test.
    if (!isSafeFileNameComponent(name))
        throw Error(unsafeFileNameMessage(name));
    if (!fitsFileNameLength(name, extension))
        throw Error(tooLongFileNameMessage(name, extension));
}

} // namespace zv::platform
