#include "resources/ExplanationText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Spelled as bytes so the test checks that the header's characters arrived as UTF-8.
constexpr std::string_view EnDash = "\xE2\x80\x93";
constexpr std::string_view DivisionSign = "\xC3\xB7";

std::vector<std::string> Lines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\r', start);
        lines.emplace_back(text.substr(start, end - start));
        if (end == std::string_view::npos)
            return lines;
        start = end + 1;
    }
}

std::size_t Occurrences(std::string_view text, std::string_view what)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + what.size()))
        ++count;
    return count;
}

std::string Repeat(std::string_view piece, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

struct ExampleRow {
    const char* p;
    const char* holm;
    const char* fdr;
    bool simpleMark;
    bool holmMark;
    bool fdrMark;
};

// Ten tests at .05: simple .05/10, Holm .05/(10-i+1), FDR (i/10) x .05.
constexpr ExampleRow ExampleRows[] = {
    {".0001", ".0050", ".0050", true, true, true},
    {".0010", ".0056", ".0100", true, true, true},
    {".0090", ".0063", ".0150", false, false, true},
    {".0130", ".0071", ".0200", false, false, true},
    {".0190", ".0083", ".0250", false, false, true},
    {".0270", ".0100", ".0300", false, false, true},
    {".0420", ".0125", ".0350", false, false, false},
    {".0610", ".0167", ".0400", false, false, false},
    {".6100", ".0250", ".0450", false, false, false},
    {".8200", ".0500", ".0500", false, false, false},
};

std::vector<std::string> ExpectedExample()
{
    const std::string rule = Repeat(EnDash, 50);
    std::vector<std::string> lines = {
        rule,
        std::string(14, ' ') + std::string(6, '\t') + "Simple" + std::string(10, ' ') + "\tHolm",
        "p value     Bonferroni     Bonferroni     FDR",
        rule,
    };
    for (const ExampleRow& row : ExampleRows) {
        std::string line = " ";
        line += row.p;
        line.append(9, ' ');
        line += ".0050";
        line += row.simpleMark ? "*         " : "           ";
        line += row.holm;
        line += row.holmMark ? "*         " : "          ";
        line += row.fdr;
        line += row.fdrMark ? "*" : " ";
        lines.push_back(line);
    }
    lines.push_back(rule);
    lines.push_back("* = signifcant.");
    return lines;
}

TEST(ExplanationText, HasSixtyCarriageReturnSeparatedLinesAndNoLineFeed)
{
    EXPECT_EQ(ExplanationText.find('\n'), std::string_view::npos);
    EXPECT_NE(ExplanationText.back(), '\r');
    EXPECT_EQ(Lines(ExplanationText).size(), 60u);
}

TEST(ExplanationText, TitleSelectionCoversExactlyTheProductName)
{
    const auto lines = Lines(ExplanationText);
    EXPECT_EQ(lines[0], "Corvessa");
    EXPECT_EQ(ExplanationTitleLength, lines[0].size());
    EXPECT_EQ(ExplanationText.substr(0, ExplanationTitleLength), "Corvessa");
    EXPECT_EQ(ExplanationText[ExplanationTitleLength], '\r');
}

TEST(ExplanationText, EmptyLinesHeadingsAndAsteriskRowStandWhereTheStructurePutsThem)
{
    const auto lines = Lines(ExplanationText);
    ASSERT_EQ(lines.size(), 60u);
    const std::set<int> empty = {2, 4, 6, 8, 11, 13, 14, 17, 18, 21, 38, 40, 41, 44, 46, 48, 50, 52, 54, 56, 59};
    for (int n = 1; n <= 60; ++n) {
        SCOPED_TRACE("line " + std::to_string(n));
        EXPECT_EQ(lines[n - 1].empty(), empty.count(n) == 1);
    }
    EXPECT_EQ(lines[15 - 1], "Date Entry");
    EXPECT_EQ(lines[19 - 1], "Output");
    EXPECT_EQ(lines[42 - 1], "References");
    EXPECT_EQ(lines[57 - 1], std::string(59, '*'));
    EXPECT_NE(lines[16 - 1].find("Corvessa"), std::string::npos) << "the data-entry paragraph names the program";
    EXPECT_NE(lines[16 - 1].find("\"Probability Values\""), std::string::npos);
}

TEST(ExplanationText, WorkedExampleMatchesByteForByte)
{
    const auto lines = Lines(ExplanationText);
    ASSERT_EQ(lines.size(), 60u);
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

TEST(ExplanationText, SpecialCharactersAreTheRulesDashesOneDivisionSignAndTheHeaderTabs)
{
    EXPECT_EQ(Occurrences(ExplanationText, EnDash), 150u);
    EXPECT_EQ(Occurrences(ExplanationText, DivisionSign), 1u);
    EXPECT_NE(ExplanationText.find(".05 \xC3\xB7 10 = .005"), std::string_view::npos);

    // No other non-ASCII byte: curly quotes or stray symbols would show up here.
    const auto nonAscii = std::count_if(ExplanationText.begin(), ExplanationText.end(),
                                        [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    EXPECT_EQ(static_cast<std::size_t>(nonAscii), 150 * EnDash.size() + DivisionSign.size());

    const auto lines = Lines(ExplanationText);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1));
        EXPECT_EQ(std::count(lines[i].begin(), lines[i].end(), '\t'), i + 1 == 23 ? 7 : 0);
    }
}

} // namespace
