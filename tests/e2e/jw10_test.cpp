// zapito.exe against the stand-in's Jw_cad 10 bars: cell windows sized by the display scaling,
// in each shape, docked or floating in a window of their own.
#include <gtest/gtest.h>

#include "zapito_session.h"

namespace {

constexpr bool kLayerBar = true, kGroupBar = false;
constexpr int kAllButton = 16, kSecondButton = 17;

}  // namespace

class Jw10EndToEndTest : public ZapitoSession {
protected:
    // True when no popup comes up within the time a shown name would need.
    bool nothingShowsAt(POINT at) {
        SetCursorPos(at.x, at.y);
        return !waitUntil([&] { return popupOnScreen(); }, kShowDeadlineMs);
    }
};

TEST_F(Jw10EndToEndTest, EveryShapeAtItsScalingDockedOrFloatingShowsEachCellsName) {
    ASSERT_NO_FATAL_FAILURE(startZapito({.hiderTimeMs = 5000}));
    struct Case {
        Jw10 jw10;
        int layers[2], group;
    };
    // Layer cells 9 and 12 tell two columns (column by column) from two rows; the group of a
    // "レイヤグループ" caption comes from its pushed-in cell. Layer 0 and group 0 share the key
    // "0", so they never follow each other.
    const Case cases[] = {
        {{.scale = 100, .layerLayout = 161, .groupLayout = 116, .currentGroup = 2}, {3, 12}, 14},
        {{.scale = 125, .layerLayout = 161, .groupLayout = 82, .currentGroup = 3}, {4, 15}, 9},
        {{.scale = 150, .layerLayout = 28, .groupLayout = 44, .currentGroup = 4, .floatGroup = true}, {9, 12}, 6},
        {{.scale = 200, .layerLayout = 82, .groupLayout = 28, .currentGroup = 5, .digitCaption = false}, {9, 12}, 10},
        {{.scale = 175, .layerLayout = 116, .groupLayout = 161, .currentGroup = 11, .floatGroup = true,
          .digitCaption = false},
         {1, 15},
         2},
        {{.scale = 150, .layerLayout = 44, .groupLayout = 161, .currentGroup = 7}, {5, 13}, 0},
        {{.scale = 200, .layerLayout = 161, .groupLayout = 82, .currentGroup = 1}, {15, 0}, 8},
    };
    for (const Case& c : cases) {
        const Jw10& j = c.jw10;
        SCOPED_TRACE(testing::Message() << j.scale << " %, layer bar " << j.layerLayout << ", group bar "
                                        << j.groupLayout << (j.floatGroup ? " floating" : "")
                                        << (j.digitCaption ? "" : ", captioned レイヤグループ"));
        ASSERT_NO_FATAL_FAILURE(startJw10StandIn(j));
        for (const int layer : c.layers)
            EXPECT_TRUE(hoverAndExpect(jw10Place(kLayerBar, layer), layerName(j.currentGroup, layer)));
        EXPECT_TRUE(hoverAndExpect(jw10Place(kGroupBar, c.group), groupName(c.group)));
    }
}

TEST_F(Jw10EndToEndTest, ButtonsBesideTheCellsShowNothing) {
    ASSERT_NO_FATAL_FAILURE(startZapito({.hiderTimeMs = 400}));
    ASSERT_NO_FATAL_FAILURE(startJw10StandIn({.scale = 125, .layerLayout = 161, .groupLayout = 82, .currentGroup = 3}));
    for (const bool bar : {kLayerBar, kGroupBar}) {
        SCOPED_TRACE(bar == kLayerBar ? "layer bar" : "group bar");
        // A name of the other bar first, so that whatever these places were taken for would be new.
        const auto shown = bar == kLayerBar ? hoverAndExpect(jw10Place(kGroupBar, 6), groupName(6))
                                            : hoverAndExpect(jw10Place(kLayerBar, 6), layerName(3, 6));
        ASSERT_TRUE(shown);
        ASSERT_TRUE(waitUntil([&] { return !popupOnScreen(); }, 400 + 100 + 1000));
        EXPECT_TRUE(nothingShowsAt(jw10Place(bar, kAllButton))) << "the ALL button";
        EXPECT_TRUE(nothingShowsAt(jw10Place(bar, kSecondButton))) << "the button after ALL";
        // The bar's own margin, left of cell 0.
        POINT margin = jw10Place(bar, 0);
        margin.x -= 13;
        EXPECT_TRUE(nothingShowsAt(margin)) << "the margin";
    }
}

TEST_F(Jw10EndToEndTest, ABarMovedWhileTheCursorRestsElsewhereShowsAtTheNextPoll) {
    ASSERT_NO_FATAL_FAILURE(startZapito({.hiderTimeMs = 5000}));
    ASSERT_NO_FATAL_FAILURE(startJw10StandIn({.scale = 150, .layerLayout = 161, .groupLayout = 161, .currentGroup = 0}));
    ASSERT_TRUE(hoverAndExpect(jw10Place(kLayerBar, 2), layerName(0, 2)));

    // One poll (250 ms), the popup's tick (100 ms) and drawing, with room for a loaded machine;
    // a bar looked for only once a second misses this often.
    constexpr DWORD kWithinOnePollMs = 250 + 100 + 350;
    const int layers[] = {5, 11, 7};
    for (int move = 0; move < 3; ++move) {
        SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 2, GetSystemMetrics(SM_CYSCREEN) - 2);
        RECT frame{};
        GetWindowRect(standInWindow, &frame);
        const int dx = move % 2 == 0 ? 37 : -23, dy = move % 2 == 0 ? 29 : -17;
        SetWindowPos(standInWindow, nullptr, frame.left + dx, frame.top + dy, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        ASSERT_TRUE(waitUntil(
            [&] {
                RECT now{};
                GetWindowRect(standInWindow, &now);
                return now.left == frame.left + dx && now.top == frame.top + dy;
            },
            2000));
        // Let zapito's polls run past the move with the cursor away, as a user's would.
        pumpFor(600);
        const POINT target = jw10Place(kLayerBar, layers[move]);
        SetCursorPos(target.x, target.y);
        const DWORD start = GetTickCount();
        const auto shown = hoverAndExpect(target, layerName(0, layers[move]));
        ASSERT_TRUE(shown) << "move " << move;
        EXPECT_LE(shown->atTick - start, kWithinOnePollMs) << "move " << move;
    }
}
