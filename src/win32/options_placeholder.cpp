/*
 * Puts an empty captioned window in the middle of the primary screen and posts kMsgOptionsClosed
 * to its owner when that window is destroyed; all other messages take the WindowBase path.
 */
#include "win32/options_placeholder.h"

#include "win32/menu_ids.h"

namespace {
constexpr wchar_t kClassName[] = L"TfmOption";
constexpr int kWidth = 480;
constexpr int kHeight = 360;
}  // namespace

OptionsPlaceholder::OptionsPlaceholder(HINSTANCE instance, HWND owner) : owner_(owner) {
    registerClass(instance, kClassName, 0, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    // On a 1920 × 1080 screen this gives x = (1920 - 480) / 2 = 720 and y = (1080 - 360) / 2 =
    // 360.
    const int x = (GetSystemMetrics(SM_CXSCREEN) - kWidth) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - kHeight) / 2;
    createWindow(0, kClassName, L"ジェネラルオプション", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, x, y, kWidth, kHeight,
                 owner, instance);
    ShowWindow(hwnd(), SW_SHOWNORMAL);
    SetForegroundWindow(hwnd());
}

LRESULT OptionsPlaceholder::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // Posted, not sent: the owner deletes this object, which must first finish its destruction.
    if (message == WM_DESTROY) PostMessageW(owner_, kMsgOptionsClosed, 0, 0);
    return WindowBase::handleMessage(message, wParam, lParam);
}
