#pragma once
// Jw_cad's layer and layer-group toolbars as the tests know them, written out once from what
// Jw_cad draws: the fixtures, the stand-in and the tests' expectations all take their sizes and
// buttons from here, never from the tracker's own code. Offsets are from the toolbar's top-left
// corner; right and bottom edges exclusive.
//
// Two kinds of toolbar:
// - the older ones, which draw their 16 buttons themselves: the fixed grid of the layout code,
//   anchored to the toolbar's edges at any size (`gridButtonRect`), and shown stretched where
//   Windows scales Jw_cad (`buttonRect` with a percentage);
// - Jw_cad 10's, 16 cell buttons whose size follows the display scaling, then an "ALL" button
//   and a second one ("0" or "><"), in a bar sized around them (`barSize`, `slotRect`).
// At 19 x 21 cells the two agree: the bar's size is the layout's 100 % size, and each cell lies
// on its button of the fixed grid.
#include <optional>

#include "core/types.h"

namespace jw_toolbars {

// The layout codes: one row, two rows, four rows, two columns, one column.
inline constexpr int kLayouts[] = {161, 82, 44, 28, 116};

inline bool isLayout(int code) {
    for (const int layout : kLayouts)
        if (layout == code) return true;
    return false;
}

// The layout the tracker reads from a toolbar's size: the first rule that holds.
inline std::optional<int> layoutBySize(Size s) {
    if (s.width > 360 && s.height < 30) return 161;
    if (s.width > 180 && s.height < 55) return 82;
    if (s.width > 70 && s.height < 120) return 44;
    if (s.width > 30 && s.height < 230) return 28;
    if (s.width > 20 && s.height < 410) return 116;
    return std::nullopt;
}

// ---- Jw_cad 10's bars ----

inline constexpr Size kUnscaledCell{19, 21};

// The display scalings Jw_cad 10 sizes its cells for, in percent.
inline constexpr int kScalings[] = {100, 125, 150, 175, 200};

// The cell size at a display scaling in percent; {0, 0} for one Jw_cad 10 does not know.
inline Size cellSize(int percent) {
    switch (percent) {
    case 100: return {19, 21};
    case 125: return {22, 25};
    case 150: return {25, 28};
    case 175: return {27, 31};
    case 200: return {30, 34};
    default: return {0, 0};
    }
}

// The extra width the row layouts leave past their cells.
inline int tail(int cellWidth) { return 2 * cellWidth - 2 * cellWidth / 3; }

// The bar's size (its client area) for a layout code and cell size; {0, 0} for an unknown code.
inline Size barSize(int layout, Size c) {
    switch (layout) {
    case 161: return {16 * c.width + 13 + 2 * tail(c.width), c.height + 4};
    case 82: return {8 * c.width + 11 + tail(c.width), 2 * c.height + 3};
    case 44: return {4 * c.width + 3, 5 * c.height + 10};
    case 28: return {2 * c.width + 3, 10 * c.height + 19};
    case 116: return {c.width + 4, 18 * c.height + 19};
    default: return {0, 0};
    }
}

// The layout's 100 % size: its bar at 19 x 21 cells (one row 369 x 25, two rows 189 x 45, four
// rows 79 x 115, two columns 41 x 229, one column 23 x 397).
inline Size unscaledSize(int layout) { return barSize(layout, kUnscaledCell); }

// Place `slot` of the layout's grid of cells: 0 to 15 the cells (row by row, but the two columns
// column by column); 16 and 17 the "ALL" and the second button, on the places after the cells
// (for two rows at the end of each row).
inline Rect slotRect(int layout, Size c, int slot) {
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
    const int left = x0 + column * c.width, top = y0 + row * c.height;
    return {left, top, left + c.width, top + c.height};
}

// ---- The older toolbars: the fixed grid ----

// Button `index` (0 to 15) of the layout's fixed grid in a toolbar of any size: its rows or
// columns of 19 x 21 px, or halves of the toolbar between the margins, cut to the band and the x
// range, both anchored to the toolbar's edges; empty where they leave nothing of it. {} for an
// unknown layout.
inline Rect gridButtonRect(int layout, Size toolbar, int index) {
    const int w = toolbar.width, h = toolbar.height;
    Rect cell, area;  // area: the band times the x range
    switch (layout) {
    case 161:  // one row of 19 px columns
        cell = {5 + 19 * index, 2, 24 + 19 * index, h - 1};
        area = {5, 2, w - 59, h - 1};
        break;
    case 82: {  // two rows of eight 19 px columns, split at half the height
        const int column = index % 8, split = 2 + (h - 3) / 2;
        cell = index < 8 ? Rect{5 + 19 * column, 2, 24 + 19 * column, split}
                         : Rect{5 + 19 * column, split, 24 + 19 * column, h};
        area = {5, 2, w - 31, h};
        break;
    }
    case 44: {  // four rows of four 19 px columns; the last row runs to the band's end
        const int row = index / 4, column = index % 4;
        const int bottom = row == 3 ? h - 25 : 26 + 21 * row;
        cell = {2 + 19 * column, 5 + 21 * row, 21 + 19 * column, bottom};
        area = {2, 5, w, h - 25};
        break;
    }
    case 28: {  // two columns of eight 21 px rows, split at half the width
        const int row = index % 8, split = 2 + (w - 3) / 2;
        cell = index < 8 ? Rect{2, 9 + 21 * row, split, 30 + 21 * row} : Rect{split, 9 + 21 * row, w, 30 + 21 * row};
        area = {2, 9, w, h - 51};
        break;
    }
    case 116:  // one column of 21 px rows
        cell = {2, 8 + 21 * index, w - 1, 29 + 21 * index};
        area = {2, 8, w - 1, h - 52};
        break;
    default: return {};
    }
    const auto larger = [](int a, int b) { return a > b ? a : b; };
    const auto smaller = [](int a, int b) { return a < b ? a : b; };
    Rect r{larger(cell.left, area.left), larger(cell.top, area.top), smaller(cell.right, area.right),
           smaller(cell.bottom, area.bottom)};
    if (r.left >= r.right || r.top >= r.bottom) return {};
    return r;
}

// The fixed grid's button at a point of a toolbar of that layout and size, or -1 for none (a
// gap, outside the band or the x range).
inline int gridButtonAt(int layout, Size toolbar, Point p) {
    for (int index = 0; index < 16; ++index)
        if (contains(gridButtonRect(layout, toolbar, index), p)) return index;
    return -1;
}

// A 100 % coordinate stretched by `percent`, rounded to the nearest pixel, halves away from zero,
// as Windows scales coordinates.
inline int stretched(int v, int percent) {
    const long long product = static_cast<long long>(v) * percent;
    return static_cast<int>(product >= 0 ? (product + 50) / 100 : -((-product + 50) / 100));
}

// The layout's 100 % toolbar stretched by `percent`.
inline Size toolbarSize(int layout, int percent = 100) {
    const Size size = unscaledSize(layout);
    return {stretched(size.width, percent), stretched(size.height, percent)};
}

// Button `index` of the 100 % toolbar with every coordinate stretched by `percent`.
inline Rect buttonRect(int layout, int index, int percent = 100) {
    const Rect r = gridButtonRect(layout, unscaledSize(layout), index);
    return {stretched(r.left, percent), stretched(r.top, percent), stretched(r.right, percent),
            stretched(r.bottom, percent)};
}

// The button under a point of the 100 % toolbar stretched by `percent`, or -1 for none.
inline int buttonAt(int layout, Point p, int percent = 100) {
    for (int index = 0; index < 16; ++index)
        if (contains(buttonRect(layout, index, percent), p)) return index;
    return -1;
}

inline Point buttonCentre(int layout, int index, int percent = 100) {
    const Rect r = buttonRect(layout, index, percent);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

}  // namespace jw_toolbars
