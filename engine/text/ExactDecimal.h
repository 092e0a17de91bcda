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

inline constexpr TSyntax kDecimal{.plusSign = true};            // "+1.5E3", "-0.25"
inline constexpr TSyntax kFortran{.fortranExponent = true};     // "1.5D3", "-0.25"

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

    // The largest n with base^n at most 2^digits.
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

namespace Detail {

constexpr bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace Detail

// Reads the whole word when it is a decimal of at most kMaxDigits significant digits (zeros
// before the first other digit do not count) whose power of ten, after the digits are taken as
// a whole number, is at most kMaxPower in size; exponents of one to three digits. The value is
// the nearest Real, as the full conversion gives it. False, value untouched, for any other word.
template<typename Real, TSyntax Syntax>
bool Read(std::string_view word, Real& value)
{
    using Detail::IsDigit;
    using Limits = TExactLimits<Real>;
    std::size_t i = 0;
    const std::size_t n = word.size();
    const bool negative = n > 0 && word[0] == '-';
    if (n > 0 && (word[0] == '-' || (Syntax.plusSign && word[0] == '+'))) {
        ++i;
    }
    std::uint64_t mantissa = 0;
    int significant = 0; // digits from the first non-zero one
    int digits = 0;
    int scale = 0;
    // Zeros before the first non-zero digit are not significant, in either part.
    for (; i < n && word[i] == '0'; ++i) {
        ++digits;
    }
    for (; i < n && IsDigit(word[i]) && significant < Limits::kMaxDigits; ++i) {
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(word[i] - '0');
        ++digits;
        ++significant;
    }
    if (i < n && word[i] == '.') {
        ++i;
        if (mantissa == 0) {
            for (; i < n && word[i] == '0'; ++i) {
                ++digits;
                --scale;
            }
        }
        for (; i < n && IsDigit(word[i]) && significant < Limits::kMaxDigits; ++i) {
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(word[i] - '0');
            ++digits;
            ++significant;
            --scale;
        }
    }
    if (digits == 0 || (i < n && IsDigit(word[i]))) {
        return false; // no digits, or more than the quick way holds
    }
    int exponent = 0;
    if (i < n
        && (word[i] == 'e' || word[i] == 'E'
            || (Syntax.fortranExponent && (word[i] == 'd' || word[i] == 'D')))) {
        ++i;
        const bool negativeExponent = i < n && word[i] == '-';
        if (i < n && (word[i] == '+' || word[i] == '-')) {
            ++i;
        }
        int exponentDigits = 0;
        for (; i < n && IsDigit(word[i]) && exponentDigits < 4; ++i, ++exponentDigits) {
            exponent = exponent * 10 + (word[i] - '0');
        }
        if (exponentDigits == 0 || exponentDigits == 4) {
            return false;
        }
        exponent = negativeExponent ? -exponent : exponent;
    }
    const int power = scale + exponent;
    if (i != n || power < -Limits::kMaxPower || power > Limits::kMaxPower) {
        return false;
    }
    const auto digitsValue = static_cast<Real>(mantissa);
    const Real magnitude = power >= 0
                               ? digitsValue * Limits::kPowers[static_cast<std::size_t>(power)]
                               : digitsValue / Limits::kPowers[static_cast<std::size_t>(-power)];
    value = negative ? -magnitude : magnitude;
    return true;
}

} // namespace ExactDecimal
