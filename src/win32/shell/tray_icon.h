#pragma once
// The program's icon in the notification area. At logon the shell may not take icons yet, and
// without the icon there is no menu and no way to exit, so a refused icon is offered again on a
// timer of the owner window until the shell accepts it.
#include <windows.h>
#include <shellapi.h>

#include <string>

class TrayIcon {
public:
    using NotifyFunction = BOOL(WINAPI*)(DWORD, PNOTIFYICONDATAW);
    // Timer id the icon uses on its owner window; the owner passes its WM_TIMER on to onTimer().
    static constexpr UINT_PTR kRetryTimer = 0x7A01;
    static constexpr UINT kRetryMs = 1500;
    // Failures logged to the diagnostic ring: the first, then every this many.
    static constexpr int kLogEvery = 40;

    // Mouse events on the icon arrive at `owner` as `callbackMessage` with the mouse message in
    // lParam. Puts the icon up at once, or starts the retries. `notify` and `retryMs` are for tests.
    TrayIcon(HWND owner, UINT callbackMessage, HICON icon, const std::wstring& tip,
             NotifyFunction notify = &Shell_NotifyIconW, UINT retryMs = kRetryMs);
    ~TrayIcon();
    TrayIcon(const TrayIcon&) = delete;
    TrayIcon& operator=(const TrayIcon&) = delete;

    bool added() const { return added_; }
    // Puts the icon up again after Explorer restarted ("TaskbarCreated") and the taskbar came back empty.
    void restore();
    // A notification-area balloon beside the icon, titled with the tip; `warning` gives it the
    // warning icon. False when the icon is not up or the shell refuses.
    bool showBalloon(const std::wstring& text, bool warning);
    // True when `timerId` was the retry timer (then handled).
    bool onTimer(UINT_PTR timerId);

private:
    void tryAdd();

    NOTIFYICONDATAW data_{};
    NotifyFunction notify_;
    UINT retryMs_;
    bool added_ = false;
    bool retrying_ = false;
    int failures_ = 0;
};
