#pragma once
// Where Jw_cad 10 puts the 16 cells of a layer or group bar. The cell size follows the display
// scaling (19 x 21 px at 100 %, 22 x 25 at 125 %, 25 x 28 at 150 %, ...); the bar's size follows
// from its shape and cell size, so a bar's size tells both. At 19 x 21 this is the fixed grid
// that the layout codes stand for.
#include <array>
#include <optional>

#include "core/types.h"

constexpr int kCellsPerBar = 16;

struct CellSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const CellSize&, const CellSize&) = default;
};

constexpr CellSize kUnscaledCell{19, 21};

// A bar's shape, as its layout code, and its cell size.
struct ScaledShape {
    int layoutCode = 0;
    CellSize cell;
    friend bool operator==(const ScaledShape&, const ScaledShape&) = default;
};

// The shape and plausible cell size whose bar is exactly this big, or nothing.
std::optional<ScaledShape> fitScaledShape(Size barSize);

// Cell `index` (0 to 15) of such a bar, relative to the bar's top-left corner; right and bottom
// exclusive.
Rect cellOffset(const ScaledShape& shape, int index);

// The index of each of 16 cell rectangles by its place in the grid they form: row by row, except
// a grid of two columns of eight, which runs column by column. Nothing when they form no grid.
std::optional<std::array<int, kCellsPerBar>> gridOrder(const std::array<Rect, kCellsPerBar>& cells);
