/*
 * Tests CalculateReport, which turns the typed count of tests, error rate and p-value text into
 * either refusal messages or a report, and ReportPieces, which splits that report for the window.
 * The helpers read the report as the window does: split at carriage returns, with rows taken as
 * the lines between the second and third rule, and marks and values read at fixed columns of each
 * 47-character row. One table of cases drives most checks, and ExpectWellFormed applies the rules
 * every report must keep. Other tests pin the worked example byte for byte, show the count line as
 * typed, and feed a finished report back in.
 */
#include "calculator/CalculateReport.h"

#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Compared whole and in order with outcome.messages, so any change of wording in CalculateReport
// must be made here too.
const std::string TestsMessage = "Tests must range from 2-999";
const std::string ErrorRateMessage = "Error rate must range from .00001 to .9999";
const std::string NoDataMessage = "No test data.";
const std::string FewerLinesMessage = "Invalid data: fewer p values than tests.";
const std::string AllZeroWarning = "All data as read was zero. Data input may be in error.";
const std::string AboveMaxMessage = "Invalid data: a probability value > .9999.";
const std::string ZeroMessage = "Invalid data: a probability value = 0.";

// ExpectWellFormed requires the report to end with exactly this text, with no line end after it,
// when and only when some row holds a '*'.
const std::string Footnote = "* significant at experimentwise error rate.";

// Rows matches a rule only as a whole line, so a rule with any other character on its line would
// be counted as a row or skipped.
std::string RuleLine() {
    std::string rule;
    for (int i = 0; i < 50; ++i) rule += "\xE2\x80\x93"; // U+2013 EN DASH
    return rule;
}

// Every value gets its own "\r", the last one included: Lines(2, ".5") is ".5\r.5\r", which leaves
// an empty line after the count.
std::string Lines(int count, const std::string& value) {
    std::string text;
    for (int i = 0; i < count; ++i) text += value + "\r";
    return text;
}

// Starts with one empty line and opens a new one at every "\r", so n carriage returns give n + 1
// lines: "a\r" gives {"a", ""}. A "\n" stays inside its line.
std::vector<std::string> SplitAtCr(const std::string& text) {
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\r') {
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    return lines;
}

// The rows of a report: the lines between its second and third rule.
std::vector<std::string> Rows(const std::string& report) {
    std::vector<std::string> rows;
    int rules = 0;
    for (const std::string& line : SplitAtCr(report)) {
        // Lines before the first rule, the header between the first and second rule, and the
        // footnote after the third rule are never rows.
        if (line == RuleLine()) {
            ++rules;
        } else if (rules == 2) {
            rows.push_back(line);
        }
    }
    return rows;
}

// A row's three marks as a short text: "SHF" all three, "--F" only FDR, "---" none.
std::string Marks(const std::string& row) {
    // In the worked example row " .0010        .0125*         .0125*      .0125*" the values fill
    // columns 1–5, 14–18, 29–33 and 41–45. Each mark sits just after its value, at 19, 34 and 46,
    // which makes 47 characters.
    return {row[19] == '*' ? 'S' : '-', row[34] == '*' ? 'H' : '-', row[46] == '*' ? 'F' : '-'};
}

// Takes five characters starting at `at`: 1 gives the p value, 29 Holm and 41 FDR. The Bonferroni
// column at 14 is never read this way.
std::vector<std::string> Column(const std::vector<std::string>& rows, std::size_t at) {
    std::vector<std::string> column;
    for (const std::string& row : rows) column.push_back(row.substr(at, 5));
    return column;
}

// What every report holds, whatever its data: fixed-width rows, pieces that add up to the
// text, and a footnote exactly when a mark stands in the rows.
void ExpectWellFormed(const CalculationOutcome& outcome) {
    ASSERT_TRUE(outcome.report.has_value());
    EXPECT_TRUE(outcome.messages.empty());
    const std::string& report = *outcome.report;
    bool anyMark = false;
    for (const std::string& row : Rows(report)) {
        ASSERT_EQ(row.size(), 47u) << row;
        anyMark = anyMark || row.find('*') != std::string::npos;
    }
    std::string joined;
    // The pieces, joined in order, must give back the report byte for byte, so the window shows
    // the same text.
    for (std::string_view piece : ReportPieces(outcome)) joined += piece;
    EXPECT_EQ(joined, report);
    EXPECT_EQ(report.ends_with(Footnote), anyMark);
    if (!anyMark) {
        // With no mark the report ends at its third rule and that rule's "\r".
        EXPECT_TRUE(report.ends_with(RuleLine() + "\r"));
    }
}

TEST(CalculateReportTest, WorkedExampleIsWrittenByteForByteInWindowPieces) {
    const std::string rule = RuleLine() + "\r";
    // Row: space, p, 8 spaces, Bonferroni, mark + 9 spaces, Holm, mark + 6 spaces, FDR, mark.
    const std::vector<std::string> expectedPieces = {
        "Corvessa\r",
        std::string(NoticeLine) + "\r\r\r\r",
        "Number of tests conducted = 4\r",
        "Experimentwise error rate = .0500\r\r",
        rule + "              Simple          Holm\r",
        "p value     Bonferroni     Bonferroni     FDR\r",
        rule,
        " .0010        .0125*         .0125*      .0125*\r",
        " .0300        .0125          .0167       .0250*\r",
        " .0350        .0125          .0250       .0375*\r",
        " .0400        .0125          .0500       .0500*\r",
        rule,
        Footnote,
    };

    // The values are typed unsorted and come out in ascending order. Bonferroni is .05 / 4 = .0125
    // for every row; Holm is .05 / 4, / 3, / 2, / 1; FDR is i × .05 / 4. .0010 is at or below all
    // three, while .0300 is above .0125 and .0167 but not above .0250, so it carries only the FDR
    // mark.
    const CalculationOutcome outcome = CalculateReport("4", ".05", ".04\r.001\r.035\r.03");

    EXPECT_TRUE(outcome.messages.empty());
    ASSERT_TRUE(outcome.report.has_value());
    EXPECT_EQ(*outcome.report,
              std::accumulate(expectedPieces.begin(), expectedPieces.end(), std::string()));
    const std::vector<std::string_view> pieces = ReportPieces(outcome);
    // The pieces are checked one by one: the title, notice, count and rate lines, the header
    // pieces, one piece per row, the rules and the footnote.
    EXPECT_EQ(std::vector<std::string>(pieces.begin(), pieces.end()), expectedPieces);
}

TEST(CalculateReportTest, NoticeLineIsOneLine) {
    EXPECT_FALSE(NoticeLine.empty());
    EXPECT_EQ(NoticeLine.find_first_of("\r\n"), std::string_view::npos);
}

struct Case {
    const char* name;
    std::string count;
    std::string errorRate;
    std::string pValues;
    std::vector<std::string> messages;   // expected; a report is expected when empty
    std::vector<std::string> marks = {}; // per row, see Marks(); checked when given
    std::vector<std::string> holmColumn = {};
    std::vector<std::string> fdrColumn = {};
    std::vector<std::string> pColumn = {};
};

const std::vector<Case>& Cases() {
    // In the first case, Holm for row i is .05 / (11 − i), from .0050 up to .0500, and FDR is i ×
    // .05 / 10. Holm and Bonferroni stop at row 3, where .0090 lies above .0063 and above .0050.
    // FDR marks through row 6, where .0270 ≤ .0300, and stops at row 7, where .0420 > .0350.
    static const std::vector<Case> cases = {
        {"TenTestsMarkHolmTwoRowsAndFdrSixRows",
         "10",
         ".05",
         ".0001\r.0010\r.0090\r.0130\r.0190\r.0270\r.0420\r.0610\r.6100\r.8200",
         {},
         {"SHF", "SHF", "--F", "--F", "--F", "--F", "---", "---", "---", "---"},
         {".0050", ".0056", ".0063", ".0071", ".0083", ".0100", ".0125", ".0167", ".0250", ".0500"},
         {".0050", ".0100", ".0150", ".0200", ".0250", ".0300", ".0350", ".0400", ".0450",
          ".0500"}},
        {"PValueEqualToCriticalValueIsMarked",
         "4",
         ".05",
         ".0125\r.5\r.6\r.7",
         {},
         {"SHF", "---", "---", "---"}},
        {"MarksCompareUnroundedValues",
         "4",
         ".05",
         ".01251\r.5\r.6\r.7",
         {},
         {"---", "---", "---", "---"},
         {".0125", ".0167", ".0250", ".0500"},
         {},
         {".0125", ".5000", ".6000", ".7000"}},
        // .05 / 7 as typed; the FDR value (1 / 7) * .05 is one unit in the last place below it.
        {"FdrOperationOrderDecidesTheMark",
         "7",
         ".05",
         ".0071428571428571435\r.5\r.6\r.7\r.8\r.9\r.95",
         {},
         {"SH-", "---", "---", "---", "---", "---", "---"}},
        {"EmptyCountIsRefused", "", ".05", ".01\r.02", {TestsMessage}},
        {"CountOfOneIsRefused", "1", ".05", ".01\r.02", {TestsMessage}},
        {"CountOf1000IsRefused", "1000", ".05", Lines(1000, ".5"), {TestsMessage}},
        {"CountBeyondIntegerRangeIsRefused", "1e30", ".05", ".01\r.02", {TestsMessage}},
        {"NegativeCountIsRefused", "-2", ".05", ".01\r.02", {TestsMessage}},
        {"CountOfTwoIsAccepted", "2", ".05", ".01\r.02", {}, {"SHF", "SHF"}},
        {"CountIsTruncatedTowardZero", "2.9", ".05", ".01\r.02", {}, {"SHF", "SHF"}},
        {"CountOf999IsAccepted", "999", ".05", Lines(999, ".5"), {}},
        {"EmptyErrorRateIsRefused", "2", "", ".01\r.02", {ErrorRateMessage}},
        {"LonePointErrorRateIsRefused", "2", ".", ".01\r.02", {ErrorRateMessage}},
        {"ZeroErrorRateIsRefused", "2", ".000", ".01\r.02", {ErrorRateMessage}},
        {"ErrorRateOfOneIsRefused", "2", "1", ".01\r.02", {ErrorRateMessage}},
        {"ErrorRateAtUpperBoundIsAccepted", "2", ".9999", ".01\r.02", {}, {"SHF", "SHF"}},
        {"ErrorRateAtLowerBoundIsAccepted", "2", ".00001", ".000001\r.5", {}, {"SHF", "---"}},
        {"EmptyPValueTextIsNoData", "2", ".05", "", {NoDataMessage}},
        {"LoneLineEndReadsAsZeros", "2", ".05", "\r", {AllZeroWarning, ZeroMessage}},
        {"FewerLinesThanTestsAreRefused", "3", ".05", ".01\r.02", {FewerLinesMessage}},
        {"FewerLinesAreFoundBeforeValuesAreChecked", "3", ".05", "5\r0", {FewerLinesMessage}},
        {"EmptyLineAfterTheFirstKIsNotRead", "2", ".05", ".01\r.02\r", {}, {"SHF", "SHF"}},
        {"LinesAfterTheFirstKAreIgnored", "2", ".05", ".01\r.02\r5\r0", {}, {"SHF", "SHF"}},
        {"ValueOfOneIsRefused", "2", ".05", ".01\r1", {AboveMaxMessage}},
        {"ValueAtUpperBoundIsAccepted",
         "2",
         ".05",
         ".01\r.9999",
         {},
         {"SHF", "---"},
         {},
         {},
         {".0100", ".9999"}},
        // Rounds to .9999 on the page, yet lies above it.
        {"ValueJustAboveUpperBoundIsRefused", "2", ".05", ".01\r.99995", {AboveMaxMessage}},
        {"ZeroValueIsRefused", "2", ".05", ".01\r0", {ZeroMessage}},
        {"EmptyLineAmongFirstKIsZero", "3", ".05", ".01\r\r.02", {ZeroMessage}},
        {"AboveMaxWinsOverZero", "3", ".05", "0\r.01\r1", {AboveMaxMessage}},
        {"NegativeValueIsRefusedAsZero", "2", ".05", "-.5\r.3", {ZeroMessage}},
        {"NegativeValueWithAboveMaxIsRefusedAsAboveMax",
         "3",
         ".05",
         "-.5\r.3\r2",
         {AboveMaxMessage}},
        {"NegativeValueAndZeroSumToZero", "2", ".05", "-.5\r0", {AllZeroWarning, ZeroMessage}},
        {"NoMarkMeansNoFootnote", "2", ".05", ".5\r.6", {}, {"---", "---"}},
        {"ValuesAreSortedAcrossLineEndingKinds",
         "3",
         ".05",
         ".03\n.01\r\n.02",
         {},
         {},
         {},
         {},
         {".0100", ".0200", ".0300"}},
        {"ExponentValuesAreRead",
         "2",
         "5e-2",
         "1.2e-05\r.5",
         {},
         {"SHF", "---"},
         {},
         {},
         {".0000", ".5000"}},
    };
    return cases;
}

TEST(CalculateReportTest, CasesGiveTheirMessagesOrMarks) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const CalculationOutcome outcome = CalculateReport(c.count, c.errorRate, c.pValues);
        EXPECT_EQ(outcome.messages, c.messages);
        // A refused input must leave both the report and its piece ends empty.
        if (!c.messages.empty()) {
            EXPECT_FALSE(outcome.report.has_value());
            EXPECT_TRUE(outcome.pieceEnds.empty());
            continue;
        }
        ExpectWellFormed(outcome);
        // A failed ASSERT inside ExpectWellFormed ends only that helper, so the report is checked
        // again before it is used here.
        if (!outcome.report) continue;
        const std::vector<std::string> rows = Rows(*outcome.report);
        if (!c.marks.empty()) {
            std::vector<std::string> marks;
            for (const std::string& row : rows) marks.push_back(Marks(row));
            EXPECT_EQ(marks, c.marks);
        }
        if (!c.holmColumn.empty()) {
            EXPECT_EQ(Column(rows, 29), c.holmColumn);
        }
        if (!c.fdrColumn.empty()) {
            EXPECT_EQ(Column(rows, 41), c.fdrColumn);
        }
        if (!c.pColumn.empty()) {
            EXPECT_EQ(Column(rows, 1), c.pColumn);
        }
    }
}

TEST(CalculateReportTest, CountLineShowsCountTextAsTyped) {
    const CalculationOutcome outcome = CalculateReport("007", ".05", Lines(7, ".5"));
    ASSERT_TRUE(outcome.report.has_value());
    // The count line keeps the typed "007", while the seven rows show it was read as 7.
    EXPECT_EQ(SplitAtCr(*outcome.report)[5], "Number of tests conducted = 007");
    EXPECT_EQ(Rows(*outcome.report).size(), 7u);
}

TEST(CalculateReportTest, SecondPressOnReportChangesNothing) {
    const CalculationOutcome first = CalculateReport("4", ".05", ".04\r.001\r.035\r.03");
    ASSERT_TRUE(first.report.has_value());
    // The report's own text, given as p values, is refused with the same two messages as a lone
    // line end.
    const CalculationOutcome second = CalculateReport("4", ".05", *first.report);
    EXPECT_FALSE(second.report.has_value());
    EXPECT_EQ(second.messages, (std::vector<std::string>{AllZeroWarning, ZeroMessage}));
}

} // namespace
