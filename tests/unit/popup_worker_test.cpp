#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "core/shared_state.h"
#include "popup/hide_worker.h"
#include "popup_fakes.h"
#include "support/fake_platform.h"

using Kind = PopupRequest::Kind;

TEST(PopupFade, OpacityFallsLinearlyAndTruncates) {
    struct Case {
        std::uint32_t t;
        int opacity, fadeMs, percent;
    };
    const Case cases[] = {
        {0, 100, 1000, 100}, {1, 100, 1000, 99},  {500, 100, 1000, 50}, {990, 100, 1000, 1},
        {991, 100, 1000, 0}, {1000, 100, 1000, 0}, {5000, 100, 1000, 0}, {0, 0, 1000, 0},
        {100, 60, 300, 40},  {0xFFFFFFFFu, 100, 1000, 0},
        // A fade time of 0 or less cannot be divided by: the popup goes at once.
        {0, 100, 0, 0},      {0, 100, -5, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fadeOpacity(c.t, c.opacity, c.fadeMs), c.percent)
            << "t=" << c.t << " T=" << c.opacity << " F=" << c.fadeMs;
}

// The worker on fake time, its loop run on the test's own thread.
struct WorkerRig {
    FakeTime time;
    RecordingSink sink{time};
    HideCountdown countdown;
    CShowHide worker{countdown, time, time, time, sink};

    // Runs the loop until `ms` of fake time have passed; an idle wait lasts to the end of them.
    void runFor(std::uint32_t ms) {
        const std::uint32_t begin = time.now;
        time.onSleep = [this, begin, ms] {
            if (time.now - begin >= ms) worker.Terminate();
        };
        time.onWait = [this, begin, ms] {
            time.now = begin + ms;
            worker.Terminate();
        };
        worker.Execute();
    }

    std::vector<RecordingSink::Posted> opacities() {
        std::vector<RecordingSink::Posted> result;
        for (const auto& p : sink.posted())
            if (p.request.kind == Kind::setOpacity) result.push_back(p);
        return result;
    }

    // When the one hide was requested; fails the test unless it is the last request.
    std::uint32_t hiddenAt() {
        const auto posted = sink.posted();
        EXPECT_FALSE(posted.empty());
        if (posted.empty()) return 0;
        EXPECT_EQ(posted.back().request.kind, Kind::hide);
        EXPECT_EQ(posted.size(), opacities().size() + 1) << "one hide, after every opacity";
        return posted.back().at;
    }
};

class HideWorkerTest : public CoreTest {
protected:
    HideWorkerTest() {
        CM::intPopupHiderTime = 1000;
        CM::blPopFadeOut = false;
        CM::intFadeOutTime = 1000;
        CM::intTransparency = 100;
    }
};

TEST_F(HideWorkerTest, WithoutFadeHidesAtOnceAtTheFirstCheckAfterTheDisplayTime) {
    struct Case {
        std::uint32_t checksBeginAfterShow;
        std::uint32_t hiddenAfterShow;
    };
    for (const Case c : {Case{0, 1000}, Case{50, 1050}, Case{99, 1099}}) {
        WorkerRig rig;
        rig.countdown.arm(5000);
        rig.time.now = 5000 + c.checksBeginAfterShow;
        rig.runFor(3000);
        EXPECT_EQ(rig.hiddenAt(), 5000 + c.hiddenAfterShow) << c.checksBeginAfterShow;
        EXPECT_TRUE(rig.opacities().empty());
        EXPECT_FALSE(rig.countdown.isArmed());
        for (std::uint32_t ms : rig.time.sleeps) EXPECT_EQ(ms, 100u);
    }
}

TEST_F(HideWorkerTest, HideCheckCountsElapsedTimeAcrossTheClockWrapAround) {
    struct Case {
        std::uint32_t shownAt, checkedAt;
        int displayMs;
        bool hides;
    };
    const Case cases[] = {
        {4294967000u, 703, 1000, false}, {4294967000u, 704, 1000, true},  {4294967295u, 998, 1000, false},
        {4294967295u, 999, 1000, true},  {1000, 1999, 1000, false},        {1000, 2000, 1000, true},
        {1000, 1000, 0, true},           {1000, 1000, -5, true},
    };
    for (const Case& c : cases) {
        CM::intPopupHiderTime = c.displayMs;
        WorkerRig rig;
        rig.countdown.arm(c.shownAt);
        rig.time.now = c.checkedAt;
        rig.worker.fcHideTimer();
        EXPECT_EQ(rig.sink.posted().size(), c.hides ? 1u : 0u) << c.shownAt << " -> " << c.checkedAt;
        EXPECT_EQ(rig.countdown.isArmed(), !c.hides);
    }
}

TEST_F(HideWorkerTest, WrapAroundOnTheRunningLoop) {
    WorkerRig rig;
    rig.countdown.arm(4294967000u);
    rig.time.now = 4294967000u;
    rig.runFor(2000);
    EXPECT_EQ(rig.hiddenAt(), 704u);
}

TEST_F(HideWorkerTest, WithNothingShownTheWorkerWaitsWithoutWakingAndEndsAtOnceWhenAsked) {
    WorkerRig rig;
    rig.runFor(10000);
    EXPECT_TRUE(rig.sink.posted().empty());
    EXPECT_TRUE(rig.time.sleeps.empty()) << "no 100 ms checks while nothing is shown";
    EXPECT_EQ(rig.time.waits, 1);
}

TEST_F(HideWorkerTest, PopupShownWhileTheWorkerWaitsIsHiddenOnTime) {
    struct Case {
        int displayMs;
        bool fade;
        std::uint32_t hiddenAfterShow;
    };
    for (const Case c : {Case{1000, false, 1000}, Case{1050, false, 1100}, Case{0, false, 0}, Case{1000, true, 2000}}) {
        CM::intPopupHiderTime = c.displayMs;
        CM::blPopFadeOut = c.fade;
        WorkerRig rig;
        rig.time.now = 100;
        // The first wait: 20 s later a popup is shown; the second, after its hide: the end.
        rig.time.onWait = [&rig] {
            if (rig.time.waits == 1) {
                rig.time.now = 20000;
                rig.countdown.arm(rig.time.now);
                rig.worker.Wake();
            } else {
                rig.worker.Terminate();
            }
        };
        rig.worker.Execute();
        EXPECT_EQ(rig.hiddenAt(), 20000 + c.hiddenAfterShow) << c.displayMs << (c.fade ? " faded" : "");
        EXPECT_EQ(rig.time.waits, 2) << "waits again once the popup is gone";
        if (!c.fade) {
            for (std::uint32_t ms : rig.time.sleeps) EXPECT_EQ(ms, 100u);
        }
    }
}

TEST_F(HideWorkerTest, FadeLowersTheOpacityEvery10MsFromFullToOnePercentThenHides) {
    CM::blPopFadeOut = true;
    WorkerRig rig;
    rig.countdown.arm(5000);
    rig.time.now = 5000;
    rig.runFor(3000);

    const auto steps = rig.opacities();
    ASSERT_EQ(steps.size(), 100u);  // t = 0, 10, ... 990 ms into the fade
    EXPECT_EQ(steps.front().request.percent, 100);
    EXPECT_EQ(steps.front().at, 6000u);
    EXPECT_EQ(steps.back().request.percent, 1);
    for (std::size_t i = 1; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].at - steps[i - 1].at, 10u);
        EXPECT_LE(steps[i].request.percent, steps[i - 1].request.percent);
        EXPECT_GE(steps[i].request.percent, 1);
    }
    // At 1000 ms into the fade the opacity would be 0: no request for it, the hide instead.
    EXPECT_EQ(rig.hiddenAt(), 7000u);
}

TEST_F(HideWorkerTest, FadeUsesTheConfiguredOpacityAndDuration) {
    CM::blPopFadeOut = true;
    CM::intTransparency = 60;
    CM::intFadeOutTime = 300;
    WorkerRig rig;
    rig.countdown.arm(0);
    rig.time.now = 1000;
    rig.worker.fcHideTimer();
    const auto steps = rig.opacities();
    ASSERT_EQ(steps.size(), 30u);
    EXPECT_EQ(steps[0].request.percent, 60);
    EXPECT_EQ(steps[10].request.percent, 40);  // 100 ms into a 300 ms fade from 60 %
    EXPECT_EQ(rig.hiddenAt(), 1300u);
}

TEST_F(HideWorkerTest, FadeStopsEarlyAndTheHideFollowsAtOnceOnlyForAnotherPopup) {
    struct Case {
        const char* what;
        std::function<void(WorkerRig&)> setUp;
        std::uint32_t hiddenAt;
        std::size_t steps;
    };
    const Case cases[] = {
        {"another popup wanted 250 ms into the fade",
         [](WorkerRig& rig) {
             rig.time.onSleep = [&rig] {
                 if (rig.time.now == 1250) rig.worker.setAnotherPopupWanted(true);
             };
         },
         1250, 25},
        {"another popup shown 250 ms into the fade",
         [](WorkerRig& rig) {
             rig.time.onSleep = [&rig] {
                 if (rig.time.now == 1250) rig.countdown.arm(rig.time.now);
             };
         },
         1250, 25},
        {"the show flag raised again and again, by the cursor resting on the same button",
         [](WorkerRig& rig) {
             rig.time.onSleep = [] { CM::blShowFlag = true; };
         },
         2000, 100},
        {"terminate asked 300 ms into the fade",
         [](WorkerRig& rig) {
             rig.time.onSleep = [&rig] {
                 if (rig.time.now == 1300) rig.worker.Terminate();
             };
         },
         1300, 30},
        {"opacity 0 %", [](WorkerRig&) { CM::intTransparency = 0; }, 1000, 0},
        {"fade time 0", [](WorkerRig&) { CM::intFadeOutTime = 0; }, 1000, 0},
        {"fade time below 0", [](WorkerRig&) { CM::intFadeOutTime = -1000; }, 1000, 0},
        {"another popup already wanted", [](WorkerRig& rig) { rig.worker.setAnotherPopupWanted(true); }, 1000, 0},
    };
    for (const Case& c : cases) {
        CM::blPopFadeOut = true;
        CM::blShowFlag = false;
        CM::intTransparency = 100;
        CM::intFadeOutTime = 1000;
        WorkerRig rig;
        rig.countdown.arm(0);
        rig.time.now = 1000;
        c.setUp(rig);
        rig.worker.fcHideTimer();
        EXPECT_EQ(rig.opacities().size(), c.steps) << c.what;
        EXPECT_EQ(rig.hiddenAt(), c.hiddenAt) << c.what;
    }
}

// Gives the listed readings in turn: lets a fade step fall on an exact millisecond.
class ScriptedClock final : public TickClock {
public:
    explicit ScriptedClock(std::vector<std::uint32_t> readings) : readings_(std::move(readings)) {}
    std::uint32_t nowMs() override { return readings_.at(next_++); }

private:
    std::vector<std::uint32_t> readings_;
    std::size_t next_ = 0;
};

TEST_F(HideWorkerTest, FadeStepsOnTheRunningWorkerAt1And990And991Ms) {
    CM::blPopFadeOut = true;
    FakeTime sleeper;
    // The check at 1000, the fade's start at 1000, then its steps at 1, 990 and 991 ms.
    ScriptedClock clock({1000, 1000, 1001, 1990, 1991});
    RecordingSink sink{sleeper};
    HideCountdown countdown;
    CShowHide worker{countdown, clock, sleeper, sleeper, sink};
    countdown.arm(0);
    worker.fcHideTimer();
    std::vector<PopupRequest> requests;
    for (const auto& p : sink.posted()) requests.push_back(p.request);
    EXPECT_EQ(requests, (std::vector<PopupRequest>{{Kind::setOpacity, 99}, {Kind::setOpacity, 1}, {Kind::hide, 0}}));
    EXPECT_EQ(sleeper.sleeps, (std::vector<std::uint32_t>{10, 10}));
}

// Reports, on every reading, whether another thread could have taken the lock just then.
class LockProbeClock final : public TickClock {
public:
    LockProbeClock(FakeTime& time, std::mutex& lock) : time_(time), lock_(lock) {}
    std::vector<bool> lockFree;
    std::uint32_t nowMs() override {
        lockFree.push_back(std::async(std::launch::async, [this] {
                               const bool free = lock_.try_lock();
                               if (free) lock_.unlock();
                               return free;
                           }).get());
        return time_.nowMs();
    }

private:
    FakeTime& time_;
    std::mutex& lock_;
};

TEST_F(HideWorkerTest, TheCheckHoldsTheLockAndTheFadeDoesNot) {
    CM::blPopFadeOut = true;
    CM::intFadeOutTime = 30;
    FakeTime time;
    RecordingSink sink{time};
    HideCountdown countdown;
    LockProbeClock clock{time, countdown.csPopup};
    CShowHide worker{countdown, clock, time, time, sink};
    countdown.arm(0);
    time.now = 1000;
    worker.fcHideTimer();
    // The check's reading, then the fade's start and its four steps (0, 10, 20 and 30 ms).
    EXPECT_EQ(clock.lockFree, (std::vector<bool>{false, true, true, true, true, true}));
    EXPECT_EQ(sink.posted().size(), 4u);
}

// The real clock, sleeping and wait, with what the worker's thread does counted, so that the
// tests wait for what it did rather than guess how long it takes on a busy machine.
class ObservedTime final : public TickClock, public Sleeper, public WakeSignal {
public:
    std::atomic<int> sleepsBegun{0};
    // Begun once the worker's own flag said it was asked to end, however late the asking thread ran.
    std::atomic<int> sleepsBegunAfterEnding{0};
    std::atomic<int> waitsEntered{0};
    const CShowHide* worker = nullptr;  // set before it starts

    std::uint32_t nowMs() override { return steady_.nowMs(); }
    void sleepMs(std::uint32_t ms) override {
        ++sleepsBegun;
        if (worker && worker->Terminated()) ++sleepsBegunAfterEnding;
        steady_.sleepMs(ms);
    }
    void notify() override { steady_.notify(); }
    void wait() override {
        ++waitsEntered;
        steady_.wait();
    }

private:
    SteadyTime steady_;
};

// Polls `done` every 5 ms for up to `limit`: generous, for a loaded machine; what is timed
// exactly is tested on the fake clock above.
template <typename Done>
bool eventually(Done done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Asks the worker to end; true when its thread has ended within the limit.
bool endsWhenAsked(CShowHide& worker) {
    auto ended = std::async(std::launch::async, [&worker] {
        worker.Terminate();
        worker.WaitFor();
    });
    return ended.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
}

// The real thread with the real clock: it starts, hides a popup and, while another is up, ends
// after at most the one 100 ms check that was under way when it was asked to.
TEST_F(HideWorkerTest, RealThreadStartsHidesAndEndsAfterAtMostOneMoreCheck) {
    ObservedTime time;
    CM::intPopupHiderTime = 50;
    CM::blPopFadeOut = true;
    CM::intFadeOutTime = 100;
    RecordingSink sink{time};
    HideCountdown countdown;
    CShowHide worker{countdown, time, time, time, sink};
    time.worker = &worker;
    countdown.arm(time.nowMs());
    worker.Start();

    ASSERT_TRUE(eventually([&] { return !sink.posted().empty() && sink.posted().back().request.kind == Kind::hide; }))
        << "the popup was never hidden";
    EXPECT_GE(sink.posted().size(), 2u) << "at least one fade step before the hide";

    // A popup that stays up: the worker checks it every 100 ms until asked to end.
    CM::intPopupHiderTime = 600000;
    const int begun = time.sleepsBegun;
    countdown.arm(time.nowMs());
    worker.Wake();
    ASSERT_TRUE(eventually([&] { return time.sleepsBegun >= begun + 2; })) << "the worker does not check the popup";
    EXPECT_TRUE(endsWhenAsked(worker)) << "the worker did not end";
    EXPECT_LE(time.sleepsBegunAfterEnding, 1) << "the loop looks at the request before each 100 ms sleep";
}

// The real thread idles in its wait: a popup shown then is still hidden, and a request to end
// is answered without waiting for any check.
TEST_F(HideWorkerTest, RealThreadWakesForAPopupShownWhileItWaitsAndEndsFromTheWait) {
    ObservedTime time;
    CM::intPopupHiderTime = 50;
    RecordingSink sink{time};
    HideCountdown countdown;
    CShowHide worker{countdown, time, time, time, sink};
    time.worker = &worker;
    worker.Start();
    ASSERT_TRUE(eventually([&] { return time.waitsEntered >= 1; })) << "the idle worker never waited";
    EXPECT_TRUE(sink.posted().empty());
    EXPECT_EQ(time.sleepsBegun, 0) << "no checks while nothing is shown";

    const std::uint32_t shownAt = time.nowMs();
    countdown.arm(shownAt);
    worker.Wake();
    ASSERT_TRUE(eventually([&] { return !sink.posted().empty(); })) << "the waiting worker never woke for the popup";
    const auto posted = sink.posted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].request.kind, Kind::hide);
    EXPECT_GE(posted[0].at - shownAt, 50u);

    // Back in its wait after the hide; ending it must not hang, nor pass through a check.
    ASSERT_TRUE(eventually([&] { return time.waitsEntered >= 2; })) << "the worker did not go back to its wait";
    const int sleepsBefore = time.sleepsBegun;
    EXPECT_TRUE(endsWhenAsked(worker)) << "the wait was not ended";
    EXPECT_EQ(time.sleepsBegun, sleepsBefore);
}
