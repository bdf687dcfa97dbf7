#include "qclink/qcdatabase.h"

#include "qclink/dblocation.h"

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

DatabaseError qcDatabaseOpenError(const QString &path, const DatabaseError &error)
{
    const std::optional<ServerLocation> location = serverLocation(path);
    const QString file =
        location ? QStringLiteral("データベースサーバー「%1」のフォルダ「%2」にある品質管理データベース（%3）")
                       .arg(location->server, location->folder(), location->file.section(QLatin1Char('/'), -1))
                 : QStringLiteral("品質管理データベース「%1」").arg(QDir::toNativeSeparators(path));
    const QString who = location ? QStringLiteral("サーバー") : QStringLiteral("このプログラム");
    QString what;
    switch (openFailureOf(error)) {
    case OpenFailure::NotADatabase:
        what = QStringLiteral("%1を品質管理データベースとして読み込めません。ファイルが壊れているか、"
                              "データベースのファイルではありません。このファイルには何も書き込んでいません。"
                              "バックアップから戻すか、このファイルを別の場所に移してから、もう一度実行してください"
                              "（ファイルがなければ、新しい品質管理データベースを作成します）。")
                   .arg(file);
        break;
    case OpenFailure::AccessRefused:
        what = QStringLiteral("%1を開けません。%2にこのファイルを読み書きする権限がありません。"
                              "ファイルとフォルダの権限を確かめてください。")
                   .arg(file, who);
        break;
    case OpenFailure::HeldElsewhere:
        what = QStringLiteral("%1を開けません。ほかのプログラムがこのファイルを使用中です。"
                              "使用中のプログラムが終わってから、もう一度実行してください。")
                   .arg(file);
        break;
    case OpenFailure::Other:
    case OpenFailure::None:
        what = QStringLiteral("%1を開けません。ファイルはありますが、%2が開くことができません。"
                              "下の理由を確かめてください。")
                   .arg(file, who);
        break;
    }
    return DatabaseError(what + QLatin1Char('\n') + error.message(), error.codes(), error.sqlCode(),
                         error.systemCodes(), error.systemTexts());
}

} // namespace zv::qclink
