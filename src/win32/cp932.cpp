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
    std::string bytes;
    wideToCp932Into(text, length, bytes);
    return bytes;
}

void wideToCp932Into(const wchar_t* text, int length, std::string& bytes) {
    bytes.clear();
    if (length <= 0) return;
    const int size = WideCharToMultiByte(kCodePage, 0, text, length, nullptr, 0, nullptr, nullptr);
    bytes.resize(static_cast<size_t>(size));
    WideCharToMultiByte(kCodePage, 0, text, length, bytes.data(), size, nullptr, nullptr);
}

std::string wideToCp932(const std::wstring& text) {
    return wideToCp932(text.data(), static_cast<int>(text.size()));
}
