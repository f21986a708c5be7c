#pragma once
// The cheap look at the cursor between polls: no process query and no walk of Jw_cad's windows,
// only the foreground window, the cursor and the bars where the last walk found them.
#include <optional>

#include "core/types.h"

// On or within a cell's width of either bar where the last poll saw it; a bar of cell windows
// only while it is shown.
bool nearToolbars(Point cursor);

enum class CursorSample {
    jwNotInFront,  // another window is in front than the last look found: nothing changed, a full look decides
    sameCell,  // the cursor lies where the last look found it: on the same cell with the same name, or off the bars
    otherCell,  // it moved onto another cell, or onto or off the bars, or the cell's name changed
};

// With `jwWindow`, the window the last poll found as Jw_cad's, still in front, hit-tests the
// cursor (at `at` when the move's source gave the point, else where the system has it) into the
// shared state as a poll does, and asks the group cells when a look is due to (group_cells.h),
// never waiting. On `otherCell` with a name to show the caller runs a full look at once
// (PollOrigin::sample, moveEvent or answers): only a look reads the bars afresh, so a name is
// never shown from what a sample assumed.
CursorSample takeCursorSample(WindowHandle jwWindow, std::optional<Point> at = std::nullopt);
