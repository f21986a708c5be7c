#pragma once
// Fakes for the popup's tests: a millisecond clock that sleeping moves on, a sink that records
// the worker's requests with their times, and a window surface that records what was done to it.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/platform.h"
#include "popup/hide_worker.h"
#include "popup/popup_surface.h"

// Deterministic time: nothing happens between sleeps or during a wait unless a test says so in
// onSleep or onWait.
class FakeTime final : public TickClock, public Sleeper, public WakeSignal {
public:
    std::uint32_t now = 0;
    std::vector<std::uint32_t> sleeps;
    std::function<void()> onSleep;  // runs after each sleep, with the clock already moved on
    // What happens while the thread waits unnotified: the test moves the clock on and notifies.
    std::function<void()> onWait;
    bool notified = false;
    int waits = 0;

    std::uint32_t nowMs() override { return now; }
    void sleepMs(std::uint32_t ms) override {
        sleeps.push_back(ms);
        now += ms;
        if (onSleep) onSleep();
    }
    void notify() override { notified = true; }
    void wait() override {
        ++waits;
        if (!notified && onWait) onWait();
        // On the test's own thread nobody else could wake it: the real one would hang here.
        if (!notified) throw std::logic_error("waits with nobody left to notify it");
        notified = false;
    }
};

// The real clock, real sleeping and a real wait, for the tests that run the worker's own thread.
class SteadyTime final : public TickClock, public Sleeper, public WakeSignal {
public:
    std::uint32_t nowMs() override {
        return static_cast<std::uint32_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
                .count());
    }
    void sleepMs(std::uint32_t ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
    void notify() override {
        {
            std::lock_guard lock(mutex_);
            notified_ = true;
        }
        woken_.notify_one();
    }
    void wait() override {
        std::unique_lock lock(mutex_);
        woken_.wait(lock, [this] { return notified_; });
        notified_ = false;
    }

private:
    std::mutex mutex_;
    std::condition_variable woken_;
    bool notified_ = false;
};

class RecordingSink final : public PopupRequestSink {
public:
    struct Posted {
        std::uint32_t at;
        PopupRequest request;
    };

    explicit RecordingSink(TickClock& clock) : clock_(clock) {}
    void post(const PopupRequest& request) override {
        std::lock_guard lock(mutex_);
        posted_.push_back({clock_.nowMs(), request});
    }
    std::vector<Posted> posted() {
        std::lock_guard lock(mutex_);
        return posted_;
    }

private:
    TickClock& clock_;
    std::mutex mutex_;
    std::vector<Posted> posted_;
};

// Measures every character as 8 × 16 px and writes each call as one line of its log.
class RecordingSurface final : public PopupSurface {
public:
    std::vector<std::string> log;
    PopupStyle style;

    void makeTopMost() override { log.push_back("topmost"); }
    void setTop(int top) override { log.push_back("top " + std::to_string(top)); }
    void applyStyle(const PopupStyle& s) override {
        style = s;
        log.push_back("style");
    }
    Size measureText(const std::string& text) override {
        log.push_back("measure " + text);
        return {8 * static_cast<int>(text.size()), 16};
    }
    void setSize(Size size) override { log.push_back("size " + pair(size.width, size.height)); }
    void drawFrame(Size size) override { log.push_back("frame " + pair(size.width, size.height)); }
    void drawText(Point at, const std::string& text) override {
        log.push_back("text " + pair(at.x, at.y) + " " + text);
    }
    void moveTo(Point topLeft) override { log.push_back("move " + pair(topLeft.x, topLeft.y)); }
    void setAlpha(std::uint8_t alpha) override { log.push_back("alpha " + std::to_string(alpha)); }
    void showWithoutActivation() override { log.push_back("show"); }
    void hide() override { log.push_back("hide"); }
    void processPendingMessages() override { log.push_back("pump"); }

private:
    static std::string pair(int a, int b) { return std::to_string(a) + "," + std::to_string(b); }
};
