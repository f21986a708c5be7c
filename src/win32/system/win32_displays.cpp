#include "win32/system/win32_displays.h"

#include <windows.h>
#include <shellscalingapi.h>

#include <algorithm>

namespace {

Rect toRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// GetDpiForMonitor comes with Windows 8.1; looked up rather than imported, so that an older
// Windows still starts the program and gets the system's DPI for every monitor.
using GetDpiForMonitorFunction = HRESULT WINAPI(HMONITOR, MONITOR_DPI_TYPE, UINT*, UINT*);
GetDpiForMonitorFunction* dpiForMonitor() {
    static GetDpiForMonitorFunction* const function = [] {
        HMODULE shcore = LoadLibraryW(L"shcore.dll");
        FARPROC found = shcore ? GetProcAddress(shcore, "GetDpiForMonitor") : nullptr;
        return reinterpret_cast<GetDpiForMonitorFunction*>(reinterpret_cast<void (*)()>(found));
    }();
    return function;
}

UINT systemDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen) ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

BOOL CALLBACK addMonitor(HMONITOR handle, HDC, LPRECT, LPARAM param) {
    auto& monitors = *reinterpret_cast<std::vector<Monitor>*>(param);
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (!GetMonitorInfoW(handle, &info)) return TRUE;
    // What this process sees: the monitor's own DPI when it is aware of each monitor's, else
    // the system's.
    UINT dpiX = 96, dpiY = 96;
    GetDpiForMonitorFunction* const forMonitor = dpiForMonitor();
    if (!forMonitor)
        dpiY = systemDpi();
    else if (FAILED(forMonitor(handle, MDT_EFFECTIVE_DPI, &dpiX, &dpiY)) || dpiY == 0)
        dpiY = 96;
    const Monitor monitor{toRect(info.rcMonitor), toRect(info.rcWork), static_cast<int>(dpiY)};
    if (info.dwFlags & MONITORINFOF_PRIMARY)
        monitors.insert(monitors.begin(), monitor);
    else
        monitors.push_back(monitor);
    return TRUE;
}

}  // namespace

std::vector<Monitor> Win32Displays::monitors() {
    std::vector<Monitor> monitors;
    EnumDisplayMonitors(nullptr, nullptr, &addMonitor, reinterpret_cast<LPARAM>(&monitors));
    return monitors;
}
