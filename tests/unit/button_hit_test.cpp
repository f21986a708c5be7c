/*
 * Pins down which toolbar button a cursor position hits, and the key and popup text that follow.
 * GeometryTest writes bar and cursor straight into the shared CM fields and calls fcArea for the
 * layer and then the group toolbar, at edge points of five layouts. DispatcherTest moves the fake
 * window system's cursor and calls fcShowFlag, which lets the layer bar win and turns to the group
 * bar when the layer bar is missed. Results stay in CM between polls, so the text or group button
 * of an earlier hit can outlast it.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/debug_log.h"
#include "core/shared_state.h"
#include "layers/layer_names.h"
#include "support/fake_platform.h"
#include "support/fake_window_system.h"
#include "tracking/button_hit.h"
#include "tracking/toolbars.h"

namespace {

// Where a point lies: a button index 0 to 15, or one of these.
constexpr int kGap = -1;
// Both outside cases make fcArea return false but leave different keys: 4645 beside the x range,
// 59603 above or below the band. A gap counts as inside and returns true.
constexpr int kOutsideXRange = -2;
constexpr int kOutsideBand = -3;

// The bar's size belongs to the point because the edges move with it: one column 400 high has its
// last row inside at y 447, one 200 high at y 247.
struct Point5 {
    int width, height, x, y, where;
};

struct LayoutTable {
    const char* name;
    int code;
    // In one column the buttons are 21 pixels high from y 108, so 128 is still button 0, 129 is
    // button 1, and 108 + 16 * 21 = 444 starts the gap. Two columns split at half the width: x 225
    // is on the right at width 50 but on the left at 51. In four rows the bottom row runs on to
    // the band's end, so y 193 is button 15 although 105 + 4 * 21 is only 189.
    std::vector<Point5> points;
};

// The table by its name: gtest would otherwise print its bytes, pointers included, beside each
// case's name, which then changes from build to build.
void PrintTo(const LayoutTable& table, std::ostream* out) { *out << table.name; }

// All with the toolbar at top 100, left 200.
const std::vector<LayoutTable> kLayouts = {
    {"OneColumn", 116,
     {{28, 400, 210, 108, 0}, {28, 400, 210, 128, 0}, {28, 400, 210, 129, 1}, {28, 400, 210, 443, 15},
      {28, 400, 210, 444, kGap}, {28, 400, 210, 447, kGap}, {28, 400, 210, 448, kOutsideBand},
      {28, 400, 210, 107, kOutsideBand}, {28, 400, 201, 120, kOutsideXRange}, {28, 400, 227, 120, kOutsideXRange},
      {28, 400, 202, 120, 0}, {28, 400, 226, 120, 0}, {28, 200, 210, 247, 6}, {28, 200, 210, 248, kOutsideBand}}},
    {"TwoColumns", 28,
     {{50, 229, 224, 109, 0}, {50, 229, 225, 109, 8}, {51, 229, 225, 109, 0}, {51, 229, 226, 109, 8},
      {50, 229, 202, 129, 0}, {50, 229, 202, 130, 1}, {50, 229, 249, 276, 15}, {50, 229, 240, 277, kGap},
      {50, 229, 240, 278, kOutsideBand}, {50, 229, 240, 108, kOutsideBand}, {50, 229, 250, 150, kOutsideXRange},
      {50, 229, 201, 150, kOutsideXRange}}},
    {"FourRows", 44,
     {{100, 119, 202, 105, 0}, {100, 119, 220, 125, 0}, {100, 119, 220, 126, 4}, {100, 119, 221, 126, 5},
      {100, 119, 221, 168, 13}, {100, 119, 221, 167, 9}, {100, 119, 277, 193, 15}, {100, 119, 278, 110, kGap},
      {100, 119, 299, 110, kGap}, {100, 119, 300, 110, kOutsideXRange}, {100, 119, 201, 110, kOutsideXRange},
      {100, 119, 210, 194, kOutsideBand}, {100, 119, 210, 104, kOutsideBand}}},
    {"TwoRows", 82,
     {{250, 54, 205, 102, 0}, {250, 54, 356, 126, 7}, {250, 54, 205, 127, 8}, {250, 54, 356, 153, 15},
      {250, 54, 223, 110, 0}, {250, 54, 224, 110, 1}, {250, 54, 357, 110, kGap}, {250, 54, 418, 110, kGap},
      {250, 54, 419, 110, kOutsideXRange}, {250, 54, 204, 110, kOutsideXRange}, {250, 54, 210, 154, kOutsideBand},
      {250, 54, 210, 101, kOutsideBand}, {250, 52, 205, 125, 0}, {250, 52, 205, 126, 8}}},
    {"OneRow", 161,
     {{400, 26, 205, 102, 0}, {400, 26, 223, 110, 0}, {400, 26, 224, 110, 1}, {400, 26, 508, 124, 15},
      {400, 26, 509, 110, kGap}, {400, 26, 540, 110, kGap}, {400, 26, 541, 110, kOutsideXRange},
      {400, 26, 204, 110, kOutsideXRange}, {400, 26, 210, 101, kOutsideBand}, {400, 26, 210, 125, kOutsideBand},
      {365, 26, 490, 110, 15}, {365, 26, 506, 110, kOutsideXRange}}},
};

}  // namespace

// Each point is tested with the layer and with the group function: current group 5, and group
// button 7 found in an earlier poll.
class GeometryTest : public CoreTest, public ::testing::WithParamInterface<LayoutTable> {
protected:
    // Resets everything fcArea may write, since a group hit changes intHitNo and would spoil the
    // next point. The text "before" and the emptied key show whether the call wrote them.
    void place(bool layer, const Point5& p) {
        (layer ? CM::intTop_L : CM::intTop_G) = 100;
        (layer ? CM::intLeft_L : CM::intLeft_G) = 200;
        (layer ? CM::intWidth_L : CM::intWidth_G) = p.width;
        (layer ? CM::intHeight_L : CM::intHeight_G) = p.height;
        (layer ? CM::intLaySize_L : CM::intLaySize_G) = GetParam().code;
        CM::intGroupNo = 5;
        CM::intHitNo = 7;
        CM::strPopText = "before";
        CM::strHitKey.clear();
        CM::ptCursor = Point{p.x, p.y};
    }
};

TEST_P(GeometryTest, EveryEdgePoint) {
    for (const Point5& p : GetParam().points) {
        SCOPED_TRACE("W=" + std::to_string(p.width) + " H=" + std::to_string(p.height) + " (" +
                     std::to_string(p.x) + ", " + std::to_string(p.y) + ")");
        const bool inArea = p.where >= kGap;
        const std::string outsideKey = p.where == kOutsideBand ? "59603" : "4645";

        place(true, p);
        EXPECT_EQ(fcArea(Toolbar::layer), inArea);
        // In a gap the layer bar returns true with the same key it leaves beside the x range, so
        // the key alone does not tell the two apart.
        EXPECT_EQ(CM::strHitKey, !inArea ? outsideKey : p.where == kGap ? "4645" : std::to_string(p.where));
        // Layers count from 1 in fcstrL, hence where + 1; a second argument of 0 gives the group's
        // own name.
        EXPECT_EQ(CM::strPopText, p.where >= 0 ? fcstrL(5, p.where + 1) : "before");
        EXPECT_EQ(CM::intHitNo, 7);

        place(false, p);
        EXPECT_EQ(fcArea(Toolbar::group), inArea);
        // Group keys are negated button numbers. A gap repeats the button of the last hit, here
        // the 7 that place() stored.
        EXPECT_EQ(CM::strHitKey, !inArea ? outsideKey : p.where == kGap ? "-7" : std::to_string(-p.where));
        EXPECT_EQ(CM::strPopText, p.where >= 0 ? fcstrL(p.where, 0) : "before");
        EXPECT_EQ(CM::intHitNo, p.where >= 0 ? p.where : 7);
    }
    // The index is that of the newest log entry, so -1 means that nothing was logged.
    EXPECT_EQ(debugLogIndex(), -1);
}

// The table's name becomes part of the test's name, so it must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Layouts, GeometryTest, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

class DispatcherTest : public CoreTest {
protected:
    DispatcherTest() {
        // The services hold a pointer to this fixture's own member, so it is good only while the
        // test lives.
        services().windows = &windows;
        // Layer toolbar: one row at (200, 100), 400 x 26; group toolbar: one column at (100, 100), 28 x 400.
        CM::intTop_L = 100, CM::intLeft_L = 200, CM::intWidth_L = 400, CM::intHeight_L = 26, CM::intLaySize_L = 161;
        CM::intTop_G = 100, CM::intLeft_G = 100, CM::intWidth_G = 28, CM::intHeight_G = 400, CM::intLaySize_G = 116;
        // Group 2, as the group toolbar's caption gives it.
        fcGetGroupNo(windows.addWindow(0, "ToolbarWindow32", "2", Rect{100, 100, 128, 500}, 1));
    }

    // The position goes in through the fake cursor, not CM::ptCursor, because fcShowFlag fetches
    // it itself.
    void pollAt(int x, int y) {
        windows.setCursorPos(Point{x, y});
        fcShowFlag();
    }

    FakeWindowSystem windows;
};

TEST_F(DispatcherTest, LayerButtonThenGroupButtonThenNothing) {
    // (262 - 205) / 19 = 3, and layer button 3 is the fourth layer of group 2.
    pollAt(262, 110);  // layer button 3
    EXPECT_EQ(CM::ptCursor, (Point{262, 110}));
    EXPECT_TRUE(CM::blShowFlag);
    EXPECT_EQ(CM::strHitKey, "3");
    EXPECT_EQ(CM::strPopText, fcstrL(2, 4));

    pollAt(110, 150);  // group button 2
    EXPECT_TRUE(CM::blShowFlag);
    EXPECT_EQ(CM::strHitKey, "-2");
    EXPECT_EQ(CM::strPopText, fcstrL(2, 0));
    EXPECT_EQ(CM::intHitNo, 2);

    // The popup text stays that of the last hit; only the flag says that it no longer applies.
    pollAt(700, 700);  // outside both: the group test leaves its key
    EXPECT_FALSE(CM::blShowFlag);
    EXPECT_EQ(CM::strHitKey, "59603");
    EXPECT_EQ(CM::strPopText, fcstrL(2, 0));
    EXPECT_EQ(debugLogIndex(), -1);
}

TEST_F(DispatcherTest, LayerToolbarWinsWhereBothOverlap) {
    CM::intHitNo = 9;
    // Either bar would give key "0" here, so it is the text, layer 1 of group 2, that proves which
    // one answered.
    CM::intLeft_G = 205;  // group button 0 now covers layer button 0
    pollAt(210, 110);
    EXPECT_EQ(CM::strHitKey, "0");
    EXPECT_EQ(CM::strPopText, fcstrL(2, 1));

    // The layer bar's gap runs from x 509 to 540. It claims the point, so the text and intHitNo
    // stay as they were.
    CM::intLeft_G = 520;  // group button 0 now covers a gap of the layer toolbar
    pollAt(530, 110);
    EXPECT_TRUE(CM::blShowFlag);
    EXPECT_EQ(CM::strHitKey, "4645");
    EXPECT_EQ(CM::strPopText, fcstrL(2, 1));
    EXPECT_EQ(CM::intHitNo, 9);
}

// Negating 0 changes nothing, so the key cannot tell these two buttons apart; the popup text does.
TEST_F(DispatcherTest, LayerButtonZeroAndGroupButtonZeroShareTheKey) {
    pollAt(210, 110);
    EXPECT_EQ(CM::strHitKey, "0");
    pollAt(110, 110);
    EXPECT_EQ(CM::strHitKey, "0");
    EXPECT_EQ(CM::strPopText, fcstrL(0, 0));
}

// With no earlier hit intHitNo is still 0, which makes the gap's key the same as that of button 0.
TEST_F(DispatcherTest, GroupGapBeforeAnyGroupButtonGivesKeyZero) {
    pollAt(110, 445);  // below group button 15
    EXPECT_TRUE(CM::blShowFlag);
    EXPECT_EQ(CM::strHitKey, "0");
    EXPECT_EQ(CM::strPopText, "");
}

TEST_F(DispatcherTest, UnknownLayoutsAreLoggedOncePerToolbarAndLeaveTheFlagFalse) {
    const std::string message = "2008/3/7 9:5:2 fcShowFlag内で116-28-44-82-161以外が発生しました。";
    CM::intLaySize_L = 0;
    CM::intLaySize_G = 0;
    CM::blShowFlag = true;
    CM::strHitKey = "9";
    pollAt(210, 110);
    EXPECT_FALSE(CM::blShowFlag);
    EXPECT_EQ(CM::strHitKey, "9");
    // Two entries, at 0 and 1: one for each toolbar.
    EXPECT_EQ(debugLogIndex(), 1);
    EXPECT_EQ(debugLogRing()[0], message);
    EXPECT_EQ(debugLogRing()[1], message);

    // The layer layout is still unknown, so this poll logs it again, at index 2.
    CM::intLaySize_G = 116;  // the group toolbar is still tested after an unknown layer layout
    pollAt(110, 130);
    EXPECT_TRUE(CM::blShowFlag);
    EXPECT_EQ(CM::strHitKey, "-1");
    EXPECT_EQ(debugLogIndex(), 2);
}
