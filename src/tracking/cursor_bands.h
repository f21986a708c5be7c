#pragma once
// Where a cursor move is worth waking the user-interface thread for: the bands around the bars
// (each kept bar's rectangle and kNearMarginPx around it). The user-interface thread publishes
// them after each look; the thread that hears the moves reads them without a lock and drops the
// moves that lie outside every band, but for the first one after leaving a band.
#include <array>
#include <atomic>
#include <cstdint>
#include <optional>

#include "core/types.h"

// About a cell: a cursor coming towards a bar is seen a move or two before it reaches it.
inline constexpr int kNearMarginPx = 24;

// The bands as one value: at most one a bar.
struct BarBands {
    std::array<Rect, 2> bands{};
    int count = 0;
    friend bool operator==(const BarBands&, const BarBands&) = default;
    bool contain(Point p) const;
};

// The bands of the bars the last look kept, shown or not: a hidden bar's band only lets a few
// moves more through.
BarBands keptBarBands();

// One writer (the user-interface thread), readers on other threads: a reader never waits on the
// writer, it reads again when a publication came in between (a sequence lock).
class PublishedBands {
public:
    void publish(const BarBands& bands);
    BarBands read() const;

private:
    std::atomic<std::uint32_t> sequence_{0};
    std::array<std::atomic<int>, 8> edges_{};
    std::atomic<int> count_{0};
};

// The reader's side, on the thread that hears the moves: whether this move is to be passed on.
// Moves in a band are; the first one outside all bands after one in a band is too, so that
// leaving a bar is seen; the others are not.
class BandCrossing {
public:
    bool passes(const PublishedBands& bands, Point p);

private:
    bool wasInBand_ = false;
};

// At most one pass-on a frame: the user-interface thread then runs at most once a frame however
// fast the moves come. `now` in ms of any clock that wraps like GetTickCount.
class FramePacer {
public:
    static constexpr std::uint32_t kFrameMs = 16;
    // Nothing: pass it on now (and the frame starts). Else wait that many ms and ask again.
    std::optional<std::uint32_t> waitBeforePassing(std::uint32_t now);

private:
    std::optional<std::uint32_t> lastPassed_;
};
