#pragma once
// The tracker's window-system queries over Win32. Texts cross through explicit code page 932
// conversion, so they hold the bytes the A functions give on a Japanese Windows, on any locale.
// The cursor and the window rectangles are both read in the calling thread's DPI context, so
// they agree whatever Jw_cad and zapito declare.
#include "tracking/window_system.h"

class Win32WindowSystem final : public WindowSystem {
public:
    WindowHandle foregroundWindow() override;
    std::uint32_t windowProcessId(WindowHandle window) override;
    ImageResult processImage(std::uint32_t processId, std::string& path) override;
    void enumChildWindows(WindowHandle parent, ChildVisitor& visitor) override;
    void enumTopLevelWindows(ChildVisitor& visitor) override;
    std::optional<Rect> liveWindowRect(WindowHandle window) override;
    bool windowVisible(WindowHandle window) override;
    int controlId(WindowHandle window) override;
    std::uint32_t windowStyle(WindowHandle window) override;
    PushAnswer buttonPushed(WindowHandle window, std::uint32_t waitMs) override;
    std::string className(WindowHandle window) override;
    std::string windowText(WindowHandle window) override;
    Rect windowRect(WindowHandle window) override;
    WindowScaling windowScaling(WindowHandle window) override;
    Point cursorPos() override;
    WindowHandle windowAt(Point point) override;
    Size screenSize() override;
};
