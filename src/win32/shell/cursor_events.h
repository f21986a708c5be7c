#pragma once
// The Windows side of the cursor watch (tracking/cursor_watch.h): the two event sources it
// chooses between, and the signals after which it starts again from the first.
//   - The WinEvent hook (EVENT_OBJECT_LOCATIONCHANGE for OBJID_CURSOR, out of context): the
//     system queues the events to the user-interface thread; nothing runs while nothing moves.
//     Not documented for the cursor, so the watch checks that it is heard.
//   - The low-level mouse hook, on a thread of its own that only posts the move: the system
//     waits on a low-level hook for every move, so nothing slow may run in it.
// Either posts at most one move message at a time to the target window; the window handles it
// and calls moveTaken() first. A change of the input desktop (a lock screen, a UAC prompt) is
// posted as the restart message; a change of session comes to the window as WM_WTSSESSION_CHANGE.
#include <windows.h>

#include <atomic>
#include <optional>
#include <thread>

#include "tracking/cursor_watch.h"

class CursorEventSources {
public:
    // Move messages carry the CursorSource in wParam; the look they start reads the cursor
    // itself. One instance at a time: the system's callbacks carry no context.
    CursorEventSources(HWND target, UINT moveMessage, UINT restartMessage);
    ~CursorEventSources();
    CursorEventSources(const CursorEventSources&) = delete;
    CursorEventSources& operator=(const CursorEventSources&) = delete;

    // Installs that source, removing the one before; nothing removes it.
    void use(std::optional<CursorSource> source);
    // The move message posted last has been taken off the queue.
    void moveTaken() { movePending_ = false; }

private:
    static void CALLBACK winEventProc(HWINEVENTHOOK hook, DWORD event, HWND window, LONG object, LONG child,
                                      DWORD thread, DWORD time);
    static LRESULT CALLBACK mouseHookProc(int code, WPARAM wParam, LPARAM lParam);
    void postMove(CursorSource source);
    void startMouseHookThread();
    void stopMouseHookThread();
    void removeWinEventHook();

    HWND target_;
    UINT moveMessage_;
    UINT restartMessage_;
    std::atomic<bool> movePending_{false};
    HWINEVENTHOOK cursorHook_ = nullptr;
    HWINEVENTHOOK desktopHook_ = nullptr;
    std::thread mouseHookThread_;
    DWORD mouseHookThreadId_ = 0;
    bool sessionNotices_ = false;
};
