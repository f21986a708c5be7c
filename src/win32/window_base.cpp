/*
 * Ties a C++ object to a Win32 window through the window's user data. createWindow passes the
 * object along, trampoline stores it at WM_NCCREATE, and later messages go to its handleMessage
 * until WM_NCDESTROY or destroyWindow breaks the link. A class must be registered here first, so
 * that its messages enter trampoline.
 */
#include "win32/window_base.h"

#include <utility>

#include "win32/guarded.h"

WindowBase::~WindowBase() { WindowBase::destroyWindow(); }

WindowBase* WindowBase::fromHandle(HWND window) {
    return reinterpret_cast<WindowBase*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

void WindowBase::destroyWindow() {
    if (!hwnd_) return;
    // Detached, the window's WM_NCDESTROY no longer reaches the object to clear the handle.
    HWND window = std::exchange(hwnd_, nullptr);
    // From here even WM_DESTROY goes to DefWindowProcW, so handleMessage never sees it on this
    // path.
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    DestroyWindow(window);
}

void WindowBase::registerClass(HINSTANCE instance, const wchar_t* className, UINT style, HICON icon,
                               HBRUSH background) {
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof(existing);
    // A class already registered keeps its first style, icon and background; the new arguments are
    // ignored.
    if (GetClassInfoExW(instance, className, &existing)) return;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.style = style;
    wc.lpfnWndProc = &WindowBase::trampoline;
    wc.hInstance = instance;
    wc.hIcon = icon;
    wc.hIconSm = icon;
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.hbrBackground = background;
    wc.lpszClassName = className;
    RegisterClassExW(&wc);
}

HWND WindowBase::createWindow(DWORD exStyle, const wchar_t* className, const wchar_t* title, DWORD style, int x,
                              int y, int width, int height, HWND parent, HINSTANCE instance, int id) {
    // The menu parameter holds the control id for a child window; for others it is a menu handle,
    // so id must be 0 there.
    return CreateWindowExW(exStyle, className, title, style, x, y, width, height, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, this);
}

LRESULT WindowBase::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}

LRESULT CALLBACK WindowBase::trampoline(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        auto* self = static_cast<WindowBase*>(create->lpCreateParams);
        self->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    // Messages sent before WM_NCCREATE, such as WM_GETMINMAXINFO, find no object yet.
    WindowBase* self = fromHandle(hwnd);
    if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
    // A failed WM_NCCREATE returns 0 and so ends the creation; any other message just ends early.
    const LRESULT result = guarded(LRESULT{0}, [&] { return self->handleMessage(message, wParam, lParam); });
    // Cleared only after handling, since handleMessage still needs hwnd_; the object must
    // therefore outlive its own WM_NCDESTROY.
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        self->hwnd_ = nullptr;
    }
    return result;
}
