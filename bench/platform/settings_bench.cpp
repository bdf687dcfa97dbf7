// Writing a command's worth of settings values: one file rewrite per value, as every
// write did on its own, against one rewrite for the command (a batch).  The range is
// the number of values: 20 as the environment settings form registers, 100 as a first
// start writes its defaults.
#include "platform/settings.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using zv::platform::SettingsStore;

// A settings file already holding about a hundred values, as the program's does.
struct StoreFixture {
    QTemporaryDir dir;
    SettingsStore store{dir.filePath(QStringLiteral("settings.ini"))};

    StoreFixture()
    {
        const SettingsStore::Batch batch(store);
        for (int i = 0; i < 100; ++i)
            store.write(QStringLiteral("Value%1").arg(i), QStringLiteral("初期値 %1").arg(i));
    }
};

void writeValues(SettingsStore &store, int count, int round)
{
    for (int i = 0; i < count; ++i)
        store.write(QStringLiteral("Value%1").arg(i), QString::number(round + i));
}

void BM_SettingsWrittenValueByValue(benchmark::State &state)
{
    StoreFixture f;
    int round = 0;
    for (auto _ : state)
        writeValues(f.store, int(state.range(0)), ++round);
}
BENCHMARK(BM_SettingsWrittenValueByValue)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_SettingsWrittenInOneBatch(benchmark::State &state)
{
    StoreFixture f;
    int round = 0;
    for (auto _ : state) {
        const SettingsStore::Batch batch(f.store);
        writeValues(f.store, int(state.range(0)), ++round);
    }
}
BENCHMARK(BM_SettingsWrittenInOneBatch)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace
