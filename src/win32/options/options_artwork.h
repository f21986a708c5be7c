#pragma once
#include <array>
#include <windows.h>
#include "core/types.h"
#include "win32/handles.h"

// A preset button's picture: the character 例 in `text` on `background`, inside a one-pixel frame of `border`.
BitmapHandle makePresetPicture(Size size, Colour text, Colour background, Colour border);

// The mouse-relative offsets diagram, drawn with its top-left corner at `topLeft`:
// the desktop in quarters, a Jw_cad layer toolbar near each outer corner, the cursor on a
// button, a horizontal and a vertical arrow from the cursor, and a sample popup per quarter.
constexpr Size kOffsetsDiagramSize{577, 225};
void drawOffsetsDiagram(HDC dc, Point topLeft);

// Where each of the eight offset lists sits (its top-left), relative to the diagram's
// top-left, beside the arrow it sets, for a list of `listSize`; order:
// cb1H, cb1V, cb2H, cb2V, cb3H, cb3V, cb4H, cb4V (quarter 1 upper right, 2 lower right,
// 3 lower left, 4 upper left; H = horizontal offset, V = vertical offset).
std::array<Point, 8> offsetListPlaces(Size listSize);

// One quarter of the diagram, relative to the diagram's top-left. Rectangles exclude their
// right and bottom edges.
struct OffsetsQuarter {
    Rect toolbar;
    Point hotSpot;           // the cursor's tip, on a toolbar button
    Rect cursor;             // the cursor's picture
    Point horizontalTip;     // the horizontal arrow runs from the hot spot to here
    Point verticalTip;       // the vertical arrow likewise
    Rect popup;              // the most the sample popup takes; its corner nearest the cursor is set by the arrows
};
// Quarters 1 (upper right), 2 (lower right), 3 (lower left), 4 (upper left).
std::array<OffsetsQuarter, 4> offsetsDiagramQuarters();
