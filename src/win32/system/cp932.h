#pragma once
// Text crosses into Windows through explicit code page 932 conversion and the W APIs, so it is
// right on any system locale. Towards code page 932 there is one rule (text/cp932_text.h): a
// character the code page lacks becomes "?", never a look-alike.
#include <optional>
#include <string>

std::wstring cp932ToWide(const std::string& text);
// The decimal digits of a number: std::to_wstring would bring the C runtime's wide printf into
// the exe (14 KB) for this alone.
std::wstring wideDecimal(long long value);
std::string wideToCp932(const std::wstring& text);
std::string wideToCp932(const wchar_t* text, int length);
// The same into `bytes`, reusing its storage; false when a character became "?".
bool wideToCp932Into(const wchar_t* text, int length, std::string& bytes);
// Nothing when code page 932 cannot write every character exactly.
std::optional<std::string> wideToCp932Exact(const std::wstring& text);
