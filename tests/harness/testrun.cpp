// The body of every test program: an application with the program's font substitutions
// and error box (offscreen unless the program chose a platform before), and HOME / XDG
// folders redirected to a private temporary folder.
#include "childprocess.h"
#include "testenv.h"

#include "platform/fonts.h"
#include "platform/forms/application.h"
#include "platform/translations.h"

#include <QDir>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {
std::string g_sandbox;
}

QString zv::testing::sandboxHome()
{
    return QString::fromStdString(g_sandbox);
}

int zv::testing::runTests(int argc, char **argv)
{
    char templ[] = "/tmp/zv-test-home-XXXXXX";
    if (!mkdtemp(templ))
        return 2;
    g_sandbox = templ;
    const std::string cfg = g_sandbox + "/.config";
    const std::string data = g_sandbox + "/.local/share";
    const std::string cache = g_sandbox + "/.cache";
    const std::string runtime = g_sandbox + "/runtime";
    for (const auto &d : {cfg, data, cache, runtime})
        QDir().mkpath(QString::fromStdString(d));
    QFile::setPermissions(QString::fromStdString(runtime),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    setenv("HOME", g_sandbox.c_str(), 1);
    setenv("XDG_CONFIG_HOME", cfg.c_str(), 1);
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The locale the tests expect, whatever the shell's.
    setenv("LANG", "C.UTF-8", 1);

    int status = 0;
    {
        zv::platform::forms::Application app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("Zelvaria"));
        zv::platform::installFontSubstitutions();
        zv::platform::installJapaneseQtTranslations();
        if (const std::optional<int> child = zv::testing::runChildRoutineIfAsked(argc, argv)) {
            status = *child;
        } else {
            ::testing::InitGoogleTest(&argc, argv);
            status = RUN_ALL_TESTS();
        }
    }
    QDir(QString::fromStdString(g_sandbox)).removeRecursively();
    return status;
}
