#include "qclink/qcdatabase.h"

#include "platform/codepage.h"
#include "platform/error.h"
#include "support/usersettings.h"

#include <QList>

namespace zv::qclink {

QString requireQcDatabase()
{
    if (support::ReadRegString(QStringLiteral("rw47passdata")).isEmpty())
        throw platform::Error(QStringLiteral("品質管理のデータの保存先（設定「rw47passdata」）が設定されていないため、"
                                             "品質管理データベースを開けません。"));
    return support::GetQCDBFileName();
}

void requireCp932(const QString &text, const QString &field)
{
    // A lone surrogate reads as U+FFFD, which code page 932 does not hold either.
    for (const uint u : text.toUcs4()) {
        const char32_t c = u;
        // A character Unicode holds twice goes in as its code page 932 twin.
        const bool held = c <= 0xFFFF && platform::cp932RoundTrips(platform::cp932PreferredForm(char16_t(c)));
        if (!held)
            throw platform::Error(QStringLiteral("「%1」に品質管理データベースで使えない文字「%2」が含まれています。"
                                                 "この文字を使わずに入力してください。")
                                      .arg(field, QString::fromUcs4(&c, 1)));
    }
}

} // namespace zv::qclink
