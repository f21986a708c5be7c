#pragma once
// Pictures read back from the screen or any device context, for the Windows tests and the
// screenshot tool.
#include <windows.h>

#include <string>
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
// The pixels of the screen inside `rect`, in screen coordinates; with the mouse pointer drawn
// in where it is, as a user sees the screen (a screen copy by itself leaves the pointer out).
Picture captureScreen(const RECT& rect, bool withPointer = false);

// Writes what the screen shows inside `screenRect`, or inside the window's rectangle (whatever
// lies over it included), to a PNG file; false when nothing could be read or written.
bool captureToPng(const RECT& screenRect, const std::wstring& path, bool withPointer = false);
bool captureToPng(HWND window, const std::wstring& path, bool withPointer = false);
// The picture as a PNG file.
bool writePng(const Picture& picture, const std::wstring& path);
