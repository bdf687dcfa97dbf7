#include "qclink/busywait.h"

#include "platform/dialogs.h"
#include "platform/modalresult.h"
#include "platform/randomsource.h"
#include "qclink/fbclient.h"

#include <QDir>

#include <thread>
#include <utility>

namespace zv::qclink {

namespace {

BusyWait &currentWait()
{
    static BusyWait wait;
    return wait;
}

BusyIndicator &currentIndicator()
{
    static BusyIndicator indicator;
    return indicator;
}

// How many BusyIndications live.
int s_busyDepth = 0;

void indicate(bool busy)
{
    if (currentIndicator())
        currentIndicator()(busy);
}

} // namespace

BusyIndicator setBusyIndicator(BusyIndicator indicator)
{
    return std::exchange(currentIndicator(), std::move(indicator));
}

BusyIndication::BusyIndication()
{
    if (s_busyDepth++ == 0)
        indicate(true);
}

BusyIndication::~BusyIndication()
{
    if (--s_busyDepth == 0)
        indicate(false);
}

BusyWait setBusyWait(BusyWait wait)
{
    BusyWait previous = std::move(currentWait());
    currentWait() = std::move(wait);
    return previous;
}

bool isDatabaseInUse(const DatabaseError &error)
{
    return error.hasCode(isc_already_opened);
}

namespace {

void waitOnce(const BusyWait &wait)
{
    // From half the interval to one and a half: the average wait stays the interval.
    const auto spread =
        std::chrono::milliseconds(qint64(double(wait.interval.count()) * (0.5 + platform::randomSource().next())));
    if (wait.sleep)
        wait.sleep(spread);
    else
        std::this_thread::sleep_for(spread);
}

// True for an error of an operation that ran into a write of another program's
// transaction: an update conflict, a deadlock or a lock conflict (its own transaction
// rolled back).  A statement that waited its whole lock timeout is no such conflict:
// it has waited already, and its message goes to the user.
bool isWriteConflict(const DatabaseError &error)
{
    if (error.hasCode(isc_lock_timeout))
        return false;
    return error.hasCode(isc_update_conflict) || error.hasCode(isc_deadlock) || error.hasCode(isc_lock_conflict);
}

} // namespace

void retryAfterWriteConflicts(const std::function<void()> &attempt)
{
    for (int tries = 1;; ++tries) {
        try {
            attempt();
            return;
        } catch (const DatabaseError &e) {
            if (!isWriteConflict(e))
                throw;
            if (tries >= currentWait().attempts)
                throw platform::Error(
                    QStringLiteral("ほかのプログラムが同じデータを書き込んでいたため、保存できませんでした"
                                   "（何も書き込んでいません）。しばらくしてから、もう一度実行してください。\n") +
                    e.message());
        }
        waitOnce(currentWait());
    }
}

void retryWhileInUse(const QString &file, const std::function<void()> &attempt)
{
    const QString shown = QDir::toNativeSeparators(file);
    for (;;) {
        const BusyWait &wait = currentWait();
        for (int i = 1;; ++i) {
            try {
                attempt();
                return;
            } catch (const FileInUse &) {
            } catch (const DatabaseError &e) {
                if (!isDatabaseInUse(e))
                    throw;
            }
            if (i >= wait.attempts)
                break;
            waitOnce(wait);
        }
        // The question is not shown under the busy cursor.
        if (s_busyDepth > 0)
            indicate(false);
        const int answer =
            platform::dialogs().message(platform::MessageKind::Warning, QString(),
                                        QStringLiteral("データベース「%1」は、ほかのプログラムが使用中です"
                                                       "（このプログラムをもう一つ開いている場合もあります）。\n"
                                                       "使用中のプログラムが終わってから「再試行」を押してください。"
                                                       "「キャンセル」を押すと処理を中止します。")
                                            .arg(shown),
                                        platform::MessageButtons::RetryCancel);
        if (s_busyDepth > 0)
            indicate(true);
        if (answer != platform::modalresult::Retry)
            throw platform::Error(
                QStringLiteral("データベース「%1」がほかのプログラムで使用中のため、処理を中止しました。").arg(shown));
    }
}

} // namespace zv::qclink
