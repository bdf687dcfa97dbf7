// "次へ" of each wizard step on the full design fixture, as the side panel runs the
// wizard: from the click on the step's "次へ" (the form stores its boxes into the design)
// through the save of the design that follows every step to the next step's form built,
// shown and painted; for step 19 through both saves of the end to the main window
// painted again.  The time is wall-clock time (the saves wait for the disk); the
// counter "cpu_ms" is the processor time of the whole process over the same span.
#include "fulldesignfixture.h"
#include "mainwindow/forms/porousmainform.h"
#include "mainwindow/forms/programforms.h"
#include "mainwindow/porousmain.h"
#include "mainwindow/wizardsteps.h"
#include "platform/dialogs.h"
#include "platform/forms/modalform.h"
#include "platform/modalresult.h"
#include "platform/settings.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>

#include <chrono>
#include <ctime>
#include <memory>
#include <stdexcept>

#include <benchmark/benchmark.h>

namespace {

using namespace zv;
namespace mr = platform::modalresult;
using platform::forms::ScriptedModals;

double processSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double wallSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The main window with the program's forms on the fixture's data folder, its design open.
struct WizardFixture {
    QTemporaryDir settingsDir;
    platform::ScriptedDialogs dialogs;
    std::unique_ptr<mainwindow::forms::TfPorousMain> window;

    WizardFixture()
    {
        bench::FullDesign &design = bench::fullDesign();
        platform::SettingsStore::instance().setFilePath(settingsDir.filePath(QStringLiteral("settings.ini")));
        platform::SettingsStore::instance().write(QStringLiteral("RW58FilePath"), design.dir.path());
        window = std::make_unique<mainwindow::forms::TfPorousMain>();
        mainwindow::forms::attachProgramForms(*window);
        window->show();
        if (!window->logic().chooseName(QStringLiteral("排水性13-試験練り")))
            throw std::runtime_error("the fixture design did not open");
    }
};

WizardFixture &fixture()
{
    static WizardFixture f;
    return f;
}

QPushButton *nextButton(QDialog &dialog)
{
    for (QPushButton *b : dialog.findChildren<QPushButton *>()) {
        if (b->text().startsWith(QStringLiteral("次へ")))
            return b;
    }
    throw std::logic_error("no 次へ in " + dialog.objectName().toStdString());
}

// Step N shown and painted, then timed from its "次へ" to the next form painted (for the
// last step: to the main window painted after the wizard's end).
void BM_WizardNext(benchmark::State &state)
{
    const int step = int(state.range(0));
    WizardFixture &f = fixture();
    mainwindow::PorousMainLogic &logic = f.window->logic();
    double wall = 0, cpu = 0;
    for (auto _ : state) {
        double wallStart = 0, cpuStart = 0;
        double wallEnd = 0, cpuEnd = 0;
        ScriptedModals modals;
        modals.push([&](QDialog &dialog) {
            dialog.setResult(mr::None);
            dialog.show();
            dialog.repaint();
            wallStart = wallSeconds();
            cpuStart = processSeconds();
            nextButton(dialog)->click();
            if (dialog.isVisible())
                throw std::logic_error("次へ left the step open: " + dialog.objectName().toStdString());
            return dialog.result();
        });
        if (step + 1 < mainwindow::WizardStepCount) {
            modals.push([&](QDialog &dialog) {
                dialog.show();
                dialog.repaint();
                cpuEnd = processSeconds();
                wallEnd = wallSeconds();
                dialog.hide();
                return int(mr::Cancel);
            });
            logic.StartInputAt(step);
        } else {
            logic.StartInputAt(step);
            f.window->repaint();
            cpuEnd = processSeconds();
            wallEnd = wallSeconds();
        }
        if (modals.pendingSteps() != 0)
            throw std::logic_error("the wizard did not reach the next form");
        state.SetIterationTime(wallEnd - wallStart);
        wall += wallEnd - wallStart;
        cpu += cpuEnd - cpuStart;
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpu * 1000.0, benchmark::Counter::kAvgIterations);
    state.counters["wall_ms"] = benchmark::Counter(wall * 1000.0, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WizardNext)->ArgName("step")->DenseRange(0, 19)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
