#pragma once
// How the hit test reads a layer or group toolbar, decided once when the walk finds it, from what
// the walk reads of it and what Windows says of its scaling:
//   1. Jw_cad 10's 16 cell windows: their own rectangles;
//   2. else every reading the toolbar may be:
//      - Jw_cad 10's bar at a cell size its size fits (only a toolbar with child windows: each of
//        Jw_cad 10's has them), the cells that size implies;
//      - a layout's 100 % size stretched by Windows, the fixed grid in the toolbar's own pixels:
//        by the factor Windows gives for the window where it gives one other than 1, else by any
//        ratio of its scale steps;
//      where there are several, a point names a button only where all of them name the same one;
//   3. else the size rules, which give the layout code of the fixed grid at 100 %.
#include <optional>
#include <string>
#include <vector>

#include "core/types.h"
#include "tracking/bar_cells.h"

// What the walk reads of one toolbar.
struct BarReading {
    Size size;                // its window rectangle's
    int childWindows = 0;     // every window inside it
    int cellWindows = 0;      // Jw_cad 10's cell windows among them
    CellSize cellWindowSize;  // the first of them, when there are 16
    // The factor Windows stretches the toolbar's window by, where it says and that is not 1.
    std::optional<Ratio> windowsStretch;
};

struct BarLayout {
    enum class Kind { cells, scaled, stretched, grid };
    Kind kind = Kind::grid;
    // The arrangement of the 16 buttons. For cells, the shape its size fits, else the size rules'
    // code (82 where none holds, which is no fault for a bar with cells).
    int layoutCode = 0;
    CellSize cell;                           // cells, scaled
    std::optional<StretchedShape> stretch;   // stretched
    // The other readings the toolbar may be, scaled or stretched as this one is.
    std::vector<BarLayout> alsoPossible;
    friend bool operator==(const BarLayout&, const BarLayout&) = default;
};

// Pure: no window system call, no shared state, no log.
BarLayout classifyBar(const BarReading& reading);

// The layout code of the first size rule that holds, or nothing.
std::optional<int> layoutOfSize(Size size);
// The same, with two rows standing in where no rule holds: the code the fixed grid reads by.
int sizeRuleCode(Size size);

// For a scaled or stretched layout, the button at `offset` from the toolbar's top-left corner
// that every reading names; nothing on a gap or margin, or where two readings disagree.
std::optional<int> agreedButton(const BarLayout& layout, Point offset);

// For reports: "cells", "scaled", "stretched" or "grid", and what distinguishes it: the cell
// size ("22x25"), the factor ("1.50") or the layout code ("161"). Several readings are joined,
// the kinds by "+" ("scaled+stretched"), the details by a space ("24x27 1.25").
const char* kindName(BarLayout::Kind kind);
std::string kindNames(const BarLayout& layout);
std::string layoutDetail(const BarLayout& layout);
