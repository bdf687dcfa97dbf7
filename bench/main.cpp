// Benchmark main: an offscreen application with the program's font substitutions,
// so drawing and text measurement run as in the program.
#include "platform/fonts.h"
#include "platform/forms/application.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

int main(int argc, char **argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    zv::platform::forms::Application app(argc, argv);
    zv::platform::installFontSubstitutions();
    ::benchmark::Initialize(&argc, argv);
    if (::benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
