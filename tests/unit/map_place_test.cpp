// Where the layer-name map opens on the monitors there are now.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "map/map_place.h"

namespace {

// Height of the strip at a window's top edge that has to be reachable; the rest of the window may
// lie off the screen.
constexpr int kCaption = 30;
const Monitor kPrimary{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 96};
// Left of the primary and higher up: coordinates below zero.
const Monitor kLeft{{-1280, -200, 0, 824}, {-1280, -200, 0, 784}, 96};

std::string text(const Rect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " - " + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

}  // namespace

// A place that fails the test keeps its size where it fits and moves only as far as needed; a side
// longer than the work area is cut to it.
TEST(MapPlaceTest, ASavedPlaceIsKeptWhileItsCaptionIsOnAWorkAreaElseMovedToTheNearest) {
    struct Case {
        const char* what;
        Rect saved;
        std::vector<Monitor> monitors;
        Rect expected;
    };
    // A removed monitor's window 700 wide ends at the primary's right edge: 1920 - 700 = 1220.
    // Under the task bar, a caption from 1030 to 1060 passes the work area's end at 1040, so the
    // window of height 470 moves up to 570.
    const Case cases[] = {
        {"fully on a monitor with negative coordinates", {-1200, -150, -400, 450}, {kPrimary, kLeft},
         {-1200, -150, -400, 450}},
        {"caption across two monitors side by side", {-300, 100, 300, 500}, {kPrimary, kLeft}, {-300, 100, 300, 500}},
        {"saved on a monitor since removed: nearest one, same size", {2200, 100, 2900, 600}, {kPrimary, kLeft},
         {1220, 100, 1920, 600}},
        {"the negative monitor removed", {-1200, -150, -400, 450}, {kPrimary}, {0, 0, 800, 600}},
        {"window on the screen, caption above every screen", {100, -300, 800, 400}, {kPrimary}, {100, 0, 800, 700}},
        {"caption under the task bar", {100, 1030, 800, 1500}, {kPrimary}, {100, 570, 800, 1040}},
        {"larger than the work area", {-50, -50, 2500, 1500}, {kPrimary}, {0, 0, 1920, 1040}},
        {"taller than the work area only, caption above it", {300, -100, 900, 2000}, {kPrimary, kLeft}, {300, 0, 900, 1040}},
    };
    for (const Case& c : cases) {
        const Rect placed = mapPlace(c.saved, {660, 480}, kCaption, c.monitors);
        EXPECT_EQ(placed, c.expected) << c.what << ": " << text(placed);
    }
}

TEST(MapPlaceTest, WithNothingSavedTheMapIsCentredOnThePrimaryWorkArea) {
    // Half of what is left on each side: (1920 - 660) / 2 = 630 and (1040 - 480) / 2 = 280.
    EXPECT_EQ(mapPlace(std::nullopt, {660, 480}, kCaption, {kPrimary, kLeft}), (Rect{630, 280, 1290, 760}));
    // A small screen: the whole work area.
    const Monitor small{{0, 0, 640, 480}, {0, 0, 640, 450}, 96};
    EXPECT_EQ(mapPlace(std::nullopt, {660, 480}, kCaption, {small}), (Rect{0, 0, 640, 450}));
}

TEST(MapPlaceTest, OnlyValuesThatCanBeAPlaceAreTakenFromTheSettings) {
    // The settings hold left, top, width and height, so right is -1200 + 520 = -680. A negative
    // position is valid, a size that is zero or negative is not.
    EXPECT_EQ(savedMapPlace(-1200, 40, 520, 410), (Rect{-1200, 40, -680, 450}));
    EXPECT_EQ(savedMapPlace(0, 0, 0, 0), std::nullopt) << "never saved";
    EXPECT_EQ(savedMapPlace(10, 10, 500, -5), std::nullopt);
    EXPECT_EQ(savedMapPlace(2000000, 10, 500, 400), std::nullopt) << "edited beyond any screen";
    EXPECT_EQ(savedMapPlace(10, -2000000, 500, 400), std::nullopt);
}
