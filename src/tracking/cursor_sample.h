#pragma once
// The cheap look at the cursor between polls: no process query and no walk of Jw_cad's windows,
// only the foreground window, the cursor and the bars where the last walk found them.
#include "core/types.h"

// On or within a cell's width of either bar where it was last found.
bool fcNearToolbars(Point cursor);

// With `jwWindow`, the window the last poll found as Jw_cad's, still in front, hit-tests the
// cursor into the shared state as a poll does. False, with nothing changed, when another window
// is in front (or `jwWindow` is 0): the next poll decides again.
bool fcSampleCursor(WindowHandle jwWindow);
