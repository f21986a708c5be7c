#pragma once
// Where a layer or group bar puts its 16 buttons, for each of its five shapes, defined once here.
//
// Each shape's grid is its first cell's place, its rows and columns, and the room it leaves
// around them; a cell is 19 x 21 px at 100 %. Jw_cad 10 sizes the cells by the display scaling
// (22 x 25 at 125 %, 25 x 28 at 150 %, ...) and the bar around them, so a bar's size tells both
// its shape and its cell size. The 100 % size of a shape is the size of its bar at 19 x 21 (one
// row 369 x 25, two rows 189 x 45, four rows 79 x 115, two columns 41 x 229, one column 23 x 397):
// there the fixed grid of its layout code ends one pixel past the last cell, exactly as the
// older toolbars' buttons do. Windows stretching such a toolbar's picture by a factor f makes it
// f times that size, and each button f times its place.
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

// A bar of a layout code whose cells are sized for some display scaling, as Jw_cad 10 builds it.
struct ScaledShape {
    int layoutCode = 0;
    CellSize cell;
    friend bool operator==(const ScaledShape&, const ScaledShape&) = default;
};

// The bar's size for that layout code and cell size; {0, 0} for an unknown code.
Size barSize(int layoutCode, CellSize cell);
// The layout's 100 % size: its bar at 19 x 21 cells.
inline Size unscaledBarSize(int layoutCode) { return barSize(layoutCode, kUnscaledCell); }

// The shape and plausible cell size whose bar is exactly this big, or nothing.
std::optional<ScaledShape> fitScaledShape(Size barSize);

// Cell `index` (0 to 15) of such a bar, relative to the bar's top-left corner; right and bottom
// exclusive.
Rect cellOffset(const ScaledShape& shape, int index);

// A toolbar without cell windows that Windows shows stretched: a layout's 100 % picture drawn
// `size` big.
struct StretchedShape {
    int layoutCode = 0;
    Size size;
    friend bool operator==(const StretchedShape&, const StretchedShape&) = default;
    // How much bigger than the 100 % toolbar, measured on its longer side.
    double factor() const;
};

// The layout whose 100 % size times one factor f from 0.5 to 4 gives this size, each side within
// a pixel, or nothing. A size within a pixel of the 100 % size itself is no stretch.
std::optional<StretchedShape> fitStretchedShape(Size size);

// The point of the 100 % toolbar that Windows shows at `offset` into the stretched one. Each axis
// is scaled by its own measured ratio, so the rounding of the toolbar's size costs at most half a
// pixel, and a pixel is taken by its centre, as a stretched picture samples it.
Point unstretch(const StretchedShape& shape, Point offset);

// Where a point lies on the fixed grid that a layout code stands for, in a toolbar of any size:
// the band of rows and the x range are anchored to the toolbar's edges as at its 100 % size, and
// runs of cells that end past the toolbar are cut off.
struct GridSpot {
    enum class Where { outsideBand, outsideXRange, gap, button };
    Where where = Where::outsideBand;
    int index = -1;  // the button, 0 to 15, for Where::button
    friend bool operator==(const GridSpot&, const GridSpot&) = default;
};
// `offset` from the toolbar's top-left corner; nothing for an unknown layout code.
std::optional<GridSpot> fixedGridSpot(int layoutCode, Size toolbar, Point offset);

// The index of each of 16 cell rectangles by its place in the grid they form: row by row, except
// a grid of two columns of eight, which runs column by column. Nothing when they form no grid.
std::optional<std::array<int, kCellsPerBar>> gridOrder(const std::array<Rect, kCellsPerBar>& cells);
