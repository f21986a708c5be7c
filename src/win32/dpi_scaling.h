#pragma once
// Windows laid out in the dialogs' units (pixels at 96 DPI) brought to a monitor's DPI, and
// from one DPI to another when the window moves to a monitor with another scaling.
//
// Every DPI call newer than Windows 7 is made here and nowhere else: looked up when first
// needed, with what older Windows offers in its place, so the program starts on Windows 7 SP1.
// The import check in the tests fails when such a call is imported again.
#include <windows.h>

#include "core/types.h"
#include "win32/handles.h"

// The DPI of the primary monitor at sign-in, which Windows scales the system's metrics for.
int systemDpi();
// The DPI a window is drawn at: its monitor's for a program aware of each monitor's scaling
// (before Windows 10 1607, its monitor's DPI; before 8.1, the system's).
int windowDpi(HWND window);
// A monitor's DPI as this process sees it; the system's before Windows 8.1.
int monitorDpi(HMONITOR monitor);
// GetSystemMetrics' `index` at `dpi`; before Windows 10 1607, the system's value scaled (right
// for sizes that scale, such as scroll bars and check boxes; frames stay at the system's there).
int metricForDpi(int index, int dpi);
// The window rectangle around the client area `rect`, for a window without a menu, with a frame
// drawn at `dpi`. Before Windows 10 1703 this program's frames are drawn at the system DPI
// whatever the monitor's, and so are they here.
void adjustWindowRectForDpi(RECT& rect, DWORD style, DWORD exStyle, int dpi);
// The system's message font (the dialogs' font) described at `dpi`.
LOGFONTW messageLogFont(int dpi);
// How another program's window is scaled: its own awareness (Windows 10 1607), else its
// process's (8.1, `process` opened for query); unknown before that.
DpiAwareness dpiAwarenessOf(HWND window, HANDLE process);
// How Windows shows another program's window, which it stretches as part of its top-level window
// (GetAncestor GA_ROOT): that window's awareness as above, the bounds and DPI (Windows 8.1) of the
// monitor Windows puts it on (MonitorFromWindow, nearest) and its process's system DPI (Windows 10
// 1803, else this program's); unknown or 0 for what this Windows has no call for or does not
// answer.
WindowScaling windowScalingOf(HWND window, HANDLE process);

// What the calls above fall back on where Windows lacks the newer call: Windows 7's means.
namespace olderWindows {
int systemDpi();
int metricForDpi(int index, int dpi);
void adjustWindowRectForDpi(RECT& rect, DWORD style, DWORD exStyle, int dpi);
LOGFONTW messageLogFont(int dpi);
}  // namespace olderWindows
// `units` at `dpi`, rounded.
int scaled(int units, int dpi);
// The system's message font (the dialogs' font) at `dpi`.
FontHandle messageFont(int dpi);
// Every window below `parent`: its place and size in its parent multiplied by to / from. A
// drop-down list keeps the height of its open list in the same proportion.
void scaleChildWindows(HWND parent, int from, int to);
// Every text label, check box and radio button below `parent` widened where its text, in its
// font at `dpi`, no longer fits: a font is not exactly proportional to its size.
void widenToFitTexts(HWND parent, int dpi);
// Every window below `parent` that uses `former` is given `font`, without redrawing.
void replaceFont(HWND parent, HFONT former, HFONT font);
// What is drawn on `dc` from now on, in units of 96 DPI pixels, comes out at `dpi`.
void scaleDrawing(HDC dc, int dpi);
