// The same layer button after the group changed: the name of the new group's layer shows,
// though the button, and so its key, is the one whose popup was shown last.
#include <gtest/gtest.h>

#include "zapito_session.h"

using SameButtonTest = ZapitoSession;

TEST_F(SameButtonTest, TheSameLayerButtonAfterAGroupChangeShowsTheNewGroupsName) {
    ASSERT_NO_FATAL_FAILURE(startZapito({.hiderTimeMs = 1000}));
    ASSERT_NO_FATAL_FAILURE(startStandIn(161, 161, 2));

    ASSERT_TRUE(hoverAndExpect(layerButton(3), layerName(2, 3)));
    // Off the toolbars until the popup has gone, so the cursor comes back to a button whose
    // popup was the last one shown.
    const POINT away = awayFromButtons();
    SetCursorPos(away.x, away.y);
    ASSERT_TRUE(waitUntil([&] { return !popupOnScreen(); }, 5000)) << "the first popup never went";

    // Jw_cad switched to group 5 without the cursor on its button: a click reaching the group
    // toolbar, as a keyboard shortcut or a macro would switch it.
    POINT button = groupButton(5);
    HWND groupBar = groupToolbar();
    ScreenToClient(groupBar, &button);
    PostMessageW(groupBar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(button.x, button.y));
    PostMessageW(groupBar, WM_LBUTTONUP, 0, MAKELPARAM(button.x, button.y));
    ASSERT_TRUE(waitUntil([&] { return windowText(groupToolbar()) == L"5"; }, 2000))
        << "the stand-in did not switch to group 5";
    // A poll sees the cursor away and the new group before it comes back.
    pumpFor(600);

    EXPECT_TRUE(hoverAndExpect(layerButton(3), layerName(5, 3)));
}
