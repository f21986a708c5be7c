#pragma once
// Pictures read back from the screen or any device context, for the Windows tests and the
// screenshot tool.
#include <windows.h>

#include <vector>

// Pixels top row first; colours as COLORREF (red in the low byte, as the program's colours).
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;
    COLORREF at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// The pixels of `dc` inside `rect`, in the DC's coordinates; empty when the copy fails.
Picture readPicture(HDC dc, const RECT& rect);
// The pixels of the screen inside `rect`, in screen coordinates.
Picture captureScreen(const RECT& rect);
