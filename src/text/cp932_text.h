#pragma once
// Code page 932 text: its one lead-byte test, cutting it to a byte budget, and making it from
// UTF-16 with one rule for a character the code page cannot hold: it becomes "?" (one for a
// surrogate pair, one for a lone surrogate), never a look-alike (A for Ä).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// True for a byte that starts a double-byte character.
bool isCp932LeadByte(unsigned char byte);

// The longest prefix of at most maxBytes bytes that does not end inside a double-byte character.
std::string cutCp932(const std::string& text, std::size_t maxBytes);

// Appends the character of one UTF-16 unit outside the surrogates; false, appending "?", when the
// code page has none.
bool appendCp932(std::string& out, std::uint16_t unit);

// Appends `count` UTF-16 units (char16_t or a 16-bit wchar_t) as code page 932 text; false when
// any character became "?".
template <typename Unit>
bool appendUtf16AsCp932(std::string& out, const Unit* units, std::size_t count) {
    static_assert(sizeof(Unit) == 2);
    auto isHigh = [](std::uint16_t u) { return u >= 0xD800 && u <= 0xDBFF; };
    auto isLow = [](std::uint16_t u) { return u >= 0xDC00 && u <= 0xDFFF; };
    bool exact = true;
    for (std::size_t i = 0; i < count; ++i) {
        const auto unit = static_cast<std::uint16_t>(units[i]);
        if (isHigh(unit) || isLow(unit)) {
            // Nothing outside the basic plane: a pair is one character, one "?".
            if (isHigh(unit) && i + 1 < count && isLow(static_cast<std::uint16_t>(units[i + 1]))) ++i;
            out += '?';
            exact = false;
        } else {
            exact = appendCp932(out, unit) && exact;
        }
    }
    return exact;
}

// UTF-16 little-endian bytes (an odd last byte is ignored) as code page 932 text.
std::string utf16leToCp932(std::string_view littleEndianBytes);
