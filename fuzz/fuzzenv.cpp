#include "fuzzenv.h"

#include "document/datapath.h"
#include "document/designsession.h"
#include "firebirdleakcheck.h"
#include "platform/fonts.h"
#include "platform/randomsource.h"
#include "platform/settings.h"
#include "support/usersettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace zv::fuzz {

namespace mr = platform::modalresult;

int FuzzDialogs::message(platform::MessageKind, const QString &, const QString &text, platform::MessageButtons buttons)
{
    ++calls;
    static const bool verbose = qEnvironmentVariableIsSet("ZV_FUZZ_VERBOSE");
    if (verbose)
        std::fprintf(stderr, "message: %s\n", text.toLocal8Bit().constData());
    return buttons == platform::MessageButtons::Ok ? mr::Ok : button;
}

std::optional<QString> FuzzDialogs::openFile(const platform::FileRequest &)
{
    ++calls;
    return std::exchange(nextFile, std::nullopt);
}

std::optional<QString> FuzzDialogs::browseFolder(const QString &, const QString &)
{
    ++calls;
    return std::nullopt;
}

std::optional<platform::BgrColor> FuzzDialogs::chooseColor(platform::BgrColor)
{
    ++calls;
    return std::nullopt;
}

std::optional<QString> FuzzDialogs::openPicture(const platform::FileRequest &)
{
    ++calls;
    return std::nullopt;
}

std::optional<QString> FuzzDialogs::inputQuery(const QString &, const QString &, const QString &)
{
    ++calls;
    return std::nullopt;
}

namespace {

struct Environment {
    std::string sandbox;
    QString data;     // ends with "/"
    QString settings; // the settings file
    FuzzDialogs dialogs;
    platform::LinearCongruentialRandom random{12345};
    platform::ScopedRandomSource *scopedRandom = nullptr;
};

Environment *g_env = nullptr;

// libFuzzer checks for slow inputs with an alarm (SIGALRM every timeout/2 + 1 s) whose
// handler it installs without SA_RESTART, so a system call the alarm lands in fails with
// EINTR.  The embedded database engine does not repeat all of them: an interrupted
// flock() of its shared memory leaves it aborting (an exception out of a detach) or
// hanging at a later detach.  The program itself raises no such signal; restarting the
// calls the alarm interrupts keeps the fuzz run to the program's own conditions.
void restartCallsTheTimeoutAlarmInterrupts()
{
    struct sigaction action = {};
    if (sigaction(SIGALRM, nullptr, &action) != 0 || (action.sa_flags & SA_RESTART))
        return;
    const bool handled = (action.sa_flags & SA_SIGINFO) ? action.sa_sigaction != nullptr
                                                        : action.sa_handler != SIG_DFL && action.sa_handler != SIG_IGN;
    if (!handled)
        return;
    action.sa_flags |= SA_RESTART;
    sigaction(SIGALRM, &action, nullptr);
}

// Stops the database engine's threads (the targets that fill a database start it in this
// process) before the leak checker stops the world at the end, then removes the folder.
void endRun()
{
    zv::testing::endEngineThreadsBeforeLeakCheck();
    if (g_env)
        QDir(QString::fromStdString(g_env->sandbox)).removeRecursively();
}

Environment &environment()
{
    if (g_env)
        return *g_env;
    // In memory where the system offers it: the program syncs every file it writes, which
    // on a disk makes the settings and simulation targets crawl.
    std::string templ = QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? "/dev/shm" : "/tmp";
    templ += "/zv-fuzz-XXXXXX";
    if (!mkdtemp(templ.data())) {
        std::perror("mkdtemp");
        std::abort();
    }
    const std::string home = templ;
    const std::string cfg = home + "/.config", data = home + "/.local/share", cache = home + "/.cache",
                      runtime = home + "/runtime";
    for (const auto &d : {cfg, data, cache, runtime, home + "/Documents", home + "/data"})
        QDir().mkpath(QString::fromStdString(d));
    QFile::setPermissions(QString::fromStdString(runtime),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", cfg.c_str(), 1);
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("LANG", "C.UTF-8", 0);

    // The application lives as long as the process.
    static int argc = 1;
    static char name[] = "zv-fuzz";
    static char *argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Zelvaria"));
    platform::installFontSubstitutions();

    g_env = new Environment;
    g_env->sandbox = home;
    g_env->data = QString::fromStdString(home) + QStringLiteral("/data/");
    g_env->settings = QString::fromStdString(home) + QStringLiteral("/settings.ini");
    platform::setDialogService(&g_env->dialogs);
    g_env->scopedRandom = new platform::ScopedRandomSource(g_env->random);
    std::atexit(endRun);
    return *g_env;
}

} // namespace

FuzzDialogs &beginInput()
{
    Environment &env = environment();
    // libFuzzer sets its alarm up before the first input and may set it again, so this
    // is looked at for every input (one system call).
    restartCallsTheTimeoutAlarmInterrupts();
    QDir data(env.data);
    data.removeRecursively();
    QDir().mkpath(env.data);
    QDir::setCurrent(QString::fromStdString(env.sandbox));
    document::DataPath = env.data;
    document::session() = document::DesignSession();

    QFile::remove(env.settings);
    platform::SettingsStore::instance().setFilePath(env.settings);
    support::WriteRegString(QStringLiteral("RW58FilePath"), env.data);

    env.dialogs = FuzzDialogs();
    env.random = platform::LinearCongruentialRandom(12345);
    return env.dialogs;
}

QString dataFolder()
{
    return environment().data;
}

QString dataFile(const QString &name)
{
    return environment().data + name;
}

QString settingsFile()
{
    return environment().settings;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int refused(const QString &message)
{
    static const bool verbose = qEnvironmentVariableIsSet("ZV_FUZZ_VERBOSE");
    if (verbose)
        std::fprintf(stderr, "refused: %s\n", message.toLocal8Bit().constData());
    return 0;
}

void checkFailed(const char *expr, const char *file, int line, const QString &detail)
{
    std::fprintf(stderr, "%s:%d: check failed: %s\n%s\n", file, line, expr, detail.toLocal8Bit().constData());
    std::fflush(stderr);
    std::abort();
}

void checkSameBytes(const QByteArray &first, const QByteArray &second, const QString &name, const QString &what)
{
    if (first == second)
        return;
    qsizetype at = 0;
    while (at < first.size() && at < second.size() && first[at] == second[at])
        ++at;
    const QString dump = qEnvironmentVariable("ZV_FUZZ_DUMP");
    if (!dump.isEmpty()) {
        QDir().mkpath(dump);
        writeFile(dump + QLatin1Char('/') + name + QStringLiteral(".first"), first);
        writeFile(dump + QLatin1Char('/') + name + QStringLiteral(".second"), second);
    }
    checkFailed("first == second", __FILE__, __LINE__,
                QStringLiteral("%1: %2 (%3 and %4 bytes, first difference at byte %5)")
                    .arg(name, what)
                    .arg(first.size())
                    .arg(second.size())
                    .arg(at));
}

} // namespace zv::fuzz
