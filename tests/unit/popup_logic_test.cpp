/*
 * Checks the arithmetic that decides how opaque the popup is, how large it is and where it goes.
 * Placement goes through popupTopLeft, which takes the popup's size and a monitor and reads the
 * mode, cursor and offsets from the shared CM fields, so those must be set before each call.
 * Choosing a monitor, scaling by DPI and pushing the popup back inside an area are separate
 * functions, tested on their own with tables of worked cases.
 */
#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <optional>

#include "core/shared_state.h"
#include "popup/popup_logic.h"
#include "support/fake_platform.h"

// The double nearest 2.55 lies slightly below it, so 20 % gives 50.99… and truncates to 50, and
// 100 % gives 254. Rounding the product to a double first would turn 20 % into exactly 51, so the
// multiplication needs care.
TEST(PopupAlpha, PercentGivesTheTruncatedProductWithTheDoubleNearest255Hundredths) {
    struct Case {
        int percent;
        int alpha;
    };
    const Case cases[] = {
        {0, 0},    {1, 2},     {20, 50},   {40, 101}, {50, 127}, {60, 152}, {80, 203}, {99, 252}, {100, 254},
        // Outside the range (only a hand-edited settings file): clamped to 0 and 100.
        {-1, 0},   {-250, 0},  {INT_MIN, 0}, {101, 254}, {150, 254}, {INT_MAX, 254},
    };
    for (const Case& c : cases) EXPECT_EQ(transparencyToAlpha(c.percent), c.alpha) << c.percent << " %";
}

TEST(PopupAlpha, MatchesTheProductFormedWithA64BitSignificandOverTheWholeRange) {
    // A percentage up to 100 needs 7 bits and a double's significand has 53, so 64 bits hold every
    // product exactly. With fewer bits the expected value itself could be rounded.
    if (std::numeric_limits<long double>::digits < 64) GTEST_SKIP() << "long double has no 64-bit significand here";
    // Without an L suffix on purpose: 2.55L would be a different, closer number than the double
    // the table is based on.
    const long double factor = 2.55;  // the double nearest 2.55, widened exactly
    for (int percent = 0; percent <= 100; ++percent)
        EXPECT_EQ(transparencyToAlpha(percent), static_cast<int>(percent * factor)) << percent << " %";
}

// The padding totals 6 px across and 8 px down, and it remains even when the text is empty.
TEST(PopupSize, AddsThePaddingAroundTheText) {
    EXPECT_EQ(popupSize({0, 0}), (Size{6, 8}));
    EXPECT_EQ(popupSize({0, 12}), (Size{6, 20}));
    EXPECT_EQ(popupSize({133, 17}), (Size{139, 25}));
}

// Holds the state popupTopLeft reads. The quadrant tests leave intPosType alone and rely on it
// starting in the mode that follows the cursor.
class PopupPlacementTest : public CoreTest {
protected:
    PopupPlacementTest() {
        CM::intScreenWidth = 1280;
        CM::intScreenHeight = 1024;
        // Distinct offsets per quadrant show which pair was used.
        CM::intPopShow1Hpos = 11, CM::intPopShow1Vpos = 12;
        // The pairs run clockwise: 1 is upper right, 2 lower right, 3 lower left and 4 upper left.
        CM::intPopShow2Hpos = 21, CM::intPopShow2Vpos = 22;
        CM::intPopShow3Hpos = 31, CM::intPopShow3Vpos = 32;
        CM::intPopShow4Hpos = 41, CM::intPopShow4Vpos = 42;
        CM::intPopVoluntaryXPos = 500, CM::intPopVoluntaryYPos = 500;
    }
    // On one monitor whose work area is the whole screen.
    static std::optional<Point> topLeft(Size popup) {
        // Built on each call, so a test may change the screen size first. Right and bottom equal
        // width and height only because the screen starts at 0,0.
        const Rect screen{0, 0, CM::intScreenWidth, CM::intScreenHeight};
        return popupTopLeft(popup, {screen, screen, 96});
    }
};

// Only a cursor beyond x 640 counts as right and only one before y 512 as upper, so the middle
// lines belong to the left and the lower half. Right of the middle, the popup's width and the
// offset are subtracted; left of it, the offset is added. The vertical axis mirrors this.
TEST_F(PopupPlacementTest, BesideTheCursorFacesTheMiddleOfTheScreen) {
    struct Case {
        const char* what;
        Point cursor;
        Point topLeft;  // for a 100 × 20 popup
    };
    const Case cases[] = {
        {"exactly on the middle: lower left", {640, 512}, {640 + 31, 512 - 20 - 32}},
        {"one right of and one above it: upper right", {641, 511}, {641 - 100 - 11, 511 + 12}},
        {"right of it on the horizontal middle: lower right", {641, 512}, {641 - 100 - 21, 512 - 20 - 22}},
        {"on the vertical middle, above it: upper left", {640, 511}, {640 + 41, 511 + 42}},
        {"top-left corner", {0, 0}, {41, 42}},
        {"bottom-right corner", {1279, 1023}, {1279 - 100 - 21, 1023 - 20 - 22}},
    };
    for (const Case& c : cases) {
        CM::ptCursor = c.cursor;
        EXPECT_EQ(topLeft({100, 20}), std::optional<Point>(c.topLeft)) << c.what;
    }
}

// Placement may leave the screen, as confining the popup is the job of keepInside. Here the
// negative offsets give -100,-95.
TEST_F(PopupPlacementTest, NothingIsClampedToTheScreen) {
    CM::ptCursor = {700, 5};  // upper right
    CM::intPopShow1Hpos = -100, CM::intPopShow1Vpos = -100;
    EXPECT_EQ(topLeft({900, 30}), (std::optional<Point>(Point{700 - 900 + 100, 5 - 100})));
    CM::intPosType = 2;
    CM::intPopVoluntaryXPos = -50, CM::intPopVoluntaryYPos = 5000;
    EXPECT_EQ(topLeft({900, 30}), (std::optional<Point>(Point{-50, 5000})));
}

// The sum must be formed in a type wider than int and limited only at the end. With the smallest
// offset, 700 - 100 - INT_MIN is 2147484248, which becomes INT_MAX, while 600 - INT_MAX still fits
// and must stay exact.
TEST_F(PopupPlacementTest, OffsetsAtTheIntLimitsGiveTheExactPositionOrTheNearestLimit) {
    struct Case {
        const char* what;
        Point cursor;
        int horizontal, vertical;  // the offsets of the cursor's quadrant
        Point topLeft;             // for a 100 × 20 popup
    };
    const Case cases[] = {
        {"upper right, largest offsets", {700, 5}, INT_MAX, INT_MAX, {600 - INT_MAX, INT_MAX}},
        {"upper right, smallest offsets", {700, 5}, INT_MIN, INT_MIN, {INT_MAX, 5 + INT_MIN}},
        {"lower right, largest offsets", {1279, 1023}, INT_MAX, INT_MAX, {1179 - INT_MAX, 1003 - INT_MAX}},
        {"lower right, smallest offsets", {1279, 1023}, INT_MIN, INT_MIN, {INT_MAX, INT_MAX}},
        {"lower left, largest offsets", {10, 1023}, INT_MAX, INT_MAX, {INT_MAX, 1003 - INT_MAX}},
        {"lower left, smallest offsets, cursor left of the screen", {-5, 1023}, INT_MIN, INT_MIN, {INT_MIN, INT_MAX}},
        {"upper left, largest offsets", {10, 10}, INT_MAX, INT_MAX, {INT_MAX, INT_MAX}},
        {"upper left, smallest offsets", {10, 10}, INT_MIN, INT_MIN, {10 + INT_MIN, 10 + INT_MIN}},
    };
    int* const horizontal[] = {&CM::intPopShow1Hpos, &CM::intPopShow2Hpos, &CM::intPopShow3Hpos, &CM::intPopShow4Hpos};
    int* const vertical[] = {&CM::intPopShow1Vpos, &CM::intPopShow2Vpos, &CM::intPopShow3Vpos, &CM::intPopShow4Vpos};
    for (const Case& c : cases) {
        // All four pairs get the same offsets, so the cursor alone picks the quadrant and a case
        // need not name its pair.
        for (int q = 0; q < 4; ++q) *horizontal[q] = c.horizontal, *vertical[q] = c.vertical;
        CM::ptCursor = c.cursor;
        EXPECT_EQ(topLeft({100, 20}), std::optional<Point>(c.topLeft)) << c.what;
    }
}

// 1025 / 2 is 512 and 769 / 2 is 384, so a cursor at 512,384 is still on the middle lines and one
// pixel further changes the quadrant.
TEST_F(PopupPlacementTest, OddScreenSizesHalveTowardsZero) {
    CM::intScreenWidth = 1025;
    CM::intScreenHeight = 769;
    CM::ptCursor = {512, 384};  // on both middle lines: lower left
    EXPECT_EQ(topLeft({101, 21}), (std::optional<Point>(Point{512 + 31, 384 - 21 - 32})));
    CM::ptCursor = {513, 383};
    EXPECT_EQ(topLeft({101, 21}), (std::optional<Point>(Point{513 - 101 - 11, 383 + 12})));

    // Mode 1 centres the popup: 512 - 50 gives 462 and 384 - 10 gives 374.
    CM::intPosType = 1;
    EXPECT_EQ(topLeft({101, 21}), (std::optional<Point>(Point{512 - 50, 384 - 10})));
}

TEST_F(PopupPlacementTest, FixedPointIgnoresTheCursorAndUnknownModesGiveNothing) {
    CM::intPosType = 2;
    CM::ptCursor = {1000, 1000};
    EXPECT_EQ(topLeft({100, 20}), (std::optional<Point>(Point{500, 500})));
    // An unknown mode yields an empty optional rather than a default position, so callers must
    // check before using the point.
    for (int mode : {3, 7, -1}) {
        CM::intPosType = mode;
        EXPECT_EQ(topLeft({100, 20}), std::nullopt) << mode;
    }
}

// A point is 1/72 inch, so the result is points × dpi / 72 rounded to the nearest pixel: 1 pt at
// 96 DPI is 1.33, hence 1.
TEST(PopupDpi, PointsBecomePixelsAtTheMonitorsDpi) {
    struct Case {
        int points, dpi, pixels;
    };
    const Case cases[] = {
        {12, 96, 16}, {12, 120, 20}, {12, 144, 24}, {12, 192, 32}, {9, 96, 12},
        {1, 96, 1},   {1, 144, 2},   {50, 192, 133}, {11, 120, 18},  // 18.33
        {10, 144, 20}, {7, 120, 12},                                    // 11.67
    };
    for (const Case& c : cases) EXPECT_EQ(pointsToPixels(c.points, c.dpi), c.pixels) << c.points << " pt at " << c.dpi;
}

// The margins 3 and 4 and the outline 1 are scaled by dpi / 96 and rounded, halves upwards: at 144
// the 4.5 becomes 5 and the 1.5 becomes 2. The size adds each margin twice, so 100 × 16 becomes
// 110 × 28; the outline adds nothing.
TEST(PopupDpi, MarginsAndOutlineScaleAndAreUnchangedAt96) {
    struct Case {
        int dpi;
        PopupMetrics metrics;
        Size size;  // for a text of 100 × 16 px
    };
    const Case cases[] = {
        {96, {{3, 4}, 1}, {106, 24}},  {120, {{4, 5}, 1}, {108, 26}}, {144, {{5, 6}, 2}, {110, 28}},
        {192, {{6, 8}, 2}, {112, 32}}, {288, {{9, 12}, 3}, {118, 40}},
        // No DPI known: as at 96.
        {0, {{3, 4}, 1}, {106, 24}},   {-5, {{3, 4}, 1}, {106, 24}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(popupMetrics(c.dpi), c.metrics) << c.dpi;
        EXPECT_EQ(popupSize({100, 16}, c.dpi), c.size) << c.dpi;
    }
}

// Right and bottom edges are exclusive, so x = 0 belongs to the primary and not to the left
// monitor. From 5000,500 the primary is about 3080 px away, the upper one about 2120 across and
// 500 up, which is nearer. On a tie the earlier list entry wins.
TEST(PopupMonitors, ThePointsMonitorOrTheNearestOne) {
    // Left of the primary one, the primary one, one above the primary's right half.
    const std::vector<Monitor> monitors{
        {{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 96},
        {{-1280, 56, 0, 1080}, {-1280, 56, 0, 1080}, 120},
        {{960, -1200, 2880, 0}, {960, -1200, 2880, 0}, 144},
    };
    struct Case {
        const char* what;
        Point point;
        // Index into monitors. The result is compared by value, so the entries must differ for a
        // wrong choice to show.
        int expected;
    };
    const Case cases[] = {
        {"inside the primary", {100, 100}, 0},
        {"its last pixel", {1919, 1079}, 0},
        {"one right of the left monitor", {0, 500}, 0},
        {"the left monitor's last pixel", {-1, 500}, 1},
        {"the left monitor's first pixel", {-1280, 56}, 1},
        {"above the primary's right half", {2000, -1}, 2},
        {"in the gap above the left monitor: nearest is the left one", {-640, 0}, 1},
        {"above the primary's left half: the primary and the upper one are as near, the first wins", {959, -1}, 0},
        {"far below: the primary", {500, 3000}, 0},
        {"far right, level with the primary: the upper one lies nearer its corner", {5000, 500}, 2},
        {"far up and right: the upper one", {5000, -5000}, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(monitorAt(monitors, c.point), monitors[static_cast<size_t>(c.expected)]) << c.what;
}

class PopupMonitorListTest : public CoreTest {};

TEST_F(PopupMonitorListTest, WithoutAListTheRecordedScreenIsTheOneMonitor) {
    CM::intScreenWidth = 1024, CM::intScreenHeight = 768;
    const Monitor screen{{0, 0, 1024, 768}, {0, 0, 1024, 768}, 96};
    EXPECT_EQ(currentMonitors(), std::vector<Monitor>{screen}) << "no displays service";
    FakeDisplays displays;
    // The service is a plain pointer to this local, so later edits to displays.list are seen by
    // the next call.
    services().displays = &displays;
    EXPECT_EQ(currentMonitors(), std::vector<Monitor>{screen}) << "an empty list";
    displays.list = {{{0, 0, 2560, 1440}, {0, 0, 2560, 1400}, 144}};
    EXPECT_EQ(currentMonitors(), displays.list);
    // The first call ran before the service was set, so only the two later ones count.
    EXPECT_EQ(displays.asked, 2) << "asked anew each time";
}

// The furthest position is the area's right or bottom edge less the popup's size, here x -100 and
// y 1060 for 100 × 20. For a popup 3000 wide that limit would be -3000, left of the area, so the
// left edge at -1280 must take precedence.
TEST(PopupKeepInside, MovesAPopupJustInsideTheAreaAndKeepsALargerOneAtItsTopLeft) {
    const Rect area{-1280, 56, 0, 1080};
    struct Case {
        const char* what;
        Point topLeft;
        Size popup;
        Point expected;
    };
    const Case cases[] = {
        {"inside: unchanged", {-500, 500}, {100, 20}, {-500, 500}},
        {"touching the right and bottom edges: unchanged", {-100, 1060}, {100, 20}, {-100, 1060}},
        {"past the right edge", {-50, 500}, {100, 20}, {-100, 500}},
        {"past the left edge", {-1300, 500}, {100, 20}, {-1280, 500}},
        {"above the top", {-500, 0}, {100, 20}, {-500, 56}},
        {"below the bottom", {-500, 1075}, {100, 20}, {-500, 1060}},
        {"far off at the int limits", {INT_MAX, INT_MIN}, {100, 20}, {-100, 56}},
        {"wider and higher than the area", {-2000, 2000}, {3000, 2000}, {-1280, 56}},
    };
    for (const Case& c : cases) EXPECT_EQ(keepInside(c.topLeft, c.popup, area), c.expected) << c.what;
}
