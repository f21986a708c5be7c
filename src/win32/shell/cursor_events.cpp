/*
 * Turns cursor movement, reported by either a WinEvent hook or a low-level mouse hook, into
 * messages posted to one target window. use() swaps the source, while the desktop-switch hook and
 * the session notices last as long as the object. Both callbacks find the object through a
 * file-wide pointer and meet in postMove(), which holds back further moves until moveTaken()
 * clears the shared pending flag.
 */
#include "win32/shell/cursor_events.h"

#include "win32/guarded.h"
#include "win32/handles.h"
#include "win32/newer_function.h"

namespace {

// Atomic because the mouse hook's thread reads it while the constructor and destructor write it
// from outside that thread.
std::atomic<CursorEventSources*> current{nullptr};

// wtsapi32 is loaded only for these two calls.
using RegisterSessionNotificationFunction = BOOL WINAPI(HWND, DWORD);
using UnregisterSessionNotificationFunction = BOOL WINAPI(HWND);
constexpr DWORD kNotifyForThisSession = 0;  // NOTIFY_FOR_THIS_SESSION

}  // namespace

CursorEventSources::CursorEventSources(HWND target, UINT moveMessage, UINT restartMessage)
    : target_(target), moveMessage_(moveMessage), restartMessage_(restartMessage) {
    current = this;
    desktopHook_ = SetWinEventHook(EVENT_SYSTEM_DESKTOPSWITCH, EVENT_SYSTEM_DESKTOPSWITCH, nullptr, winEventProc, 0,
                                   0, WINEVENT_OUTOFCONTEXT);
    if (auto* notify = newerFunction<RegisterSessionNotificationFunction>(L"wtsapi32.dll",
                                                                          "WTSRegisterSessionNotification"))
        sessionNotices_ = notify(target_, kNotifyForThisSession) != FALSE;
}

// The sources stop first: use() joins the hook thread, so no mouse callback can still be using the
// object when the pointer is cleared and the members go.
CursorEventSources::~CursorEventSources() {
    use(std::nullopt);
    if (desktopHook_) UnhookWinEvent(desktopHook_);
    if (sessionNotices_)
        if (auto* stop = newerFunction<UnregisterSessionNotificationFunction>(L"wtsapi32.dll",
                                                                              "WTSUnRegisterSessionNotification"))
            stop(target_);
    current = nullptr;
}

void CursorEventSources::use(std::optional<CursorSource> source) {
    removeWinEventHook();
    stopMouseHookThread();
    // Cleared only after the old source has stopped; a flag left set would keep the new source
    // from posting its first move.
    movePending_ = false;
    if (source == CursorSource::winEvent)
        cursorHook_ = SetWinEventHook(EVENT_OBJECT_LOCATIONCHANGE, EVENT_OBJECT_LOCATIONCHANGE, nullptr, winEventProc,
                                      0, 0, WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS);
    else if (source == CursorSource::mouseHook)
        startMouseHookThread();
    // A hook the system refused is silent like one that hears nothing: the watch moves on.
}

void CursorEventSources::removeWinEventHook() {
    if (!cursorHook_) return;
    UnhookWinEvent(cursorHook_);
    cursorHook_ = nullptr;
}

void CursorEventSources::startMouseHookThread() {
    // The thread's id once its queue exists, so that the WM_QUIT which ends it cannot be lost.
    const KernelHandle started(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!started) return;  // no hook, so silent: the watch moves on
    // The thread gets the raw event handle, which stays valid because the wait below keeps this
    // function from returning before SetEvent.
    mouseHookThread_ = std::thread([this, ready = started.get()] {
        MSG message;
        // Removes nothing; the call makes the system create this thread's message queue.
        PeekMessageW(&message, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
        HHOOK hook = SetWindowsHookExW(WH_MOUSE_LL, mouseHookProc, GetModuleHandleW(nullptr), 0);
        // Written before SetEvent and read only after the wait, so stopMouseHookThread() finds the
        // finished id.
        mouseHookThreadId_ = GetCurrentThreadId();
        SetEvent(ready);
        // The system calls the hook from this loop; it ends with WM_QUIT.
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        }
        if (hook) UnhookWindowsHookEx(hook);
    });
    WaitForSingleObject(started.get(), INFINITE);
}

void CursorEventSources::stopMouseHookThread() {
    if (!mouseHookThread_.joinable()) return;
    // WM_QUIT makes GetMessageW return 0; the thread then removes its own hook and ends, which
    // lets the join return.
    PostThreadMessageW(mouseHookThreadId_, WM_QUIT, 0, 0);
    mouseHookThread_.join();
    mouseHookThreadId_ = 0;
}

void CursorEventSources::postMove(CursorSource source) {
    // Tests and sets in one step: of ten moves arriving before moveTaken(), the first is posted
    // and nine are dropped.
    if (movePending_.exchange(true)) return;
    // A failed post brings no message and so no moveTaken(); without the reset, later moves would
    // stay blocked.
    if (!PostMessageW(target_, moveMessage_, static_cast<WPARAM>(source), 0)) movePending_ = false;
}

void CALLBACK CursorEventSources::winEventProc(HWINEVENTHOOK, DWORD event, HWND, LONG object, LONG, DWORD, DWORD) {
    guarded([&] {
        CursorEventSources* self = current;
        if (!self) return;
        // Both WinEvent hooks share this callback, so the event tells them apart. Location changes
        // are also raised for windows and carets, hence the OBJID_CURSOR test.
        if (event == EVENT_SYSTEM_DESKTOPSWITCH)
            PostMessageW(self->target_, self->restartMessage_, 0, 0);
        else if (event == EVENT_OBJECT_LOCATIONCHANGE && object == OBJID_CURSOR)
            self->postMove(CursorSource::winEvent);
    });
}

LRESULT CALLBACK CursorEventSources::mouseHookProc(int code, WPARAM wParam, LPARAM lParam) {
    // Only a post: the system holds every mouse move until this returns.
    if (code == HC_ACTION && wParam == WM_MOUSEMOVE)
        if (CursorEventSources* self = current) self->postMove(CursorSource::mouseHook);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
