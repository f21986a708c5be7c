/*
 * Turns toolbar windows into kept records and answers which cell a point falls on without walking
 * the windows again. keep() reads a bar once through readToolbar() and fixes how it is read;
 * refresh() then updates rectangles and marks cell rectangles as due; hitAt() and
 * gridPlaceOfCell() both go through cellPlaces(), which reads them only when due. A cell found
 * gone there sets cellGone_, which makes refresh() return false until forget() clears it, so a new
 * walk calls forget() before keep().
 */
#include "tracking/kept_bars.h"

#include <string>
#include <utility>

#include "core/window_system.h"

namespace {

const std::string kCellClass = "Button";

// Counts every child as well as collecting the cells, because the bar's reading carries both
// numbers.
class CellCollector final : public WindowSystem::ChildVisitor {
public:
    explicit CellCollector(WindowSystem& windows) : windows_(windows) {}
    bool visit(WindowHandle window) override {
        ++children;
        if (isCellWindow(window, windows_)) cells.push_back(window);
        return true;
    }
    int children = 0;
    std::vector<WindowHandle> cells;

private:
    WindowSystem& windows_;
};

Size sizeOf(const Rect& r) { return {r.right - r.left, r.bottom - r.top}; }

}  // namespace

bool isCellWindow(WindowHandle window, WindowSystem& windows) {
    if (windows.controlId(window) != kCellControlId || windows.className(window) != kCellClass) return false;
    const std::uint32_t style = windows.windowStyle(window);
    // The button type is a value in the masked bits, not a flag, so it is compared whole;
    // visibility is a single bit.
    return (style & kButtonTypeMask) == kButtonOwnerDrawn && (style & kWindowStyleVisible) != 0;
}

std::optional<Ratio> windowsStretchOf(const WindowScaling& scaling) {
    int drawnFor = 0;
    switch (scaling.awareness) {
    case DpiAwareness::unaware: drawnFor = 96; break;
    case DpiAwareness::system: drawnFor = scaling.systemDpi; break;
    case DpiAwareness::perMonitor:
    case DpiAwareness::perMonitorV2:
    case DpiAwareness::unknown: return std::nullopt;
    }
    // Equal DPIs mean no stretch. An unaware window on a 144 DPI monitor gives 144/96, a factor of
    // 1.5.
    if (drawnFor <= 0 || scaling.monitorDpi <= 0 || drawnFor == scaling.monitorDpi) return std::nullopt;
    return Ratio{scaling.monitorDpi, drawnFor};
}

// cells_ may keep old places: with cellsRead_ false, cellPlaces() resets them before use.
void KeptBars::forget() {
    bars_ = {};
    cellsRead_ = {};
    cellGone_ = false;
}

WalkedBar readToolbar(WindowHandle window, WindowSystem& windows) {
    WalkedBar walked;
    walked.rect = windows.windowRect(window);
    CellCollector collector(windows);
    windows.enumChildWindows(window, collector);
    walked.scaling = windows.windowScaling(window);
    walked.reading = {sizeOf(walked.rect), collector.children, static_cast<int>(collector.cells.size()), {},
                      windowsStretchOf(walked.scaling)};
    // The exact count also guarantees that front() exists; with any other count the cell size
    // keeps its default.
    if (walked.reading.cellWindows == kCellsPerBar) {
        const Size first = sizeOf(windows.windowRect(collector.cells.front()));
        walked.reading.cellWindowSize = {first.width, first.height};
    }
    walked.cells = std::move(collector.cells);
    return walked;
}

void KeptBars::keep(Toolbar which, WindowHandle window, WindowSystem& windows) {
    WalkedBar walked = readToolbar(window, windows);
    KeptBar bar;
    bar.window = window;
    bar.rect = walked.rect;
    bar.walkedSize = walked.reading.size;
    bar.layout = classifyBar(walked.reading);
    bar.windowsStretch = walked.reading.windowsStretch;
    if (bar.layout.kind == BarLayout::Kind::cells) bar.cells = std::move(walked.cells);
    bars_[slot(which)] = std::move(bar);
    cellsRead_[slot(which)] = false;
}

// A bar that is gone ends the loop at once, so a later slot keeps its old rectangle and cell
// state. A resized bar only clears the result, and the remaining bars are still updated.
bool KeptBars::refresh(WindowSystem& windows, bool rereadCells) {
    bool current = !cellGone_;
    for (int at = 0; at < 2; ++at) {
        std::optional<KeptBar>& bar = bars_[at];
        if (!bar) continue;
        const std::optional<Rect> rect = windows.liveWindowRect(bar->window);
        if (!rect) return false;
        // The cells sit in the bar: while it stays where it is, they are read once a poll.
        if (rereadCells || *rect != bar->rect) cellsRead_[at] = false;
        bar->rect = *rect;
        // Compared with the size at the walk, not at the last refresh, so the result stays false
        // until the bar is kept again or returns to that size.
        if (sizeOf(bar->rect) != bar->walkedSize) current = false;
    }
    return current;
}

const KeptBar* KeptBars::bar(Toolbar which) const {
    const auto& bar = bars_[slot(which)];
    return bar ? &*bar : nullptr;
}

const KeptBars::CellPlaces* KeptBars::cellPlaces(Toolbar which, WindowSystem& windows) {
    const int at = slot(which);
    const KeptBar* bar = this->bar(which);
    if (bar == nullptr || bar->cells.size() != kCellsPerBar) return nullptr;
    if (!cellsRead_[at]) {
        // Set before the reading, so a failure is remembered too: later calls return null without
        // asking the windows again until the cells are next due.
        cellsRead_[at] = true;
        cells_[at].reset();
        CellPlaces places;
        for (int i = 0; i < kCellsPerBar; ++i) {
            const std::optional<Rect> rect = windows.liveWindowRect(bar->cells[i]);
            // A cell that is gone: the next refresh calls for a walk.
            if (!rect) {
                cellGone_ = true;
                return nullptr;
            }
            places.rects[i] = *rect;
        }
        if (const auto order = gridOrder(places.rects)) {
            places.order = *order;
            cells_[at] = places;
        }
    }
    return cells_[at] ? &*cells_[at] : nullptr;
}

BarHit KeptBars::hitAt(Toolbar which, Point point, WindowSystem& windows) {
    const KeptBar* bar = this->bar(which);
    if (bar == nullptr) return {};
    const BarLayout& layout = bar->layout;
    const bool byGrid = layout.kind == BarLayout::Kind::grid;
    if (layout.kind == BarLayout::Kind::unreadable) return {BarHit::Kind::nothing};
    // Outside a grid bar the answer is still fixedGrid, leaving the decision to the caller; the
    // other kinds give nothing.
    if (!contains(bar->rect, point)) return {byGrid ? BarHit::Kind::fixedGrid : BarHit::Kind::nothing};
    if (!windows.windowVisible(bar->window)) return {BarHit::Kind::nothing};
    // Relative to the bar's corner: with the bar at left 100, top 50, the point (130, 60) becomes
    // (30, 10).
    const Point inBar{point.x - bar->rect.left, point.y - bar->rect.top};

    switch (layout.kind) {
    case BarLayout::Kind::grid: return {};
    case BarLayout::Kind::unreadable: return {BarHit::Kind::nothing};
    case BarLayout::Kind::scaled:
    case BarLayout::Kind::stretched:
        if (const std::optional<int> index = agreedButton(layout, inBar)) return {BarHit::Kind::cell, *index};
        return {BarHit::Kind::nothing};
    case BarLayout::Kind::cells: break;
    }
    const CellPlaces* cells = cellPlaces(which, windows);
    if (cells == nullptr) return {BarHit::Kind::nothing};
    // Cell rectangles are compared with the original point, not inBar. The loop index is the bar's
    // own order, and order[i] turns it into the grid place.
    for (int i = 0; i < kCellsPerBar; ++i)
        if (contains(cells->rects[i], point)) return {BarHit::Kind::cell, cells->order[i]};
    return {BarHit::Kind::nothing};
}

std::optional<int> KeptBars::gridPlaceOfCell(Toolbar which, int barIndex, WindowSystem& windows) {
    if (barIndex < 0 || barIndex >= kCellsPerBar) return {};
    const CellPlaces* cells = cellPlaces(which, windows);
    if (cells == nullptr) return {};
    return cells->order[barIndex];
}

KeptBars& keptBars() {
    static KeptBars bars;
    return bars;
}
