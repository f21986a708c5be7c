#pragma once
// How often the cursor is looked at. On or next to Jw_cad's bars a cheap cursor sample every
// kFastMs lets a popup come within a frame or two of its delay's end; everywhere else the poll's
// own 250 ms pace is enough. Once the popup for the cell the cursor rests on has come and gone
// there is nothing to answer until the cursor moves, so a parked cursor costs no more than the
// poll.
#include <cstdint>
#include <optional>

#include "core/types.h"

// What the last poll or sample saw.
struct CursorView {
    bool jwInFront = false;
    Point cursor;
    bool nearBars = false;  // on or next to a bar where it was last found
    bool popupDone = false;  // the popup for the cell under the cursor has been shown and is gone again
};

class SamplingRate {
public:
    static constexpr std::uint32_t kFastMs = 25;

    // After each poll or sample: whether cursor samples should run between the polls.
    bool fast(const CursorView& view);

private:
    std::optional<Point> parkedAt_;  // where the cursor rested when its popup had gone
};
