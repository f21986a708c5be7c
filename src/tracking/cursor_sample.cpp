#include "tracking/cursor_sample.h"

#include <string>

#include "core/services.h"
#include "core/shared_state.h"
#include "core/window_system.h"
#include "tracking/button_hit.h"
#include "tracking/cursor_bands.h"
#include "tracking/group_cells.h"
#include "tracking/kept_bars.h"
#include "tracking/toolbars.h"

namespace {

// Where the last poll saw the bar: one not found has nothing near it, nor has a hidden bar of
// cell windows, whose group cells would otherwise be asked every poll (Jw_cad 10 starts with its
// group bar hidden). Whether it is shown is asked only once the cursor is near its rectangle, and
// not at all for another bar: near a hidden one at worst the samples run, and every poll on a
// button saves the question that the hit test asks again.
bool nearBar(Point p, Toolbar which) {
    const KeptBar* bar = keptBars().bar(which);
    if (bar == nullptr) return false;
    const Rect& r = bar->rect;
    const bool near = p.x >= r.left - kNearMarginPx && p.x <= r.right + kNearMarginPx &&
                      p.y >= r.top - kNearMarginPx && p.y <= r.bottom + kNearMarginPx;
    return near && (bar->cells.empty() || services().windows->windowVisible(bar->window));
}

}  // namespace

bool nearToolbars(Point cursor) { return nearBar(cursor, Toolbar::layer) || nearBar(cursor, Toolbar::group); }

CursorSample takeCursorSample(WindowHandle jwWindow, std::optional<Point> at) {
    WindowSystem& windows = *services().windows;
    if (jwWindow == 0 || windows.foregroundWindow() != jwWindow) return CursorSample::jwNotInFront;
    // Kept between calls: a sample allocates nothing once warm.
    static std::string lastKey, lastText;
    lastKey.assign(CM::strHitKey);
    lastText.assign(CM::strPopText);
    const Point cursor = at ? *at : windows.cursorPos();
    showFlagAt(cursor);
    if (askGroupCells(nearToolbars(cursor), false)) showFlagAt(cursor);
    // A layer cell's key is the same in every group: a new group's answers change its name only.
    const bool same = CM::strHitKey == lastKey && (!CM::blShowFlag || CM::strPopText == lastText);
    return same ? CursorSample::sameCell : CursorSample::otherCell;
}
