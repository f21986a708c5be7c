#include "win32/system/cp932.h"

#include <windows.h>

#include "text/cp932_text.h"

namespace {
constexpr UINT kCodePage = 932;
}

std::wstring cp932ToWide(const std::string& text) {
    if (text.empty()) return std::wstring();
    // The first call only measures. With an explicit size no terminating null is counted.
    const int length = MultiByteToWideChar(kCodePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(kCodePage, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

std::string wideToCp932(const wchar_t* text, int length) {
    std::string bytes;
    wideToCp932Into(text, length, bytes);
    return bytes;
}

bool wideToCp932Into(const wchar_t* text, int length, std::string& bytes) {
    bytes.clear();
    // A length of zero or less leaves `bytes` empty and counts as exact.
    return length <= 0 || appendUtf16AsCp932(bytes, text, static_cast<std::size_t>(length));
}

std::string wideToCp932(const std::wstring& text) {
    return wideToCp932(text.data(), static_cast<int>(text.size()));
}

std::optional<std::string> wideToCp932Exact(const std::wstring& text) {
    std::string bytes;
    if (!appendUtf16AsCp932(bytes, text.data(), text.size())) return std::nullopt;
    return bytes;
}

std::wstring wideDecimal(long long value) {
    const std::string digits = std::to_string(value);
    return std::wstring(digits.begin(), digits.end());
}
