#pragma once
// How the window report reads a bar's shape and the current group's source. Each is the one place
// that asks the tracker's own rules, so the report says what the tracker concludes; neither
// changes the tracker's kept state or logs anything.
#include <optional>
#include <string>
#include <vector>

#include "core/types.h"
#include "tracking/window_system.h"

struct BarShapeReading {
    enum class As { cells, scaled, stretched, grid };
    As as = As::grid;
    // "WxH" for the cell size of cells and scaled; the factor for stretched; the layout code for grid.
    std::string detail;
};

// What the tracker takes the bar for (bar_layout.h): its own 16 cell windows, the cells a size at
// some display scaling implies, the fixed grid of a layout stretched by Windows, or the fixed
// grid of a layout code.
BarShapeReading readBarShape(WindowHandle bar, WindowSystem& windows);

struct GroupReading {
    enum class From { caption, pushed, unknown };
    std::optional<int> current;  // 0 to 15; nothing for unknown
    From from = From::unknown;
};

// The current group from the group bar's caption ("0" to "F"), else from its one pushed cell
// (`pushedInGridOrder` holds the 16 cells' answers, or is empty for a bar without them), else
// unknown: as the tracker, a cell that did not answer leaves the group unknown.
GroupReading readGroupSource(const std::string& caption,
                             const std::vector<WindowSystem::PushAnswer>& pushedInGridOrder);
