// A design file opened with "開く(&O)" of the main window and its laboratory sheets shown,
// recomputed and stored ("次へ＞") as the wizard steps do: the drain-down sheets of the
// three trial gradations, the density sheets, the Cantabro sheets (trials and the
// decided mix), the Cantabro results, the Marshall sheets of both kinds and both
// permeability sheets.  The stored design is saved and must open again.  A sheet that
// refuses a typed value with platform::Error is the user's answer.
#include "fuzzenv.h"

#include "document/designsession.h"
#include "fuzzdesign.h"
#include "labtests/dareshiken.h"
#include "labtests/kantaburosiken.h"
#include "labtests/kantaburosikenkekka.h"
#include "labtests/marshallsiken.h"
#include "labtests/mitudosiken.h"
#include "labtests/tousuisiken.h"
#include "labtests/tousuisiken2.h"
#include "mainwindow/porousmain.h"
#include "platform/error.h"

using namespace zv;

namespace {

const QString kName = QStringLiteral("排水性設計");

// A Cantabro sheet: trial gradation n, or the decided mix's low-temperature test.
void cantabroSheet(document::TLumivex &doc, int n, bool decidedMix)
{
    labtests::KantaburoSikenLogic sheet(&doc);
    sheet.Number = n;
    sheet.Teion = decidedMix;
    sheet.formShown();
    sheet.keisan();
    sheet.nextCommand();
}

// Every sheet once, each storing into the design.  Throws platform::Error where a sheet
// refuses.
void showAndStoreSheets(document::TLumivex &doc)
{
    for (int n = 0; n < 3; ++n) {
        fuzz::RecordingGraph graph;
        labtests::DareShikenLogic dare(graph);
        dare.Number = n;
        dare.FormShow(doc);
        dare.Recalc();
        dare.NextCommand(doc);

        labtests::MitudoSikenLogic density(&doc);
        density.Number = n;
        density.formShown();
        density.recalcCommand();
        density.nextCommand();

        cantabroSheet(doc, n, false);
    }
    cantabroSheet(doc, 0, true);

    labtests::KantaburoSikenKekkaLogic results(&doc);
    results.formShown();
    results.nextCommand();

    for (labtests::MarshallSheetKind kind :
         {labtests::MarshallSheetKind::SetteiAs, labtests::MarshallSheetKind::Plant}) {
        labtests::MarshallSikenLogic marshall(kind, &doc);
        marshall.formShown();
        marshall.recalcCommand();
        marshall.nextCommand();
    }

    labtests::TousuiSikenLogic permeability(&doc);
    permeability.formShown();
    permeability.nextCommand();
    labtests::TousuiSiken2Logic permeability2(&doc);
    permeability2.formShown();
    permeability2.nextCommand();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::FuzzDialogs &dialogs = fuzz::beginInput();
    const QString file = fuzz::dataFile(kName + QStringLiteral(".KGoz"));
    fuzz::writeFile(file, fuzz::inputBytes(data, size));
    mainwindow::PorousMainLogic main(document::session());
    main.FormCreate();
    dialogs.nextFile = file;
    try {
        ZV_FUZZ_CHECK(main.openCommand(), QStringLiteral("the open dialog's file was not taken"));
        showAndStoreSheets(main.CurrentDoc());
    } catch (const platform::Error &e) {
        return fuzz::refused(e.message());
    }
    try {
        main.CurrentDoc().PutData(kName);
        (void)document::TLumivex::Opened(kName);
    } catch (const platform::Error &e) {
        fuzz::checkFailed("reopen", __FILE__, __LINE__,
                          QStringLiteral("a design its sheets stored does not open again: ") + e.message());
    }
    return 0;
}
