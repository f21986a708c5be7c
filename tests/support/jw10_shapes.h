#pragma once
// The size Jw_cad 10 gives a layer bar of each shape for a cell size: the shapes' fixtures.
#include "tracking/bar_cells.h"
#include "tracking/toolbars.h"

// g is the extra room the row shapes leave after their cells.
inline Size jw10BarSize(int code, CellSize c) {
    const int g = 2 * c.width - 2 * c.width / 3;
    switch (code) {
    case kLayoutOneRow: return {16 * c.width + 13 + 2 * g, c.height + 4};
    case kLayoutTwoRows: return {8 * c.width + 11 + g, 2 * c.height + 3};
    case kLayoutFourRows: return {4 * c.width + 3, 5 * c.height + 10};
    case kLayoutTwoColumns: return {2 * c.width + 3, 10 * c.height + 19};
    default: return {c.width + 4, 18 * c.height + 19};
    }
}
