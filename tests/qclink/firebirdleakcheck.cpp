// How the leak checker runs in a program that starts the Firebird engine in its own
// process: the test programs of the link and the replays of the fuzz targets that fill a
// database.
// The leak checker cannot walk the thread-local storage of the engine's libraries (it
// stops with a fatal error), so it runs here without looking at thread-local storage;
// what is held only from there (the loader's and GLib's per-thread data) and what the
// client and engine keep until the process ends is outside this program's code.
extern "C" const char *__lsan_default_options()
{
    return "use_tls=0";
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
