#pragma once
// What the popup needs of its window: an off-screen drawing surface shown in a borderless,
// layered, top-most window that is never activated. Texts are code page 932 bytes.
#include <cstdint>
#include <string>

#include "core/types.h"

struct PopupStyle {
    std::string fontName;
    int fontSize = 0;  // points
    Colour fontColour = 0;
    Colour borderColour = 0;
    Colour backgroundColour = 0;  // the fill, the text's background and the window's own background
    int dpi = 96;                 // of the monitor the popup appears on: font size and outline width
};

class PopupSurface {
public:
    // Top-most without moving or sizing.
    virtual void makeTopMost() = 0;
    virtual void setTop(int top) = 0;
    virtual void applyStyle(const PopupStyle& style) = 0;
    // Width and line height of the text in the font of the last style.
    virtual Size measureText(const std::string& text) = 0;
    // The window's whole size; the surface keeps its own.
    virtual void setSize(Size size) = 0;
    // The rectangle from (0, 0) to `size` (exclusive): an outline in the border colour, one
    // pixel wide at 96 DPI and scaled with the style's DPI, filled with the background colour.
    virtual void drawFrame(Size size) = 0;
    // The text with its top-left corner at `at`, in the font colour on the background colour.
    virtual void drawText(Point at, const std::string& text) = 0;
    virtual void moveTo(Point topLeft) = 0;
    virtual void setAlpha(std::uint8_t alpha) = 0;
    // Visible without becoming the foreground window or taking the keyboard focus.
    virtual void showWithoutActivation() = 0;
    virtual void hide() = 0;
    // Lets the user-interface thread handle the window messages already waiting, once.
    virtual void processPendingMessages() = 0;

protected:
    ~PopupSurface() = default;
};
