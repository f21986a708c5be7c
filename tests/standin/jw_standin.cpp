// Jw_win.exe for the end-to-end tests: a main window with Jw_cad's layer and layer-group
// toolbars docked inside an intermediate child window, plus unrelated windows that must not be
// taken for them. Options: --layer <layout> --group <layout> (161, 82, 44, 28 or 116; default
// 161), --current <group 0-15> (default 0) and --drawing <file name> (titles the window
// "<file name> - jw_win" as Jw_cad does; default "無題", a drawing never saved). The tests may
// retitle the window later with WM_SETTEXT. Exits with 2 on a bad command line.
#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "standin/toolbar_grid.h"
#include "win32/window_base.h"

namespace {

const wchar_t kHexDigits[] = L"0123456789ABCDEF";

// Registered in this process under the common-controls class name, so other processes see
// "ToolbarWindow32" while the buttons sit exactly on Jw_cad's grid.
constexpr wchar_t kToolbarClass[] = L"ToolbarWindow32";
constexpr wchar_t kDockClass[] = L"StandInDockBar";
constexpr wchar_t kMainClass[] = L"JwStandIn";

enum class ToolbarKind { Layer, Group, Other };

// Not a WindowBase: the common-controls library may already have registered its own
// "ToolbarWindow32" in this process, and only a class registered for this module unconditionally
// takes precedence over it.
class Toolbar final {
public:
    Toolbar(ToolbarKind kind, int layout, int current) : kind_(kind), layout_(layout), current_(current) {}
    Toolbar(const Toolbar&) = delete;
    Toolbar& operator=(const Toolbar&) = delete;

    void create(HINSTANCE instance, HWND parent, const wchar_t* caption, POINT at, SIZE size) {
        static const ATOM registered = [instance] {
            WNDCLASSEXW wc{};
            wc.cbSize = sizeof(wc);
            wc.style = CS_HREDRAW | CS_VREDRAW;
            wc.lpfnWndProc = &Toolbar::windowProc;
            wc.hInstance = instance;
            wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
            wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
            wc.lpszClassName = kToolbarClass;
            return RegisterClassExW(&wc);
        }();
        if (!registered) return;
        CreateWindowExW(0, kToolbarClass, caption, WS_CHILD | WS_VISIBLE, at.x, at.y, size.cx, size.cy, parent,
                        nullptr, instance, this);
    }

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_NCCREATE) {
            auto* self = static_cast<Toolbar*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
            self->hwnd_ = window;
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        }
        auto* self = reinterpret_cast<Toolbar*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (!self || message == WM_NCDESTROY) return DefWindowProcW(window, message, wParam, lParam);
        return self->handleMessage(message, wParam, lParam);
    }

    HWND hwnd() const { return hwnd_; }

    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
        case WM_PAINT: paint(); return 0;
        case WM_LBUTTONDOWN: click({static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))}); return 0;
        default: return DefWindowProcW(hwnd_, message, wParam, lParam);
        }
    }

    void click(POINT at) {
        if (kind_ == ToolbarKind::Other) return;
        const int index = toolbar_grid::buttonAt(layout_, at);
        if (index < 0) return;
        current_ = index;
        // Jw_cad names its group toolbar after the current group.
        if (kind_ == ToolbarKind::Group) {
            const wchar_t caption[] = {kHexDigits[index], L'\0'};
            SetWindowTextW(hwnd(), caption);
        }
        InvalidateRect(hwnd(), nullptr, TRUE);
    }

    void paint() {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd(), &ps);
        SetBkMode(dc, TRANSPARENT);
        if (kind_ == ToolbarKind::Other) {
            wchar_t caption[64];
            GetWindowTextW(hwnd(), caption, 64);
            RECT all;
            GetClientRect(hwnd(), &all);
            DrawTextW(dc, caption, -1, &all, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        } else {
            for (int index = 0; index < 16; ++index) {
                RECT r = toolbar_grid::buttonRect(layout_, index);
                DrawEdge(dc, &r, index == current_ ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
                const wchar_t label[] = {kHexDigits[index], L'\0'};
                DrawTextW(dc, label, 1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            }
        }
        EndPaint(hwnd(), &ps);
    }

    HWND hwnd_ = nullptr;
    ToolbarKind kind_;
    int layout_;
    int current_;
};

// The intermediate window that toolbars dock into, as in real programs.
class DockBar final : public WindowBase {
public:
    void create(HINSTANCE instance, HWND parent, RECT area) {
        registerClass(instance, kDockClass, 0, nullptr, reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1));
        createWindow(0, kDockClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, area.left, area.top,
                     area.right - area.left, area.bottom - area.top, parent, instance);
    }
};

class MainWindow final : public WindowBase {
public:
    void create(HINSTANCE instance, int layerLayout, int groupLayout, int currentGroup, const std::wstring& drawing) {
        registerClass(instance, kMainClass, 0, LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION)),
                      reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
        // A window that covers the whole screen would confine the pointer under Wine.
        const int width = std::min(1000, GetSystemMetrics(SM_CXSCREEN) - 1);
        const int height = std::min(720, GetSystemMetrics(SM_CYSCREEN) - 1);
        const std::wstring title = drawing + L" - jw_win";
        createWindow(0, kMainClass, title.c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, width, height,
                     nullptr, instance);
        RECT client;
        GetClientRect(hwnd(), &client);

        toolbarDock_.create(instance, hwnd(), {0, 0, client.right, 420});
        const SIZE layerSize = toolbar_grid::toolbarSize(layerLayout);
        const SIZE groupSize = toolbar_grid::toolbarSize(groupLayout);
        addToolbar(instance, toolbarDock_, ToolbarKind::Layer, layerLayout, 0, L"レイヤ", {10, 10}, layerSize);
        const wchar_t groupCaption[] = {kHexDigits[currentGroup], L'\0'};
        addToolbar(instance, toolbarDock_, ToolbarKind::Group, groupLayout, currentGroup, groupCaption,
                   {client.right - 10 - groupSize.cx, 10}, groupSize);

        // Windows that look almost like the two toolbars and must be passed over.
        otherDock_.create(instance, hwnd(), {0, 420, client.right, 480});
        addToolbar(instance, otherDock_, ToolbarKind::Other, 0, 0, L"作図", {10, 5}, {200, 26});
        addToolbar(instance, otherDock_, ToolbarKind::Other, 0, 0, L"10", {220, 5}, {400, 26});
        addToolbar(instance, otherDock_, ToolbarKind::Other, 0, 0, L"a", {630, 5}, {100, 119});
        CreateWindowExW(0, L"STATIC", L"レイヤ", WS_CHILD | WS_VISIBLE, 740, 5, 400, 26, otherDock_.hwnd(), nullptr,
                        instance, nullptr);

        ShowWindow(hwnd(), SW_SHOWNORMAL);
        UpdateWindow(hwnd());
        SetForegroundWindow(hwnd());
    }

private:
    void addToolbar(HINSTANCE instance, DockBar& dock, ToolbarKind kind, int layout, int current,
                    const wchar_t* caption, POINT at, SIZE size) {
        toolbars_.push_back(std::make_unique<Toolbar>(kind, layout, current));
        toolbars_.back()->create(instance, dock.hwnd(), caption, at, size);
    }

    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_DESTROY) {
            PostQuitMessage(0);
            return 0;
        }
        return WindowBase::handleMessage(message, wParam, lParam);
    }

    DockBar toolbarDock_, otherDock_;
    std::vector<std::unique_ptr<Toolbar>> toolbars_;
};

struct Options {
    int layerLayout = 161;
    int groupLayout = 161;
    int currentGroup = 0;
    std::wstring drawing = L"無題";
};

// The words of the command line after the program's path. The tests pass no quoted options.
std::vector<std::wstring> optionWords() {
    const wchar_t* rest = GetCommandLineW();
    if (*rest == L'"') {
        rest = std::wcschr(rest + 1, L'"');
        rest = rest ? rest + 1 : L"";
    } else {
        while (*rest && *rest != L' ' && *rest != L'\t') ++rest;
    }
    std::vector<std::wstring> words;
    std::wstring word;
    for (const wchar_t* c = rest;; ++c) {
        if (*c == L' ' || *c == L'\t' || *c == L'\0') {
            if (!word.empty()) words.push_back(word);
            word.clear();
            if (*c == L'\0') break;
        } else {
            word += *c;
        }
    }
    return words;
}

bool parseOptions(Options& options) {
    const std::vector<std::wstring> words = optionWords();
    if (words.size() % 2 != 0) return false;
    for (size_t i = 0; i < words.size(); i += 2) {
        if (words[i] == L"--drawing") {
            options.drawing = words[i + 1];
            continue;
        }
        wchar_t* end = nullptr;
        const long value = std::wcstol(words[i + 1].c_str(), &end, 10);
        if (end == words[i + 1].c_str() || *end != L'\0') return false;
        if (words[i] == L"--layer" && toolbar_grid::isLayout(value)) {
            options.layerLayout = value;
        } else if (words[i] == L"--group" && toolbar_grid::isLayout(value)) {
            options.groupLayout = value;
        } else if (words[i] == L"--current" && value >= 0 && value < 16) {
            options.currentGroup = value;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    Options options;
    if (!parseOptions(options)) return 2;
    MainWindow main;
    main.create(instance, options.layerLayout, options.groupLayout, options.currentGroup, options.drawing);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
