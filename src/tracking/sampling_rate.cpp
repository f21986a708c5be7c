#include "tracking/sampling_rate.h"

bool SamplingRate::fast(const CursorView& view) {
    if (!view.jwInFront || !view.nearBars) {
        last_.reset();
        stillLooks_ = 0;
        return false;
    }
    const bool moved = last_ != view.cursor;
    last_ = view.cursor;
    if (moved || view.popupBusy) {
        stillLooks_ = 0;
        return true;
    }
    // Once stopped, only a poll looks again: it restarts the samples when it sees a move.
    if (stillLooks_ < kStillLooks) ++stillLooks_;
    return stillLooks_ < kStillLooks;
}
