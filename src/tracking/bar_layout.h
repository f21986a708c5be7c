#pragma once
// How the hit test reads a layer or group toolbar, decided once when the walk finds it, from what
// the walk reads of it. The order of trust:
//   1. Jw_cad 10's 16 cell windows: their own rectangles;
//   2. a size that fits Jw_cad 10's bar at some cell size: the cells that size implies;
//   3. a size that is a layout's 100 % size stretched by Windows: the fixed grid, in the
//      toolbar's own pixels;
//   4. else the size rules, which give the layout code of the fixed grid at 100 %.
// A size that fits both 2 and 3 is always the same layout; 2 decides its cells.
#include <optional>
#include <string>

#include "core/types.h"
#include "tracking/bar_cells.h"

// What the walk reads of one toolbar.
struct BarReading {
    Size size;                // its window rectangle's
    int cellWindows = 0;      // Jw_cad 10's cell windows among its children
    CellSize cellWindowSize;  // the first of them, when there are 16
};

struct BarLayout {
    enum class Kind { cells, scaled, stretched, grid };
    Kind kind = Kind::grid;
    // The arrangement of the 16 buttons. For cells, the shape its size fits, else the size rules'
    // code (82 where none holds, which is no fault for a bar with cells).
    int layoutCode = 0;
    CellSize cell;                           // cells, scaled
    std::optional<StretchedShape> stretch;   // stretched
    friend bool operator==(const BarLayout&, const BarLayout&) = default;
};

// Pure: no window system call, no shared state, no log.
BarLayout classifyBar(const BarReading& reading);

// The layout code of the first size rule that holds, or nothing.
std::optional<int> layoutOfSize(Size size);

// For reports: "cells", "scaled", "stretched" or "grid", and what distinguishes it: the cell
// size ("22x25"), the factor ("1.50") or the layout code ("161").
const char* kindName(BarLayout::Kind kind);
std::string layoutDetail(const BarLayout& layout);
