#pragma once
// A plain child window that holds controls for a dialog: a tab page or a group that folds.
// It paints the dialog's face, lets the dialog manager's Tab key reach its controls, and hands
// every notification of its controls to the dialog that owns it. It does not clip its children:
// a group box covering it draws only its frame, and the host must paint the face inside.
#include <functional>

#include "core/types.h"
#include "win32/window_base.h"

class ControlHost final : public WindowBase {
public:
    // `paint` draws extra artwork under the controls, in units of 96 DPI pixels; it may be empty.
    ControlHost(HINSTANCE instance, HWND parent, HWND dialog, const Rect& place, std::function<void(HDC)> paint = {});

protected:
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    HWND dialog_;
    std::function<void(HDC)> paint_;
};
