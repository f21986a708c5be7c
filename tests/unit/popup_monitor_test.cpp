// Where the popup goes on one or more monitors, each with its work area and DPI.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/shared_state.h"
#include "popup_form_fixture.h"

using Log = std::vector<std::string>;

// The popup on the monitor under the cursor: the layouts below, each monitor with its work area
// and DPI; "壁 Walls" measures 64 × 16 px, so the popup is 70 × 24 at 96 DPI, 72 × 26 at 120
// and 74 × 28 at 144.
class PopupMonitorTest : public PopupFormTest {
protected:
    PopupMonitorTest() {
        services().displays = &displays;
        CM::intPopShow1Hpos = 11, CM::intPopShow1Vpos = 12;
        CM::intPopShow2Hpos = 21, CM::intPopShow2Vpos = 22;
        CM::intPopShow3Hpos = 31, CM::intPopShow3Vpos = 32;
        CM::intPopShow4Hpos = 41, CM::intPopShow4Vpos = 42;
    }

    // Shows a new name with the cursor at `cursor`; the last line of the log that says where it went.
    std::string showAt(Point cursor) {
        CM::ptCursor = cursor;
        request("key" + std::to_string(++shown), "壁 Walls");
        surface.log.clear();
        form.trShowTimerTimer();
        for (auto line = surface.log.rbegin(); line != surface.log.rend(); ++line)
            if (line->rfind("move ", 0) == 0) return *line;
        return "not moved";
    }

    FakeDisplays displays;
    int shown = 0;
};

namespace {

const Monitor kWholeScreen{{0, 0, 1280, 1024}, {0, 0, 1280, 1024}, 96};
// A task bar along the primary's bottom.
const Monitor kPrimary{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 96};
const Monitor kRight{{1920, 0, 3200, 1024}, {1920, 0, 3200, 1024}, 144};
const Monitor kLeft{{-1280, 0, 0, 1024}, {-1280, 0, 0, 1024}, 120};
const Monitor kAbove{{0, -1080, 1920, 0}, {0, -1080, 1920, 0}, 96};

}  // namespace

TEST_F(PopupMonitorTest, EveryModeWorksWithinTheMonitorUnderTheCursor) {
    struct Case {
        const char* what;
        std::vector<Monitor> layout;
        int mode;
        Point cursor;
        std::string move;
        int dpi;
    };
    const std::vector<Case> cases{
        // One monitor, its work area the whole screen: as ever.
        {"one: upper left", {kWholeScreen}, 0, {100, 100}, "move 141,142", 96},
        {"one: on both middle lines, lower left", {kWholeScreen}, 0, {640, 512}, "move 671,456", 96},
        {"one: upper right", {kWholeScreen}, 0, {641, 511}, "move 560,523", 96},
        {"one: centre", {kWholeScreen}, 1, {3, 3}, "move 605,500", 96},
        {"one: fixed point", {kWholeScreen}, 2, {3, 3}, "move 500,400", 96},
        // Side by side, the right one at 150 %.
        {"right of the primary: its own middle decides, upper right", {kPrimary, kRight}, 0, {3000, 100},
         "move 2915,112", 144},
        {"right of the primary, left of its middle: upper left", {kPrimary, kRight}, 0, {2500, 100},
         "move 2541,142", 144},
        {"primary: the work area's middle, lower right", {kPrimary, kRight}, 0, {1900, 1030}, "move 1809,984", 96},
        {"primary, below the work area's middle: lower left", {kPrimary, kRight}, 0, {500, 521}, "move 531,465", 96},
        {"centre of the right one", {kPrimary, kRight}, 1, {3000, 100}, "move 2523,498", 144},
        {"centre of the primary's work area", {kPrimary, kRight}, 1, {10, 10}, "move 925,508", 96},
        {"fixed point: absolute, at its own monitor's DPI", {kPrimary, kRight}, 2, {3000, 100}, "move 500,400", 96},
        // A monitor left of the primary: negative coordinates.
        {"left one: lower right", {kPrimary, kLeft}, 0, {-100, 900}, "move -193,852", 120},
        {"left one: upper left", {kPrimary, kLeft}, 0, {-1270, 10}, "move -1229,52", 120},
        {"left one: on its middle lines, lower left", {kPrimary, kLeft}, 0, {-640, 512}, "move -609,454", 120},
        {"centre of the left one", {kPrimary, kLeft}, 1, {-5, 5}, "move -676,499", 120},
        {"below the left one, off every monitor: the nearest one", {kPrimary, kLeft}, 1, {-100, 1050},
         "move -676,499", 120},
        // Stacked: one above the primary.
        {"above: upper left", {kPrimary, kAbove}, 0, {100, -1000}, "move 141,-958", 96},
        {"above: lower right", {kPrimary, kAbove}, 0, {1800, -10}, "move 1709,-56", 96},
        {"centre of the upper one", {kPrimary, kAbove}, 1, {1800, -10}, "move 925,-552", 96},
        {"primary under it: upper left", {kPrimary, kAbove}, 0, {0, 0}, "move 41,42", 96},
        // Three side by side, the cursor on each.
        {"three: left", {kPrimary, kLeft, kRight}, 1, {-1, 1}, "move -676,499", 120},
        {"three: middle", {kPrimary, kLeft, kRight}, 1, {0, 1}, "move 925,508", 96},
        {"three: right", {kPrimary, kLeft, kRight}, 1, {1920, 1}, "move 2523,498", 144},
    };
    for (const Case& c : cases) {
        displays.list = c.layout;
        CM::intPosType = c.mode;
        EXPECT_EQ(showAt(c.cursor), c.move) << c.what;
        EXPECT_EQ(surface.style.dpi, c.dpi) << c.what;
    }
}

TEST_F(PopupMonitorTest, FixedPointStaysAbsoluteAndTakesTheDpiOfTheMonitorItIsOn) {
    displays.list = {kPrimary, kRight};
    CM::intPosType = 2;
    CM::intPopVoluntaryXPos = 2000, CM::intPopVoluntaryYPos = 300;
    EXPECT_EQ(showAt({10, 10}), "move 2000,300");
    EXPECT_EQ(surface.style.dpi, 144);
    // At 150 % the text sits 5 and 6 px in, and the popup is 10 and 12 px larger than it.
    EXPECT_EQ(surface.log, (Log{"style", "measure 壁 Walls", "size 74,28", "frame 74,28", "text 5,6 壁 Walls",
                                "move 2000,300", "alpha 254", "show", "pump"}));
}

TEST_F(PopupMonitorTest, APopupReachingPastItsMonitorsEdgeIsMovedInside) {
    displays.list = {kPrimary, kRight};
    CM::intPosType = 2;
    CM::intPopVoluntaryXPos = 3190, CM::intPopVoluntaryYPos = 1020;
    EXPECT_EQ(showAt({10, 10}), "move 3126,996") << "fixed point near the right one's corner";
    CM::intPopVoluntaryXPos = 5000, CM::intPopVoluntaryYPos = -300;
    EXPECT_EQ(showAt({10, 10}), "move 3126,0") << "fixed point off every monitor: onto the nearest";

    CM::intPosType = 0;
    CM::intPopShow3Hpos = -100;  // lower left, drawn back across the cursor
    EXPECT_EQ(showAt({1921, 1000}), "move 1920,940") << "not into the monitor beside it";
    CM::intPopShow2Vpos = -100;  // lower right, pushed down across the cursor
    EXPECT_EQ(showAt({1900, 1030}), "move 1809,1016") << "not behind the task bar";
}

TEST_F(PopupMonitorTest, TheMonitorsAreAskedAnewForEveryNewName) {
    displays.list = {kWholeScreen};
    CM::intPosType = 1;
    EXPECT_EQ(showAt({3, 3}), "move 605,500");
    // The resolution changed while running.
    displays.list = {{{0, 0, 1920, 1080}, {0, 0, 1920, 1080}, 192}};
    EXPECT_EQ(showAt({3, 3}), "move 922,524");  // 76 × 32 at 200 %
    EXPECT_EQ(surface.style.dpi, 192);
}
