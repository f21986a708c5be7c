// The bands the hook thread reads while the user-interface thread publishes them, and the pacing
// of the moves passed on.
#include "tracking/cursor_bands.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

TEST(PublishedBands, AReaderAlwaysSeesOnePublicationWholeWhileTheWriterPublishesOthers) {
    // Two publications whose every edge differs: a read mixing them would be neither.
    const BarBands a{{Rect{1, 2, 3, 4}, Rect{5, 6, 7, 8}}, 2};
    const BarBands b{{Rect{-10, -20, -30, -40}, Rect{0, 0, 0, 0}}, 1};
    PublishedBands bands;
    // Published before the thread starts, so that even the first read finds a or b and not the
    // empty default.
    bands.publish(a);
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (int i = 0; i < 200000; ++i) bands.publish(i % 2 ? a : b);
        done = true;
    });
    long reads = 0, torn = 0;
    // At least 1000 reads are made even if the writer finishes first.
    while (!done || reads < 1000) {
        const BarBands read = bands.read();
        // A read that equals neither publication has mixed edges or a count from both.
        if (!(read == a) && !(read == b)) ++torn;
        ++reads;
    }
    writer.join();
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
}

// Right and bottom edges count as inside, unlike those of the cell rectangles.
TEST(BarBands, ABandHoldsItsEdgesAndTheBandsOnlyWhatTheyCount) {
    const BarBands bands{{Rect{10, 10, 20, 20}, Rect{100, 100, 110, 110}}, 1};
    EXPECT_TRUE(bands.contain({10, 10}));
    EXPECT_TRUE(bands.contain({20, 20}));
    EXPECT_FALSE(bands.contain({21, 15}));
    EXPECT_FALSE(bands.contain({105, 105})) << "the second band is not published";
    // The point would lie in a zero rectangle, so it is the count of 0 that keeps it out.
    EXPECT_FALSE(BarBands{}.contain({0, 0}));
}

// A frame is 16 ms from the last move passed; a refused call does not restart it, so 1015 still
// waits 1016 - 1015 = 1.
TEST(FramePacer, PassesAtMostOnceAFrameAndSaysHowLongToWait) {
    FramePacer pacer;
    EXPECT_EQ(pacer.waitBeforePassing(1000), std::nullopt);
    EXPECT_EQ(pacer.waitBeforePassing(1001), std::optional<std::uint32_t>(15u));
    EXPECT_EQ(pacer.waitBeforePassing(1015), std::optional<std::uint32_t>(1u));
    EXPECT_EQ(pacer.waitBeforePassing(1016), std::nullopt);
    EXPECT_EQ(pacer.waitBeforePassing(1020), std::optional<std::uint32_t>(12u));
    // Across the clock's wrap.
    FramePacer wrapping;
    EXPECT_EQ(wrapping.waitBeforePassing(0xFFFFFFF8u), std::nullopt);
    // The frame ends at 0xFFFFFFF8 + 16, which wraps to 8, leaving 6 ms at time 2.
    EXPECT_EQ(wrapping.waitBeforePassing(2), std::optional<std::uint32_t>(6u));
    EXPECT_EQ(wrapping.waitBeforePassing(8), std::nullopt);
}
