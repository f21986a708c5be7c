/*
 * Watches and drives windows from outside by polling. The finders pass a WindowQuery through
 * enumeration callbacks that stop at the first match; viewPopup uses one of them to take a
 * snapshot, which showsOnScreen then judges. waitUntil calls pumpFor between tries, so the waiting
 * thread keeps handling its own messages.
 */
#include "e2e/desktop.h"

void pumpFor(DWORD ms) {
    const DWORD start = GetTickCount();
    do {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
        // is 32 ms. Checked after draining the queue, so even 0 ms handles what is pending.
        if (GetTickCount() - start >= ms) break;
        Sleep(2);
    } while (true);
}

bool waitUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    while (!done()) {
        // One last try, so a condition that came true during the final pump still counts.
        if (GetTickCount() - start >= timeoutMs) return done();
        pumpFor(3);
    }
    return true;
}

namespace {

struct WindowQuery {
    DWORD processId;
    const wchar_t* className;
    const wchar_t* caption;
    HWND found;
};

bool hasClass(HWND window, const wchar_t* className) {
    wchar_t buffer[256];
    return GetClassNameW(window, buffer, 256) > 0 && std::wstring(buffer) == className;
}

BOOL CALLBACK matchTopLevel(HWND window, LPARAM param) {
    auto* query = reinterpret_cast<WindowQuery*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    // TRUE goes on to the next window and FALSE ends the enumeration; with no match, `found` stays
    // null.
    if (owner != query->processId || !hasClass(window, query->className)) return TRUE;
    query->found = window;
    return FALSE;
}

BOOL CALLBACK matchDescendant(HWND window, LPARAM param) {
    auto* query = reinterpret_cast<WindowQuery*>(param);
    if (!hasClass(window, query->className) || windowText(window) != query->caption) return TRUE;
    query->found = window;
    return FALSE;
}

}  // namespace

HWND topLevelWindow(DWORD processId, const wchar_t* className) {
    WindowQuery query{processId, className, nullptr, nullptr};
    EnumWindows(matchTopLevel, reinterpret_cast<LPARAM>(&query));
    return query.found;
}

HWND findDescendant(HWND root, const wchar_t* className, const wchar_t* caption) {
    // matchDescendant never looks at the process id, so 0 does here.
    WindowQuery query{0, className, caption, nullptr};
    EnumChildWindows(root, matchDescendant, reinterpret_cast<LPARAM>(&query));
    return query.found;
}

std::wstring windowText(HWND window) {
    wchar_t buffer[512];
    const int length = GetWindowTextW(window, buffer, 512);
    return std::wstring(buffer, length > 0 ? length : 0);
}

std::optional<PopupView> viewPopup(DWORD zapitoProcessId) {
    HWND popup = topLevelWindow(zapitoProcessId, L"TfmShow");
    if (!popup) return std::nullopt;
    PopupView view;
    view.visible = IsWindowVisible(popup);
    const LONG_PTR exStyle = GetWindowLongPtrW(popup, GWL_EXSTYLE);
    view.topmost = exStyle & WS_EX_TOPMOST;
    view.layered = exStyle & WS_EX_LAYERED;
    GetWindowRect(popup, &view.rect);
    wchar_t title[512]{};
    view.title.assign(title, static_cast<std::size_t>(GetWindowTextW(popup, title, 512)));
    BYTE alpha = 0;
    DWORD flags = 0;
    // The call fails for a window without layered attributes, and alpha then stays empty instead
    // of reading as 0.
    if (GetLayeredWindowAttributes(popup, nullptr, &alpha, &flags) && (flags & LWA_ALPHA)) view.alpha = alpha;
    return view;
}

bool showsOnScreen(const PopupView& view) {
    // Right and bottom edges are exclusive: on a screen 768 high, a popup with top 768 is off it,
    // while 767 still shows one row.
    return view.visible && view.rect.top < GetSystemMetrics(SM_CYSCREEN) && view.rect.bottom > 0 &&
           view.rect.left < GetSystemMetrics(SM_CXSCREEN) && view.rect.right > 0;
}

COLORREF screenPixel(int x, int y) {
    HDC screen = GetDC(nullptr);
    const COLORREF colour = GetPixel(screen, x, y);
    ReleaseDC(nullptr, screen);
    return colour;
}

SIZE textExtent(const std::wstring& text, const std::wstring& face, int points) {
    HDC screen = GetDC(nullptr);
    // A negative height asks for the character height without internal leading: 9 points at 96 dpi
    // give -12.
    HFONT font = CreateFontW(-MulDiv(points, GetDeviceCaps(screen, LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL, FALSE,
                             FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                             DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face.c_str());
    HGDIOBJ previous = SelectObject(screen, font);
    SIZE extent{};
    GetTextExtentPoint32W(screen, text.c_str(), static_cast<int>(text.size()), &extent);
    // A font must not be deleted while selected into a device context, so the previous one goes
    // back first.
    SelectObject(screen, previous);
    DeleteObject(font);
    ReleaseDC(nullptr, screen);
    return extent;
}

void clickAt(POINT screenPoint) {
    // The button events below carry no position and land wherever the cursor is, so it has to move
    // first.
    SetCursorPos(screenPoint.x, screenPoint.y);
    INPUT inputs[2]{};
    inputs[0].type = inputs[1].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, inputs, sizeof(INPUT));
}
