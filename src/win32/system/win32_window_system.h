#pragma once
// The tracker's window-system queries over Win32. Texts cross through explicit code page 932
// conversion, so they hold the bytes the A functions give on a Japanese Windows, on any locale.
// The cursor and the window rectangles are both read in the calling thread's DPI context, so
// they agree whatever Jw_cad and zapito declare.
#include <windows.h>

#include "core/window_system.h"

// Where the answers to askPushed are told to have finished a read: `message` is posted to
// `window` with the read's channel (CellReadChannel) as wParam, so the asker looks again from its
// own message handler, never from inside a message loop that delivered the answer. Null: none.
void setCellAnswerNotice(HWND window, UINT message);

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
    bool askPushed(WindowHandle window, std::uint32_t tag) override;
    std::string className(WindowHandle window) override;
    std::string windowText(WindowHandle window) override;
    Rect windowRect(WindowHandle window) override;
    WindowScaling windowScaling(WindowHandle window) override;
    Point cursorPos() override;
    WindowHandle windowAt(Point point) override;
    Size screenSize() override;
};
