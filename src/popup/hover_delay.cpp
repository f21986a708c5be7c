/*
 * Keeps just a key and its start time; the remaining wait is worked out on each call, without a
 * timer.
 */
#include "popup/hover_delay.h"

void HoverDelay::onCell(const std::string& key, std::uint32_t nowMs) {
    if (key_ == key) return;
    key_ = key;
    since_ = nowMs;
}

void HoverDelay::leave() { key_.reset(); }

std::optional<std::uint32_t> HoverDelay::remainingMs(std::uint32_t nowMs, std::uint32_t delayMs) const {
    if (!key_) return std::nullopt;
    // Unsigned difference: right across the clock's wrap-around.
    const std::uint32_t rested = nowMs - since_;
    // Comparing first stops the unsigned subtraction from wrapping: 350 rested of 300 gives 0.
    return rested >= delayMs ? 0 : delayMs - rested;
}
