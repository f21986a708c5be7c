#pragma once
// The popup's worker thread: while a popup is up it checks every 100 ms whether the display
// time has run out, then fades the popup out in 10 ms steps and hides it; while none is up it
// sleeps until woken. It never touches the window: each change goes as a request to the
// user-interface thread.
#include <atomic>
#include <cstdint>
#include <thread>

#include "core/platform.h"
#include "popup/hide_countdown.h"

struct PopupRequest {
    enum class Kind { setOpacity, hide };
    Kind kind = Kind::hide;
    int percent = 0;  // the opacity to set, for setOpacity
    friend bool operator==(const PopupRequest&, const PopupRequest&) = default;
};

// Hands requests to the user-interface thread without waiting for them; called on the worker thread.
class PopupRequestSink {
public:
    virtual void post(const PopupRequest& request) = 0;

protected:
    ~PopupRequestSink() = default;
};

// The fade's opacity t ms into a fade of `fadeMs` from `opacity` percent: opacity − (t / fadeMs) × opacity
// in a floating type with a 64-bit significand, truncated towards zero; 0 once that falls below 1
// and for a fade time of 0 or less (the popup then goes at once).
int fadeOpacity(std::uint32_t t, int opacity, int fadeMs);

class CShowHide {
public:
    CShowHide(HideCountdown& countdown, TickClock& clock, Sleeper& sleeper, WakeSignal& wake, PopupRequestSink& sink);
    // Asks the loop to end and waits for it.
    ~CShowHide();
    CShowHide(const CShowHide&) = delete;
    CShowHide& operator=(const CShowHide&) = delete;

    // Runs Execute on a thread of its own.
    void Start();
    // Also ends an idle wait at once.
    void Terminate();
    bool Terminated() const { return terminated_; }
    // Waits for the thread to end; at once when it was never started.
    void WaitFor();

    // The countdown has just been armed: ends the idle wait, so the hide checks start now.
    void Wake() { wake_.notify(); }

    // Until asked to terminate: while the countdown is armed, the hide check and then 100 ms of
    // sleep; while it is not, a wait for Wake or Terminate.
    void Execute();
    // Hides the popup, faded if the fade is on, once the display time has passed since it was shown.
    void fcHideTimer();
    // Lowers the opacity every 10 ms until it would fall below 1 %, another popup is wanted or
    // shown, or the worker is asked to terminate.
    void fcfmShowFadeOut();

    // From the user-interface thread: the cursor is on a button whose popup (its key or its text)
    // is not the one shown, so a fade gives way to it. The same button keeps asking for the same
    // popup while the cursor rests there, and that lets a fade run out.
    void setAnotherPopupWanted(bool wanted) { anotherPopupWanted_ = wanted; }

private:
    HideCountdown& countdown_;
    TickClock& clock_;
    Sleeper& sleeper_;
    WakeSignal& wake_;
    PopupRequestSink& sink_;
    std::atomic<bool> terminated_{false};
    std::atomic<bool> anotherPopupWanted_{false};
    // The countdown's showings when this fade's popup was disarmed; worker thread only.
    std::uint32_t fadingShowing_ = 0;
    std::thread thread_;
};
