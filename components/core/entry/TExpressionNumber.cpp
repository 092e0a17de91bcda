/*
 * Reads and writes decimal number text with "." as the decimal point, whatever the process locale.
 * Read checks the whole text's shape with HasNumberShape and then tries the quick ReadShort. If
 * that declines, it falls back to std::from_chars in general format. When from_chars reports out
 * of range, Read reads the text again with strtold_l in a "C" locale made once, so that a finite
 * result (an underflow) is accepted and an infinite one is refused. WriteGeneral18 gets correctly
 * rounded scientific text from std::to_chars, splits it into mantissa digits and an exponent,
 * drops trailing zeros and then lays the result out in fixed or "E" notation.
 */
#include "entry/TExpressionNumber.h"

#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

#include <locale.h>

namespace DecimalText {

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// True when the whole text has the accepted number shape (see Read).
bool HasNumberShape(std::string_view text)
{
    std::size_t i = 0;
    const std::size_t n = text.size();
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    // Digits before and after the point are counted together, so "5." and ".5" pass while ".", "+"
    // and "-." fail.
    std::size_t mantissaDigits = 0;
    while (i < n && IsDigit(text[i])) {
        ++i;
        ++mantissaDigits;
    }
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && IsDigit(text[i])) {
            ++i;
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0) {
        return false;
    }
    // The exponent is looked at only after a valid mantissa; "1e" and "1e+" fail because
    // exponentDigits stays zero.
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            ++i;
        }
        std::size_t exponentDigits = 0;
        while (i < n && IsDigit(text[i])) {
            ++i;
            ++exponentDigits;
        }
        if (exponentDigits == 0) {
            return false;
        }
    }
    // Any character left over fails the shape: for "12 ", i stops at 2 while n is 3.
    return i == n;
}

// from_chars reports underflow and overflow alike; strtold in the "C" locale tells them
// apart and gives the denormal that an underflow deserves.
long double ReadOutOfRange(std::string_view text)
{
    // Being static, the locale is made on the first out-of-range read and kept for the process; a
    // failed creation is kept too, so every later call also returns HUGE_VALL.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    // strtold_l needs a NUL-terminated string, and a string_view need not end in one.
    const std::string copy(text);
    if (cLocale == locale_t{}) {
        return HUGE_VALL; // no "C" locale: refuse rather than guess
    }
    return strtold_l(copy.c_str(), nullptr, cLocale);
}

} // namespace

TReadResult Read(std::string_view text, long double& value)
{
    if (!HasNumberShape(text)) {
        return TReadResult::NotANumber;
    }
    // The shape check runs first, so ReadShort only ever sees well-formed text.
    if (ReadShort(text, value)) {
        return TReadResult::Ok;
    }
    // from_chars takes no leading "+".
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
    }
    long double result = 0;
    const auto [end, error] = std::from_chars(digits.data(),
                                              digits.data() + digits.size(),
                                              result,
                                              std::chars_format::general);
    // strtold gives a denormal or zero for an underflow, which is finite and so Ok; it gives
    // HUGE_VALL for an overflow, which is refused. For example, "1e-5000" reads as 0, and "1e5000"
    // is OutOfRange.
    if (error == std::errc::result_out_of_range) {
        result = ReadOutOfRange(digits);
        if (!std::isfinite(result)) {
            return TReadResult::OutOfRange;
        }
    } else if (error != std::errc() || end != digits.data() + digits.size()) {
        return TReadResult::NotANumber;
    }
    value = result;
    return TReadResult::Ok;
}

std::string WriteGeneral18(long double value)
{
    constexpr int kDigits = 18;
    // Non-finite values also come out as "0".
    if (value == 0 || !std::isfinite(value)) {
        return "0";
    }
    // "d.ddddddddddddddddde[+-]xx", correctly rounded to 18 significant digits.
    char buffer[64];
    // A precision of kDigits - 1 = 17 fraction digits gives 18 significant digits. The magnitude
    // is formatted, and the sign is added separately below.
    const auto result = std::to_chars(std::begin(buffer),
                                      std::end(buffer),
                                      std::fabs(value),
                                      std::chars_format::scientific,
                                      kDigits - 1);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t ePos = text.find('e');
    std::string digits;
    for (std::size_t i = 0; i < ePos; ++i) {
        if (text[i] != '.') {
            digits.push_back(text[i]);
        }
    }
    int exponent = 0;
    // from_chars for int accepts "-" but not "+": for "1.5e+20" the read starts at "20", and for
    // "1e-05" it starts at "-05".
    std::from_chars(text.data() + ePos + (text[ePos + 1] == '+' ? 2 : 1),
                    text.data() + text.size(),
                    exponent);
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }

    std::string out = value < 0 ? "-" : "";
    // Worked cases: 12345.6 has digits "123456" and exponent 4, so integerDigits is 5 and the text
    // is "12345.6". 0.00012 has exponent -4, giving "0." followed by three zeros and then "12".
    // 1e-5 has exponent -5 and takes the E branch as "1E-5".
    if (exponent >= -4 && exponent < kDigits) {
        if (exponent < 0) {
            out += "0.";
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out += digits;
        } else {
            const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
            // For 2500, digits are "25" and the exponent is 3, so integerDigits is 4 and two zeros
            // are appended, giving "2500".
            if (digits.size() <= integerDigits) {
                out += digits;
                out.append(integerDigits - digits.size(), '0');
            } else {
                out += digits.substr(0, integerDigits);
                out += '.';
                out += digits.substr(integerDigits);
            }
        }
    } else {
        out += digits[0];
        if (digits.size() > 1) {
            out += '.';
            out += digits.substr(1);
        }
        out += 'E';
        out += std::to_string(exponent);
    }
    return out;
}

} // namespace DecimalText
