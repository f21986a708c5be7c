#pragma once
// Plain value types shared by the core and the platform layers.
#include <cstdint>
#include <string>

// An opaque window handle of the window system; 0 means none.
using WindowHandle = std::uintptr_t;

// A colour: from the low byte up red, green, blue and a zero byte.
using Colour = std::uint32_t;

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Whether the point lies in the rectangle: left and top edges in, right and bottom out, as Windows counts.
inline bool contains(const Rect& r, Point p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// How a program's windows are scaled to a monitor's DPI, as Windows knows it of a process or window.
enum class DpiAwareness { unaware, system, perMonitor, perMonitorV2, unknown };

// What Windows says of how it shows another program's window. It stretches a whole top-level
// window, so this is of the window's top-level window (`topLevel`): the DPI awareness it was made
// with, the DPI of the monitor Windows puts it on (`monitor`, that monitor's bounds) and its
// process's system DPI; unknown, 0 or empty for what the system has no call for or does not answer.
struct WindowScaling {
    DpiAwareness awareness = DpiAwareness::unknown;
    int monitorDpi = 0;
    int systemDpi = 0;
    WindowHandle topLevel = 0;
    Rect monitor;
};
