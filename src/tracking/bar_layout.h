#pragma once
// How the hit test reads a layer or group toolbar, decided once when the walk finds it, from what
// the walk reads of it and what Windows says of its scaling:
//   1. Jw_cad 10's 16 cell windows: their own rectangles;
//   2. where Windows says it stretches the toolbar's top-level window by a factor f other than 1:
//      the toolbar in Jw_cad's own pixels, its size divided by f (each length Jw_cad may have
//      drawn, Windows rounding each edge), each read as an unstretched toolbar (Jw_cad 10's bar
//      at a cell size its size fits, with child windows; else the size rules' fixed grid where
//      19 x 21 buttons fit it), the cursor divided by f; every own size must have a reading;
//   3. else every reading the size allows: Jw_cad 10's bar at a cell size its size fits (only a
//      toolbar with child windows: each of Jw_cad 10's has them), and each layout's 100 % size
//      stretched by a ratio of Windows' scale steps;
//   4. else the size rules, where 19 x 21 buttons fit the size: the layout code of the fixed grid;
//   5. else nothing: the toolbar shows no name.
// In 2 and 3 a point names a button only where every reading names it, and only where every own
// pixel the stretched one may show lies on it.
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
    // The factor Windows stretches the toolbar's top-level window by, where it says and that is not 1.
    std::optional<Ratio> windowsStretch;
};

struct BarLayout {
    enum class Kind { cells, scaled, stretched, grid, unreadable };
    Kind kind = Kind::grid;
    // The arrangement of the 16 buttons. For cells, the shape its size fits, else the size rules'
    // code (82 where none holds, which is no fault for a bar with cells); for unreadable, the
    // size rules' code, which no button is tested by.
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
// The readings of a toolbar that Jw_cad drew `own` big and that is shown `shown` big, `by` times
// that: Jw_cad 10's bar at a cell size other than 19 x 21 that `own` fits (only `withChildren`),
// else the size rules' fixed grid where 19 x 21 buttons fit `own`; nothing when neither holds.
std::optional<StretchedShape> ownReading(Size own, Size shown, Ratio by, bool withChildren);

// For a scaled or stretched layout, the button at `offset` from the toolbar's top-left corner
// that every reading names; nothing on a gap or margin, or where two readings disagree.
std::optional<int> agreedButton(const BarLayout& layout, Point offset);

// For reports: "cells", "scaled", "stretched", "grid" or "unreadable", and what distinguishes it:
// the cell size ("22x25"), the factor ("1.50", and "@384x25" after it where Jw_cad's own size is
// not the layout's 100 % one, "/24x27" where its cells are Jw_cad 10's) or the layout code
// ("161"). Several readings are joined, the kinds by "+" ("scaled+stretched"), the details by a
// space ("24x27 1.25").
const char* kindName(BarLayout::Kind kind);
std::string kindNames(const BarLayout& layout);
std::string layoutDetail(const BarLayout& layout);
