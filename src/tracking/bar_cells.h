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
#include <vector>

#include "core/types.h"

// Layout codes: how a toolbar arranges its 16 buttons.
constexpr int kLayoutOneRow = 161;
constexpr int kLayoutTwoRows = 82;
constexpr int kLayoutFourRows = 44;
constexpr int kLayoutTwoColumns = 28;
constexpr int kLayoutOneColumn = 116;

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

// A factor by which Windows stretches a window: the DPI it shows the window at over the DPI the
// window was drawn for, kept exact.
struct Ratio {
    int to = 1, from = 1;
    double value() const { return static_cast<double>(to) / from; }
    friend bool operator==(Ratio a, Ratio b) { return 1LL * a.to * b.from == 1LL * b.to * a.from; }
};

// The ratios of Windows' display scaling steps (100, 125, 150, 175, 200, 225, 250, 300 and 350 %)
// to one another, other than 1, each once, smallest first: the only factors it stretches by.
const std::vector<Ratio>& windowsScaleRatios();

// A toolbar without cell windows that Windows shows stretched: Jw_cad drew it `own` big in its
// own pixels, and Windows shows it `size` big, `by` times that. Its buttons are the fixed grid of
// the layout code at `own` where `cell` is 19 x 21, else Jw_cad 10's cells of that size.
struct StretchedShape {
    int layoutCode = 0;
    Size size;
    Ratio by;
    Size own;
    CellSize cell = kUnscaledCell;
    friend bool operator==(const StretchedShape&, const StretchedShape&) = default;
    double factor() const { return by.value(); }
};

// Every layout and factor of `factors` (smallest first) whose 100 % size times that factor gives
// this size, each side within a pixel; in the order of the layouts, then of the factors. Each
// one's own size is the layout's 100 % size.
std::vector<StretchedShape> fitStretchedShapes(Size size, const std::vector<Ratio>& factors);

// The lengths Jw_cad may have drawn that Windows shows `measured` long when it stretches by `by`:
// it rounds both edges alike, so the measured length is a length times `by` rounded down or up
// (less than a pixel off). Shortest first; empty where no length gives it (an odd length at 2)
// and for a factor that is not positive.
std::vector<int> ownLengths(int measured, Ratio by);

// The run of Jw_cad's own pixels, first to last, that the stretched pixel `offset` (from the
// toolbar's edge) shows: the one under its centre, divided by the factor itself; both where the
// centre lies on an own pixel's edge or within an eighth of a stretched pixel of one, a pixel
// that Windows draws half of each.
struct OwnSpan {
    int first = 0, last = 0;
};
OwnSpan ownPixels(Ratio by, int offset);

// Whether a toolbar of the layout code and this size can hold 19 x 21 px buttons: its extent
// across its rows (the row layouts' height) or columns (the column layouts' width) is that of
// the layout's 100 % size, within kButtonFitSlack.
constexpr int kButtonFitSlack = 4;
bool fitsUnscaledButtons(int layoutCode, Size size);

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
