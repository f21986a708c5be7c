#pragma once
// How Jw_cad 10 lays out a layer or group bar: 16 owner-drawn cell buttons whose size follows the
// display scaling, then an "ALL" button and a second button ("0" or "><"), in the bar's client
// area. The stand-in's "Jw_cad 10" mode builds its bars with this; the end-to-end tests aim the
// cursor with it.
#include <windows.h>

namespace jw10_grid {

inline constexpr int kScalings[] = {100, 125, 150, 175, 200};

// The cell size at a display scaling in percent; {0, 0} for one Jw_cad 10 does not know.
inline SIZE cellSize(int percent) {
    switch (percent) {
    case 100: return {19, 21};
    case 125: return {22, 25};
    case 150: return {25, 28};
    case 175: return {27, 31};
    case 200: return {30, 34};
    default: return {0, 0};
    }
}

// The extra width of the row shapes past their cells.
inline int tail(int cellWidth) { return 2 * cellWidth - 2 * cellWidth / 3; }

// The bar's client size per layout code (161, 82, 44, 28, 116).
inline SIZE barSize(int layout, SIZE c) {
    switch (layout) {
    case 161: return {16 * c.cx + 13 + 2 * tail(c.cx), c.cy + 4};
    case 82: return {8 * c.cx + 11 + tail(c.cx), 2 * c.cy + 3};
    case 44: return {4 * c.cx + 3, 5 * c.cy + 10};
    case 28: return {2 * c.cx + 3, 10 * c.cy + 19};
    case 116: return {c.cx + 4, 18 * c.cy + 19};
    default: return {0, 0};
    }
}

// Where the place `slot` of the layout's grid lies in the bar's client area: slots 0 to 15 are the
// cells; 16 and 17 the "ALL" and the second button, on the next places after the cells (for two
// rows at the end of each row).
inline RECT slotRect(int layout, SIZE c, int slot) {
    int column = 0, row = 0;
    int x0 = 2, y0 = 0;
    switch (layout) {
    case 161: x0 = 5, y0 = 2, column = slot; break;
    case 82:
        x0 = 5, y0 = 2;
        if (slot < 16) column = slot % 8, row = slot / 8;
        else column = 8, row = slot - 16;
        break;
    case 44: y0 = 5, column = slot % 4, row = slot / 4; break;
    case 28: y0 = 9, column = slot < 16 ? slot / 8 : slot - 16, row = slot < 16 ? slot % 8 : 8; break;
    case 116: y0 = 8, row = slot; break;
    default: return {0, 0, 0, 0};
    }
    const int left = x0 + column * c.cx, top = y0 + row * c.cy;
    return {left, top, left + c.cx, top + c.cy};
}

}  // namespace jw10_grid
