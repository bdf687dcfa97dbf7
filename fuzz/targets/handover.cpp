// A design file opened with "開く(&O)" of the main window and handed over to the
// quality-control database ("品質管理へ"): the registration form is filled from the
// design and its mix registered in the embedded database; a second registration form then
// opens the stored mix again, as the user does with "開く(&O)".  The database is created
// once per process and keeps the mixes of earlier inputs, as a user's database does.
#include "fuzzenv.h"

#include "document/designsession.h"
#include "mainwindow/porousmain.h"
#include "platform/error.h"
#include "qclink/gozaideflogic.h"
#include "qclink/handover.h"
#include "support/usersettings.h"

#include <QDir>
#include <QFileInfo>

using namespace zv;

namespace {

const QString kName = QStringLiteral("排水性設計");

// The folder of the quality-control database, beside the data folder so that starting an
// input does not remove it.
QString databaseFolder()
{
    static const QString folder = [] {
        const QString f = QFileInfo(fuzz::settingsFile()).absolutePath() + QStringLiteral("/qc");
        QDir().mkpath(f);
        return f;
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::FuzzDialogs &dialogs = fuzz::beginInput();
    support::WriteRegString(QStringLiteral("rw47passdata"), databaseFolder());
    const QString file = fuzz::dataFile(kName + QStringLiteral(".KGoz"));
    fuzz::writeFile(file, fuzz::inputBytes(data, size));
    try {
        mainwindow::PorousMainLogic main(document::session());
        main.FormCreate();
        dialogs.nextFile = file;
        ZV_FUZZ_CHECK(main.openCommand(), QStringLiteral("the open dialog's file was not taken"));
        qclink::runHandOver(main.comboText(1), [](qclink::HaisuiseiGozaiDefLogic &form) {
            if (!form.registerCommand())
                return;
            const QString name = form.ComboBox1;
            qclink::HaisuiseiGozaiDefLogic reopened;
            bool offered = false;
            reopened.openCommand([&](const QStringList &names) -> std::optional<QString> {
                offered = names.contains(name);
                return name;
            });
            ZV_FUZZ_CHECK(offered, QStringLiteral("the registered mix is not offered: ") + name);
            ZV_FUZZ_CHECK(reopened.ComboBox1 == name, QStringLiteral("the stored mix opened as ") + reopened.ComboBox1);
        });
    } catch (const platform::Error &e) {
        return fuzz::refused(e.message());
    }
    return 0;
}
