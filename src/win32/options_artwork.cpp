// Temporary stand-in until the options artwork is merged.
#include "win32/options_artwork.h"

BitmapHandle makePresetPicture(Size size, Colour text, Colour background, Colour border) {
    WindowDc screen(nullptr);
    MemoryDc dc(CreateCompatibleDC(screen.get()));
    // Made to match the screen, not the memory DC: a new memory DC holds a monochrome bitmap, and
    // one compatible with it would lose the colours.
    BitmapHandle bitmap(CreateCompatibleBitmap(screen.get(), size.width, size.height));
    {
        // The selections end with this block, before the bitmap is returned; a bitmap still
        // selected into one DC cannot be selected into another.
        Selection picture(dc.get(), bitmap.get());
        Selection pen(dc.get(), GetStockObject(DC_PEN));
        Selection brush(dc.get(), GetStockObject(DC_BRUSH));
        SetDCPenColor(dc.get(), border);
        SetDCBrushColor(dc.get(), background);
        Rectangle(dc.get(), 0, 0, size.width, size.height);
        SetTextColor(dc.get(), text);
        SetBkMode(dc.get(), TRANSPARENT);
        RECT r{0, 0, size.width, size.height};
        DrawTextW(dc.get(), L"例", 1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    return bitmap;
}

// The cross splits the box at half its width and height, the same halves offsetListPlaces counts
// from.
void drawOffsetsDiagram(HDC dc, Point topLeft) {
    Selection pen(dc, GetStockObject(BLACK_PEN));
    Selection brush(dc, GetStockObject(WHITE_BRUSH));
    Rectangle(dc, topLeft.x, topLeft.y, topLeft.x + kOffsetsDiagramSize.width, topLeft.y + kOffsetsDiagramSize.height);
    MoveToEx(dc, topLeft.x + kOffsetsDiagramSize.width / 2, topLeft.y, nullptr);
    LineTo(dc, topLeft.x + kOffsetsDiagramSize.width / 2, topLeft.y + kOffsetsDiagramSize.height);
    MoveToEx(dc, topLeft.x, topLeft.y + kOffsetsDiagramSize.height / 2, nullptr);
    LineTo(dc, topLeft.x + kOffsetsDiagramSize.width, topLeft.y + kOffsetsDiagramSize.height / 2);
}

// Pairs run clockwise from the upper right quarter, relative to the diagram's corner. A list 56
// wide gives lw = 60, so a pair's second list follows with a gap of 4.
std::array<Point, 8> offsetListPlaces(Size listSize) {
    const int w = kOffsetsDiagramSize.width, h = kOffsetsDiagramSize.height;
    const int lw = listSize.width + 4, lh = listSize.height + 4;
    return {Point{w / 2 + 40, 20}, Point{w / 2 + 40 + lw, 20},
            Point{w / 2 + 40, h / 2 + 20}, Point{w / 2 + 40 + lw, h / 2 + 20},
            Point{40, h / 2 + 20 + lh}, Point{40 + lw, h / 2 + 20 + lh},
            Point{40, 20 + lh}, Point{40 + lw, 20 + lh}};
}
