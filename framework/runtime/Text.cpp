#include "runtime/Text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <system_error>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// from_chars reports a number beyond the double range without telling which end it left by;
// the position of the first significant digit and the exponent tell: 10^300 and 10^-330 are
// both out of range, but only the first is above one.
bool AboveOne(std::string_view mantissa, std::int64_t exponent) {
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t first = mantissa.find_first_not_of("0.");
    if (first == std::string_view::npos) return false;
    const std::int64_t position =
        first < point ? std::int64_t(point - first - 1) : -std::int64_t(first - point);
    return position + exponent > 0;
}

// Writes value with std::to_chars at the given decimals, leaving out the "0" before the point
// of a value below one ("0.0125" -> ".0125"). out must hold 400 characters.
char* WriteFixedViaToChars(char* out, double value, int decimals) {
    char* const end = std::to_chars(out, out + 400, value, std::chars_format::fixed, decimals).ptr;
    char* const zero = out + (*out == '-' ? 1 : 0);
    if (end - zero >= 2 && zero[0] == '0' && zero[1] == '.') {
        std::memmove(zero, zero + 1, std::size_t(end - zero - 1));
        return end - 1;
    }
    return end;
}

// Out of line, so that the fast path needs no room for 309 digits on the stack.
[[gnu::noinline]] char* WriteFormat4ViaToChars(char* out, double value) {
    std::array<char, 400> buffer;
    char* const end = WriteFixedViaToChars(buffer.data(), value, 4);
    return std::copy(buffer.data(), end, out);
}

constexpr int MaxDecimals = 20;

int DecimalsOfPattern(std::string_view pattern) {
    const bool valid = pattern.size() >= 2 && pattern.size() <= 1 + MaxDecimals &&
                       pattern[0] == '.' &&
                       pattern.find_first_not_of('0', 1) == std::string_view::npos;
    if (!valid)
        throw std::invalid_argument("Format: unsupported pattern \"" + std::string(pattern) + "\"");
    return int(pattern.size() - 1);
}

constexpr auto TwoDigits = [] {
    std::array<char, 200> table{};
    for (int i = 0; i < 100; ++i) {
        table[2 * i] = char('0' + i / 10);
        table[2 * i + 1] = char('0' + i % 10);
    }
    return table;
}();

char* PutTwoDigits(char* out, unsigned value) {
    out[0] = TwoDigits[2 * value];
    out[1] = TwoDigits[2 * value + 1];
    return out + 2;
}

// The four-decimal path is exact integer arithmetic rather than std::to_chars at a fixed
// precision, which is slow at it: written over to_chars, the report at 999 tests takes about
// three times as long (calculate_bench).
//
// Below this (< 2^47) the shift in TenThousandths is at least 2 and the ten-thousandths fit
// 64 bits; larger values are rare and go to std::to_chars.
constexpr double FastLimit = 1e14;

// round-half-even(|value| * 10^4) for a finite |value| below FastLimit, exactly: the double is
// mantissa * 2^-shift and 10^4 = 625 * 2^4, so value * 10^4 is (mantissa * 625) / 2^(shift - 4),
// an integer division whose remainder decides the rounding; mantissa * 625 < 2^63. Adding
// half a unit less one, plus one when the quotient is odd, carries exactly when rounding up:
// without a branch, which random data would mispredict half the time.
std::uint64_t TenThousandths(std::uint64_t magnitudeBits) {
    const int biasedExponent = int(magnitudeBits >> 52);
    std::uint64_t mantissa = magnitudeBits & ((std::uint64_t(1) << 52) - 1);
    int shift = 1074 - 4;
    if (biasedExponent != 0) {
        mantissa |= std::uint64_t(1) << 52;
        shift = 1075 - 4 - biasedExponent; // at least 2 below FastLimit
    }
    // From a shift of 64 on the quotient is 0 and the remainder below half a unit.
    if (shift >= 64) return 0;
    const std::uint64_t scaled = mantissa * 625;
    const std::uint64_t odd = (scaled >> shift) & 1;
    const std::uint64_t half = std::uint64_t(1) << (shift - 1);
    return (scaled + (half - 1) + odd) >> shift;
}

constexpr char32_t Replacement = 0xFFFD;

} // namespace

Utf8Char DecodeFirst(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned lead = byte(0);
    if (lead < 0x80) return {lead, 1};
    std::size_t length = 0;
    char32_t code = 0;
    char32_t minimum = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, code = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, code = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, code = lead & 0x07, minimum = 0x10000;
    } else {
        return {Replacement, 1};
    }
    if (text.size() < length) return {Replacement, 1};
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return {Replacement, 1};
        code = (code << 6) | (byte(i) & 0x3F);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (code < minimum || code > 0x10FFFF || surrogate) return {Replacement, 1};
    return {code, length};
}

bool IsUtf8(std::string_view text) {
    while (!text.empty()) {
        const Utf8Char c = DecodeFirst(text);
        if (c.code == Replacement && c.length == 1) return false;
        text.remove_prefix(c.length);
    }
    return true;
}

std::size_t FirstLineBreak(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Char c = DecodeFirst(text.substr(at));
        if (IsLineBreak(c.code)) return at;
        at += c.length;
    }
    return text.size();
}

double Val(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (i == text.size()) return 0.0;
    bool negative = false;
    if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';

    // One pass gathers the digits (the first 19 exactly) and the decimal exponent.
    const std::size_t start = i;
    std::uint64_t digits = 0;
    int digitCount = 0;
    const auto gather = [&] {
        for (; i < text.size() && IsDigit(text[i]); ++i) {
            if (++digitCount <= 19) digits = digits * 10 + std::uint64_t(text[i] - '0');
        }
    };
    gather();
    const int integerDigits = digitCount;
    if (i < text.size() && text[i] == '.') {
        ++i;
        gather();
    }
    if (digitCount == 0) return 0.0; // no number here, not even after a point
    const std::size_t mantissaEnd = i;
    std::int64_t exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t e = i + 1;
        const bool negativeExponent = e < text.size() && text[e] == '-';
        if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
        if (e < text.size() && IsDigit(text[e])) {
            for (; e < text.size() && IsDigit(text[e]); ++e) {
                if (exponent < 1'000'000) exponent = exponent * 10 + (text[e] - '0');
            }
            if (negativeExponent) exponent = -exponent;
            i = e;
        }
    }

    // Short numbers, the report's kind, are read here: from_chars alone makes the report at 999
    // tests about a tenth slower (calculate_bench). Both factors exact, so one multiplication or
    // division rounds correctly.
    static constexpr double Powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const std::int64_t scale = exponent - (digitCount - integerDigits);
    double value = 0.0;
    if (digitCount <= 19 && digits <= (std::uint64_t(1) << 53) && scale >= -22 && scale <= 22) {
        value = scale < 0 ? double(digits) / Powers[-scale] : double(digits) * Powers[scale];
    } else {
        const auto result = std::from_chars(text.data() + start, text.data() + i, value,
                                            std::chars_format::general);
        if (result.ec == std::errc::result_out_of_range) {
            const std::string_view mantissa = text.substr(start, mantissaEnd - start);
            value = AboveOne(mantissa, exponent) ? std::numeric_limits<double>::infinity() : 0.0;
        }
    }
    return negative ? -value : value;
}

std::string Format(double value, std::string_view pattern) {
    const int decimals = DecimalsOfPattern(pattern);
    // 309 integer digits at most, the point, the decimals, the sign.
    std::array<char, 400> buffer;
    char* const end = decimals == 4 ? WriteFormat4(buffer.data(), value)
                                    : WriteFixedViaToChars(buffer.data(), value, decimals);
    return std::string(buffer.data(), end);
}

char* WriteFormat4(char* out, double value) {
    if (!(std::fabs(value) < FastLimit)) return WriteFormat4ViaToChars(out, value);
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    const std::uint64_t signBit = std::uint64_t(1) << 63;
    if ((bits & signBit) != 0) *out++ = '-';
    const std::uint64_t units = TenThousandths(bits & ~signBit);
    const std::uint64_t whole = units / 10000;
    const auto fraction = unsigned(units % 10000);
    if (whole != 0) out = std::to_chars(out, out + 20, whole).ptr;
    *out++ = '.';
    out = PutTwoDigits(out, fraction / 100);
    return PutTwoDigits(out, fraction % 100);
}

std::string_view EndOfLine() {
#ifdef _WIN32
    return "\r\n";
#else
    return "\n";
#endif
}

std::string ReplaceLineEndings(std::string_view text, std::string_view ending) {
    // Written through a pointer into room for the longest result, then cut to size: one
    // allocation and no per-line append.
    std::string out(text.size() * std::max<std::size_t>(ending.size(), 1), '\0');
    char* at = out.data();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            *at++ = c;
            continue;
        }
        if (ending.size() == 1) {
            *at++ = ending[0]; // the usual case, without a copy call per line
        } else {
            at = std::copy(ending.begin(), ending.end(), at);
        }
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
    out.resize(std::size_t(at - out.data()));
    return out;
}

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    if (separator.empty()) {
        pieces.emplace_back(text);
        return pieces;
    }
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = text.find(separator, from);
        if (at == std::string_view::npos) break;
        pieces.emplace_back(text.substr(from, at - from));
        from = at + separator.size();
    }
    pieces.emplace_back(text.substr(from));
    return pieces;
}

std::int64_t Len(std::string_view text) {
    std::int64_t count = 0;
    while (!text.empty()) {
        text.remove_prefix(DecodeFirst(text).length);
        ++count;
    }
    return count;
}

std::string Chr(std::int64_t code) {
    const bool scalar = code >= 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
    const auto c = scalar ? std::uint32_t(code) : std::uint32_t(Replacement);
    if (c < 0x80) return std::string(1, char(c));
    // A lead byte of `more` marker bits, then `more` continuation bytes of six bits each.
    const int more = c < 0x800 ? 1 : c < 0x10000 ? 2 : 3;
    static constexpr unsigned char Lead[] = {0, 0xC0, 0xE0, 0xF0};
    std::string out(1, char(Lead[more] | (c >> (6 * more))));
    for (int i = more - 1; i >= 0; --i) out += char(0x80 | ((c >> (6 * i)) & 0x3F));
    return out;
}

std::int64_t Asc(std::string_view text) {
    return text.empty() ? 0 : std::int64_t(DecodeFirst(text).code);
}

int StrComp(std::string_view a, std::string_view b) {
    // char_traits<char> compares as unsigned char, so UTF-8 byte order is code-point order.
    const int order = a.compare(b);
    return (order > 0) - (order < 0);
}
