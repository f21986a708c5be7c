// The screenshot helper: a window's rectangle as it shows on the screen, written as a PNG file
// of that size, and no file left behind where it cannot be written.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "screen_capture.h"
#include "win32/handles.h"

namespace {

// The three channels differ, so a capture that swapped red and blue would not compare equal to
// this colour.
constexpr COLORREF kFill = RGB(0x30, 0x90, 0xE0);

// GetTempPathW ends its result with a backslash, so callers append a file name directly.
std::wstring tempFolder() {
    wchar_t path[MAX_PATH]{};
    GetTempPathW(MAX_PATH, path);
    return path;
}

// Binary mode matters: a text stream on Windows would turn the \r\n in the PNG signature into \n
// and shift every later offset.
std::string readAll(const std::wstring& path) {
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The cast to an unsigned byte keeps values from 0x80 up from being sign-extended over the higher
// bytes. The bytes 00 00 00 7B give 123. The caller makes sure that four bytes exist from `at`.
std::uint32_t bigEndian(const std::string& data, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value = (value << 8) | static_cast<std::uint8_t>(data[at + i]);
    return value;
}

class ScreenCaptureTest : public ::testing::Test {
protected:
    ScreenCaptureTest() {
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"CaptureTestWindow";
        wc.hbrBackground = brush.get();
        RegisterClassW(&wc);
        // A popup without border or caption is all client area, so the class brush fills the whole
        // rectangle from (30, 40) to (153, 85). Topmost keeps ordinary windows from covering the
        // pixels to be read.
        window = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, L"CaptureTestWindow", L"", WS_POPUP, 30, 40, 123,
                                 45, nullptr, nullptr, wc.hInstance, nullptr);
        ShowWindow(window, SW_SHOWNOACTIVATE);
        UpdateWindow(window);
        // Messages are pumped for about 200 ms so that the window is painted and on the screen
        // before a test reads it. The signed difference stays right when the tick count wraps past
        // zero.
        const DWORD until = GetTickCount() + 200;
        while (static_cast<int>(until - GetTickCount()) > 0) {
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
            Sleep(10);
        }
    }
    ~ScreenCaptureTest() override {
        // The window goes first, since a class cannot be unregistered while a window of it exists.
        // The brush member is released after this body, so it outlives both.
        DestroyWindow(window);
        UnregisterClassW(L"CaptureTestWindow", GetModuleHandleW(nullptr));
    }
    BrushHandle brush{CreateSolidBrush(kFill)};
    HWND window = nullptr;
};

TEST_F(ScreenCaptureTest, AWindowIsReadBackAsShownAndWrittenAsAPngOfItsSize) {
    // Right and bottom are exclusive: 153 - 30 = 123 and 85 - 40 = 45, which makes (122, 44) the
    // last pixel.
    const Picture picture = captureScreen(RECT{30, 40, 153, 85});
    ASSERT_EQ(picture.width, 123);
    ASSERT_EQ(picture.height, 45);
    EXPECT_EQ(picture.at(0, 0), kFill);
    EXPECT_EQ(picture.at(122, 44), kFill);

    const std::wstring path = tempFolder() + L"zapito キャプチャ.png";
    // A file left by an earlier run must not pass for this run's output.
    DeleteFileW(path.c_str());
    ASSERT_TRUE(captureToPng(window, path));
    const std::string png = readAll(path);
    DeleteFileW(path.c_str());
    // The signature takes 8 bytes and the IHDR chunk 25, so the type at 12, the width at 16 and
    // the height at 20 can all be read.
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    EXPECT_EQ(bigEndian(png, 16), 123u);
    EXPECT_EQ(bigEndian(png, 20), 45u);
}

TEST_F(ScreenCaptureTest, AFileThatCannotBeWrittenReportsFailureAndLeavesNothing) {
    const std::wstring missing = tempFolder() + L"zapito-no-such-folder\\shot.png";
    EXPECT_FALSE(captureToPng(window, missing));
    EXPECT_EQ(GetFileAttributesW(missing.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_FALSE(captureToPng(HWND{}, tempFolder() + L"zapito-none.png")) << "no window";
    // Left equals right, so the width is 0 although the height is 10.
    EXPECT_FALSE(captureToPng(RECT{10, 10, 10, 20}, tempFolder() + L"zapito-empty.png")) << "an empty rectangle";
    EXPECT_EQ(GetFileAttributesW((tempFolder() + L"zapito-empty.png").c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
