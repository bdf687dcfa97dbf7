/*
 * Starts a virtual X server and a window manager as child processes and points this process's
 * environment at them. The constructor walks the display numbers: each server start is confirmed
 * through its lock file and socket, then the window manager through a file it creates, and only
 * then are the variables set. A failure leaves a text in m_problem instead of throwing. Child pids
 * are the shared state: a positive one means a process to end, and finish() resets it to -1.
 */
#include "windowsystem.h"

#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace zv::testing {

namespace {

pid_t spawn(const std::vector<std::string> &args)
{
    // The pointers borrow the strings in `args`, which outlive the call; the closing nullptr marks
    // the end of the list for exec.
    std::vector<char *> argv;
    for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The servers' chatter stays out of the test output.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    // posix_spawnp returns the error number itself, and `pid` is meaningful only when that is 0.
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

bool exited(pid_t pid)
{
    int status = 0;
    // With WNOHANG, waitpid gives 0 while the child runs and its pid once it has ended. That call
    // also reaps it, so a later call for the same pid returns false.
    return waitpid(pid, &status, WNOHANG) == pid;
}

void finish(pid_t &pid)
{
    // This guard matters: kill(-1, ...) would signal every process the user may signal.
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    // Grants up to 50 x 20 ms, about one second, for an orderly end before SIGKILL.
    for (int i = 0; i < 50 && !exited(pid); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, WNOHANG);
    pid = -1;
}

// Waits until `ready` holds, for at most `seconds`; false when `pid` ended first.
template <class Ready> bool waitFor(pid_t pid, double seconds, Ready ready)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (ready())
            return true;
        if (exited(pid))
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    // The condition may have come true during the last sleep, so it is tested once more after the
    // deadline.
    return ready();
}

const WindowSystem *g_current = nullptr;

} // namespace

const WindowSystem *windowSystem()
{
    return g_current;
}

WindowSystem::WindowSystem(QSize screen) : m_screen(screen)
{
    // Set before any early return, so that problem() can be read through windowSystem() after a
    // failed start too.
    g_current = this;
    for (const char *program : {"Xvfb", "openbox"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty()) {
            m_problem = QStringLiteral("%1 is not installed").arg(QString::fromLatin1(program));
            return;
        }
    }
    for (int display = 90; display <= 99; ++display) {
        if (!startServer(display))
            continue;
        if (!startWindowManager(display)) {
            stop();
            m_problem = QStringLiteral("openbox did not start on :%1").arg(display);
            return;
        }
        const std::string name = ":" + std::to_string(display);
        // Qt reads these when the application object is constructed, so this must run before that.
        setenv("DISPLAY", name.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        // Drops the text left by an earlier display that failed.
        m_problem.clear();
        return;
    }
    // Still empty only if every display was skipped as taken; otherwise the last start failure is
    // kept.
    if (m_problem.isEmpty())
        m_problem = QStringLiteral("no free display between :90 and :99");
}

WindowSystem::~WindowSystem()
{
    stop();
    if (g_current == this)
        g_current = nullptr;
}

bool WindowSystem::startServer(int display)
{
    const QString lock = QStringLiteral("/tmp/.X%1-lock").arg(display);
    const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(display);
    if (QFile::exists(lock) || QFile::exists(socket))
        return false;
    const std::string size = std::to_string(m_screen.width()) + "x" + std::to_string(m_screen.height()) + "x24";
    m_server = spawn({"Xvfb", ":" + std::to_string(display), "-screen", "0", size, "-nolisten", "tcp"});
    if (m_server <= 0) {
        m_problem = QStringLiteral("Xvfb could not be started");
        return false;
    }
    // The display is ours when the lock file names our server (two test programs started
    // together may have tried the same display).
    const auto ours = [&] {
        QFile file(lock);
        // The lock file holds the pid as padded text with a newline, such as "      4242\n", hence
        // the trimming.
        return QFile::exists(socket) && file.open(QIODevice::ReadOnly) &&
               file.readAll().trimmed().toLongLong() == static_cast<qint64>(m_server);
    };
    if (!waitFor(m_server, 10, ours)) {
        // Another program took the display meanwhile: try the next one.
        finish(m_server);
        m_problem = QStringLiteral("Xvfb did not start on :%1").arg(display);
        return false;
    }
    return true;
}

bool WindowSystem::startWindowManager(int display)
{
    m_readyFile = QStringLiteral("/tmp/zv-openbox-ready-%1-%2").arg(display).arg(getpid());
    // A leftover file of the same name would make the window manager seem ready at once.
    QFile::remove(m_readyFile);
    const std::string name = ":" + std::to_string(display);
    // Openbox runs the start-up command once it manages the screen.
    m_wm =
        spawn({"env", "DISPLAY=" + name, "openbox", "--sm-disable", "--startup", "touch " + m_readyFile.toStdString()});
    // `env` replaces itself with openbox, so m_wm is the pid of openbox itself.
    if (m_wm <= 0)
        return false;
    if (!waitFor(m_wm, 15, [&] { return QFile::exists(m_readyFile); })) {
        finish(m_wm);
        return false;
    }
    return true;
}

void WindowSystem::stop()
{
    // The window manager is a client of the server, so it ends first.
    finish(m_wm);
    finish(m_server);
    if (!m_readyFile.isEmpty())
        QFile::remove(m_readyFile);
}

} // namespace zv::testing
