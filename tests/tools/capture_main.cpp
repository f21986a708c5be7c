// capture.exe: the screenshot script's hands under Wine. Moves the cursor onto a Jw_cad layer
// button, waits for the popup, opens the tray menu, and writes what the screen shows as PNG.
//
//   capture.exe front CLASS                      bring the first window of CLASS to the front
//   capture.exe hover-layer INDEX                cursor onto layer button INDEX (0-15) of the stand-in
//   capture.exe wait-popup TIMEOUT_MS            wait until zapito's popup shows on the screen
//   capture.exe window CLASS OUT.png [WIDTH HEIGHT] [--pointer]
//                                                the window's rectangle (its top-left WIDTH x HEIGHT
//                                                px at most), with the mouse pointer if asked
//   capture.exe titled TITLE OUT.png [WIDTH HEIGHT] [--pointer]
//                                                the same for the first visible window titled TITLE
//   capture.exe rect LEFT TOP RIGHT BOTTOM OUT.png [--pointer]
//   capture.exe tray-menu OUT.png                right-click the tray icon, capture the menu, close it
//
// Exit code 0 on success, 1 when the thing waited for or captured is not there, 2 for bad use.
#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <optional>
#include <string>
#include <vector>

#include "screen_capture.h"
#include "standin/toolbar_grid.h"

namespace {

constexpr DWORD kDefaultWaitMs = 5000;

bool waitFor(const auto& done, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        if (done()) return true;
        if (GetTickCount() - start >= timeoutMs) return false;
        Sleep(20);
    }
}

// The first visible top-level window with the class (or, with `byTitle`, the title).
HWND visibleTopLevel(const wchar_t* name, bool byTitle = false) {
    struct Search {
        const wchar_t* name;
        bool byTitle;
        HWND found;
    } search{name, byTitle, nullptr};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(data);
            wchar_t text[256]{};
            if (s.byTitle) GetWindowTextW(window, text, 256);
            else GetClassNameW(window, text, 256);
            if (std::wcscmp(text, s.name) != 0 || !IsWindowVisible(window)) return TRUE;
            s.found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND descendant(HWND root, const wchar_t* className, const wchar_t* caption) {
    struct Search {
        const wchar_t *className, *caption;
        HWND found;
    } search{className, caption, nullptr};
    EnumChildWindows(
        root,
        [](HWND window, LPARAM data) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(data);
            wchar_t name[256]{}, text[256]{};
            GetClassNameW(window, name, 256);
            GetWindowTextW(window, text, 256);
            if (std::wcscmp(name, s.className) != 0 || (s.caption && std::wcscmp(text, s.caption) != 0)) return TRUE;
            s.found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::optional<int> number(const std::wstring& text) {
    wchar_t* end = nullptr;
    const long value = std::wcstol(text.c_str(), &end, 10);
    if (text.empty() || *end != L'\0') return std::nullopt;
    return static_cast<int>(value);
}

bool onScreen(const RECT& r) {
    return r.right > 0 && r.bottom > 0 && r.left < GetSystemMetrics(SM_CXSCREEN) &&
           r.top < GetSystemMetrics(SM_CYSCREEN);
}

int bringToFront(const std::wstring& className) {
    HWND window = visibleTopLevel(className.c_str());
    if (!window) return 1;
    SetForegroundWindow(window);
    return waitFor([&] { return GetForegroundWindow() == window; }, kDefaultWaitMs) ? 0 : 1;
}

int hoverLayer(int index) {
    if (index < 0 || index > 15) return 2;
    HWND standIn = visibleTopLevel(L"JwStandIn");
    HWND toolbar = standIn ? descendant(standIn, L"ToolbarWindow32", L"レイヤ") : nullptr;
    if (!toolbar) return 1;
    RECT r{};
    GetWindowRect(toolbar, &r);
    const SIZE size{r.right - r.left, r.bottom - r.top};
    for (const int layout : toolbar_grid::kLayouts) {
        const SIZE expected = toolbar_grid::toolbarSize(layout);
        if (expected.cx != size.cx || expected.cy != size.cy) continue;
        const POINT centre = toolbar_grid::buttonCentre(layout, index);
        return SetCursorPos(r.left + centre.x, r.top + centre.y) ? 0 : 1;
    }
    return 1;
}

int waitPopup(DWORD timeoutMs) {
    const bool shown = waitFor(
        [] {
            HWND popup = visibleTopLevel(L"TfmShow");
            RECT r{};
            return popup && GetWindowRect(popup, &r) && onScreen(r);
        },
        timeoutMs);
    return shown ? 0 : 1;
}

int captureWindow(HWND window, const std::wstring& path, std::optional<SIZE> most, bool pointer) {
    RECT r{};
    if (!window || !GetWindowRect(window, &r)) return 1;
    if (most) {
        r.right = std::min<LONG>(r.right, r.left + most->cx);
        r.bottom = std::min<LONG>(r.bottom, r.top + most->cy);
    }
    // Only what is on the screen can be read back.
    r.left = std::max<LONG>(r.left, 0);
    r.top = std::max<LONG>(r.top, 0);
    r.right = std::min<LONG>(r.right, GetSystemMetrics(SM_CXSCREEN));
    r.bottom = std::min<LONG>(r.bottom, GetSystemMetrics(SM_CYSCREEN));
    return captureToPng(r, path, pointer) ? 0 : 1;
}

// Wine on a bare X server shows the notification area in a window of its own; a right-click
// posted to an icon there reaches the program's tray callback.
int captureTrayMenu(const std::wstring& path) {
    HWND tray = visibleTopLevel(L"__winex11_standalone_tray");
    HWND icon = tray ? descendant(tray, L"__winex11_tray_icon", nullptr) : nullptr;
    if (!icon) {
        std::fwprintf(stderr, L"no tray icon window found\n");
        return 1;
    }
    RECT r{};
    GetClientRect(icon, &r);
    const LPARAM at = MAKELPARAM(r.right / 2, r.bottom / 2);
    PostMessageW(icon, WM_RBUTTONDOWN, MK_RBUTTON, at);
    PostMessageW(icon, WM_RBUTTONUP, 0, at);
    HWND menu = nullptr;
    if (!waitFor([&] { return (menu = visibleTopLevel(L"#32768")) != nullptr; }, kDefaultWaitMs)) return 1;
    Sleep(300);  // let it paint
    const bool saved = captureToPng(menu, path);
    // Closes the menu as Esc would.
    PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0);
    return saved ? 0 : 1;
}

int run(std::vector<std::wstring> args) {
    const auto flag = std::find(args.begin(), args.end(), L"--pointer");
    const bool pointer = flag != args.end();
    if (pointer) args.erase(flag);
    if (args.empty()) return 2;
    const std::wstring& command = args[0];
    if (command == L"front" && args.size() == 2) return bringToFront(args[1]);
    if (command == L"hover-layer" && args.size() == 2) {
        const auto index = number(args[1]);
        return index ? hoverLayer(*index) : 2;
    }
    if (command == L"wait-popup" && args.size() == 2) {
        const auto timeout = number(args[1]);
        return timeout && *timeout >= 0 ? waitPopup(static_cast<DWORD>(*timeout)) : 2;
    }
    if ((command == L"window" || command == L"titled") && (args.size() == 3 || args.size() == 5)) {
        std::optional<SIZE> most;
        if (args.size() == 5) {
            const auto width = number(args[3]), height = number(args[4]);
            if (!width || !height) return 2;
            most = SIZE{*width, *height};
        }
        return captureWindow(visibleTopLevel(args[1].c_str(), command == L"titled"), args[2], most, pointer);
    }
    if (command == L"rect" && args.size() == 6) {
        const auto left = number(args[1]), top = number(args[2]), right = number(args[3]), bottom = number(args[4]);
        if (!left || !top || !right || !bottom) return 2;
        return captureToPng(RECT{*left, *top, *right, *bottom}, args[5], pointer) ? 0 : 1;
    }
    if (command == L"tray-menu" && args.size() == 2) return captureTrayMenu(args[1]);
    return 2;
}

}  // namespace

int main() {
    int count = 0;
    LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!words) return 2;
    const std::vector<std::wstring> args(words + 1, words + count);
    LocalFree(words);
    const int code = run(args);
    if (code == 2) std::fwprintf(stderr, L"usage: see the head of capture_main.cpp\n");
    return code;
}
