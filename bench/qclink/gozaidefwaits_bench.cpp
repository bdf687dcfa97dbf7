// The waits of "合材データ" beside what the database itself costs, in the same run:
//
//   - BM_BareAttachQueryDetach: an attachment to the quality-control database, one query
//     and the detachment, nothing else (the least any opening costs);
//   - BM_OpeningBesideBareCycle: the opening of a later command (the schema upkeep
//     remembered) until the form is handed over to be built, with the bare cycle timed in
//     the same iteration; the counter "ratio" is the opening over the bare cycle,
//     "ratio_to_name" over a bare cycle that reads one name of the mixes' table (whose
//     text columns the engine must prepare too).  The attachment ends while the form is
//     built; "detached_wall_ms" is the time until it has ended, which the form's first
//     paint waits for (building and painting the form takes longer);
//   - BM_NameDropDown and BM_OpenList: the form's name drop-down ("合材名", its list
//     dropped down and shown) and the list of "開く(&O)" (the picker filled, shown and
//     closed), each the first after an opening, on databases of 1,000 and 10,000
//     registered mixes; BM_LaterNameDropDown a drop-down after the first.
//
// Through the engine inside the process, and (server:1) through a private Firebird server
// on 127.0.0.1.  The mixes listed are rows without records (the lists read their names
// only; a record lives on pages of its own).  "cpu_ms" is the processor time of the whole
// process (the engine's threads with it), "wall_ms" the time on the clock.
#include "qcbenchplaces.h"

#include "document/datapath.h"
#include "platform/dialogs.h"
#include "platform/forms/modalform.h"
#include "platform/forms/smallwidgets.h"
#include "platform/modalresult.h"
#include "qclink/dbconnection.h"
#include "qclink/dekidm.h"
#include "qclink/forms/gozaidefform.h"
#include "qclink/handover.h"
#include "qclink/qcdatabase.h"
#include "qclink/qcgozaidef.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <chrono>
#include <ctime>

#include <benchmark/benchmark.h>

namespace {

using namespace zv::qclink;

const QString kDesign = QStringLiteral("排水性13-試験練り");

struct Clock {
    double wall = 0, cpu = 0;
    static Clock now()
    {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return {std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(),
                double(t.tv_sec) + double(t.tv_nsec) * 1e-9};
    }
    Clock operator-(const Clock &o) const { return {wall - o.wall, cpu - o.cpu}; }
    Clock &operator+=(const Clock &o)
    {
        wall += o.wall;
        cpu += o.cpu;
        return *this;
    }
};

void report(benchmark::State &state, const Clock &total, const char *prefix = "")
{
    state.counters[std::string(prefix) + "wall_ms"] =
        benchmark::Counter(total.wall * 1000.0, benchmark::Counter::kAvgIterations);
    state.counters[std::string(prefix) + "cpu_ms"] =
        benchmark::Counter(total.cpu * 1000.0, benchmark::Counter::kAvgIterations);
}

// Points the program at a database of `mixes` registered mixes (rows of both tables,
// without records); false (the benchmark skipped) without a server.
bool useFolder(benchmark::State &state, bool throughServer, int mixes)
{
    static QHash<QString, bool> filled;
    const std::optional<QString> folder =
        zv::bench::QcBenchPlaces::instance().use(state, throughServer, QStringLiteral("waits%1").arg(mixes));
    if (!folder)
        return false;
    if (!filled.value(*folder)) {
        QcGozaiDef();
        auto c = OpenDbConnection(requireQcDatabase());
        Query &q = c->query;
        for (int i = 0; i < mixes; ++i) {
            const QString name = QStringLiteral("登録済み合材%1").arg(i, 5, 10, QLatin1Char('0'));
            q.clearParams();
            q.SQL = QStringList{QStringLiteral("insert into GOUZAITOUROKU (GOUZAIMEI,PRINTMEI,RYUDOKIKAKU,KOUSYUMEI) "
                                               "values (:A,:A,'規格','安定処理')")};
            q.setText(QStringLiteral("A"), name);
            q.execute();
            q.SQL = QStringList{QStringLiteral("insert into GOUZAINARABI (NAME,SORTID) values (:A,:B)")};
            q.setInteger(QStringLiteral("B"), i);
            q.execute();
        }
        FreeDbConnection(c);
        filled[*folder] = true;
    }
    zv::bench::useFullDesignFolder();
    zv::platform::ScriptedDialogs dialogs;
    runHandOver(kDesign, [](HaisuiseiGozaiDefLogic &) {}); // the upkeep done, as for a later opening
    return true;
}

void bareCycle()
{
    auto c = OpenDbConnection(requireQcDatabase(), Database::Use::Reading);
    c->query.SQL << QStringLiteral("select count(*) as N from RDB$DATABASE");
    c->query.open();
    benchmark::DoNotOptimize(c->query.integer(QStringLiteral("N")));
    FreeDbConnection(c);
}

// The same reading one name of the mixes' table: the engine then also loads what that
// table's text columns need (their character set), as any opening does.
void bareNameCycle()
{
    auto c = OpenDbConnection(requireQcDatabase(), Database::Use::Reading);
    c->query.SQL << QStringLiteral("select first 1 GOUZAIMEI from GOUZAITOUROKU");
    c->query.open();
    benchmark::DoNotOptimize(c->query.eof());
    FreeDbConnection(c);
}

void BM_BareAttachQueryDetach(benchmark::State &state)
{
    if (!useFolder(state, state.range(0) != 0, 1000))
        return;
    Clock total;
    for (auto _ : state) {
        const Clock start = Clock::now();
        bareCycle();
        total += Clock::now() - start;
    }
    report(state, total);
}
BENCHMARK(BM_BareAttachQueryDetach)->ArgName("server")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_OpeningBesideBareCycle(benchmark::State &state)
{
    if (!useFolder(state, state.range(0) != 0, 1000))
        return;
    zv::platform::ScriptedDialogs dialogs;
    Clock bare, bareName, opening, detached;
    for (auto _ : state) {
        Clock start = Clock::now();
        bareCycle();
        bare += Clock::now() - start;
        start = Clock::now();
        bareNameCycle();
        bareName += Clock::now() - start;
        start = Clock::now();
        Clock took, ended;
        benchmark::DoNotOptimize(
            runHandOver(kDesign, [&](HaisuiseiGozaiDefLogic &, const std::function<void()> &painted) {
                took = Clock::now() - start;
                painted();
                ended = Clock::now() - start;
            }));
        opening += took;
        detached += ended;
        state.SetIterationTime(took.wall);
    }
    report(state, bare, "bare_");
    report(state, bareName, "barename_");
    report(state, opening, "opening_");
    report(state, detached, "detached_");
    state.counters["ratio"] = opening.wall / bare.wall;
    state.counters["ratio_to_name"] = opening.wall / bareName.wall;
}
BENCHMARK(BM_OpeningBesideBareCycle)->ArgName("server")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// An opening whose form is created with its widgets, then `list` timed on it.
template <typename List> void afterOpening(benchmark::State &state, List list)
{
    if (!useFolder(state, false, int(state.range(0))))
        return;
    zv::platform::ScriptedDialogs dialogs;
    Clock total;
    for (auto _ : state) {
        Clock took;
        runHandOver(kDesign, [&](HaisuiseiGozaiDefLogic &logic) {
            forms::TfHaisuiseiGozaiDef form(logic);
            form.show();
            QCoreApplication::processEvents();
            const Clock start = Clock::now();
            list(form);
            took = Clock::now() - start;
        });
        total += took;
        state.SetIterationTime(took.wall);
    }
    report(state, total);
}

void BM_NameDropDown(benchmark::State &state)
{
    afterOpening(state, [](forms::TfHaisuiseiGozaiDef &form) {
        auto *names = form.findChild<zv::platform::forms::DropDownComboBox *>(QStringLiteral("ComboBox1"));
        names->showPopup();
        QCoreApplication::processEvents();
        names->hidePopup();
    });
}
BENCHMARK(BM_NameDropDown)->ArgName("mixes")->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

// A later drop-down of the same showing: the names are read anew (another copy may have
// registered meanwhile), the list filled only where it changed.
void BM_LaterNameDropDown(benchmark::State &state)
{
    if (!useFolder(state, false, int(state.range(0))))
        return;
    zv::platform::ScriptedDialogs dialogs;
    Clock total;
    runHandOver(kDesign, [&](HaisuiseiGozaiDefLogic &logic) {
        forms::TfHaisuiseiGozaiDef form(logic);
        form.show();
        QCoreApplication::processEvents();
        auto *names = form.findChild<zv::platform::forms::DropDownComboBox *>(QStringLiteral("ComboBox1"));
        names->showPopup();
        names->hidePopup();
        for (auto _ : state) {
            const Clock start = Clock::now();
            names->showPopup();
            QCoreApplication::processEvents();
            names->hidePopup();
            const Clock took = Clock::now() - start;
            total += took;
            state.SetIterationTime(took.wall);
        }
    });
    report(state, total);
}
BENCHMARK(BM_LaterNameDropDown)
    ->ArgName("mixes")
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_OpenList(benchmark::State &state)
{
    afterOpening(state, [](forms::TfHaisuiseiGozaiDef &form) {
        zv::platform::forms::ScriptedModals modals;
        modals.push(zv::platform::modalresult::Cancel);
        form.findChild<QAction *>(QStringLiteral("OpenItem"))->trigger();
    });
}
BENCHMARK(BM_OpenList)->ArgName("mixes")->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
