#include "tracking/bar_cells.h"

#include <algorithm>
#include <vector>

#include "tracking/toolbars.h"

namespace {

// 100 % to 400 %; at every scaling Jw_cad 10 knows a cell is a little taller than wide, by at
// most a quarter of its width and two pixels.
constexpr int kSmallestCellWidth = 19;
constexpr int kLargestCellWidth = 76;
int tallestCell(int width) { return width * 5 / 4 + 2; }

// The extra width of a one-row or two-row bar, past its cells and margins.
int tail(int cellWidth) { return 2 * cellWidth - 2 * cellWidth / 3; }

Size barSize(int layoutCode, CellSize c) {
    switch (layoutCode) {
    case kLayoutOneRow: return {16 * c.width + 13 + 2 * tail(c.width), c.height + 4};
    case kLayoutTwoRows: return {8 * c.width + 11 + tail(c.width), 2 * c.height + 3};
    case kLayoutFourRows: return {4 * c.width + 3, 5 * c.height + 10};
    case kLayoutTwoColumns: return {2 * c.width + 3, 10 * c.height + 19};
    case kLayoutOneColumn: return {c.width + 4, 18 * c.height + 19};
    default: return {};
    }
}

constexpr int kShapes[] = {kLayoutOneRow, kLayoutTwoRows, kLayoutFourRows, kLayoutTwoColumns, kLayoutOneColumn};

}  // namespace

std::optional<ScaledShape> fitScaledShape(Size size) {
    for (const int code : kShapes) {
        for (int width = kSmallestCellWidth; width <= kLargestCellWidth; ++width) {
            for (int height = width; height <= tallestCell(width); ++height) {
                const CellSize cell{width, height};
                if (barSize(code, cell) == size) return ScaledShape{code, cell};
            }
        }
    }
    return std::nullopt;
}

Rect cellOffset(const ScaledShape& shape, int index) {
    const auto [w, h] = shape.cell;
    int x = 0, y = 0;
    switch (shape.layoutCode) {
    case kLayoutOneRow: x = 5 + index * w, y = 2; break;
    case kLayoutTwoRows: x = 5 + index % 8 * w, y = 2 + index / 8 * h; break;
    case kLayoutFourRows: x = 2 + index % 4 * w, y = 5 + index / 4 * h; break;
    case kLayoutTwoColumns: x = 2 + index / 8 * w, y = 9 + index % 8 * h; break;
    case kLayoutOneColumn: x = 2, y = 8 + index * h; break;
    default: return {};
    }
    return {x, y, x + w, y + h};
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
