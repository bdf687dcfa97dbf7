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

namespace {

// The file as the messages name it: its path, or the server, its folder and the name.
QString shownFile(const QString &path)
{
    const std::optional<ServerLocation> location = serverLocation(path);
    return location ? QStringLiteral("データベースサーバー「%1」のフォルダ「%2」にある品質管理データベース（%3）")
                          .arg(location->server, location->folder(), location->file.section(QLatin1Char('/'), -1))
                    : QStringLiteral("品質管理データベース「%1」").arg(QDir::toNativeSeparators(path));
}

// The message `what` with the engine's own words (English, from the client library or the
// server) kept apart below it, after a line "詳細:", so that the Japanese part reads as
// one message and the details stay for whoever looks into the fault.
DatabaseError withEngineDetails(const QString &what, const DatabaseError &error)
{
    return DatabaseError(what + QStringLiteral("\n\n詳細:\n") + error.message(), error.codes(), error.sqlCode(),
                         error.systemCodes(), error.systemTexts());
}

// Who opens and writes the file: the server for a file on one, else this program.
QString opener(const QString &path)
{
    return isServerPath(path) ? QStringLiteral("サーバー") : QStringLiteral("このプログラム");
}

// Why a write failed and what the user can do, as one or two sentences.
QString writeFailureText(const QString &path, const DatabaseError &error)
{
    const QString disk = isServerPath(path) ? QStringLiteral("サーバーのディスク") : QStringLiteral("ディスク");
    switch (writeFailureOf(error)) {
    case WriteFailure::DiskFull:
        return QStringLiteral("%1の空き容量が足りません。不要なファイルを削除するなどして空き容量を増やしてから、"
                              "もう一度実行してください。")
            .arg(disk);
    case WriteFailure::QuotaExceeded:
        return QStringLiteral("%1の使用量が上限（クォータ）に達しています。不要なファイルを削除するか、"
                              "管理者に上限を確かめてもらってから、もう一度実行してください。")
            .arg(disk);
    case WriteFailure::ReadOnly:
        return QStringLiteral("ファイルのある%1が読み取り専用になっています。書き込めるドライブか確かめてください。")
            .arg(disk);
    case WriteFailure::AccessRefused:
        return QStringLiteral(
                   "%1にこのファイルに書き込む権限がありません。ファイルとフォルダの権限を確かめてください。")
            .arg(opener(path));
    case WriteFailure::DeviceError:
        return QStringLiteral("%1への書き込みに失敗しました（ディスクの故障やネットワークドライブの切断のおそれが"
                              "あります）。ディスクの状態を確かめてください。")
            .arg(disk);
    case WriteFailure::Other:
    case WriteFailure::None:
        break;
    }
    return QStringLiteral("下の理由を確かめてください。");
}

} // namespace

DatabaseError qcDatabaseOpenError(const QString &path, const DatabaseError &error)
{
    const QString file = shownFile(path);
    const QString who = opener(path);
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
    return withEngineDetails(what, error);
}

DatabaseError qcDatabaseWriteError(const QString &path, const DatabaseError &error)
{
    const QString what = QStringLiteral("%1に書き込めませんでした。書き込もうとした内容は保存されておらず、"
                                        "データベースは元のままです。%2")
                             .arg(shownFile(path), writeFailureText(path, error));
    return withEngineDetails(what, error);
}

DatabaseError qcDatabaseUpkeepError(const QString &path, const DatabaseError &error)
{
    const QString what = QStringLiteral("%1に必要な表と列を作成できませんでした。失敗する前に作成した表と列は"
                                        "データベースに残っており、登録されているデータはそのままです。"
                                        "残りの表と列は、次にデータベースを使うときに作成します。%2")
                             .arg(shownFile(path), writeFailureText(path, error));
    return withEngineDetails(what, error);
}

DatabaseError qcDatabaseUpkeepBlockedError(const QString &path, const QString &table, const DatabaseError &error)
{
    const QString what =
        QStringLiteral("%1の表「%2」を、ほかの接続（このプログラムのほかのコピーや品質管理プログラムなど）が"
                       "作成したまま確定していないため、%3秒待っても作成できませんでした。この表には何も"
                       "書き込んでいません。ほかのプログラムの処理が終わってから、もう一度実行してください。")
            .arg(shownFile(path), table)
            .arg(lockTimeoutSeconds());
    return withEngineDetails(what, error);
}

DatabaseError qcDatabaseCreationError(const QString &path, const DatabaseError &error)
{
    QString what = QStringLiteral("%1を作成できませんでした。%2").arg(shownFile(path), writeFailureText(path, error));
    if (const std::optional<ServerLocation> location = serverLocation(path))
        what +=
            QStringLiteral("サーバーのフォルダ「%1」に作成途中の %2 が残っていれば、先にそのファイルを削除してください"
                           "（残したままでは、壊れたファイルとして開けません）。")
                .arg(location->folder(), location->file.section(QLatin1Char('/'), -1));
    else
        what += QStringLiteral("作成途中のファイルは削除しました。");
    return withEngineDetails(what, error);
}

} // namespace zv::qclink
