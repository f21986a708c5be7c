// The Jw_cad stand-in on its own: its toolbars must be what the tracker looks for.
#include <gtest/gtest.h>

#include "standin/toolbar_grid.h"
#include "support/jw_toolbars.h"
#include "zapito_session.h"

namespace {

// Measures the outer window rectangle, in width and height only, so the toolbar's position doesn't
// matter. A size that matches no layout gives 0.
int layoutOf(HWND toolbar) {
    RECT r{};
    GetWindowRect(toolbar, &r);
    return jw_toolbars::layoutBySize({r.right - r.left, r.bottom - r.top}).value_or(0);
}

}  // namespace

using StandInTest = ZapitoSession;

TEST_F(StandInTest, ToolbarsTakeEachLayoutAndAGroupClickRenamesTheGroupToolbar) {
    for (int i = 0; i < 5; ++i) {
        // The offset of 2, wrapped by % 5, pairs two different indices each round: 0 with 2, 3
        // with 0, 4 with 1. Over the five rounds each toolbar takes every index once.
        const int layer = toolbar_grid::kLayouts[i], group = toolbar_grid::kLayouts[(i + 2) % 5];
        SCOPED_TRACE(testing::Message() << "--layer " << layer << " --group " << group);
        ASSERT_NO_FATAL_FAILURE(startStandIn(layer, group, 2));

        HWND layerBar = findDescendant(standInWindow, L"ToolbarWindow32", L"レイヤ");
        HWND groupBar = groupToolbar();
        ASSERT_TRUE(layerBar && groupBar);
        EXPECT_EQ(windowText(groupBar), L"2");
        EXPECT_EQ(layoutOf(layerBar), layer);
        EXPECT_EQ(layoutOf(groupBar), group);
        // Docked below an intermediate window, as real programs do.
        EXPECT_NE(GetParent(layerBar), standInWindow);
        EXPECT_NE(GetParent(groupBar), standInWindow);

        clickAt(groupButton(11));
        EXPECT_TRUE(waitUntil([&] { return windowText(groupBar) == L"B"; }, 2000));
        clickAt(groupButton(0));
        EXPECT_TRUE(waitUntil([&] { return windowText(groupBar) == L"0"; }, 2000));
    }
}
