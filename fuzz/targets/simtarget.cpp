// A target simulation file (".HGs2"), loaded by simulation 2 when it is shown from the
// density sheet or a Marshall sheet; "実行" draws into that sheet and the settings are
// saved.  Showing it again and saving must write the file it read.
#include "fuzzdesign.h"
#include "fuzzenv.h"

#include "document/designsession.h"
#include "labtests/marshallsiken.h"
#include "labtests/mitudosiken.h"
#include "labtests/simulation_target.h"
#include "platform/error.h"

using namespace zv;

namespace {

const QString kMixture = QStringLiteral("検体");

QByteArray runForm(document::TLumivex &doc, bool execute)
{
    {
        labtests::MitudoSikenLogic sheet(&doc);
        sheet.Open(0);
        labtests::TargetSimulation sim;
        sim.formShown(sheet);
        if (execute)
            sim.Simulate();
        sim.PutSimData(sim.ComboBox1);
    }
    {
        labtests::MarshallSikenLogic sheet(labtests::MarshallSheetKind::Plant, &doc);
        sheet.formShown();
        labtests::TargetSimulation sim;
        sim.formShown(sheet);
        if (execute)
            sim.Simulate();
        sim.PutSimData(sim.ComboBox1);
    }
    return fuzz::readFile(fuzz::dataFile(kMixture + QStringLiteral(".HGs2")));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::beginInput();
    fuzz::writeFile(fuzz::dataFile(kMixture + QStringLiteral(".HGs2")), fuzz::inputBytes(data, size));
    document::TLumivex doc = fuzz::sheetDesign();
    document::session().CurrentDoc = &doc;
    document::session().mixtureName = kMixture;
    QByteArray first;
    try {
        first = runForm(doc, true);
    } catch (const platform::Error &e) {
        document::session().CurrentDoc = nullptr;
        return fuzz::refused(e.message());
    }
    QByteArray second;
    try {
        second = runForm(doc, false);
    } catch (const platform::Error &e) {
        fuzz::checkFailed("rerun", __FILE__, __LINE__,
                          QStringLiteral("the saved settings are refused: ") + e.message());
    }
    document::session().CurrentDoc = nullptr;
    fuzz::checkSameBytes(first, second, kMixture, QStringLiteral("showing and saving again changed the settings file"));
    return 0;
}
