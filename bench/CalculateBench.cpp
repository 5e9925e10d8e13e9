// The calculation against an honest floor: the same work written plainly with the standard
// library. The floor reads the three texts (std::from_chars), takes the first k lines, sorts
// them, computes the three critical values and marks of each row and writes every row, numbers
// with std::to_chars at four decimals. What it leaves out is only what a floor may: the checks'
// messages, the report's fixed lines and the list of its pieces. The ratio of the two at 999
// tests is printed at the end of the run.

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>

#include "Ratios.h"
#include "calculator/CalculateReport.h"

namespace {

// k p values in (0, .9999] with six decimals, in shuffled order, one per line.
std::string PValueText(std::int64_t k) {
    std::mt19937_64 random(12345);
    std::uniform_int_distribution<int> micro(1, 999'900);
    std::string text;
    for (std::int64_t i = 0; i < k; ++i) {
        std::array<char, 32> digits;
        const auto end =
            std::to_chars(digits.data(), digits.data() + digits.size(), micro(random) / 1e6).ptr;
        text.append(digits.data(), end);
        text += '\r';
    }
    return text;
}

void BM_CalculateReport(benchmark::State& state) {
    const std::int64_t k = state.range(0);
    const std::string pValues = PValueText(k);
    const std::string count = std::to_string(k);
    for (auto _ : state) {
        CalculationOutcome outcome = CalculateReport(count, ".05", pValues);
        benchmark::DoNotOptimize(outcome);
    }
    state.SetItemsProcessed(state.iterations() * k);
}
BENCHMARK(BM_CalculateReport)->Arg(10)->Arg(100)->Arg(999);

double ReadDouble(std::string_view text) {
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// A value below one at four decimals, without the "0" before the point.
char* PutFourDecimals(char* out, double value) {
    std::array<char, 32> digits;
    char* const end = std::to_chars(digits.data(), digits.data() + digits.size(), value,
                                    std::chars_format::fixed, 4)
                          .ptr;
    return std::copy(digits.data() + 1, end, out);
}

std::string Floor(std::string_view countText, std::string_view alphaText,
                  std::string_view pValueText) {
    std::int64_t k = 0;
    std::from_chars(countText.data(), countText.data() + countText.size(), k);
    const double alpha = ReadDouble(alphaText);

    std::vector<double> p;
    p.reserve(std::size_t(k));
    std::size_t from = 0;
    while (std::int64_t(p.size()) < k && from <= pValueText.size()) {
        std::size_t end = pValueText.find_first_of("\r\n", from);
        if (end == std::string_view::npos) end = pValueText.size();
        p.push_back(ReadDouble(pValueText.substr(from, end - from)));
        from = end + 1;
    }
    std::sort(p.begin(), p.end());

    const double bonf = alpha / double(k);
    std::int64_t fdrLast = 0;
    for (std::int64_t i = k; i >= 1 && fdrLast == 0; --i)
        if (p[std::size_t(i - 1)] <= (double(i) / double(k)) * alpha) fdrLast = i;

    std::array<char, 8> bonfText;
    const std::size_t bonfLength =
        std::size_t(PutFourDecimals(bonfText.data(), bonf) - bonfText.data());

    std::string text;
    text.resize(std::size_t(k) * 48);
    char* at = text.data();
    bool holmStopped = false;
    for (std::int64_t i = 1; i <= k; ++i) {
        const double pi = p[std::size_t(i - 1)];
        const double holm = alpha / double(k - i + 1);
        holmStopped = holmStopped || !(pi <= holm);
        *at++ = ' ';
        at = PutFourDecimals(at, pi);
        at = std::fill_n(at, 8, ' ');
        at = std::copy_n(bonfText.data(), bonfLength, at);
        *at++ = pi <= bonf ? '*' : ' ';
        at = std::fill_n(at, 9, ' ');
        at = PutFourDecimals(at, holm);
        *at++ = holmStopped ? ' ' : '*';
        at = std::fill_n(at, 6, ' ');
        at = PutFourDecimals(at, (double(i) / double(k)) * alpha);
        *at++ = i <= fdrLast ? '*' : ' ';
        *at++ = '\r';
    }
    return text;
}

void BM_Floor(benchmark::State& state) {
    const std::int64_t k = state.range(0);
    const std::string pValues = PValueText(k);
    const std::string count = std::to_string(k);
    for (auto _ : state) {
        std::string rows = Floor(count, ".05", pValues);
        benchmark::DoNotOptimize(rows);
    }
    state.SetItemsProcessed(state.iterations() * k);
}
BENCHMARK(BM_Floor)->Arg(999);

} // namespace

int main(int argc, char** argv) {
    return RunWithRatios(argc, argv, {{"BM_CalculateReport/999", "BM_Floor/999", "", ""}});
}
