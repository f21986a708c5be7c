#pragma once
// Every window procedure and system callback runs its work through guarded(): an exception
// must never unwind through the system's frames, so what escapes is shown the program's
// standard way and the callback returns its fallback value.
#include <exception>
#include <string>
#include <utility>

// Shows the text with the standard error box; while one such box is open, further errors
// (a timer tick failing again inside its message loop) go to the diagnostic ring instead.
void reportEscapedError(const std::string& text) noexcept;

template <typename Result, typename Function>
Result guarded(Result fallback, Function&& function) noexcept {
    try {
        return std::forward<Function>(function)();
    } catch (const std::exception& e) {
        reportEscapedError(e.what());
    } catch (...) {
        reportEscapedError("");
    }
    return fallback;
}

template <typename Function>
void guarded(Function&& function) noexcept {
    try {
        std::forward<Function>(function)();
    } catch (const std::exception& e) {
        reportEscapedError(e.what());
    } catch (...) {
        reportEscapedError("");
    }
}
