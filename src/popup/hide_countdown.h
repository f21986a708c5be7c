#pragma once
// The hide countdown: armed by the popup when it shows, checked and disarmed by its worker
// thread once the display time has run out.
#include <atomic>
#include <cstdint>
#include <mutex>

struct HideCountdown {
    std::mutex csPopup;  // guards the two below between the user-interface thread and the worker
    double dblPopShowTime = 0;  // millisecond-clock reading when the popup was last shown, a whole number
    bool blHideTimerOn = false;  // the worker hides the popup once the display time has passed
    // How many times it was armed: a fade looks at it without the lock to see a popup shown since.
    std::atomic<std::uint32_t> showings{0};

    void arm(std::uint32_t nowMs) {
        std::lock_guard lock(csPopup);
        dblPopShowTime = nowMs;
        blHideTimerOn = true;
        ++showings;
    }

    // The popup went another way than the worker's: nothing left for it to hide.
    void disarm() {
        std::lock_guard lock(csPopup);
        blHideTimerOn = false;
    }

    bool isArmed() {
        std::lock_guard lock(csPopup);
        return blHideTimerOn;
    }
};
