#pragma once
// One window-procedure trampoline for every window class of the program: the object
// pointer travels in CREATESTRUCT's lpCreateParams and is kept in GWLP_USERDATA, which only
// this base reads and writes.
#include <windows.h>

#include "core/app_error.h"

// A window or control the system would not make; it ends the event that wanted it, shown as
// any other error is.
class WindowCreationError : public AppError {
public:
    using AppError::AppError;
};

class WindowBase {
public:
    WindowBase() = default;
    WindowBase(const WindowBase&) = delete;
    WindowBase& operator=(const WindowBase&) = delete;
    virtual ~WindowBase();

    HWND hwnd() const { return hwnd_; }

    // The object behind a window of one of the program's classes; none once it is being torn down.
    static WindowBase* fromHandle(HWND window);

protected:
    // Registers the class once per process (idempotent) with the shared trampoline.
    static void registerClass(HINSTANCE instance, const wchar_t* className, UINT style = 0,
                              HICON icon = nullptr, HBRUSH background = nullptr);
    // `id` is a child window's control id; 0 for a top-level window.
    HWND createWindow(DWORD exStyle, const wchar_t* className, const wchar_t* title, DWORD style, int x, int y,
                      int width, int height, HWND parent, HINSTANCE instance, int id = 0);
    // Detaches the object, so that messages sent during destruction do not reach it, and destroys
    // the window with its controls. A class whose controls use fonts or pictures it owns calls this
    // first in its destructor: ~WindowBase runs only after the members are gone.
    virtual void destroyWindow();
    virtual LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    static LRESULT CALLBACK trampoline(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    HWND hwnd_ = nullptr;
};
