#pragma once
// Stands in for the options dialog until it exists: an empty window that tells its owner
// when it has closed, so that the menu entry comes back.
#include "win32/window_base.h"

class OptionsPlaceholder final : public WindowBase {
public:
    OptionsPlaceholder(HINSTANCE instance, HWND owner);

protected:
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    HWND owner_;
};
