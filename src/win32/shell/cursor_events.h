#pragma once
// The Windows side of the cursor watch (tracking/cursor_watch.h): the two event sources it
// chooses between, the foreground changes it follows, and the signals after which it starts again
// from the first source. All the hooks live on one thread of their own, started with the
// program and told by message which cursor source to hook; it only counts, filters and posts:
//   - The WinEvent hook (EVENT_OBJECT_LOCATIONCHANGE, out of context): the system tells it of
//     every object that moves anywhere; only the cursor's moves count. Not documented for the
//     cursor, so the watch checks that it is heard.
//   - The low-level mouse hook: the system waits on it for every move, so it does nothing slow.
//   - EVENT_SYSTEM_FOREGROUND, posted as the foreground message, and a change of the input
//     desktop (a lock screen, a UAC prompt), posted as the restart message; a change of session
//     comes to the window as WM_WTSSESSION_CHANGE.
// Of the moves heard, only those in the bands the watch published, and the first one out of them,
// reach the window (cursor_bands.h), at most one a frame; the window takes each with moveTaken().
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <optional>
#include <thread>

#include "tracking/cursor_bands.h"
#include "tracking/cursor_watch.h"
#include "win32/handles.h"

class CursorEventSources {
public:
    // Move messages carry the CursorSource in wParam. One instance at a time: the system's
    // callbacks carry no context.
    CursorEventSources(HWND target, UINT moveMessage, UINT foregroundMessage, UINT restartMessage);
    ~CursorEventSources();
    CursorEventSources(const CursorEventSources&) = delete;
    CursorEventSources& operator=(const CursorEventSources&) = delete;

    // Hooks that source, unhooking the one before (the same one too); nothing unhooks it.
    void use(std::optional<CursorSource> source);
    void publishBands(const BarBands& bands) { bands_.publish(bands); }
    std::uint32_t movesHeard() const { return heard_.load(std::memory_order_relaxed); }
    // The move message posted last has been taken off the queue: where the cursor was at the
    // latest move passed on.
    Point moveTaken();
    // The foreground message posted last has been taken off the queue.
    void foregroundTaken() { foregroundPending_ = false; }

private:
    static void CALLBACK winEventProc(HWINEVENTHOOK hook, DWORD event, HWND window, LONG object, LONG child,
                                      DWORD thread, DWORD time);
    static LRESULT CALLBACK mouseHookProc(int code, WPARAM wParam, LPARAM lParam);
    // On the hook thread.
    void run(HANDLE ready);
    void hook(std::optional<CursorSource> source);
    void unhook();
    void heard(Point at);
    void passOn();

    HWND target_;
    UINT moveMessage_;
    UINT foregroundMessage_;
    UINT restartMessage_;
    PublishedBands bands_;
    std::atomic<std::uint32_t> heard_{0};
    std::atomic<std::uint64_t> latest_{0};  // x and y of the last move passed on, 32 bits each
    std::atomic<bool> movePending_{false};
    std::atomic<bool> foregroundPending_{false};
    // The hook thread's alone.
    std::optional<CursorSource> hooked_;
    // Set and removed on the hooks' thread only.
    WinEventHook cursorHook_;
    WindowsHook mouseHook_;
    BandCrossing crossing_;
    FramePacer pacer_;
    bool deferred_ = false;  // a move passed by the bands waits for the frame's end
    std::thread thread_;
    DWORD threadId_ = 0;
    bool sessionNotices_ = false;
};
