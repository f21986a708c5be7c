/*
 * Keeps one filled-in data_ for the object's life, so adding, restoring and deleting all name the
 * same icon by its window and id.
 */
#include "win32/tray_icon.h"

#include <shellapi.h>

#include <algorithm>

TrayIcon::TrayIcon(HWND owner, UINT callbackMessage, HICON icon, const std::wstring& tip) {
    data_.cbSize = sizeof(data_);
    data_.hWnd = owner;
    data_.uID = 1;
    data_.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data_.uCallbackMessage = callbackMessage;
    data_.hIcon = icon;
    // A longer tip is cut, leaving room for the ending zero.
    const std::size_t length = std::min(tip.size(), std::size(data_.szTip) - 1);
    std::copy_n(tip.begin(), length, data_.szTip);
    Shell_NotifyIconW(NIM_ADD, &data_);
}

TrayIcon::~TrayIcon() { Shell_NotifyIconW(NIM_DELETE, &data_); }

void TrayIcon::restore() { Shell_NotifyIconW(NIM_ADD, &data_); }
