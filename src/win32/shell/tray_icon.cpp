/*
 * Keeps one notification-area icon registered with the shell for the owner window. The
 * constructor, the restore after a taskbar restart and the retry timer all go through the same add
 * step, which starts the timer on failure and stops it on success. The owner has to pass its timer
 * messages on, or a refused icon is not offered again. Balloons work on a copy of the icon's data
 * and are refused while the icon is not up.
 */
#include "win32/shell/tray_icon.h"

#include <algorithm>
#include <cwchar>

#include "core/debug_log.h"

TrayIcon::TrayIcon(HWND owner, UINT callbackMessage, HICON icon, const std::wstring& tip, NotifyFunction notify,
                   UINT retryMs)
    : notify_(notify), retryMs_(retryMs) {
    data_.cbSize = sizeof(data_);
    data_.hWnd = owner;
    data_.uID = 1;
    data_.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data_.uCallbackMessage = callbackMessage;
    data_.hIcon = icon;
    // Leaves at least the last element alone; data_ starts zeroed, so a cut tip is still
    // terminated.
    const std::size_t length = std::min(tip.size(), std::size(data_.szTip) - 1);
    std::copy_n(tip.begin(), length, data_.szTip);
    tryAdd();
}

TrayIcon::~TrayIcon() {
    if (retrying_) KillTimer(data_.hWnd, kRetryTimer);
    if (added_) notify_(NIM_DELETE, &data_);
}

void TrayIcon::restore() {
    // The new taskbar holds none of the old icons.
    added_ = false;
    tryAdd();
}

bool TrayIcon::showBalloon(const std::wstring& text, bool warning) {
    if (!added_) return false;
    // A copy, so that the balloon's flags and text do not get into data_, which later adds send
    // again.
    NOTIFYICONDATAW balloon = data_;
    balloon.uFlags = NIF_INFO;
    balloon.dwInfoFlags = warning ? NIIF_WARNING : NIIF_INFO;
    const std::size_t length = std::min(text.size(), std::size(balloon.szInfo) - 1);
    std::copy_n(text.begin(), length, balloon.szInfo);
    balloon.szInfo[length] = L'\0';
    const std::size_t titleLength = std::min(std::wcslen(data_.szTip), std::size(balloon.szInfoTitle) - 1);
    std::copy_n(data_.szTip, titleLength, balloon.szInfoTitle);
    balloon.szInfoTitle[titleLength] = L'\0';
    return notify_(NIM_MODIFY, &balloon) != FALSE;
}

bool TrayIcon::onTimer(UINT_PTR timerId) {
    if (timerId != kRetryTimer) return false;
    tryAdd();
    return true;
}

void TrayIcon::tryAdd() {
    // An icon the shell kept (a retry after a timed-out but successful call) is updated, not added twice.
    added_ = notify_(NIM_ADD, &data_) || notify_(NIM_MODIFY, &data_);
    if (added_) {
        failures_ = 0;
        if (retrying_) KillTimer(data_.hWnd, kRetryTimer);
        retrying_ = false;
        return;
    }
    // Read before the logging below, which could change the thread's last error.
    const DWORD error = GetLastError();
    // The count restarts after a success. With kLogEvery at 40, failures 1, 41 and 81 are logged.
    ++failures_;
    // Once a minute or so is enough to tell a lasting failure from one at logon.
    if (failures_ % kLogEvery == 1)
        fcAddDebugLog("TrayIcon::tryAddでエラー発生 失敗回数=" + std::to_string(failures_) +
                      " GetLastError=" + std::to_string(error));
    // The timer repeats by itself, so it is set once. If SetTimer fails, retrying_ stays false and
    // the next call tries again.
    if (!retrying_) retrying_ = SetTimer(data_.hWnd, kRetryTimer, retryMs_, nullptr) != 0;
}
