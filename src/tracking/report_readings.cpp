/*
 * Reads a bar's shape and the current group for the window report by running the tracker's own
 * classification and caption rules, then translating their results into the report's types.
 */
#include "tracking/report_readings.h"

#include "tracking/bar_layout.h"
#include "tracking/kept_bars.h"
#include "tracking/toolbars.h"

namespace {

BarShapeReading::As asOf(BarLayout::Kind kind) {
    switch (kind) {
    case BarLayout::Kind::cells: return BarShapeReading::As::cells;
    case BarLayout::Kind::scaled: return BarShapeReading::As::scaled;
    case BarLayout::Kind::stretched: return BarShapeReading::As::stretched;
    case BarLayout::Kind::grid: break;
    }
    // The fixed grid leaves the switch and returns here, so a value outside the enumeration would
    // also read as grid.
    return BarShapeReading::As::grid;
}

}  // namespace

BarShapeReading readBarShape(WindowHandle bar, WindowSystem& windows) {
    // Read and classified exactly as a walk does, without keeping it or logging.
    const BarLayout layout = classifyBar(readToolbar(bar, windows).reading);
    return {asOf(layout.kind), layoutDetail(layout)};
}

GroupReading readGroupSource(const std::string& caption,
                             const std::vector<WindowSystem::PushAnswer>& pushedInGridOrder) {
    // A caption that names a group settles it before any cell is looked at: "A" gives 10.
    if (const int group = groupOfCaption(caption); group >= 0) return {group, GroupReading::From::caption};
    std::optional<int> pushed;
    for (int i = 0; i < static_cast<int>(pushedInGridOrder.size()); ++i) {
        // Ends the search even after a pushed cell was found, since the silent cell might be a
        // second one: pushed at 3 and no answer at 7 leaves the group unknown.
        if (pushedInGridOrder[i] == WindowSystem::PushAnswer::noAnswer) return {};
        if (pushedInGridOrder[i] != WindowSystem::PushAnswer::pushed) continue;
        // Two pushed in (the user holds the mouse on another cell): no answer.
        if (pushed) return {};
        // The index is the group number only because the answers come in grid order.
        pushed = i;
    }
    if (pushed) return {pushed, GroupReading::From::pushed};
    return {};
}
