#pragma once
// The popup's arithmetic: opacity to alpha, size from the text extent at a DPI, placement on the
// monitor under the cursor.
#include <cstdint>
#include <optional>
#include <vector>

#include "core/platform.h"
#include "core/types.h"

// Alpha of the layered window for an opacity in percent: the integer part of percent × 2.55
// with 2.55 as a double, so 100 % gives 254. Percentages outside 0 to 100 (a hand-edited
// settings file) are clamped to that range first.
std::uint8_t transparencyToAlpha(int percent);

// A font size in points as pixels at `dpi`: 12 pt is 16 px at 96 DPI, 24 px at 144, 32 px at 192.
int pointsToPixels(int points, int dpi);

// The popup's frame at a DPI: the text sits `margin` from the top-left corner and the popup is
// two margins larger than the text; the outline is `border` pixels wide. At 96 DPI: 3 and 4, 1.
struct PopupMetrics {
    Point margin;
    int border = 1;
    friend bool operator==(const PopupMetrics&, const PopupMetrics&) = default;
};
PopupMetrics popupMetrics(int dpi);

// The popup's outer size for a text of the given extent: two margins wider and higher.
Size popupSize(Size textExtent, int dpi = 96);

// The monitor holding the point, or the one nearest to it (as MonitorFromPoint does with
// MONITOR_DEFAULTTONEAREST); on equal distances the earlier one. `monitors` is not empty.
Monitor monitorAt(const std::vector<Monitor>& monitors, Point point);
// The monitors now, from the platform; without a list, the recorded screen size as one monitor.
std::vector<Monitor> currentMonitors();
// The monitor the popup appears on: the one under the cursor, or for the fixed point of
// position mode 2 the one at that point.
Monitor popupMonitor(const std::vector<Monitor>& monitors);

// Top-left corner of a popup of the given size for position mode `CM::intPosType`, from the
// cursor, the offsets and the fixed point in the shared state, within the work area of
// `monitor`: its middle decides the cursor's quadrant, and its centre is mode 1's. The fixed
// point is in absolute screen coordinates. Not yet kept inside the monitor; a position beyond
// the int range is held at its limit. Nothing for an unknown mode.
std::optional<Point> popupTopLeft(Size popup, const Monitor& monitor);

// The top-left corner moved just far enough for the popup to lie inside `area`; a popup larger
// than the area keeps its left or top edge on the area's.
Point keepInside(Point topLeft, Size popup, const Rect& area);
