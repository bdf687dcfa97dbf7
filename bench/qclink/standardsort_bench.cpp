// The list of gradation standards of the quality-control database ("粒度規格" of the mix
// registration form) put in the order of their numbers: the names as the database
// returns them (by name), most numbered "[n]...", some without a number.
#include "qclink/qcryudokikaku.h"

#include <QStringList>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

namespace {

// `count` names in the database's order: one in twenty without a number, the numbers
// from 0 to count in no order, a few given twice.
QStringList standardNames(int count)
{
    std::mt19937 random(20261213);
    QStringList names;
    for (int i = 0; i < count; ++i) {
        const int number = int(random() % unsigned(count + 1));
        names << (i % 20 == 7 ? QStringLiteral("規格%1").arg(i) : QStringLiteral("[%1]規格%2").arg(number).arg(i));
    }
    names.sort();
    return names;
}

void BM_SortStandardNames(benchmark::State &state)
{
    const QStringList names = standardNames(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(zv::qclink::SortStandardNames(names));
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_SortStandardNames)
    ->ArgName("standards")
    ->Arg(300)
    ->Arg(3000)
    ->Arg(30000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace
