// The real popup window: styles, foreground, alpha, size and pixels as the window system
// reports them. Under Wine without a compositor layered windows are drawn opaque, so the
// alpha is read back with GetLayeredWindowAttributes and the pixels are the drawn ones.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/services.h"
#include "core/shared_state.h"
#include "message_pump.h"
#include "support/fake_platform.h"
#include "support/fake_window_system.h"
#include "win32/popup/popup_window.h"
#include "win32/system/cp932.h"

namespace {

// The three colours differ from one another, so a single pixel tells border, background and text
// apart. Red sits in the low byte: 0xE1FFFF is full red, full green and a little less blue.
constexpr Colour kFont = 0xC00000;    // blue
constexpr Colour kBorder = 0x0000FF;  // red
constexpr Colour kBack = 0xE1FFFF;    // pale yellow

RECT windowRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

// Empty when the call fails or the window has no alpha set, so a popup faded to 0 stays distinct
// from a window without an alpha.
std::optional<BYTE> layeredAlpha(HWND window) {
    BYTE alpha = 0;
    DWORD flags = 0;
    if (!GetLayeredWindowAttributes(window, nullptr, &alpha, &flags) || !(flags & LWA_ALPHA)) return std::nullopt;
    return alpha;
}

// Measures the text on its own, without asking the popup, so the expected sizes don't come from
// the code under test. A negative height asks GDI for the character height: 12 points at 96 DPI
// give MulDiv(12, 96, 72) = 16, passed as -16.
SIZE textExtent(const std::string& text, const std::string& face, int points) {
    WindowDc screen(nullptr);
    FontHandle font(CreateFontW(-MulDiv(points, GetDeviceCaps(screen.get(), LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL,
                                FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, cp932ToWide(face).c_str()));
    Selection selected(screen.get(), font.get());
    const std::wstring wide = cp932ToWide(text);
    SIZE extent{};
    GetTextExtentPoint32W(screen.get(), wide.c_str(), static_cast<int>(wide.size()), &extent);
    return extent;
}

// The screen's pixels inside `rect`, as colours of the program's type (red in the low byte).
class ScreenShot {
public:
    // Copies the pixels once, while constructing; a later change on the screen doesn't reach at().
    // With 32 bits a pixel the rows have no padding, so width * height values follow one another.
    explicit ScreenShot(const RECT& rect) : rect_(rect) {
        const int width = rect.right - rect.left, height = rect.bottom - rect.top;
        WindowDc screen(nullptr);
        MemoryDc memory(CreateCompatibleDC(screen.get()));
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;  // top-down rows
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        // The pixel memory belongs to the bitmap and goes with it, which is why the loop below
        // copies it into pixels_ before the constructor ends.
        BitmapHandle bitmap(CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        {
            Selection selected(memory.get(), bitmap.get());
            BitBlt(memory.get(), 0, 0, width, height, screen.get(), rect.left, rect.top, SRCCOPY);
            // GDI may still hold the BitBlt in its batch; without the flush the direct read
            // through `bits` could see the memory before the copy.
            GdiFlush();
        }
        const auto* pixels = static_cast<const std::uint32_t*>(bits);
        for (int i = 0; i < width * height; ++i) {
            const std::uint32_t bgra = pixels[i];  // blue in the low byte
            // Swaps red and blue and drops the top byte: a red pixel, 0x00FF0000 in the bitmap,
            // becomes 0x0000FF, which equals kBorder.
            pixels_.push_back(((bgra >> 16) & 0xFF) | (bgra & 0xFF00) | ((bgra & 0xFF) << 16));
        }
    }
    // At screen coordinates.
    Colour at(int x, int y) const {
        // The point must lie inside the rectangle, with right and bottom exclusive; there is no
        // range check. For a rectangle at (100, 120) that is 50 wide, at(103, 121) reads index 1 *
        // 50 + 3 = 53.
        return pixels_[static_cast<std::size_t>((y - rect_.top) * (rect_.right - rect_.left) + (x - rect_.left))];
    }

private:
    RECT rect_;
    std::vector<Colour> pixels_;
};

// Two foregrounds are in play: the popup's detection asks the fake window system, where Jw_cad is
// in front, while the popup and `front` are real windows whose foreground Windows itself reports.
// Changing one doesn't change the other.
class PopupWindowTest : public CoreTest {
protected:
    PopupWindowTest() {
        CM::intScreenWidth = GetSystemMetrics(SM_CXSCREEN);
        CM::intScreenHeight = GetSystemMetrics(SM_CYSCREEN);
        CM::strFontName = "ＭＳ ゴシック";
        CM::intFontSize = 12;
        CM::colFontColor = kFont;
        CM::colBorderColor = kBorder;
        CM::colBuckGroundColor = kBack;
        CM::intTransparency = 60;
        CM::intPopupHiderTime = 400;
        CM::blPopFadeOut = false;
        CM::intFadeOutTime = 1000;
        CM::intPosType = 2;
        // The popup's expected left and top in the tests that keep this position.
        CM::intPopVoluntaryXPos = 100, CM::intPopVoluntaryYPos = 120;

        // What the popup tick's detection sees: Jw_cad in front.
        jw = windows.addWindow(0, "JWW", "Jw_cad", {0, 0, 800, 600}, 7);
        // The process number, 7 here and 8 below, ties the fake window to the program path.
        windows.setProcessPath(7, "C:\\jww\\Jw_win.exe");
        other = windows.addWindow(0, "Notepad", "memo", {0, 0, 400, 300}, 8);
        windows.setProcessPath(8, "C:\\Windows\\notepad.exe");
        windows.setForegroundWindow(jw);
        services().windows = &windows;

        // A real window of ours in front, which the popup must leave there.
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"PopupTestFront";
        // The result isn't looked at: when a second test runs in the same process the class
        // already exists, the call fails, and CreateWindowExW uses the class registered before.
        RegisterClassW(&wc);
        front = CreateWindowExW(0, L"PopupTestFront", L"front", WS_OVERLAPPEDWINDOW, 600, 500, 300, 200, nullptr,
                                nullptr, wc.hInstance, nullptr);
        ShowWindow(front, SW_SHOW);
        SetForegroundWindow(front);
        // A condition that stays false makes this a plain wait of 50 ms with messages handled, so
        // the front window is up before a test starts.
        pumpUntil([] { return false; }, 50);
    }
    ~PopupWindowTest() override { DestroyWindow(front); }

    // Raises the flag last, with key and text already in place. This makes the request pending but
    // shows nothing yet; the tests follow it with pollFoundJwCad().
    void request(const std::string& key, const std::string& text) {
        CM::strHitKey = key;
        CM::strPopText = text;
        CM::blShowFlag = true;
    }

    FakeWindowSystem windows;
    WindowHandle jw = 0, other = 0;
    HWND front = nullptr;
};

TEST_F(PopupWindowTest, IsALayeredTopMostToolWindowThatIsNeverActivatedAndStaysHiddenUntilANameComes) {
    PopupWindow popup(GetModuleHandleW(nullptr));
    HWND window = popup.hwnd();
    ASSERT_NE(window, nullptr);
    wchar_t className[64]{};
    GetClassNameW(window, className, 64);
    EXPECT_EQ(std::wstring(className), L"TfmShow");

    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    const LONG_PTR exStyle = GetWindowLongPtrW(window, GWL_EXSTYLE);
    EXPECT_TRUE(style & WS_POPUP);
    EXPECT_FALSE(style & (WS_CAPTION | WS_THICKFRAME | WS_BORDER));
    // Checked bit by bit, so a failure names the missing style in hex.
    for (LONG_PTR bit : std::initializer_list<LONG_PTR>{WS_EX_LAYERED, WS_EX_TOPMOST, WS_EX_TOOLWINDOW, WS_EX_NOACTIVATE, WS_EX_TRANSPARENT})
        EXPECT_EQ(exStyle & bit, bit) << std::hex << bit;
    EXPECT_FALSE(exStyle & WS_EX_APPWINDOW);

    // Nothing shows before a name comes, not even off the screen, where a monitor below the
    // primary one would show an empty box; the countdown its creation armed passes unseen.
    EXPECT_FALSE(pumpUntil([&] { return IsWindowVisible(window) != FALSE; }, 400 + 100 + 400));
    EXPECT_EQ(GetForegroundWindow(), front);
    // Sent directly in place of a real click; the answer tells Windows not to activate the popup.
    EXPECT_EQ(SendMessageW(window, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(front), 0), MA_NOACTIVATE);
}

TEST_F(PopupWindowTest, ShowsTheNameDrawnAndSizedInTheConfiguredStyleThenHidesIt) {
    PopupWindow popup(GetModuleHandleW(nullptr));
    HWND window = popup.hwnd();

    const std::string text = "壁 Walls ｱｲｳ";
    request("3", text);
    popup.pollFoundJwCad();
    // Waits for the configured top as well as for visibility, so a popup shown elsewhere doesn't
    // pass.
    ASSERT_TRUE(pumpUntil([&] { return IsWindowVisible(window) && windowRect(window).top == 120; }, 1000));
    const auto shownAt = std::chrono::steady_clock::now();
    EXPECT_TRUE(pumpUntil([] { return !CM::blShowFlag; }, 1000)) << "the tick takes the request over";
    EXPECT_EQ(CM::strShownKey, "3");
    EXPECT_EQ(GetForegroundWindow(), front) << "the popup must never take the foreground";
    // 100 % is expected as alpha 254 in the fade test, and 254 * 60 / 100 = 152.4, cut to 152.
    EXPECT_EQ(layeredAlpha(window), std::optional<BYTE>(152)) << "60 %";
    wchar_t title[64]{};
    GetWindowTextW(window, title, 64);
    EXPECT_EQ(std::wstring(title), L"壁 Walls ｱｲｳ") << "the title is the text shown, for a screen reader";

    const SIZE extent = textExtent(text, CM::strFontName, CM::intFontSize);
    ASSERT_GT(extent.cx, 0);
    const RECT rect = windowRect(window);
    EXPECT_EQ(rect.left, 100);
    // 3 pixels on the left and right and 4 above and below surround the text; the pixel checks
    // below rely on the same margins.
    EXPECT_EQ(rect.right - rect.left, extent.cx + 6);
    EXPECT_EQ(rect.bottom - rect.top, extent.cy + 8);

    pumpUntil([] { return false; }, 50);  // let the window system show it
    const ScreenShot shot(rect);
    // A RECT's right and bottom lie just outside it, so the last pixels of the border are one
    // less.
    const int right = rect.right - 1, bottom = rect.bottom - 1;
    for (const POINT p : {POINT{rect.left, rect.top}, POINT{right, rect.top}, POINT{rect.left, bottom},
                          POINT{right, bottom}, POINT{(rect.left + right) / 2, rect.top},
                          POINT{rect.left, (rect.top + bottom) / 2}})
        EXPECT_EQ(shot.at(p.x, p.y), kBorder) << "border at " << p.x << "," << p.y;
    // These points lie inside the one-pixel border but within the 3 and 4 pixel margins, where no
    // glyph is expected.
    for (const POINT p : {POINT{rect.left + 1, rect.top + 1}, POINT{right - 1, bottom - 1},
                          POINT{rect.left + 2, (rect.top + bottom) / 2}, POINT{(rect.left + right) / 2, rect.top + 2}})
        EXPECT_EQ(shot.at(p.x, p.y), kBack) << "background at " << p.x << "," << p.y;
    // Counts exact matches only. Smoothed glyph edges are blends of two colours and don't count,
    // hence a low threshold instead of an exact number.
    int textPixels = 0;
    for (int y = rect.top + 4; y < rect.top + 4 + extent.cy; ++y)
        for (int x = rect.left + 3; x < rect.left + 3 + extent.cx; ++x) textPixels += shot.at(x, y) == kFont;
    EXPECT_GT(textPixels, 20) << "text in the font colour";

    ASSERT_TRUE(pumpUntil([&] { return !IsWindowVisible(window); }, 400 + 100 + 1000));
    const auto shownFor =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - shownAt).count();
    // shownAt is noted when the pump notices the popup, somewhat after it appeared, so the
    // measured time can fall short of 400 ms; 300 ms is enough.
    EXPECT_GE(shownFor, 400 - 100) << "hidden long before the display time";
    // Hiding leaves the alpha at 0, readable although the window is no longer visible.
    EXPECT_EQ(layeredAlpha(window), std::optional<BYTE>(0));
    EXPECT_EQ(GetForegroundWindow(), front);
}

// With no text the width is 0 + 6: columns 0 and 5 are border, 1 to 4 background. The height
// remains that of one line of the font, measured here with "X".
TEST_F(PopupWindowTest, EmptyTextGivesASixPixelWidePopupWithBorderAndBackground) {
    PopupWindow popup(GetModuleHandleW(nullptr));
    HWND window = popup.hwnd();
    request("4645", "");
    popup.pollFoundJwCad();
    ASSERT_TRUE(pumpUntil([&] { return IsWindowVisible(window) && windowRect(window).top == 120; }, 1000));
    const RECT rect = windowRect(window);
    EXPECT_EQ(rect.right - rect.left, 6);
    EXPECT_EQ(rect.bottom - rect.top, textExtent("X", CM::strFontName, CM::intFontSize).cy + 8);
    pumpUntil([] { return false; }, 50);
    const ScreenShot shot(rect);
    EXPECT_EQ(shot.at(rect.left, rect.top + 5), kBorder);
    EXPECT_EQ(shot.at(rect.left + 5, rect.top + 5), kBorder);
    for (int x = rect.left + 1; x < rect.left + 5; ++x) EXPECT_EQ(shot.at(x, rect.top + 5), kBack) << x;
}

// Display time 200 ms, then a fade of 500 ms; the alpha is sampled while pumping, so the test sees
// some steps and may miss others. It therefore asks for at least four different values, strictly
// falling, rather than an exact sequence.
TEST_F(PopupWindowTest, FadesOutStepByStepBeforeHiding) {
    CM::intTransparency = 100;
    CM::intPopupHiderTime = 200;
    CM::blPopFadeOut = true;
    CM::intFadeOutTime = 500;
    PopupWindow popup(GetModuleHandleW(nullptr));
    HWND window = popup.hwnd();

    request("5", "フェード");
    popup.pollFoundJwCad();
    ASSERT_TRUE(pumpUntil([&] { return IsWindowVisible(window); }, 1000));
    std::vector<int> alphas;
    ASSERT_TRUE(pumpUntil(
        [&] {
            // Read before the visibility check, so the sample taken when the popup is found hidden
            // is kept too. A missing alpha becomes -1, which would fail the checks on the last
            // value or on the falling order.
            const int alpha = layeredAlpha(window).value_or(-1);
            if (alphas.empty() || alphas.back() != alpha) alphas.push_back(alpha);
            return !IsWindowVisible(window);
        },
        200 + 100 + 500 + 1000));
    ASSERT_GE(alphas.size(), 4u);
    EXPECT_EQ(alphas.front(), 254);
    EXPECT_EQ(alphas.back(), 0);
    for (std::size_t i = 1; i < alphas.size(); ++i) EXPECT_LT(alphas[i], alphas[i - 1]) << "step " << i;
}

TEST_F(PopupWindowTest, APollThatFindsJwCadShowsAtOnceAndTheTickRunsOnlyUntilTheRequestIsTakenOver) {
    PopupWindow popup(GetModuleHandleW(nullptr));
    HWND window = popup.hwnd();
    // A raised flag alone wakes nothing: the tick runs only once a poll has found Jw_cad in front.
    request("9", "L9");
    EXPECT_FALSE(pumpUntil([&] { return IsWindowVisible(window); }, 400));
    EXPECT_TRUE(CM::blShowFlag);

    // Set after the popup was built, so the position has to be read when it is shown. The front
    // window covers 600 to 900 across and 500 to 700 down, so the popup starts inside it.
    CM::intPopVoluntaryXPos = 650, CM::intPopVoluntaryYPos = 550;  // over our front window
    popup.pollFoundJwCad();
    EXPECT_TRUE(IsWindowVisible(window)) << "shown by the poll itself, with no wait for the tick";
    EXPECT_EQ(windowRect(window).top, 550);
    EXPECT_TRUE(CM::blShowFlag) << "left raised for the tick, so a fade still sees it";
    // The point is 3 pixels inside the popup's top left corner; a window that took the mouse would
    // be returned instead of `front`.
    EXPECT_EQ(WindowFromPoint(POINT{653, 553}), front) << "the popup is click-through";

    // Jw_cad leaves before the tick: the request stays pending, taken over once it is back.
    windows.setForegroundWindow(other);
    // The flag must stay up for the whole 400 ms: the tick looks at the foreground again and
    // doesn't rely on the earlier poll.
    EXPECT_FALSE(pumpUntil([] { return !CM::blShowFlag; }, 400));
    windows.setForegroundWindow(jw);
    EXPECT_TRUE(pumpUntil([] { return !CM::blShowFlag; }, 1000));

    // With nothing left to take over the tick has stopped: a flag raised without a poll stays up.
    CM::blShowFlag = true;
    EXPECT_FALSE(pumpUntil([] { return !CM::blShowFlag; }, 400));
}

TEST_F(PopupWindowTest, DestructionJoinsTheWorkerPromptlyEvenMidFade) {
    // No display time, so the fade starts at once, and 5 seconds of it, so it is still running
    // when the popup is destroyed.
    CM::intPopupHiderTime = 0;
    CM::blPopFadeOut = true;
    CM::intFadeOutTime = 5000;
    CM::intTransparency = 100;
    // Held in an optional so that reset() runs the destructor at a chosen moment and the test can
    // time it.
    std::optional<PopupWindow> popup(std::in_place, GetModuleHandleW(nullptr));
    request("5", "フェード");
    popup->pollFoundJwCad();
    // Kept aside, since popup->hwnd() can't be asked once the popup is gone.
    HWND window = popup->hwnd();
    // The fade starts from 254, so a value under 250 proves it is under way; a missing alpha
    // counts as 255 and keeps the wait going.
    ASSERT_TRUE(pumpUntil([&] { return layeredAlpha(window).value_or(255) < 250; }, 1000)) << "fading";
    const auto asked = std::chrono::steady_clock::now();
    popup.reset();
    const auto took =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - asked).count();
    // Far less than what is left of the 5 second fade, so a destructor that waited for its end
    // would fail here.
    EXPECT_LT(took, 200) << "the worker looks at the terminate request at every fade step";
    EXPECT_FALSE(IsWindow(window));
}

}  // namespace
