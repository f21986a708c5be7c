#pragma once
// The window-system queries the tracker relies on. Texts are code page 932 bytes: class names
// cut to 253 bytes as a 254-byte buffer of GetClassNameA would cut them, window texts whole;
// coordinates are screen pixels.
#include <cstdint>
#include <string>

#include "core/types.h"

class WindowSystem {
public:
    // Receives each descendant window in the system's order; returns false to stop.
    class ChildVisitor {
    public:
        virtual bool visit(WindowHandle window) = 0;

    protected:
        ~ChildVisitor() = default;
    };

    enum class ImageResult { ok, cannotOpen, cannotRead };

    virtual ~WindowSystem() = default;
    virtual WindowHandle foregroundWindow() = 0;
    virtual std::uint32_t windowProcessId(WindowHandle window) = 0;
    // The executable's full path into `path`, which keeps its storage from call to call so that
    // the poll need not allocate; empty unless the result is ok.
    virtual ImageResult processImage(std::uint32_t processId, std::string& path) = 0;
    virtual void enumChildWindows(WindowHandle parent, ChildVisitor& visitor) = 0;
    virtual std::string className(WindowHandle window) = 0;
    virtual std::string windowText(WindowHandle window) = 0;
    virtual Rect windowRect(WindowHandle window) = 0;
    virtual Point cursorPos() = 0;
    virtual Size screenSize() = 0;
};
