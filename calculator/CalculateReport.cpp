#include "CalculateReport.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "runtime/DynArray.h"
#include "runtime/Text.h"

namespace {

constexpr std::int64_t MinTests = 2;
constexpr std::int64_t MaxTests = 999;
constexpr double MinErrorRate = .00001;
constexpr double MaxErrorRate = .9999;
constexpr double MaxPValue = .9999;

constexpr std::string_view TestsMessage = "Tests must range from 2-999";
constexpr std::string_view ErrorRateMessage = "Error rate must range from .00001 to .9999";
constexpr std::string_view NoDataMessage = "No test data.";
constexpr std::string_view FewerLinesMessage = "Invalid data: fewer p values than tests.";
constexpr std::string_view AllZeroWarning =
    "All data as read was zero. Data input may be in error.";
constexpr std::string_view AboveMaxMessage = "Invalid data: a probability value > .9999.";
constexpr std::string_view ZeroMessage = "Invalid data: a probability value = 0.";

constexpr char LineEnd = '\r';
constexpr std::string_view Title = "Corvessa";
constexpr std::string_view CountLabel = "Number of tests conducted = ";
constexpr std::string_view ErrorRateLabel = "Experimentwise error rate = ";
constexpr std::string_view HeaderLine1 = "              Simple          Holm";
constexpr std::string_view HeaderLine2 = "p value     Bonferroni     Bonferroni     FDR";
constexpr std::string_view Footnote = "* significant at experimentwise error rate.";
// The spaces between a row's fields. The simple and Holm fields after a number are a mark
// ("*" or " ") and these spaces: "*         " or ten spaces, "*      " or seven.
constexpr std::string_view AfterPValue = "        ";
constexpr std::string_view AfterSimpleMark = "         ";
constexpr std::string_view AfterHolmMark = "      ";

// 50 EN DASHes (U+2013, UTF-8 e2 80 93) and the line end.
constexpr std::size_t RuleDashes = 50;
constexpr auto RuleBytes = [] {
    std::array<char, RuleDashes * 3 + 1> bytes{};
    for (std::size_t i = 0; i < RuleDashes; ++i) {
        bytes[3 * i] = '\xE2';
        bytes[3 * i + 1] = '\x80';
        bytes[3 * i + 2] = '\x93';
    }
    bytes.back() = LineEnd;
    return bytes;
}();
constexpr std::string_view Rule(RuleBytes.data(), RuleBytes.size());

// Every number in a row is at most .9999 and so takes five characters: a row is 47 characters
// and its line end. The buffer a row is written into has room for any number, though.
constexpr std::size_t RowLength = 48;
constexpr std::size_t RowCapacity = RowLength + 3 * Format4MaxLength;

CalculationOutcome Stopped(CalculationOutcome outcome, std::string_view message) {
    outcome.messages.emplace_back(message);
    return outcome;
}

// Val truncated toward zero; no value for NaN or what lies outside the 64-bit range.
std::optional<std::int64_t> TestCount(std::string_view countText) {
    const double value = std::trunc(Val(countText));
    if (!(value >= -0x1p63 && value < 0x1p63)) return std::nullopt;
    return std::int64_t(value);
}

double HolmCritical(double alpha, std::int64_t k, std::int64_t i) {
    return alpha / double(k - i + 1);
}

// i / k first, then times alpha: the order decides the last bit, and with it a mark.
double FdrCritical(double alpha, std::int64_t k, std::int64_t i) {
    return (double(i) / double(k)) * alpha;
}

// One line of the p-value text at a time. A line ends at CR, LF or CR LF: the same lines as
// normalising every line ending to EndOfLine and splitting there, without copying the text.
class LineReader {
public:
    explicit LineReader(std::string_view text) : text_(text) {}

    bool AtEnd() const { return from_ > text_.size(); }

    std::string_view Next() {
        std::size_t end = from_;
        while (end < text_.size() && text_[end] != '\r' && text_[end] != '\n') ++end;
        const std::string_view line = text_.substr(from_, end - from_);
        from_ = end + 1; // past the end of the text after the last line
        if (end + 1 < text_.size() && text_[end] == '\r' && text_[end + 1] == '\n') ++from_;
        return line;
    }

private:
    std::string_view text_;
    std::size_t from_ = 0;
};

// Reads the first k lines, sorts them with the untouched slot 0 and checks them; an empty
// optional when a stop message was appended (the all-zero warning alone does not stop).
std::optional<DynArray<double>> ReadPValues(std::string_view pValueText, std::int64_t k,
                                            std::vector<std::string>& messages) {
    // Slot 0 is never written but takes part in the sort.
    DynArray<double> p(k);
    LineReader lines(pValueText);
    for (std::int64_t i = 1; i <= k; ++i) {
        if (lines.AtEnd()) {
            messages.emplace_back(FewerLinesMessage);
            return std::nullopt;
        }
        p[i] = Val(lines.Next());
    }
    p.Sort();

    double sum = 0.0;
    for (std::int64_t i = 1; i <= k; ++i) sum += p[i];
    if (sum == 0.0) messages.emplace_back(AllZeroWarning);

    bool aboveMax = false;
    bool zero = false;
    for (std::int64_t i = 1; i <= k; ++i) {
        aboveMax = aboveMax || p[i] > MaxPValue;
        zero = zero || p[i] == 0.0;
    }
    if (aboveMax) {
        messages.emplace_back(AboveMaxMessage);
        return std::nullopt;
    }
    if (zero) {
        messages.emplace_back(ZeroMessage);
        return std::nullopt;
    }
    return p;
}

char* Put(char* out, std::string_view text) {
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

char Mark(bool placed) { return placed ? '*' : ' '; }

std::string Formatted4(double value) {
    std::array<char, Format4MaxLength> buffer;
    return std::string(buffer.data(), WriteFormat4(buffer.data(), value));
}

void AppendPiece(CalculationOutcome& outcome, std::initializer_list<std::string_view> parts) {
    for (const std::string_view part : parts) outcome.report->append(part);
    outcome.pieceEnds.push_back(outcome.report->size());
}

} // namespace

CalculationOutcome CalculateReport(std::string_view countText, std::string_view errorRateText,
                                   std::string_view pValueText) {
    CalculationOutcome outcome;

    const std::optional<std::int64_t> count = TestCount(countText);
    if (!count || *count < MinTests || *count > MaxTests) {
        return Stopped(std::move(outcome), TestsMessage);
    }
    const std::int64_t k = *count;

    const double alpha = Val(errorRateText);
    if (!(alpha >= MinErrorRate && alpha <= MaxErrorRate)) {
        return Stopped(std::move(outcome), ErrorRateMessage);
    }

    const double bonf = alpha / double(k);

    // Normalising the line endings would keep an empty text empty (Len 0) and any other text
    // non-empty, so the text is checked as typed.
    if (pValueText.empty()) return Stopped(std::move(outcome), NoDataMessage);

    const std::optional<DynArray<double>> read = ReadPValues(pValueText, k, outcome.messages);
    if (!read) return outcome;
    const DynArray<double>& p = *read;

    // FDR step-up: rows 1 to L are marked, L being the last row that passes its own test. L is
    // found before any row is written, so that each row is written once, marks included.
    std::int64_t fdrLast = 0;
    for (std::int64_t i = k; i >= 1; --i) {
        if (p[i] <= FdrCritical(alpha, k, i)) {
            fdrLast = i;
            break;
        }
    }

    std::string& text = outcome.report.emplace();
    constexpr std::size_t fixedLength = 400 + 3 * Rule.size();
    text.reserve(fixedLength + NoticeLine.size() + countText.size() + std::size_t(k) * RowLength);
    outcome.pieceEnds.reserve(std::size_t(k) + 10);
    const std::string_view lineEnd(&LineEnd, 1);

    AppendPiece(outcome, {Title, lineEnd});
    AppendPiece(outcome, {NoticeLine, lineEnd, lineEnd, lineEnd, lineEnd});
    AppendPiece(outcome, {CountLabel, countText, lineEnd});
    AppendPiece(outcome, {ErrorRateLabel, Formatted4(alpha), lineEnd, lineEnd});
    AppendPiece(outcome, {Rule, HeaderLine1, lineEnd});
    AppendPiece(outcome, {HeaderLine2, lineEnd});
    AppendPiece(outcome, {Rule});

    const std::string bonfText = Formatted4(bonf);
    std::array<char, RowCapacity> row;
    bool holmStopped = false;
    bool anyMark = fdrLast > 0;
    for (std::int64_t i = 1; i <= k; ++i) {
        const double holm = HolmCritical(alpha, k, i);
        const bool simpleMarked = p[i] <= bonf;
        holmStopped = holmStopped || !(p[i] <= holm);
        const bool holmMarked = !holmStopped;
        anyMark = anyMark || simpleMarked || holmMarked;

        char* at = row.data();
        *at++ = ' ';
        at = WriteFormat4(at, p[i]);
        at = Put(at, AfterPValue);
        at = Put(at, bonfText);
        *at++ = Mark(simpleMarked);
        at = Put(at, AfterSimpleMark);
        at = WriteFormat4(at, holm);
        *at++ = Mark(holmMarked);
        at = Put(at, AfterHolmMark);
        at = WriteFormat4(at, FdrCritical(alpha, k, i));
        *at++ = Mark(i <= fdrLast);
        *at++ = LineEnd;
        text.append(row.data(), std::size_t(at - row.data()));
        outcome.pieceEnds.push_back(text.size());
    }

    AppendPiece(outcome, {Rule});
    if (anyMark) AppendPiece(outcome, {Footnote});
    return outcome;
}

std::vector<std::string_view> ReportPieces(const CalculationOutcome& outcome) {
    std::vector<std::string_view> pieces;
    if (!outcome.report) return pieces;
    const std::string_view text = *outcome.report;
    pieces.reserve(outcome.pieceEnds.size());
    std::size_t begin = 0;
    for (const std::size_t end : outcome.pieceEnds) {
        pieces.push_back(text.substr(begin, end - begin));
        begin = end;
    }
    return pieces;
}
