#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/number_text.h"

namespace {

std::string printed(const char* format, int precision, double value) {
    char text[1500];
    std::snprintf(text, sizeof text, format, precision, value);
    return text;
}

// Values where a formatter goes wrong: exact halves at every place (ties go to even, as the
// binary value decides, not the decimal that looks like one), values just beside them, carries
// through nines, the ends of the double range, signs and zeros.
std::vector<double> edgeValues() {
    std::vector<double> values = {
        0.0, -0.0, 1.0, -1.0, 0.5, 1.5, 2.5, -2.5, 1.125, -1.125, 1.375, 0.125, 0.375, 0.005, 0.015, 0.025,
        0.045, 1.005, 2.675, 1.0 / 3, 2.0 / 3, 0.1, 0.2, 0.3, 0.7, 0.9999, 0.995, 9.995, 99.995, 999.5, 9.5,
        0.05, 0.95, 1.25, 1.75, 1.5625, 125.0 / 96, 144.0 / 96, 192.0 / 120, 96.0 / 144, 120.0 / 96, 350.0 / 300,
        100.0, 12345.678, 50000.0, 1e15, 9007199254740992.0, 9007199254740993.0, 4503599627370495.5,
        1125899906842624.25, 1125899906842624.75, 1e20, 1e22, 1e23, 123456789012345678901234567890.0,
        DBL_MAX, -DBL_MAX, DBL_MIN, 4.9406564584124654e-324, 1e-300, 1e-5, 1.2345678901234567e-5, 0.0001,
        0.00099999999999999999, 9.9999999999999999e16, 1e17, 99999999999999999.0, 2147483647.0, -2147483648.0,
        0.30000000000000004, 123.456, 0.001234567890123456789, 5e-5, 1.0 / 1024, 1.0 / 3e10,
    };
    for (int i = 1; i < 64; ++i) values.push_back(std::ldexp(1.0, -i) + i);  // binary fractions of every length
    for (int k = 0; k <= 2000; ++k) values.push_back(k / 1000.0);
    // Random bit patterns cover every binade; random ratios of small ints the stretch factors.
    std::mt19937_64 random(20270104);
    for (int i = 0; i < 3000; ++i) {
        const double value = std::bit_cast<double>(random());
        if (std::isfinite(value)) values.push_back(value);
    }
    std::uniform_int_distribution<int> dpi(1, 1000);
    for (int i = 0; i < 2000; ++i) values.push_back(static_cast<double>(dpi(random)) / dpi(random));
    return values;
}

}  // namespace

TEST(NumberText, FixedTextMatchesPrintfToEveryPlace) {
    const std::vector<double> values = edgeValues();
    const int places[] = {0, 1, 2, 3, 5, 8, 12, 16, 17, 20, 40};
    for (const double value : values)
        for (const int decimals : places)
            ASSERT_EQ(fixedText(value, decimals), printed("%.*f", decimals, value))
                << "value " << printed("%.*g", 17, value) << " decimals " << decimals;
    // All the digits of the longest fraction and of the largest integer part.
    const double longest[] = {4.9406564584124654e-324, DBL_MIN, DBL_MAX};
    for (const double value : longest) EXPECT_EQ(fixedText(value, 1080), printed("%.*f", 1080, value));
}

TEST(NumberText, SignificantTextMatchesPrintfAtEveryPrecision) {
    const std::vector<double> values = edgeValues();
    const int precisions[] = {0, 1, 2, 3, 6, 10, 15, 16, 17, 25};
    for (const double value : values)
        for (const int precision : precisions)
            ASSERT_EQ(significantText(value, precision), printed("%.*g", precision, value))
                << "value " << printed("%.*g", 17, value) << " precision " << precision;
}

TEST(NumberText, NonFiniteValuesAndHexadecimal) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(fixedText(inf, 2), "inf");
    EXPECT_EQ(fixedText(-inf, 2), "-inf");
    EXPECT_EQ(significantText(-inf, 17), "-inf");
    // The Windows C library's text for a quiet NaN of either sign.
    EXPECT_EQ(fixedText(std::numeric_limits<double>::quiet_NaN(), 2), "nan");
    EXPECT_EQ(fixedText(-std::numeric_limits<double>::quiet_NaN(), 2), "nan");
    const std::uint32_t hexValues[] = {0, 1, 9, 10, 0xF, 0x10, 0xABCDEF,
                                       0x50000004, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};
    for (const std::uint32_t value : hexValues) {
        char text[16];
        std::snprintf(text, sizeof text, "0x%x", static_cast<unsigned>(value));
        EXPECT_EQ(hexText(value), text);
    }
}
