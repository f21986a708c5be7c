/*
 * Copies a rectangle of the screen or of another device context into a Picture and saves it as
 * PNG. captureToPng leads through captureScreen and readPictureWith to writePng, which has
 * encodePng make the bytes. A failed copy travels on as an empty Picture, for which encodePng
 * returns no bytes and writePng false, so callers test only the final result.
 */
#include "screen_capture.h"

#include <cstdint>
#include <string>

#include "png_writer.h"
#include "win32/handles.h"

namespace {

// Draws the current pointer into `dc`, whose origin is the screen point `origin`.
void drawPointer(HDC dc, POINT origin) {
    CURSORINFO info{};
    // GetCursorInfo fails unless the size is filled in.
    info.cbSize = sizeof info;
    POINT at{};
    if (!GetCursorPos(&at)) return;
    // Another process's pointer may not be usable here (under Wine its handle is not); over a
    // toolbar it is the arrow.
    HCURSOR cursor = GetCursorInfo(&info) && (info.flags & CURSOR_SHOWING) ? info.hCursor : nullptr;
    ICONINFO icon{};
    if (!cursor || !GetIconInfo(cursor, &icon)) {
        cursor = LoadCursorW(nullptr, IDC_ARROW);
        if (!GetIconInfo(cursor, &icon)) return;
    }
    // GetIconInfo hands over copies of the pointer's bitmaps.
    BitmapHandle mask(icon.hbmMask), colour(icon.hbmColor);
    // The hotspot, not the corner of the image, belongs at the pointer's position. A pointer at x
    // = 500 with hotspot 4, in a picture starting at 450, is drawn at 46. Zero sizes keep the
    // cursor's own size.
    DrawIconEx(dc, at.x - static_cast<int>(icon.xHotspot) - origin.x, at.y - static_cast<int>(icon.yHotspot) - origin.y,
               cursor, 0, 0, 0, nullptr, DI_NORMAL);
}

// The picture's size is set only after the copy succeeded, so every early return hands back an
// empty one.
Picture readPictureWith(HDC dc, const RECT& rect, bool withPointer) {
    Picture picture;
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) return picture;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top row first
    info.bmiHeader.biPlanes = 1;
    // With 32 bits a pixel the rows need no padding, so the loop below can read them as one run.
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    BitmapHandle bitmap(CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    MemoryDc memory(CreateCompatibleDC(dc));
    if (!bitmap || !memory) return picture;
    {
        Selection selected(memory.get(), bitmap.get());
        if (!BitBlt(memory.get(), 0, 0, width, height, dc, rect.left, rect.top, SRCCOPY)) return picture;
        if (withPointer) drawPointer(memory.get(), POINT{rect.left, rect.top});
        // GDI may hold drawing calls back; they must be finished before `bits` is read directly.
        GdiFlush();
    }
    const auto* source = static_cast<const std::uint32_t*>(bits);
    picture.width = width;
    picture.height = height;
    picture.pixels.reserve(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i) {
        const std::uint32_t bgra = source[i];  // blue in the low byte
        // Swaps red and blue: 0x00FF8000 in the bitmap becomes RGB(255, 128, 0), stored as
        // 0x000080FF.
        picture.pixels.push_back(RGB((bgra >> 16) & 0xFF, (bgra >> 8) & 0xFF, bgra & 0xFF));
    }
    return picture;
}

}  // namespace

Picture readPicture(HDC dc, const RECT& rect) { return readPictureWith(dc, rect, false); }

Picture captureScreen(const RECT& rect, bool withPointer) {
    WindowDc screen(nullptr);
    return readPictureWith(screen.get(), rect, withPointer);
}

bool writePng(const Picture& picture, const std::wstring& path) {
    std::vector<std::uint8_t> rgb;
    rgb.reserve(picture.pixels.size() * 3);
    for (const COLORREF pixel : picture.pixels) {
        rgb.push_back(GetRValue(pixel));
        rgb.push_back(GetGValue(pixel));
        rgb.push_back(GetBValue(pixel));
    }
    const std::string png = encodePng(picture.width, picture.height, rgb);
    if (png.empty()) return false;
    // Written beside the target first, so a failed write never leaves half a picture behind.
    const std::wstring partial = path + L".partial";
    const HANDLE opened =
        CreateFileW(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    // CreateFileW reports failure as INVALID_HANDLE_VALUE, which is turned into null for the test
    // below.
    KernelHandle file(opened == INVALID_HANDLE_VALUE ? nullptr : opened);
    if (!file) return false;
    DWORD written = 0;
    const bool ok = WriteFile(file.get(), png.data(), static_cast<DWORD>(png.size()), &written, nullptr) &&
                    written == png.size();
    // The file was opened without sharing, so it has to be closed before it can be renamed or
    // deleted.
    file.reset();
    if (ok && MoveFileExW(partial.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
    // Reached when either the write or the rename failed.
    DeleteFileW(partial.c_str());
    return false;
}

bool captureToPng(const RECT& screenRect, const std::wstring& path, bool withPointer) {
    return writePng(captureScreen(screenRect, withPointer), path);
}

// The window's rectangle is already in screen coordinates and is passed on as it is; a null window
// gives false before the file is touched.
bool captureToPng(HWND window, const std::wstring& path, bool withPointer) {
    RECT rect{};
    if (!window || !GetWindowRect(window, &rect)) return false;
    return captureToPng(rect, path, withPointer);
}
