// Jw_cad 10's bars: cells of their own, floating windows, the pushed group, and polls that keep
// the bars found instead of walking Jw_cad's windows again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/debug_log.h"
#include "core/shared_state.h"
#include "layers/layer_names.h"
#include "support/fake_platform.h"
#include "support/fake_window_system.h"
#include "support/jw_toolbars.h"
#include "tracking/bar_cells.h"
#include "tracking/detection.h"
#include "tracking/kept_bars.h"
#include "tracking/toolbars.h"

namespace {

constexpr std::uint32_t kJw = 10, kOther = 20;
constexpr std::uint32_t kPushButton = 0x00, kOwnerDrawn = 0x0B;
constexpr int kAllButtonId = 0x810e, kLayerZeroButtonId = 0x805a, kGroupNarrowButtonId = 0x805c;

Rect offset(Rect r, Point by) { return {r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y}; }
Point centre(Rect r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// A bar as Jw_cad 10 builds it, in screen coordinates.
struct Jw10Bar {
    WindowHandle bar = 0;
    std::vector<WindowHandle> cells;  // by index
    std::vector<Rect> cellRects;      // by index
    WindowHandle allButton = 0, secondButton = 0, hiddenCell = 0;
    Rect rect;
};

class Jw10Test : public CoreTest {
protected:
    Jw10Test() {
        services().windows = &windows;
        frame = windows.addWindow(0, "Afx:00400000:8", "無題 - jw_win", Rect{0, 0, 1200, 900}, kJw);
        windows.addWindow(frame, "AfxFrameOrView140s", "", Rect{0, 60, 1200, 900}, kJw);
        dock = windows.addWindow(frame, "AfxControlBar140s", "", Rect{0, 0, 1200, 60}, kJw);
        windows.setProcessPath(kJw, "C:\\jww\\Jw_win.exe");
        windows.setForegroundWindow(frame);
        CM::hwndJw = frame;
    }

    // Cells in creation order 0 to F unless `creation` says otherwise, then "ALL", the second
    // button and the hidden extra cell.
    Jw10Bar addBar(WindowHandle parent, Toolbar kind, int code, CellSize c, Point origin, const std::string& caption,
                   std::vector<int> creation = {}) {
        Jw10Bar b;
        const Size size = jw_toolbars::barSize(code, {c.width, c.height});
        b.rect = {origin.x, origin.y, origin.x + size.width, origin.y + size.height};
        b.bar = windows.addWindow(parent, "ToolbarWindow32", caption, b.rect, kJw);
        windows.setControlId(b.bar, kind == Toolbar::layer ? 0x8056 : 0x8058);
        b.cells.resize(16);
        b.cellRects.resize(16);
        if (creation.empty())
            for (int i = 0; i < 16; ++i) creation.push_back(i);
        for (const int i : creation) {
            b.cellRects[i] = offset(jw_toolbars::slotRect(code, {c.width, c.height}, i), origin);
            b.cells[i] = windows.addWindow(b.bar, "Button", "", b.cellRects[i], kJw);
            windows.setControlId(b.cells[i], kCellControlId);
            windows.setStyle(b.cells[i], kOwnerDrawn);
        }
        // The two buttons take the place of the next cells: after the last one in its row or
        // column, and for two rows at the end of each row.
        const auto below = [&](int i) { return offset(b.cellRects[i], {0, c.height}); };
        const auto right = [&](int i) { return offset(b.cellRects[i], {c.width, 0}); };
        Rect allRect, secondRect;
        switch (code) {
        case kLayoutOneRow: allRect = right(15), secondRect = offset(allRect, {c.width, 0}); break;
        case kLayoutTwoRows: allRect = right(7), secondRect = right(15); break;
        case kLayoutFourRows: allRect = below(12), secondRect = below(13); break;
        case kLayoutTwoColumns: allRect = below(7), secondRect = below(15); break;
        default: allRect = below(15), secondRect = offset(allRect, {0, c.height}); break;
        }
        b.allButton = windows.addWindow(b.bar, "Button", "ALL", allRect, kJw);
        windows.setControlId(b.allButton, kAllButtonId);
        windows.setStyle(b.allButton, kPushButton);
        b.secondButton = windows.addWindow(b.bar, "Button", kind == Toolbar::layer ? "0" : "><", secondRect, kJw);
        windows.setControlId(b.secondButton, kind == Toolbar::layer ? kLayerZeroButtonId : kGroupNarrowButtonId);
        b.hiddenCell = windows.addWindow(b.bar, "Button", "", b.cellRects[0], kJw);
        windows.setStyle(b.hiddenCell, kOwnerDrawn);
        windows.setVisible(b.hiddenCell, false);
        return b;
    }

    // A poll with the cursor there; true when it asks for a popup.
    bool pollAt(Point cursor) {
        windows.setCursorPos(cursor);
        EXPECT_TRUE(trLosShowFlagTimerTimer());
        return CM::blShowFlag;
    }

    FakeWindowSystem windows;
    WindowHandle frame = 0, dock = 0;
};

}  // namespace

TEST_F(Jw10Test, EveryCellOfEveryShapeAtEveryScalingShowsItsName) {
    const int codes[] = {kLayoutOneRow, kLayoutTwoRows, kLayoutFourRows, kLayoutTwoColumns, kLayoutOneColumn};
    const CellSize scalings[] = {{19, 21}, {22, 25}, {25, 28}, {30, 34}};
    for (const int code : codes) {
        for (const CellSize cell : scalings) {
            SCOPED_TRACE(std::to_string(code) + " at " + std::to_string(cell.width) + " x " +
                         std::to_string(cell.height));
            const Jw10Bar layer = addBar(dock, Toolbar::layer, code, cell, {20, 5}, "レイヤ");
            const Jw10Bar group = addBar(dock, Toolbar::group, code, cell, {620, 5}, "4");
            windows.setForegroundWindow(frame);
            for (int i = 0; i < 16; ++i) {
                ASSERT_TRUE(pollAt(centre(layer.cellRects[i]))) << "layer cell " << i;
                EXPECT_EQ(CM::strHitKey, std::to_string(i));
                EXPECT_EQ(CM::strPopText, fcstrL(4, i + 1));
                ASSERT_TRUE(pollAt(centre(group.cellRects[i]))) << "group cell " << i;
                EXPECT_EQ(CM::strHitKey, std::to_string(-i));
                EXPECT_EQ(CM::strPopText, fcstrL(i, 0));
            }
            // A cell's corners belong to it.
            EXPECT_TRUE(pollAt({layer.cellRects[9].left, layer.cellRects[9].top}));
            EXPECT_EQ(CM::strHitKey, "9");
            EXPECT_TRUE(pollAt({layer.cellRects[9].right - 1, layer.cellRects[9].bottom - 1}));
            EXPECT_EQ(CM::strHitKey, "9");
            // The buttons after the cells, the bar's margin and the room past them show nothing.
            for (const Jw10Bar* bar : {&layer, &group}) {
                for (const WindowHandle button : {bar->allButton, bar->secondButton})
                    EXPECT_FALSE(pollAt(centre(windows.windowRect(button))));
                EXPECT_FALSE(pollAt({bar->rect.left + 1, bar->rect.top + 1}));
                EXPECT_FALSE(pollAt({bar->rect.right - 1, bar->rect.bottom - 1}));
            }
            windows.destroyWindow(layer.bar);
            windows.destroyWindow(group.bar);
        }
    }
    EXPECT_EQ(debugLogIndex(), -1);
}

TEST_F(Jw10Test, CellIndexesFollowTheGridNotTheOrderTheCellsWereMade) {
    // Two columns run column by column; cells made back to front and in a mixed order.
    const std::vector<int> backwards = {15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    const std::vector<int> mixed = {3, 8, 0, 15, 9, 1, 14, 2, 10, 4, 13, 5, 11, 6, 12, 7};
    const Jw10Bar layer = addBar(dock, Toolbar::layer, kLayoutTwoColumns, {25, 28}, {20, 5}, "レイヤ", backwards);
    const Jw10Bar group = addBar(dock, Toolbar::group, kLayoutTwoRows, {22, 25}, {620, 5}, "レイヤグループ", mixed);
    windows.setButtonPushed(group.cells[0], true);
    // Column 0 holds cells 0 to 7 from the top, column 1 cells 8 to F.
    EXPECT_EQ(layer.cellRects[7].left, layer.cellRects[0].left);
    EXPECT_EQ(layer.cellRects[8].top, layer.cellRects[0].top);
    for (int i = 0; i < 16; ++i) {
        ASSERT_TRUE(pollAt(centre(layer.cellRects[i])));
        EXPECT_EQ(CM::strHitKey, std::to_string(i));
        ASSERT_TRUE(pollAt(centre(group.cellRects[i])));
        EXPECT_EQ(CM::strHitKey, std::to_string(-i));
    }
}

TEST_F(Jw10Test, FloatingBarInAnOwnedWindowIsFoundAndOtherProgramsBarsAreNot) {
    // Another program's window with a look-alike bar comes first among the top-level windows.
    const WindowHandle stranger = windows.addWindow(0, "Afx:0", "", Rect{0, 0, 600, 400}, kOther);
    const Jw10Bar fake = addBar(stranger, Toolbar::group, kLayoutOneRow, {22, 25}, {600, 500}, "9");
    const Jw10Bar layer = addBar(dock, Toolbar::layer, kLayoutOneRow, {22, 25}, {20, 5}, "レイヤ");
    const WindowHandle miniFrame = windows.addWindow(0, "Afx:00400000:8:0:0:0", "レイヤグループ",
                                                     Rect{595, 480, 1050, 540}, kJw);
    const WindowHandle miniDock = windows.addWindow(miniFrame, "AfxControlBar140s", "", Rect{598, 498, 1048, 538}, kJw);
    const Jw10Bar group = addBar(miniDock, Toolbar::group, kLayoutOneRow, {22, 25}, {600, 500}, "3");

    EXPECT_TRUE(pollAt(centre(group.cellRects[12])));
    EXPECT_EQ(CM::strHitKey, "-12");
    EXPECT_EQ(CM::strPopText, fcstrL(12, 0));
    EXPECT_TRUE(pollAt(centre(layer.cellRects[1])));
    EXPECT_EQ(CM::strPopText, fcstrL(3, 2)) << "the group is the floating bar's, not the other program's";
    EXPECT_NE(fake.bar, group.bar);
}

TEST_F(Jw10Test, BarsWithoutAUsefulCaptionAreKnownByTheirIdAndTheGroupByItsPushedCell) {
    const Jw10Bar layer = addBar(dock, Toolbar::layer, kLayoutOneRow, {25, 28}, {20, 5}, "");
    const Jw10Bar group = addBar(dock, Toolbar::group, kLayoutFourRows, {25, 28}, {700, 5}, "レイヤグループ",
                                 {15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0});
    // A bar of another ID with a caption that says nothing is no bar of ours.
    const WindowHandle stray = windows.addWindow(dock, "ToolbarWindow32", "", Rect{0, 700, 500, 730}, kJw);
    windows.setControlId(stray, 0x8057);
    CM::intGroupNo = 2;

    windows.setButtonPushed(group.cells[6], true);
    EXPECT_TRUE(pollAt(centre(layer.cellRects[5])));
    EXPECT_EQ(CM::intGroupNo, 6);
    EXPECT_EQ(CM::strPopText, fcstrL(6, 6));

    // The user clicks group B: Jw_cad pushes it in and lets 6 out. No walk is needed to see it.
    const int walks = windows.enumerations();
    windows.setButtonPushed(group.cells[6], false);
    windows.setButtonPushed(group.cells[11], true);
    EXPECT_TRUE(pollAt(centre(layer.cellRects[4])));
    EXPECT_EQ(CM::intGroupNo, 11);
    EXPECT_EQ(CM::strPopText, fcstrL(11, 5));

    // Two cells pushed (the mouse held down on another) or none: the group is not known, and
    // the layer cells show no name rather than group B's.
    windows.setButtonPushed(group.cells[2], true);
    EXPECT_FALSE(pollAt(centre(layer.cellRects[3])));
    windows.setButtonPushed(group.cells[2], false);
    windows.setButtonPushed(group.cells[11], false);
    EXPECT_FALSE(pollAt(centre(layer.cellRects[2])));

    // A caption with the group's digit comes first.
    windows.setButtonPushed(group.cells[1], true);
    windows.setWindowText(group.bar, "D");
    EXPECT_TRUE(pollAt(centre(layer.cellRects[1])));
    EXPECT_EQ(CM::intGroupNo, 13);
    EXPECT_EQ(windows.enumerations(), walks);
}

TEST_F(Jw10Test, PushedStatesAreAskedOnlyWhileTheCursorIsOnTheLayerBar) {
    const Jw10Bar layer = addBar(dock, Toolbar::layer, kLayoutOneRow, {25, 28}, {20, 5}, "レイヤ");
    addBar(dock, Toolbar::group, kLayoutOneRow, {25, 28}, {20, 40}, "レイヤグループ");
    pollAt({700, 700});
    const int asked = windows.buttonStateQueries();
    for (int poll = 0; poll < 8; ++poll) pollAt({700, 700});
    EXPECT_EQ(windows.buttonStateQueries(), asked);
    pollAt(centre(layer.cellRects[0]));
    EXPECT_GT(windows.buttonStateQueries(), asked);
}

TEST_F(Jw10Test, AHiddenBarShowsNothingUntilShownAndCostsNoWalk) {
    const Jw10Bar layer = addBar(dock, Toolbar::layer, kLayoutOneRow, {22, 25}, {20, 5}, "レイヤ");
    const Jw10Bar group = addBar(dock, Toolbar::group, kLayoutOneRow, {22, 25}, {20, 40}, "5");
    windows.setVisible(group.bar, false);
    EXPECT_TRUE(pollAt(centre(layer.cellRects[2])));
    const int walks = windows.enumerations();

    for (int poll = 0; poll < 8; ++poll) {
        EXPECT_FALSE(pollAt(centre(group.cellRects[7])));
        tickClock.now += 250;
    }
    windows.setVisible(group.bar, true);
    EXPECT_TRUE(pollAt(centre(group.cellRects[7])));
    EXPECT_EQ(CM::strHitKey, "-7");
    // Hiding the window a bar floats in hides the bar.
    windows.setVisible(dock, false);
    EXPECT_FALSE(pollAt(centre(group.cellRects[7])));
    EXPECT_EQ(windows.enumerations(), walks);
}

TEST_F(Jw10Test, BarsWithoutCellWindowsUseTheGridOfTheirScaledSize) {
    // 150 %: a one-row bar is 481 x 32, which the fixed grid would take for two rows. Its cells
    // are no cell windows (not owner-drawn), but it has child windows, as each of Jw_cad 10's bars.
    const Size oneRow = jw_toolbars::barSize(kLayoutOneRow, {25, 28}), oneColumn = jw_toolbars::barSize(kLayoutOneColumn, {30, 34});
    const WindowHandle layer =
        windows.addWindow(dock, "ToolbarWindow32", "レイヤ", Rect{20, 5, 20 + oneRow.width, 5 + oneRow.height}, kJw);
    const WindowHandle group = windows.addWindow(dock, "ToolbarWindow32", "8",
                                                 Rect{900, 5, 900 + oneColumn.width, 5 + oneColumn.height}, kJw);
    for (const WindowHandle bar : {layer, group}) windows.addWindow(bar, "Button", "ALL", Rect{}, kJw);
    EXPECT_TRUE(pollAt({20 + 5 + 25 * 3 + 1, 5 + 2}));
    EXPECT_EQ(CM::strHitKey, "3");
    EXPECT_EQ(CM::strPopText, fcstrL(8, 4));
    EXPECT_EQ(CM::intLaySize_L, kLayoutOneRow);
    EXPECT_EQ(CM::intLaySize_G, kLayoutOneColumn);
    EXPECT_TRUE(pollAt({20 + 5 + 25 * 16 - 1, 5 + 2 + 27}));
    EXPECT_EQ(CM::strHitKey, "15");
    EXPECT_FALSE(pollAt({20 + 5 + 25 * 16, 10})) << "past the last cell";
    EXPECT_TRUE(pollAt({902, 5 + 8 + 34 * 15}));
    EXPECT_EQ(CM::strHitKey, "-15");
    EXPECT_FALSE(pollAt({902, 5 + 8 + 34 * 16}));
    EXPECT_EQ(debugLogIndex(), -1) << "no unknown-size message for a scaled bar";
}

TEST_F(Jw10Test, ToolbarsStretchedByWindowsShowEachCellWhereItIsDrawn) {
    // 150 %: the one-row toolbar of 369 x 25 shows as 554 x 38, which the size rules would take
    // for two rows; 125 %: four rows of 79 x 115 show as 99 x 144.
    windows.addWindow(dock, "ToolbarWindow32", "レイヤ", Rect{20, 5, 20 + 554, 5 + 38}, kJw);
    windows.addWindow(dock, "ToolbarWindow32", "3", Rect{700, 5, 700 + 99, 5 + 144}, kJw);
    const auto layerCell = [](int c) { return Point{20 + (5 + 19 * c + 9) * 3 / 2, 5 + 18}; };
    const auto groupCell = [](int c) { return Point{700 + (2 + 19 * (c % 4) + 9) * 5 / 4, 5 + (5 + 21 * (c / 4) + 10) * 5 / 4}; };
    for (const int cell : {1, 8, 15}) {
        EXPECT_TRUE(pollAt(layerCell(cell))) << cell;
        EXPECT_EQ(CM::strHitKey, std::to_string(cell));
        EXPECT_EQ(CM::strPopText, fcstrL(3, cell + 1));
    }
    for (const int cell : {6, 13}) {
        EXPECT_TRUE(pollAt(groupCell(cell))) << cell;
        EXPECT_EQ(CM::strHitKey, std::to_string(-cell));
        EXPECT_EQ(CM::strPopText, fcstrL(cell, 0));
    }
    EXPECT_EQ((std::vector{CM::intLeft_L, CM::intTop_L, CM::intWidth_L, CM::intHeight_L, CM::intLaySize_L}),
              (std::vector{20, 5, 554, 38, kLayoutOneRow}));
    EXPECT_EQ(CM::intLaySize_G, kLayoutFourRows);
    // The "ALL" area past the last cell, and the margin above the cells.
    EXPECT_FALSE(pollAt({20 + 339 * 3 / 2, 5 + 18}));
    EXPECT_FALSE(pollAt({20 + 100, 5 + 1}));
    EXPECT_FALSE(pollAt({700 + 40, 5 + 130})) << "below the four rows";
    EXPECT_EQ(debugLogIndex(), -1);
}

TEST_F(Jw10Test, PollsReReadTheKeptBarsAndWalkOnlyWhenTheyChangeTooMuch) {
    const Jw10Bar layer = addBar(dock, Toolbar::layer, kLayoutOneRow, {22, 25}, {20, 5}, "レイヤ");
    const Jw10Bar group = addBar(dock, Toolbar::group, kLayoutTwoRows, {22, 25}, {700, 5}, "1");
    const Point away{600, 600};
    pollAt(away);
    const int walks = windows.enumerations();
    for (int poll = 0; poll < 12; ++poll) {
        pollAt(away);
        tickClock.now += 250;
    }
    EXPECT_EQ(windows.enumerations(), walks) << "nothing changed: no walk";

    // Jw_cad's window moves with the cursor resting elsewhere: the first hover at the bar's new
    // place shows at once, without a walk.
    const Point by{150, 300};
    windows.setWindowRect(layer.bar, offset(layer.rect, by));
    for (int i = 0; i < 16; ++i) windows.setWindowRect(layer.cells[i], offset(layer.cellRects[i], by));
    pollAt(away);
    EXPECT_TRUE(pollAt(centre(offset(layer.cellRects[4], by))));
    EXPECT_EQ(CM::strHitKey, "4");
    EXPECT_EQ(CM::intLeft_L, 170);
    EXPECT_EQ(windows.enumerations(), walks);

    // Docked on the side, the group bar takes another shape and size: the next poll walks.
    const Jw10Bar newShape = addBar(dock, Toolbar::group, kLayoutOneColumn, {22, 25}, {700, 60}, "1");
    windows.setWindowText(group.bar, "");
    windows.setControlId(group.bar, 0);
    windows.setWindowRect(group.bar, Rect{700, 5, 730, 40});
    EXPECT_TRUE(pollAt(centre(newShape.cellRects[9])));
    EXPECT_EQ(CM::strHitKey, "-9");
    EXPECT_GT(windows.enumerations(), walks);

    // A kept bar destroyed: the next poll walks and finds its successor.
    const int beforeRebuild = windows.enumerations();
    windows.destroyWindow(layer.bar);
    const Jw10Bar rebuilt = addBar(dock, Toolbar::layer, kLayoutFourRows, {22, 25}, {300, 100}, "レイヤ");
    EXPECT_TRUE(pollAt(centre(rebuilt.cellRects[13])));
    EXPECT_EQ(CM::strHitKey, "13");
    EXPECT_GT(windows.enumerations(), beforeRebuild);
}

TEST_F(Jw10Test, AMissingBarIsLookedForOnceASecondAndAnotherWindowInFrontAtOnce) {
    const Jw10Bar layer = addBar(dock, Toolbar::layer, kLayoutOneRow, {22, 25}, {20, 5}, "レイヤ");
    pollAt({600, 600});
    int walks = windows.enumerations();
    std::vector<int> walkedAt;
    for (int ms = 250; ms <= 2500; ms += 250) {
        tickClock.now += 250;
        pollAt({600, 600});
        if (windows.enumerations() != walks) walkedAt.push_back(ms);
        walks = windows.enumerations();
    }
    EXPECT_EQ(walkedAt, (std::vector<int>{1000, 2000}));

    const Jw10Bar group = addBar(dock, Toolbar::group, kLayoutOneRow, {22, 25}, {20, 40}, "2");
    tickClock.now += 1000;
    EXPECT_TRUE(pollAt(centre(group.cellRects[3])));

    // A dialog of Jw_cad in front is walked at once, and the frame's bars are found from it.
    const WindowHandle dialog = windows.addWindow(0, "#32770", "印刷", Rect{0, 0, 300, 200}, kJw);
    windows.setForegroundWindow(dialog);
    walks = windows.enumerations();
    EXPECT_TRUE(pollAt(centre(layer.cellRects[6])));
    EXPECT_EQ(CM::strPopText, fcstrL(2, 7));
    EXPECT_GT(windows.enumerations(), walks);
}

TEST_F(Jw10Test, ASizeOfNoShapeIsLoggedOnlyForABarWithoutCells) {
    // A one-column bar at 200 % with a 2 px border around it: its size fits neither a shape nor a
    // rule, nor a stretched 100 % toolbar (a 1 px border would: 36 x 633 is one column at 1.59).
    const Jw10Bar layer = addBar(dock, Toolbar::layer, kLayoutOneColumn, {30, 34}, {20, 5}, "レイヤ");
    addBar(dock, Toolbar::group, kLayoutOneRow, {30, 34}, {200, 5}, "0");
    const Rect bordered{layer.rect.left - 2, layer.rect.top - 2, layer.rect.right + 2, layer.rect.bottom + 2};
    windows.setWindowRect(layer.bar, bordered);
    EXPECT_TRUE(pollAt(centre(layer.cellRects[15])));
    EXPECT_EQ(CM::strHitKey, "15");
    EXPECT_EQ(debugLogIndex(), -1) << "its cells make the size no fault";

    windows.destroyWindow(layer.bar);
    windows.addWindow(dock, "ToolbarWindow32", "レイヤ", bordered, kJw);
    pollAt({600, 600});
    // The size rules' message, and why the bar shows nothing.
    EXPECT_EQ(debugLogIndex(), 1) << "without cells the size is a fault, as ever";
}
