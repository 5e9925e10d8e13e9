// The calculation against a naive floor: sorting the p values and writing every number of the
// report with std::to_chars. The whole report at 999 tests should take at most half the floor.

#include "calculator/CalculateReport.h"

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <charconv>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr double Alpha = .05;

// k p values in (0, .9999] with six decimals, in shuffled order, one per line.
struct Input {
    std::vector<double> values;
    std::string text;
};

Input MakeInput(std::int64_t k) {
    std::mt19937_64 random(12345);
    std::uniform_int_distribution<int> micro(1, 999'900);
    Input input;
    for (std::int64_t i = 0; i < k; ++i)
        input.values.push_back(micro(random) / 1e6);
    std::shuffle(input.values.begin(), input.values.end(), random);
    for (double v : input.values) {
        std::array<char, 32> digits;
        const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), v).ptr;
        input.text.append(digits.data(), end);
        input.text += '\r';
    }
    return input;
}

void BM_CalculateReport(benchmark::State& state) {
    const std::int64_t k = state.range(0);
    const Input input = MakeInput(k);
    const std::string count = std::to_string(k);
    for (auto _ : state) {
        CalculationOutcome outcome = CalculateReport(count, ".05", input.text);
        benchmark::DoNotOptimize(outcome);
    }
    state.SetItemsProcessed(state.iterations() * k);
}
BENCHMARK(BM_CalculateReport)->Arg(10)->Arg(100)->Arg(999);

// The floor: sort the values and write four numbers a row with std::to_chars at four decimals.
void BM_NaiveFloor(benchmark::State& state) {
    const std::int64_t k = state.range(0);
    const Input input = MakeInput(k);
    std::vector<double> p;
    std::vector<char> out(std::size_t(k) * 4 * 8);
    for (auto _ : state) {
        p = input.values;
        std::sort(p.begin(), p.end());
        char* at = out.data();
        char* const last = out.data() + out.size();
        for (std::int64_t i = 1; i <= k; ++i) {
            const double row[] = {p[std::size_t(i - 1)], Alpha / double(k),
                                  Alpha / double(k - i + 1), (double(i) / double(k)) * Alpha};
            for (double v : row)
                at = std::to_chars(at, last, v, std::chars_format::fixed, 4).ptr;
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * k);
}
BENCHMARK(BM_NaiveFloor)->Arg(999);

} // namespace
