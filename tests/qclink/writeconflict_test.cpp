// The mix registration's writers meeting another program's transaction that has written
// to the same tables and not ended: they wait and try again a bounded number of times,
// then give up with a Japanese message having written nothing; once the other
// transaction ends, the same commands go through.
#include "qcdatabasefixture.h"

#include "mixrecord.h"
#include "platform/dialogs.h"
#include "platform/modalresult.h"
#include "platform/randomsource.h"
#include "qclink/busywait.h"
#include "qclink/qcgozaidef.h"
#include "qclink/qcryudokikaku.h"

#include <functional>
#include <span>

using namespace zv::qclink;

namespace {

using QcWriteConflictTest = QcDatabaseTest;
using Commands = std::span<const std::pair<const char *, std::function<void()>>>;

// Every command, while another transaction holds its rows, gives up with the message
// after three tries (two waits, counted in Waits).
void expectEachGivesUpAfterThreeTries(Commands commands, int &waits)
{
    for (const auto &[name, command] : commands) {
        SCOPED_TRACE(name);
        waits = 0;
        try {
            command();
            ADD_FAILURE() << "no error";
        } catch (const zv::platform::Error &e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("ほかのプログラムが同じデータを書き込んでいたため、"
                                                              "保存できませんでした")))
                << e.message().toStdString();
        }
        EXPECT_EQ(waits, 2) << "three tries";
    }
}

TEST_F(QcWriteConflictTest, WritersGiveUpWithAMessageWhileAnotherTransactionWritesThenGoThrough)
{
    QcGozaiDef def;
    def.GouzaiData = mixNamed(QStringLiteral("既存"));
    ASSERT_TRUE(def.RegisterMix());

    int waits = 0;
    const BusyWait previous = setBusyWait({3, std::chrono::milliseconds(1), [&](auto) { ++waits; }});
    const std::pair<const char *, std::function<void()>> commands[] = {
        {"register",
         [&] {
             def.GouzaiData = mixNamed(QStringLiteral("新"));
             def.RegisterMix();
         }},
        {"order", [&] { QcGozaiDef::MoveToEndOfNarabi(QStringLiteral("既存")); }},
        {"delete",
         [&] {
             def.GouzaiData = mixNamed(QStringLiteral("既存"));
             def.DeleteMix();
         }},
    };
    {
        // Another program has changed the display order and not committed yet.
        auto other = OpenDbConnection(qc);
        other->query.SQL << QStringLiteral("update GOUZAINARABI set SORTID=SORTID");
        other->query.execute();
        expectEachGivesUpAfterThreeTries(commands, waits);
        // Reading is not held up.
        EXPECT_EQ(QcGozaiDef::MakeList(), QStringList{QStringLiteral("既存")}) << "nothing written";
        FreeDbConnection(other);
    }
    setBusyWait(previous);

    zv::platform::ScriptedDialogs dialogs;
    for (const auto &[name, command] : commands) {
        SCOPED_TRACE(name);
        EXPECT_NO_THROW(command());
    }
    EXPECT_EQ(QcGozaiDef::MakeList(), QStringList{QStringLiteral("新")});
    QStringList order;
    QcGozaiDef::MakeListNarabi(order);
    EXPECT_EQ(order, QStringList{QStringLiteral("新")});
}

TEST_F(QcWriteConflictTest, StandardWritersGiveUpWithAMessageWhileAnotherTransactionWritesThenGoThrough)
{
    QcRyudoKikaku k;
    int waits = 0;
    const BusyWait previous = setBusyWait({3, std::chrono::milliseconds(1), [&](auto) { ++waits; }});
    const std::pair<const char *, std::function<void()>> commands[] = {
        {"save",
         [&] {
             k.kikakuti = QStringLiteral("100\t");
             k.PutData2(QStringLiteral("[01]保存"));
         }},
        {"hand over", [&] { k.PutDataIfMissing(QStringLiteral("[02]引継ぎ"), {}); }},
    };
    {
        // Another program has added a standard and not committed yet.
        auto other = OpenDbConnection(qc);
        other->query.SQL << QStringLiteral("insert into RYUDOKIKAKU (ID, KIKAKUMEI) values (1, '他')");
        other->query.execute();
        expectEachGivesUpAfterThreeTries(commands, waits);
        EXPECT_TRUE(QcRyudoKikaku::KikakuList().isEmpty()) << "nothing written";
        FreeDbConnection(other);
    }
    setBusyWait(previous);

    for (const auto &[name, command] : commands) {
        SCOPED_TRACE(name);
        EXPECT_NO_THROW(command());
    }
    EXPECT_EQ(QcRyudoKikaku::KikakuList(),
              (QStringList{QStringLiteral("[01]保存"), QStringLiteral("[02]引継ぎ"), QStringLiteral("他")}));
    EXPECT_EQ(k.ID, 3) << "numbered after the other program's standard";
}

// Two programs that collided wait different times before they try again: each wait is
// the interval spread by a random part, from half of it to one and a half.
TEST(WriteConflictRetry, WaitsAreSpreadAroundTheIntervalAndTheTriesBounded)
{
    struct Scripted : zv::platform::RandomSource {
        QList<double> values{0.0, 0.5, 0.999};
        qsizetype at = 0;
        double next() override { return values[at++ % values.size()]; }
    } source;
    zv::platform::ScopedRandomSource scoped(source);
    QList<qint64> waits;
    const BusyWait previous =
        setBusyWait({4, std::chrono::milliseconds(100), [&](std::chrono::milliseconds w) { waits << w.count(); }});
    const DatabaseError conflict(QStringLiteral("update conflicts with concurrent update"), {isc_update_conflict},
                                 -913);

    // Succeeds on the fourth try.
    int tries = 0;
    retryAfterWriteConflicts([&] {
        if (++tries < 4)
            throw conflict;
    });
    EXPECT_EQ(tries, 4);
    EXPECT_EQ(waits, (QList<qint64>{50, 100, 149}));

    // Never succeeds: four tries, then the message, the client's text below it.
    tries = 0;
    waits.clear();
    try {
        retryAfterWriteConflicts([&] {
            ++tries;
            throw conflict;
        });
        ADD_FAILURE() << "no error";
    } catch (const DatabaseError &) {
        ADD_FAILURE() << "the client's error reached the caller";
    } catch (const zv::platform::Error &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("ほかのプログラムが同じデータを書き込んでいたため")));
        EXPECT_TRUE(e.message().endsWith(conflict.message()));
    }
    EXPECT_EQ(tries, 4);
    EXPECT_EQ(waits.size(), 3);

    // Any other error goes to the caller at once.
    tries = 0;
    waits.clear();
    const DatabaseError other(QStringLiteral("table unknown"), {isc_dsql_relation_err}, -204);
    EXPECT_THROW(retryAfterWriteConflicts([&] {
                     ++tries;
                     throw other;
                 }),
                 DatabaseError);
    EXPECT_EQ(tries, 1);
    EXPECT_TRUE(waits.isEmpty());
    setBusyWait(previous);
}

} // namespace
