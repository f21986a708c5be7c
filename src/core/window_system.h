#pragma once
// The window-system queries the tracker relies on. Texts are code page 932 bytes: class names
// cut to 253 bytes as a 254-byte buffer of GetClassNameA would cut them, window texts whole;
// coordinates are screen pixels, the cursor's and the windows' alike in the calling thread's
// DPI context.
#include <cstdint>
#include <optional>
#include <string>

#include "core/types.h"

// Style bits with their Windows values.
constexpr std::uint32_t kWindowStyleVisible = 0x10000000;  // WS_VISIBLE
constexpr std::uint32_t kButtonTypeMask = 0x0F;            // BS_TYPEMASK
constexpr std::uint32_t kButtonOwnerDrawn = 0x0B;          // BS_OWNERDRAW

class WindowSystem {
public:
    // Receives each window of an enumeration in the system's order; returns false to stop.
    class ChildVisitor {
    public:
        virtual bool visit(WindowHandle window) = 0;

    protected:
        ~ChildVisitor() = default;
    };

    enum class ImageResult { ok, cannotOpen, cannotRead };
    enum class PushAnswer { notPushed, pushed, noAnswer };

    virtual ~WindowSystem() = default;
    virtual WindowHandle foregroundWindow() = 0;
    virtual std::uint32_t windowProcessId(WindowHandle window) = 0;
    // The executable's full path into `path`, which keeps its storage from call to call so that
    // the poll need not allocate; empty unless the result is ok.
    virtual ImageResult processImage(std::uint32_t processId, std::string& path) = 0;
    virtual void enumChildWindows(WindowHandle parent, ChildVisitor& visitor) = 0;
    // Every top-level window of the desktop, hidden ones included.
    virtual void enumTopLevelWindows(ChildVisitor& visitor) = 0;
    // The window rectangle, or nothing once the window has been destroyed: one call for both.
    virtual std::optional<Rect> liveWindowRect(WindowHandle window) = 0;
    // Shown, and so is every window it sits in.
    virtual bool windowVisible(WindowHandle window) = 0;
    // A child window's control ID; 0 for none.
    virtual int controlId(WindowHandle window) = 0;
    // The window's style bits (kWindowStyleVisible, the button type, ...).
    virtual std::uint32_t windowStyle(WindowHandle window) = 0;
    // Asks the button whether it reports itself pushed (BST_PUSHED), the one question put to its
    // owner's thread, and returns at once: the answer comes later on this thread, as the owner
    // handles the question, through cellAnswerArrived with `tag` (cell_read.h); never for a window
    // destroyed first. False when it cannot be asked (the window is gone, or its owner drops our
    // messages, as a Jw_cad run as administrator does): no answer comes then.
    virtual bool askPushed(WindowHandle window, std::uint32_t tag) = 0;
    virtual std::string className(WindowHandle window) = 0;
    virtual std::string windowText(WindowHandle window) = 0;
    virtual Rect windowRect(WindowHandle window) = 0;
    virtual WindowScaling windowScaling(WindowHandle window) = 0;
    virtual Point cursorPos() = 0;
    // The window under a screen point (WindowFromPoint); 0 for none.
    virtual WindowHandle windowAt(Point point) = 0;
    virtual Size screenSize() = 0;
};
