// Temporary stand-in until the shared popup drawing is merged.
#include "win32/popup_canvas.h"

#include "win32/cp932.h"

// Without a fixed width the surface starts at 1 × 1 and draw() enlarges it. The stock pen and
// brush are selected once here, so draw() only has to change their colours.
PopupCanvas::PopupCanvas(Size fixedSize) : fixed_(fixedSize) {
    WindowDc screen(nullptr);
    dc_.reset(CreateCompatibleDC(screen.get()));
    size_ = fixed_.width > 0 ? fixed_ : Size{1, 1};
    bitmap_.reset(CreateCompatibleBitmap(screen.get(), size_.width, size_.height));
    SelectObject(dc_.get(), bitmap_.get());
    SelectObject(dc_.get(), GetStockObject(DC_PEN));
    SelectObject(dc_.get(), GetStockObject(DC_BRUSH));
}

Size PopupCanvas::draw(const PopupStyle& style, const std::string& text) {
    HDC dc = dc_.get();
    // A negative height asks for the character height without internal leading: 9 points at 96 DPI
    // give -(9 * 96 / 72) = -12.
    FontHandle font(CreateFontW(-MulDiv(style.fontSize, GetDeviceCaps(dc, LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL, FALSE,
                                FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                DEFAULT_PITCH | FF_DONTCARE, cp932ToWide(style.fontName).c_str()));
    if (font) {
        // The new font is selected before the move releases the former one, because GDI must not
        // delete a selected font. If creation fails, the former font stays in use.
        SelectObject(dc, font.get());
        font_ = std::move(font);
    }
    const std::wstring wide = cp932ToWide(text);
    SIZE extent{};
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &extent);
    // The text starts at (3, 4), so twice that leaves equal margins: an extent of 50 × 12 makes a
    // picture of 56 × 20.
    const Size picture{extent.cx + 6, extent.cy + 8};
    if (fixed_.width == 0 && (picture.width > size_.width || picture.height > size_.height)) {
        WindowDc screen(nullptr);
        size_ = picture;
        BitmapHandle bigger(CreateCompatibleBitmap(screen.get(), size_.width, size_.height));
        SelectObject(dc, bigger.get());
        bitmap_ = std::move(bigger);
    }
    SetTextColor(dc, style.fontColour);
    SetBkColor(dc, style.backgroundColour);
    SetBkMode(dc, OPAQUE);
    SetDCPenColor(dc, style.borderColour);
    SetDCBrushColor(dc, style.backgroundColour);
    // Outlines with the pen and fills with the brush in one call; the right and bottom edges are
    // exclusive.
    Rectangle(dc, 0, 0, picture.width, picture.height);
    TextOutW(dc, 3, 4, wide.c_str(), static_cast<int>(wide.size()));
    return picture;
}

HDC PopupCanvas::dc() const { return dc_.get(); }

Size PopupCanvas::surfaceSize() const { return size_; }
