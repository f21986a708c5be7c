#include "tracking/kept_bars.h"

#include <string>
#include <utility>

#include "tracking/window_system.h"

namespace {

const std::string kCellClass = "Button";

bool isCell(WindowHandle window, WindowSystem& windows) {
    if (windows.controlId(window) != kCellControlId || windows.className(window) != kCellClass) return false;
    // Owner-drawn and shown: not the "ALL" button with the same ID.
    const std::uint32_t style = windows.windowStyle(window);
    return (style & kButtonTypeMask) == kButtonOwnerDrawn && (style & kWindowStyleVisible) != 0;
}

class CellCollector final : public WindowSystem::ChildVisitor {
public:
    explicit CellCollector(WindowSystem& windows) : windows_(windows) {}
    bool visit(WindowHandle window) override {
        if (isCell(window, windows_)) cells.push_back(window);
        return true;
    }
    std::vector<WindowHandle> cells;

private:
    WindowSystem& windows_;
};

bool contains(const Rect& r, Point p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

Size sizeOf(const Rect& r) { return {r.right - r.left, r.bottom - r.top}; }

}  // namespace

void KeptBars::forget() {
    bars_ = {};
    cellGone_ = false;
}

void KeptBars::keep(Toolbar which, WindowHandle window, WindowSystem& windows) {
    KeptBar bar;
    bar.window = window;
    bar.rect = windows.windowRect(window);
    bar.walkedSize = sizeOf(bar.rect);
    CellCollector collector(windows);
    windows.enumChildWindows(window, collector);
    // Anything but Jw_cad 10's 16 cells is no cell grid to trust.
    if (collector.cells.size() == kCellsPerBar) {
        bar.cells = std::move(collector.cells);
    } else if (const auto shape = fitScaledShape(bar.walkedSize); shape && shape->cell != kUnscaledCell) {
        bar.scaled = shape;
    }
    bars_[slot(which)] = std::move(bar);
}

bool KeptBars::refresh(WindowSystem& windows) {
    bool current = !cellGone_;
    for (auto& bar : bars_) {
        if (!bar) continue;
        const std::optional<Rect> rect = windows.liveWindowRect(bar->window);
        if (!rect) return false;
        bar->rect = *rect;
        if (sizeOf(bar->rect) != bar->walkedSize) current = false;
    }
    return current;
}

const KeptBar* KeptBars::bar(Toolbar which) const {
    const auto& bar = bars_[slot(which)];
    return bar ? &*bar : nullptr;
}

std::optional<std::array<int, kCellsPerBar>> KeptBars::readCells(const KeptBar& bar, WindowSystem& windows,
                                                                 std::array<Rect, kCellsPerBar>& rects) {
    for (int i = 0; i < kCellsPerBar; ++i) {
        const std::optional<Rect> rect = windows.liveWindowRect(bar.cells[i]);
        // A cell that is gone: the next refresh calls for a walk.
        if (!rect) {
            cellGone_ = true;
            return std::nullopt;
        }
        rects[i] = *rect;
    }
    return gridOrder(rects);
}

BarHit KeptBars::hitAt(Toolbar which, Point point, WindowSystem& windows) {
    const KeptBar* bar = this->bar(which);
    if (bar == nullptr) return {};
    const bool cells = !bar->cells.empty() || bar->scaled;
    if (!contains(bar->rect, point)) return {cells ? BarHit::Kind::nothing : BarHit::Kind::fixedGrid};
    if (!windows.windowVisible(bar->window)) return {BarHit::Kind::nothing};
    if (!cells) return {};

    if (bar->scaled) {
        const Point inBar{point.x - bar->rect.left, point.y - bar->rect.top};
        for (int index = 0; index < kCellsPerBar; ++index)
            if (contains(cellOffset(*bar->scaled, index), inBar)) return {BarHit::Kind::cell, index};
        return {BarHit::Kind::nothing};
    }
    std::array<Rect, kCellsPerBar> rects;
    const auto order = readCells(*bar, windows, rects);
    if (!order) return {BarHit::Kind::nothing};
    for (int i = 0; i < kCellsPerBar; ++i)
        if (contains(rects[i], point)) return {BarHit::Kind::cell, (*order)[i]};
    return {BarHit::Kind::nothing};
}

GroupCellRead KeptBars::pushedGroupCell(WindowSystem& windows) {
    using Result = GroupCellRead::Result;
    const KeptBar* bar = this->bar(Toolbar::group);
    if (bar == nullptr || bar->cells.empty()) return {};
    std::optional<int> pushed;
    for (int i = 0; i < kCellsPerBar; ++i) {
        switch (windows.buttonPushed(bar->cells[i])) {
        case WindowSystem::PushAnswer::noAnswer: return {Result::noAnswer};
        case WindowSystem::PushAnswer::notPushed: continue;
        case WindowSystem::PushAnswer::pushed:
            if (pushed) return {Result::several};
            pushed = i;
        }
    }
    if (!pushed) return {Result::nonePushed};
    std::array<Rect, kCellsPerBar> rects;
    const auto order = readCells(*bar, windows, rects);
    if (!order) return {};
    return {Result::one, (*order)[*pushed]};
}

KeptBars& keptBars() {
    static KeptBars bars;
    return bars;
}
