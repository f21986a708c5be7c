// zapito.exe against the stand-in's older toolbars (no button windows) drawn as Windows shows a
// program it stretches: every coordinate of the 100 % toolbar multiplied by the scaling.
#include <gtest/gtest.h>

#include <sstream>

#include "standin/toolbar_grid.h"
#include "zapito_session.h"

class StretchedToolbarsTest : public ZapitoSession {
protected:
    void startStretched(int percent, int layer, int group, int current) {
        stretch = percent;
        layerLayout = layer;
        groupLayout = group;
        std::wostringstream arguments;
        arguments << L"--stretch " << percent << L" --layer " << layer << L" --group " << group << L" --current "
                  << current;
        launchStandIn(arguments.str());
    }
};

TEST_F(StretchedToolbarsTest, CellCentresAt150And125PercentShowTheirNames) {
    ASSERT_NO_FATAL_FAILURE(startZapito({.hiderTimeMs = 5000}));
    struct Case {
        int percent, layerLayout, groupLayout, current;
        int layers[3];
        int group;
    };
    // At 150 % the one row is 554 x 38, which the size rules take for two rows; at 125 % four
    // rows' cells 6 and 13 were found one row off. Layer 0 and group 0 share a key, so neither
    // comes right after the other.
    const Case cases[] = {
        {150, 161, 116, 3, {1, 8, 15}, 12},
        {125, 44, 82, 5, {6, 13, 3}, 9},
        {150, 82, 28, 7, {12, 7, 9}, 14},
        {125, 116, 161, 2, {15, 4, 10}, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.percent << " %, layer toolbar " << c.layerLayout << ", group toolbar "
                                        << c.groupLayout);
        ASSERT_NO_FATAL_FAILURE(startStretched(c.percent, c.layerLayout, c.groupLayout, c.current));
        for (const int layer : c.layers) EXPECT_TRUE(hoverAndExpect(layerButton(layer), layerName(c.current, layer)));
        EXPECT_TRUE(hoverAndExpect(groupButton(c.group), groupName(c.group)));
    }
}

TEST_F(StretchedToolbarsTest, PastTheLastCellShowsNothing) {
    ASSERT_NO_FATAL_FAILURE(startZapito({.hiderTimeMs = 400}));
    ASSERT_NO_FATAL_FAILURE(startStretched(150, 161, 28, 0));
    ASSERT_TRUE(hoverAndExpect(groupButton(6), groupName(6)));
    ASSERT_TRUE(waitUntil([&] { return !popupOnScreen(); }, 400 + 100 + 1000));
    // The 100 % one row's "ALL" area, from x = 309 to its end at 369.
    HWND layerBar = findDescendant(standInWindow, L"ToolbarWindow32", L"レイヤ");
    const POINT allArea = onScreen(layerBar, {toolbar_grid::stretched(339, 150), toolbar_grid::stretched(12, 150)});
    SetCursorPos(allArea.x, allArea.y);
    EXPECT_FALSE(waitUntil([&] { return popupOnScreen(); }, kShowDeadlineMs));
    // A cell beside it still shows, so the silence above is the place's and not a stalled zapito.
    EXPECT_TRUE(hoverAndExpect(layerButton(15), layerName(0, 15)));
}
