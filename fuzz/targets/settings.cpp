// The settings file as the program reads it at start-up: the store loads it, the main
// window is created and shown (the data folder, the defaults of absent values), and the
// environment settings form is shown and registered.
//
// Two expectations: every value survives the store rewriting the file (a write of one
// value rewrites them all), and a second showing and registering of the form writes the
// file it read.  The data folder is kept inside the fuzz run's folder.
#include "fuzzenv.h"

#include "document/datapath.h"
#include "document/designsession.h"
#include "mainwindow/environmentsettings.h"
#include "mainwindow/porousmain.h"
#include "mainwindow/settingsvalues.h"
#include "platform/error.h"
#include "platform/settings.h"
#include "support/usersettings.h"

#include <utility>
#include <vector>

using namespace zv;

namespace {

// Every value of the program: present or not, and its text.
std::vector<std::pair<bool, QString>> snapshot()
{
    std::vector<std::pair<bool, QString>> values;
    for (const mainwindow::SettingValue &v : mainwindow::settingValues()) {
        values.emplace_back(support::RegValueExists(v.name), support::ReadRegString(v.name));
        if (!v.trueText.isEmpty())
            (void)mainwindow::settingIsTrue(v.name);
    }
    return values;
}

void reload()
{
    platform::SettingsStore::instance().setFilePath(fuzz::settingsFile());
}

QByteArray showAndRegister()
{
    mainwindow::EnvironmentSettingsLogic &form = mainwindow::environmentSettings();
    form.FormShow();
    form.registerCommand();
    return fuzz::readFile(fuzz::settingsFile());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::beginInput();
    fuzz::writeFile(fuzz::settingsFile(), fuzz::inputBytes(data, size));
    reload();
    // The data folder stays in the fuzz run's folder, whatever the file names.
    support::WriteRegString(QStringLiteral("RW58FilePath"), fuzz::dataFolder());
    const auto before = snapshot();
    reload();
    ZV_FUZZ_CHECK(snapshot() == before, QStringLiteral("a value changed when the file was rewritten"));

    try {
        mainwindow::PorousMainLogic main(document::session());
        main.FormCreate();
        main.FormShow();
    } catch (const platform::Error &e) {
        return fuzz::refused(e.message());
    }
    ZV_FUZZ_CHECK(document::DataPath == fuzz::dataFolder(), document::DataPath);
    const QByteArray first = showAndRegister();
    reload();
    const QByteArray second = showAndRegister();
    fuzz::checkSameBytes(first, second, QStringLiteral("settings"),
                         QStringLiteral("registering the form again changed the file"));
    return 0;
}
