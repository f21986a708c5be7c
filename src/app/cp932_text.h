#pragma once
// Cutting code page 932 text to a byte budget.
#include <cstddef>
#include <string>

// True for a byte that starts a double-byte character.
bool isCp932LeadByte(unsigned char byte);

// The longest prefix of at most maxBytes bytes that does not end inside a double-byte character.
std::string cutCp932(const std::string& text, std::size_t maxBytes);
