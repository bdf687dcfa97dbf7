// A design file opened with "開く(&O)" of the main window: the legacy repair (CheckData)
// and the loader of the whole design.  A design that opens is saved under its name; the
// file the program wrote must open again, and saving it settles on the same bytes.
#include "fuzzenv.h"

#include "document/designsession.h"
#include "mainwindow/porousmain.h"
#include "platform/error.h"

using namespace zv;

namespace {

const QString kName = QStringLiteral("排水性設計");

// Opens the design file through the window's command and saves it again; the bytes of
// the saved file.  Throws platform::Error where the program refuses.
QByteArray openAndSave(fuzz::FuzzDialogs &dialogs)
{
    mainwindow::PorousMainLogic main(document::session());
    main.FormCreate();
    dialogs.nextFile = fuzz::dataFile(kName + QStringLiteral(".KGoz"));
    ZV_FUZZ_CHECK(main.openCommand(), QStringLiteral("the open dialog's file was not taken"));
    main.saveCommand();
    return fuzz::readFile(fuzz::dataFile(kName + QStringLiteral(".KGoz")));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::FuzzDialogs &dialogs = fuzz::beginInput();
    fuzz::writeFile(fuzz::dataFile(kName + QStringLiteral(".KGoz")), fuzz::inputBytes(data, size));
    QByteArray first;
    try {
        first = openAndSave(dialogs);
    } catch (const platform::Error &e) {
        return fuzz::refused(e.message()); // refused with a message: the user's answer
    }
    // As with the master files, a writer may still move an element it added on the next
    // save, so the second and the third save are compared.
    QByteArray second, third;
    try {
        second = openAndSave(dialogs);
        third = openAndSave(dialogs);
    } catch (const platform::Error &e) {
        fuzz::checkFailed("reopen", __FILE__, __LINE__,
                          QStringLiteral("a design the program saved does not open again: ") + e.message());
    }
    fuzz::checkSameBytes(second, third, kName, QStringLiteral("saving a reopened design changed the file"));
    return 0;
}
