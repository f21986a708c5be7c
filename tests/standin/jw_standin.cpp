// Jw_win.exe for the end-to-end tests: a main window with Jw_cad's layer and layer-group
// toolbars docked inside an intermediate child window, plus unrelated windows that must not be
// taken for them. Options: --layer <layout> --group <layout> (161, 82, 44, 28 or 116; default
// 161), --current <group 0-15> (default 0) and --drawing <file name> (titles the window
// "<file name> - jw_win" as Jw_cad does; default "無題", a drawing never saved), and --stretch
// <percent> (50 to 400; default 100) to draw the toolbars as Windows shows a program it scales:
// every coordinate of the 100 % toolbar multiplied, and --layer-width <px> (100 to 800) to make
// the layer toolbar that wide at 100 % with its buttons where they are at 100 %, as another theme
// or a wider gripper does (stretched with the rest). The tests may retitle the window later with WM_SETTEXT. Exits with 2 on a
// bad command line.
//
// "Jw_cad 10" mode, with --scale <100, 125, 150, 175 or 200>: the bars are built as Jw_cad 10
// builds them (jw_toolbars.h), with a one-pixel border around their client area, and the current
// group's cell pushed in. Then --float-group 1 puts the group bar in a small top-level window
// owned by the main window, and --group-caption name captions the group bar "レイヤグループ"
// instead of the current group's digit; --control <file> makes the group the file's first
// character names ("0" to "F") current, looked at every 20 ms (standin_control.h).
//
// Control messages from the tests: standin_control.h.
#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "standin/standin_control.h"
#include "standin/toolbar_grid.h"
#include "win32/window_base.h"

namespace {

const wchar_t kHexDigits[] = L"0123456789ABCDEF";

// Registered in this process under the common-controls class name, so other processes see
// "ToolbarWindow32" while the buttons sit exactly on Jw_cad's grid.
constexpr wchar_t kToolbarClass[] = L"ToolbarWindow32";
constexpr wchar_t kDockClass[] = L"StandInDockBar";
constexpr wchar_t kMainClass[] = L"JwStandIn";
constexpr wchar_t kMiniFrameClass[] = L"StandInMiniFrame";

// Jw_cad 10's control IDs.
constexpr int kLayerBarId = 0x8056, kGroupBarId = 0x8058;
constexpr int kCellId = 0x810e, kLayerZeroId = 0x805a, kGroupNarrowId = 0x805c;

enum class ToolbarKind { Layer, Group, Other };

WNDPROC buttonProc = nullptr;
// BM_GETSTATE sent to the cells by other programs, as handled so far.
LONG questionsAnswered = 0;

// Not a WindowBase: the common-controls library may already have registered its own
// "ToolbarWindow32" in this process, and only a class registered for this module unconditionally
// takes precedence over it.
class Toolbar final {
public:
    // `cell` {0, 0}: drawn buttons on the older fixed grid, stretched by `stretch` percent;
    // otherwise Jw_cad 10's cell windows.
    Toolbar(ToolbarKind kind, int layout, int current, SIZE cell = {0, 0}, bool digitCaption = true, int stretch = 100)
        : kind_(kind), layout_(layout), current_(current), cell_(cell), digitCaption_(digitCaption), stretch_(stretch) {}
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
        if (cell_.cx == 0) {
            CreateWindowExW(0, kToolbarClass, caption, WS_CHILD | WS_VISIBLE, at.x, at.y, size.cx, size.cy, parent,
                            nullptr, instance, this);
            return;
        }
        // Jw_cad 10: the bar's client area holds the cells; a border lies around it.
        const SIZE client = jw10_grid::barSize(layout_, cell_);
        RECT outer{0, 0, client.cx, client.cy};
        AdjustWindowRectEx(&outer, WS_CHILD | WS_BORDER, FALSE, 0);
        const auto id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(kind_ == ToolbarKind::Layer ? kLayerBarId : kGroupBarId));
        CreateWindowExW(0, kToolbarClass, caption, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_CLIPCHILDREN, at.x, at.y,
                        outer.right - outer.left, outer.bottom - outer.top, parent, id, instance, this);
        createCells(instance);
    }

    // The bar's window size in Jw_cad 10 mode.
    static SIZE jw10WindowSize(int layout, SIZE cell) {
        const SIZE client = jw10_grid::barSize(layout, cell);
        RECT outer{0, 0, client.cx, client.cy};
        AdjustWindowRectEx(&outer, WS_CHILD | WS_BORDER, FALSE, 0);
        return {outer.right - outer.left, outer.bottom - outer.top};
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

    HWND addButton(HINSTANCE instance, const wchar_t* text, DWORD style, int id, RECT r) {
        return CreateWindowExW(0, L"BUTTON", text, WS_CHILD | style, r.left, r.top, r.right - r.left,
                               r.bottom - r.top, hwnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance,
                               nullptr);
    }

    // In Jw_cad 10's order: the cells 0 to F, "ALL", the second button, and a hidden extra cell.
    void createCells(HINSTANCE instance) {
        for (int index = 0; index < 16; ++index)
            cells_.push_back(addButton(instance, L"", WS_VISIBLE | BS_OWNERDRAW, kCellId,
                                       jw10_grid::slotRect(layout_, cell_, index)));
        addButton(instance, L"ALL", WS_VISIBLE | BS_PUSHBUTTON, kCellId, jw10_grid::slotRect(layout_, cell_, 16));
        const bool layer = kind_ == ToolbarKind::Layer;
        addButton(instance, layer ? L"0" : L"><", WS_VISIBLE | BS_PUSHBUTTON, layer ? kLayerZeroId : kGroupNarrowId,
                  jw10_grid::slotRect(layout_, cell_, 17));
        addButton(instance, L"", BS_OWNERDRAW, 0, jw10_grid::slotRect(layout_, cell_, 0));
        SendMessageW(cells_[current_], BM_SETSTATE, TRUE, 0);
        for (HWND cell : cells_)
            buttonProc = reinterpret_cast<WNDPROC>(
                SetWindowLongPtrW(cell, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&countingCellProc)));
    }

    // Counts the questions other programs send the cells (our own drawing asks them too).
    static LRESULT CALLBACK countingCellProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == BM_GETSTATE && InSendMessage()) ++questionsAnswered;
        return CallWindowProcW(buttonProc, window, message, wParam, lParam);
    }

    void drawCell(const DRAWITEMSTRUCT& item) {
        int index = 0;
        while (index < 16 && cells_[index] != item.hwndItem) ++index;
        if (index == 16) return;
        RECT r = item.rcItem;
        FillRect(item.hDC, &r, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
        const bool pushed = (SendMessageW(item.hwndItem, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0;
        DrawEdge(item.hDC, &r, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
        SetBkMode(item.hDC, TRANSPARENT);
        const wchar_t label[] = {kHexDigits[index], L'\0'};
        DrawTextW(item.hDC, label, 1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }

    // A cell clicked: Jw_cad pushes the new one in (the button let itself out on release).
    void cellClicked(HWND cell) {
        int index = 0;
        while (index < 16 && cells_[index] != cell) ++index;
        if (index == 16 || kind_ == ToolbarKind::Other) return;
        pushCell(index);
    }

public:
    // The group or layer made current another way (a key, a command): the cell pushed in and
    // drawn at once.
    void pushCell(int index) {
        if (cells_.empty() || index < 0 || index >= 16) return;
        SendMessageW(cells_[current_], BM_SETSTATE, FALSE, 0);
        current_ = index;
        SendMessageW(cells_[current_], BM_SETSTATE, TRUE, 0);
        if (kind_ == ToolbarKind::Group && digitCaption_) {
            const wchar_t caption[] = {kHexDigits[index], L'\0'};
            SetWindowTextW(hwnd(), caption);
        }
        UpdateWindow(hwnd());
    }

private:
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
        case WM_DRAWITEM: drawCell(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); return TRUE;
        case WM_COMMAND:
            if (HIWORD(wParam) == BN_CLICKED) cellClicked(reinterpret_cast<HWND>(lParam));
            return 0;
        case WM_PAINT: paint(); return 0;
        case WM_LBUTTONDOWN: click({static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))}); return 0;
        default: return DefWindowProcW(hwnd_, message, wParam, lParam);
        }
    }

    void click(POINT at) {
        if (kind_ == ToolbarKind::Other || !cells_.empty()) return;
        const int index = toolbar_grid::buttonAt(layout_, at, stretch_);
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
        } else if (cells_.empty()) {
            for (int index = 0; index < 16; ++index) {
                RECT r = toolbar_grid::buttonRect(layout_, index, stretch_);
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
    SIZE cell_;
    bool digitCaption_;
    int stretch_;
    std::vector<HWND> cells_;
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

// The small top-level window a floating bar sits in, owned by the main window.
class MiniFrame final : public WindowBase {
public:
    void create(HINSTANCE instance, HWND owner, POINT at, SIZE client) {
        registerClass(instance, kMiniFrameClass, 0, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
        constexpr DWORD style = WS_POPUP | WS_CAPTION | WS_CLIPCHILDREN;
        RECT outer{0, 0, client.cx, client.cy};
        AdjustWindowRectEx(&outer, style, FALSE, WS_EX_TOOLWINDOW);
        createWindow(WS_EX_TOOLWINDOW, kMiniFrameClass, L"レイヤグループ", style, at.x, at.y, outer.right - outer.left,
                     outer.bottom - outer.top, owner, instance);
    }
};

struct Options {
    int layerLayout = 161;
    int groupLayout = 161;
    int currentGroup = 0;
    std::wstring drawing = L"無題";
    int scale = 0;  // Jw_cad 10 mode when not 0
    int stretch = 100;  // percent, for the older toolbars
    int layerWidth = 0;  // px, an older layer toolbar of its 100 % height; 0 for its 100 % width
    bool floatGroup = false;
    bool digitCaption = true;
    std::wstring controlFile;  // names the group to make current, polled (standin_control.h)
};

class MainWindow final : public WindowBase {
public:
    void create(HINSTANCE instance, const Options& options) {
        const int layerLayout = options.layerLayout, groupLayout = options.groupLayout;
        const int currentGroup = options.currentGroup;
        const std::wstring& drawing = options.drawing;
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

        const SIZE cell = jw10_grid::cellSize(options.scale);
        const bool jw10 = options.scale != 0;
        // Jw_cad 10's and stretched tall one-column bars need the room down to the other dock.
        const int dockBottom = jw10 || options.stretch > 100 ? client.bottom - 60 : 420;
        toolbarDock_.create(instance, hwnd(), {0, 0, client.right, dockBottom});
        SIZE layerSize =
            jw10 ? Toolbar::jw10WindowSize(layerLayout, cell) : toolbar_grid::toolbarSize(layerLayout, options.stretch);
        if (options.layerWidth != 0) layerSize.cx = toolbar_grid::stretched(options.layerWidth, options.stretch);
        const SIZE groupSize =
            jw10 ? Toolbar::jw10WindowSize(groupLayout, cell) : toolbar_grid::toolbarSize(groupLayout, options.stretch);
        toolbars_.push_back(std::make_unique<Toolbar>(ToolbarKind::Layer, layerLayout, 0, cell, true, options.stretch));
        toolbars_.back()->create(instance, toolbarDock_.hwnd(), L"レイヤ", {10, 10}, layerSize);

        const wchar_t digit[] = {kHexDigits[currentGroup], L'\0'};
        const wchar_t* groupCaption = options.digitCaption ? digit : L"レイヤグループ";
        toolbars_.push_back(
            std::make_unique<Toolbar>(ToolbarKind::Group, groupLayout, currentGroup, cell, options.digitCaption, options.stretch));
        if (options.floatGroup) {
            // Below the dock, clear of the main window's toolbars, as a user drags it out.
            RECT frame;
            GetWindowRect(hwnd(), &frame);
            miniFrame_.create(instance, hwnd(), {frame.left + 200, frame.top + 500}, {groupSize.cx + 4, groupSize.cy + 4});
            toolbars_.back()->create(instance, miniFrame_.hwnd(), groupCaption, {2, 2}, groupSize);
        } else {
            toolbars_.back()->create(instance, toolbarDock_.hwnd(), groupCaption,
                                     {client.right - 10 - groupSize.cx, 10}, groupSize);
        }

        // Windows that look almost like the two toolbars and must be passed over.
        otherDock_.create(instance, hwnd(), {0, dockBottom, client.right, dockBottom + 60});
        addToolbar(instance, otherDock_, ToolbarKind::Other, 0, 0, L"作図", {10, 5}, {200, 26});
        addToolbar(instance, otherDock_, ToolbarKind::Other, 0, 0, L"10", {220, 5}, {400, 26});
        addToolbar(instance, otherDock_, ToolbarKind::Other, 0, 0, L"a", {630, 5}, {100, 119});
        CreateWindowExW(0, L"STATIC", L"レイヤ", WS_CHILD | WS_VISIBLE, 740, 5, 400, 26, otherDock_.hwnd(), nullptr,
                        instance, nullptr);

        ShowWindow(hwnd(), SW_SHOWNORMAL);
        UpdateWindow(hwnd());
        if (miniFrame_.hwnd()) ShowWindow(miniFrame_.hwnd(), SW_SHOWNOACTIVATE);
        controlFile_ = options.controlFile;
        if (!controlFile_.empty()) SetTimer(hwnd(), kControlTimer, kControlMs, nullptr);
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
        if (message == kStandInPauseMessage) {
            Sleep(static_cast<DWORD>(wParam));
            // What was sent meanwhile waits in the queue: handled now, and counted.
            const LONG before = questionsAnswered;
            MSG pending;
            PeekMessageW(&pending, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
            SetPropW(hwnd(), kStandInPauseQuestionsProperty,
                     reinterpret_cast<HANDLE>(static_cast<INT_PTR>(questionsAnswered - before + 1)));
            return 0;
        }
        if (message == WM_TIMER && wParam == kControlTimer) {
            readControlFile();
            return 0;
        }
        if (message == kStandInSlowMessage) {
            answerEvery15Ms(static_cast<DWORD>(wParam));
            return 0;
        }
        if (message == kStandInDialogMessage) {
            showDialogFor(static_cast<DWORD>(wParam));
            return 0;
        }
        return WindowBase::handleMessage(message, wParam, lParam);
    }

    // A modal dialog's life: the owner disabled, the dialog in front with a loop of its own.
    void showDialogFor(DWORD ms) {
        RECT client{};
        GetClientRect(hwnd(), &client);
        POINT at{client.right / 2 - 150, client.bottom / 2};
        ClientToScreen(hwnd(), &at);
        HWND dialog = CreateWindowExW(WS_EX_DLGMODALFRAME, L"#32770", L"線属性", WS_POPUP | WS_CAPTION | WS_VISIBLE,
                                      at.x, at.y, 300, 150, hwnd(), nullptr, GetModuleHandleW(nullptr), nullptr);
        if (!dialog) return;
        EnableWindow(hwnd(), FALSE);
        SetForegroundWindow(dialog);
        for (const DWORD start = GetTickCount(); GetTickCount() - start < ms;) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
            MSG pending;
            while (PeekMessageW(&pending, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&pending);
                DispatchMessageW(&pending);
            }
        }
        EnableWindow(hwnd(), TRUE);
        SetForegroundWindow(hwnd());
        DestroyWindow(dialog);
    }

    // Looks at its queue only every 15 ms, for `ms`: then handles what was sent to its windows
    // and one other message (a click's, a timer's).
    void answerEvery15Ms(DWORD ms) {
        SetPropW(hwnd(), kStandInSlowProperty, reinterpret_cast<HANDLE>(1));
        const DWORD start = GetTickCount();
        while (GetTickCount() - start < ms) {
            Sleep(15);
            MSG pending;
            PeekMessageW(&pending, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
            if (!PeekMessageW(&pending, nullptr, 0, 0, PM_REMOVE)) continue;
            if (pending.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(pending.wParam));
                break;
            }
            // No slowing down or pause within this one.
            if (pending.message == kStandInSlowMessage || pending.message == kStandInPauseMessage) continue;
            TranslateMessage(&pending);
            DispatchMessageW(&pending);
        }
        RemovePropW(hwnd(), kStandInSlowProperty);
    }

    // The group the control file names, made current and drawn like a key's change; then the
    // property says which group is drawn.
    void readControlFile() {
        HANDLE file = CreateFileW(controlFile_.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE) return;
        char digit = 0;
        DWORD read = 0;
        ReadFile(file, &digit, 1, &read, nullptr);
        CloseHandle(file);
        const wchar_t* found = read == 1 ? std::wcschr(kHexDigits, static_cast<wchar_t>(digit)) : nullptr;
        if (found == nullptr || *found == L'\0') return;
        const int group = static_cast<int>(found - kHexDigits);
        if (GetPropW(hwnd(), kStandInDrawnGroupProperty) == reinterpret_cast<HANDLE>(static_cast<INT_PTR>(group + 1)))
            return;
        toolbars_[1]->pushCell(group);
        SetPropW(hwnd(), kStandInDrawnGroupProperty, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(group + 1)));
    }

    static constexpr UINT_PTR kControlTimer = 1;
    static constexpr UINT kControlMs = 20;
    std::wstring controlFile_;
    DockBar toolbarDock_, otherDock_;
    MiniFrame miniFrame_;
    std::vector<std::unique_ptr<Toolbar>> toolbars_;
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
        if (words[i] == L"--control") {
            options.controlFile = words[i + 1];
            continue;
        }
        if (words[i] == L"--group-caption" && (words[i + 1] == L"digit" || words[i + 1] == L"name")) {
            options.digitCaption = words[i + 1] == L"digit";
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
        } else if (words[i] == L"--scale" && jw10_grid::cellSize(value).cx != 0) {
            options.scale = value;
        } else if (words[i] == L"--stretch" && value >= 50 && value <= 400) {
            options.stretch = value;
        } else if (words[i] == L"--layer-width" && value >= 100 && value <= 800) {
            options.layerWidth = value;
        } else if (words[i] == L"--float-group" && (value == 0 || value == 1)) {
            options.floatGroup = value == 1;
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
    // Jw_cad 10 needs a Jw_cad 10 layout for its bars, and only it floats its group bar or names it.
    if (options.scale == 0 && (options.floatGroup || !options.digitCaption)) return 2;
    // Jw_cad 10's bars are sized by their cells, never stretched, nor made wider.
    if (options.scale != 0 && (options.stretch != 100 || options.layerWidth != 0)) return 2;
    MainWindow main;
    main.create(instance, options);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
