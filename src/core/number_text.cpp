#include "core/number_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>

namespace {

// A whole number of up to 36 × 32 bits: the integer part of any double (1024 bits) and the
// fraction of any double times ten (1074 bits and four) fit.
class BigNumber {
public:
    explicit BigNumber(std::uint64_t value)
        : limbs_{static_cast<std::uint32_t>(value), static_cast<std::uint32_t>(value >> 32)}, used_(2) {
        trim();
    }

    bool isZero() const { return used_ == 0; }

    void shiftLeft(int bits) {
        const int whole = bits / 32, part = bits % 32;
        for (int i = used_ + whole; i >= 0; --i) {
            const int from = i - whole;
            const std::uint64_t high = from >= 0 && from < used_ ? limbs_[from] : 0;
            const std::uint64_t low = from - 1 >= 0 && from - 1 < used_ ? limbs_[from - 1] : 0;
            limbs_[i] = static_cast<std::uint32_t>(((high << 32 | low) << part) >> 32);
        }
        used_ += whole + 1;
        trim();
    }

    // Divides the number by `divisor` and gives the remainder.
    std::uint32_t divide(std::uint32_t divisor) {
        std::uint64_t rest = 0;
        for (int i = used_ - 1; i >= 0; --i) {
            const std::uint64_t current = rest << 32 | limbs_[i];
            limbs_[i] = static_cast<std::uint32_t>(current / divisor);
            rest = current % divisor;
        }
        trim();
        return static_cast<std::uint32_t>(rest);
    }

    void multiply(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (int i = 0; i < used_; ++i) {
            const std::uint64_t product = std::uint64_t{limbs_[i]} * factor + carry;
            limbs_[i] = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0) limbs_[used_++] = static_cast<std::uint32_t>(carry);
    }

    // Removes the bits from `bit` up and gives them; they must fit in 32 bits.
    std::uint32_t takeFrom(int bit) {
        const int at = bit / 32, part = bit % 32;
        if (at >= used_) return 0;
        const std::uint64_t high = at + 1 < used_ ? limbs_[at + 1] : 0;
        const auto taken = static_cast<std::uint32_t>((high << 32 | limbs_[at]) >> part);
        limbs_[at] &= part == 0 ? 0 : (1u << part) - 1;
        std::fill(limbs_.begin() + at + 1, limbs_.begin() + used_, 0u);
        used_ = at + 1;
        trim();
        return taken;
    }

private:
    void trim() {
        while (used_ > 0 && limbs_[used_ - 1] == 0) --used_;
    }

    std::array<std::uint32_t, 36> limbs_{};
    int used_ = 0;
};

// The exact decimal digits of a non-negative finite double m × 2^e: every one is a whole
// number over a power of two, so its fraction ends after at most 1074 digits.
class DecimalExpansion {
public:
    explicit DecimalExpansion(double magnitude) : fraction_(0) {
        const auto bits = std::bit_cast<std::uint64_t>(magnitude);
        const int biased = static_cast<int>(bits >> 52 & 0x7FF);
        std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
        int exponent = -1074;
        if (biased != 0) {
            mantissa |= std::uint64_t{1} << 52;
            exponent = biased - 1075;
        }
        if (exponent >= 0) {
            BigNumber whole(mantissa);
            whole.shiftLeft(exponent);
            whole_ = digitsOf(whole);
        } else {
            fractionBits_ = -exponent;
            const std::uint64_t wholePart = fractionBits_ < 64 ? mantissa >> fractionBits_ : 0;
            fraction_ = BigNumber(fractionBits_ < 64 ? mantissa & ((std::uint64_t{1} << fractionBits_) - 1) : mantissa);
            if (wholePart != 0) whole_ = digitsOf(BigNumber(wholePart));
        }
    }

    // The integer part's digits; empty for 0.
    const std::string& whole() const { return whole_; }

    // The next digit of the fraction (0 once it has ended).
    char nextFractionDigit() {
        if (fraction_.isZero()) return '0';
        fraction_.multiply(10);
        return static_cast<char>('0' + fraction_.takeFrom(fractionBits_));
    }

    bool fractionEnded() const { return fraction_.isZero(); }

private:
    static std::string digitsOf(BigNumber number) {
        std::string digits;
        while (!number.isZero()) {
            std::uint32_t group = number.divide(1000000000);
            for (int i = 0; i < 9; ++i, group /= 10) digits += static_cast<char>('0' + group % 10);
        }
        while (!digits.empty() && digits.back() == '0') digits.pop_back();
        std::reverse(digits.begin(), digits.end());
        return digits;
    }

    std::string whole_;
    BigNumber fraction_;
    int fractionBits_ = 0;
};

// `magnitude` × 10^decimals rounded to a whole number, halves to even, as its digits ("0" for
// none); `decimals` may be negative, rounding to tens, hundreds and so on.
std::string roundedDigits(double magnitude, int decimals) {
    DecimalExpansion expansion(magnitude);
    std::string digits = expansion.whole();
    const int point = static_cast<int>(digits.size());
    const int kept = point + decimals;
    if (kept < 0) return "0";  // below a tenth of the last place kept
    while (static_cast<int>(digits.size()) <= kept) digits += expansion.nextFractionDigit();
    const char next = digits[kept];
    const bool moreAfter = !expansion.fractionEnded() ||
                           std::any_of(digits.begin() + kept + 1, digits.end(), [](char c) { return c != '0'; });
    digits.resize(kept);
    const bool lastOdd = !digits.empty() && (digits.back() - '0') % 2 == 1;
    if (next > '5' || (next == '5' && (moreAfter || lastOdd))) {
        auto digit = digits.rbegin();
        for (; digit != digits.rend() && *digit == '9'; ++digit) *digit = '0';
        if (digit == digits.rend())
            digits.insert(digits.begin(), '1');
        else
            ++*digit;
    }
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? "0" : digits.substr(first);
}

// The power of ten of the leading digit of a positive finite double's exact value.
int leadingExponent(double magnitude) {
    DecimalExpansion expansion(magnitude);
    if (!expansion.whole().empty()) return static_cast<int>(expansion.whole().size()) - 1;
    int exponent = -1;
    while (expansion.nextFractionDigit() == '0') --exponent;
    return exponent;
}

// The sign, or the whole text where the value is not a finite number.
bool nonFinite(double value, std::string& text) {
    if (std::isnan(value)) {
        text = "nan";  // as the Windows C library, whatever the sign bit
        return true;
    }
    text = std::signbit(value) ? "-" : "";
    if (!std::isinf(value)) return false;
    text += "inf";
    return true;
}

void dropTrailingZeros(std::string& text) {
    if (text.find('.') == std::string::npos) return;
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
}

}  // namespace

std::string fixedText(double value, int decimals) {
    std::string text;
    if (nonFinite(value, text)) return text;
    decimals = std::max(decimals, 0);
    std::string digits = roundedDigits(std::fabs(value), decimals);
    if (static_cast<int>(digits.size()) <= decimals) digits.insert(0, decimals + 1 - digits.size(), '0');
    if (decimals > 0) digits.insert(digits.size() - decimals, 1, '.');
    return text + digits;
}

std::string significantText(double value, int precision) {
    std::string text;
    if (nonFinite(value, text)) return text;
    precision = std::max(precision, 1);
    const double magnitude = std::fabs(value);
    if (magnitude == 0) return text + "0";
    int exponent = leadingExponent(magnitude);
    std::string digits = roundedDigits(magnitude, precision - 1 - exponent);
    if (static_cast<int>(digits.size()) > precision) {  // rounded up to the next power of ten
        digits.pop_back();
        ++exponent;
    }
    if (exponent < -4 || exponent >= precision) {
        text += digits.substr(0, 1) + "." + digits.substr(1);
        dropTrailingZeros(text);
        const int shown = std::abs(exponent);
        text += exponent < 0 ? "e-" : "e+";
        if (shown < 10) text += '0';
        return text + std::to_string(shown);
    }
    if (exponent < 0)
        digits.insert(0, "0." + std::string(-exponent - 1, '0'));
    else if (exponent + 1 < precision)
        digits.insert(exponent + 1, 1, '.');
    dropTrailingZeros(digits);
    return text + digits;
}

std::string hexText(std::uint32_t value) {
    char digits[8];
    char* const end = std::to_chars(digits, digits + sizeof digits, value, 16).ptr;
    return "0x" + std::string(digits, end);
}
