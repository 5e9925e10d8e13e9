#include "Ratios.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <unistd.h>

namespace {

// The console reporter that also keeps each benchmark's real time per iteration.
class KeepingReporter : public benchmark::ConsoleReporter {
public:
    // Colours only at a terminal, as Google Benchmark's own reporter does by default.
    KeepingReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0)
                continue;
            // With repetitions, the fastest one: the least disturbed by the rest of the machine.
            const double perIteration = run.real_accumulated_time / double(run.iterations);
            const auto [at, added] = seconds.emplace(run.benchmark_name(), perIteration);
            if (!added && perIteration < at->second) at->second = perIteration;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    std::map<std::string, double> seconds;
};

} // namespace

int RunWithRatios(int argc, char** argv, const std::vector<Ratio>& ratios) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const Ratio& r : ratios) {
        const auto measured = reporter.seconds.find(r.measured);
        const auto floor = reporter.seconds.find(r.floor);
        if (measured == reporter.seconds.end() || floor == reporter.seconds.end()) continue;
        PrintRatio(r.measured + " / " + r.floor, measured->second, floor->second, r.goal);
    }
    return 0;
}

void PrintRatio(const std::string& what, double measured, double floor, const std::string& goal) {
    std::printf("ratio %s = %.2f", what.c_str(), measured / floor);
    if (!goal.empty()) std::printf(" (goal %s)", goal.c_str());
    std::printf("\n");
    std::fflush(stdout);
}
