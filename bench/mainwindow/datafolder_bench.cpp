// The main window on a data folder of many years: start-up and a save with 1,000 and
// 10,000 designs in the folder, the material boxes' drop-down with 1,000 and 3,000
// binders, and the choice of a date of a binder of 1,000 and 10,000 dated sets.
#include "document/asfalt.h"
#include "mainwindow/porousmain.h"
#include "materialfixture.h"
#include "platform/dialogs.h"
#include "platform/fileio.h"
#include "platform/settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <stdexcept>

#include <benchmark/benchmark.h>

namespace {

using namespace zv;

const QString kDesign = QStringLiteral("排水性13-試験練り");

// The dialogs of every fixture: one installed for the whole program.
platform::ScriptedDialogs &dialogs()
{
    static platform::ScriptedDialogs d;
    return d;
}

// A data folder with the full design fixture's files and whatever a benchmark adds, and a
// main window over it with settings of its own.
struct FolderFixture {
    QTemporaryDir dir;
    QTemporaryDir settingsDir;
    document::DesignSession session;
    std::unique_ptr<mainwindow::PorousMainLogic> main;

    FolderFixture()
    {
        const QDir source(QStringLiteral(ZV_TEST_DATA_DIR "/fulldesign"));
        for (const QString &f : source.entryList(QDir::Files))
            QFile::copy(source.filePath(f), dir.filePath(f));
    }

    void write(const QString &name, const QByteArray &bytes)
    {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            throw std::runtime_error("the fixture could not be written");
    }

    // The window started on this folder.
    mainwindow::PorousMainLogic &start()
    {
        platform::SettingsStore::instance().setFilePath(settingsDir.filePath(QStringLiteral("settings.ini")));
        platform::SettingsStore::instance().write(QStringLiteral("RW58FilePath"), dir.path());
        main = std::make_unique<mainwindow::PorousMainLogic>(session);
        main->FormCreate();
        main->FormShow();
        return *main;
    }

    void openDesign()
    {
        dialogs().answerText(dir.filePath(kDesign + QStringLiteral(".KGoz")));
        if (!main->openCommand())
            throw std::runtime_error("the fixture design did not open");
    }
};

// The fixture folder with `count` more designs (their content is never read here).
FolderFixture &designsFolder(int count)
{
    static std::map<int, std::unique_ptr<FolderFixture>> folders;
    auto &f = folders[count];
    if (!f) {
        f = std::make_unique<FolderFixture>();
        for (int i = 0; i < count; ++i)
            f->write(QStringLiteral("設計%1.KGoz").arg(i, 5, 10, QLatin1Char('0')), "<x/>");
    }
    f->start();
    return *f;
}

// The fixture folder with `count` more binders of ten dated sets each.
FolderFixture &bindersFolder(int count)
{
    static std::map<int, std::unique_ptr<FolderFixture>> folders;
    auto &f = folders[count];
    if (!f) {
        f = std::make_unique<FolderFixture>();
        for (int i = 0; i < count; ++i) {
            const QString name = QStringLiteral("バインダ%1").arg(i, 4, 10, QLatin1Char('0'));
            f->write(name + document::TAsfalt::Kind().extension, bench::binderFile(name, 10));
        }
    }
    f->start();
    return *f;
}

// The fixture folder with a binder of `sets` dated sets.
FolderFixture &datedBinderFolder(int sets)
{
    static std::map<int, std::unique_ptr<FolderFixture>> folders;
    auto &f = folders[sets];
    if (!f) {
        f = std::make_unique<FolderFixture>();
        f->write(QStringLiteral("週試験") + document::TAsfalt::Kind().extension,
                 bench::binderFile(QStringLiteral("週試験"), sets));
    }
    f->start();
    return *f;
}

// Starting the program: the window made and shown on the data folder.
void BM_StartUp(benchmark::State &state)
{
    FolderFixture &f = designsFolder(int(state.range(0)));
    for (auto _ : state)
        f.start();
}
BENCHMARK(BM_StartUp)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// "保存" of the open design.
void BM_SaveDesign(benchmark::State &state)
{
    FolderFixture &f = designsFolder(int(state.range(0)));
    f.openDesign();
    for (auto _ : state)
        if (!f.main->saveCommand())
            state.SkipWithError("not saved");
}
BENCHMARK(BM_SaveDesign)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// "保存" of the open design under a new name each time; the new file is removed between
// iterations.
void BM_SaveDesignUnderANewName(benchmark::State &state)
{
    FolderFixture &f = designsFolder(int(state.range(0)));
    f.openDesign();
    int n = 0;
    for (auto _ : state) {
        const QString name = QStringLiteral("新しい設計%1").arg(++n);
        f.main->setComboText(1, name);
        if (!f.main->saveCommand())
            state.SkipWithError("not saved");
        state.PauseTiming();
        QFile::remove(f.dir.filePath(name + QStringLiteral(".KGoz")));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SaveDesignUnderANewName)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// A design chosen in the name box.
void BM_ChooseDesign(benchmark::State &state)
{
    FolderFixture &f = designsFolder(int(state.range(0)));
    for (auto _ : state)
        if (!f.main->chooseName(kDesign))
            state.SkipWithError("not opened");
}
BENCHMARK(BM_ChooseDesign)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Dropping down the binder box again, nothing changed since the first time.
void BM_DropDownMaterial(benchmark::State &state)
{
    FolderFixture &f = bindersFolder(int(state.range(0)));
    f.main->dropDownMaterial(0);
    for (auto _ : state)
        f.main->dropDownMaterial(0);
    state.counters["entries"] = double(f.main->comboItems(5).size());
}
BENCHMARK(BM_DropDownMaterial)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);

// Choosing a date of a binder in the binder box.
void BM_ChooseMaterialDate(benchmark::State &state)
{
    const int sets = int(state.range(0));
    FolderFixture &f = datedBinderFolder(sets);
    int i = 0;
    for (auto _ : state)
        f.main->chooseMaterial(0, QStringLiteral("週試験:") + bench::weekText((i += 37) % sets));
}
BENCHMARK(BM_ChooseMaterialDate)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
