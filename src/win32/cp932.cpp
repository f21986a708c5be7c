#include "win32/cp932.h"

#include <windows.h>

namespace {
constexpr UINT kCodePage = 932;
}

std::wstring cp932ToWide(const std::string& text) {
    if (text.empty()) return std::wstring();
    const int length = MultiByteToWideChar(kCodePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(kCodePage, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

std::string wideToCp932(const wchar_t* text, int length) {
    if (length <= 0) return std::string();
    const int size = WideCharToMultiByte(kCodePage, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(kCodePage, 0, text, length, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

std::string wideToCp932(const std::wstring& text) {
    return wideToCp932(text.data(), static_cast<int>(text.size()));
}
