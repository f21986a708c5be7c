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
//   capture.exe options-page N                   open zapito's options dialog (if not open) on page N (1-6)
//   capture.exe layer-map N                      make layer-name file N (1-5) the active one, then open
//                                                zapito's layer-name map by double-clicking the tray icon
//
// Exit code 0 on success, 1 when the thing waited for or captured is not there, 2 for bad use.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <optional>
#include <string>
#include <vector>

#include "screen_capture.h"
#include "standin/toolbar_grid.h"
#include "win32/shell/menu_ids.h"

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
struct TopLevelSearch {
    const wchar_t* name;
    bool byTitle;
    HWND found;
};

BOOL CALLBACK matchTopLevel(HWND window, LPARAM data) {
    auto& s = *reinterpret_cast<TopLevelSearch*>(data);
    wchar_t text[256]{};
    if (s.byTitle) GetWindowTextW(window, text, 256);
    else GetClassNameW(window, text, 256);
    if (std::wcscmp(text, s.name) != 0 || !IsWindowVisible(window)) return TRUE;
    s.found = window;
    return FALSE;
}

HWND visibleTopLevel(const wchar_t* name, bool byTitle = false) {
    TopLevelSearch search{name, byTitle, nullptr};
    EnumWindows(matchTopLevel, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

struct DescendantSearch {
    const wchar_t *className, *caption;
    HWND found;
};

BOOL CALLBACK matchDescendant(HWND window, LPARAM data) {
    auto& s = *reinterpret_cast<DescendantSearch*>(data);
    wchar_t name[256]{}, text[256]{};
    GetClassNameW(window, name, 256);
    GetWindowTextW(window, text, 256);
    if (std::wcscmp(name, s.className) != 0 || (s.caption && std::wcscmp(text, s.caption) != 0)) return TRUE;
    s.found = window;
    return FALSE;
}

HWND descendant(HWND root, const wchar_t* className, const wchar_t* caption) {
    DescendantSearch search{className, caption, nullptr};
    EnumChildWindows(root, matchDescendant, reinterpret_cast<LPARAM>(&search));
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

// As a user would: the file from the tray menu's command, the map by a double-click on the icon
// (its menu command where Wine shows no tray window of its own).
int showLayerMap(int file) {
    if (file < 1 || file > 5) return 2;
    HWND main = FindWindowW(kMainWindowClass, nullptr);
    if (!main) return 1;
    SendMessageW(main, WM_COMMAND, MenuId::pmLay1 + file - 1, 0);
    HWND tray = visibleTopLevel(L"__winex11_standalone_tray");
    HWND icon = tray ? descendant(tray, L"__winex11_tray_icon", nullptr) : nullptr;
    if (icon)
        PostMessageW(icon, WM_LBUTTONDBLCLK, MK_LBUTTON, 0);
    else
        PostMessageW(main, WM_COMMAND, MenuId::pmLayerMap, 0);
    return waitFor([] { return visibleTopLevel(L"TfmLayerMap") != nullptr; }, kDefaultWaitMs) ? 0 : 1;
}

void pressCtrlTab() {
    INPUT keys[4]{};
    for (INPUT& key : keys) key.type = INPUT_KEYBOARD;
    keys[0].ki.wVk = VK_CONTROL;
    keys[1].ki.wVk = VK_TAB;
    keys[2].ki.wVk = VK_TAB;
    keys[2].ki.dwFlags = KEYEVENTF_KEYUP;
    keys[3].ki.wVk = VK_CONTROL;
    keys[3].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(4, keys, sizeof(INPUT));
}

// Opens the options dialog from zapito's tray-menu command and turns its pages with Ctrl+Tab,
// as a user at the keyboard does (a page switch cannot be asked for across processes).
int showOptionsPage(int page) {
    if (page < 1 || page > 6) return 2;
    HWND dialog = visibleTopLevel(L"TfmOption");
    if (!dialog) {
        HWND main = FindWindowW(kMainWindowClass, nullptr);
        if (!main) return 1;
        PostMessageW(main, WM_COMMAND, MenuId::pmOption, 0);
        if (!waitFor([&] { return (dialog = visibleTopLevel(L"TfmOption")) != nullptr; }, kDefaultWaitMs)) return 1;
    }
    SetForegroundWindow(dialog);
    HWND tabs = descendant(dialog, WC_TABCONTROLW, nullptr);
    if (!tabs) return 1;
    const auto current = [&] { return static_cast<int>(SendMessageW(tabs, TCM_GETCURSEL, 0, 0)) + 1; };
    for (int turns = 0; turns < 6 && current() != page; ++turns) {
        const int before = current();
        pressCtrlTab();
        waitFor([&] { return current() != before; }, 1000);
    }
    return current() == page ? 0 : 1;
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
    if (command == L"options-page" && args.size() == 2) {
        const auto page = number(args[1]);
        return page ? showOptionsPage(*page) : 2;
    }
    if (command == L"layer-map" && args.size() == 2) {
        const auto file = number(args[1]);
        return file ? showLayerMap(*file) : 2;
    }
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
