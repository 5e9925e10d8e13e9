#include "resources/ExplanationText.h"

#include <algorithm>
#include <cstddef>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "calculator/CalculateReport.h"

namespace {

// Spelled as bytes so the test checks that the header's characters arrived as UTF-8.
constexpr std::string_view EnDash = "\xE2\x80\x93";
constexpr std::string_view DivisionSign = "\xC3\xB7";

std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\r', start);
        lines.emplace_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return lines;
        start = end + 1;
    }
}

// The text as it reads, without the word joiners that hold numbers together where lines wrap.
std::string Unjoined(std::string_view text) {
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        if (text.substr(at).starts_with(WordJoiner)) {
            at += WordJoiner.size();
        } else {
            out += text[at++];
        }
    }
    return out;
}

std::size_t Occurrences(std::string_view text, std::string_view what) {
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string_view::npos;
         at = text.find(what, at + what.size()))
        ++count;
    return count;
}

std::string Repeat(std::string_view piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// One critical value of a report row as written: ".0050" and whether an asterisk follows it.
struct Cell {
    std::string value;
    bool marked = false;
};

// A row of the report's table: the p value and the simple Bonferroni, Holm and FDR cells.
struct Row {
    std::string p;
    Cell simple, holm, fdr;
};

Row ParseRow(std::string_view line) {
    std::vector<Cell> cells;
    std::size_t at = 0;
    while ((at = line.find_first_not_of(" \r", at)) != std::string_view::npos) {
        const std::size_t end = std::min(line.find_first_of(" \r", at), line.size());
        Cell cell{std::string(line.substr(at, end - at))};
        cell.marked = cell.value.back() == '*';
        if (cell.marked) cell.value.pop_back();
        cells.push_back(cell);
        at = end;
    }
    EXPECT_EQ(cells.size(), 4u) << line;
    cells.resize(4);
    return {cells[0].value, cells[1], cells[2], cells[3]};
}

// The rows of the calculator's report for these inputs.
std::vector<Row> ReportRows(std::string_view count, std::string_view errorRate,
                            std::string_view pValues) {
    const CalculationOutcome outcome = CalculateReport(count, errorRate, pValues);
    EXPECT_TRUE(outcome.report.has_value());
    const std::vector<std::string_view> pieces = ReportPieces(outcome);
    // Before the rows: the title, the notice, the count, the error rate, the rule with the first
    // header line, the second header line and the rule under it; after them a rule and, when a
    // row is marked, a footnote.
    constexpr std::size_t before = 7;
    std::vector<Row> rows;
    for (std::size_t i = before; i < pieces.size() && !pieces[i].starts_with(EnDash); ++i)
        rows.push_back(ParseRow(pieces[i]));
    return rows;
}

// The worked example's ten p values, in no particular order: the calculator sorts them.
constexpr std::string_view ExampleInput =
    ".61\r.0001\r.042\r.009\r.82\r.001\r.027\r.013\r.061\r.019";

// The worked example as the text lays it out, its rows those the calculator reports for ten
// tests at .05 with the example's p values.
std::vector<std::string> ExpectedExample() {
    const std::string rule = Repeat(EnDash, 50);
    std::vector<std::string> lines = {
        rule,
        std::string(14, ' ') + std::string(6, '\t') + "Simple" + std::string(10, ' ') + "\tHolm",
        "p value     Bonferroni     Bonferroni     FDR",
        rule,
    };
    const std::vector<Row> rows = ReportRows("10", ".05", ExampleInput);
    EXPECT_EQ(rows.size(), 10u);
    for (const Row& row : rows) {
        std::string line = " " + row.p;
        line.append(9, ' ');
        line += row.simple.value;
        line += row.simple.marked ? "*         " : "           ";
        line += row.holm.value;
        line += row.holm.marked ? "*         " : "          ";
        line += row.fdr.value;
        line += row.fdr.marked ? "*" : " ";
        lines.push_back(line);
    }
    lines.push_back(rule);
    lines.push_back("* = signifcant.");
    return lines;
}

TEST(ExplanationText, HasSixtyCarriageReturnSeparatedLinesAndNoLineFeed) {
    EXPECT_EQ(ExplanationText.find('\n'), std::string_view::npos);
    EXPECT_NE(ExplanationText.back(), '\r');
    EXPECT_EQ(Lines(ExplanationText).size(), 60u);
}

TEST(ExplanationText, TitleSelectionCoversExactlyTheProductName) {
    const auto lines = Lines(ExplanationText);
    EXPECT_EQ(lines[0], "Corvessa");
    EXPECT_EQ(ExplanationTitleLength, lines[0].size());
    EXPECT_EQ(ExplanationText.substr(0, ExplanationTitleLength), "Corvessa");
    EXPECT_EQ(ExplanationText[ExplanationTitleLength], '\r');
}

TEST(ExplanationText, EmptyLinesHeadingsAndAsteriskRowStandWhereTheStructurePutsThem) {
    const auto lines = Lines(ExplanationText);
    ASSERT_EQ(lines.size(), 60u);
    const std::set<int> empty = {2,  4,  6,  8,  11, 13, 14, 17, 18, 21, 38,
                                 40, 41, 44, 46, 48, 50, 52, 54, 56, 59};
    for (int n = 1; n <= 60; ++n) {
        SCOPED_TRACE("line " + std::to_string(n));
        EXPECT_EQ(lines[n - 1].empty(), empty.count(n) == 1);
    }
    EXPECT_EQ(lines[15 - 1], "Date Entry");
    EXPECT_EQ(lines[19 - 1], "Output");
    EXPECT_EQ(lines[42 - 1], "References");
    EXPECT_EQ(lines[57 - 1], std::string(59, '*'));
    EXPECT_NE(lines[16 - 1].find("Corvessa"), std::string::npos)
        << "the data-entry paragraph names the program";
    EXPECT_NE(lines[16 - 1].find("\"Probability Values\""), std::string::npos);
}

// Compared as it reads: the text joins each value's point to its digits, which the report does not.
TEST(ExplanationText, WorkedExampleMatchesByteForByte) {
    const auto lines = Lines(Unjoined(ExplanationText));
    ASSERT_EQ(lines.size(), 60u);
    // The lead-in names the inputs of the rows below.
    EXPECT_NE(lines[20 - 1].find("ten p values tested at an experimentwise error rate of .05."),
              std::string::npos);
    const auto expected = ExpectedExample();
    ASSERT_EQ(expected.size(), 16u);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(22 + i));
        EXPECT_EQ(lines[21 + i], expected[i]);
    }
    EXPECT_EQ(lines[23 - 1].size(), 41u);
    EXPECT_EQ(lines[24 - 1].size(), 45u);
    for (std::size_t row = 0; row < 10; ++row) {
        SCOPED_TRACE("row " + std::to_string(row + 1));
        EXPECT_EQ(lines[25 + row].size(), row < 2 ? 51u : 52u);
    }
}

// The data-entry paragraph says what an asterisk means in each column and shows it on a small
// case where Holm and FDR part from "p at or below its own value": every figure and mark it
// states is the calculator's.
TEST(ExplanationText, DataEntryExampleOfTheMarksIsWhatTheCalculatorReports) {
    const std::string paragraph = Lines(Unjoined(ExplanationText)).at(16 - 1);
    const auto says = [&](const std::string& claim) {
        EXPECT_NE(paragraph.find(claim), std::string::npos) << "missing: " << claim;
    };
    says("with 4 tests at .05 and the p values .04, .001, .035 and .03,");
    const std::vector<Row> rows = ReportRows("4", ".05", ".04\r.001\r.035\r.03");
    ASSERT_EQ(rows.size(), 4u);
    const auto value = [](const std::string& text) { return std::stod("0" + text); };

    // Holm: only the first row; the second exceeds its value, the last is below its own yet
    // unmarked.
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].holm.marked, i == 0) << "row " << i + 1;
    says("the Holm column marks only " + rows[0].p + ",");
    EXPECT_GT(value(rows[1].p), value(rows[1].holm.value));
    says("because " + rows[1].p + " exceeds its critical value of " + rows[1].holm.value + ",");
    EXPECT_LT(value(rows[3].p), value(rows[3].holm.value));
    says("leaves " + rows[3].p + " unmarked although it is below its critical value of " +
         rows[3].holm.value + ";");

    // FDR: every row, the second although it exceeds its value, because the last does not.
    for (const Row& row : rows) EXPECT_TRUE(row.fdr.marked) << row.p;
    says("the FDR column marks all four,");
    EXPECT_GT(value(rows[1].p), value(rows[1].fdr.value));
    says(rows[1].p + " too although it exceeds its critical value of " + rows[1].fdr.value + ",");
    EXPECT_LE(value(rows[3].p), value(rows[3].fdr.value));
    says("because " + rows[3].p + " does not exceed its critical value of " + rows[3].fdr.value +
         ".");

    // Each column's rule is stated, not one rule for all three.
    for (const char* rule : {"Simple Bonferroni: a p value is significant when",
                             "Holm: a p value is significant only if", "FDR: find the last row"})
        says(rule);

    // Compared unrounded: .0167 lies above .05 / 3 though the row shows the two alike.
    says("compared before they are rounded to four decimals, so a p value shown equal to its "
         "critical value can lie above it and stay unmarked: with 3 tests at .05 and the p values "
         ".0167, .5 and .9, the first row reads .0167 four times, without an asterisk.");
    const std::vector<Row> shownEqual = ReportRows("3", ".05", ".0167\r.5\r.9");
    ASSERT_EQ(shownEqual.size(), 3u);
    const Row& first = shownEqual[0];
    for (const std::string& shown :
         {first.p, first.simple.value, first.holm.value, first.fdr.value})
        EXPECT_EQ(shown, ".0167");
    for (const Row& row : shownEqual)
        EXPECT_FALSE(row.simple.marked || row.holm.marked || row.fdr.marked) << row.p;
}

// The works the prose cites by author and year are among the references, and the finding that
// the FDR procedure loses less power as the number of tests grows is stated with its source.
TEST(ExplanationText, CitedWorksAreListedAndThePowerFindingNamesItsSource) {
    const auto lines = Lines(ExplanationText);
    ASSERT_EQ(lines.size(), 60u);
    const std::string fdr = lines[12 - 1];
    EXPECT_NE(fdr.find("In the simulation study of Benjamini and Hochberg (1995)"),
              std::string::npos);
    EXPECT_NE(fdr.find("as the number of tests grew, the FDR procedure lost less of its power"),
              std::string::npos);

    // "Holm (1979)", "Simes, 1986", "Benjamini and Yekutieli (2001)": the first author's surname
    // and the year, which must begin a reference; and every reference is cited.
    const std::regex citation(
        R"(([A-Z][a-z]+)(?: and [A-Z][a-z]+)?(?: \(|, )((?:19|20)[0-9][0-9]))");
    std::set<std::string> cited;
    for (int n = 1; n < 42; ++n)
        for (std::sregex_iterator it(lines[n - 1].begin(), lines[n - 1].end(), citation), end;
             it != end; ++it)
            cited.insert((*it)[1].str() + ", " + (*it)[2].str());
    std::set<std::string> listed;
    const std::regex reference(R"(([A-Z][a-z]+), [^(]*\(((?:19|20)[0-9][0-9])\))");
    for (int n = 43; n <= 55; n += 2) {
        std::smatch m;
        ASSERT_TRUE(std::regex_search(lines[n - 1], m, reference)) << lines[n - 1];
        listed.insert(m[1].str() + ", " + m[2].str());
    }
    EXPECT_EQ(cited, listed);
    EXPECT_EQ(listed.size(), 7u);
}

TEST(ExplanationText, SpecialCharactersAreTheRulesDashesOneDivisionSignTheJoinersAndHeaderTabs) {
    EXPECT_EQ(Occurrences(ExplanationText, EnDash), 150u);
    EXPECT_EQ(Occurrences(ExplanationText, DivisionSign), 1u);
    EXPECT_NE(Unjoined(ExplanationText).find(".05 \xC3\xB7 10 = .005"), std::string::npos);

    // A word joiner stands between every point and the digit after it, and nowhere else.
    const std::string text(ExplanationText);
    const auto matches = [&](const std::string& pattern) {
        const std::regex re(pattern);
        return static_cast<std::size_t>(std::distance(
            std::sregex_iterator(text.begin(), text.end(), re), std::sregex_iterator()));
    };
    const std::size_t joiners = Occurrences(ExplanationText, WordJoiner);
    EXPECT_EQ(matches("\\." + std::string(WordJoiner) + "[0-9]"), joiners);
    EXPECT_EQ(matches("\\.[0-9]"), 0u);
    EXPECT_GT(joiners, 40u); // the worked example's values alone

    // No other non-ASCII byte: curly quotes or stray symbols would show up here.
    const auto nonAscii = std::count_if(ExplanationText.begin(), ExplanationText.end(), [](char c) {
        return static_cast<unsigned char>(c) >= 0x80;
    });
    EXPECT_EQ(static_cast<std::size_t>(nonAscii),
              150 * EnDash.size() + DivisionSign.size() + joiners * WordJoiner.size());

    const auto lines = Lines(ExplanationText);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1));
        EXPECT_EQ(std::count(lines[i].begin(), lines[i].end(), '\t'), i + 1 == 23 ? 7 : 0);
    }
}

} // namespace
