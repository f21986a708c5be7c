#pragma once
// Numbers as text without the C library's formatter, which alone would be a good part of the
// exe. Each gives the very bytes of the printf conversion it names, for every finite double.
#include <cstdint>
#include <string>

// As "%.*f": `decimals` (0 or more) places, rounded from the exact binary value, halves to
// even; "-" for a negative value or zero. "inf", "-inf" and "nan" for the rest.
std::string fixedText(double value, int decimals);

// As "%.*g": `precision` significant digits (0 counts as 1), trailing zeros dropped, the
// exponent form ("1.5e-07", "2e+20") below 1e-4 or from 10^precision on.
std::string significantText(double value, int precision);

// As "0x%x": lower-case digits, no leading zeros.
std::string hexText(std::uint32_t value);
