#pragma once
// Owning wrappers for Win32 handles and GDI objects: copy deleted, move allowed.
#include <windows.h>

#include <utility>

template <typename Handle, auto Close, Handle Invalid = Handle{}>
class UniqueHandle {
public:
    UniqueHandle() = default;
    explicit UniqueHandle(Handle handle) : handle_(handle) {}
    ~UniqueHandle() { reset(); }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    UniqueHandle(UniqueHandle&& other) noexcept : handle_(std::exchange(other.handle_, Invalid)) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        // The source is emptied before the old handle is closed, so the moved handle has one owner
        // throughout.
        if (this != &other) reset(std::exchange(other.handle_, Invalid));
        return *this;
    }
    Handle get() const { return handle_; }
    explicit operator bool() const { return handle_ != Invalid; }
    // Must not be given the handle already held: that would be closed and then kept.
    void reset(Handle handle = Invalid) {
        if (handle_ != Invalid) Close(handle_);
        handle_ = handle;
    }
    // Gives the handle up without closing it; closing it is then the caller's task.
    Handle release() { return std::exchange(handle_, Invalid); }

private:
    Handle handle_ = Invalid;
};

inline void closeKernelHandle(HANDLE h) { CloseHandle(h); }
inline void deleteGdiObject(HGDIOBJ h) { DeleteObject(h); }
inline void deleteMemoryDc(HDC h) { DeleteDC(h); }
inline void destroyIconHandle(HICON h) { DestroyIcon(h); }
inline void destroyMenuHandle(HMENU h) { DestroyMenu(h); }
// Hooks are removed on the thread that set them: their owners live and die there.
inline void unhookWinEvent(HWINEVENTHOOK h) { UnhookWinEvent(h); }
inline void unhookWindowsHook(HHOOK h) { UnhookWindowsHookEx(h); }

using KernelHandle = UniqueHandle<HANDLE, closeKernelHandle>;
using FontHandle = UniqueHandle<HFONT, deleteGdiObject>;
using BitmapHandle = UniqueHandle<HBITMAP, deleteGdiObject>;
using BrushHandle = UniqueHandle<HBRUSH, deleteGdiObject>;
using PenHandle = UniqueHandle<HPEN, deleteGdiObject>;
using MemoryDc = UniqueHandle<HDC, deleteMemoryDc>;
using IconHandle = UniqueHandle<HICON, destroyIconHandle>;
using MenuHandle = UniqueHandle<HMENU, destroyMenuHandle>;
using WinEventHook = UniqueHandle<HWINEVENTHOOK, unhookWinEvent>;
using WindowsHook = UniqueHandle<HHOOK, unhookWindowsHook>;

// A window's device context, released on scope exit.
class WindowDc {
public:
    explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
    ~WindowDc() {
        if (dc_) ReleaseDC(window_, dc_);
    }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    HDC get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// Selects a GDI object into a DC and puts the previous one back on scope exit.
class Selection {
public:
    Selection(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    ~Selection() {
        if (dc_) SelectObject(dc_, previous_);
    }
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;
    // The source's DC becomes null, so only the new object puts the previous one back.
    Selection(Selection&& other) noexcept
        : dc_(std::exchange(other.dc_, nullptr)), previous_(other.previous_) {}
    Selection& operator=(Selection&&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};
