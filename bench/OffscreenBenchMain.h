#pragma once
// What a benchmark of the program's windows needs around Google Benchmark: the framework started
// under the offscreen platform as the program starts it, and a toolkit that answers every message
// box at once, so that no run waits for a click.

#include <cstdlib>
#include <string_view>

#include <benchmark/benchmark.h>

#include "ui/Framework.h"

namespace bench {

class QuietToolkit : public QtToolkit {
public:
    void MessageBox(std::string_view) override {}
    void Beep() override {}
    Ref<Graphics> PrinterDialog() override { return nullptr; }
};

inline int RunOffscreenBenchmarks(int argc, char** argv, char** envp) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    RuntimeInit(argc, argv, envp);
    RuntimePerformInitializers();
    QuietToolkit quiet;
    SetToolkit(&quiet);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SetToolkit(nullptr);
    return 0;
}

} // namespace bench
