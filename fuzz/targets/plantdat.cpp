// The legacy plant file "Plant.Dat": converted into plant files by the main window's
// "新規作成(&N)" while the data folder holds no plant file, through the plant form's own
// plant as the window does it.  Every plant file the conversion wrote must load.
#include "fuzzenv.h"

#include "document/designsession.h"
#include "document/plant.h"
#include "document/plantformlogic.h"
#include "mainwindow/porousmain.h"
#include "platform/error.h"

using namespace zv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::beginInput();
    fuzz::writeFile(fuzz::dataFile(QStringLiteral("Plant.Dat")), fuzz::inputBytes(data, size));
    document::PlantFormLogic plantForm;
    mainwindow::PorousMainLogic main(document::session());
    main.forms.plant.logic = &plantForm;
    main.FormCreate();
    try {
        main.newCommand();
    } catch (const platform::Error &e) {
        // Refused part-way: the records before the refused one were converted.
        fuzz::refused(e.message());
    }
    const QStringList names = document::TPlant().MakeList();
    for (const QString &name : names) {
        document::TPlant p;
        try {
            p.setPlantName(name);
        } catch (const platform::Error &e) {
            fuzz::checkFailed("load", __FILE__, __LINE__,
                              QStringLiteral("a converted plant does not load: ") + name + QStringLiteral(": ") +
                                  e.message());
        }
    }
    return 0;
}
