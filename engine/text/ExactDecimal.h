#pragma once

// The quick way of reading a decimal word: the numbers the engine and the program write in
// their own files (fixed and exponent fields) have few significant digits and a small power of
// ten. When the digits, read as a whole number, and the power of ten are both exact in the
// floating type, one multiplication or division rounds the number as the full conversion does
// (Clinger, "How to read floating point numbers accurately", 1990). Any other word is left to
// the caller's full conversion.

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

namespace ExactDecimal {

// What a word may hold besides digits, at most one ".", a leading "-" and an exponent "E" or
// "e" with an optional sign.
struct TSyntax
{
    bool plusSign = false;        // a leading "+" too
    bool fortranExponent = false; // "D" or "d" for the exponent too, as Fortran writes it
};

inline constexpr TSyntax kDecimal{.plusSign = true};        // "+1.5E3", "-0.25"
inline constexpr TSyntax kFortran{.fortranExponent = true}; // "1.5D3", "-0.25"

// The bounds within which a decimal is exact in Real: every whole number of at most MaxDigits
// digits, and every power of ten up to 10^MaxPower (10^k = 5^k 2^k: exact while 5^k fits).
template<typename Real>
struct TExactLimits
{
    static_assert(std::numeric_limits<Real>::radix == 2 && std::numeric_limits<Real>::digits <= 64);
    // 2^digits - 1, the largest whole number of the significand.
    static constexpr std::uint64_t kLargestWhole =
        std::numeric_limits<Real>::digits == 64
            ? std::numeric_limits<std::uint64_t>::max()
            : (std::uint64_t{1} << std::numeric_limits<Real>::digits) - 1;

    // The largest n with base^n below 2^digits.
    static constexpr int LargestExponent(std::uint64_t base)
    {
        int n = 0;
        for (std::uint64_t p = 1; p <= kLargestWhole / base; p *= base) {
            ++n;
        }
        return n;
    }

    static constexpr int kMaxDigits = LargestExponent(10);
    static constexpr int kMaxPower = LargestExponent(5);
    // 10^0 to 10^kMaxPower, each exact.
    static constexpr auto kPowers = [] {
        std::array<Real, kMaxPower + 1> p{};
        Real v = 1;
        for (Real& x : p) {
            x = v;
            v *= 10;
        }
        return p;
    }();
};

static_assert(TExactLimits<double>::kMaxDigits == 15 && TExactLimits<double>::kMaxPower == 22);
static_assert(std::numeric_limits<long double>::digits != 64
              || (TExactLimits<long double>::kMaxDigits == 19
                  && TExactLimits<long double>::kMaxPower == 27));

// A decimal taken apart: its digits as a whole number, the power of ten that multiplies them and
// its sign.
struct TDecimalParts
{
    std::uint64_t digits = 0;
    int power = 0;
    bool negative = false;
};

// Scans the decimal at the start of text as far as it goes and sets `end` to where it stopped.
// True, with the parts, when it is within the quick way's bounds: at most kMaxDigits
// significant digits (zeros before the first other digit do not count), an exponent of one to
// three digits, and a power of ten of at most kMaxPower in size once the digits are taken as a
// whole number. False for anything else (parts and end then say nothing).
//
// Terminated: the text is followed in memory by a character no number holds (a blank, a control
// character, the end of a string), so the scan stops there by itself and looks for no end.
template<typename Real, TSyntax Syntax, bool Terminated = false>
bool ScanPrefix(std::string_view text, TDecimalParts& parts, std::size_t& end)
{
    using Limits = TExactLimits<Real>;
    const char* p = text.data();
    const char* const stop = p + text.size();
    const auto more = [stop](const char* at) {
        return Terminated || at != stop;
    };
    // The digit's value, or more than 9 for any other character.
    const auto digitOf = [](char c) {
        return static_cast<unsigned>(static_cast<unsigned char>(c)) - '0';
    };
    const bool negative = more(p) && *p == '-';
    if (more(p) && (*p == '-' || (Syntax.plusSign && *p == '+'))) {
        ++p;
    }
    // The digits are taken into one whole number; more than kMaxDigits significant ones (from
    // the first non-zero digit on, in either part) are refused once counted, so a whole number
    // that overflowed is never used.
    std::uint64_t mantissa = 0;
    const char* const first = p;
    while (more(p) && *p == '0') {
        ++p;
    }
    const char* significantFrom = p; // the first significant digit of the integer part
    for (unsigned d = 0; more(p) && (d = digitOf(*p)) <= 9; ++p) {
        mantissa = mantissa * 10 + d;
    }
    auto significant = p - significantFrom;
    auto digits = p - first;
    long scale = 0;
    if (more(p) && *p == '.') {
        const char* const fraction = ++p;
        if (significant == 0) {
            // Zeros before the first non-zero digit are not significant here either.
            while (more(p) && *p == '0') {
                ++p;
            }
        }
        significantFrom = p;
        for (unsigned d = 0; more(p) && (d = digitOf(*p)) <= 9; ++p) {
            mantissa = mantissa * 10 + d;
        }
        significant += p - significantFrom;
        digits += p - fraction;
        scale = -(p - fraction);
    }
    if (digits == 0 || significant > Limits::kMaxDigits) {
        return false; // no digits, or more than the quick way holds
    }
    int exponent = 0;
    if (more(p)
        && (*p == 'e' || *p == 'E' || (Syntax.fortranExponent && (*p == 'd' || *p == 'D')))) {
        ++p;
        const bool negativeExponent = more(p) && *p == '-';
        if (more(p) && (*p == '+' || *p == '-')) {
            ++p;
        }
        int exponentDigits = 0;
        for (unsigned d = 0; more(p) && (d = digitOf(*p)) <= 9 && exponentDigits < 4;
             ++p, ++exponentDigits) {
            exponent = exponent * 10 + static_cast<int>(d);
        }
        if (exponentDigits == 0 || exponentDigits == 4) {
            return false;
        }
        exponent = negativeExponent ? -exponent : exponent;
    }
    const long power = scale + exponent;
    if (power < -Limits::kMaxPower || power > Limits::kMaxPower) {
        return false;
    }
    parts = {mantissa, static_cast<int>(power), negative};
    end = static_cast<std::size_t>(p - text.data());
    return true;
}

// The value of parts that ScanPrefix<Real> gave: one correctly rounded operation on exact
// operands.
template<typename Real>
Real Compose(const TDecimalParts& parts)
{
    using Limits = TExactLimits<Real>;
    const auto digitsValue = static_cast<Real>(parts.digits);
    const Real magnitude =
        parts.power >= 0 ? digitsValue * Limits::kPowers[static_cast<std::size_t>(parts.power)]
                         : digitsValue / Limits::kPowers[static_cast<std::size_t>(-parts.power)];
    return parts.negative ? -magnitude : magnitude;
}

// Reads the whole word when ScanPrefix takes all of it: the value is the nearest Real, as the
// full conversion gives it. False, value untouched, for any other word.
template<typename Real, TSyntax Syntax>
bool Read(std::string_view word, Real& value)
{
    TDecimalParts parts;
    std::size_t end = 0;
    if (!ScanPrefix<Real, Syntax>(word, parts, end) || end != word.size()) {
        return false;
    }
    value = Compose<Real>(parts);
    return true;
}

} // namespace ExactDecimal
