/*
 * Paints the whole title picture into a device context the caller supplies, back to front: the
 * blended background, a sketch of a layer toolbar with a name popup, then the program name,
 * subtitle and version. Nothing is kept between calls, so each paint rebuilds its brushes and
 * fonts. Later steps draw over earlier ones, so their order matters.
 */
#include "win32/shell/title_logo.h"

#include <string>

#include "win32/handles.h"
#include "win32/shell/version_info.h"
#include "win32/system/cp932.h"

namespace {

constexpr int kPictureWidth = 425;
constexpr int kPictureHeight = 109;

void fill(HDC dc, const RECT& r, COLORREF colour) {
    BrushHandle brush(CreateSolidBrush(colour));
    FillRect(dc, &r, brush.get());
}

// A vertical blend from navy to a lighter blue, in one-pixel bands.
void drawBackground(HDC dc) {
    for (int y = 0; y < kPictureHeight; ++y) {
        // t runs from 0 on the top row to 255 on the bottom one. Row 54 gives 54 * 255 / 108 =
        // 127, so red there is 26 + 21 * 127 / 255 = 36.
        const int t = y * 255 / (kPictureHeight - 1);
        // FillRect leaves out the bottom edge, so y to y + 1 is exactly one row.
        fill(dc, RECT{0, y, kPictureWidth, y + 1},
             RGB(0x1A + (0x2F - 0x1A) * t / 255, 0x2F + (0x6A - 0x2F) * t / 255, 0x5E + (0xA8 - 0x5E) * t / 255));
    }
}

FontHandle makeFont(int height, int weight, const wchar_t* face) {
    // A negative height asks for the character height; a positive one would mean the cell height,
    // with the internal leading included.
    return FontHandle(CreateFontW(-height, 0, 0, 0, weight, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                                  CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH, face));
}

void text(HDC dc, int x, int y, const std::wstring& s, COLORREF colour) {
    SetTextColor(dc, colour);
    TextOutW(dc, x, y, s.c_str(), static_cast<int>(s.size()));
}

// A Jw_cad-like layer toolbar of 4 x 4 buttons, one pressed, with a name popup over it:
// what the program does, at a glance.
void drawToolbarSketch(HDC dc) {
    constexpr int left = 14, top = 16, cell = 19;
    FontHandle font = makeFont(11, FW_BOLD, L"ＭＳ Ｐゴシック");
    Selection selectFont(dc, font.get());
    const wchar_t* labels = L"0123456789ABCDEF";
    for (int i = 0; i < 16; ++i) {
        // Index 6 falls in column 2, row 1: left 14 + 38 = 52, top 16 + 19 = 35.
        RECT r{left + (i % 4) * cell, top + (i / 4) * cell, 0, 0};
        r.right = r.left + cell - 1;
        r.bottom = r.top + cell - 1;
        const bool pressed = i == 6;
        fill(dc, r, pressed ? RGB(0xFF, 0xE0, 0x70) : GetSysColor(COLOR_BTNFACE));
        DrawEdge(dc, &r, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
        SetTextColor(dc, RGB(0, 0, 0));
        DrawTextW(dc, &labels[i], 1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    // Starts just under the pressed button, whose bottom edge is at 53.
    RECT popup{64, 54, 150, 74};
    fill(dc, popup, RGB(0xFF, 0xFF, 0xE1));
    FrameRect(dc, &popup, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    FontHandle popupFont = makeFont(12, FW_NORMAL, L"ＭＳ ゴシック");
    Selection selectPopupFont(dc, popupFont.get());
    DrawTextW(dc, L"6:通り芯", -1, &popup, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

}  // namespace

void drawTitleLogo(HDC dc) {
    drawBackground(dc);
    // Stays in force for all the text below; with an opaque background each string would paint a
    // box over the picture.
    SetBkMode(dc, TRANSPARENT);
    drawToolbarSketch(dc);
    {
        FontHandle title = makeFont(38, FW_BOLD, L"ＭＳ Ｐゴシック");
        Selection select(dc, title.get());
        // Drawn first, two pixels right and down, so the white text covers all but its edge.
        text(dc, 173, 15, L"ざぴとEXE", RGB(0x20, 0x20, 0x40));  // a soft shadow
        text(dc, 171, 13, L"ざぴとEXE", RGB(0xFF, 0xFF, 0xFF));
    }
    FontHandle subtitle = makeFont(13, FW_NORMAL, L"ＭＳ Ｐゴシック");
    Selection select(dc, subtitle.get());
    text(dc, 174, 60, L"Jw_cad レイヤネームポップアップソフト", RGB(0xE8, 0xF0, 0xFF));
    text(dc, 174, 82, L"Ver " + cp932ToWide(fcGetVerInfo("FileVersion")), RGB(0xB8, 0xD0, 0xF0));
}
