#pragma once
// The clipboard's text as another program would paste it, for the tests that copy to it.
#include <windows.h>

#include <optional>
#include <string>

// CF_UNICODETEXT; nothing when it holds none or another program has it open.
inline std::optional<std::wstring> clipboardText() {
    if (!OpenClipboard(nullptr)) return std::nullopt;
    std::optional<std::wstring> text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = chars;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

// Nothing on the clipboard, so that the next text there is the one a test waits for.
inline void emptyClipboard() {
    if (OpenClipboard(nullptr)) {
        EmptyClipboard();
        CloseClipboard();
    }
}
