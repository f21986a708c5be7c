#pragma once
// Jw_cad's toolbars (support/jw_toolbars.h) in Windows' own types, for the stand-in, which draws
// and hit-tests its buttons with them, and the end-to-end tests, which aim the cursor with them.
#include <windows.h>

#include "support/jw_toolbars.h"

namespace toolbar_grid {

inline constexpr SIZE asSIZE(Size s) { return {s.width, s.height}; }
inline constexpr RECT asRECT(Rect r) { return {r.left, r.top, r.right, r.bottom}; }

using jw_toolbars::isLayout;
using jw_toolbars::kLayouts;
using jw_toolbars::stretched;

// The older toolbars: the 100 % toolbar and its buttons stretched by `percent`.
inline SIZE toolbarSize(int layout, int percent = 100) { return asSIZE(jw_toolbars::toolbarSize(layout, percent)); }
inline RECT buttonRect(int layout, int index, int percent = 100) {
    return asRECT(jw_toolbars::buttonRect(layout, index, percent));
}
inline int buttonAt(int layout, POINT p, int percent = 100) { return jw_toolbars::buttonAt(layout, {p.x, p.y}, percent); }
inline POINT buttonCentre(int layout, int index, int percent = 100) {
    const Point p = jw_toolbars::buttonCentre(layout, index, percent);
    return {p.x, p.y};
}

}  // namespace toolbar_grid

namespace jw10_grid {

// Jw_cad 10's bars: the cell size at a display scaling, the bar's client size, and the places of
// its cells and two buttons.
inline SIZE cellSize(int percent) { return toolbar_grid::asSIZE(jw_toolbars::cellSize(percent)); }
inline SIZE barSize(int layout, SIZE c) { return toolbar_grid::asSIZE(jw_toolbars::barSize(layout, {c.cx, c.cy})); }
inline RECT slotRect(int layout, SIZE c, int slot) {
    return toolbar_grid::asRECT(jw_toolbars::slotRect(layout, {c.cx, c.cy}, slot));
}

}  // namespace jw10_grid
