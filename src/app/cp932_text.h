#pragma once
// Code page 932 text: cutting it to a byte budget, and making it from UTF-16.
#include <cstddef>
#include <string>
#include <string_view>

// True for a byte that starts a double-byte character.
bool isCp932LeadByte(unsigned char byte);

// The longest prefix of at most maxBytes bytes that does not end inside a double-byte character.
std::string cutCp932(const std::string& text, std::size_t maxBytes);

// UTF-16 little-endian bytes (an odd last byte is ignored) as code page 932 text. A character
// the code page cannot hold becomes "?": one "?" for a surrogate pair, one for a lone surrogate.
std::string utf16leToCp932(std::string_view littleEndianBytes);
