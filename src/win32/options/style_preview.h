#pragma once
// The options dialog's style preview: a copy of the preview surface, as big as the picture but
// never bigger than the surface.
#include "win32/popup/popup_canvas.h"
#include "win32/window_base.h"

class StylePreview final : public WindowBase {
public:
    StylePreview(HINSTANCE instance, HWND parent, int id, const PopupCanvas& canvas);

protected:
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    const PopupCanvas& canvas_;
};
