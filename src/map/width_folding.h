#pragma once
// Code page 932 text compared the way a user reads it: full- and half-width forms of letters,
// digits and katakana as one, and letters without case.
#include <string>
#include <string_view>

// One code per character: ASCII and full-width letters and digits as lower-case ASCII, half-width
// katakana (a voiced mark joined to its kana) as the full-width kana, every other character as
// itself.
std::u32string foldWidth(std::string_view cp932);
