#pragma once
#include <string>
#include <windows.h>
#include "core/types.h"
#include "popup/popup_surface.h"   // PopupStyle
#include "win32/handles.h"

// The popup's picture on an off-screen surface: the font of the style, a border in the border
// colour filled with the background colour, the text on an opaque background; at 96 DPI the
// border is one pixel, the text at (3, 4) and the size the text extent + (6, 8), all scaled with
// the style's DPI. Used by the popup window and by the options dialog's preview.
class PopupCanvas {
public:
    // fixedSize {0,0}: the surface grows to fit each picture (the popup), up to the desktop's size;
    // otherwise the surface is created once with that size and never resized, anything beyond it
    // is cut off (the preview).
    explicit PopupCanvas(Size fixedSize = {});
    PopupCanvas(const PopupCanvas&) = delete;
    PopupCanvas& operator=(const PopupCanvas&) = delete;
    // Draws `text` (code page 932 bytes) in `style` and returns the picture's size.
    Size draw(const PopupStyle& style, const std::string& text);
    // A new fixed size, for a preview brought to another DPI: the next drawing makes the surface.
    void setFixedSize(Size fixedSize);
    HDC dc() const;          // the surface, to copy from (BitBlt) after draw()
    Size surfaceSize() const;

    // The steps of draw(), in its order, for a caller that sizes its window in between.
    void applyStyle(const PopupStyle& style);
    // Width and line height of the text in the style's font; an empty text has the line height.
    Size measureText(const std::string& text);
    // The rectangle from (0, 0) to `size` (exclusive): border outline, background fill.
    void drawFrame(Size size);
    void drawText(Point at, const std::string& text);

private:
    void fitSurface(Size picture);

    Size fixedSize_;
    Size surfaceSize_;
    int border_ = 1;  // the outline's width at the style's DPI
    int fontHeight_ = 0;    // what font_ was made from
    std::string fontName_;
    // The DC goes first on destruction, so the font and bitmap are no longer selected when they go.
    FontHandle font_;
    BitmapHandle bitmap_;
    MemoryDc dc_;
};
