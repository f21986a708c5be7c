/*
 * Turns the kept bars' rectangles into widened bands and decides which cursor moves get passed on.
 * keptBarBands builds the bands as a plain value, publish spreads it over atomics, and read puts
 * together a consistent copy, against which BandCrossing tests each move. FramePacer separately
 * spaces the passes in time.
 */
#include "tracking/cursor_bands.h"

#include "tracking/kept_bars.h"

bool BarBands::contain(Point p) const {
    for (int i = 0; i < count; ++i) {
        const Rect& r = bands[static_cast<std::size_t>(i)];
        if (p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom) return true;
    }
    return false;
}

BarBands keptBarBands() {
    BarBands result;
    for (const Toolbar which : {Toolbar::layer, Toolbar::group}) {
        const KeptBar* bar = keptBars().bar(which);
        if (bar == nullptr) continue;
        const Rect& r = bar->rect;
        // Bands are packed from slot 0: with no layer bar the group's band comes first, and
        // contain stops at count, so an unused slot's zero rectangle never matches.
        result.bands[static_cast<std::size_t>(result.count++)] = {r.left - kNearMarginPx, r.top - kNearMarginPx,
                                                                  r.right + kNearMarginPx, r.bottom + kNearMarginPx};
    }
    return result;
}

void PublishedBands::publish(const BarBands& bands) {
    // Odd while writing; the fences order the edges between the two counts for every reader.
    const std::uint32_t start = sequence_.load(std::memory_order_relaxed) + 1;
    sequence_.store(start, std::memory_order_relaxed);
    // A reader that picks up any edge stored below also sees the odd count when it checks again,
    // and so discards the mixed copy.
    std::atomic_thread_fence(std::memory_order_release);
    for (std::size_t i = 0; i < bands.bands.size(); ++i) {
        const Rect& r = bands.bands[i];
        edges_[i * 4 + 0].store(r.left, std::memory_order_relaxed);
        edges_[i * 4 + 1].store(r.top, std::memory_order_relaxed);
        edges_[i * 4 + 2].store(r.right, std::memory_order_relaxed);
        edges_[i * 4 + 3].store(r.bottom, std::memory_order_relaxed);
    }
    count_.store(bands.count, std::memory_order_relaxed);
    sequence_.store(start + 1, std::memory_order_release);
}

BarBands PublishedBands::read() const {
    for (;;) {
        const std::uint32_t before = sequence_.load(std::memory_order_acquire);
        if (before % 2 != 0) continue;  // a publication under way: a few stores long
        BarBands result;
        for (std::size_t i = 0; i < result.bands.size(); ++i)
            result.bands[i] = {edges_[i * 4 + 0].load(std::memory_order_relaxed),
                               edges_[i * 4 + 1].load(std::memory_order_relaxed),
                               edges_[i * 4 + 2].load(std::memory_order_relaxed),
                               edges_[i * 4 + 3].load(std::memory_order_relaxed)};
        result.count = count_.load(std::memory_order_relaxed);
        // Keeps the loads above from sliding past the second look at the sequence, which would let
        // a torn copy through.
        std::atomic_thread_fence(std::memory_order_acquire);
        if (sequence_.load(std::memory_order_relaxed) == before) return result;
    }
}

bool BandCrossing::passes(const PublishedBands& bands, Point p) {
    const bool inBand = bands.read().contain(p);
    const bool passes = inBand || wasInBand_;
    // Updated on dropped moves too: in, out, out gives pass, pass, drop.
    wasInBand_ = inBand;
    return passes;
}

std::optional<std::uint32_t> FramePacer::waitBeforePassing(std::uint32_t now) {
    if (lastPassed_) {
        // Unsigned subtraction survives the wrap: last 4294967290 and now 4 give 10, so the wait
        // is 6.
        const std::uint32_t since = now - *lastPassed_;
        if (since < kFrameMs) return kFrameMs - since;
    }
    lastPassed_ = now;
    return std::nullopt;
}
