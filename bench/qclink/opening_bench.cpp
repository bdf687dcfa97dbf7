// The opening of "合材データ(&G)" as the command makes it, up to the form being shown: the
// saved design read from its file, the schema upkeep, the standard handed over and the
// form filled, on a quality-control database of 1,000 registered mixes, through the
// engine inside the process and through a private Firebird server on 127.0.0.1.  Once
// as every opening after the first of a program run (the upkeep remembered), once as the
// first (the upkeep reads the schema).  The counter "attachments" is the attachments to
// the database per opening.
#include "qcbenchplaces.h"

#include "document/datapath.h"
#include "platform/dialogs.h"
#include "qclink/dbconnection.h"
#include "qclink/dekidm.h"
#include "qclink/handover.h"
#include "qclink/mixrecord.h"
#include "qclink/qcdatabase.h"
#include "qclink/qcgozaidef.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace zv::qclink;

const QString kDesign = QStringLiteral("排水性13-試験練り");

// Points the program at the folder, whose database holds 1,000 mixes with their records
// and their display order; false (the benchmark skipped) without a server.
bool useFolder(benchmark::State &state)
{
    static QSet<QString> filled;
    const std::optional<QString> folder =
        zv::bench::QcBenchPlaces::instance().use(state, state.range(0) != 0, QStringLiteral("opening"));
    if (!folder)
        return false;
    if (!filled.contains(*folder)) {
        QcGozaiDef();
        auto c = OpenDbConnection(requireQcDatabase());
        Query &q = c->query;
        for (int i = 0; i < 1000; ++i) {
            const QString name = QStringLiteral("登録済み合材%1").arg(i, 4, 10, QLatin1Char('0'));
            q.clearParams();
            q.SQL =
                QStringList{QStringLiteral("insert into GOUZAITOUROKU (GOUZAIMEI,PRINTMEI,RYUDOKIKAKU,KOUSYUMEI,DATA) "
                                           "values (:A,:A,'規格','安定処理',:B)")};
            q.setText(QStringLiteral("A"), name);
            q.setBlob(QStringLiteral("B"), packGouzaiD(mixNamed(name)));
            q.execute();
            q.SQL = QStringList{QStringLiteral("insert into GOUZAINARABI (NAME,SORTID) values (:A,:C)")};
            q.setInteger(QStringLiteral("C"), i);
            q.execute();
        }
        FreeDbConnection(c);
        filled << *folder;
    }
    zv::bench::useFullDesignFolder();
    return true;
}

// Counts the attachments to the quality-control database.
class AttachmentCount : public DbTraceSink {
public:
    AttachmentCount() : m_previous(setDbTraceSink(this)) {}
    ~AttachmentCount() override { setDbTraceSink(m_previous); }
    void attached(const QString &path) override { count += path.endsWith(QLatin1String("RW47.FDB")) ? 1 : 0; }
    void created(const QString &) override {}
    void statement(const QString &) override {}
    int count = 0;

private:
    DbTraceSink *m_previous;
};

void opening(benchmark::State &state, bool firstOfTheRun)
{
    if (!useFolder(state))
        return;
    zv::platform::ScriptedDialogs dialogs;
    runHandOver(kDesign, [](HaisuiseiGozaiDefLogic &) {}); // the database as the openings find it
    AttachmentCount attachments;
    for (auto _ : state) {
        if (firstOfTheRun) {
            state.PauseTiming();
            dekiDm().ForgetUpkeep();
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(runHandOver(kDesign, [](HaisuiseiGozaiDefLogic &) {}));
    }
    state.counters["attachments"] = benchmark::Counter(double(attachments.count), benchmark::Counter::kAvgIterations);
}

void BM_HandOverOpening(benchmark::State &state)
{
    opening(state, false);
}
BENCHMARK(BM_HandOverOpening)->ArgName("server")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_HandOverFirstOpeningOfTheRun(benchmark::State &state)
{
    opening(state, true);
}
BENCHMARK(BM_HandOverFirstOpeningOfTheRun)->ArgName("server")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
