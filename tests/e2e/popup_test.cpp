// The popup as a user sees it: zapito.exe against the Jw_cad stand-in, watched from outside.
#include <gtest/gtest.h>

#include <memory>
#include <type_traits>
#include <vector>

#include "standin/toolbar_grid.h"
#include "zapito_session.h"

namespace {

constexpr BYTE kAlphaFor80Percent = 203;  // 100 % is 254; the multiples of 20 % round down once more
// Windows' tick count moves in steps of up to 16 ms: two readings may each be one step off.
constexpr DWORD kTickSteps = 32;
// Limits for what must happen: generous, as a loaded machine may run the programs late. The
// exact times are tested on the fake clock.
constexpr DWORD kSlackMs = 5000;

}  // namespace

using PopupTest = ZapitoSession;

TEST_F(PopupTest, ShowsTheLayerNameBesideTheCursorInTheConfiguredLookThenHidesAfterTheDisplayTime) {
    ASSERT_NO_FATAL_FAILURE(startZapito({.fontSize = 14, .transparency = 80, .hiderTimeMs = 1500}));
    ASSERT_NO_FATAL_FAILURE(startStandIn(161, 161, 0));

    // The popup is shown after the cursor arrives, and its display time counts from then: it
    // cannot be hidden sooner than the display time after this.
    const DWORD hovered = GetTickCount();
    const auto shown = hoverAndExpect(layerButton(3), layerName(0, 3));
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->view.topmost);
    EXPECT_TRUE(shown->view.layered);
    EXPECT_EQ(shown->view.alpha, kAlphaFor80Percent);
    EXPECT_EQ(GetForegroundWindow(), standInWindow) << "the popup must not take the foreground";

    // Gone after the display time (checks run every 100 ms), and not before it: the moment the
    // test sees it gone comes after the hide itself.
    ASSERT_TRUE(waitUntil([&] { return !popupOnScreen(); }, 1500 + 100 + kSlackMs)) << "not hidden after the display time";
    const DWORD hiddenAfter = GetTickCount() - hovered;
    EXPECT_GE(hiddenAfter + kTickSteps, 1500u) << "hidden " << hiddenAfter << " ms after the hover, before the display time was up";
    EXPECT_EQ(viewPopup(zapito->id()).value_or(PopupView{}).alpha, 0) << "a hidden popup has no opacity left";
    // The cursor still rests on the same button: the same name does not come back.
    EXPECT_FALSE(waitUntil([&] { return popupOnScreen(); }, 800));
}

TEST_F(PopupTest, AnotherButtonShowsItsNameAtOnceAndTheFirstNameComesBack) {
    ASSERT_NO_FATAL_FAILURE(startZapito({.hiderTimeMs = 5000}));
    ASSERT_NO_FATAL_FAILURE(startStandIn(161, 161, 0));
    // The logo's hiding raises the stand-in over whatever showed before: under load that could
    // land just after the popup came up. Let it happen first; the popup shown off the screen at
    // start is still up all the same.
    ASSERT_NO_FATAL_FAILURE(waitForTitleLogoToGo());

    // Moved onto the screen, the popup must show above Jw_cad, in its border and background.
    const auto shown = hoverAndExpect(layerButton(3), layerName(0, 3));
    ASSERT_TRUE(shown);
    const RECT at = shown->view.rect;
    const COLORREF border = RGB(0x00, 0x00, 0xFF), background = RGB(0xFF, 0xFF, 0xE1);
    // Painting reaches the screen some time after the window is in place: wait for it.
    EXPECT_TRUE(waitUntil([&] { return screenPixel(at.left, at.top) == border; }, 2000))
        << "border colour 0000FF not on the screen: " << std::hex << screenPixel(at.left, at.top);
    EXPECT_TRUE(waitUntil([&] { return screenPixel(at.left + 1, at.top + 1) == background; }, 2000))
        << "background FFFFE1 not on the screen: " << std::hex << screenPixel(at.left + 1, at.top + 1);
    // The group toolbar lies on the right: the popup moves to the cursor's left there.
    ASSERT_TRUE(hoverAndExpect(groupButton(12), groupName(12)));
    ASSERT_TRUE(hoverAndExpect(layerButton(3), layerName(0, 3)));
    ASSERT_TRUE(hoverAndExpect(layerButton(10), layerName(0, 10)));
}

TEST_F(PopupTest, WithADelayThePopupWaitsForTheCursorToRestOnTheButton) {
    ASSERT_NO_FATAL_FAILURE(startZapito({.hiderTimeMs = 5000, .delayMs = 400}));
    ASSERT_NO_FATAL_FAILURE(startStandIn(161, 161, 0));
    ASSERT_NO_FATAL_FAILURE(waitForTitleLogoToGo());

    // The cursor comes from just below the layer toolbar, as a hand brings it there.
    const POINT button = layerButton(3);
    SetCursorPos(button.x, button.y + 20);
    pumpFor(600);
    ASSERT_FALSE(popupOnScreen()) << "nothing to show beside the toolbar";
    // The delay counts from when the program sees the cursor rest, which is after this: the
    // moment the test sees the popup cannot come sooner than the delay after it.
    const DWORD start = GetTickCount();
    SetCursorPos(button.x, button.y);
    ASSERT_TRUE(waitUntil([&] { return popupOnScreen(); }, 400 + kShowDeadlineMs + kSlackMs))
        << "not shown after the delay";
    const DWORD shownAfter = GetTickCount() - start;
    EXPECT_GE(shownAfter + kTickSteps, 400u) << "shown " << shownAfter << " ms after the hover, before the delay";
}

TEST_F(PopupTest, ClickingAGroupButtonSwitchesTheLayerNamesToThatGroup) {
    ASSERT_NO_FATAL_FAILURE(startZapito({.hiderTimeMs = 5000}));
    ASSERT_NO_FATAL_FAILURE(startStandIn(82, 44, 0));
    ASSERT_NO_FATAL_FAILURE(waitForTitleLogoToGo());

    ASSERT_TRUE(hoverAndExpect(layerButton(6), layerName(0, 6)));
    clickAt(groupButton(5));
    ASSERT_TRUE(waitUntil([&] { return windowText(groupToolbar()) == L"5"; }, 2000))
        << "the stand-in did not switch to group 5";
    // Resting on the group button lets a poll see it, as a user's click does.
    ASSERT_TRUE(hoverAndExpect(groupButton(5), groupName(5)));
    ASSERT_TRUE(hoverAndExpect(layerButton(6), layerName(5, 6)));
}

TEST_F(PopupTest, FindsBothToolbarsInEveryLayout) {
    ASSERT_NO_FATAL_FAILURE(startZapito({.hiderTimeMs = 5000}));
    struct Case {
        int layerLayout, groupLayout, layer, group;
    };
    // Consecutive buttons differ, so each one brings a new popup.
    const Case cases[] = {
        {161, 116, 15, 1}, {82, 28, 9, 14}, {44, 44, 13, 6}, {28, 82, 8, 7}, {116, 161, 4, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "layer toolbar " << c.layerLayout << ", group toolbar " << c.groupLayout);
        ASSERT_NO_FATAL_FAILURE(startStandIn(c.layerLayout, c.groupLayout, 2));
        EXPECT_TRUE(hoverAndExpect(layerButton(c.layer), layerName(2, c.layer)));
        EXPECT_TRUE(hoverAndExpect(groupButton(c.group), groupName(c.group)));
    }
}

TEST_F(PopupTest, NothingShowsWhileAnotherProgramIsInFront) {
    ASSERT_NO_FATAL_FAILURE(startZapito({.hiderTimeMs = 5000}));
    ASSERT_NO_FATAL_FAILURE(startStandIn(161, 161, 0));

    // Under Wine without a window manager, hiding the title logo hands the foreground back to
    // the stand-in; let that happen before another program takes the front.
    HWND logo = topLevelWindow(zapito->id(), L"TfmMain");
    ASSERT_TRUE(waitUntil([&] { return !IsWindowVisible(logo); }, 5000));
    // A window of this test program, not of Jw_win.exe, in front of the stand-in.
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = L"E2eOtherProgram";
    RegisterClassW(&wc);
    RECT cover{};
    GetWindowRect(standInWindow, &cover);
    const std::unique_ptr<std::remove_pointer_t<HWND>, decltype(&DestroyWindow)> otherWindow(
        CreateWindowExW(0, wc.lpszClassName, L"other program", WS_POPUP | WS_VISIBLE, cover.left, cover.top,
                        cover.right - cover.left, cover.bottom - cover.top, nullptr, nullptr, wc.hInstance, nullptr),
        &DestroyWindow);
    HWND other = otherWindow.get();
    SetForegroundWindow(other);
    ASSERT_TRUE(waitUntil([&] { return GetForegroundWindow() == other; }, 3000));

    SetCursorPos(layerButton(3).x, layerButton(3).y);
    HWND inFront = other;
    EXPECT_FALSE(waitUntil(
        [&] {
            if (GetForegroundWindow() != other) inFront = GetForegroundWindow();
            return popupOnScreen();
        },
        1200))
        << "a popup showed over another program";
    ASSERT_EQ(inFront, other) << "the other program did not stay in front";

    // The same cursor position brings the name as soon as the stand-in is in front again.
    SetForegroundWindow(standInWindow);
    ASSERT_TRUE(waitUntil([&] { return GetForegroundWindow() == standInWindow; }, 3000));
    EXPECT_TRUE(hoverAndExpect(layerButton(3), layerName(0, 3)));
}

TEST_F(PopupTest, FadesOutOnceTheCursorLeavesTheButtons) {
    ASSERT_NO_FATAL_FAILURE(
        startZapito({.transparency = 100, .hiderTimeMs = 500, .fadeOut = true, .fadeTimeMs = 1000}));
    ASSERT_NO_FATAL_FAILURE(startStandIn(161, 161, 0));

    const auto shown = hoverAndExpect(layerButton(7), layerName(0, 7));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->view.alpha, 254) << "100 % is alpha 254";
    SetCursorPos(awayFromButtons().x, awayFromButtons().y);

    std::vector<int> alphas;  // while visible, in the order seen
    const bool hidden = waitUntil(
        [&] {
            const auto view = viewPopup(zapito->id());
            if (view && showsOnScreen(*view)) {
                if (view->alpha && (alphas.empty() || alphas.back() != *view->alpha)) alphas.push_back(*view->alpha);
                return false;
            }
            return true;
        },
        500 + 100 + 1000 + 900);
    EXPECT_TRUE(hidden) << "not hidden after the display and fade times";
    int between = 0;
    for (size_t i = 0; i < alphas.size(); ++i) {
        if (alphas[i] > 0 && alphas[i] < 254) ++between;
        if (i > 0) {
            EXPECT_LT(alphas[i], alphas[i - 1]) << "the opacity rose during the fade";
        }
    }
    EXPECT_GE(between, 3) << "the popup vanished without fading";
}

TEST_F(PopupTest, FadesOutAllTheWayWhileTheCursorRestsOnTheButton) {
    ASSERT_NO_FATAL_FAILURE(
        startZapito({.transparency = 100, .hiderTimeMs = 500, .fadeOut = true, .fadeTimeMs = 1000}));
    ASSERT_NO_FATAL_FAILURE(startStandIn(161, 161, 0));

    // The cursor stays on the button: every sample finds it there again.
    const auto shown = hoverAndExpect(layerButton(7), layerName(0, 7));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->view.alpha, 254) << "100 % is alpha 254";

    std::vector<int> alphas;  // while visible, in the order seen
    const bool hidden = waitUntil(
        [&] {
            const auto view = viewPopup(zapito->id());
            if (view && showsOnScreen(*view)) {
                if (view->alpha && (alphas.empty() || alphas.back() != *view->alpha)) alphas.push_back(*view->alpha);
                return false;
            }
            return true;
        },
        500 + 100 + 1000 + kSlackMs);
    EXPECT_TRUE(hidden) << "not hidden after the display and fade times";
    ASSERT_FALSE(alphas.empty());
    // Half-way through the fade and on: a fade cut short leaves the popup vanishing near full opacity.
    EXPECT_LE(alphas.back(), 127) << "the fade was cut " << alphas.size() << " steps in, at alpha " << alphas.back();
    for (size_t i = 1; i < alphas.size(); ++i) EXPECT_LT(alphas[i], alphas[i - 1]) << "the opacity rose during the fade";
    // Still on the same button: the same name does not come back.
    EXPECT_FALSE(waitUntil([&] { return popupOnScreen(); }, 800));
}
