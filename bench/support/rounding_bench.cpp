// The program's rounding rule beside the C library's rounding of the same values.
#include "platform/settings.h"
#include "support/textvalues.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

std::vector<double> sampleValues()
{
    std::vector<double> v;
    // The fixed seed gives both benchmarks the same values; a draw of 1234567 becomes 234.567.
    std::srand(11);
    for (int i = 0; i < 1024; ++i)
        v.push_back((std::rand() % 2000000) / 1000.0 - 1000.0);
    return v;
}

// Points the program's settings at a temporary file for the run.
class TemporarySettings {
public:
    TemporarySettings() : m_previous(zv::platform::SettingsStore::instance().filePath())
    {
        zv::platform::SettingsStore::instance().setFilePath(m_dir.filePath(QStringLiteral("settings.ini")));
    }
    // Runs before the members are destroyed, so the old path is back before the temporary folder
    // is removed.
    ~TemporarySettings() { zv::platform::SettingsStore::instance().setFilePath(m_previous); }

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

void RoundKeta_2(benchmark::State &state)
{
    TemporarySettings settings;
    const auto values = sampleValues();
    size_t i = 0;
    // The mask wraps the index from 1023 to 0, which works because the sample count, 1024, is a
    // power of two; change both together.
    for (auto _ : state)
        benchmark::DoNotOptimize(zv::support::RoundKeta(2, values[i++ & 1023]));
}
BENCHMARK(RoundKeta_2);

void Baseline_nearbyint_2(benchmark::State &state)
{
    const auto values = sampleValues();
    size_t i = 0;
    // In the default rounding mode halves go to the even neighbour: 0.125 becomes 12.5, then 12,
    // then 0.12.
    for (auto _ : state)
        benchmark::DoNotOptimize(std::nearbyint(values[i++ & 1023] * 100.0) / 100.0);
}
BENCHMARK(Baseline_nearbyint_2);

} // namespace
