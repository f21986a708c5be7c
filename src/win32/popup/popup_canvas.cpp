#include "win32/popup/popup_canvas.h"

#include <algorithm>

#include "popup/popup_logic.h"
#include "win32/system/cp932.h"

PopupCanvas::PopupCanvas(Size fixedSize) : fixedSize_(fixedSize) {
    WindowDc screen(nullptr);
    dc_.reset(CreateCompatibleDC(screen.get()));
    if (!dc_) return;
    SelectObject(dc_.get(), GetStockObject(DC_PEN));
    SelectObject(dc_.get(), GetStockObject(DC_BRUSH));
}

Size PopupCanvas::draw(const PopupStyle& style, const std::string& text) {
    applyStyle(style);
    const Size size = popupSize(measureText(text), style.dpi);
    drawFrame(size);
    drawText(popupMetrics(style.dpi).margin, text);
    return size;
}

void PopupCanvas::setFixedSize(Size fixedSize) {
    if (fixedSize == fixedSize_) return;
    fixedSize_ = fixedSize;
    if (fixedSize_.width > 0 && fixedSize_.height > 0) {
        WindowDc screen(nullptr);
        BitmapHandle bitmap(CreateCompatibleBitmap(screen.get(), fixedSize_.width, fixedSize_.height));
        if (!bitmap || !dc_) return;
        SelectObject(dc_.get(), bitmap.get());
        bitmap_ = std::move(bitmap);
        surfaceSize_ = fixedSize_;
    }
}

HDC PopupCanvas::dc() const { return dc_.get(); }

Size PopupCanvas::surfaceSize() const { return surfaceSize_; }

void PopupCanvas::applyStyle(const PopupStyle& style) {
    HDC dc = dc_.get();
    if (!dc) return;
    // Sized for the monitor it is shown on, in its pixels: drawn sharp there, never stretched.
    const int height = -pointsToPixels(style.fontSize, style.dpi);
    border_ = popupMetrics(style.dpi).border;
    // Every new name is drawn with the style again; the font is made anew only when it differs
    // (making one is a search through the system's fonts).
    if (!font_ || height != fontHeight_ || style.fontName != fontName_) {
        FontHandle font(CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                    DEFAULT_PITCH | FF_DONTCARE, cp932ToWide(style.fontName).c_str()));
        if (font) {
            SelectObject(dc, font.get());
            font_ = std::move(font);  // the former font is no longer selected when it goes
            fontHeight_ = height;
            fontName_ = style.fontName;
        }
    }
    SetTextColor(dc, style.fontColour);
    SetBkColor(dc, style.backgroundColour);
    SetBkMode(dc, OPAQUE);
    SetDCPenColor(dc, style.borderColour);
    SetDCBrushColor(dc, style.backgroundColour);
}

Size PopupCanvas::measureText(const std::string& text) {
    const std::wstring wide = cp932ToWide(text);
    SIZE extent{};
    GetTextExtentPoint32W(dc_.get(), wide.c_str(), static_cast<int>(wide.size()), &extent);
    if (wide.empty()) {
        // No text has no extent; the picture still takes the font's line height.
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc_.get(), &metrics);
        extent.cy = metrics.tmHeight;
    }
    return {extent.cx, extent.cy};
}

void PopupCanvas::drawFrame(Size size) {
    fitSurface(size);
    HDC dc = dc_.get();
    const RECT outer{0, 0, size.width, size.height};
    const RECT inner{border_, border_, size.width - border_, size.height - border_};
    COLORREF background = GetDCBrushColor(dc);
    SetDCBrushColor(dc, GetDCPenColor(dc));
    FillRect(dc, &outer, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    SetDCBrushColor(dc, background);
    if (inner.right > inner.left && inner.bottom > inner.top)
        FillRect(dc, &inner, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void PopupCanvas::drawText(Point at, const std::string& text) {
    const std::wstring wide = cp932ToWide(text);
    TextOutW(dc_.get(), at.x, at.y, wide.c_str(), static_cast<int>(wide.size()));
}

void PopupCanvas::fitSurface(Size picture) {
    if (!dc_) return;
    Size wanted;
    if (fixedSize_.width > 0 && fixedSize_.height > 0) {
        if (bitmap_) return;
        wanted = fixedSize_;
    } else {
        // A picture larger than the screen could never be seen whole; the cap keeps a
        // hand-edited giant font from asking for an enormous bitmap.
        const Size limit{std::max(GetSystemMetrics(SM_CXVIRTUALSCREEN), 1),
                         std::max(GetSystemMetrics(SM_CYVIRTUALSCREEN), 1)};
        wanted = {std::clamp(picture.width, 1, limit.width), std::clamp(picture.height, 1, limit.height)};
        wanted = {std::max(wanted.width, surfaceSize_.width), std::max(wanted.height, surfaceSize_.height)};
        if (bitmap_ && wanted == surfaceSize_) return;
    }
    WindowDc screen(nullptr);
    BitmapHandle bitmap(CreateCompatibleBitmap(screen.get(), wanted.width, wanted.height));
    if (!bitmap) return;  // keeps drawing on the former surface, cut at its edges
    SelectObject(dc_.get(), bitmap.get());
    bitmap_ = std::move(bitmap);  // the former bitmap is no longer selected when it goes
    surfaceSize_ = wanted;
}
