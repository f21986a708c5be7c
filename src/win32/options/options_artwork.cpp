/*
 * Draws the offsets diagram and the preset buttons' pictures with GDI, and works out where the
 * offset lists go over the diagram. offsetsDiagramQuarters is the one source of the geometry:
 * drawOffsetsDiagram and offsetListPlaces both call it, so the lists stay beside the arrows they
 * set. The box, arrow and cursor helpers only recolour the DC's stock pen and brush, so their
 * callers must select DC_PEN and DC_BRUSH first.
 */
#include "win32/options/options_artwork.h"

#include <algorithm>
#include <cwchar>
#include <iterator>

namespace {

// The diagram's geometry, at 96 DPI. Each quarter is laid out from its outer corner inwards.
constexpr int kMidX = kOffsetsDiagramSize.width / 2, kMidY = kOffsetsDiagramSize.height / 2;
constexpr int kMargin = 10;         // toolbar to the quarter's outer edges
constexpr int kButton = 12;         // toolbar button, square
constexpr int kToolbarPad = 2;
constexpr int kColumns = 8, kRows = 2;
// 8 columns of 12 with 2 of padding on either side give a width of 100; 2 rows give a height of
// 28.
constexpr Size kToolbarSize{kColumns * kButton + 2 * kToolbarPad, kRows * kButton + 2 * kToolbarPad};
constexpr Size kCursorSize{12, 19};
// An arrow and the popup after it must fit inside their quarter. From the upper left hot spot
// (102, 18) the popup ends at 102 + 76 + 72 = 250 and 18 + 52 + 22 = 92, short of the dividing
// lines at 288 and 112.
constexpr int kHorizontalArrow = 76, kVerticalArrow = 52;
constexpr Size kPopupMax{72, 22};
constexpr int kListGap = 4;  // between a list and its arrow or the cursor

// The standard arrow cursor's outline, tip at (0, 0).
constexpr POINT kCursorOutline[] = {{0, 0}, {0, 16}, {4, 12}, {7, 18}, {9, 17}, {6, 11}, {11, 11}};

// The names the sample popups show, one per quarter 1 to 4.
constexpr const wchar_t* kSampleNames[] = {L"通り芯", L"壁芯", L"寸法", L"建具"};

constexpr COLORREF kDesktop = RGB(226, 236, 246);
constexpr COLORREF kDesktopEdge = RGB(118, 134, 156);
constexpr COLORREF kDivider = RGB(150, 168, 192);
constexpr COLORREF kToolbarFace = RGB(236, 236, 236);
constexpr COLORREF kToolbarEdge = RGB(160, 160, 160);
constexpr COLORREF kButtonFace = RGB(252, 252, 252);
constexpr COLORREF kButtonEdge = RGB(172, 172, 172);
constexpr COLORREF kHotFace = RGB(204, 228, 247);
constexpr COLORREF kHotEdge = RGB(0, 120, 215);
constexpr COLORREF kArrow = RGB(204, 36, 36);
constexpr COLORREF kGuide = RGB(140, 140, 140);
constexpr COLORREF kSampleText = RGB(0, 0, 0);
constexpr COLORREF kSampleBack = RGB(255, 255, 225);  // the default popup look
constexpr COLORREF kSampleBorder = RGB(0, 0, 0);

// The height is negated so that CreateFontW takes it as the height of the characters and not of
// the whole cell.
FontHandle makeFont(int pixelHeight, const wchar_t* face) {
    return FontHandle(CreateFontW(-pixelHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                  OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                  DEFAULT_PITCH | FF_DONTCARE, face));
}

// A one-pixel outline in `edge` filled with `face`.
void box(HDC dc, const Rect& r, COLORREF face, COLORREF edge) {
    // These colours show only while the stock DC_PEN and DC_BRUSH are selected. Rectangle leaves
    // out the right and bottom edges, so the outline lies wholly inside `r`.
    SetDCPenColor(dc, edge);
    SetDCBrushColor(dc, face);
    Rectangle(dc, r.left, r.top, r.right, r.bottom);
}

// Column 0, row 0 of a toolbar at (467, 10) gives {469, 12, 481, 24}: the padding counts once,
// then whole buttons.
Rect buttonRect(const Rect& toolbar, int column, int row) {
    const int left = toolbar.left + kToolbarPad + column * kButton, top = toolbar.top + kToolbarPad + row * kButton;
    return {left, top, left + kButton, top + kButton};
}

void drawToolbar(HDC dc, const OffsetsQuarter& quarter, HFONT font) {
    box(dc, quarter.toolbar, kToolbarFace, kToolbarEdge);
    Selection selected(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            const Rect b = buttonRect(quarter.toolbar, column, row);
            // The highlighted button is found from the hot spot, so it follows the geometry
            // without being named separately.
            const bool hot = contains(b, quarter.hotSpot);
            // One extra pixel to the right and below makes neighbouring buttons share an outline
            // instead of showing a double line.
            box(dc, {b.left, b.top, b.right + 1, b.bottom + 1}, hot ? kHotFace : kButtonFace,
                hot ? kHotEdge : kButtonEdge);
            // Row 1, column 2 gives index 10 and the label A. The 16 characters just cover 8 by 2
            // buttons, so a larger grid needs a longer string.
            const wchar_t label[] = {L"0123456789ABCDEF"[row * kColumns + column], 0};
            RECT text{b.left + 1, b.top + 1, b.right, b.bottom};
            DrawTextW(dc, label, 1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
}

// A line from `from` to `to` ending in a filled head at `to`.
void drawArrow(HDC dc, Point from, Point to) {
    SetDCPenColor(dc, kArrow);
    SetDCBrushColor(dc, kArrow);
    MoveToEx(dc, from.x, from.y, nullptr);
    LineTo(dc, to.x, to.y);
    // The signs of the differences give the direction, and one of them must be zero. Pointing left
    // at (399, 18), dx is -1 and the head's base corners are (406, 21) and (406, 15). For a
    // diagonal the three corners would fall on one line and the head would vanish.
    const int dx = (to.x > from.x) - (to.x < from.x), dy = (to.y > from.y) - (to.y < from.y);
    constexpr int length = 7, half = 3;
    const POINT head[] = {{to.x, to.y},
                          {to.x - dx * length - dy * half, to.y - dy * length - dx * half},
                          {to.x - dx * length + dy * half, to.y - dy * length + dx * half}};
    Polygon(dc, head, 3);
}

void drawGuide(HDC dc, Point from, Point to) {
    // The dotted style works only at a width of 1. The pen is declared before its selection, so
    // the selection ends first and the pen is deleted after it.
    PenHandle pen(CreatePen(PS_DOT, 1, kGuide));
    Selection selected(dc, pen.get());
    SetBkMode(dc, TRANSPARENT);
    MoveToEx(dc, from.x, from.y, nullptr);
    LineTo(dc, to.x, to.y);
}

void drawCursor(HDC dc, Point tip) {
    POINT outline[std::size(kCursorOutline)];
    for (std::size_t i = 0; i < std::size(kCursorOutline); ++i)
        outline[i] = {tip.x + kCursorOutline[i].x, tip.y + kCursorOutline[i].y};
    SetDCPenColor(dc, RGB(0, 0, 0));
    SetDCBrushColor(dc, RGB(255, 255, 255));
    Polygon(dc, outline, static_cast<int>(std::size(outline)));
}

// The popup as the program draws it: text extent + (6, 8), text at (3, 4), anchored on the
// corner the arrows point at.
void drawSamplePopup(HDC dc, const OffsetsQuarter& quarter, const wchar_t* name, HFONT font) {
    Selection selected(dc, font);
    const int length = static_cast<int>(std::wcslen(name));
    SIZE extent{};
    GetTextExtentPoint32W(dc, name, length, &extent);
    // The size is capped by the room in the quarter: 48 pixels of text give a width of 54, while
    // 80 would give 86 and are held at 72.
    const int width = std::min<int>(extent.cx + 6, quarter.popup.right - quarter.popup.left);
    const int height = std::min<int>(extent.cy + 8, quarter.popup.bottom - quarter.popup.top);
    const bool rightward = quarter.horizontalTip.x > quarter.hotSpot.x;
    const bool downward = quarter.verticalTip.y > quarter.hotSpot.y;
    // Keeps the corner at the arrows fixed whatever the size. In quarter 1 the popup lies to the
    // left, so a width of 54 puts its left edge at 399 - 54 = 345.
    const int left = rightward ? quarter.popup.left : quarter.popup.right - width;
    const int top = downward ? quarter.popup.top : quarter.popup.bottom - height;
    box(dc, {left, top, left + width, top + height}, kSampleBack, kSampleBorder);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kSampleText);
    // Inset by one pixel, so that a name too long for the capped box does not run over the border.
    RECT clip{left + 1, top + 1, left + width - 1, top + height - 1};
    ExtTextOutW(dc, left + 3, top + 4, ETO_CLIPPED, &clip, name, static_cast<UINT>(length), nullptr);
}

}  // namespace

// In quarter 1 the toolbar starts at (577 - 10 - 100, 10) = (467, 10), the hot spot is (475, 18),
// the arrows end at (399, 18) and (475, 70), and the popup's area is {327, 70, 399, 92}. Each
// value is derived from earlier ones, starting with the toolbar, so the steps in the loop must
// keep their order.
std::array<OffsetsQuarter, 4> offsetsDiagramQuarters() {
    std::array<OffsetsQuarter, 4> quarters;
    for (int index = 0; index < 4; ++index) {
        // Quarters 1 and 2 lie on the right, 1 and 4 at the top. The popup lies towards the
        // middle of the desktop: to the left of the cursor on the right, below it at the top.
        const bool right = index <= 1, top = index == 0 || index == 3;
        const int inwardX = right ? -1 : 1, inwardY = top ? 1 : -1;
        OffsetsQuarter& q = quarters[index];
        const int toolbarLeft = right ? kOffsetsDiagramSize.width - kMargin - kToolbarSize.width : kMargin;
        const int toolbarTop = top ? kMargin : kOffsetsDiagramSize.height - kMargin - kToolbarSize.height;
        q.toolbar = {toolbarLeft, toolbarTop, toolbarLeft + kToolbarSize.width, toolbarTop + kToolbarSize.height};
        // The cursor rests on the upper row's button nearest the middle.
        const Rect hot = buttonRect(q.toolbar, right ? 0 : kColumns - 1, 0);
        q.hotSpot = {(hot.left + hot.right) / 2, (hot.top + hot.bottom) / 2};
        q.cursor = {q.hotSpot.x, q.hotSpot.y, q.hotSpot.x + kCursorSize.width, q.hotSpot.y + kCursorSize.height};
        q.horizontalTip = {q.hotSpot.x + inwardX * kHorizontalArrow, q.hotSpot.y};
        q.verticalTip = {q.hotSpot.x, q.hotSpot.y + inwardY * kVerticalArrow};
        // The arrow's tip marks the popup's near edge, so where the popup lies to the left or
        // above, its full size is taken off to reach the top-left corner.
        const int popupLeft = right ? q.horizontalTip.x - kPopupMax.width : q.horizontalTip.x;
        const int popupTop = top ? q.verticalTip.y : q.verticalTip.y - kPopupMax.height;
        q.popup = {popupLeft, popupTop, popupLeft + kPopupMax.width, popupTop + kPopupMax.height};
    }
    return quarters;
}

std::array<Point, 8> offsetListPlaces(Size listSize) {
    std::array<Point, 8> places;
    const auto quarters = offsetsDiagramQuarters();
    for (int index = 0; index < 4; ++index) {
        const OffsetsQuarter& q = quarters[index];
        const bool rightward = q.horizontalTip.x > q.hotSpot.x, downward = q.verticalTip.y > q.hotSpot.y;
        // Horizontal: under (or over) its arrow, on the popup's side, centred on the arrow but
        // clear of the cursor.
        int x = (q.hotSpot.x + q.horizontalTip.x) / 2 - listSize.width / 2;
        // The cursor's picture extends to the right of its tip, so only a list on that side can
        // meet it. In quarter 4 a list 50 wide would start at 115; the cursor's right edge at 114
        // plus the gap moves it to 118.
        if (rightward) x = std::max(x, q.cursor.right + kListGap);
        const int y = downward ? q.hotSpot.y + kListGap : q.hotSpot.y - kListGap - listSize.height;
        places[2 * index] = {x, y};
        // Vertical: beside its arrow on the side away from the popup, centred between the
        // toolbar and the arrow's tip.
        const int toolbarEdge = downward ? q.toolbar.bottom : q.toolbar.top;
        const int vx = rightward ? q.hotSpot.x - kListGap - listSize.width : q.hotSpot.x + kListGap;
        // In quarter 1 the toolbar ends at 38 and the tip is at 70, so a list 20 high starts at 54
        // - 10 = 44.
        const int vy = (toolbarEdge + q.verticalTip.y) / 2 - listSize.height / 2;
        places[2 * index + 1] = {vx, vy};
    }
    return places;
}

void drawOffsetsDiagram(HDC dc, Point topLeft) {
    // The matching RestoreDC undoes the shifted origin, the selected stock objects and the colours
    // and modes set below, so the caller gets its DC back unchanged.
    const int saved = SaveDC(dc);
    OffsetViewportOrgEx(dc, topLeft.x, topLeft.y, nullptr);
    SelectObject(dc, GetStockObject(DC_PEN));
    SelectObject(dc, GetStockObject(DC_BRUSH));

    box(dc, {0, 0, kOffsetsDiagramSize.width, kOffsetsDiagramSize.height}, kDesktop, kDesktopEdge);
    {
        PenHandle dashes(CreatePen(PS_DASH, 1, kDivider));
        Selection selected(dc, dashes.get());
        // In opaque mode the gaps between the dashes are filled with this colour, so it has to
        // match the desktop.
        SetBkColor(dc, kDesktop);
        SetBkMode(dc, OPAQUE);
        MoveToEx(dc, kMidX, 1, nullptr);
        LineTo(dc, kMidX, kOffsetsDiagramSize.height - 1);
        MoveToEx(dc, 1, kMidY, nullptr);
        LineTo(dc, kOffsetsDiagramSize.width - 1, kMidY);
    }

    const FontHandle labels = makeFont(9, L"Tahoma");
    const FontHandle names = makeFont(12, L"ＭＳ Ｐゴシック");
    const auto quarters = offsetsDiagramQuarters();
    for (std::size_t index = 0; index < quarters.size(); ++index) {
        const OffsetsQuarter& q = quarters[index];
        // The corner where the popup is anchored; both guides end there. What follows is drawn
        // from back to front: the popup over the guides, the arrows over the toolbar, and the
        // cursor over the point where the arrows start.
        const Point corner{q.horizontalTip.x, q.verticalTip.y};
        drawGuide(dc, q.horizontalTip, corner);
        drawGuide(dc, q.verticalTip, corner);
        drawToolbar(dc, q, labels.get());
        drawSamplePopup(dc, q, kSampleNames[index], names.get());
        drawArrow(dc, q.hotSpot, q.horizontalTip);
        drawArrow(dc, q.hotSpot, q.verticalTip);
        drawCursor(dc, q.hotSpot);
    }
    RestoreDC(dc, saved);
}

BitmapHandle makePresetPicture(Size size, Colour text, Colour background, Colour border) {
    WindowDc screen(nullptr);
    // Made compatible with the screen and not with the memory DC, which starts out monochrome and
    // would give a monochrome picture. The lower bound of 1 keeps a zero size from doing the same.
    BitmapHandle picture(CreateCompatibleBitmap(screen.get(), std::max(size.width, 1), std::max(size.height, 1)));
    MemoryDc dc(CreateCompatibleDC(screen.get()));
    // The caller gets an empty handle when either object could not be created.
    if (!picture || !dc) return {};
    // The selections are declared after the bitmap and the DC, so they end before the DC is
    // deleted.
    Selection selectedPicture(dc.get(), picture.get());
    Selection selectedPen(dc.get(), GetStockObject(DC_PEN));
    Selection selectedBrush(dc.get(), GetStockObject(DC_BRUSH));
    box(dc.get(), {0, 0, size.width, size.height}, background, border);
    // The character fills most of the frame, as a sample of the popup's text.
    const FontHandle font = makeFont(std::max(size.height - 6, 8), L"ＭＳ Ｐゴシック");
    Selection selectedFont(dc.get(), font.get());
    SetBkMode(dc.get(), TRANSPARENT);
    SetTextColor(dc.get(), text);
    RECT inside{1, 1, size.width - 1, size.height - 1};
    DrawTextW(dc.get(), L"例", 1, &inside, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    return picture;
}
