#pragma once
// What a benchmark of the program's windows needs around Google Benchmark: the framework started
// under the offscreen platform as the program starts it, with the pictures of the build tree, and
// a toolkit that answers every message box at once, so that no run waits for a click.

#include <cstdlib>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>

#include "Ratios.h"
#include "ui/Framework.h"
#include "ui/TestSeam.h"

namespace bench {

class QuietToolkit : public QtToolkit {
public:
    void MessageBox(std::string_view) override {}
    void Beep() override {}
    Ref<Graphics> PrinterDialog() override { return nullptr; }
};

inline int RunOffscreenBenchmarks(int argc, char** argv, char** envp,
                                  const std::vector<Ratio>& ratios = {}) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    RuntimeInit(argc, argv, envp);
    SetResourcesFolder(CORVESSA_BUILD_RESOURCES);
    RuntimePerformInitializers();
    QuietToolkit quiet;
    SetToolkit(&quiet);
    const int status = RunWithRatios(argc, argv, ratios);
    SetToolkit(nullptr);
    return status;
}

} // namespace bench
