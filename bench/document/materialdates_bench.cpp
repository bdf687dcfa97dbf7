// The commands of a material's registration form on a binder tested weekly for years:
// a file of 1,000 or 10,000 dated sets.  Every command reads the file; what it costs to
// read, check and write such a file shows here.
#include "document/datapath.h"
#include "document/zairyoformlogic.h"
#include "materialfixture.h"
#include "platform/dialogs.h"
#include "platform/fileio.h"
#include "platform/modalresult.h"
#include "platform/settings.h"
#include "platform/xmldocument.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <stdexcept>

#include <benchmark/benchmark.h>

namespace {

using namespace zv;

const QString kBinder = QStringLiteral("ストアス60-80");

using bench::weekText;

// A data folder holding the binder file of `sets` sets, and the binder form.
struct MaterialFixture {
    QTemporaryDir dir;
    QTemporaryDir settingsDir;
    QByteArray original;
    QString path;
    int sets;

    explicit MaterialFixture(int n) : sets(n)
    {
        original = bench::binderFile(kBinder, n);
        path = dir.filePath(kBinder + document::TAsfalt::Kind().extension);
        platform::writeFileAtomically(path, original);
    }

    // Makes this fixture's folder the data folder with the file as written, last changed
    // a day ago as a file of a laboratory's folder mostly is.
    void use()
    {
        platform::SettingsStore::instance().setFilePath(settingsDir.filePath(QStringLiteral("settings.ini")));
        document::DataPath = dir.path() + QLatin1Char('/');
        platform::writeFileAtomically(path, original);
        QFile file(path);
        if (!file.open(QIODevice::ReadWrite) ||
            !file.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime))
            throw std::runtime_error("the fixture file could not be aged");
    }
};

MaterialFixture &fixture(int sets)
{
    static std::map<int, std::unique_ptr<MaterialFixture>> fixtures;
    auto &f = fixtures[sets];
    if (!f)
        f = std::make_unique<MaterialFixture>(sets);
    f->use();
    return *f;
}

// Choosing the binder in the form's name box: its latest set and the list of its dates.
void BM_MaterialFormOpen(benchmark::State &state)
{
    fixture(int(state.range(0)));
    document::AsfaltFormLogic logic;
    for (auto _ : state)
        logic.chooseName(kBinder);
}
BENCHMARK(BM_MaterialFormOpen)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Choosing a date in the form's date box.
void BM_MaterialFormChooseDate(benchmark::State &state)
{
    const int sets = int(state.range(0));
    fixture(sets);
    document::AsfaltFormLogic logic;
    logic.chooseName(kBinder);
    int i = 0;
    for (auto _ : state)
        logic.chooseDate(weekText((i += 37) % sets));
}
BENCHMARK(BM_MaterialFormChooseDate)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// "保存" of a new test date; the file is put back between the iterations.
void BM_MaterialFormSaveNewDate(benchmark::State &state)
{
    const int sets = int(state.range(0));
    MaterialFixture &f = fixture(sets);
    platform::ScriptedDialogs dialogs;
    document::AsfaltFormLogic logic;
    for (auto _ : state) {
        state.PauseTiming();
        f.use();
        logic.chooseName(kBinder);
        logic.setDateText(weekText(sets + 1));
        state.ResumeTiming();
        if (!logic.saveCommand())
            state.SkipWithError("not saved");
    }
}
BENCHMARK(BM_MaterialFormSaveNewDate)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// "削除" of one dated set, agreed to; the file is put back between the iterations.
void BM_MaterialFormDeleteDate(benchmark::State &state)
{
    const int sets = int(state.range(0));
    MaterialFixture &f = fixture(sets);
    platform::ScriptedDialogs dialogs;
    document::AsfaltFormLogic logic;
    for (auto _ : state) {
        state.PauseTiming();
        f.use();
        logic.chooseName(kBinder);
        logic.setDateText(weekText(sets / 2));
        dialogs.answerButton(platform::modalresult::Yes);
        state.ResumeTiming();
        if (!logic.deleteCommand())
            state.SkipWithError("not deleted");
    }
}
BENCHMARK(BM_MaterialFormDeleteDate)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// For comparison: the file's bytes parsed into a document, what every command needs once.
void BM_MaterialFileParse(benchmark::State &state)
{
    const MaterialFixture &f = fixture(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::XmlDocument::fromBytes(f.original).documentElement());
}
BENCHMARK(BM_MaterialFileParse)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
