#pragma once
// Where the layer-name map opens: where the user left it, as long as its caption can still be
// reached to drag it; otherwise on the nearest monitor.
#include <optional>
#include <vector>

#include "core/platform.h"

// The place kept in the settings file as a rectangle, or none when the values cannot be one (never
// saved, or edited by hand beyond any screen).
std::optional<Rect> savedMapPlace(int left, int top, int width, int height);

// `saved` when its caption strip (its top `captionHeight` pixels, its whole width) lies on the
// monitors' work areas. Otherwise it is moved inside the work area of the monitor nearest to it,
// at its size where that fits, else as large as the work area. With nothing saved, `size` centred
// on the primary monitor's work area (the first of `monitors`).
Rect mapPlace(const std::optional<Rect>& saved, Size size, int captionHeight, const std::vector<Monitor>& monitors);
