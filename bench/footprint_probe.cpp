// Drives and watches zapito.exe and the Jw_cad stand-in from inside the Wine session for the
// footprint benchmark and the soak run (scripts in this folder). One command per run:
//   front-standin              bring the stand-in to the front
//   cursor away|layer N|group N put the cursor off the toolbars or on a button
//   hold-front SECONDS         keep a window of this program in front for that long
//   latency COUNT SEED [beside] hovers at random moments; prints each hover-to-visible time in ms.
//                              Each hover starts off the toolbars, or with "beside" from a rest
//                              just below the target's toolbar, as a hand brings the cursor there
//   sweep SECONDS              moves the cursor to and fro along the layer toolbar for that long
//   hovers COUNT               quick hovers from button to button, each a new name
//   moves COUNT SEED           COUNT rounds of the three moves a reader makes from a rest: onto the
//                              next button once the popup has gone ("next"), from 200 px below a bar
//                              in one jump ("jump"), along a 200 ms path from the drawing ("path");
//                              prints each as "kind ms"
//   wander MS                  moves the cursor over the drawing area, a step every 20 ms
//   drawing SECONDS            moves the cursor over the drawing area far from the bars, a step
//                              every 10 ms, as a hand drawing
//   tremble SECONDS            moves the cursor to and fro by a pixel on a layer button, a step
//                              every 10 ms: moves that reach zapito but never another button
//   switch-jumps COUNT SEED    COUNT rounds of one jump from a rest 200 px below a layer button
//                              onto it: once with the stand-in in front all along ("still"), once
//                              right after a window of this program was in front for 0.8 s
//                              ("switch"); prints each as "kind ms"
//   hops COUNT SEED            from button to button while the popup is up, COUNT hops; prints
//                              the ms from each hop until the popup shows the new name
//   source                     the source of cursor moves zapito's window report names
//   wakes                      how often zapito has woken its user-interface thread so far
//   gui                        zapito's GDI and user object counts, handle count, and whether it answers
//   soak SECONDS SEED STANDIN  random hovers, foreground switches, group clicks and stand-in
//                              restarts in other layouts; then checks that the popup still appears
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "e2e/desktop.h"
#include "standin/toolbar_grid.h"
#include "support/clipboard_text.h"
#include "win32/shell/menu_ids.h"
#include "win32/shell/wake_count.h"

namespace {

const wchar_t kHexDigits[] = L"0123456789ABCDEF";

// With "told" among the arguments, every move is also told as Windows tells it (a WinEvent for
// the cursor), which Wine 8 does not do itself.
bool tellMoves = false;

bool moveCursor(POINT at) {
    const bool moved = SetCursorPos(at.x, at.y) != FALSE;
    if (tellMoves) NotifyWinEvent(EVENT_OBJECT_LOCATIONCHANGE, GetDesktopWindow(), OBJID_CURSOR, CHILDID_SELF);
    return moved;
}
const COLORREF kBorder = RGB(0x00, 0x00, 0xFF);  // what bench/footprint.sh writes into setting.ini

struct Target {
    bool group = false;
    int index = 0;
};

HWND standIn() { return FindWindowW(L"JwStandIn", nullptr); }

HWND toolbar(bool group) {
    HWND main = standIn();
    if (!main) return nullptr;
    if (!group) return findDescendant(main, L"ToolbarWindow32", L"レイヤ");
    // The group toolbar's caption is the active group's digit.
    for (const wchar_t* digit = kHexDigits; *digit; ++digit)
        if (HWND bar = findDescendant(main, L"ToolbarWindow32", std::wstring(1, *digit).c_str())) return bar;
    return nullptr;
}

// The layout whose designed size the toolbar has.
int layoutOf(HWND bar) {
    RECT r{};
    GetWindowRect(bar, &r);
    for (int layout : toolbar_grid::kLayouts) {
        const SIZE size = toolbar_grid::toolbarSize(layout);
        if (size.cx == r.right - r.left && size.cy == r.bottom - r.top) return layout;
    }
    return 161;
}

POINT buttonPoint(Target target) {
    HWND bar = toolbar(target.group);
    RECT r{};
    GetWindowRect(bar, &r);
    const POINT inBar = toolbar_grid::buttonCentre(layoutOf(bar), target.index);
    return {r.left + inBar.x, r.top + inBar.y};
}

POINT awayPoint() {
    HWND main = standIn();
    RECT client{};
    GetClientRect(main, &client);
    POINT point{client.right / 2, client.bottom - 60};
    ClientToScreen(main, &point);
    return point;
}

bool bringToFront(HWND window) {
    for (int attempt = 0; attempt < 250; ++attempt) {
        if (GetForegroundWindow() == window) return true;
        SetForegroundWindow(window);
        pumpFor(20);
    }
    return GetForegroundWindow() == window;
}

HWND zapitoMain() { return FindWindowW(L"TfmMain", nullptr); }

// Visible on the screen; with `drawn`, also with its border on the screen: what a user would call shown.
bool popupShown(bool drawn = true) {
    static const DWORD zapito = [] {
        DWORD processId = 0;
        GetWindowThreadProcessId(zapitoMain(), &processId);
        return processId;
    }();
    const std::optional<PopupView> view = viewPopup(zapito);
    if (!view || !showsOnScreen(*view)) return false;
    return !drawn || screenPixel(view->rect.left, view->rect.top) == kBorder;
}

double nowMs() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Waits until the popup's state is `shown`; the time it took in ms, or -1 after the timeout.
double waitForPopup(bool shown, DWORD timeoutMs) {
    const double start = nowMs();
    if (!waitUntil([&] { return popupShown() == shown; }, timeoutMs)) return -1;
    return nowMs() - start;
}

// A different button than last time (group 0 and layer 0 share a key, so group 0 is left out).
Target nextTarget(std::mt19937& random, Target last) {
    for (;;) {
        Target t{random() % 2 == 1, static_cast<int>(random() % 16)};
        if (t.group && t.index == 0) continue;
        if (t.group != last.group || t.index != last.index) return t;
    }
}

// Just below the toolbar of the target, level with it: off the buttons, next to the toolbar.
POINT besidePoint(Target target) {
    RECT r{};
    GetWindowRect(toolbar(target.group), &r);
    return {buttonPoint(target).x, r.bottom + 8};
}

int latency(int count, unsigned seed, bool beside) {
    std::mt19937 random(seed);
    if (!bringToFront(standIn())) {
        std::puts("error: the stand-in does not come to the front");
        return 1;
    }
    Target last{false, -1};
    int failures = 0;
    for (int i = 0; i < count; ++i) {
        const Target next = nextTarget(random, last);
        const POINT from = beside ? besidePoint(next) : awayPoint();
        moveCursor(from);
        if (waitForPopup(false, 5000) < 0) std::puts("note: the previous popup did not go within 5 s");
        Sleep(random() % 700);  // a random moment in the poll's cycle
        last = next;
        const POINT at = buttonPoint(last);
        moveCursor(at);
        const double start = nowMs();
        double visibleMs = -1;
        double ms = -1;
        while (nowMs() - start < 3000) {
            if (visibleMs < 0 && popupShown(false)) visibleMs = nowMs() - start;
            if (popupShown()) {
                ms = nowMs() - start;
                break;
            }
            Sleep(1);
        }
        if (ms < 0) ++failures;
        // The drawn time counts; the window's own showing is given for comparison.
        std::printf("%.1f %.1f\n", ms, visibleMs);
        std::fflush(stdout);
    }
    return failures == 0 ? 0 : 1;
}

// The three moves from a rest, COUNT times each, with a random moment of the poll's cycle before each.
int moves(int count, unsigned seed) {
    std::mt19937 random(seed);
    if (!bringToFront(standIn())) return 1;
    int failures = 0;
    auto measure = [&](const char* kind) {
        const double start = nowMs();
        const double ms = waitForPopup(true, 3000) < 0 ? -1 : nowMs() - start;
        if (ms < 0) ++failures;
        std::printf("%s %.1f\n", kind, ms);
        std::fflush(stdout);
        waitForPopup(false, 5000);
    };
    for (int i = 0; i < count; ++i) {
        const int layer = 1 + static_cast<int>(random() % 14);
        // Onto the next button once the popup has gone.
        moveCursor(buttonPoint({false, layer}));
        waitForPopup(true, 3000);
        waitForPopup(false, 5000);
        Sleep(200 + random() % 500);
        moveCursor(buttonPoint({false, layer + 1}));
        measure("next");
        // From 200 px below a bar, in one jump.
        const POINT target = buttonPoint({true, 1 + static_cast<int>(random() % 15)});
        moveCursor({target.x, target.y + 200});
        Sleep(200 + random() % 500);
        moveCursor(target);
        measure("jump");
        // Along a 200 ms path from the drawing area.
        const POINT from = awayPoint(), to = buttonPoint({false, static_cast<int>(random() % 16)});
        moveCursor(from);
        Sleep(200 + random() % 500);
        for (int step = 1; step <= 20; ++step) {
            moveCursor({from.x + (to.x - from.x) * step / 20, from.y + (to.y - from.y) * step / 20});
            if (step < 20) Sleep(10);
        }
        measure("path");
    }
    return failures == 0 ? 0 : 1;
}

int wander(int ms) {
    if (!bringToFront(standIn())) return 1;
    const POINT centre = awayPoint();
    const DWORD start = GetTickCount();
    for (int i = 0; GetTickCount() - start < static_cast<DWORD>(ms); ++i) {
        moveCursor({centre.x + (i % 40) * 3, centre.y - i % 7});
        pumpFor(20);
    }
    return 0;
}

// The last line of the window report, which zapito's tray command puts on the clipboard.
int source() {
    HWND main = zapitoMain();
    if (!main) return 1;
    // An earlier report still on the clipboard would answer for this one.
    emptyClipboard();
    PostMessageW(main, WM_COMMAND, MenuId::pmJwReport, 0);
    const std::wstring key = L"tracking source=";
    std::optional<std::wstring> text;
    if (!waitUntil(
            [&] {
                text = clipboardText();
                return text && text->find(key) != std::wstring::npos;
            },
            5000)) {
        std::puts("unknown");
        return 1;
    }
    const std::size_t at = text->find(key) + key.size();
    std::printf("%ls\n", text->substr(at, text->find_first_of(L"\r\n", at) - at).c_str());
    return 0;
}

int hovers(int count) {
    if (!bringToFront(standIn())) return 1;
    for (int i = 0; i < count; ++i) {
        const POINT at = buttonPoint({i % 2 == 1, 1 + i % 15});
        moveCursor(at);
        Sleep(260);  // one poll each, so every hover brings a new name
    }
    return 0;
}

// A reading sweep: 2 px every 10 ms along the layer toolbar's buttons and back.
int sweep(int seconds) {
    if (!bringToFront(standIn())) return 1;
    const POINT first = buttonPoint({false, 0}), last = buttonPoint({false, 15});
    const DWORD end = GetTickCount() + static_cast<DWORD>(seconds) * 1000;
    int x = first.x, step = 2;
    while (GetTickCount() < end) {
        moveCursor({x, first.y});
        Sleep(10);
        if (x + step > last.x || x + step < first.x) step = -step;
        x += step;
    }
    return 0;
}

LRESULT CALLBACK plainWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND ownWindow() {
    static HWND window = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = plainWindow;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = L"FootprintProbe";
        RegisterClassW(&wc);
        HWND w = CreateWindowExW(0, L"FootprintProbe", L"another program", WS_OVERLAPPEDWINDOW, 100, 100, 500, 400,
                                 nullptr, nullptr, wc.hInstance, nullptr);
        ShowWindow(w, SW_SHOWNORMAL);
        return w;
    }();
    return window;
}

// A hand drawing: far from the bars, a move every 10 ms.
int drawing(int seconds) {
    if (!bringToFront(standIn())) return 1;
    const POINT centre = awayPoint();
    const DWORD end = GetTickCount() + static_cast<DWORD>(seconds) * 1000;
    for (int i = 0; GetTickCount() < end; ++i) {
        moveCursor({centre.x - 120 + (i % 80) * 3, centre.y - 40 + (i / 80) % 30});
        Sleep(10);
    }
    return 0;
}

int tremble(int seconds) {
    if (!bringToFront(standIn())) return 1;
    const POINT at = buttonPoint({false, 5});
    const DWORD end = GetTickCount() + static_cast<DWORD>(seconds) * 1000;
    for (int i = 0; GetTickCount() < end; ++i) {
        moveCursor({at.x + i % 2, at.y});
        Sleep(10);
    }
    return 0;
}

int switchJumps(int count, unsigned seed) {
    std::mt19937 random(seed);
    if (!bringToFront(standIn())) return 1;
    int failures = 0;
    for (int i = 0; i < count; ++i) {
        for (const bool switched : {false, true}) {
            const POINT at = buttonPoint({false, 1 + static_cast<int>(random() % 14)});
            moveCursor({at.x, at.y + 200});
            waitForPopup(false, 5000);
            if (switched) {
                if (!bringToFront(ownWindow())) return 1;
                pumpFor(800);
                if (!bringToFront(standIn())) return 1;
            } else {
                pumpFor(800);
            }
            pumpFor(50 + random() % 250);  // at rest, at some moment of the poll's cycle
            moveCursor(at);
            const double start = nowMs();
            const double ms = waitForPopup(true, 3000) < 0 ? -1 : nowMs() - start;
            if (ms < 0) ++failures;
            std::printf("%s %.1f\n", switched ? "switch" : "still", ms);
            std::fflush(stdout);
            waitForPopup(false, 5000);
        }
    }
    return failures == 0 ? 0 : 1;
}

std::wstring popupTitle() {
    DWORD zapito = 0;
    GetWindowThreadProcessId(zapitoMain(), &zapito);
    const std::optional<PopupView> view = viewPopup(zapito);
    return view ? view->title : L"";
}

int hops(int count, unsigned seed) {
    std::mt19937 random(seed);
    if (!bringToFront(standIn())) return 1;
    int at = 0, failures = 0;
    moveCursor(buttonPoint({false, at}));
    waitForPopup(true, 3000);
    for (int i = 0; i < count; ++i) {
        Sleep(30 + random() % 120);  // the popup is up: the bench shows it 300 ms
        const std::wstring before = popupTitle();
        int next;
        do next = static_cast<int>(random() % 16);
        while (next == at);
        at = next;
        moveCursor(buttonPoint({false, at}));
        const double start = nowMs();
        const bool shown = waitUntil([&] { return popupShown() && popupTitle() != before; }, 3000);
        if (!shown) ++failures;
        std::printf("%.1f\n", shown ? nowMs() - start : -1.0);
        std::fflush(stdout);
        // Shown, and up a moment before the next hop.
    }
    return failures == 0 ? 0 : 1;
}

int holdFront(int seconds) {
    if (!bringToFront(ownWindow())) {
        std::puts("error: cannot bring a window to the front");
        return 1;
    }
    pumpFor(static_cast<DWORD>(seconds) * 1000);
    return 0;
}

int wakes() {
    HWND main = zapitoMain();
    DWORD_PTR count = 0;
    if (!main || !SendMessageTimeoutW(main, RegisterWindowMessageW(kWakeCountMessage), 0, 0, SMTO_ABORTIFHUNG, 5000,
                                      &count))
        return 1;
    std::printf("%lu\n", static_cast<unsigned long>(count));
    return 0;
}

int gui() {
    HWND main = zapitoMain();
    if (!main) {
        std::puts("error: zapito is not running");
        return 1;
    }
    DWORD processId = 0;
    GetWindowThreadProcessId(main, &processId);
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, processId);
    DWORD handles = 0;
    GetProcessHandleCount(process, &handles);
    DWORD_PTR result = 0;
    const bool answers = SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &result) != 0;
    std::printf("gdi=%lu user=%lu handles=%lu answers=%s\n", GetGuiResources(process, GR_GDIOBJECTS),
                GetGuiResources(process, GR_USEROBJECTS), handles, answers ? "yes" : "no");
    CloseHandle(process);
    return answers ? 0 : 1;
}

// Ends the running stand-in and starts another in random layouts.
bool restartStandIn(std::mt19937& random, const std::wstring& exe) {
    if (HWND main = standIn()) {
        DWORD processId = 0;
        GetWindowThreadProcessId(main, &processId);
        if (HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, processId)) {
            TerminateProcess(process, 0);
            WaitForSingleObject(process, 5000);
            CloseHandle(process);
        }
    }
    const int layer = toolbar_grid::kLayouts[random() % 5], group = toolbar_grid::kLayouts[random() % 5];
    std::wstring commandLine = L"\"" + exe + L"\" --layer " + std::to_wstring(layer) + L" --group " +
                               std::to_wstring(group) + L" --current " + std::to_wstring(random() % 16);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &info))
        return false;
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    for (int i = 0; i < 500 && !(standIn() && toolbar(false) && toolbar(true)); ++i) pumpFor(20);
    return bringToFront(standIn());
}

int soak(int seconds, unsigned seed, const std::wstring& standInExe) {
    std::mt19937 random(seed);
    if (!bringToFront(standIn())) return 1;
    const DWORD end = GetTickCount() + static_cast<DWORD>(seconds) * 1000;
    Target last{false, -1};
    long actions[5] = {};
    while (GetTickCount() < end) {
        const unsigned roll = random() % 100;
        if (roll < 65) {
            last = nextTarget(random, last);
            const POINT at = buttonPoint(last);
            moveCursor(at);
            pumpFor(150 + random() % 750);
            ++actions[0];
        } else if (roll < 75) {
            const POINT away = awayPoint();
            moveCursor(away);
            pumpFor(100 + random() % 1500);
            ++actions[1];
        } else if (roll < 87) {
            bringToFront(ownWindow());
            pumpFor(300 + random() % 1500);
            bringToFront(standIn());
            ++actions[2];
        } else if (roll < 97) {
            clickAt(buttonPoint({true, static_cast<int>(random() % 16)}));
            pumpFor(300);
            ++actions[3];
        } else {
            if (!restartStandIn(random, standInExe)) {
                std::puts("error: the stand-in did not restart");
                return 1;
            }
            ++actions[4];
        }
    }
    std::printf("hovers=%ld away=%ld foreground-switches=%ld group-clicks=%ld layout-changes=%ld\n", actions[0],
                actions[1], actions[2], actions[3], actions[4]);
    // The popup still appears: off the toolbars, then onto a button other than the last.
    const POINT away = awayPoint();
    moveCursor(away);
    waitForPopup(false, 5000);
    const POINT at = buttonPoint(nextTarget(random, last));
    moveCursor(at);
    const double ms = waitForPopup(true, 3000);
    std::printf("popup-appears=%s (%.1f ms)\n", ms >= 0 ? "yes" : "no", ms);
    return ms >= 0 ? 0 : 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const std::vector<std::wstring> args(argv + 1, argv + argc);
    auto number = [&](std::size_t i) { return i < args.size() ? std::wcstol(args[i].c_str(), nullptr, 10) : 0L; };
    const std::wstring command = args.empty() ? L"" : args[0];
    tellMoves = std::find(args.begin(), args.end(), L"told") != args.end();
    if (command == L"moves") return moves(static_cast<int>(number(1)), static_cast<unsigned>(number(2)));
    if (command == L"wander") return wander(static_cast<int>(number(1)));
    if (command == L"drawing") return drawing(static_cast<int>(number(1)));
    if (command == L"tremble") return tremble(static_cast<int>(number(1)));
    if (command == L"switch-jumps") return switchJumps(static_cast<int>(number(1)), static_cast<unsigned>(number(2)));
    if (command == L"hops") return hops(static_cast<int>(number(1)), static_cast<unsigned>(number(2)));
    if (command == L"source") return source();
    if (command == L"front-standin") return bringToFront(standIn()) ? 0 : 1;
    if (command == L"cursor") {
        const POINT at = args.size() > 1 && args[1] == L"away"
                             ? awayPoint()
                             : buttonPoint({args.size() > 1 && args[1] == L"group", static_cast<int>(number(2))});
        return moveCursor(at) ? 0 : 1;
    }
    if (command == L"hold-front") return holdFront(static_cast<int>(number(1)));
    if (command == L"latency")
        return latency(static_cast<int>(number(1)), static_cast<unsigned>(number(2)),
                       args.size() > 3 && args[3] == L"beside");
    if (command == L"sweep") return sweep(static_cast<int>(number(1)));
    if (command == L"hovers") return hovers(static_cast<int>(number(1)));
    if (command == L"gui") return gui();
    if (command == L"wakes") return wakes();
    if (command == L"soak" && args.size() > 3)
        return soak(static_cast<int>(number(1)), static_cast<unsigned>(number(2)), args[3]);
    std::fputs("usage: footprint_probe front-standin | cursor away|layer N|group N | hold-front S |"
               " latency N SEED [beside] | moves N SEED | wander MS | drawing S | tremble S | switch-jumps N SEED | hops N SEED |"
               " source | sweep S | hovers N | gui | wakes |"
               " soak S SEED STANDIN_EXE  (any of them with \"told\")\n",
               stderr);
    return 2;
}
