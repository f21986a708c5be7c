#include <algorithm>
#include <cstdint>

#include "settings/hex_digit.h"
#include "settings/settings.h"

namespace {

bool isCSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// strtol(text, nullptr, 16) with a 32-bit long, as on Windows: the range limit on overflow.
std::int32_t strtol16(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && isCSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // "0x" counts as a prefix only before a digit; otherwise the "0" is the number.
    if (i + 2 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
        hexDigitValue(text[i + 2]) >= 0)
        i += 2;
    constexpr std::int64_t kBeyondRange = (std::int64_t{1} << 31) + 1;
    std::int64_t magnitude = 0;
    for (; i < text.size() && hexDigitValue(text[i]) >= 0; ++i)
        magnitude = std::min(magnitude * 16 + hexDigitValue(text[i]), kBeyondRange);
    if (negative) return magnitude > INT32_MAX ? INT32_MIN : static_cast<std::int32_t>(-magnitude);
    return magnitude > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(magnitude);
}

// Swaps the outer bytes: "RRGGBB" as a number holds red high, a colour holds red low.
std::uint32_t swapRedBlue(std::uint32_t v) { return ((v >> 16) & 0xFF) | (v & 0xFF00) | ((v & 0xFF) << 16); }

}  // namespace

Colour fcHexToColor(const std::string& text) { return swapRedBlue(static_cast<std::uint32_t>(strtol16(text))); }

std::string fcColorToHex(Colour colour) {
    // Not printf, which would bring the C library's whole formatter into the exe for this.
    std::string text(6, '0');
    std::uint32_t value = swapRedBlue(colour) & 0xFFFFFF;
    for (auto digit = text.rbegin(); value != 0; ++digit, value >>= 4) *digit = "0123456789ABCDEF"[value & 0xF];
    return text;
}
