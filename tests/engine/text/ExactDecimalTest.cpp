#include "text/ExactDecimal.h"

#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

namespace {

template<typename Real>
bool SameBits(Real a, Real b)
{
    // An extended value's bits beyond its 80 are padding.
    constexpr std::size_t kBytes = sizeof(Real) == sizeof(double) ? sizeof(double) : 10;
    return std::memcmp(&a, &b, kBytes) == 0;
}

template<typename Real>
struct TCase
{
    const char* word;
    bool quick;    // within the quick way's digits, powers and letters
    Real expected; // the compiler's own reading of the same digits (its literals round exactly)
};

// The program's words: "+" and "-", "E" exponents, extended values of up to 19 digits and
// powers of ten up to 27.
TEST(ExactDecimal, ProgramWordsReadAsTheNearestExtendedValue)
{
    const TCase<long double> cases[] = {
        {"0.1", true, 0.1L},
        {"-2.5E-3", true, -2.5E-3L},
        {"+7", true, 7.0L},
        {".5", true, 0.5L},
        {"5.", true, 5.0L},
        {"1.00E+01", true, 10.0L},
        {"0.1250E+02", true, 12.5L},
        {"-0.3333E-01", true, -0.3333E-1L},
        {"9999999999999999999", true, 9999999999999999999.0L},
        {"000000000000000000000.5", true, 0.5L},
        {"1.234567890123456789E27", true, 1.234567890123456789E27L},
        {"1E-27", true, 1E-27L},
        {"0.000000000000000000000000001", true, 1E-27L},
        // Beyond the quick way: left to the full conversion.
        {"12345678901234567891", false, 0},
        {"0.0000000000000000000000000001", false, 0},
        {"1E28", false, 0},
        {"2.5E-28", false, 0},
        {"123456.7E-27", false, 0},
        {"1E0300", false, 0},
        {"1.5D3", false, 0},
        {"", false, 0},
        {"+", false, 0},
        {".", false, 0},
        {"e5", false, 0},
        {"1e", false, 0},
        {"1e+", false, 0},
        {"1.2.3", false, 0},
        {"--1", false, 0},
        {"1,5", false, 0},
        {" 1", false, 0},
        {"1 ", false, 0},
        {"0x10", false, 0},
        {"inf", false, 0},
        {"nan", false, 0},
    };
    for (const auto& c : cases) {
        long double value = -1;
        EXPECT_EQ((ExactDecimal::Read<long double, ExactDecimal::kDecimal>(c.word, value)), c.quick)
            << c.word;
        if (c.quick) {
            EXPECT_TRUE(SameBits(value, c.expected)) << c.word;
        } else {
            EXPECT_EQ(value, -1) << c.word << ": left untouched";
        }
    }
    long double zero = 1;
    ASSERT_TRUE((ExactDecimal::Read<long double, ExactDecimal::kDecimal>("-0.000E+00", zero)));
    EXPECT_TRUE(zero == 0 && std::signbit(zero));
}

// The engine's words: "-" only (its reader takes the "+" off first), "E" or Fortran's "D"
// exponents, doubles of up to 15 digits and powers of ten up to 22.
TEST(ExactDecimal, EngineWordsReadAsTheNearestDouble)
{
    const TCase<double> cases[] = {
        {"0.8", true, 0.8},
        {"54.7", true, 54.7},
        {"-.5", true, -0.5},
        {"3.", true, 3.0},
        {"1.5D3", true, 1500.0},
        {"0.1d-2", true, 0.001},
        {"2.5E-3", true, 0.0025},
        {"123456789012345", true, 123456789012345.0},
        {"0.000000123456789012345", true, 1.23456789012345E-7},
        {"1E22", true, 1e22},
        {"4.9E-21", true, 4.9e-21},
        // Beyond the quick way: left to the full conversion.
        {"+3", false, 0},
        {"1234567890123456", false, 0},
        {"1000000000000000", false, 0},
        {"1E23", false, 0},
        {"4.9E-22", false, 0},
        {"1D0300", false, 0},
        {"1.2.3", false, 0},
        {"12abc", false, 0},
        {"-", false, 0},
        {"", false, 0},
    };
    for (const auto& c : cases) {
        double value = -1;
        EXPECT_EQ((ExactDecimal::Read<double, ExactDecimal::kFortran>(c.word, value)), c.quick)
            << c.word;
        if (c.quick) {
            EXPECT_TRUE(SameBits(value, c.expected)) << c.word;
        } else {
            EXPECT_EQ(value, -1) << c.word << ": left untouched";
        }
    }
}

} // namespace
