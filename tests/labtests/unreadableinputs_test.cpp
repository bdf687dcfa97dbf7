// Every stored input that the drain-down sheet, the density and Cantabro step (its
// drain-down region) and the target simulation's defaults read in their calculations,
// in turn holding "x": no result is worked out from it as from 0 (each result that
// follows from it keeps what was stored, stays empty, or is worked out without it as
// without an empty input), and the screen names it.  "0" in the same input gives
// results "x" does not, so the table shows that the input is read.

#include "document/masterdatafixture.h"
#include "draindown_fixture.h"
#include "labtestdesign.h"
#include "labtests/dareshiken.h"
#include "labtests/kantaburosikenkekka.h"
#include "labtests/mitudosiken.h"
#include "labtests/simulation_target.h"
#include "platform/dialogs.h"
#include "simulation_fixture.h"

#include <QDir>
#include <QFile>

#include <functional>

namespace {

using zv::document::TLumivex;
using L = zv::labtests::DareShikenLogic;

const QString kStored = QStringLiteral("s");

struct Outcome {
    QStringList results;
    QString notice;
};

struct Input {
    const char *name;
    const char *named; // as the screen names it
    std::function<void(TLumivex &, const QString &)> set;
    bool zeroIsNone = false; // "0" gives no result either (a density of 0, a binder content of 0)
};

struct Screen {
    const char *name;
    std::function<Outcome(TLumivex &)> run;
    std::vector<Input> inputs;
};

// Three drain-down pages of one specimen each, stored with results, and a Cantabro test
// of three pages; the targets and the drain-down optima.
TLumivex design()
{
    TLumivex doc = labTestDesign();
    doc.MKugeki = QStringLiteral("20");
    auto &rec = doc.IHaigosekkei;
    auto &D = rec.DareSiken[0];
    const char *contents[] = {"4.0", "4.5", "5.0"};
    for (int p = 0; p < 3; ++p) {
        auto &page = D.SikenData[static_cast<size_t>(p)];
        page.AsRyo = QString::fromLatin1(contents[p]);
        page.Ukezara[0] = QStringLiteral("100.0");
        page.UkePlusSiryo[0] = QStringLiteral("600.0");
        page.Bat[0] = QString::number(100.5 + p, 'f', 1);
        page.Siryo[0] = page.Zanryu[0] = page.Dare[0] = kStored;
        page.Dare[5] = QString::number(0.1 * (p + 1), 'f', 2);
    }
    const char *voids[] = {"23.0", "21.5", "20.0"};
    for (int p = 0; p < 3; ++p) {
        rec.KantaburoSiken[0].SikenData[static_cast<size_t>(p)].AsRyo = QString::fromLatin1(contents[p]);
        rec.KantaburoSiken[0].SikenData[static_cast<size_t>(p)].Kugekiritu = QString::fromLatin1(voids[p]);
    }
    rec.DareRyoikiAs[0] = {kStored, kStored, kStored};
    rec.DareRyoikiKugeki[0] = {kStored, kStored, kStored};
    for (auto &t : rec.DareSiken)
        t.SaitekiAsRyo = QStringLiteral("5.0");
    rec.KetteiHaigoAs = QStringLiteral("5.0");
    rec.RironSaidaiMitsudo[3] = QStringLiteral("2.485");
    return doc;
}

// The drain-down sheet shown and recomputed: each page's specimen results and mean, and
// its point on the chart ("" when it has none), the binder content as the point's X.
Outcome drainDown(TLumivex &doc)
{
    zv::document::session().CurrentDoc = &doc;
    RecordingSheetGraph chart;
    L sheet(chart);
    sheet.Number = 0;
    sheet.FormShow(doc);
    Outcome o;
    o.notice = sheet.unreadableMessage();
    // The chart as shown, of the stored means; then the grid recomputed.
    for (int p = 0; p < 3; ++p) {
        QString point;
        bool ok = false;
        const double x = sheet.grid().cell(L::ColAsRyo, L::firstRow(p)).toDouble(&ok);
        for (int k = 0; ok && k < chart.DataCount(); ++k)
            if (chart.PVal[static_cast<size_t>(k)].X == x)
                point = QStringLiteral("%1/%2").arg(x).arg(chart.PVal[static_cast<size_t>(k)].Y);
        o.results << point;
    }
    sheet.Recalc();
    for (int p = 0; p < 3; ++p) {
        const int r = L::firstRow(p);
        o.results << sheet.grid().cell(L::ColSiryo, r) << sheet.grid().cell(L::ColZanryu, r)
                  << sheet.grid().cell(L::ColDare, r) << sheet.grid().cell(L::ColDare, L::averageRow(p));
    }
    zv::document::session().CurrentDoc = nullptr;
    return o;
}

// Step 5 shown and passed: the drain-down region of the lower gradation it stores.
Outcome region(TLumivex &doc)
{
    zv::platform::ScriptedDialogs dialogs;
    zv::labtests::KantaburoSikenKekkaLogic step(&doc);
    step.formShown();
    step.nextCommand();
    Outcome o;
    for (const QString &t : doc.IHaigosekkei.DareRyoikiAs[0])
        o.results << t;
    for (const QString &t : doc.IHaigosekkei.DareRyoikiKugeki[0])
        o.results << t;
    for (const auto &call : dialogs.calls())
        o.notice += call.text;
    return o;
}

// The target simulation shown for a new mixture: the defaults of the lower gradation's
// and the Marshall rows.
Outcome targetDefaults(TLumivex &doc)
{
    zv::platform::ScriptedDialogs dialogs;
    QFile::remove(QDir(zv::document::DataPath).filePath(QStringLiteral("ABC.HGs2")));
    zv::document::session().mixtureName = QStringLiteral("ABC");
    zv::labtests::MitudoSikenLogic sheet(&doc);
    sheet.Open(0);
    zv::labtests::TargetSimulation sim;
    sim.formShown(sheet);
    Outcome o;
    for (int r = 1; r <= 3; ++r)
        o.results << sim.SS2.cell(2, r) << sim.SS2.cell(3, r);
    o.results << sim.SS5.cell(2, 1) << sim.SS5.cell(3, 1);
    for (const auto &call : dialogs.calls())
        o.notice += call.text;
    return o;
}

using UnreadableInputsTest = SimulationTest;

TEST_F(UnreadableInputsTest, AnInputThatIsNoNumberGivesNoResultWorkedOutFromZero)
{
    const auto dare = [](int p, auto member, int j) {
        return [=](TLumivex &d, const QString &t) {
            (d.IHaigosekkei.DareSiken[0].SikenData[static_cast<size_t>(p)].*member)[static_cast<size_t>(j)] = t;
        };
    };
    const Screen screens[] = {
        {"drain-down sheet",
         drainDown,
         {{"a binder content", "2ページのバインダ量「x」",
           [](TLumivex &d, const QString &t) { d.IHaigosekkei.DareSiken[0].SikenData[1].AsRyo = t; }},
          {"the container before", "2ページ1番の試験前容器「x」", dare(1, &zv::document::TIDareSikenData::Ukezara, 0)},
          {"the container with the sample", "2ページ1番の容器+試料「x」",
           dare(1, &zv::document::TIDareSikenData::UkePlusSiryo, 0)},
          {"the container after", "2ページ1番の試験後容器「x」", dare(1, &zv::document::TIDareSikenData::Bat, 0)},
          {"a stored mean", "2ページの損失率の平均「x」", dare(1, &zv::document::TIDareSikenData::Dare, 5)}}},
        {"step 5's drain-down region",
         region,
         {{"the target void ratio", "目標空隙率「x」", [](TLumivex &d, const QString &t) { d.MKugeki = t; }},
          {"a Cantabro page's binder content", "カンタブロ試験（下方粒度）の2ページのバインダー量「x」",
           [](TLumivex &d, const QString &t) { d.IHaigosekkei.KantaburoSiken[0].SikenData[1].AsRyo = t; }, true},
          {"a Cantabro page's void ratio", "の空隙率「x」",
           [](TLumivex &d, const QString &t) { d.IHaigosekkei.KantaburoSiken[0].SikenData[1].Kugekiritu = t; }}}},
        {"the target simulation's defaults",
         targetDefaults,
         {{"the drain-down optimum", "最適アスファルト量「x」",
           [](TLumivex &d, const QString &t) { d.IHaigosekkei.DareSiken[0].SaitekiAsRyo = t; }},
          {"the decided binder content", "決定アスファルト量「x」",
           [](TLumivex &d, const QString &t) { d.IHaigosekkei.KetteiHaigoAs = t; }},
          {"the theoretical density", "理論最大密度「x」",
           [](TLumivex &d, const QString &t) { d.IHaigosekkei.RironSaidaiMitsudo[3] = t; }, true}}},
    };
    for (const Screen &screen : screens) {
        TLumivex plain = design();
        const Outcome computed = screen.run(plain);
        ASSERT_EQ(computed.notice, QString()) << screen.name;
        for (const Input &in : screen.inputs) {
            SCOPED_TRACE(std::string(screen.name) + ": " + in.name);
            TLumivex zeroDoc = design();
            in.set(zeroDoc, QStringLiteral("0"));
            const Outcome zero = screen.run(zeroDoc);
            TLumivex emptyDoc = design();
            in.set(emptyDoc, QString());
            const Outcome empty = screen.run(emptyDoc);

            TLumivex doc = design();
            in.set(doc, QStringLiteral("x"));
            const Outcome x = screen.run(doc);
            EXPECT_TRUE(x.notice.contains(QString::fromUtf8(in.named))) << x.notice.toStdString();
            ASSERT_EQ(x.results.size(), computed.results.size());
            bool differsFromZero = false;
            for (qsizetype k = 0; k < x.results.size(); ++k) {
                const QString &r = x.results[k];
                const bool allowed = r == computed.results[k] || r == kStored || r.isEmpty() || r == empty.results[k];
                EXPECT_TRUE(allowed) << k << ": " << r.toStdString();
                if (zero.results[k] != computed.results[k])
                    differsFromZero = differsFromZero || r != zero.results[k];
            }
            EXPECT_TRUE(differsFromZero || in.zeroIsNone) << "the input reads as 0";
        }
    }
}

} // namespace
