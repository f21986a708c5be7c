#pragma once
// Windows laid out in the dialogs' units (pixels at 96 DPI) brought to a monitor's DPI, and
// from one DPI to another when the window moves to a monitor with another scaling.
#include <windows.h>

#include "win32/handles.h"

// The DPI a window is drawn at: its monitor's for a program aware of each monitor's scaling.
int windowDpi(HWND window);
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
