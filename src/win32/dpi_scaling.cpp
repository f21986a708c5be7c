#include "win32/dpi_scaling.h"

#include <commctrl.h>
#include <shellscalingapi.h>

#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/mul_div.h"
#include "win32/newer_function.h"

namespace {

// Windows 10 1607.
using GetDpiForSystemFunction = UINT WINAPI();
using GetDpiForWindowFunction = UINT WINAPI(HWND);
using GetSystemMetricsForDpiFunction = int WINAPI(int, UINT);
using SystemParametersInfoForDpiFunction = BOOL WINAPI(UINT, UINT, PVOID, UINT, UINT);
using AdjustWindowRectExForDpiFunction = BOOL WINAPI(LPRECT, DWORD, BOOL, DWORD, UINT);
using GetThreadDpiAwarenessContextFunction = DPI_AWARENESS_CONTEXT WINAPI();
using AreDpiAwarenessContextsEqualFunction = BOOL WINAPI(DPI_AWARENESS_CONTEXT, DPI_AWARENESS_CONTEXT);
using GetWindowDpiAwarenessContextFunction = DPI_AWARENESS_CONTEXT WINAPI(HWND);
using GetAwarenessFromDpiAwarenessContextFunction = DPI_AWARENESS WINAPI(DPI_AWARENESS_CONTEXT);
// Windows 10 1803.
using GetSystemDpiForProcessFunction = UINT WINAPI(HANDLE);
// Windows 8.1.
using GetDpiForMonitorFunction = HRESULT WINAPI(HMONITOR, MONITOR_DPI_TYPE, UINT*, UINT*);
using GetProcessDpiAwarenessFunction = HRESULT WINAPI(HANDLE, PROCESS_DPI_AWARENESS*);

// A pointer may be null on a Windows without that function, so each is tested before it is called.
// Looking them up at run time keeps the program from importing names that would stop it loading on
// an older system.
struct NewerFunctions {
    GetDpiForSystemFunction* dpiForSystem = newerFunction<GetDpiForSystemFunction>(L"user32.dll", "GetDpiForSystem");
    GetDpiForWindowFunction* dpiForWindow = newerFunction<GetDpiForWindowFunction>(L"user32.dll", "GetDpiForWindow");
    GetSystemMetricsForDpiFunction* metricsForDpi =
        newerFunction<GetSystemMetricsForDpiFunction>(L"user32.dll", "GetSystemMetricsForDpi");
    SystemParametersInfoForDpiFunction* parametersForDpi =
        newerFunction<SystemParametersInfoForDpiFunction>(L"user32.dll", "SystemParametersInfoForDpi");
    AdjustWindowRectExForDpiFunction* adjustForDpi =
        newerFunction<AdjustWindowRectExForDpiFunction>(L"user32.dll", "AdjustWindowRectExForDpi");
    GetThreadDpiAwarenessContextFunction* threadAwareness =
        newerFunction<GetThreadDpiAwarenessContextFunction>(L"user32.dll", "GetThreadDpiAwarenessContext");
    AreDpiAwarenessContextsEqualFunction* sameAwareness =
        newerFunction<AreDpiAwarenessContextsEqualFunction>(L"user32.dll", "AreDpiAwarenessContextsEqual");
    GetWindowDpiAwarenessContextFunction* windowAwareness =
        newerFunction<GetWindowDpiAwarenessContextFunction>(L"user32.dll", "GetWindowDpiAwarenessContext");
    GetAwarenessFromDpiAwarenessContextFunction* awarenessOfContext =
        newerFunction<GetAwarenessFromDpiAwarenessContextFunction>(L"user32.dll",
                                                                   "GetAwarenessFromDpiAwarenessContext");
    GetSystemDpiForProcessFunction* systemDpiForProcess =
        newerFunction<GetSystemDpiForProcessFunction>(L"user32.dll", "GetSystemDpiForProcess");
    GetDpiForMonitorFunction* dpiForMonitor = newerFunction<GetDpiForMonitorFunction>(L"shcore.dll", "GetDpiForMonitor");
    GetProcessDpiAwarenessFunction* processAwareness =
        newerFunction<GetProcessDpiAwarenessFunction>(L"shcore.dll", "GetProcessDpiAwareness");
};

// The lookup runs on the first call and the result stays unchanged for the rest of the run.
const NewerFunctions& newer() {
    static const NewerFunctions functions;
    return functions;
}

// An exception must not unwind through EnumChildWindows: it ends the walk and is thrown again
// once the system has returned.
struct Descendants {
    std::vector<HWND> list;
    std::exception_ptr error;
};

BOOL CALLBACK addDescendant(HWND child, LPARAM param) {
    auto& found = *reinterpret_cast<Descendants*>(param);
    try {
        found.list.push_back(child);
        return TRUE;
    } catch (...) {
        found.error = std::current_exception();
        return FALSE;
    }
}

std::vector<HWND> descendants(HWND parent) {
    Descendants found;
    EnumChildWindows(parent, &addDescendant, reinterpret_cast<LPARAM>(&found));
    if (found.error) std::rethrow_exception(found.error);
    return std::move(found.list);
}

bool isClass(HWND window, const wchar_t* className) {
    wchar_t name[32]{};
    GetClassNameW(window, name, 32);
    // Class names are compared without regard to case, as Windows itself does. A name longer than
    // 31 characters is cut by the buffer and so cannot match the short standard names used here.
    return lstrcmpiW(name, className) == 0;
}

bool isComboBox(HWND window) { return isClass(window, WC_COMBOBOXW); }

// The room a control needs beside its text: a label's two pixels, a check box's box and gap.
std::optional<int> roomBesideText(HWND window, int dpi) {
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    if (isClass(window, WC_STATICW)) {
        const LONG type = style & SS_TYPEMASK;
        if (type == SS_LEFT || type == SS_LEFTNOWORDWRAP) return scaled(2, dpi);
        // Centred, right-aligned and picture labels give no room, which makes widenToFitTexts()
        // leave them alone.
        return std::nullopt;
    }
    if (isClass(window, WC_BUTTONW)) {
        const LONG type = style & BS_TYPEMASK;
        if (type == BS_AUTOCHECKBOX || type == BS_CHECKBOX || type == BS_AUTORADIOBUTTON || type == BS_RADIOBUTTON)
            return metricForDpi(SM_CXMENUCHECK, dpi) + scaled(8, dpi);
    }
    // Other classes, and buttons such as push buttons and group boxes, also keep their width.
    return std::nullopt;
}

}  // namespace

namespace olderWindows {

int systemDpi() {
    WindowDc screen(nullptr);
    const int dpi = screen.get() ? GetDeviceCaps(screen.get(), LOGPIXELSY) : 0;
    // The result is used as a divisor by the functions below, so it must never be zero.
    return dpi > 0 ? dpi : 96;
}

int metricForDpi(int index, int dpi) { return mulDiv(GetSystemMetrics(index), dpi, systemDpi()); }

// The DPI goes unused because the older call knows only the system's frame sizes. FALSE means the
// window has no menu bar.
void adjustWindowRectForDpi(RECT& rect, DWORD style, DWORD exStyle, int) {
    AdjustWindowRectEx(&rect, style, FALSE, exStyle);
}

LOGFONTW messageLogFont(int dpi) {
    // The system's, taken as meant for the system DPI.
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    metrics.lfMessageFont.lfHeight = mulDiv(metrics.lfMessageFont.lfHeight, dpi, systemDpi());
    return metrics.lfMessageFont;
}

}  // namespace olderWindows

int systemDpi() {
    // A missing function and an answer of zero both lead to the older way.
    if (auto* forSystem = newer().dpiForSystem)
        if (const UINT dpi = forSystem()) return static_cast<int>(dpi);
    return olderWindows::systemDpi();
}

// Tries the window's own DPI, then that of the nearest monitor, then the system's. A null window
// gets the system DPI at once, and GetDpiForWindow gives zero for an invalid one, which moves on
// to the monitor.
int windowDpi(HWND window) {
    if (!window) return systemDpi();
    if (auto* forWindow = newer().dpiForWindow)
        if (const UINT dpi = forWindow(window)) return static_cast<int>(dpi);
    return monitorDpi(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST));
}

int monitorDpi(HMONITOR monitor) {
    UINT dpiX = 0, dpiY = 0;
    // The effective DPI includes the user's display scaling, unlike the raw DPI of the panel. A
    // null monitor or a failed call falls through to the system DPI.
    if (auto* forMonitor = newer().dpiForMonitor; forMonitor && monitor)
        if (SUCCEEDED(forMonitor(monitor, MDT_EFFECTIVE_DPI, &dpiX, &dpiY)) && dpiY > 0) return static_cast<int>(dpiY);
    return systemDpi();
}

// Gives the metric in pixels at `dpi`, whatever the system DPI is.
int metricForDpi(int index, int dpi) {
    if (auto* forDpi = newer().metricsForDpi) return forDpi(index, static_cast<UINT>(dpi));
    return olderWindows::metricForDpi(index, dpi);
}

namespace {

// Windows scales the frames of this thread's windows: with per-monitor v2 awareness only. Windows
// 10 1607 has the calls for a given DPI but gives this program per-monitor v1, whose frames stay
// at the system DPI.
bool framesFollowDpi() {
    const NewerFunctions& functions = newer();
    // Awareness contexts are opaque handles whose values may differ for the same awareness, so
    // they are compared by the system's function and not with ==.
    return functions.threadAwareness && functions.sameAwareness &&
           functions.sameAwareness(functions.threadAwareness(), DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
}

}  // namespace

void adjustWindowRectForDpi(RECT& rect, DWORD style, DWORD exStyle, int dpi) {
    // The newer call is used only if the frames really have that DPI; otherwise the computed frame
    // would differ from the one Windows draws. A failed call also takes the older way.
    if (auto* forDpi = newer().adjustForDpi;
        forDpi && framesFollowDpi() && forDpi(&rect, style, FALSE, exStyle, static_cast<UINT>(dpi)))
        return;
    olderWindows::adjustWindowRectForDpi(rect, style, exStyle, dpi);
}

int scaled(int units, int dpi) { return mulDiv(units, dpi, 96); }

LOGFONTW messageLogFont(int dpi) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    auto* forDpi = newer().parametersForDpi;
    // The older way reads the metrics afresh, so nothing from a failed call is carried over.
    if (!forDpi || !forDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0, static_cast<UINT>(dpi)))
        return olderWindows::messageLogFont(dpi);
    return metrics.lfMessageFont;
}

// The caller gets the font's handle and must keep it while any control uses it: WM_SETFONT does
// not hand ownership to the control.
FontHandle messageFont(int dpi) {
    const LOGFONTW font = messageLogFont(dpi);
    return FontHandle(CreateFontIndirectW(&font));
}

void scaleChildWindows(HWND parent, int from, int to) {
    if (from == to || from <= 0) return;
    for (HWND child : descendants(parent)) {
        RECT rect;
        GetWindowRect(child, &rect);
        // The height of a drop-down list is that of its open list, which its window rectangle omits.
        if (isComboBox(child)) SendMessageW(child, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&rect));
        MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
        // Edges rather than sizes: controls that touched still touch.
        const int left = mulDiv(rect.left, to, from), top = mulDiv(rect.top, to, from);
        const int right = mulDiv(rect.right, to, from), bottom = mulDiv(rect.bottom, to, from);
        SetWindowPos(child, nullptr, left, top, right - left, bottom - top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// Only widens, never narrows, and keeps the top left corner and height. The fonts for `dpi` must
// already be set, as the text is measured in the font the control has now.
void widenToFitTexts(HWND parent, int dpi) {
    for (HWND child : descendants(parent)) {
        const std::optional<int> room = roomBesideText(child, dpi);
        const int length = GetWindowTextLengthW(child);
        if (!room || length == 0) continue;
        std::wstring text(static_cast<size_t>(length) + 1, L'\0');
        text.resize(static_cast<size_t>(GetWindowTextW(child, text.data(), length + 1)));
        WindowDc dc(child);
        Selection font(dc.get(), reinterpret_cast<HGDIOBJ>(SendMessageW(child, WM_GETFONT, 0, 0)));
        SIZE extent{};
        GetTextExtentPoint32W(dc.get(), text.c_str(), static_cast<int>(text.size()), &extent);
        RECT rect;
        GetWindowRect(child, &rect);
        // A label whose text is 100 pixels wide at 144 DPI needs 100 + 3 = 103: one 90 wide grows
        // to 103, one 120 wide stays.
        const int needed = extent.cx + *room;
        if (rect.right - rect.left < needed)
            SetWindowPos(child, nullptr, 0, 0, needed, rect.bottom - rect.top,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// Only controls still using `former` change, so those with a font of their own keep it. FALSE asks
// for no redraw, which is then up to the caller. `former` should stay alive until this is done.
void replaceFont(HWND parent, HFONT former, HFONT font) {
    for (HWND child : descendants(parent))
        if (reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0)) == former)
            SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

void scaleDrawing(HDC dc, int dpi) {
    if (dpi == 96 || dpi <= 0) return;
    // World transforms are refused in the default graphics mode, so this must come first.
    SetGraphicsMode(dc, GM_ADVANCED);
    const float scale = static_cast<float>(dpi) / 96.0f;
    // At 144 DPI the scale is 1.5, so a point drawn at (10, 20) lands on (15, 30). The transform
    // stays on the device context after the return and affects later drawing there.
    const XFORM transform{scale, 0.0f, 0.0f, scale, 0.0f, 0.0f};
    SetWorldTransform(dc, &transform);
}

// Asks about the window first, because windows of one process can differ in awareness, and about
// the process only if that gives no answer. A null or destroyed window goes straight to the
// process.
DpiAwareness dpiAwarenessOf(HWND window, HANDLE process) {
    const NewerFunctions& f = newer();
    if (f.windowAwareness && f.sameAwareness && IsWindow(window)) {
        if (const DPI_AWARENESS_CONTEXT of = f.windowAwareness(window)) {
            const std::pair<DPI_AWARENESS_CONTEXT, DpiAwareness> known[] = {
                {DPI_AWARENESS_CONTEXT_UNAWARE, DpiAwareness::unaware},
                // Scaled by GDI, but unaware all the same: its windows are stretched as bitmaps.
                {DPI_AWARENESS_CONTEXT_UNAWARE_GDISCALED, DpiAwareness::unaware},
                {DPI_AWARENESS_CONTEXT_SYSTEM_AWARE, DpiAwareness::system},
                {DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE, DpiAwareness::perMonitor},
                {DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2, DpiAwareness::perMonitorV2},
            };
            for (const auto& [value, awareness] : known)
                if (f.sameAwareness(of, value)) return awareness;
            // A context of another kind still tells its awareness.
            if (f.awarenessOfContext) {
                // This cannot tell per-monitor v2 from v1, which is why the table above is tried
                // first. An invalid awareness goes on to the process query.
                switch (f.awarenessOfContext(of)) {
                case DPI_AWARENESS_UNAWARE: return DpiAwareness::unaware;
                case DPI_AWARENESS_SYSTEM_AWARE: return DpiAwareness::system;
                case DPI_AWARENESS_PER_MONITOR_AWARE: return DpiAwareness::perMonitor;
                default: break;
                }
            }
        }
    }
    PROCESS_DPI_AWARENESS value{};
    // Without the function, a process handle or a successful answer, the awareness is unknown and
    // not assumed to be unaware.
    if (!f.processAwareness || !process || FAILED(f.processAwareness(process, &value))) return DpiAwareness::unknown;
    switch (value) {
    case PROCESS_DPI_UNAWARE: return DpiAwareness::unaware;
    case PROCESS_SYSTEM_DPI_AWARE: return DpiAwareness::system;
    case PROCESS_PER_MONITOR_DPI_AWARE: return DpiAwareness::perMonitor;
    }
    return DpiAwareness::unknown;
}

WindowScaling windowScalingOf(HWND window, HANDLE process) {
    WindowScaling scaling;
    // Windows stretches a top-level window as a whole, by the DPI of the monitor it puts that
    // window on: a docked bar's frame, or a floating bar's own window.
    const HWND root = IsWindow(window) ? GetAncestor(window, GA_ROOT) : nullptr;
    if (root == nullptr) return scaling;
    scaling.topLevel = reinterpret_cast<WindowHandle>(root);
    scaling.awareness = dpiAwarenessOf(root, process);
    const NewerFunctions& f = newer();
    const HMONITOR monitor = MonitorFromWindow(root, MONITOR_DEFAULTTONEAREST);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (monitor && GetMonitorInfoW(monitor, &info))
        scaling.monitor = {info.rcMonitor.left, info.rcMonitor.top, info.rcMonitor.right, info.rcMonitor.bottom};
    UINT dpiX = 0, dpiY = 0;
    // Unlike monitorDpi(), no stand-in from the system: a DPI Windows did not give is unknown.
    if (f.dpiForMonitor && monitor && SUCCEEDED(f.dpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &dpiX, &dpiY)))
        scaling.monitorDpi = static_cast<int>(dpiY);
    // Before Windows 10 1803 every process has the one system DPI of the session.
    const UINT processSystemDpi = f.systemDpiForProcess && process ? f.systemDpiForProcess(process) : 0;
    scaling.systemDpi = processSystemDpi > 0 ? static_cast<int>(processSystemDpi) : systemDpi();
    return scaling;
}
