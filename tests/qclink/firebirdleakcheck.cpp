// How the leak checker runs in a program that starts the Firebird engine in its own
// process: the test programs of the link and the replays of the fuzz targets that fill a
// database.
// The leak checker cannot walk the thread-local storage of the engine's libraries (it
// stops with a fatal error), so it runs here without looking at thread-local storage;
// what is held only from there (the loader's and GLib's per-thread data) and what the
// client and engine keep until the process ends is outside this program's code.
#include "firebirdleakcheck.h"

#include <ibase.h>

#include <chrono>
#include <filesystem>
#include <iterator>
#include <system_error>
#include <thread>

// Nor does the sanitizer follow the blocks of dynamic thread-local storage: its hook
// takes some of them for an old C library's layout, reads beside them, and the leak
// checker's tracer later crashes on what it recorded.
extern "C" const char *__lsan_default_options()
{
    return "use_tls=0:intercept_tls_get_addr=0";
}

extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfbclient.so\n"
           "leak:libEngine12.so\n"
           "leak:libtommath.so\n"
           "leak:iconv_open\n"
           "leak:_dl_map_object_deps\n"
           "leak:libglib-2.0.so\n";
}

namespace zv::testing {

namespace {

long threadsInProcess()
{
    std::error_code error;
    const std::filesystem::directory_iterator tasks("/proc/self/task", error);
    return error ? -1 : static_cast<long>(std::distance(tasks, std::filesystem::directory_iterator()));
}

} // namespace

void endEngineThreadsBeforeLeakCheck()
{
    fb_shutdown(0, fb_shutrsn_app_stopped);
    // Done when the number of threads has stayed the same for 100 ms; at most 5 s.
    using namespace std::chrono_literals;
    const auto giveUp = std::chrono::steady_clock::now() + 5s;
    long last = threadsInProcess();
    int unchanged = 0;
    while (unchanged < 10 && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(10ms);
        const long now = threadsInProcess();
        unchanged = now == last ? unchanged + 1 : 0;
        last = now;
    }
}

} // namespace zv::testing
