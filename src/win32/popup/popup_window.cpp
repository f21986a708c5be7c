#include "win32/popup/popup_window.h"

#include <algorithm>

#include "core/shared_state.h"
#include "tracking/detection.h"
#include "win32/app_messages.h"
#include "win32/shell/wake_count.h"
#include "win32/system/cp932.h"

namespace {

constexpr wchar_t kClassName[] = L"TfmShow";
constexpr UINT_PTR kShowTimerId = 1;
constexpr int kDesignedWidth = 120, kDesignedHeight = 24;

constexpr DWORD kExStyle = WS_EX_LAYERED | WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_TRANSPARENT;
constexpr UINT kKeepPlace = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;

}  // namespace

PopupWindow::PopupWindow(HINSTANCE instance) {
    registerClass(instance, kClassName);
    createWindow(kExStyle, kClassName, L"fmShow", WS_POPUP, 0, CM::intScreenHeight, kDesignedWidth, kDesignedHeight,
                 nullptr, instance);
    if (!hwnd()) throw WindowCreationError("ポップアップウィンドウを作成できません。");
    target_ = hwnd();
    style_.backgroundColour = CM::colBuckGroundColor;
    PopupSurface& surface = *this;
    PopupRequestSink& sink = *this;
    form_ = std::make_unique<TfmShow>(surface, clock_, sleeper_, wake_, sink, fcIsJwActive);
    // A layered window shows nothing until its alpha is set.
    form_->fcfmShowTransparency(CM::intTransparency);
    form_->FormCreate();
}

PopupWindow::~PopupWindow() {
    if (hwnd()) KillTimer(hwnd(), kShowTimerId);
    form_->FormClose();
    form_.reset();  // joins the worker
    // Whatever the worker posted before it ended is discarded, not applied.
    MSG message;
    while (hwnd() && PeekMessageW(&message, hwnd(), kMsgPopupOpacity, kMsgPopupHide, PM_REMOVE)) {
    }
}

void PopupWindow::jwCadLeftFront() { form_->jwCadLeftFront(); }

void PopupWindow::pollFoundJwCad() {
    if (const std::optional<TfmShow::TickTimer> timer = form_->lookFoundJwCad()) setTickTimer(*timer);
}

void PopupWindow::setTickTimer(const TfmShow::TickTimer& timer) {
    if (timer.inMs) {
        tickTimerRunning_ = SetTimer(hwnd(), kShowTimerId, *timer.inMs, nullptr) != 0;
    } else if (tickTimerRunning_) {
        // Nothing left to take over: the tick sleeps until a poll raises the flag again.
        KillTimer(hwnd(), kShowTimerId);
        tickTimerRunning_ = false;
    }
}

LRESULT PopupWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_TIMER:
        if (wParam == kShowTimerId && form_) {
            countWakeUp();
            setTickTimer(form_->tickTimerFired());
        }
        return 0;
    case kMsgPopupOpacity:
        if (form_) form_->applyRequest({PopupRequest::Kind::setOpacity, static_cast<int>(wParam)});
        return 0;
    case kMsgPopupHide:
        if (form_) form_->applyRequest({PopupRequest::Kind::hide, 0});
        return 0;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_CLOSE:
        return 0;  // the popup lives as long as the program; only its owner destroys it
    case WM_ERASEBKGND:
        return 1;  // painting covers the whole window
    case WM_PAINT:
        paint();
        return 0;
    default:
        return WindowBase::handleMessage(message, wParam, lParam);
    }
}

void PopupWindow::paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd(), &ps);
    RECT client;
    GetClientRect(hwnd(), &client);
    // The window's own background shows where it is larger than the surface.
    SetDCBrushColor(dc, style_.backgroundColour);
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    const Size drawn = canvas_.surfaceSize();
    BitBlt(dc, 0, 0, std::min<LONG>(client.right, drawn.width), std::min<LONG>(client.bottom, drawn.height),
           canvas_.dc(), 0, 0, SRCCOPY);
    EndPaint(hwnd(), &ps);
}

void PopupWindow::makeTopMost() { SetWindowPos(hwnd(), HWND_TOPMOST, 0, 0, 0, 0, kKeepPlace); }

void PopupWindow::setTop(int top) {
    RECT rect;
    GetWindowRect(hwnd(), &rect);
    moveTo({rect.left, top});
}

void PopupWindow::applyStyle(const PopupStyle& style) {
    style_ = style;
    canvas_.applyStyle(style);
}

Size PopupWindow::measureText(const std::string& text) { return canvas_.measureText(text); }

void PopupWindow::setSize(Size size) {
    // A new text replaces the popup: the old one goes before it is resized and moved, and the
    // new one comes up as a fresh showing. Wine raises a popup's X window only then (or on a
    // change of the Windows z-order), so one kept visible while Jw_cad came to the front would
    // otherwise stay under Jw_cad.
    if (IsWindowVisible(hwnd())) ShowWindow(hwnd(), SW_HIDE);
    SetWindowPos(hwnd(), nullptr, 0, 0, size.width, size.height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void PopupWindow::drawFrame(Size size) {
    canvas_.drawFrame(size);
    InvalidateRect(hwnd(), nullptr, FALSE);
}

void PopupWindow::drawText(Point at, const std::string& text) {
    canvas_.drawText(at, text);
    // The title says what the popup shows, for a screen reader and for whatever reads the window.
    SetWindowTextW(hwnd(), cp932ToWide(text).c_str());
    InvalidateRect(hwnd(), nullptr, FALSE);
}

void PopupWindow::moveTo(Point topLeft) {
    SetWindowPos(hwnd(), nullptr, topLeft.x, topLeft.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void PopupWindow::setAlpha(std::uint8_t alpha) { SetLayeredWindowAttributes(hwnd(), 0, alpha, LWA_ALPHA); }

void PopupWindow::showWithoutActivation() {
    // Top-most again on every showing, in case another top-most window came over it meanwhile.
    SetWindowPos(hwnd(), HWND_TOPMOST, 0, 0, 0, 0, kKeepPlace | SWP_SHOWWINDOW);
}

void PopupWindow::hide() { ShowWindow(hwnd(), SW_HIDE); }

void PopupWindow::processPendingMessages() {
    // Only the popup's own messages: it paints at once, and no other window's handler runs
    // in the middle of the popup tick.
    MSG message;
    while (PeekMessageW(&message, hwnd(), 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void PopupWindow::post(const PopupRequest& request) {
    if (request.kind == PopupRequest::Kind::setOpacity)
        PostMessageW(target_, kMsgPopupOpacity, static_cast<WPARAM>(request.percent), 0);
    else
        PostMessageW(target_, kMsgPopupHide, 0, 0);
}
