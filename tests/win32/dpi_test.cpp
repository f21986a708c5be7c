// The popup at the DPI of the monitor it appears on. Run in the usual 96 DPI prefix and, by the
// *_at_dpi_* tests, in prefixes whose LogPixels is raised; ZAPITO_EXPECT_DPI then names the DPI
// that prefix must give, so a prefix that was not raised fails instead of passing at 96.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>

#include "core/shared_state.h"
#include "message_pump.h"
#include "popup/popup_logic.h"
#include "screen_capture.h"
#include "support/fake_platform.h"
#include "support/fake_window_system.h"
#include "win32/dpi_scaling.h"
#include "win32/popup/popup_canvas.h"
#include "win32/popup/popup_window.h"
#include "win32/system/win32_displays.h"

namespace {

constexpr Colour kFont = 0x000000;
constexpr Colour kBorder = 0x0000FF;
constexpr Colour kBack = 0xE1FFFF;


class DpiTest : public CoreTest {
protected:
    DpiTest() {
        CM::intScreenWidth = GetSystemMetrics(SM_CXSCREEN);
        CM::intScreenHeight = GetSystemMetrics(SM_CYSCREEN);
        CM::strFontName = "ＭＳ ゴシック";
        CM::intFontSize = 12;
        CM::colFontColor = kFont;
        CM::colBorderColor = kBorder;
        CM::colBuckGroundColor = kBack;
        CM::intTransparency = 100;
        CM::intPopupHiderTime = 10000;
        CM::intPosType = 2;
        CM::intPopVoluntaryXPos = 40, CM::intPopVoluntaryYPos = 60;
        services().windows = &windows;  // nothing of Jw_cad in front: only the test draws
        services().displays = &displays;
    }

    // The DPI this prefix runs at, checked against what the test run asked for.
    int dpi() {
        const std::vector<Monitor> monitors = displays.monitors();
        EXPECT_FALSE(monitors.empty());
        const int monitorDpi = monitors.empty() ? 96 : monitors.front().dpi;
        if (const char* expected = std::getenv("ZAPITO_EXPECT_DPI")) {
            EXPECT_EQ(monitorDpi, std::atoi(expected)) << "the prefix's LogPixels is not in force";
            EXPECT_EQ(systemDpi(), std::atoi(expected));
        }
        return monitorDpi;
    }

    FakeWindowSystem windows;
    Win32Displays displays;
};

TEST_F(DpiTest, ThePopupsTextIsScaledFromThe96DpiOneAndDrawnSharpAtItsSize) {
    const int d = dpi();
    const std::string text = "壁芯 Wall ｶﾍﾞ";
    PopupWindow popup(GetModuleHandleW(nullptr));
    CM::strHitKey = "key";
    CM::strPopText = text;
    popup.form().fcfmShowUpdate();
    pumpFor(100);
    RECT rect{};
    GetWindowRect(popup.hwnd(), &rect);
    ASSERT_TRUE(IsWindowVisible(popup.hwnd()));

    // The same text at 96 DPI, on a surface of its own.
    PopupCanvas at96;
    const Size size96 = at96.draw({CM::strFontName, 12, kFont, kBorder, kBack, 96}, text);
    const int textHeight96 = size96.height - 8;
    const PopupMetrics metrics = popupMetrics(d);
    const int textHeight = rect.bottom - rect.top - 2 * metrics.margin.y;
    const double wanted = textHeight96 * d / 96.0;
    EXPECT_NEAR(textHeight, wanted, 1.0) << "at " << d << " DPI; 96 DPI: " << textHeight96;
    const int textWidth = rect.right - rect.left - 2 * metrics.margin.x;
    EXPECT_NEAR(textWidth, (size96.width - 6) * d / 96.0, 2.0 * d / 96.0) << "at " << d << " DPI";
    RecordProperty("dpi", d);
    RecordProperty("textHeight", textHeight);
    RecordProperty("textHeight96", textHeight96);

    // Sharp: the very pixels of a drawing made for this DPI, not a stretched 96 DPI picture.
    PopupCanvas reference;
    const Size size = reference.draw({CM::strFontName, 12, kFont, kBorder, kBack, d}, text);
    ASSERT_EQ(size.width, rect.right - rect.left);
    ASSERT_EQ(size.height, rect.bottom - rect.top);
    const Picture drawn = readPicture(reference.dc(), RECT{0, 0, size.width, size.height});
    const Picture onScreen = captureScreen(rect);
    ASSERT_EQ(onScreen.pixels.size(), drawn.pixels.size());
    int differing = 0;
    for (std::size_t i = 0; i < drawn.pixels.size(); ++i) differing += drawn.pixels[i] != onScreen.pixels[i];
    EXPECT_EQ(differing, 0) << "of " << drawn.pixels.size() << " pixels";
    // The outline is as wide as the DPI asks: one pixel at 96 and 120, two at 144 and 192.
    const int border = metrics.border;
    for (int i = 0; i < border; ++i) EXPECT_EQ(onScreen.at(i, size.height / 2), kBorder) << "column " << i;
    EXPECT_EQ(onScreen.at(border, border), kBack);
}

}  // namespace

// Windows 7 lacks the calls for a given DPI; what stands in for them there must give what they
// give here, where Wine has both: the same at the system DPI, the same within rounding at twice it.
TEST_F(DpiTest, WhatOlderWindowsGetsInPlaceOfTheCallsForADpiMatchesThem) {
    const int system = dpi();
    EXPECT_EQ(olderWindows::systemDpi(), systemDpi());
    EXPECT_EQ(monitorDpi(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY)), system);
    for (int at : {system, system * 2}) {
        SCOPED_TRACE(at);
        // Doubled, the system's value brings its own rounding twice over.
        const double slack = at == system ? 0.0 : 2.0;
        // Sizes that scale; a frame's thickness does not grow in proportion, nor do older
        // Windows' frames grow at all.
        for (int index : {SM_CXVSCROLL, SM_CYCAPTION, SM_CXMENUCHECK})
            EXPECT_NEAR(olderWindows::metricForDpi(index, at), metricForDpi(index, at), slack) << "metric " << index;
        EXPECT_NEAR(olderWindows::messageLogFont(at).lfHeight, messageLogFont(at).lfHeight, slack);
        EXPECT_EQ(std::wstring(olderWindows::messageLogFont(at).lfFaceName), messageLogFont(at).lfFaceName);
    }
    // Frames: only at the system DPI, the one older Windows draws them at.
    RECT older{0, 0, 400, 300}, newer = older;
    olderWindows::adjustWindowRectForDpi(older, WS_OVERLAPPEDWINDOW, WS_EX_APPWINDOW, system);
    adjustWindowRectForDpi(newer, WS_OVERLAPPEDWINDOW, WS_EX_APPWINDOW, system);
    EXPECT_TRUE(EqualRect(&older, &newer));
    EXPECT_LT(older.top, 0) << "a caption above the client area";
}
