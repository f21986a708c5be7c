#include "tracking/cursor_sample.h"

#include <string>

#include "core/services.h"
#include "core/shared_state.h"
#include "tracking/hit_test.h"
#include "tracking/window_system.h"

namespace {

// About a cell: a cursor coming towards a bar is seen a sample or two before it reaches it.
constexpr int kNearMarginPx = 24;

bool near(Point p, int left, int top, int width, int height, int laySize) {
    if (laySize == 0) return false;  // not found yet
    return p.x >= left - kNearMarginPx && p.x <= left + width + kNearMarginPx && p.y >= top - kNearMarginPx &&
           p.y <= top + height + kNearMarginPx;
}

}  // namespace

bool fcNearToolbars(Point cursor) {
    return near(cursor, CM::intLeft_L, CM::intTop_L, CM::intWidth_L, CM::intHeight_L, CM::intLaySize_L) ||
           near(cursor, CM::intLeft_G, CM::intTop_G, CM::intWidth_G, CM::intHeight_G, CM::intLaySize_G);
}

CursorSample fcSampleCursor(WindowHandle jwWindow) {
    WindowSystem& windows = *services().windows;
    if (jwWindow == 0 || windows.foregroundWindow() != jwWindow) return CursorSample::jwNotInFront;
    // Kept between calls: a sample allocates nothing once warm.
    static std::string lastKey;
    lastKey.assign(CM::strHitKey);
    fcShowFlagAt(windows.cursorPos());
    return CM::strHitKey == lastKey ? CursorSample::sameCell : CursorSample::otherCell;
}
