#pragma once

#include "fuzzenv.h"

#include "document/masterimport.h"
#include "document/masterobject.h"
#include "platform/error.h"

// A master file opened through its registration form: the name chosen in the form's name
// box loads the file of the data folder into the form's object, as "開く" does.  A file
// that loads is saved by the form's "保存" under the same name; the file the program
// wrote must load again, and saving it settles on the same bytes.
namespace zv::fuzz {

inline const QString kMasterName = QStringLiteral("検体");

// Loads the master file through a new form and saves it again; the bytes of the saved
// file, or nothing when the form did not save (a message told the user why).  Throws
// platform::Error where the program refuses.
template <class Logic> std::optional<QByteArray> openAndSaveMaster()
{
    Logic form;
    form.chooseName(kMasterName);
    form.setNameText(kMasterName); // the user keeps the name of the file
    if (!form.saveCommand())
        return std::nullopt;
    return readFile(document::masterFilePath(form.working().kind(), kMasterName));
}

template <class Logic> int fuzzMasterForm(const uint8_t *data, size_t size)
{
    beginInput();
    {
        const Logic probe;
        writeFile(document::masterFilePath(probe.working().kind(), kMasterName), inputBytes(data, size));
    }
    std::optional<QByteArray> first;
    try {
        first = openAndSaveMaster<Logic>();
    } catch (const platform::Error &e) {
        return refused(e.message());
    }
    if (!first)
        return refused(QStringLiteral("the form did not save"));
    // A writer may still move an element it added on the next save (a recycled
    // aggregate's standard puts its gradation last, behind the items the save before
    // appended), so the second and the third save are compared.
    std::optional<QByteArray> second, third;
    try {
        second = openAndSaveMaster<Logic>();
        third = openAndSaveMaster<Logic>();
    } catch (const platform::Error &e) {
        checkFailed("reopen", __FILE__, __LINE__,
                    QStringLiteral("a file the form saved does not open again: ") + e.message());
    }
    ZV_FUZZ_CHECK(second && third, QStringLiteral("the form did not save a file it saved before"));
    checkSameBytes(*second, *third, kMasterName, QStringLiteral("saving a reopened file changed it"));
    return 0;
}

// "配合設計47データ転送(&E)" of a registration form from the source (a refused import is
// said to the user), then every file of the kind loaded through another form of it:
// whatever an import wrote must load.
template <class Logic> void importAndReload(document::MasterImportSource &source)
{
    {
        Logic form(&source);
        try {
            form.importCommand();
        } catch (const platform::Error &e) {
            refused(e.message());
        }
    }
    Logic form;
    for (const QString &name : form.working().MakeList()) {
        try {
            form.chooseName(name);
        } catch (const platform::Error &e) {
            checkFailed("reload", __FILE__, __LINE__,
                        QStringLiteral("an imported file does not load: ") + name + QStringLiteral(": ") + e.message());
        }
    }
}

} // namespace zv::fuzz

#define ZV_MASTER_FUZZ_TARGET(Logic)                                                                                   \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)                                            \
    {                                                                                                                  \
        return ::zv::fuzz::fuzzMasterForm<Logic>(data, size);                                                          \
    }
