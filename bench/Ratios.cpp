#include "Ratios.h"

#include <cstdio>
#include <map>
#include <utility>

#include <benchmark/benchmark.h>
#include <unistd.h>

namespace {

// The console reporter that also keeps, of each benchmark, the real time per iteration (counter
// "") and its counters. With repetitions it keeps the least figure: the one least disturbed by
// the rest of the machine.
class KeepingReporter : public benchmark::ConsoleReporter {
public:
    // Colours only at a terminal, as Google Benchmark's own reporter does by default.
    KeepingReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0)
                continue;
            Keep({run.benchmark_name(), ""}, run.real_accumulated_time / double(run.iterations));
            for (const auto& [name, counter] : run.counters)
                Keep({run.benchmark_name(), name}, counter.value);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The figure of the first benchmark named name or name + "/...".
    const double* Find(const std::string& name, const std::string& counter) const {
        for (const auto& [key, value] : figures_) {
            if (key.second == counter && (key.first == name || key.first.starts_with(name + "/")))
                return &value;
        }
        return nullptr;
    }

private:
    void Keep(std::pair<std::string, std::string> key, double value) {
        const auto [at, added] = figures_.emplace(std::move(key), value);
        if (!added && value < at->second) at->second = value;
    }

    std::map<std::pair<std::string, std::string>, double> figures_;
};

} // namespace

int RunWithRatios(int argc, char** argv, const std::vector<Ratio>& ratios) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const Ratio& r : ratios) {
        const double* measured = reporter.Find(r.measured, r.counter);
        const double* floor = reporter.Find(r.floor, r.counter);
        if (!measured || !floor) continue;
        std::printf("ratio %s %s / %s = %.2f", r.counter.empty() ? "time" : r.counter.c_str(),
                    r.measured.c_str(), r.floor.c_str(), *measured / *floor);
        if (!r.goal.empty()) std::printf(" (goal %s)", r.goal.c_str());
        std::printf("\n");
    }
    std::fflush(stdout);
    return 0;
}
