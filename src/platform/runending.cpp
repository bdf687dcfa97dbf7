#include "platform/runending.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <semaphore.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace zv::platform {

namespace {

// What the signal handler touches: lock-free atomics, a pipe and a semaphore, all safe to
// use inside a handler.
std::atomic<int> s_signal{0};
std::atomic<bool> s_exiting{false};
int s_pipe[2] = {-1, -1};
sem_t s_firstSignal;
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

std::vector<void (*)()> &forcedEndRoutines()
{
    static std::vector<void (*)()> routines;
    return routines;
}

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

void onSignal(int signal)
{
    const int savedErrno = errno;
    int none = 0;
    if (s_signal.compare_exchange_strong(none, signal)) {
        const char byte = char(signal);
        [[maybe_unused]] const ssize_t written = ::write(s_pipe[1], &byte, 1);
        sem_post(&s_firstSignal);
    }
    errno = savedErrno;
}

// The thread that ends a run which did not end by itself in time.
void watch(std::chrono::milliseconds grace)
{
    while (sem_wait(&s_firstSignal) != 0) {
        if (errno != EINTR)
            return;
    }
    std::this_thread::sleep_for(grace);
    // exit() has begun (the event loop ended and main returned): what runs now are the
    // destructors of static objects and the exit routines, which end by themselves.
    if (s_exiting.load())
        return;
    const int signal = s_signal.load();
    std::fprintf(stderr, "Zelvaria: the run did not end within %lld ms of signal %d; ending it now.\n",
                 static_cast<long long>(grace.count()), signal);
    for (void (*routine)() : forcedEndRoutines())
        routine();
    std::_Exit(endingExitCode(signal));
}

} // namespace

void catchEndingSignals(std::function<void(int signal)> endRun, std::chrono::milliseconds grace)
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    if (::pipe2(s_pipe, O_CLOEXEC | O_NONBLOCK) != 0 || sem_init(&s_firstSignal, 0, 0) != 0) {
        std::perror("Zelvaria: the end signals cannot be caught");
        return;
    }
    std::atexit([] { s_exiting.store(true); });

    auto *notifier = new QSocketNotifier(s_pipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier, endRun = std::move(endRun)] {
        char bytes[16];
        while (::read(s_pipe[0], bytes, sizeof bytes) > 0) {
        }
        // Once: the handler writes only for the first signal.
        notifier->setEnabled(false);
        endRun(s_signal.load());
    });
    std::thread(watch, grace).detach();

    struct sigaction action = {};
    action.sa_handler = onSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (int signal : kSignals)
        sigaddset(&action.sa_mask, signal);
    for (int signal : kSignals)
        sigaction(signal, &action, nullptr);
}

void atForcedEnd(void (*routine)())
{
    forcedEndRoutines().push_back(routine);
}

bool runEnding()
{
    return s_signal.load() != 0;
}

int endingExitCode(int signal)
{
    return 128 + signal;
}

} // namespace zv::platform
