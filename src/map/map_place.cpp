/*
 * Decides where the map window opens. The stored numbers first become a rectangle or none; that
 * rectangle is kept if its caption strip is wholly covered by the monitors' work areas, and is
 * otherwise pushed into the nearest one. Coverage is found by cutting each work area out of the
 * strip and seeing whether anything remains. Right and bottom edges lie just outside a rectangle,
 * so neighbours that merely touch share nothing.
 */
#include "map/map_place.h"

#include <algorithm>

namespace {

bool isEmpty(const Rect& r) { return r.right <= r.left || r.bottom <= r.top; }

// For rectangles that do not meet, the result has its edges crossed, which isEmpty recognises;
// test it before using its sides.
Rect intersection(const Rect& a, const Rect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// The empty test comes first because two negative sides would multiply to a positive area. The
// cast widens before multiplying: 100000 by 100000 does not fit in 32 bits.
long long area(const Rect& r) {
    return isEmpty(r) ? 0 : static_cast<long long>(r.right - r.left) * (r.bottom - r.top);
}

// What of `r` lies outside `hole`, as up to four rectangles.
void subtract(const Rect& r, const Rect& hole, std::vector<Rect>& into) {
    const Rect common = intersection(r, hole);
    if (isEmpty(common)) {
        into.push_back(r);
        return;
    }
    // The upper and lower bands take the full width, the side pieces only the shared height, so no
    // two overlap. Cutting x 100 to 200 out of a strip from 0 to 300 leaves 0 to 100 and 200 to
    // 300.
    const Rect pieces[] = {{r.left, r.top, r.right, common.top},
                           {r.left, common.bottom, r.right, r.bottom},
                           {r.left, common.top, common.left, common.bottom},
                           {common.right, common.top, r.right, common.bottom}};
    for (const Rect& piece : pieces)
        if (!isEmpty(piece)) into.push_back(piece);
}

// Every point of `r` on one work area or another: a strip across two monitors side by side counts.
bool onWorkAreas(const Rect& r, const std::vector<Monitor>& monitors) {
    std::vector<Rect> left{r};
    for (const Monitor& monitor : monitors) {
        std::vector<Rect> rest;
        for (const Rect& piece : left) subtract(piece, monitor.workArea, rest);
        left.swap(rest);
    }
    return left.empty();
}

long long squaredDistance(const Rect& a, const Rect& b) {
    // The gap on an axis is 0 where the two overlap or touch on it.
    const long long dx = std::max({0, a.left - b.right, b.left - a.right});
    const long long dy = std::max({0, a.top - b.bottom, b.top - a.bottom});
    return dx * dx + dy * dy;
}

// The monitor sharing most of `r`, or when none shares any, the closest.
const Monitor& nearest(const Rect& r, const std::vector<Monitor>& monitors) {
    // Needs at least one monitor, since the result is dereferenced. On a full tie the earlier
    // monitor wins.
    return *std::min_element(monitors.begin(), monitors.end(), [&](const Monitor& a, const Monitor& b) {
        const long long shareA = area(intersection(r, a.workArea)), shareB = area(intersection(r, b.workArea));
        if (shareA != shareB) return shareA > shareB;
        return squaredDistance(r, a.workArea) < squaredDistance(r, b.workArea);
    });
}

Rect inside(const Rect& work, int left, int top, Size size) {
    // The size is cut down before the clamps, whose upper limit would otherwise fall below the
    // lower one, which std::clamp does not allow.
    const int width = std::min(size.width, work.right - work.left);
    const int height = std::min(size.height, work.bottom - work.top);
    left = std::clamp(left, work.left, work.right - width);
    top = std::clamp(top, work.top, work.bottom - height);
    return {left, top, left + width, top + height};
}

}  // namespace

std::optional<Rect> savedMapPlace(int left, int top, int width, int height) {
    // Screen coordinates stay far inside these limits.
    constexpr int kFar = 100000;
    // The limits also keep the sums below from overflowing: right and bottom reach 200000 at most.
    auto within = [](int value, int low) { return value >= low && value <= kFar; };
    if (!within(left, -kFar) || !within(top, -kFar) || !within(width, 1) || !within(height, 1)) return std::nullopt;
    return Rect{left, top, left + width, top + height};
}

Rect mapPlace(const std::optional<Rect>& saved, Size size, int captionHeight, const std::vector<Monitor>& monitors) {
    if (monitors.empty()) return saved.value_or(Rect{0, 0, size.width, size.height});
    if (!saved) {
        const Rect& work = monitors.front().workArea;
        // A size wider than the work area gives a start left of it, which inside() corrects: 1200
        // on 0 to 1000 starts at -100 and ends up as 0 to 1000.
        return inside(work, work.left + (work.right - work.left - size.width) / 2,
                      work.top + (work.bottom - work.top - size.height) / 2, size);
    }
    // At least one pixel high, because an empty strip is never cut away and would count as out of
    // reach even in mid-screen.
    const Rect caption{saved->left, saved->top, saved->right, saved->top + std::max(captionHeight, 1)};
    if (onWorkAreas(caption, monitors)) return *saved;
    return inside(nearest(*saved, monitors).workArea, saved->left, saved->top,
                  {saved->right - saved->left, saved->bottom - saved->top});
}
