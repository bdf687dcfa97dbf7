#include "platform/filenames.h"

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

} // namespace zv::platform
