#pragma once
// How often the cursor is looked at. On or next to Jw_cad's bars a cheap cursor sample every
// kFastMs lets a popup come within a frame or two of its delay's end; everywhere else the poll's
// own 250 ms pace is enough. A cursor that has not moved for two looks, with no delay running
// and no popup up or fading, has nothing to answer until it moves: the samples stop, on a cell,
// on "ALL", in a gap or beside a bar alike, and the poll alone watches for the move.
#include <cstdint>
#include <optional>

#include "core/types.h"

// What the last poll or sample saw.
struct CursorView {
    bool jwInFront = false;
    Point cursor;
    bool nearBars = false;  // on or next to a bar where it was last found
    bool popupBusy = false;  // a popup's delay is running, or a popup is up or fading
};

class SamplingRate {
public:
    static constexpr std::uint32_t kFastMs = 25;
    // Looks in a row at a resting cursor before the samples stop.
    static constexpr int kStillLooks = 2;

    // After each poll or sample: whether cursor samples should run between the polls.
    bool fast(const CursorView& view);

private:
    std::optional<Point> last_;  // where the last look near the bars found the cursor
    int stillLooks_ = 0;  // looks since then that found it in the same place, with nothing busy
};
