#include "popup/popup_logic.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/shared_state.h"

std::uint8_t fcTransparencyToAlpha(int percent) {
    const int p = std::clamp(percent, 0, 100);
    // The exact value of p × 2.55 (2.55 being a hair below it as a double), truncated; integer
    // arithmetic keeps it exact where long double has no 64-bit significand.
    return static_cast<std::uint8_t>(p == 0 ? 0 : (255 * p - 1) / 100);
}

Size fcPopupSize(Size textExtent) { return {textExtent.width + 6, textExtent.height + 8}; }

namespace {

// Offsets from a hand-edited settings file may lie anywhere in the int range: sums are formed in
// 64 bits, and a result beyond the int range is held at its limit, far off any screen either way.
Point clampedPoint(std::int64_t x, std::int64_t y) {
    constexpr std::int64_t low = std::numeric_limits<int>::min(), high = std::numeric_limits<int>::max();
    return {static_cast<int>(std::clamp(x, low, high)), static_cast<int>(std::clamp(y, low, high))};
}

}  // namespace

std::optional<Point> fcPopupTopLeft(Size popup) {
    const std::int64_t x = CM::ptCursor.x, y = CM::ptCursor.y;
    const std::int64_t screenW = CM::intScreenWidth, screenH = CM::intScreenHeight;
    const std::int64_t w = popup.width, h = popup.height;
    switch (CM::intPosType) {
    case 0: {
        // The popup goes on the side of the cursor that faces the middle of the screen; the
        // middle lines themselves count as lower and left.
        const bool upper = y < screenH / 2;
        const bool right = x > screenW / 2;
        if (upper && right) return clampedPoint(x - w - CM::intPopShow1Hpos, y + CM::intPopShow1Vpos);
        if (right) return clampedPoint(x - w - CM::intPopShow2Hpos, y - h - CM::intPopShow2Vpos);
        if (!upper) return clampedPoint(x + CM::intPopShow3Hpos, y - h - CM::intPopShow3Vpos);
        return clampedPoint(x + CM::intPopShow4Hpos, y + CM::intPopShow4Vpos);
    }
    case 1:
        return clampedPoint(screenW / 2 - w / 2, screenH / 2 - h / 2);
    case 2:
        return Point{CM::intPopVoluntaryXPos, CM::intPopVoluntaryYPos};
    default:
        return std::nullopt;
    }
}
