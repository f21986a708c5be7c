#pragma once
// The wait before a popup: it shows once the cursor has rested on one cell for the delay.
#include <cstdint>
#include <optional>
#include <string>

class HoverDelay {
public:
    // A look at the cursor found it on the cell `key` at `nowMs`: the same cell as before keeps
    // the wait going, another one starts it anew.
    void onCell(const std::string& key, std::uint32_t nowMs);
    // The cursor is off the bars: no wait until it is on a cell again.
    void leave();
    // How long the popup for the resting cell must still wait at `nowMs`; 0 once it may show,
    // nothing while the cursor is on no cell.
    std::optional<std::uint32_t> remainingMs(std::uint32_t nowMs, std::uint32_t delayMs) const;

private:
    std::optional<std::string> key_;
    std::uint32_t since_ = 0;  // clock reading when the cursor was first seen on the cell
};
