// Number text and settings reads, each beside the library routine it replaces.
#include "platform/numberformat.h"
#include "platform/settings.h"

#include <QHash>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Times number formatting, number parsing and a settings read, each followed by a library call
// doing the like work on the same data. Inputs are built before the timed loop, so their cost
// stays out of the result. The number benchmarks share one set of 1,024 values, reseeded on each
// call so that both sides of a pair see the same numbers.
std::vector<double> sampleValues()
{
    std::vector<double> v;
    std::srand(7);
    // The count must stay a power of two: callers wrap their index with & 1023, so 1024 gives 0
    // again. A draw of 1234567 and then 500 yields 234.567 + 0.00005.
    for (int i = 0; i < 1024; ++i)
        v.push_back((std::rand() % 2000000) / 1000.0 - 1000.0 + (std::rand() % 1000) / 1e7);
    return v;
}

void FormatFloat_0_00(benchmark::State &state)
{
    const auto values = sampleValues();
    const QString pattern = QStringLiteral("0.00");
    size_t i = 0;
    for (auto _ : state) {
        QString s = zv::platform::FormatFloat(pattern, values[i++ & 1023]);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(FormatFloat_0_00);

void Baseline_snprintf_2f(benchmark::State &state)
{
    const auto values = sampleValues();
    size_t i = 0;
    // The longest text here is "-1000.00", 8 characters and the terminator.
    char buf[64];
    for (auto _ : state) {
        const int n = std::snprintf(buf, sizeof buf, "%.2f", values[i++ & 1023]);
        benchmark::DoNotOptimize(n);
        benchmark::DoNotOptimize(buf);
    }
}
BENCHMARK(Baseline_snprintf_2f);

// Shares its name with the routine it times, so the call below must stay qualified or it would
// find this function.
void SafeStrToFloat(benchmark::State &state)
{
    const auto values = sampleValues();
    std::vector<QString> texts;
    for (double v : values)
        texts.push_back(zv::platform::FormatFloat(QStringLiteral("0.0000"), v));
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(zv::platform::SafeStrToFloat(texts[i++ & 1023]));
}
BENCHMARK(SafeStrToFloat);

void Baseline_strtod(benchmark::State &state)
{
    const auto values = sampleValues();
    std::vector<std::string> texts;
    for (double v : values)
        texts.push_back(zv::platform::FormatFloat(QStringLiteral("0.0000"), v).toStdString());
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(std::strtod(texts[i++ & 1023].c_str(), nullptr));
}
BENCHMARK(Baseline_strtod);

// About as many values as the program keeps, read under the spelling callers use.
QStringList settingNames()
{
    QStringList names;
    for (int i = 0; i < 150; ++i)
        names << QStringLiteral("Setting_Value%1").arg(i);
    names << QStringLiteral("RoundON");
    return names;
}

void SettingsRead(benchmark::State &state)
{
    // Declared before the store, so the directory is removed only after the store is destroyed.
    QTemporaryDir dir;
    zv::platform::SettingsStore store(dir.filePath(QStringLiteral("settings.ini")));
    const QStringList names = settingNames();
    for (const QString &n : names)
        store.write(n, QStringLiteral("value of ") + n);
    const QString name = QStringLiteral("RoundON");
    for (auto _ : state) {
        QString v = store.read(name);
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(SettingsRead);

void Baseline_QHashLookup(benchmark::State &state)
{
    QHash<QString, QString> hash;
    for (const QString &n : settingNames())
        hash.insert(n, QStringLiteral("value of ") + n);
    // Built once outside the loop, so only the lookup and the returned copy are timed.
    const QString name = QStringLiteral("RoundON");
    for (auto _ : state) {
        QString v = hash.value(name);
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(Baseline_QHashLookup);

} // namespace
