#include "platform/filenames.h"

namespace zv::platform {

bool isSafeFileNameComponent(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7f)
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
