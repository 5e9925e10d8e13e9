// Feeds arbitrary bytes to the calculation as its three texts and checks what must hold for
// every input: a report comes exactly when no message does; a report holds k rows of 47
// characters and a line end, its p values sorted, and every mark placed exactly where its rule
// places it, judged on the unrounded values read again here. A broken rule aborts, which stops
// the fuzzer like a crash or a sanitizer report does.
//
// Input: the first byte is the length of the count text, the second that of the error-rate
// text; the two texts follow and the rest is the p-value text (lengths beyond the input are cut).
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "calculator/CalculateReport.h"
#include "runtime/Text.h"

namespace {

void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

std::string_view Take(std::string_view& input, std::size_t length) {
    const std::string_view taken = input.substr(0, std::min(length, input.size()));
    input.remove_prefix(taken.size());
    return taken;
}

// The first k lines of text (CR, LF or CR LF end a line) read with Val and sorted.
std::vector<double> SortedValues(std::string_view text, std::int64_t k) {
    std::vector<double> values;
    std::size_t from = 0;
    while (std::int64_t(values.size()) < k) {
        Require(from <= text.size(), "a report from fewer lines than tests");
        std::size_t end = std::min(text.find_first_of("\r\n", from), text.size());
        values.push_back(Val(text.substr(from, end - from)));
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++end;
        from = end + 1;
    }
    std::sort(values.begin(), values.end());
    return values;
}

bool IsNumberField(std::string_view field) {
    return field.size() == 5 && field[0] == '.' &&
           std::all_of(field.begin() + 1, field.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsSpaces(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

char Mark(bool placed) { return placed ? '*' : ' '; }

// Row i (from 1) against its values: fixed columns, numbers as Format writes them, marks.
void CheckRow(std::string_view row, double p, double bonf, double holm, double fdr, char simpleMark,
              char holmMark, char fdrMark) {
    Require(row.size() == 48 && row.back() == '\r', "a row is 47 characters and a line end");
    Require(row[0] == ' ' && IsSpaces(row.substr(6, 8)) && IsSpaces(row.substr(20, 9)) &&
                IsSpaces(row.substr(35, 6)),
            "a row's fields stand in their columns");
    const std::string_view numbers[] = {row.substr(1, 5), row.substr(14, 5), row.substr(29, 5),
                                        row.substr(41, 5)};
    const double values[] = {p, bonf, holm, fdr};
    for (int n = 0; n < 4; ++n) {
        Require(IsNumberField(numbers[n]), "a number takes five characters");
        Require(numbers[n] == Format(values[n], ".0000"), "a number is its value at four decimals");
    }
    Require(row[19] == simpleMark, "the simple mark follows its rule");
    Require(row[34] == holmMark, "the Holm mark follows the step-down rule");
    Require(row[46] == fdrMark, "the FDR mark follows the step-up rule");
}

void CheckReport(const CalculationOutcome& outcome, std::string_view countText,
                 std::string_view errorRateText, std::string_view pValueText) {
    const double count = std::trunc(Val(countText));
    Require(count >= 2 && count <= 999, "a report only for 2 to 999 tests");
    const auto k = std::int64_t(count);
    const double alpha = Val(errorRateText);
    Require(alpha >= .00001 && alpha <= .9999, "a report only for an error rate in range");
    const std::vector<double> p = SortedValues(pValueText, k);
    Require(p.front() > 0 && p.back() <= .9999, "a report only for p values in range");

    const std::vector<std::string_view> pieces = ReportPieces(outcome);
    std::size_t length = 0;
    for (const std::string_view piece : pieces) length += piece.size();
    Require(length == outcome.report->size(), "the pieces make up the report");
    // Seven pieces before the rows; after them the closing rule and perhaps the footnote.
    Require(pieces.size() == std::size_t(k) + 8 || pieces.size() == std::size_t(k) + 9, "k rows");

    const double bonf = alpha / double(k);
    std::int64_t fdrLast = 0;
    for (std::int64_t i = 1; i <= k; ++i)
        if (p[std::size_t(i - 1)] <= (double(i) / double(k)) * alpha) fdrLast = i;
    bool holmPassing = true;
    bool anyMark = false;
    std::string_view previous;
    for (std::int64_t i = 1; i <= k; ++i) {
        const double pi = p[std::size_t(i - 1)];
        const double holm = alpha / double(k - i + 1);
        holmPassing = holmPassing && pi <= holm;
        const std::string_view row = pieces[std::size_t(6 + i)];
        CheckRow(row, pi, bonf, holm, (double(i) / double(k)) * alpha, Mark(pi <= bonf),
                 Mark(holmPassing), Mark(i <= fdrLast));
        Require(previous.empty() || previous.substr(1, 5) <= row.substr(1, 5),
                "the p values are sorted");
        previous = row;
        anyMark = anyMark || pi <= bonf || holmPassing || i <= fdrLast;
    }
    Require((pieces.size() == std::size_t(k) + 9) == anyMark,
            "the footnote comes exactly with a mark");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t countLength = size > 0 ? data[0] : 0;
    const std::size_t errorRateLength = size > 1 ? data[1] : 0;
    input.remove_prefix(std::min<std::size_t>(size, 2));
    const std::string_view countText = Take(input, countLength);
    const std::string_view errorRateText = Take(input, errorRateLength);
    const std::string_view pValueText = input;

    const CalculationOutcome outcome = CalculateReport(countText, errorRateText, pValueText);
    Require(outcome.report.has_value() == outcome.messages.empty(),
            "a report exactly when there is no message");
    Require(outcome.messages.size() <= 2, "at most two messages");
    if (outcome.report) {
        CheckReport(outcome, countText, errorRateText, pValueText);
    } else {
        Require(outcome.pieceEnds.empty(), "no pieces without a report");
    }
    return 0;
}
