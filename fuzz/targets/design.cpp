// A design file opened with "開く(&O)" of the main window: the legacy repair (CheckData)
// and the loader of the whole design.  A design that opens is saved under its name; the
// file the program wrote must open again and save to the same bytes, and the same file
// declared and written in Shift_JIS must open to the same design.
#include "fuzzenv.h"

#include "document/designsession.h"
#include "mainwindow/porousmain.h"
#include "platform/error.h"
#include "platform/xmldocument.h"

using namespace zv;

namespace {

const QString kName = QStringLiteral("排水性設計");

QString designFile()
{
    return fuzz::dataFile(kName + QStringLiteral(".KGoz"));
}

// Opens the design file through the window's command.  Throws platform::Error where the
// program refuses.
void open(mainwindow::PorousMainLogic &main, fuzz::FuzzDialogs &dialogs)
{
    dialogs.nextFile = designFile();
    ZV_FUZZ_CHECK(main.openCommand(), QStringLiteral("the open dialog's file was not taken"));
}

// Opens the design file and saves it again; the bytes of the saved file.
QByteArray openAndSave(mainwindow::PorousMainLogic &main, fuzz::FuzzDialogs &dialogs)
{
    open(main, dialogs);
    main.saveCommand();
    return fuzz::readFile(designFile());
}

// The same document as a Shift_JIS file.
QByteArray asShiftJis(const QByteArray &file)
{
    const platform::XmlDocument source = platform::XmlDocument::fromBytes(file);
    platform::XmlDocument sjis(QStringLiteral("Shift_JIS"));
    sjis.dom().appendChild(sjis.dom().importNode(source.documentElement(), true));
    return sjis.toBytes();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::FuzzDialogs &dialogs = fuzz::beginInput();
    fuzz::writeFile(designFile(), fuzz::inputBytes(data, size));
    // One window for the input, as a user opens and saves in the same window.
    mainwindow::PorousMainLogic main(document::session());
    main.FormCreate();
    QByteArray first;
    try {
        first = openAndSave(main, dialogs);
    } catch (const platform::Error &e) {
        return fuzz::refused(e.message()); // refused with a message: the user's answer
    }
    QByteArray second, design, fromShiftJis;
    try {
        second = openAndSave(main, dialogs);
        design = main.CurrentDoc().toBytes();
        fuzz::writeFile(designFile(), asShiftJis(second));
        open(main, dialogs);
        fromShiftJis = main.CurrentDoc().toBytes();
    } catch (const platform::Error &e) {
        fuzz::checkFailed("reopen", __FILE__, __LINE__,
                          QStringLiteral("a design the program saved does not open again: ") + e.message());
    }
    fuzz::checkSameBytes(first, second, kName, QStringLiteral("saving a reopened design changed the file"));
    fuzz::checkSameBytes(design, fromShiftJis, kName + QStringLiteral(".sjis"),
                         QStringLiteral("the design written in Shift_JIS opened to other values"));
    return 0;
}
