#include "popup/hide_worker.h"

#include <climits>
#include <mutex>

#include "core/shared_state.h"

int fadeOpacity(std::uint32_t t, int opacity, int fadeMs) {
    if (fadeMs <= 0) return 0;
    // The order of operations and the 64-bit significand make 990 ms of a 1000 ms fade from
    // 100 % give exactly 1 % rather than a hair below it.
    const long double p = opacity - (static_cast<long double>(t) / fadeMs) * opacity;
    if (p < 1) return 0;
    if (p > INT_MAX) return INT_MAX;
    return static_cast<int>(p);
}

CShowHide::CShowHide(HideCountdown& countdown, TickClock& clock, Sleeper& sleeper, WakeSignal& wake,
                     PopupRequestSink& sink)
    : countdown_(countdown), clock_(clock), sleeper_(sleeper), wake_(wake), sink_(sink) {}

CShowHide::~CShowHide() {
    Terminate();
    WaitFor();
}

void CShowHide::Start() { thread_ = std::thread([this] { Execute(); }); }

void CShowHide::Terminate() {
    terminated_ = true;
    wake_.notify();
}

void CShowHide::WaitFor() {
    if (thread_.joinable()) thread_.join();
}

void CShowHide::Execute() {
    while (!Terminated()) {
        // Nothing is up: sleep until a popup is shown. An arm that lands between this look and
        // the wait has already notified, so the wait returns at once.
        if (!countdown_.isArmed()) {
            wake_.wait();
            continue;
        }
        fcHideTimer();
        sleeper_.sleepMs(100);
    }
}

void CShowHide::fcHideTimer() {
    {
        std::lock_guard lock(countdown_.csPopup);
        if (!countdown_.blHideTimerOn) return;
        // Unsigned 32-bit difference: right across the clock's wrap-around every 2^32 ms.
        const std::uint32_t elapsed = clock_.nowMs() - static_cast<std::uint32_t>(countdown_.dblPopShowTime);
        if (static_cast<long long>(CM::intPopupHiderTime) > static_cast<long long>(elapsed)) return;
        countdown_.blHideTimerOn = false;
        fadingShowing_ = countdown_.showings;
    }
    // The fade runs outside the lock so that showing a new popup never waits for it.
    if (CM::blPopFadeOut) fcfmShowFadeOut();
    sink_.post({PopupRequest::Kind::hide, 0});
}

void CShowHide::fcfmShowFadeOut() {
    const std::uint32_t start = clock_.nowMs();
    for (;;) {
        // Another popup wanted, or already shown over this one: the hide that follows takes this
        // one away at once (and is dropped if the new one is up).
        if (anotherPopupWanted_ || countdown_.showings != fadingShowing_) return;
        if (Terminated()) return;
        const int percent = fadeOpacity(clock_.nowMs() - start, CM::intTransparency, CM::intFadeOutTime);
        if (percent < 1) return;
        sink_.post({PopupRequest::Kind::setOpacity, percent});
        sleeper_.sleepMs(10);
    }
}
