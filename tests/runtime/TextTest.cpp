/*
 * Tests the runtime's text helpers and DynArray through examples with known answers. The number
 * reader Val and the four-decimal writer WriteFormat4 are also checked against std::from_chars and
 * std::to_chars on random and boundary values. The random checks use fixed seeds so a failure
 * repeats, and their counts are divided by Scale in AddressSanitizer builds. FormatterCheck holds
 * the two output buffers and the tallies that one test reuses across millions of calls.
 */
#include "runtime/Text.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/DynArray.h"
#include "runtime/Exceptions.h"

namespace {

// Inf is an expected result of overflow here and the upward direction for std::nextafter.
constexpr double Inf = std::numeric_limits<double>::infinity();

// Val reads the longest number at the start and ignores what follows: an "e" or "e+" without
// digits is left off, so "1e" gives 1, and hex, "inf" and "nan" are not read, so "0x10" gives only
// its leading 0.
TEST(TextTest, ValReadsTheNumberAtTheStart) {
    struct Case {
        const char* text;
        double expected;
    };
    // Only spaces and tabs are skipped before the number, so "\n5" gives 0.
    const Case cases[] = {
        {"", 0},
        {"5", 5},
        {"0.05", .05},
        {".05", .05},
        {"5.", 5},
        {"007", 7},
        {" \t.05", .05},
        {"\n5", 0},
        {"-.5", -.5},
        {"+2", 2},
        {"1.2e-05", 1.2e-05},
        {"2E3x", 2000},
        {"1e+2", 100},
        {"1e", 1},
        {"1e+", 1},
        {"5abc", 5},
        {"1.2.3", 1.2},
        {"1,5", 1},
        {"abc", 0},
        {".", 0},
        {"-", 0},
        {"-.", 0},
        {"inf", 0},
        {"nan", 0},
        {"0x10", 0},
        {".0071428571428571435", .05 / 7},
        {"1e999", Inf},
        {"-1e999", -Inf},
        {"1e99999999999999999999999", Inf},
        {"1e-999", 0},
        {"0e999999", 0},
        {"1e-99999999999999999999999", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Val(c.text), c.expected);
    }
    // 401 digits make about 1e400, past the largest double, so Inf.
    EXPECT_EQ(Val("1" + std::string(400, '0')), Inf);
    // 0.(400 zeros)1 is 1e-401, below the smallest subnormal, so 0.
    EXPECT_EQ(Val("0." + std::string(400, '0') + "1"), 0);
    // The exponent raises that 1e-401 to 1e-1 = .1, so Val must apply the exponent before rounding
    // the tiny digits away.
    EXPECT_EQ(Val("0." + std::string(400, '0') + "1e400"), .1);
}

// The long agreement checks below run in CI under AddressSanitizer too, which is many times
// slower: there they check a twentieth as many values.
#if defined(__SANITIZE_ADDRESS__)
constexpr int Scale = 20;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int Scale = 20;
#else
constexpr int Scale = 1;
#endif
#else
// Compilers with neither macro nor __has_feature run the full counts.
constexpr int Scale = 1;
#endif

// Val reads short numbers with a shortcut of its own; it must give the correctly rounded
// double that std::from_chars gives for every shape of number.
TEST(TextTest, ValAgreesWithFromChars) {
    // A fixed seed makes any failing number come back on the next run.
    std::mt19937_64 random(7);
    const auto digits = [&](int count) {
        std::string text;
        for (int i = 0; i < count; ++i) text += char('0' + random() % 10);
        return text;
    };
    for (int i = 0; i < 200'000 / Scale; ++i) {
        // An integer part of 0 to 11 digits, and in three numbers out of four a fraction of up to
        // 23 digits, more than a double holds, so long inputs must round correctly.
        std::string number = digits(int(random() % 12));
        if (random() % 4 != 0) number += "." + digits(int(random() % 24));
        // Numbers with no digit, such as "" or ".", are skipped: std::from_chars refuses them.
        if (number.find_first_of("0123456789") == std::string::npos) continue;
        if (random() % 4 == 0) {
            // In a quarter of the numbers, an exponent from 0 to 39, negative half the time.
            number += (random() % 2 != 0 ? "e-" : "e") + std::to_string(random() % 40);
        }
        double expected = 0;
        std::from_chars(number.data(), number.data() + number.size(), expected);
        SCOPED_TRACE(number);
        ASSERT_EQ(Val(number), expected);
        // The minus and trailing "x" check that the sign is applied and that reading stops at the
        // first character that is not part of the number.
        ASSERT_EQ(Val("-" + number + "x"), -expected);
    }
}

// With the pattern ".0000" the value is rounded to four decimals, exact halves to the even last
// digit, and the 0 before the point is dropped, keeping the sign of -0.0.
TEST(TextTest, FormatRoundsToThePatternWithoutLeadingZero) {
    struct Case {
        double value;
        const char* pattern;
        const char* expected;
    };
    const Case cases[] = {
        {.0125, ".0000", ".0125"},
        {.05 / 3, ".0000", ".0167"},
        {.05 / 8, ".0000", ".0063"},
        {.00004, ".0000", ".0000"},
        {0, ".0000", ".0000"},
        {-0.0, ".0000", "-.0000"},
        {-.0125, ".0000", "-.0125"},
        {.9999, ".0000", ".9999"},
        {.99995, ".0000", "1.0000"}, // the double lies just above the halfway point
        {.03125, ".0000", ".0312"},  // exactly halfway: to the even neighbour
        {.09375, ".0000", ".0938"},
        {1, ".0000", "1.0000"},
        {12.3456, ".0000", "12.3456"},
        {-12.3456, ".0000", "-12.3456"},
        {1e20, ".0000", "100000000000000000000.0000"},
        {Inf, ".0000", "inf"},
        {-Inf, ".0000", "-inf"},
        {.125, ".00", ".12"},
        {.25, ".0", ".2"},
        {2.5, ".0", "2.5"},
        {1.0 / 3, ".000000", ".333333"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(Format(c.value, c.pattern), c.expected);
    }
    EXPECT_EQ(Format(std::numeric_limits<double>::quiet_NaN(), ".0000"), "nan");
}

// Each pattern here is refused, while the ones accepted above are a point followed by one to six
// zeros.
TEST(TextTest, FormatRefusesUnknownPatterns) {
    for (const char* pattern : {"", ".", "0.0000", "#.##", ".00x", "0000"}) {
        SCOPED_TRACE(pattern);
        EXPECT_THROW(Format(1.0, pattern), std::invalid_argument);
    }
}

// CR, LF and CR LF each count as one ending, so "\r\n\r" has two and becomes "\r\r".
TEST(TextTest, ReplaceLineEndingsTreatsCrLfAsOneEnding) {
    struct Case {
        const char* text;
        const char* ending;
        const char* expected;
    };
    const Case cases[] = {
        {"a\rb\nc\r\nd", "\n", "a\nb\nc\nd"},
        {"\r\n\r", "\r", "\r\r"},
        {"\n\r", "|", "||"}, // LF then CR is two endings
        {"a\r\n", "\r\n", "a\r\n"},
        {"no ending", "\r", "no ending"},
        {"", "\r", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReplaceLineEndings(c.text, c.ending), c.expected);
    }
    // EndOfLine gives the platform's line ending, which must not be empty.
    EXPECT_FALSE(EndOfLine().empty());
}

// An empty text gives one empty piece, matches are found left to right without overlap ("aaa" on
// "aa" gives "" and "a"), and an empty separator leaves the text whole.
TEST(TextTest, SplitKeepsEmptyPieces) {
    using Pieces = std::vector<std::string>;
    struct Case {
        const char* text;
        const char* separator;
        Pieces expected;
    };
    const Case cases[] = {
        {"a,b", ",", {"a", "b"}}, {"", ",", {""}},
        {",", ",", {"", ""}},     {"a\r\n\r\nb", "\r\n", {"a", "", "b"}},
        {"aaa", "aa", {"", "a"}}, {"abc", "", {"abc"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Split(c.text, c.separator), c.expected);
    }
}

// The result is the byte offset of the first CR, LF, U+2028 or U+2029, or the text's length when
// there is none: the 11 is "a" plus 3, 3, 2, 1 and 1 bytes.
TEST(TextTest, FirstLineBreakFindsCrLfAndTheLineAndParagraphSeparators) {
    const struct {
        const char* text;
        std::size_t at;
    } cases[] = {
        {"", 0},
        {"a\rb\nc", 1},
        {"\xC3\xA9\nb", 2},
        {"a\u2028b", 1},
        {"ab\u2029", 2},
        // Neighbours of the separators, and a separator's bytes cut off, break nothing.
        {"a\u2027\u202A\u0085\v\f", 11},
        {"a\xE2\x80", 3},
        {"\xE2\x80\xE2\x80\xA8", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Offsets are in bytes: the e-acute before "\n" makes 2, and in the last case the cut-off
        // lead bytes at 0 do not hide the U+2028 that starts at 2.
        EXPECT_EQ(FirstLineBreak(c.text), c.at);
    }
}

// Len counts each well-formed UTF-8 sequence as one and each byte of a malformed one as one, so
// "\xE2\x80" counts 2.
TEST(TextTest, CharacterFunctionsCountCodePoints) {
    const std::string enDash = "\xE2\x80\x93";
    const std::string face = "\xF0\x9F\x98\x80"; // U+1F600
    const std::string replacement = "\xEF\xBF\xBD";

    EXPECT_EQ(Len(""), 0);
    EXPECT_EQ(Len("abc"), 3);
    EXPECT_EQ(Len("a" + enDash + "b"), 3);
    EXPECT_EQ(Len(face), 1);
    EXPECT_EQ(Len("\x80"), 1); // malformed bytes still count, so only "" has length 0
    EXPECT_EQ(Len("\xE2\x80"), 2);
    EXPECT_EQ(Len("\xC0\xAF"), 2); // overlong form

    EXPECT_EQ(Chr(13), "\r");
    EXPECT_EQ(Chr(0x2013), enDash);
    EXPECT_EQ(Chr(0x1F600), face);
    // Chr gives U+FFFD for a surrogate, a negative code and any code above U+10FFFF.
    EXPECT_EQ(Chr(0xD800), replacement);
    EXPECT_EQ(Chr(-1), replacement);
    EXPECT_EQ(Chr(0x110000), replacement);
    // These codes are the edges between one-, two-, three- and four-byte UTF-8, so each must
    // round-trip through Chr and Asc as one character.
    for (std::int64_t code : {0, 0x7F, 0x80, 0x7FF, 0x800, 0xFFFF, 0x10000, 0x10FFFF}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(Asc(Chr(code)), code);
        EXPECT_EQ(Len(Chr(code)), 1);
    }

    // Asc reads the first character; it gives 0 for "" and U+FFFD for a byte that starts no
    // character.
    EXPECT_EQ(Asc(""), 0);
    EXPECT_EQ(Asc("Ab"), 65);
    EXPECT_EQ(Asc(enDash + "x"), 0x2013);
    EXPECT_EQ(Asc("\xFF"), 0xFFFD);
}

// StrComp gives -1, 0 or 1 by code point with no case folding, so "B" comes before "a"; the last
// three pairs sit where UTF-8's byte length grows.
TEST(TextTest, StrCompOrdersByCodePoint) {
    struct Case {
        std::string a;
        std::string b;
        int expected;
    };
    const Case cases[] = {
        {"a", "b", -1},
        {"b", "a", 1},
        {"a", "a", 0},
        {"", "a", -1},
        {"a", "ab", -1},
        {"B", "a", -1},
        {"z", "\xE2\x80\x93", -1},                // U+007A before U+2013
        {"\x7F", "\xC2\x80", -1},                 // U+007F before U+0080
        {"\xEF\xBF\xBF", "\xF0\x90\x80\x80", -1}, // U+FFFF before U+10000
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a + " vs " + c.b);
        EXPECT_EQ(StrComp(c.a, c.b), c.expected);
    }
}

// Ubound is the last index, -1 when empty, and Redim(n) keeps n + 1 slots, new ones zero or empty.
// Trace: Redim(2) gives {0,0,0}, [1] = 5 gives {0,5,0}, Append(7) {0,5,0,7}, Insert(0, 9)
// {9,0,5,0,7}, and Insert at Ubound + 1 appends 3.
TEST(DynArrayTest, GrowsWithZeroSlotsAndChecksBounds) {
    DynArray<double> values;
    EXPECT_EQ(values.Ubound(), -1);
    EXPECT_THROW(values[0], OutOfBoundsException);

    values.Redim(2);
    EXPECT_EQ(values.Ubound(), 2);
    EXPECT_EQ(values[2], 0.0);
    values[1] = 5;
    values.Append(7);
    values.Insert(0, 9);
    values.Insert(values.Ubound() + 1, 3);
    EXPECT_EQ(std::vector<double>(values.begin(), values.end()),
              (std::vector<double>{9, 0, 5, 0, 7, 3}));

    EXPECT_THROW(values[-1], OutOfBoundsException);
    EXPECT_THROW(values[values.Ubound() + 1], OutOfBoundsException);
    EXPECT_THROW(values.Insert(values.Ubound() + 2, 1), OutOfBoundsException);
    EXPECT_THROW(values.Insert(-1, 1), OutOfBoundsException);
    // Redim(-1) empties the array, so -2 is the first bound refused.
    EXPECT_THROW(values.Redim(-2), OutOfBoundsException);

    // Redim to a smaller bound keeps the leading slots, here 9 and 0.
    values.Redim(1);
    EXPECT_EQ(std::vector<double>(values.begin(), values.end()), (std::vector<double>{9, 0}));
    values.Redim(-1);
    EXPECT_EQ(values.Ubound(), -1);

    DynArray<std::string> texts(1);
    EXPECT_EQ(texts[1], "");
}

TEST(DynArrayTest, SortsAscendingOverAllSlots) {
    DynArray<double> values(3); // slot 0 stays 0 and is sorted with the rest
    values[1] = .5;
    values[2] = -.25;
    values[3] = .125;
    values.Sort();
    EXPECT_EQ(std::vector<double>(values.begin(), values.end()),
              (std::vector<double>{-.25, 0, .125, .5}));

    // NaN goes after every number, even after 2, and -Inf first.
    DynArray<double> withNan;
    for (double v : {2.0, std::numeric_limits<double>::quiet_NaN(), 1.0, -Inf}) withNan.Append(v);
    withNan.Sort();
    EXPECT_EQ(withNan[0], -Inf);
    EXPECT_EQ(withNan[1], 1.0);
    EXPECT_EQ(withNan[2], 2.0);
    EXPECT_TRUE(std::isnan(withNan[3]));

    DynArray<std::string> texts;
    // Strings sort by code point as StrComp does: "" first, uppercase before lowercase, the en
    // dash last.
    for (const char* t : {"b", "\xE2\x80\x93", "a", "B", ""}) texts.Append(t);
    texts.Sort();
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.end()),
              (std::vector<std::string>{"", "B", "a", "b", "\xE2\x80\x93"}));
}

// The four-decimal formatter must agree with std::to_chars (leading zero dropped) on every
// double; this compares them on millions of random and boundary values.
class FormatterCheck {
public:
    // Writes with WriteFormat4, whose returned end pointer bounds the text, and compares it with
    // std::to_chars fixed to four decimals after that text's 0 before the point is removed, so
    // "-0.0125" becomes "-.0125".
    void Check(double value) {
        ++checked_;
        const std::string_view actual(actual_, WriteFormat4(actual_, value) - actual_);
        const auto result = std::to_chars(reference_, reference_ + sizeof reference_, value,
                                          std::chars_format::fixed, 4);
        std::string_view expected(reference_, result.ptr - reference_);
        std::string dropped;
        // zero is 1 when a minus sign precedes the digit to drop.
        const std::size_t zero = expected.starts_with('-') ? 1 : 0;
        if (expected.substr(zero).starts_with("0.")) {
            dropped =
                std::string(expected.substr(0, zero)) + std::string(expected.substr(zero + 1));
            expected = dropped;
        }
        // failures_ grows only on a mismatch; only the first ten are reported, but one report
        // already fails the test.
        if (actual != expected && ++failures_ <= 10) {
            char hex[40];
            // The hex form shows the value's exact bits.
            const auto end = std::to_chars(hex, hex + sizeof hex, value, std::chars_format::hex);
            ADD_FAILURE() << "value " << std::string_view(hex, end.ptr - hex) << ": got " << actual
                          << ", std::to_chars gives " << expected;
        }
    }
    std::int64_t Checked() const { return checked_; }

private:
    char actual_[Format4MaxLength];
    // 400 bytes hold the longest fixed form: the largest double has 309 integer digits, plus a
    // sign, a point and four decimals.
    char reference_[400];
    std::int64_t checked_ = 0;
    std::int64_t failures_ = 0;
};

TEST(TextTest, FourDecimalFormatterAgreesWithToChars) {
    FormatterCheck check;
    const auto bits = [](std::uint64_t b) { return std::bit_cast<double>(b); };

    // Around every halfway point k/10^4 + 1/2 * 10^-4 up to 20, a few units in the last place.
    for (std::int64_t k = 0; k < 200'000 / Scale; ++k) {
        // (2k + 1) / 20000 is k/10^4 plus half of 10^-4, the tie between two four-decimal results;
        // k below 200 000 reaches about 20.
        const double mid = double(2 * k + 1) / 20'000;
        double below = mid;
        double above = mid;
        check.Check(mid);
        // Two steps each way reach the two nearest doubles on each side of the midpoint's double.
        for (int step = 0; step < 2; ++step) {
            below = std::nextafter(below, 0.0);
            above = std::nextafter(above, Inf);
            check.Check(below);
            check.Check(above);
        }
    }
    // The exact ties: odd multiples of 1/32, which round to the even neighbour.
    for (std::int64_t j = 0; j < 64'000 / Scale; ++j) {
        // 1/32 = .03125, so odd multiples of it have five decimals ending in 5 and are exact
        // doubles: true ties at the fourth decimal.
        check.Check(double(2 * j + 1) / 32);
        check.Check(-double(2 * j + 1) / 32);
    }
    const double fixedValues[] = {0.0,
                                  -0.0,
                                  .00005,
                                  .99995,
                                  .9999,
                                  1.0,
                                  1e14,
                                  1e-14,
                                  0x1p-14,
                                  0x1p-15,
                                  0x1p-67,
                                  0x1p-68,
                                  std::numeric_limits<double>::denorm_min(),
                                  std::numeric_limits<double>::min(),
                                  std::nextafter(std::numeric_limits<double>::min(), 0.0),
                                  std::numeric_limits<double>::max(),
                                  Inf,
                                  -Inf,
                                  std::numeric_limits<double>::quiet_NaN()};
    // Each fixed value is checked with its neighbours toward 0 and toward +Inf.
    for (double v : fixedValues) {
        check.Check(v);
        check.Check(std::nextafter(v, 0.0));
        check.Check(std::nextafter(v, Inf));
    }

    std::mt19937_64 random(20240613);
    const int rounds = 1'500'000 / Scale;
    for (int i = 0; i < rounds; ++i) {
        // Any bit pattern below 1: every exponent equally often, subnormals included.
        const std::uint64_t below1 = random() & 0x3FFF'FFFF'FFFF'FFFF;
        if (below1 < 0x3FF0'0000'0000'0000) check.Check(bits(below1));
        // Uniform in [0, 1), in [0, 2^-10) and with a sign; uniform around the fast path's end.
        const double unit = double(random() >> 11) * 0x1p-53;
        check.Check(unit);
        check.Check(unit * 0x1p-10);
        check.Check(-unit);
        check.Check(unit * 2e14);
        // A raw 64-bit pattern can be any double, infinities and NaNs too.
        if (i % 8 == 0) check.Check(bits(random())); // anything, up to NaN and 1e308
    }
    // About 8.8 million checks run at full scale: 5 per halfway point for 200 000 points, 2 per
    // tie for 64 000, 57 fixed, and 5 per random round plus one every eighth round for 1.5 million
    // rounds; the bound shows the loops ran.
    EXPECT_GT(check.Checked(), 7'000'000 / Scale);
}

} // namespace
