#include "tracking/report_readings.h"

#include "tracking/bar_cells.h"
#include "tracking/kept_bars.h"
#include "tracking/toolbars.h"
#include "tracking/window_system.h"

namespace {

std::string sizeText(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }

// The size rules of fcCheckLaySize, without its diagnostic message: the report must not add to
// the log the user may be about to dump.
int layoutOfSize(int width, int height) {
    if (width > 360 && height < 30) return kLayoutOneRow;
    if (width > 180 && height < 55) return kLayoutTwoRows;
    if (width > 70 && height < 120) return kLayoutFourRows;
    if (width > 30 && height < 230) return kLayoutTwoColumns;
    if (width > 20 && height < 410) return kLayoutOneColumn;
    return kLayoutTwoRows;
}

}  // namespace

BarShapeReading readBarShape(WindowHandle bar, WindowSystem& windows) {
    // A bar kept apart from the tracker's own is read exactly as a walk would read it.
    KeptBars reading;
    reading.keep(Toolbar::layer, bar, windows);
    const KeptBar& kept = *reading.bar(Toolbar::layer);
    if (!kept.cells.empty()) {
        const Rect cell = windows.windowRect(kept.cells.front());
        return {BarShapeReading::As::cells, sizeText(cell.right - cell.left, cell.bottom - cell.top)};
    }
    if (kept.scaled) return {BarShapeReading::As::scaled, sizeText(kept.scaled->cell.width, kept.scaled->cell.height)};
    const Size size = kept.walkedSize;
    const auto shape = fitScaledShape(size);
    const int code = shape ? shape->layoutCode : layoutOfSize(size.width, size.height);
    return {BarShapeReading::As::grid, std::to_string(code)};
}

GroupReading readGroupSource(const std::string& caption, const std::vector<bool>& pushedInGridOrder) {
    if (caption.size() == 1) {
        const char c = caption[0];
        if (c >= '0' && c <= '9') return {c - '0', GroupReading::From::caption};
        if (c >= 'A' && c <= 'F') return {c - 'A' + 10, GroupReading::From::caption};
    }
    std::optional<int> pushed;
    for (int i = 0; i < static_cast<int>(pushedInGridOrder.size()); ++i) {
        if (!pushedInGridOrder[i]) continue;
        // Two pushed in (the user holds the mouse on another cell): no answer.
        if (pushed) return {};
        pushed = i;
    }
    if (pushed) return {pushed, GroupReading::From::pushed};
    return {};
}
