#pragma once
// Runs this thread's messages while a test waits for a window or a timer.
#include <windows.h>

#include <chrono>
#include <functional>
#include <string>

// Handles messages until `done` holds or `timeoutMs` have passed; false on the timeout.
inline bool pumpMessagesUntil(const std::function<bool()>& done, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        Sleep(5);
    }
}

inline void pumpMessagesFor(int ms) {
    pumpMessagesUntil([] { return false; }, ms);
}

inline std::wstring windowText(HWND window) {
    std::wstring text(GetWindowTextLengthW(window) + 1, L'\0');
    text.resize(GetWindowTextW(window, text.data(), static_cast<int>(text.size())));
    return text;
}
