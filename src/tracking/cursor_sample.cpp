#include "tracking/cursor_sample.h"

#include <string>

#include "core/services.h"
#include "core/shared_state.h"
#include "core/window_system.h"
#include "tracking/button_hit.h"
#include "tracking/group_cells.h"
#include "tracking/kept_bars.h"
#include "tracking/toolbars.h"

namespace {

// About a cell: a cursor coming towards a bar is seen a sample or two before it reaches it.
constexpr int kNearMarginPx = 24;

// Where the last poll saw the bar: one not found, or a hidden one, has nothing near it. Whether it
// is shown is asked only once the cursor is near its rectangle, as the poll does.
bool nearBar(Point p, Toolbar which) {
    const KeptBar* bar = keptBars().bar(which);
    if (bar == nullptr) return false;
    const Rect& r = bar->rect;
    const bool near = p.x >= r.left - kNearMarginPx && p.x <= r.right + kNearMarginPx &&
                      p.y >= r.top - kNearMarginPx && p.y <= r.bottom + kNearMarginPx;
    return near && services().windows->windowVisible(bar->window);
}

}  // namespace

bool fcNearToolbars(Point cursor) { return nearBar(cursor, Toolbar::layer) || nearBar(cursor, Toolbar::group); }

CursorSample fcSampleCursor(WindowHandle jwWindow) {
    WindowSystem& windows = *services().windows;
    if (jwWindow == 0 || windows.foregroundWindow() != jwWindow) return CursorSample::jwNotInFront;
    // Kept between calls: a sample allocates nothing once warm.
    static std::string lastKey;
    lastKey.assign(CM::strHitKey);
    const Point cursor = windows.cursorPos();
    fcShowFlagAt(cursor);
    if (fcAskGroupCells(fcNearToolbars(cursor), false)) fcShowFlagAt(cursor);
    return CM::strHitKey == lastKey ? CursorSample::sameCell : CursorSample::otherCell;
}
