/*
 * A child window that keeps no picture of its own: each paint copies the top left of the canvas's
 * surface, so a redrawn canvas shows only once this window is painted again.
 */
#include "win32/options/style_preview.h"

namespace {
constexpr wchar_t kClassName[] = L"ZapitoStylePreview";
}

StylePreview::StylePreview(HINSTANCE instance, HWND parent, int id, const PopupCanvas& canvas) : canvas_(canvas) {
    registerClass(instance, kClassName);
    createWindow(0, kClassName, L"", WS_CHILD | WS_VISIBLE, 0, 0, 1, 1, parent, instance, id);
}

LRESULT StylePreview::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // Painting covers the client area, so erasing it first would only flicker.
    if (message == WM_ERASEBKGND) return 1;
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd(), &ps);
        RECT client;
        GetClientRect(hwnd(), &client);
        BitBlt(dc, 0, 0, client.right, client.bottom, canvas_.dc(), 0, 0, SRCCOPY);
        EndPaint(hwnd(), &ps);
        return 0;
    }
    return WindowBase::handleMessage(message, wParam, lParam);
}
