// Opening the full design fixture with "開く(&O)" of the main window, and the question
// about unsaved changes when the window closes right after.  Opening remembers the state
// that counts as saved; what that costs shows here next to the load itself and next to
// writing the design out as a save does.
#include "fulldesignfixture.h"
#include "mainwindow/porousmain.h"
#include "platform/dialogs.h"
#include "platform/settings.h"

#include <QTemporaryDir>

#include <memory>
#include <stdexcept>

#include <benchmark/benchmark.h>

namespace {

using namespace zv;

// A window over the fixture's data folder with settings of its own, never the user's.
struct OpenFixture {
    QTemporaryDir settingsDir;
    platform::ScriptedDialogs dialogs;
    document::DesignSession session;
    std::unique_ptr<mainwindow::PorousMainLogic> main;
    QString file;

    OpenFixture()
    {
        bench::FullDesign &design = bench::fullDesign();
        platform::SettingsStore::instance().setFilePath(settingsDir.filePath(QStringLiteral("settings.ini")));
        platform::SettingsStore::instance().write(QStringLiteral("RW58FilePath"), design.dir.path());
        main = std::make_unique<mainwindow::PorousMainLogic>(session);
        main->FormCreate();
        file = design.dir.filePath(QStringLiteral("排水性13-試験練り.KGoz"));
    }

    void open()
    {
        dialogs.answerText(file);
        if (!main->openCommand())
            throw std::runtime_error("the fixture design did not open");
    }
};

OpenFixture &fixture()
{
    static OpenFixture f;
    return f;
}

void BM_OpenDesign(benchmark::State &state)
{
    OpenFixture &f = fixture();
    for (auto _ : state)
        f.open();
}
BENCHMARK(BM_OpenDesign)->Unit(benchmark::kMillisecond);

// Opening and closing unchanged: the close compares the window with the saved state.
void BM_OpenAndCloseUnchanged(benchmark::State &state)
{
    OpenFixture &f = fixture();
    for (auto _ : state) {
        f.open();
        benchmark::DoNotOptimize(f.main->queryClose());
    }
}
BENCHMARK(BM_OpenAndCloseUnchanged)->Unit(benchmark::kMillisecond);

// The question about unsaved changes alone ("新規作成(&N)" and closing ask it), the
// window unchanged since the open: a copy of the design with the window's inputs,
// compared field by field with the saved state.
void BM_UnsavedChangesQuestion(benchmark::State &state)
{
    OpenFixture &f = fixture();
    f.open();
    for (auto _ : state)
        benchmark::DoNotOptimize(f.main->queryClose());
}
BENCHMARK(BM_UnsavedChangesQuestion)->Unit(benchmark::kMillisecond);

// The opened design as a save writes it: what remembering the saved state as bytes
// would add to every open and save, and what comparing the window with the saved state
// by their bytes costs each question.
void BM_WriteOpenedDesign(benchmark::State &state)
{
    OpenFixture &f = fixture();
    f.open();
    for (auto _ : state)
        benchmark::DoNotOptimize(f.main->CurrentDoc().toBytes());
}
BENCHMARK(BM_WriteOpenedDesign)->Unit(benchmark::kMillisecond);

} // namespace
