/*
 * Turns little-endian UTF-16 bytes into code page 932 by looking each unit up in a table, with "?"
 * for whatever has no entry. The outer loop builds the units from byte pairs and settles
 * surrogates itself, so the lookup only ever sees characters of the basic plane.
 */
#include <algorithm>
#include <cstdint>
#include <iterator>

#include "app/cp932_text.h"

namespace {

struct Mapping {
    std::uint16_t unit;
    std::uint16_t bytes;  // below 0x100: a single byte
};

// Must stay in ascending order of unit: the binary search in appendCp932 relies on it.
constexpr Mapping kTable[] = {
#include "app/cp932_unicode_table.inc"
};

bool isHighSurrogate(std::uint16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(std::uint16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

void appendCp932(std::string& out, std::uint16_t unit) {
    if (unit < 0x80) {
        out += static_cast<char>(unit);
        return;
    }
    const Mapping* found = std::lower_bound(std::begin(kTable), std::end(kTable), unit,
                                            [](const Mapping& m, std::uint16_t u) { return m.unit < u; });
    if (found == std::end(kTable) || found->unit != unit) {
        out += '?';
    } else if (found->bytes < 0x100) {
        out += static_cast<char>(found->bytes);
    } else {
        // High byte first, as code page 932 text is read: an entry of 0x82A0 gives 0x82, then
        // 0xA0.
        out += static_cast<char>(found->bytes >> 8);
        out += static_cast<char>(found->bytes & 0xFF);
    }
}

}  // namespace

std::string utf16leToCp932(std::string_view bytes) {
    std::string out;
    // Enough for the whole result, as a unit of two bytes never gives more than two.
    out.reserve(bytes.size());
    // An odd byte at the end is half a unit and is dropped.
    const std::size_t units = bytes.size() / 2;
    auto unitAt = [&](std::size_t i) {
        // Without the unsigned casts a byte of 0x80 or more could sign-extend and spoil the other
        // half; 0x42 0x30 gives 0x3042.
        return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                          static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    };
    for (std::size_t i = 0; i < units; ++i) {
        const std::uint16_t unit = unitAt(i);
        // Code page 932 holds nothing outside the basic plane: a pair is one character, one "?".
        if (isHighSurrogate(unit) && i + 1 < units && isLowSurrogate(unitAt(i + 1))) {
            out += '?';
            ++i;
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            out += '?';
        } else {
            appendCp932(out, unit);
        }
    }
    return out;
}
