#pragma once
// Where Jw_cad's older layer and layer-group toolbars (no button windows) put their 16 buttons
// in each of the five layouts, in pixels from the toolbar window's top-left corner, at each
// layout's 100 % size, and the same picture stretched by a percentage as Windows shows a
// toolbar whose program it scales. The stand-in draws and hit-tests its buttons with this; the
// end-to-end tests aim the cursor with it.
#include <windows.h>

namespace toolbar_grid {

inline constexpr int kLayouts[] = {161, 82, 44, 28, 116};

inline bool isLayout(int code) {
    for (int layout : kLayouts)
        if (layout == code) return true;
    return false;
}

// A 100 % coordinate stretched by `percent`, rounded as Windows scales coordinates.
inline int stretched(int v, int percent) { return MulDiv(v, percent, 100); }

// The layouts' 100 % sizes: wide and flat for one row, narrow and tall for one column.
inline SIZE unscaledSize(int layout) {
    switch (layout) {
    case 161: return {369, 25};
    case 82: return {189, 45};
    case 44: return {79, 115};
    case 28: return {41, 229};
    case 116: return {23, 397};
    default: return {0, 0};
    }
}

inline SIZE toolbarSize(int layout, int percent = 100) {
    const SIZE size = unscaledSize(layout);
    return {stretched(size.cx, percent), stretched(size.cy, percent)};
}

// Button `index` (0 to 15) at 100 %; right and bottom exclusive.
inline RECT unscaledButtonRect(int layout, int index) {
    const SIZE size = unscaledSize(layout);
    const int w = size.cx, h = size.cy;
    switch (layout) {
    case 161: {  // one row of 19 px columns
        return {5 + 19 * index, 2, 24 + 19 * index, h - 1};
    }
    case 82: {  // two rows of eight 19 px columns, split at half the height
        const int column = index % 8, split = 2 + (h - 3) / 2;
        return index < 8 ? RECT{5 + 19 * column, 2, 24 + 19 * column, split}
                         : RECT{5 + 19 * column, split, 24 + 19 * column, h};
    }
    case 44: {  // four rows of four 19 px columns; the last row runs to the band's end
        const int row = index / 4, column = index % 4;
        const int bottom = row == 3 ? h - 25 : 26 + 21 * row;
        return {2 + 19 * column, 5 + 21 * row, 21 + 19 * column, bottom};
    }
    case 28: {  // two columns of eight 21 px rows, split at half the width
        const int row = index % 8, split = 2 + (w - 3) / 2;
        return index < 8 ? RECT{2, 9 + 21 * row, split, 30 + 21 * row}
                         : RECT{split, 9 + 21 * row, w, 30 + 21 * row};
    }
    case 116: {  // one column of 21 px rows
        return {2, 8 + 21 * index, w - 1, 29 + 21 * index};
    }
    default: return {0, 0, 0, 0};
    }
}

// The button with every coordinate stretched by `percent`.
inline RECT buttonRect(int layout, int index, int percent = 100) {
    const RECT r = unscaledButtonRect(layout, index);
    return {stretched(r.left, percent), stretched(r.top, percent), stretched(r.right, percent),
            stretched(r.bottom, percent)};
}

// The button under a point of the toolbar window, or -1 for none.
inline int buttonAt(int layout, POINT point, int percent = 100) {
    for (int index = 0; index < 16; ++index) {
        const RECT r = buttonRect(layout, index, percent);
        if (point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom) return index;
    }
    return -1;
}

inline POINT buttonCentre(int layout, int index, int percent = 100) {
    const RECT r = buttonRect(layout, index, percent);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

}  // namespace toolbar_grid
