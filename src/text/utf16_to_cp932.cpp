/*
 * Converts UTF-16 to code page 932 by binary search in a table, with ASCII passing straight
 * through. The byte-string function assembles 16-bit units and hands them to the header's
 * template, which calls back here for each unit outside the surrogates.
 */
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

#include "text/cp932_text.h"

namespace {

struct Mapping {
    std::uint16_t unit;
    std::uint16_t bytes;  // below 0x100: a single byte
};

// Must stay in ascending order of unit, or lower_bound misses entries.
constexpr Mapping kTable[] = {
#include "text/cp932_unicode_table.inc"
};

}  // namespace

bool appendCp932(std::string& out, std::uint16_t unit) {
    if (unit < 0x80) {
        out += static_cast<char>(unit);
        return true;
    }
    const Mapping* found = std::lower_bound(std::begin(kTable), std::end(kTable), unit,
                                            [](const Mapping& m, std::uint16_t u) { return m.unit < u; });
    if (found == std::end(kTable) || found->unit != unit) {
        out += '?';
        return false;
    }
    // Lead byte first: 0x82A0 appends 0x82, then 0xA0.
    if (found->bytes >= 0x100) out += static_cast<char>(found->bytes >> 8);
    out += static_cast<char>(found->bytes & 0xFF);
    return true;
}

std::string utf16leToCp932(std::string_view bytes) {
    std::vector<std::uint16_t> units(bytes.size() / 2);
    for (std::size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                              static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    std::string out;
    out.reserve(units.size());
    appendUtf16AsCp932(out, units.data(), units.size());
    return out;
}
