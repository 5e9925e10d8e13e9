#pragma once
// The calculation behind the calculator window's Calculate button, free of any window:
//
//   count text, error-rate text, p-value text
//     -> checks, in order, each stopping the run with its message
//     -> the first k lines read as numbers and sorted ascending
//     -> simple Bonferroni, Holm (step-down) and FDR (step-up) critical values and marks
//     -> the report: carriage-return lines, fixed columns, numbers as ".0000"
//
// The window shows the messages and, when there is a report, writes it into its text area
// piece by piece (ReportPieces). Errors are values here; nothing is shown or thrown.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The report's second line; the application's long version text shows it too.
// Kept within the width of the report's rules, so it reads whole in the report's text area.
inline constexpr std::string_view NoticeLine = "Check these critical values before you publish.";

struct CalculationOutcome {
    // Messages to show, in order; empty whenever there is a report.
    std::vector<std::string> messages;
    // The report text, present exactly when the run completed.
    std::optional<std::string> report;
    // Offset just past each piece of the report, in report order: the first line, the notice
    // line with its line ends, the count line, the error-rate line with its line ends, a rule
    // with the first header line, the second header line, a rule, each row, the closing rule
    // and the footnote when there is one. Empty without a report.
    std::vector<std::size_t> pieceEnds;
};

CalculationOutcome CalculateReport(std::string_view countText, std::string_view errorRateText,
                                   std::string_view pValueText);

// The report's pieces (see pieceEnds) as views into outcome.report; empty without a report.
std::vector<std::string_view> ReportPieces(const CalculationOutcome& outcome);
