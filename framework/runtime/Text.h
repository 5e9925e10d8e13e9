#pragma once
// Text and number services of the runtime: the string functions that the program's code calls
// by their framework names. Text is UTF-8 in std::string / std::string_view throughout; nothing
// here reads the user's locale, so numbers read and print the same on every machine.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The number at the start of text: after spaces and tabs, an optional sign, digits with an
// optional point and decimals (or a point and decimals), and an optional exponent (e or E,
// optional sign, digits). Whatever follows is ignored; a text that does not begin with a
// number gives 0; a number too large for a double gives +/-infinity, one too small 0.
double Val(std::string_view text);

// value rounded to the pattern's decimals, ".0000" or generally "." followed by N zeros.
// Rounds from the exact value of the double, ties to even; the point is always "."; there is
// no digit before the point below 1 (".0125", "-.0125", "12.3456"). Infinities and NaN give
// "inf", "-inf" and "nan". Any other pattern throws std::invalid_argument.
std::string Format(double value, std::string_view pattern);

// The longest text of Format(value, ".0000"): sign, 309 digits, point and four decimals.
inline constexpr std::size_t Format4MaxLength = 315;

// Writes Format(value, ".0000") at out, which must have room for Format4MaxLength characters,
// and returns the end: the report's hot path, without a temporary string.
char* WriteFormat4(char* out, double value);

// The platform's line ending.
std::string_view EndOfLine();

// text with every line ending in it (CR, LF, or CR LF together) replaced by ending.
std::string ReplaceLineEndings(std::string_view text, std::string_view ending);

// A line break: CR, LF, and the line and paragraph separators (U+2028, U+2029). A one-line field
// ends its text at the first; a text area ends a line at each.
constexpr bool IsLineBreak(char32_t c) {
    return c == U'\r' || c == U'\n' || c == U'\u2028' || c == U'\u2029';
}

// Where the first line break of text begins, in bytes; text.size() when it has none.
std::size_t FirstLineBreak(std::string_view text);

// The pieces of text between separators, empty ones kept: n separators give n + 1 pieces.
// An empty separator finds nothing, so the whole text is the one piece.
std::vector<std::string> Split(std::string_view text, std::string_view separator);

// The first character of a non-empty text and its length in bytes; a malformed sequence
// (overlong, a surrogate, beyond U+10FFFF, cut off) gives U+FFFD for its first byte.
struct Utf8Char {
    char32_t code;
    std::size_t length;
};
Utf8Char DecodeFirst(std::string_view text);

// Whether text is well-formed UTF-8, in the sense of DecodeFirst.
bool IsUtf8(std::string_view text);

// Length in characters (code points); a malformed byte counts as one character, so only ""
// has length 0.
std::int64_t Len(std::string_view text);

// The one-character text of a code point; a value that is no Unicode scalar gives U+FFFD.
std::string Chr(std::int64_t code);

// The code point of the first character, 0 for ""; a malformed first byte gives U+FFFD.
std::int64_t Asc(std::string_view text);

// Negative, 0 or positive as a sorts before, with or after b, in code-point order.
int StrComp(std::string_view a, std::string_view b);
