#include "popup/popup_logic.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/mul_div.h"
#include "core/services.h"
#include "core/shared_state.h"

std::uint8_t transparencyToAlpha(int percent) {
    const int p = std::clamp(percent, 0, 100);
    // The exact value of p × 2.55 (2.55 being a hair below it as a double), truncated; integer
    // arithmetic keeps it exact where long double has no 64-bit significand.
    return static_cast<std::uint8_t>(p == 0 ? 0 : (255 * p - 1) / 100);
}

int pointsToPixels(int points, int dpi) { return mulDiv(points, dpi, 72); }

PopupMetrics popupMetrics(int dpi) {
    // Whole pixels each side, so the text stays centred; the outline never vanishes.
    const int d = dpi > 0 ? dpi : 96;
    return {{mulDiv(3, d, 96), mulDiv(4, d, 96)}, std::max(mulDiv(1, d, 96), 1)};
}

Size popupSize(Size textExtent, int dpi) {
    const Point margin = popupMetrics(dpi).margin;
    return {textExtent.width + 2 * margin.x, textExtent.height + 2 * margin.y};
}

namespace {

// Offsets from a hand-edited settings file may lie anywhere in the int range: sums are formed in
// 64 bits, and a result beyond the int range is held at its limit, far off any screen either way.
Point clampedPoint(std::int64_t x, std::int64_t y) {
    constexpr std::int64_t low = std::numeric_limits<int>::min(), high = std::numeric_limits<int>::max();
    return {static_cast<int>(std::clamp(x, low, high)), static_cast<int>(std::clamp(y, low, high))};
}

}  // namespace

namespace {

// Squared distance from the point to the nearest pixel of the rectangle; 0 inside it.
std::int64_t distanceSquared(const Rect& r, Point p) {
    const std::int64_t x = std::clamp<std::int64_t>(p.x, r.left, std::max(r.left, r.right - 1));
    const std::int64_t y = std::clamp<std::int64_t>(p.y, r.top, std::max(r.top, r.bottom - 1));
    return (x - p.x) * (x - p.x) + (y - p.y) * (y - p.y);
}

}  // namespace

Monitor monitorAt(const std::vector<Monitor>& monitors, Point point) {
    const Monitor* nearest = &monitors.front();
    for (const Monitor& m : monitors)
        if (distanceSquared(m.bounds, point) < distanceSquared(nearest->bounds, point)) nearest = &m;
    return *nearest;
}

std::vector<Monitor> currentMonitors() {
    std::vector<Monitor> monitors;
    if (Displays* displays = services().displays) monitors = displays->monitors();
    if (monitors.empty()) {
        const Rect screen{0, 0, CM::intScreenWidth, CM::intScreenHeight};
        monitors.push_back({screen, screen, 96});
    }
    return monitors;
}

Monitor popupMonitor(const std::vector<Monitor>& monitors) {
    if (CM::intPosType == 2) return monitorAt(monitors, {CM::intPopVoluntaryXPos, CM::intPopVoluntaryYPos});
    return monitorAt(monitors, CM::ptCursor);
}

std::optional<Point> popupTopLeft(Size popup, const Monitor& monitor) {
    const std::int64_t x = CM::ptCursor.x, y = CM::ptCursor.y;
    const Rect& area = monitor.workArea;
    const std::int64_t areaW = std::int64_t{area.right} - area.left, areaH = std::int64_t{area.bottom} - area.top;
    const std::int64_t w = popup.width, h = popup.height;
    switch (CM::intPosType) {
    case 0: {
        // The popup goes on the side of the cursor that faces the middle of its monitor; the
        // middle lines themselves count as lower and left.
        const bool upper = y < area.top + areaH / 2;
        const bool right = x > area.left + areaW / 2;
        if (upper && right) return clampedPoint(x - w - CM::intPopShow1Hpos, y + CM::intPopShow1Vpos);
        if (right) return clampedPoint(x - w - CM::intPopShow2Hpos, y - h - CM::intPopShow2Vpos);
        if (!upper) return clampedPoint(x + CM::intPopShow3Hpos, y - h - CM::intPopShow3Vpos);
        return clampedPoint(x + CM::intPopShow4Hpos, y + CM::intPopShow4Vpos);
    }
    case 1:
        return clampedPoint(area.left + areaW / 2 - w / 2, area.top + areaH / 2 - h / 2);
    case 2:
        return Point{CM::intPopVoluntaryXPos, CM::intPopVoluntaryYPos};
    default:
        return std::nullopt;
    }
}

Point keepInside(Point topLeft, Size popup, const Rect& area) {
    auto inside = [](int at, int length, int low, int high) {
        const std::int64_t limit = std::int64_t{high} - length;
        return static_cast<int>(std::max<std::int64_t>(std::min<std::int64_t>(at, limit), low));
    };
    return {inside(topLeft.x, popup.width, area.left, area.right), inside(topLeft.y, popup.height, area.top, area.bottom)};
}
