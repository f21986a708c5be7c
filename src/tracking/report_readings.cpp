#include "tracking/report_readings.h"

#include "tracking/bar_layout.h"
#include "tracking/kept_bars.h"

namespace {

BarShapeReading::As asOf(BarLayout::Kind kind) {
    switch (kind) {
    case BarLayout::Kind::cells: return BarShapeReading::As::cells;
    case BarLayout::Kind::scaled: return BarShapeReading::As::scaled;
    case BarLayout::Kind::stretched: return BarShapeReading::As::stretched;
    case BarLayout::Kind::grid: break;
    }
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
    if (caption.size() == 1) {
        const char c = caption[0];
        if (c >= '0' && c <= '9') return {c - '0', GroupReading::From::caption};
        if (c >= 'A' && c <= 'F') return {c - 'A' + 10, GroupReading::From::caption};
    }
    std::optional<int> pushed;
    for (int i = 0; i < static_cast<int>(pushedInGridOrder.size()); ++i) {
        if (pushedInGridOrder[i] == WindowSystem::PushAnswer::noAnswer) return {};
        if (pushedInGridOrder[i] != WindowSystem::PushAnswer::pushed) continue;
        // Two pushed in (the user holds the mouse on another cell): no answer.
        if (pushed) return {};
        pushed = i;
    }
    if (pushed) return {pushed, GroupReading::From::pushed};
    return {};
}
