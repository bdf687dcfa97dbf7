// "登録" of a new mix and "削除" of a mix with many mixes already registered, each as
// the program makes it (its own connection and transaction), through the engine inside
// the process and through a private Firebird server on 127.0.0.1.  The cost of a
// command should not grow with the mixes registered: the display order is changed by a
// few statements whatever its length.
//
// The mixes already registered are rows of both tables (their records left out, which
// the commands measured never read), numbered 0, 1, 2, ... in the display order.
#include "qcbenchplaces.h"

#include "platform/dialogs.h"
#include "platform/modalresult.h"
#include "qclink/dbconnection.h"
#include "qclink/mixrecord.h"
#include "qclink/qcdatabase.h"
#include "qclink/qcgozaidef.h"

#include <QHash>

#include <benchmark/benchmark.h>

namespace {

using namespace zv::qclink;

// The mixes each database holds now, by folder.
QHash<QString, int> &filled()
{
    static QHash<QString, int> mixes;
    return mixes;
}

QString registeredName(int i)
{
    return QStringLiteral("登録済み合材%1").arg(i, 5, 10, QLatin1Char('0'));
}

// Points the program at the folder and leaves exactly `mixes` mixes registered there;
// false (the benchmark skipped) without a server.
bool useFolder(benchmark::State &state, int mixes)
{
    const std::optional<QString> folder =
        zv::bench::QcBenchPlaces::instance().use(state, state.range(0) != 0, QStringLiteral("order"));
    if (!folder)
        return false;
    QcGozaiDef();
    if (filled().value(*folder, -1) != mixes) {
        auto c = OpenDbConnection(requireQcDatabase());
        Query &q = c->query;
        q.SQL = QStringList{QStringLiteral("delete from GOUZAITOUROKU")};
        q.execute();
        q.SQL = QStringList{QStringLiteral("delete from GOUZAINARABI")};
        q.execute();
        for (int i = 0; i < mixes; ++i) {
            q.clearParams();
            q.SQL = QStringList{QStringLiteral("insert into GOUZAITOUROKU (GOUZAIMEI,PRINTMEI,RYUDOKIKAKU,KOUSYUMEI) "
                                               "values (:A,:A,'規格','安定処理')")};
            q.setText(QStringLiteral("A"), registeredName(i));
            q.execute();
            q.SQL = QStringList{QStringLiteral("insert into GOUZAINARABI (NAME,SORTID) values (:A,:B)")};
            q.setInteger(QStringLiteral("B"), i);
            q.execute();
        }
        FreeDbConnection(c);
        filled()[*folder] = mixes;
    }
    return true;
}

// The commands of the form, whose object of the mix registration lives as long as it.
void registerMix(QcGozaiDef &def, const QString &name)
{
    zv::platform::ScriptedDialogs dialogs;
    dialogs.answerButton(zv::platform::modalresult::Yes);
    def.GouzaiData = mixNamed(name);
    def.RegisterMix();
}

void deleteMix(QcGozaiDef &def, const QString &name)
{
    def.GouzaiData = mixNamed(name);
    def.DeleteMix();
}

const QString kNew = QStringLiteral("新しい合材");

// "登録" of a mix not yet registered (it goes to the end of the order).
void BM_RegisterNew(benchmark::State &state)
{
    if (!useFolder(state, int(state.range(1))))
        return;
    QcGozaiDef def;
    for (auto _ : state) {
        registerMix(def, kNew);
        state.PauseTiming();
        deleteMix(def, kNew);
        state.ResumeTiming();
    }
}

// "削除" of the mix registered last.
void BM_DeleteLast(benchmark::State &state)
{
    if (!useFolder(state, int(state.range(1))))
        return;
    QcGozaiDef def;
    for (auto _ : state) {
        state.PauseTiming();
        registerMix(def, kNew);
        state.ResumeTiming();
        deleteMix(def, kNew);
    }
}

// "登録" again of the mix first in the order: it moves to the end and every other mix
// moves up one place.
void BM_RegisterFirstAgain(benchmark::State &state)
{
    if (!useFolder(state, int(state.range(1))))
        return;
    QcGozaiDef def;
    for (auto _ : state) {
        state.PauseTiming();
        QStringList order;
        QcGozaiDef::MakeListNarabi(order);
        state.ResumeTiming();
        registerMix(def, order.value(0));
    }
}

// "削除" of the mix first in the order: every other mix moves up one place.
void BM_DeleteFirst(benchmark::State &state)
{
    if (!useFolder(state, int(state.range(1))))
        return;
    QcGozaiDef def;
    for (auto _ : state) {
        state.PauseTiming();
        QStringList order;
        QcGozaiDef::MakeListNarabi(order);
        state.ResumeTiming();
        deleteMix(def, order.value(0));
        state.PauseTiming();
        registerMix(def, order.value(0));
        state.ResumeTiming();
    }
}

void sizes(benchmark::internal::Benchmark *b)
{
    b->ArgNames({"server", "mixes"});
    for (const int server : {0, 1}) {
        for (const int mixes : {100, 1000, 10000})
            b->Args({server, mixes});
    }
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_RegisterNew)->Apply(sizes);
BENCHMARK(BM_DeleteLast)->Apply(sizes);
BENCHMARK(BM_RegisterFirstAgain)->Apply(sizes);
BENCHMARK(BM_DeleteFirst)->Apply(sizes);

} // namespace
