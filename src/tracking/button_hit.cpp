#include "tracking/button_hit.h"

#include <array>
#include <string>

#include "core/debug_log.h"
#include "core/services.h"
#include "core/shared_state.h"
#include "layers/group_scale.h"
#include "tracking/toolbars.h"
#include "tracking/window_system.h"

namespace {

const std::string kKeyInBandOffButtons = "4645";
const std::string kKeyOutsideBand = "59603";
constexpr int kGap = -1;

// How one axis of a toolbar is divided into rows or columns of buttons. Offsets count from the
// toolbar's top or left edge.
struct Axis {
    enum class Kind { whole, cells, halves };
    Kind kind = Kind::whole;
    // cells: `count` cells of `pitch` pixels from `start`; past the last one is a gap, unless
    // `lastRunsOn`, when the last cell reaches to the end of the band.
    int start = 0, pitch = 0, count = 1;
    bool lastRunsOn = false;
    // halves: the second cell begins at start + half(extent - shrink).
    int shrink = 0;

    // The cell holding `v`, or kGap. `v` already lies within the band or x range.
    int cellOf(int v, int origin, int extent) const {
        switch (kind) {
        case Kind::whole:
            return 0;
        case Kind::halves:
            return v < origin + start + (extent - shrink) / 2 ? 0 : 1;
        case Kind::cells: {
            const int offset = v - (origin + start);
            if (offset < 0) return kGap;
            const int cell = offset / pitch;
            if (cell < count) return cell;
            return lastRunsOn ? count - 1 : kGap;
        }
        }
        return kGap;
    }
};

// One layout's grid. The band runs from top + bandFrom to top + height - bandToInset, the x
// range from left + xFrom to left + width - xToInset, both inclusive. A button's index is
// row * rowStride + column * columnStride.
struct Grid {
    int code;
    int bandFrom, bandToInset, xFrom, xToInset;
    Axis rows, columns;
    int rowStride, columnStride;
};

constexpr Axis whole() { return Axis{}; }
constexpr Axis cells(int start, int pitch, int count, bool lastRunsOn = false) {
    return Axis{Axis::Kind::cells, start, pitch, count, lastRunsOn, 0};
}
constexpr Axis halves(int start, int shrink) { return Axis{Axis::Kind::halves, start, 0, 2, false, shrink}; }

// Jw_cad's button grids, measured on its toolbars.
constexpr std::array<Grid, 5> kGrids{{
    {kLayoutOneColumn, 8, 53, 2, 2, cells(8, 21, 16), whole(), 1, 0},
    {kLayoutTwoColumns, 9, 52, 2, 1, cells(9, 21, 8), halves(2, 3), 1, 8},
    {kLayoutFourRows, 5, 26, 2, 1, cells(5, 21, 4, true), cells(2, 19, 4), 4, 1},
    {kLayoutTwoRows, 2, 1, 5, 32, halves(2, 3), cells(5, 19, 8), 8, 1},
    {kLayoutOneRow, 2, 2, 5, 60, whole(), cells(5, 19, 16), 0, 1},
}};

const Grid* gridFor(int code) {
    for (const Grid& grid : kGrids)
        if (grid.code == code) return &grid;
    return nullptr;
}

struct ToolbarPlace {
    int top, left, width, height, laySize;
};

ToolbarPlace placeOf(Toolbar toolbar) {
    if (toolbar == Toolbar::layer)
        return {CM::intTop_L, CM::intLeft_L, CM::intWidth_L, CM::intHeight_L, CM::intLaySize_L};
    return {CM::intTop_G, CM::intLeft_G, CM::intWidth_G, CM::intHeight_G, CM::intLaySize_G};
}

bool hitTest(const Grid& grid, const ToolbarPlace& bar, Toolbar toolbar) {
    const auto [x, y] = CM::ptCursor;
    CM::strHitKey = kKeyInBandOffButtons;
    if (y < bar.top + grid.bandFrom || y > bar.top + bar.height - grid.bandToInset) {
        CM::strHitKey = kKeyOutsideBand;
        return false;
    }
    if (x < bar.left + grid.xFrom || x > bar.left + bar.width - grid.xToInset) return false;

    const int row = grid.rows.cellOf(y, bar.top, bar.height);
    const int column = grid.columns.cellOf(x, bar.left, bar.width);
    const bool onButton = row != kGap && column != kGap;
    const int index = row * grid.rowStride + column * grid.columnStride;

    if (toolbar == Toolbar::layer) {
        if (onButton) {
            CM::strPopText = popupText(CM::intGroupNo, index + 1);
            CM::strHitKey = std::to_string(index);
        }
        return true;
    }
    if (onButton) {
        CM::strPopText = popupText(index, 0);
        CM::intHitNo = index;
    }
    // In a gap this repeats the key of the group button found last.
    CM::strHitKey = std::to_string(-CM::intHitNo);
    return true;
}

// Tests one toolbar's fixed grid into CM::blShowFlag; an unknown layout is logged and leaves
// the flag false.
void testGrid(Toolbar toolbar) {
    if (const std::optional<bool> inArea = fcArea(toolbar))
        CM::blShowFlag = *inArea;
    else
        fcAddDebugLog("fcShowFlag内で116-28-44-82-161以外が発生しました。");
}

void showCell(Toolbar toolbar, int index) {
    if (toolbar == Toolbar::layer) {
        CM::strPopText = popupText(CM::intGroupNo, index + 1);
        CM::strHitKey = std::to_string(index);
    } else {
        CM::strPopText = popupText(index, 0);
        CM::intHitNo = index;
        CM::strHitKey = std::to_string(-index);
    }
    CM::blShowFlag = true;
}

bool insideKept(Toolbar toolbar, Point cursor) {
    const KeptBar* bar = keptBars().bar(toolbar);
    return bar && cursor.x >= bar->rect.left && cursor.x < bar->rect.right && cursor.y >= bar->rect.top &&
           cursor.y < bar->rect.bottom;
}

void testToolbar(Toolbar toolbar, Point cursor) {
    KeptBars& kept = keptBars();
    // The group can change without a walk; a layer's name needs the current one. No message to
    // Jw_cad here: the poll has read the cells.
    if (toolbar == Toolbar::layer && insideKept(toolbar, cursor)) fcRefreshGroupNo();
    const BarHit hit = kept.found(toolbar) ? kept.hitAt(toolbar, cursor, *services().windows) : BarHit{};
    switch (hit.kind) {
    case BarHit::Kind::fixedGrid: testGrid(toolbar); break;
    case BarHit::Kind::nothing: CM::strHitKey = kKeyOutsideBand; break;
    case BarHit::Kind::cell: showCell(toolbar, hit.index); break;
    }
    // Without the current group a layer's name would be a guess: the layer bar shows nothing.
    if (toolbar == Toolbar::layer && CM::blShowFlag && fcCurrentGroup().source == GroupSource::unknown) {
        CM::blShowFlag = false;
        CM::strHitKey = kKeyOutsideBand;
    }
}

}  // namespace

std::optional<bool> fcArea(Toolbar toolbar) {
    const ToolbarPlace bar = placeOf(toolbar);
    const Grid* grid = gridFor(bar.laySize);
    if (grid == nullptr) return std::nullopt;
    return hitTest(*grid, bar, toolbar);
}

void fcShowFlag() { fcShowFlagAt(services().windows->cursorPos()); }

void fcShowFlagAt(Point cursor) {
    CM::ptCursor = cursor;
    CM::blShowFlag = false;
    testToolbar(Toolbar::layer, cursor);
    if (CM::blShowFlag) return;
    testToolbar(Toolbar::group, cursor);
}
