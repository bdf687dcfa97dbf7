// The mix registration's writers meeting another program's transaction that has written
// to the same tables and not ended: they wait and try again a bounded number of times,
// then give up with a Japanese message having written nothing; once the other
// transaction ends, the same commands go through.
#include "qcdatabasefixture.h"

#include "mixrecord.h"
#include "platform/dialogs.h"
#include "platform/modalresult.h"
#include "qclink/busywait.h"
#include "qclink/qcgozaidef.h"

#include <functional>

using namespace zv::qclink;

namespace {

using QcWriteConflictTest = QcDatabaseTest;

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

} // namespace
