#include "tracking/button_hit.h"

#include <string>

#include "core/debug_log.h"
#include "core/services.h"
#include "core/shared_state.h"
#include "core/window_system.h"
#include "layers/group_scale.h"
#include "tracking/bar_cells.h"
#include "tracking/group_cells.h"
#include "tracking/toolbars.h"

namespace {

const std::string kKeyInBandOffButtons = "4645";
const std::string kKeyOutsideBand = "59603";

// The layout code's fixed grid at the toolbar's recorded place, with the original keys: a gap in
// the button area counts as in it.
bool hitTest(Toolbar toolbar, const GridSpot& spot) {
    using Where = GridSpot::Where;
    CM::strHitKey = kKeyInBandOffButtons;
    if (spot.where == Where::outsideBand) {
        CM::strHitKey = kKeyOutsideBand;
        return false;
    }
    if (spot.where == Where::outsideXRange) return false;
    const bool onButton = spot.where == Where::button;

    if (toolbar == Toolbar::layer) {
        if (onButton) {
            CM::strPopText = popupText(CM::intGroupNo, spot.index + 1);
            CM::strHitKey = std::to_string(spot.index);
        }
        return true;
    }
    if (onButton) {
        CM::strPopText = popupText(spot.index, 0);
        CM::intHitNo = spot.index;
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

// The layer cell a layer bar's key names; -1 for the key of a gap.
int layerOfKey(const std::string& key) {
    if (key.empty() || key.size() > 2) return -1;
    int layer = 0;
    for (const char c : key) {
        if (c < '0' || c > '9') return -1;
        layer = layer * 10 + (c - '0');
    }
    return layer < kCellsPerBar ? layer : -1;
}

void testToolbar(Toolbar toolbar, Point cursor) {
    KeptBars& kept = keptBars();
    const BarHit hit = kept.found(toolbar) ? kept.hitAt(toolbar, cursor, *services().windows) : BarHit{};
    switch (hit.kind) {
    case BarHit::Kind::fixedGrid: testGrid(toolbar); break;
    case BarHit::Kind::nothing: CM::strHitKey = kKeyOutsideBand; break;
    case BarHit::Kind::cell: showCell(toolbar, hit.index); break;
    }
    if (toolbar != Toolbar::layer) return;
    const int layer = CM::blShowFlag ? layerOfKey(CM::strHitKey) : -1;
    noteLayerCell(layer);
    if (!CM::blShowFlag) return;
    // The group can change without a walk; a layer's name needs the current one, as a read in
    // force tells it (no message to Jw_cad here). Without it the name would be a guess: nothing.
    if (const KeptBar* bar = kept.bar(toolbar); bar && contains(bar->rect, cursor)) refreshGroupNo();
    if (lastFoundGroup().source == GroupSource::unknown) {
        CM::blShowFlag = false;
        CM::strHitKey = kKeyOutsideBand;
        return;
    }
    if (layer >= 0) CM::strPopText = popupText(CM::intGroupNo, layer + 1);
}

}  // namespace

std::optional<bool> fcArea(Toolbar toolbar) {
    const ToolbarPlace bar = placeOf(toolbar);
    const auto [x, y] = CM::ptCursor;
    const std::optional<GridSpot> spot = fixedGridSpot(bar.laySize, {bar.width, bar.height}, {x - bar.left, y - bar.top});
    if (!spot) return std::nullopt;
    return hitTest(toolbar, *spot);
}

void fcShowFlag() { showFlagAt(services().windows->cursorPos()); }

void showFlagAt(Point cursor) {
    newLookAtBars();
    CM::ptCursor = cursor;
    CM::blShowFlag = false;
    testToolbar(Toolbar::layer, cursor);
    if (CM::blShowFlag) return;
    testToolbar(Toolbar::group, cursor);
}
