#pragma once
// The tracker's window-system queries over Win32. Texts cross through explicit code page 932
// conversion, so they hold the bytes the A functions give on a Japanese Windows, on any locale.
#include "tracking/window_system.h"

class Win32WindowSystem final : public WindowSystem {
public:
    WindowHandle foregroundWindow() override;
    std::uint32_t windowProcessId(WindowHandle window) override;
    ImageResult processImage(std::uint32_t processId, std::string& path) override;
    void enumChildWindows(WindowHandle parent, ChildVisitor& visitor) override;
    std::string className(WindowHandle window) override;
    std::string windowText(WindowHandle window) override;
    Rect windowRect(WindowHandle window) override;
    Point cursorPos() override;
    Size screenSize() override;
};
