#include "win32/shell/cursor_events.h"

#include "win32/guarded.h"
#include "win32/handles.h"
#include "win32/newer_function.h"

namespace {

// Atomic because the mouse hook's thread reads it while the constructor and destructor write it
// from outside that thread.
std::atomic<CursorEventSources*> current{nullptr};

// To the hook thread: wParam 0 unhooks, else 1 + the CursorSource to hook.
constexpr UINT kUseMessage = WM_APP + 1;

// wtsapi32 is loaded only for these two calls.
using RegisterSessionNotificationFunction = BOOL WINAPI(HWND, DWORD);
using UnregisterSessionNotificationFunction = BOOL WINAPI(HWND);
constexpr DWORD kNotifyForThisSession = 0;  // NOTIFY_FOR_THIS_SESSION

std::uint64_t packPoint(Point p) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(p.x)) << 32) | static_cast<std::uint32_t>(p.y);
}

// A millisecond clock finer than GetTickCount's ticks of 10 to 16 ms, which are as long as a frame.
std::uint32_t preciseMs() {
    static const LONGLONG frequency = [] {
        LARGE_INTEGER f{};
        QueryPerformanceFrequency(&f);
        return f.QuadPart > 0 ? f.QuadPart : 1;
    }();
    LARGE_INTEGER counter{};
    QueryPerformanceCounter(&counter);
    return static_cast<std::uint32_t>(counter.QuadPart * 1000 / frequency);
}

Point unpackPoint(std::uint64_t packed) {
    return {static_cast<int>(static_cast<std::uint32_t>(packed >> 32)), static_cast<int>(static_cast<std::uint32_t>(packed))};
}

}  // namespace

CursorEventSources::CursorEventSources(HWND target, UINT moveMessage, UINT foregroundMessage, UINT restartMessage)
    : target_(target), moveMessage_(moveMessage), foregroundMessage_(foregroundMessage), restartMessage_(restartMessage) {
    current = this;
    if (auto* notify = newerFunction<RegisterSessionNotificationFunction>(L"wtsapi32.dll",
                                                                          "WTSRegisterSessionNotification"))
        sessionNotices_ = notify(target_, kNotifyForThisSession) != FALSE;
    // The thread's id once its queue exists, so that no message to it can be lost.
    const KernelHandle ready(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!ready) return;  // no hooks, so silent: the watch falls back on its samples
    thread_ = std::thread([this, event = ready.get()] { run(event); });
    WaitForSingleObject(ready.get(), INFINITE);
}

CursorEventSources::~CursorEventSources() {
    if (thread_.joinable()) {
        PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
        thread_.join();
    }
    if (sessionNotices_)
        if (auto* stop = newerFunction<UnregisterSessionNotificationFunction>(L"wtsapi32.dll",
                                                                              "WTSUnRegisterSessionNotification"))
            stop(target_);
    current = nullptr;
}

void CursorEventSources::use(std::optional<CursorSource> source) {
    // A message the thread cannot get is a source that stays silent: the watch moves on.
    if (threadId_)
        PostThreadMessageW(threadId_, kUseMessage, source ? 1 + static_cast<WPARAM>(*source) : 0, 0);
}

Point CursorEventSources::moveTaken() {
    movePending_ = false;
    return unpackPoint(latest_.load());
}

void CursorEventSources::run(HANDLE ready) {
    MSG message;
    PeekMessageW(&message, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
    // Both for the run: neither costs anything while nothing changes.
    const WinEventHook desktopHook(SetWinEventHook(EVENT_SYSTEM_DESKTOPSWITCH, EVENT_SYSTEM_DESKTOPSWITCH, nullptr,
                                                   winEventProc, 0, 0, WINEVENT_OUTOFCONTEXT));
    const WinEventHook foregroundHook(SetWinEventHook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND, nullptr,
                                                      winEventProc, 0, 0, WINEVENT_OUTOFCONTEXT));
    threadId_ = GetCurrentThreadId();
    SetEvent(ready);
    // The system calls the hooks from this loop; it ends with WM_QUIT. A move held back for the
    // frame's end goes with the next move heard, or when the wait for one runs out.
    for (bool quit = false; !quit;) {
        DWORD waitMs = INFINITE;
        if (deferred_) waitMs = pacer_.waitBeforePassing(preciseMs()).value_or(0);
        if (deferred_ && waitMs == 0) {
            deferred_ = false;
            passOn();
            continue;
        }
        if (MsgWaitForMultipleObjectsEx(0, nullptr, waitMs, QS_ALLINPUT, MWMO_INPUTAVAILABLE) == WAIT_TIMEOUT) continue;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) quit = true;
            if (message.hwnd == nullptr && message.message == kUseMessage)
                hook(message.wParam == 0 ? std::nullopt
                                         : std::optional<CursorSource>(static_cast<CursorSource>(message.wParam - 1)));
        }
    }
    unhook();
}

void CursorEventSources::hook(std::optional<CursorSource> source) {
    unhook();
    hooked_ = source;
    crossing_ = BandCrossing();
    if (source == CursorSource::winEvent)
        cursorHook_.reset(SetWinEventHook(EVENT_OBJECT_LOCATIONCHANGE, EVENT_OBJECT_LOCATIONCHANGE, nullptr,
                                          winEventProc, 0, 0, WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS));
    else if (source == CursorSource::mouseHook)
        mouseHook_.reset(SetWindowsHookExW(WH_MOUSE_LL, mouseHookProc, GetModuleHandleW(nullptr), 0));
    // A hook the system refused is silent like one that hears nothing: the watch moves on.
}

void CursorEventSources::unhook() {
    cursorHook_.reset();
    mouseHook_.reset();
    hooked_.reset();
}

void CursorEventSources::heard(Point at) {
    // Counted before the filter: the watchdog asks whether the source hears, not what it passes on.
    heard_.fetch_add(1, std::memory_order_relaxed);
    if (!crossing_.passes(bands_, at)) return;
    latest_ = packPoint(at);
    // Within the frame of the last pass-on: held back, the loop passes it on at the frame's end.
    deferred_ = pacer_.waitBeforePassing(preciseMs()).has_value();
    if (!deferred_) passOn();
}

void CursorEventSources::passOn() {
    // One in the queue at a time: the window reads the latest point when it takes it.
    if (!hooked_ || movePending_.exchange(true)) return;
    if (!PostMessageW(target_, moveMessage_, static_cast<WPARAM>(*hooked_), 0)) movePending_ = false;
}

void CALLBACK CursorEventSources::winEventProc(HWINEVENTHOOK, DWORD event, HWND, LONG object, LONG, DWORD, DWORD) {
    guarded([&] {
        CursorEventSources* self = current;
        if (!self) return;
        if (event == EVENT_OBJECT_LOCATIONCHANGE) {
            // Every object of every program moves through here; only the cursor's moves count.
            if (object != OBJID_CURSOR) return;
            POINT at{};
            if (GetCursorPos(&at)) self->heard({at.x, at.y});
        } else if (event == EVENT_SYSTEM_FOREGROUND) {
            if (!self->foregroundPending_.exchange(true))
                if (!PostMessageW(self->target_, self->foregroundMessage_, 0, 0)) self->foregroundPending_ = false;
        } else if (event == EVENT_SYSTEM_DESKTOPSWITCH) {
            PostMessageW(self->target_, self->restartMessage_, 0, 0);
        }
    });
}

LRESULT CALLBACK CursorEventSources::mouseHookProc(int code, WPARAM wParam, LPARAM lParam) {
    // Nothing slow: the system holds every mouse move until this returns.
    if (code == HC_ACTION && wParam == WM_MOUSEMOVE)
        guarded([&] {
            if (CursorEventSources* self = current) {
                const auto* move = reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam);
                self->heard({move->pt.x, move->pt.y});
            }
        });
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
