/*
 * Converts between UTF-16 and code page 932 by asking Windows for the size first and converting in
 * a second call. The plain conversions may replace characters; the exact one refuses such text
 * instead.
 */
#include "win32/cp932.h"

#include <windows.h>

namespace {
constexpr UINT kCodePage = 932;
}

std::wstring cp932ToWide(const std::string& text) {
    if (text.empty()) return std::wstring();
    // The explicit length means no terminating null is counted, so the string gets exactly the
    // converted characters.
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
    // Clearing first leaves an empty result for a length of zero or less.
    bytes.clear();
    if (length <= 0) return;
    const int size = WideCharToMultiByte(kCodePage, 0, text, length, nullptr, 0, nullptr, nullptr);
    bytes.resize(static_cast<size_t>(size));
    WideCharToMultiByte(kCodePage, 0, text, length, bytes.data(), size, nullptr, nullptr);
}

std::string wideToCp932(const std::wstring& text) {
    return wideToCp932(text.data(), static_cast<int>(text.size()));
}

std::optional<std::string> wideToCp932Exact(const std::wstring& text) {
    if (text.empty()) return std::string();
    const int length = static_cast<int>(text.size());
    BOOL usedDefault = FALSE;
    const int size =
        WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, text.data(), length, nullptr, 0, nullptr, &usedDefault);
    // Best-fit look-alikes are switched off, since they would replace a character without setting
    // the flag.
    if (size <= 0 || usedDefault) return std::nullopt;
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, text.data(), length, bytes.data(), size, nullptr, nullptr);
    // The way back must give the same text; this also catches what the flag may let through.
    if (cp932ToWide(bytes) != text) return std::nullopt;
    // An empty string here means empty text, nullopt means text that cannot be represented.
    return bytes;
}
