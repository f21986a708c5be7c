/*
 * Creates a child window that draws optional artwork and passes its controls' command,
 * notification, scroll and colour messages to a dialog window, whose answer becomes the result.
 * Other messages, and painting when there is no callback, go on to WindowBase::handleMessage.
 */
#include "win32/options/control_host.h"

#include "win32/dpi_scaling.h"

namespace {
constexpr wchar_t kClassName[] = L"ZapitoControlHost";
}

ControlHost::ControlHost(HINSTANCE instance, HWND parent, HWND dialog, const Rect& place,
                         std::function<void(HDC)> paint)
    : dialog_(dialog), paint_(std::move(paint)) {
    registerClass(instance, kClassName, 0, nullptr, GetSysColorBrush(COLOR_BTNFACE));
    createWindow(WS_EX_CONTROLPARENT, kClassName, L"", WS_CHILD | WS_CLIPSIBLINGS, place.left,
                 place.top, place.right - place.left, place.bottom - place.top, parent, instance);
}

LRESULT ControlHost::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
        case WM_NOTIFY:
        case WM_HSCROLL:
        case WM_VSCROLL:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
            // Sent rather than posted, because the control needs the result: a WM_CTLCOLOR
            // message, for one, is answered with the brush for the control's background.
            return SendMessageW(dialog_, message, wParam, lParam);
        case WM_PAINT:
            if (paint_) {
                PAINTSTRUCT ps;
                HDC dc = BeginPaint(hwnd(), &ps);
                // The artwork is drawn in units of 96 DPI pixels, scaled to the window's DPI.
                scaleDrawing(dc, windowDpi(hwnd()));
                paint_(dc);
                EndPaint(hwnd(), &ps);
                return 0;
            }
            break;
    }
    return WindowBase::handleMessage(message, wParam, lParam);
}
