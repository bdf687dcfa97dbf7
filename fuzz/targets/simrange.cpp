// A range simulation file (".HGsm"), shared by the range simulation forms, each of which
// loads its block when shown from its sheet, draws into the sheet on "実行" and saves its
// block.  The same bytes stand as the files of the mixture, of its first trial gradation
// and of the second permeability sheet.  After the forms have run once, showing them again
// and saving must write the files they read.
#include "fuzzdesign.h"
#include "fuzzenv.h"

#include "document/designsession.h"
#include "labtests/dareshiken.h"
#include "labtests/kantaburosiken.h"
#include "labtests/marshallsiken.h"
#include "labtests/simulation_dare.h"
#include "labtests/simulation_kantaburo.h"
#include "labtests/simulation_marshall.h"
#include "labtests/simulation_tousui.h"
#include "labtests/tousuisiken.h"
#include "labtests/tousuisiken2.h"
#include "mainwindow/simulation_hotbin.h"
#include "platform/error.h"

#include <array>

using namespace zv;

namespace {

const QString kMixture = QStringLiteral("検体");
const std::array<QString, 3> kFiles = {kMixture + QStringLiteral(".HGsm"), kMixture + QStringLiteral("1.HGsm"),
                                       kMixture + QStringLiteral("現場透水.HGsm")};

// Every range form shown from its sheet; with `execute` each draws into its sheet (the
// drain-down and Cantabro forms save before drawing), else each only saves.
void runForms(document::TLumivex &doc, bool execute)
{
    {
        labtests::MarshallSikenLogic sheet(labtests::MarshallSheetKind::SetteiAs, &doc);
        sheet.formShown();
        labtests::MrsRangeSimulation sim;
        sim.formShown();
        labtests::PrepareMarshallRangeSimulationGrid(sim.SS1(), labtests::MarshallSheetKind::SetteiAs);
        sim.setTarget(sheet);
        if (execute)
            sim.Execute();
        sim.PutSimData(sim.ComboBox1);
    }
    {
        fuzz::RecordingGraph graph;
        labtests::DareShikenLogic sheet(graph);
        sheet.FormClear();
        sheet.Number = 0;
        labtests::DareRangeSimulation sim;
        sim.setTarget(sheet);
        sim.formShown();
        execute ? sim.Execute() : sim.PutSimData(sim.ComboBox1);
    }
    {
        labtests::KantaburoSikenLogic sheet(&doc);
        sheet.FormClear();
        sheet.Number = 0;
        labtests::KantaburoRangeSimulation sim;
        sim.setTarget(sheet);
        sim.formShown();
        execute ? sim.Execute() : sim.PutSimData(sim.ComboBox1);
    }
    {
        labtests::TousuiSikenLogic sheet(&doc);
        sheet.formShown();
        labtests::TFormHaisuiseiTousuiSikenSimLogic sim(sheet);
        sim.formShown();
        execute ? sim.Execute() : sim.PutSimData();
    }
    {
        labtests::TousuiSiken2Logic sheet(&doc);
        sheet.formShown();
        labtests::TFormHaisuiseiTousuiSikenSim2Logic sim(sheet);
        sim.formShown();
        execute ? sim.Execute() : sim.PutSimData();
    }
    {
        mainwindow::HotBinHaigoSimulation sim;
        sim.formShown(doc);
        platform::StringGrid stepGrid(10, 25);
        if (execute)
            sim.Execute(stepGrid, [] {});
        else
            sim.PutSimData(sim.ComboBox1);
    }
}

std::array<QByteArray, 3> files()
{
    std::array<QByteArray, 3> bytes;
    for (size_t i = 0; i < kFiles.size(); ++i)
        bytes[i] = fuzz::readFile(fuzz::dataFile(kFiles[i]));
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::beginInput();
    for (const QString &name : kFiles)
        fuzz::writeFile(fuzz::dataFile(name), fuzz::inputBytes(data, size));
    document::TLumivex doc = fuzz::sheetDesign();
    document::session().CurrentDoc = &doc;
    document::session().mixtureName = kMixture;
    try {
        runForms(doc, true);
    } catch (const platform::Error &e) {
        document::session().CurrentDoc = nullptr;
        return fuzz::refused(e.message());
    }
    const auto first = files();
    try {
        runForms(doc, false);
    } catch (const platform::Error &e) {
        fuzz::checkFailed("rerun", __FILE__, __LINE__,
                          QStringLiteral("the saved settings are refused: ") + e.message());
    }
    document::session().CurrentDoc = nullptr;
    const auto second = files();
    for (size_t i = 0; i < kFiles.size(); ++i)
        fuzz::checkSameBytes(first[i], second[i], kFiles[i], QStringLiteral("showing and saving again changed it"));
    return 0;
}
