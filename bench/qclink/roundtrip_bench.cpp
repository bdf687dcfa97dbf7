// One registration ("登録") and one listing of the registered mixes, each as the program
// makes it (its own connection, committed at its end), on a quality-control database
// reached through a private Firebird server on 127.0.0.1 and through the engine inside
// the process.  The ratio of the two is the cost of going through the server.
#include "qcbenchplaces.h"

#include "platform/dialogs.h"
#include "platform/modalresult.h"
#include "qclink/mixrecord.h"
#include "qclink/qcgozaidef.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace zv::qclink;

// Points the program at the folder; false (the benchmark skipped) without a server.
bool useFolder(benchmark::State &state, bool throughServer)
{
    return zv::bench::QcBenchPlaces::instance().use(state, throughServer, QStringLiteral("roundtrip")).has_value();
}

void BM_Registration(benchmark::State &state)
{
    if (!useFolder(state, state.range(0) != 0))
        return;
    zv::platform::ScriptedDialogs dialogs;
    QcGozaiDef def;
    for (auto _ : state) {
        // The mix exists after the first round: the overwrite question is answered Yes.
        dialogs.answerButton(zv::platform::modalresult::Yes);
        def.GouzaiData = mixNamed(QStringLiteral("合材"));
        benchmark::DoNotOptimize(def.RegisterMix());
    }
}
BENCHMARK(BM_Registration)->ArgName("server")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Listing(benchmark::State &state)
{
    if (!useFolder(state, state.range(0) != 0))
        return;
    {
        zv::platform::ScriptedDialogs dialogs;
        dialogs.answerButton(zv::platform::modalresult::Yes);
        QcGozaiDef def;
        def.GouzaiData = mixNamed(QStringLiteral("合材"));
        def.RegisterMix();
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(QcGozaiDef::MakeList());
}
BENCHMARK(BM_Listing)->ArgName("server")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
