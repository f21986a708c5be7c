#include "win32/system/win32_displays.h"

#include <windows.h>

#include "win32/dpi_scaling.h"

namespace {

Rect toRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

BOOL CALLBACK addMonitor(HMONITOR handle, HDC, LPRECT, LPARAM param) {
    auto& monitors = *reinterpret_cast<std::vector<Monitor>*>(param);
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (!GetMonitorInfoW(handle, &info)) return TRUE;
    // What this process sees: the monitor's own DPI when it is aware of each monitor's, else
    // the system's.
    const Monitor monitor{toRect(info.rcMonitor), toRect(info.rcWork), monitorDpi(handle)};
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
