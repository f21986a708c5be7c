#include "win32/modeless_window.h"

#include <algorithm>
#include <vector>

namespace {

// The modeless windows that have the keys, by handle: one being torn down no longer resolves to
// its object.
std::vector<HWND>& keyWindows() {
    static std::vector<HWND> windows;
    return windows;
}

}  // namespace

bool ModelessWindow::preTranslate(MSG& message) {
    // Handing a message on may open or close such a window: the loop ends with it.
    for (HWND window : keyWindows()) {
        if (message.hwnd != window && !IsChild(window, message.hwnd)) continue;
        auto* self = static_cast<ModelessWindow*>(fromHandle(window));
        if (self && message.message == WM_KEYDOWN && self->onShortcut(message)) return true;
        return IsDialogMessageW(window, &message) != FALSE;
    }
    return false;
}

ModelessWindow::~ModelessWindow() { releaseKeys(); }

void ModelessWindow::destroyWindow() {
    releaseKeys();
    WindowBase::destroyWindow();
}

void ModelessWindow::takeKeys() {
    auto& windows = keyWindows();
    if (hwnd() && std::find(windows.begin(), windows.end(), hwnd()) == windows.end()) windows.push_back(hwnd());
}

void ModelessWindow::releaseKeys() {
    auto& windows = keyWindows();
    windows.erase(std::remove(windows.begin(), windows.end(), hwnd()), windows.end());
}

LRESULT ModelessWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ACTIVATE:
            // As a dialog does: the focus goes back to the control that had it.
            if (LOWORD(wParam) == WA_INACTIVE) {
                if (HWND focus = GetFocus(); focus && IsChild(hwnd(), focus)) lastFocus_ = focus;
                return 0;
            }
            takeKeys();
            if (HWND focus = lastFocus_ && IsWindowVisible(lastFocus_) ? lastFocus_ : firstFocus()) SetFocus(focus);
            return 0;
        case WM_DPICHANGED:
            onDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_DESTROY:
            releaseKeys();
            break;
    }
    return WindowBase::handleMessage(message, wParam, lParam);
}
