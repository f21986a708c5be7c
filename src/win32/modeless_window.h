#pragma once
// A modeless window that behaves as a dialog does: while it has the keys, the message loop hands
// them to the dialog manager (Tab, the arrows, Esc) after the window's own shortcuts; the focus
// goes back to the control that had it when the window is activated again; and a move to a
// monitor of another scaling lays it out anew.
#include "win32/window_base.h"

class ModelessWindow : public WindowBase {
public:
    // The message loop's one call for every message: true when a modeless window took it.
    static bool preTranslate(MSG& message);

protected:
    ModelessWindow() = default;
    ~ModelessWindow() override;

    // The message loop hands this window its keys from now on (it does anyway once activated),
    // or no longer.
    void takeKeys();
    void releaseKeys();
    // The next activation starts at the first focus, not at the control that had it.
    void forgetFocus() { lastFocus_ = nullptr; }
    // Gives up the keys first: the window's WM_DESTROY no longer reaches this object.
    void destroyWindow() override;

    // The window's own keys, before the dialog manager's; true when the message was one.
    virtual bool onShortcut(const MSG& message) = 0;
    // Where the focus goes when the window is activated and no visible control of it had it.
    virtual HWND firstFocus() const = 0;
    // Moved to a monitor with another scaling: laid out for `dpi` and placed as Windows suggests.
    virtual void onDpiChanged(int dpi, const RECT& suggested) = 0;

    // Handles WM_ACTIVATE, WM_DPICHANGED and WM_DESTROY; hand it every message not handled.
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    HWND lastFocus_ = nullptr;
};
