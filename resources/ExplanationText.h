#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// The text of the description window, fixed at build time. Lines are separated by a
// carriage return alone (as in the calculator's report), with no line feed and no line
// end after the last line; every paragraph is one line that the text area wraps. The
// source is UTF-8: the rules of the worked example are EN DASH characters and the
// simple Bonferroni example holds a DIVISION SIGN. One source line per text line. The
// window shows it with its numbers joined (ExplanationText, below).
// clang-format off
inline constexpr std::string_view ExplanationWritten =
    "Corvessa\r"
    "\r"
    "When many significance tests are computed, the probability that at least one of them comes out significant by chance alone grows with the number of tests: with 20 independent tests at the .05 level it is about .64 even when no real effect exists. Picking out the results that are truly significant therefore becomes a problem of its own (see Shaffer, 1995, for a review).\r"
    "\r"
    "Many procedures have been proposed to control the Type I error rate over a family of tests. The first, the simple Bonferroni adjustment, divides the desired familywise error rate by the number of tests and uses the quotient as the significance level of every test (Dunn, 1961). For example, with 10 tests and an overall error rate of .05, each test is compared with .05 ÷ 10 = .005. The method is simple and holds whatever the dependence among the tests, but it severely reduces the power to detect a real difference, and the more tests there are, the greater the loss.\r"
    "\r"
    "Holm (1979) proposed a modified, sequentially rejective Bonferroni procedure. It keeps the experimentwise error rate at the chosen level whatever the dependence among the tests, yet it is more powerful than the simple adjustment: every hypothesis that the simple method rejects is rejected by Holm's procedure too, and Holm's procedure may reject further hypotheses that the simple method does not. Step-up procedures built on the work of Simes (1986), such as that of Hochberg (1988), can be more powerful still, but they rest on assumptions about the dependence among the tests, independence for example; Corvessa computes Holm's step-down values, which need no such assumption. Shaffer (1995) reviews these and related methods.\r"
    "\r"
    "Holm (1979) states the procedure for any significance level; applied to k contrasts at an experimentwise error rate of .05, it runs as follows:\r"
    "Order the p values from smallest to largest; tied values may be taken in any order. Test the smallest p value against .05/k, where k is the number of contrasts. If it is significant, test the next smallest against .05/(k-1), then the next against .05/(k-2), and so on. Stop at the first p value that is not significant: it and all remaining, larger p values are declared nonsignificant, even where one of them would pass its own comparison.\r"
    "\r"
    "Benjamini and Hochberg (1995) proposed controlling a different error rate, the false discovery rate (FDR): the expected proportion of falsely rejected hypotheses among all the hypotheses rejected. When every null hypothesis is true, the FDR equals the experimentwise error rate; otherwise it is smaller, so a procedure that controls it can be more powerful. Their step-up procedure compares the i-th smallest of k p values with i/k times the chosen rate (the critical values that Simes, 1986, had used for a test of the overall null hypothesis), finds the largest p value that does not exceed its critical value, and declares it and all smaller p values significant. It declares significant every result that Holm's procedure does, and often more. In the simulation study of Benjamini and Hochberg (1995), its gain in power over procedures that control the familywise error rate was substantial, and while the power of every procedure fell as the number of tests grew, the FDR procedure lost less of its power than the others did. The procedure controls the FDR for independent tests and, as Benjamini and Yekutieli (2001) showed, also under certain kinds of positive dependence among the tests; for arbitrary dependence they gave a more conservative variant, which Corvessa does not compute.\r"
    "\r"
    "\r"
    "Date Entry\r"
    "First tell Corvessa how many probability values you will enter, in the field for the number of tests conducted (2 to 999), and the experimentwise error rate you want, typed in at most four characters, from .001 to .999. Then type the obtained p values, in any order, in the \"Probability Values\" field, pressing the Return key after each one; each must be greater than 0 and no greater than .9999, and only as many lines as the number of tests are read. Finally click the Calculate button. Corvessa sorts the p values from smallest to largest and calculates, for each one, the simple Bonferroni critical value, the sequential (Holm) critical test value and the FDR critical value. An asterisk after a critical value means that the p value on its row is significant by that column's procedure, and the three procedures decide this differently. Simple Bonferroni: a p value is significant when it is less than or equal to its critical value. Holm: a p value is significant only if it and every smaller p value are less than or equal to their critical values; once a p value exceeds its critical value, neither it nor any larger p value is significant, not even one that is below its own critical value. FDR: find the last row whose p value is less than or equal to its critical value; that p value and every smaller one are significant, even one that exceeds its own critical value. For example, with 4 tests at .05 and the p values .04, .001, .035 and .03, the Holm column marks only .0010, because .0300 exceeds its critical value of .0167, and leaves .0400 unmarked although it is below its critical value of .0500; the FDR column marks all four, .0300 too although it exceeds its critical value of .0250, because .0400 does not exceed its critical value of .0500. In every column the values are compared before they are rounded to four decimals, so a p value shown equal to its critical value can lie above it and stay unmarked: with 3 tests at .05 and the p values .0167, .5 and .9, the first row reads .0167 four times, without an asterisk. The report replaces the values you typed; Clear empties the fields for a new set of values.\r"
    "\r"
    "\r"
    "Output\r"
    "Below is the report for ten p values tested at an experimentwise error rate of .05.\r"
    "\r"
    "––––––––––––––––––––––––––––––––––––––––––––––––––\r"
    "              \t\t\t\t\t\tSimple          \tHolm\r"
    "p value     Bonferroni     Bonferroni     FDR\r"
    "––––––––––––––––––––––––––––––––––––––––––––––––––\r"
    " .0001         .0050*         .0050*         .0050*\r"
    " .0010         .0050*         .0056*         .0100*\r"
    " .0090         .0050           .0063          .0150*\r"
    " .0130         .0050           .0071          .0200*\r"
    " .0190         .0050           .0083          .0250*\r"
    " .0270         .0050           .0100          .0300*\r"
    " .0420         .0050           .0125          .0350 \r"
    " .0610         .0050           .0167          .0400 \r"
    " .6100         .0050           .0250          .0450 \r"
    " .8200         .0050           .0500          .0500 \r"
    "––––––––––––––––––––––––––––––––––––––––––––––––––\r"
    "* = signifcant.\r"
    "\r"
    "Both the simple Bonferroni and the Holm procedures found only the first two comparisons significant. The FDR procedure found the first six comparisons significant.\r"
    "\r"
    "\r"
    "References\r"
    "Benjamini, Y., & Hochberg, Y. (1995). Controlling the false discovery rate: A practical and powerful approach to multiple testing. Journal of the Royal Statistical Society, Series B (Methodological), 57(1), 289-300.\r"
    "\r"
    "Benjamini, Y., & Yekutieli, D. (2001). The control of the false discovery rate in multiple testing under dependency. The Annals of Statistics, 29(4), 1165-1188.\r"
    "\r"
    "Dunn, O. J. (1961). Multiple comparisons among means. Journal of the American Statistical Association, 56(293), 52-64.\r"
    "\r"
    "Hochberg, Y. (1988). A sharper Bonferroni procedure for multiple tests of significance. Biometrika, 75(4), 800-802.\r"
    "\r"
    "Holm, S. (1979). A simple sequentially rejective multiple test procedure. Scandinavian Journal of Statistics, 6(2), 65-70.\r"
    "\r"
    "Shaffer, J. P. (1995). Multiple hypothesis testing. Annual Review of Psychology, 46, 561-584.\r"
    "\r"
    "Simes, R. J. (1986). An improved Bonferroni procedure for multiple tests of significance. Biometrika, 73(3), 751-754.\r"
    "\r"
    "***********************************************************\r"
    "Corvessa is offered as is, without warranty of any kind. It computes critical values and significance marks; whether a procedure suits the design of a study is for the researcher to judge, and every result should be checked before it is reported or published.\r"
    "\r"
    "To check the program, enter the ten p values of the example above with 10 tests and an experimentwise error rate of .05: the report should show the same critical values and the same marks.";
// clang-format on

// Line breaking allows a break between a number's leading point and its digits: a paragraph
// wrapped there ends a line on "." and starts the next with "0300". A WORD JOINER (U+2060), which
// is drawn as nothing, after every point that stands before a digit keeps each number on one line
// at any width. Text areas leave the joiners out of what they copy, so a number copied from the
// text reads as one when pasted.
inline constexpr std::string_view WordJoiner = "\u2060";

namespace explanation_detail {

constexpr bool PointBeforeDigit(std::string_view text, std::size_t i) {
    return text[i] == '.' && i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9';
}

template <std::size_t Size>
constexpr std::array<char, Size> JoinNumbers(std::string_view text) {
    std::array<char, Size> joined{};
    std::size_t at = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        joined[at++] = text[i];
        if (PointBeforeDigit(text, i))
            for (const char c : WordJoiner) joined[at++] = c;
    }
    return joined;
}

constexpr std::size_t JoinedSize(std::string_view text) {
    std::size_t size = text.size();
    for (std::size_t i = 0; i < text.size(); ++i)
        if (PointBeforeDigit(text, i)) size += WordJoiner.size();
    return size;
}

inline constexpr auto Joined = JoinNumbers<JoinedSize(ExplanationWritten)>(ExplanationWritten);

} // namespace explanation_detail

// The text as the description window holds it: the written text with its numbers joined.
inline constexpr std::string_view ExplanationText(explanation_detail::Joined.data(),
                                                  explanation_detail::Joined.size());

// The description window makes the title line bold by selecting this many characters
// from the start; taken from the text itself so the two cannot drift apart. (Counted by hand:
// with the undefined-behaviour sanitizer, GCC does not evaluate find() on this text at compile
// time.)
inline constexpr std::size_t ExplanationTitleLength = [] {
    std::size_t length = 0;
    while (ExplanationText[length] != '\r') ++length;
    return length;
}();

static_assert(ExplanationText.substr(0, ExplanationTitleLength) == "Corvessa",
              "the title line must be the product name alone");
