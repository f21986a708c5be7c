#pragma once
// One window-procedure trampoline for every window class of the program: the object
// pointer travels in CREATESTRUCT's lpCreateParams and is kept in GWLP_USERDATA.
#include <windows.h>

class WindowBase {
public:
    WindowBase() = default;
    WindowBase(const WindowBase&) = delete;
    WindowBase& operator=(const WindowBase&) = delete;
    virtual ~WindowBase();

    HWND hwnd() const { return hwnd_; }

protected:
    // Registers the class once per process (idempotent) with the shared trampoline.
    static void registerClass(HINSTANCE instance, const wchar_t* className, UINT style = 0,
                              HICON icon = nullptr, HBRUSH background = nullptr);
    HWND createWindow(DWORD exStyle, const wchar_t* className, const wchar_t* title, DWORD style, int x, int y,
                      int width, int height, HWND parent, HINSTANCE instance);
    virtual LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    static LRESULT CALLBACK trampoline(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    HWND hwnd_ = nullptr;
};
