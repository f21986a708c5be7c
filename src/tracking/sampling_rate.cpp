#include "tracking/sampling_rate.h"

bool SamplingRate::fast(const CursorView& view) {
    if (!view.jwInFront || !view.nearBars) {
        parkedAt_.reset();
        return false;
    }
    if (view.popupDone) {
        if (!parkedAt_) parkedAt_ = view.cursor;
        if (*parkedAt_ == view.cursor) return false;
    }
    // Moving (or waiting for a popup, or one is up): answer quickly.
    parkedAt_.reset();
    return true;
}
