#pragma once
// A benchmark against its floor means one number: how many times the floor's time it takes.
// RunWithRatios runs the benchmarks as Google Benchmark's own main does, then prints each ratio
// from the real times per iteration measured in that same run, so the two sides share the
// machine's state of the moment.

#include <string>
#include <vector>

struct Ratio {
    // Benchmark names as printed, such as "BM_CalculateReport/999", or their start up to a "/".
    std::string measured;
    std::string floor;
    std::string goal;    // printed beside the ratio when given, such as "<= 1.2"
    std::string counter; // the user counter compared; empty: the real time per iteration
};

int RunWithRatios(int argc, char** argv, const std::vector<Ratio>& ratios);
