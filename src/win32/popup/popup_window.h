#pragma once
// The popup form fmShow: a borderless, layered, top-most tool window that is never activated
// and lets clicks through to what lies under it. Its logic is TfmShow; this class is its window
// and drawing surface, and carries the worker's requests over to the user-interface thread.
#include <windows.h>

#include <memory>

#include "popup/popup_form.h"
#include "win32/popup/popup_canvas.h"
#include "win32/system/win32_clock.h"
#include "win32/window_base.h"

class PopupWindow : public WindowBase, private PopupSurface, private PopupRequestSink {
public:
    // The form's creation: CM::intScreenWidth and CM::intScreenHeight are already set.
    explicit PopupWindow(HINSTANCE instance);
    // Stops and joins the worker, discards its pending requests, destroys the window.
    ~PopupWindow() override;
    // After a poll or cursor sample that found Jw_cad in front: shows a raised request once its
    // delay is over, and runs the popup tick until it is taken over. Without a request the tick
    // does not run at all.
    void pollFoundJwCad();
    // After a look that found Jw_cad no longer in front: a popup up hides at once.
    void jwCadLeftFront();

    // The logic behind the window, for tests that drive it without a Jw_cad in front.
    TfmShow& form() { return *form_; }

protected:
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // PopupSurface, on the user-interface thread.
    void makeTopMost() override;
    void setTop(int top) override;
    void applyStyle(const PopupStyle& style) override;
    Size measureText(const std::string& text) override;
    void setSize(Size size) override;
    void drawFrame(Size size) override;
    void drawText(Point at, const std::string& text) override;
    void moveTo(Point topLeft) override;
    void setAlpha(std::uint8_t alpha) override;
    void showWithoutActivation() override;
    void hide() override;
    void processPendingMessages() override;

    // PopupRequestSink, on the worker thread.
    void post(const PopupRequest& request) override;

    void paint();
    // Sets the tick's timer as the form says, or stops it.
    void setTickTimer(const TfmShow::TickTimer& timer);

    HWND target_ = nullptr;  // the window the worker posts to, fixed while it runs
    bool tickTimerRunning_ = false;  // so a stopped timer is not stopped again at every look
    Win32TickClock clock_;
    Win32Sleeper sleeper_;
    Win32WakeSignal wake_;
    PopupStyle style_;
    PopupCanvas canvas_;  // the off-screen picture the window shows
    std::unique_ptr<TfmShow> form_;
};
