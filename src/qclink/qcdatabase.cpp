#include "qclink/qcdatabase.h"

#include "platform/codepage.h"
#include "platform/error.h"
#include "platform/settings.h"
#include "support/usersettings.h"

#include <QDir>
#include <QList>

namespace zv::qclink {

QString requireQcDatabase()
{
    // The folder is chosen only on the year and plant data-set form, which the data
    // folder command shows in plant mode; no form turns plant mode on, so the message
    // names the settings file and both of its entries.
    if (support::ReadRegString(QStringLiteral("rw47passdata")).isEmpty())
        throw platform::Error(
            QStringLiteral("品質管理データベース（RW47.FDB）のあるフォルダが設定されていないため、"
                           "品質管理データベースを開けません。\n\n"
                           "このフォルダを選ぶ画面（「設定」→「データの保存先」の年度・プラントの画面）は、"
                           "プラント別の環境でだけ表示されます。プラント別の環境に切り替える画面はありません。\n"
                           "設定ファイル\n%1\nに「rw47passdata=RW47.FDB のあるフォルダ」の行を書き込むか、"
                           "「PlantKankyouBetsu=True」の行を書き込んでプラント別の環境にし、"
                           "「データの保存先」でフォルダを選んでください。")
                .arg(QDir::toNativeSeparators(platform::SettingsStore::instance().filePath())));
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
