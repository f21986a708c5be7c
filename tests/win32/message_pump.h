#pragma once
// Runs this thread's messages while a test waits for a window or a timer.
#include <windows.h>

#include <chrono>
#include <functional>

// Handles messages until `done` holds or `timeoutMs` have passed; false on the timeout.
inline bool pumpUntil(const std::function<bool()>& done, int timeoutMs) {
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

inline void pumpFor(int ms) {
    pumpUntil([] { return false; }, ms);
}
