#include "tracking/bar_cells.h"

#include <algorithm>
#include <cstdlib>
#include <vector>


namespace {

// One shape's grid and the bar around it.
struct ShapeGrid {
    int code;
    int columns, rows;
    // Two columns of eight count down each column; every other shape counts along each row.
    bool columnByColumn;
    Point origin;  // the first cell's top-left corner, at every cell size
    // The room past the cells: a fixed margin, plus beside the row shapes' cells `tails` times
    // tail(cell width) and below the column shapes' cells `extraRows` cell heights (where the
    // "ALL" button and its neighbour sit).
    Size margin;
    int tails, extraRows;
    // The fixed grid's last row reaches to the end of its band, wherever that lies.
    bool lastRowRunsOn;
};

constexpr ShapeGrid kShapes[] = {
    {kLayoutOneRow, 16, 1, false, {5, 2}, {13, 4}, 2, 0, false},
    {kLayoutTwoRows, 8, 2, false, {5, 2}, {11, 3}, 1, 0, false},
    {kLayoutFourRows, 4, 4, false, {2, 5}, {3, 10}, 0, 1, true},
    {kLayoutTwoColumns, 2, 8, true, {2, 9}, {3, 19}, 0, 2, false},
    {kLayoutOneColumn, 1, 16, false, {2, 8}, {4, 19}, 0, 2, false},
};

const ShapeGrid* shapeOf(int code) {
    for (const ShapeGrid& shape : kShapes)
        if (shape.code == code) return &shape;
    return nullptr;
}

int tail(int cellWidth) { return 2 * cellWidth - 2 * cellWidth / 3; }

Size sizeOf(const ShapeGrid& s, CellSize c) {
    return {s.columns * c.width + s.tails * tail(c.width) + s.margin.width,
            (s.rows + s.extraRows) * c.height + s.margin.height};
}

// 100 % to 400 %; at every scaling Jw_cad 10 knows a cell is a little taller than wide, by at
// most a quarter of its width and two pixels.
constexpr int kSmallestCellWidth = 19;
constexpr int kLargestCellWidth = 76;
int tallestCell(int width) { return width * 5 / 4 + 2; }

constexpr int kGap = -1;

// How the fixed grid divides one axis of a toolbar into rows or columns. Offsets count from the
// toolbar's top or left edge.
struct Axis {
    enum class Kind { whole, cells, halves };
    Kind kind = Kind::whole;
    // cells: `count` cells of `pitch` pixels from `start`; past the last one is a gap, unless
    // `lastRunsOn`, when the last cell reaches to the end of the band.
    int start = 0, pitch = 0, count = 1;
    bool lastRunsOn = false;
    // halves: the second cell begins at start + half(extent - shrink).
    int shrink = 0;

    // The cell holding offset `v`, or kGap; `v` already lies within the band or x range.
    int cellOf(int v, int extent) const {
        switch (kind) {
        case Kind::whole: return 0;
        case Kind::halves: return v < start + (extent - shrink) / 2 ? 0 : 1;
        case Kind::cells: {
            const int offset = v - start;
            if (offset < 0) return kGap;
            const int cell = offset / pitch;
            if (cell < count) return cell;
            return lastRunsOn ? count - 1 : kGap;
        }
        }
        return kGap;
    }
};

// One cell spans the whole range; two split what lies between the margins in half, as the
// margins of the 100 % size; more are cells of the 100 % pitch.
Axis axisOf(int count, int start, int pitch, int unscaledExtent, bool lastRunsOn) {
    if (count == 1) return Axis{};
    if (count == 2) return Axis{Axis::Kind::halves, start, 0, 2, false, unscaledExtent - 2 * pitch};
    return Axis{Axis::Kind::cells, start, pitch, count, lastRunsOn, 0};
}

}  // namespace

Size barSize(int layoutCode, CellSize cell) {
    const ShapeGrid* shape = shapeOf(layoutCode);
    return shape ? sizeOf(*shape, cell) : Size{};
}

std::optional<ScaledShape> fitScaledShape(Size size) {
    for (const ShapeGrid& shape : kShapes) {
        // The height fixes the cell height; only a whole one fits.
        const int rows = shape.rows + shape.extraRows;
        const int spare = size.height - shape.margin.height;
        if (spare % rows != 0) continue;
        const int height = spare / rows;
        for (int width = kSmallestCellWidth; width <= kLargestCellWidth; ++width) {
            if (height < width || height > tallestCell(width)) continue;
            if (sizeOf(shape, {width, height}) == size) return ScaledShape{shape.code, {width, height}};
        }
    }
    return std::nullopt;
}

Rect cellOffset(const ScaledShape& scaled, int index) {
    const ShapeGrid* shape = shapeOf(scaled.layoutCode);
    if (shape == nullptr) return {};
    const int column = shape->columnByColumn ? index / shape->rows : index % shape->columns;
    const int row = shape->columnByColumn ? index % shape->rows : index / shape->columns;
    const int x = shape->origin.x + column * scaled.cell.width, y = shape->origin.y + row * scaled.cell.height;
    return {x, y, x + scaled.cell.width, y + scaled.cell.height};
}

const std::vector<Ratio>& windowsScaleRatios() {
    static const std::vector<Ratio> ratios = [] {
        const int steps[] = {100, 125, 150, 175, 200, 225, 250, 300, 350};
        std::vector<Ratio> all;
        for (const int to : steps)
            for (const int from : steps)
                if (to != from && std::find(all.begin(), all.end(), Ratio{to, from}) == all.end())
                    all.push_back({to, from});
        std::sort(all.begin(), all.end(), [](Ratio a, Ratio b) { return 1LL * a.to * b.from < 1LL * b.to * a.from; });
        return all;
    }();
    return ratios;
}

std::vector<StretchedShape> fitStretchedShapes(Size size, const std::vector<Ratio>& factors) {
    std::vector<StretchedShape> fits;
    const long long w = size.width, h = size.height;
    for (const ShapeGrid& shape : kShapes) {
        const Size full = sizeOf(shape, kUnscaledCell);
        const long long w0 = full.width, h0 = full.height;
        // The factors with |w - f w0| <= 1, that is (w - 1) / w0 <= f <= (w + 1) / w0: from the
        // first not below the lower bound, while not above the upper one.
        auto f = std::lower_bound(factors.begin(), factors.end(), 0, [&](Ratio r, int) {
            return r.to * w0 < (w - 1) * r.from;
        });
        for (; f != factors.end() && f->to * w0 <= (w + 1) * f->from; ++f)
            if (std::llabs(h * f->from - f->to * h0) <= f->from) fits.push_back({shape.code, size, *f, full});
    }
    return fits;
}

std::vector<int> ownLengths(int measured, Ratio by) {
    std::vector<int> lengths;
    if (by.to <= 0 || by.from <= 0) return lengths;
    // |s to / from - measured| < 1: s from above (measured - 1) from / to to below (measured + 1) from / to.
    const long long low = (measured - 1LL) * by.from, high = (measured + 1LL) * by.from;
    for (long long s = low >= 0 ? low / by.to + 1 : 1; s * by.to < high; ++s)
        if (s > 0) lengths.push_back(static_cast<int>(s));
    return lengths;
}

OwnSpan ownPixels(Ratio by, int offset) {
    if (by.to <= 0 || by.from <= 0 || offset < 0) return {offset, offset};
    // The centre, offset + 1/2, and an eighth of a stretched pixel either side, in eighths of an
    // own pixel: from the own pixel holding the start to the one holding the point just before
    // the end.
    const long long start = (8LL * offset + 3) * by.from, end = (8LL * offset + 5) * by.from, den = 8LL * by.to;
    return {static_cast<int>(start / den), static_cast<int>((end + den - 1) / den - 1)};
}

bool fitsUnscaledButtons(int layoutCode, Size size) {
    const ShapeGrid* shape = shapeOf(layoutCode);
    if (shape == nullptr) return false;
    const Size full = sizeOf(*shape, kUnscaledCell);
    // The column layouts stack their rows down the toolbar: their width holds one or two buttons.
    const bool acrossIsWidth = layoutCode == kLayoutTwoColumns || layoutCode == kLayoutOneColumn;
    const int across = acrossIsWidth ? size.width : size.height, wanted = acrossIsWidth ? full.width : full.height;
    return std::abs(across - wanted) <= kButtonFitSlack;
}

std::optional<GridSpot> fixedGridSpot(int layoutCode, Size toolbar, Point offset) {
    const ShapeGrid* shape = shapeOf(layoutCode);
    if (shape == nullptr) return std::nullopt;
    const auto [cellWidth, cellHeight] = kUnscaledCell;
    const Size full = sizeOf(*shape, kUnscaledCell);
    // The band and the x range end one pixel past the last cell of the 100 % toolbar, and keep
    // their distance to the far edge in a toolbar of another size. Both bounds inclusive.
    const int bandEnd = toolbar.height - (full.height - (shape->origin.y + shape->rows * cellHeight));
    const int xEnd = toolbar.width - (full.width - (shape->origin.x + shape->columns * cellWidth));
    if (offset.y < shape->origin.y || offset.y > bandEnd) return GridSpot{GridSpot::Where::outsideBand};
    if (offset.x < shape->origin.x || offset.x > xEnd) return GridSpot{GridSpot::Where::outsideXRange};

    const Axis rows = axisOf(shape->rows, shape->origin.y, cellHeight, full.height, shape->lastRowRunsOn);
    const Axis columns = axisOf(shape->columns, shape->origin.x, cellWidth, full.width, false);
    const int row = rows.cellOf(offset.y, toolbar.height), column = columns.cellOf(offset.x, toolbar.width);
    if (row == kGap || column == kGap) return GridSpot{GridSpot::Where::gap};
    const int index = shape->columnByColumn ? column * shape->rows + row : row * shape->columns + column;
    return GridSpot{GridSpot::Where::button, index};
}

std::optional<std::array<int, kCellsPerBar>> gridOrder(const std::array<Rect, kCellsPerBar>& cells) {
    std::vector<int> lefts, tops;
    for (const Rect& r : cells) {
        lefts.push_back(r.left);
        tops.push_back(r.top);
    }
    for (auto* edges : {&lefts, &tops}) {
        std::sort(edges->begin(), edges->end());
        edges->erase(std::unique(edges->begin(), edges->end()), edges->end());
    }
    const int columns = static_cast<int>(lefts.size()), rows = static_cast<int>(tops.size());
    if (columns * rows != kCellsPerBar) return std::nullopt;
    const bool columnByColumn = columns == 2 && rows == 8;

    std::array<int, kCellsPerBar> order{};
    std::array<bool, kCellsPerBar> taken{};
    for (int i = 0; i < kCellsPerBar; ++i) {
        const int column = static_cast<int>(std::lower_bound(lefts.begin(), lefts.end(), cells[i].left) - lefts.begin());
        const int row = static_cast<int>(std::lower_bound(tops.begin(), tops.end(), cells[i].top) - tops.begin());
        const int index = columnByColumn ? column * rows + row : row * columns + column;
        // Two cells on one place leave another place empty: no grid.
        if (taken[index]) return std::nullopt;
        taken[index] = true;
        order[i] = index;
    }
    return order;
}
