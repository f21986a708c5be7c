#pragma once
// The popup's arithmetic: opacity to alpha, size from the text extent, placement on the screen.
#include <cstdint>
#include <optional>

#include "core/types.h"

// Alpha of the layered window for an opacity in percent: the integer part of percent × 2.55
// with 2.55 as a double, so 100 % gives 254. Percentages outside 0 to 100 (a hand-edited
// settings file) are clamped to that range first.
std::uint8_t fcTransparencyToAlpha(int percent);

// The popup's outer size for a text of the given extent: 3 px left and right, 4 px above and below.
Size fcPopupSize(Size textExtent);

// Top-left corner of a popup of the given size for position mode `CM::intPosType`, from the
// cursor, the screen size, the offsets and the fixed point in the shared state. Not clamped to
// the screen; a position beyond the int range is held at its limit. Nothing for an unknown mode.
std::optional<Point> fcPopupTopLeft(Size popup);
