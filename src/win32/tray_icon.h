#pragma once
// The program's icon in the notification area.
#include <windows.h>
#include <shellapi.h>

#include <string>

class TrayIcon {
public:
    // Mouse events on the icon arrive at `owner` as `callbackMessage` with the mouse message in lParam.
    TrayIcon(HWND owner, UINT callbackMessage, HICON icon, const std::wstring& tip);
    ~TrayIcon();
    TrayIcon(const TrayIcon&) = delete;
    TrayIcon& operator=(const TrayIcon&) = delete;
    // Puts the icon up again after Explorer restarted and the taskbar came back empty.
    void restore();

private:
    NOTIFYICONDATAW data_{};
};
