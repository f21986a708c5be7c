// zapito.exe against the stand-in's older toolbars (no button windows) drawn as Windows shows a
// program it stretches: every coordinate of the 100 % toolbar multiplied by the scaling.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <vector>

#include "standin/toolbar_grid.h"
#include "win32/system/cp932.h"
#include "zapito_session.h"

class StretchedToolbarsTest : public ZapitoSession {
protected:
    void startStretched(int percent, int layer, int group, int current, const std::wstring& more = L"") {
        stretch = percent;
        layerLayout = layer;
        groupLayout = group;
        std::wostringstream arguments;
        arguments << L"--stretch " << percent << L" --layer " << layer << L" --group " << group << L" --current "
                  << current << more;
        launchStandIn(arguments.str());
    }

    // The popup's title once it changes from `shown`, or nothing when it does not within the show
    // deadline: the name zapito shows for the cursor's place, or none.
    std::optional<std::wstring> newTitleAt(POINT at, const std::wstring& shown) {
        SetCursorPos(at.x, at.y);
        std::optional<std::wstring> title;
        waitUntil(
            [&] {
                const auto view = viewPopup(zapito->id());
                if (view && showsOnScreen(*view) && view->title != shown) title = view->title;
                return title.has_value();
            },
            kShowDeadlineMs);
        return title;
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

// 384 x 25 is 4 % wider than the 100 % one row, a factor Windows never uses: the size rules'
// buttons, where the toolbar draws them, and not a stretched grid's.
TEST_F(StretchedToolbarsTest, AToolbarALittleWiderThanAt100PercentShowsItsButtonsWhereTheyAre) {
    ASSERT_NO_FATAL_FAILURE(startZapito({.hiderTimeMs = 5000}));
    ASSERT_NO_FATAL_FAILURE(startStretched(100, 161, 116, 4, L" --layer-width 384"));
    HWND layerBar = findDescendant(standInWindow, L"ToolbarWindow32", L"レイヤ");
    RECT bar{};
    GetWindowRect(layerBar, &bar);
    ASSERT_EQ(bar.right - bar.left, 384);
    for (const int button : {5, 6, 7, 8}) {
        const RECT r = toolbar_grid::buttonRect(161, button);
        // 4 px inside its left edge, then inside its right one; the group button between keeps
        // each showing a new one.
        for (const int x : {r.left + 4, r.right - 1 - 4}) {
            EXPECT_TRUE(hoverAndExpect(onScreen(layerBar, {x, 12}), layerName(4, button))) << "button " << button;
            EXPECT_TRUE(hoverAndExpect(groupButton(button), groupName(button)));
        }
    }
}

// Run in the prefixes of 120 and 144 DPI, where the stand-in draws its toolbars at 125 % and 150 %
// as Windows would stretch them: the one-row layer toolbar and the one-column group toolbar.
// Wine tells zapito nothing of that stretch, so their size decides. At each cell's middle its
// name; 1 px inside each edge across the bar its name or none, never another.
TEST_F(StretchedToolbarsTest, AtThePrefixsScalingNearEachCellsEdgeItsNameOrNone) {
    const char* dpiText = std::getenv("ZAPITO_EXPECT_DPI");
    if (dpiText == nullptr) GTEST_SKIP() << "runs in a prefix of raised DPI (e2e_at_dpi_*)";
    const int percent = std::atoi(dpiText) * 100 / 96;
    ASSERT_TRUE(percent == 125 || percent == 150) << dpiText;
    ASSERT_NO_FATAL_FAILURE(startZapito({.hiderTimeMs = 5000}));
    ASSERT_NO_FATAL_FAILURE(startStretched(percent, 161, 116, 6));
    HWND bars[2] = {findDescendant(standInWindow, L"ToolbarWindow32", L"レイヤ"), groupToolbar()};
    const int layouts[2] = {161, 116};
    std::wstring shown;
    int silent = 0;
    for (int bar = 0; bar < 2; ++bar) {
        const auto nameOf = [&](int cell) { return bar == 0 ? layerName(6, cell) : groupName(cell); };
        const auto centre = [&](int cell) {
            return onScreen(bars[bar], toolbar_grid::buttonCentre(layouts[bar], cell, percent));
        };
        // Centres, then 1 px inside the edges across the bar. Cells come in the order 0, 8, 1, 9,
        // ..., so the name shown before a point is never its cell's nor a neighbour's, and a
        // neighbour's name would show as a new one.
        for (int phase = 0; phase < 3; ++phase) {
            for (int k = 0; k < 16; ++k) {
                const int cell = k % 2 == 0 ? k / 2 : 8 + k / 2;
                const RECT r = toolbar_grid::buttonRect(layouts[bar], cell, percent);
                const POINT middle = toolbar_grid::buttonCentre(layouts[bar], cell, percent);
                POINT at = middle;
                if (phase > 0) {
                    const bool low = phase == 1;
                    if (bar == 0) at.x = low ? r.left + 1 : r.right - 2;
                    else at.y = low ? r.top + 1 : r.bottom - 2;
                }
                SCOPED_TRACE(testing::Message() << (bar == 0 ? "layer" : "group") << " cell " << cell << " at "
                                                << at.x << ", " << at.y << " in the toolbar");
                const std::optional<std::wstring> title = newTitleAt(onScreen(bars[bar], at), shown);
                if (title) {
                    EXPECT_EQ(wideToCp932(*title), wideToCp932(nameOf(cell)));
                    shown = *title;
                    continue;
                }
                EXPECT_NE(phase, 0) << "nothing at a cell's middle";
                ++silent;
                // The cell half a bar away, so that the next point's name is a new one again.
                const std::optional<std::wstring> across = newTitleAt(centre((cell + 8) % 16), shown);
                ASSERT_TRUE(across);
                shown = *across;
            }
        }
    }
    RecordProperty("silent_points", silent);
}

// Run in the prefix of 120 DPI: a classic toolbar 384 x 25 at 100 %, a little wider than Jw_cad
// 10's, drawn stretched by 1.25 (480 x 31). Wine tells zapito no factor, and 31 px holds no row of
// 21 px buttons: at each cell's middle and 1 px inside its edges, the cell's name or none, never
// another's.
TEST_F(StretchedToolbarsTest, AWiderClassicToolbarStretchedShowsItsNamesOrNone) {
    const char* dpiText = std::getenv("ZAPITO_EXPECT_DPI");
    if (dpiText == nullptr || std::atoi(dpiText) != 120) GTEST_SKIP() << "runs in the prefix of 120 DPI (e2e_at_dpi_120)";
    ASSERT_NO_FATAL_FAILURE(startZapito({.hiderTimeMs = 5000}));
    ASSERT_NO_FATAL_FAILURE(startStretched(125, 161, 116, 3, L" --layer-width 384"));
    HWND layerBar = findDescendant(standInWindow, L"ToolbarWindow32", L"レイヤ");
    RECT bar{};
    GetWindowRect(layerBar, &bar);
    ASSERT_EQ(bar.right - bar.left, 480);
    ASSERT_EQ(bar.bottom - bar.top, 31);
    std::wstring shown;
    int named = 0;
    for (int cell = 0; cell < 16; ++cell) {
        const RECT r = toolbar_grid::buttonRect(161, cell, 125);
        const POINT middle = toolbar_grid::buttonCentre(161, cell, 125);
        for (const POINT at : {middle, POINT{r.left + 1, middle.y}, POINT{r.right - 2, middle.y},
                               POINT{middle.x, r.top + 1}, POINT{middle.x, r.bottom - 2}}) {
            SCOPED_TRACE(testing::Message() << "cell " << cell << " at " << at.x << ", " << at.y << " in the toolbar");
            // A group button first, another than the name on show, so that any layer name after it
            // is a new one.
            const int other = shown == groupName(cell) ? (cell + 8) % 16 : cell;
            const std::optional<std::wstring> group = newTitleAt(groupButton(other), shown);
            ASSERT_TRUE(group);
            shown = *group;
            const std::optional<std::wstring> title = newTitleAt(onScreen(layerBar, at), shown);
            if (!title) continue;
            EXPECT_EQ(wideToCp932(*title), wideToCp932(layerName(3, cell)));
            shown = *title;
            ++named;
        }
    }
    RecordProperty("named_points", named);
}
