#include <gtest/gtest.h>

#include "core/types.h"

// Side by side buttons share an edge: a point on it belongs to one button only, the right one.
TEST(RectContains, APointOnASharedEdgeBelongsToOneRectangleOnly) {
    const Rect left{0, 0, 10, 10}, right{10, 0, 20, 10};
    struct Case {
        Point point;
        bool inLeft, inRight;
    };
    const Case cases[] = {
        {{0, 0}, true, false},   {{9, 9}, true, false},    {{10, 5}, false, true}, {{19, 9}, false, true},
        {{20, 5}, false, false}, {{5, 10}, false, false}, {{5, -1}, false, false}, {{-1, 5}, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(contains(left, c.point), c.inLeft) << c.point.x << "," << c.point.y;
        EXPECT_EQ(contains(right, c.point), c.inRight) << c.point.x << "," << c.point.y;
    }
    // An empty rectangle holds nothing, not even its own corner.
    EXPECT_FALSE(contains(Rect{4, 4, 4, 4}, Point{4, 4}));
}
