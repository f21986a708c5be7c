#pragma once
// Which of Jw_cad's toolbar buttons lies under the cursor, as the walk decided to read each kept
// toolbar (kept_bars.h): by its cells, or by the fixed grid in its own pixels where Windows
// stretched it, else by the fixed pixel grid of its layout code (bar_cells.h).
#include <optional>

#include "core/types.h"
#include "tracking/kept_bars.h"

// Tests the cursor (CM::ptCursor) against the button grid of one toolbar, as recorded by the
// discovery. Sets CM::strHitKey; on a button also CM::strPopText (and for the group toolbar
// CM::intHitNo). True when the cursor lies in the button area, a gap between or past the
// buttons included. Nothing when the toolbar's layout code is none of the five.
std::optional<bool> fcArea(Toolbar toolbar);

// The poll's hit test: samples the cursor, tests the layer toolbar, then (only if that found
// nothing) the group toolbar, and leaves the popup request in CM::blShowFlag. A kept toolbar
// that is hidden, and a kept toolbar's cells' surroundings, show nothing.
void fcShowFlag();
// The same for a cursor position the caller has just read.
void showFlagAt(Point cursor);
