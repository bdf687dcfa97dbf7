// One registration ("登録") and one listing of the registered mixes, each as the program
// makes it (its own connection, committed at its end), on a quality-control database
// reached through a private Firebird server on 127.0.0.1 and through the engine inside
// the process.  The ratio of the two is the cost of going through the server.
#include "privatefirebird.h"

#include "platform/dialogs.h"
#include "platform/modalresult.h"
#include "platform/settings.h"
#include "qclink/qcgozaidef.h"
#include "support/usersettings.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace zv::qclink;

// The settings of the benchmark and the two folders, set up once.
struct Places {
    QTemporaryDir local;
    PrivateFirebird server;
    QString serverReason;
    QString serverFolder;

    Places()
    {
        zv::platform::SettingsStore::instance().setFilePath(local.filePath(QStringLiteral("settings.ini")));
        serverReason = server.start();
        serverFolder = server.serverFolder();
        QDir().mkpath(local.filePath(QStringLiteral("embedded")));
    }
    static Places &instance()
    {
        static Places places;
        return places;
    }
};

// Points the program at the folder; false (the benchmark skipped) without a server.
bool useFolder(benchmark::State &state, bool throughServer)
{
    Places &p = Places::instance();
    if (throughServer && !p.serverReason.isEmpty()) {
        state.SkipWithError(p.serverReason.toUtf8().constData());
        return false;
    }
    zv::support::WriteRegString(QStringLiteral("rw47passdata"),
                                throughServer ? p.serverFolder : p.local.filePath(QStringLiteral("embedded")));
    return true;
}

TGouzaiD mix()
{
    TGouzaiD r;
    r.GozaiName = QStringLiteral("合材");
    r.PrintName = QStringLiteral("印刷");
    r.RyudoKIkakumei = QStringLiteral("規格");
    r.Kosyu = QStringLiteral("安定処理");
    return r;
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
        def.GouzaiData = mix();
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
        def.GouzaiData = mix();
        def.RegisterMix();
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(QcGozaiDef::MakeList());
}
BENCHMARK(BM_Listing)->ArgName("server")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
