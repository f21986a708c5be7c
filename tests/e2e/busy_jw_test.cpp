// zapito.exe while the Jw_cad stand-in is busy: its user-interface thread stopped for seconds,
// as Jw_cad's is while it redraws a large drawing or prints, or looking at its messages only
// every 15 ms.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include "standin/standin_control.h"
#include "zapito_session.h"

namespace {

constexpr bool kLayerBar = true, kGroupBar = false;

bool answersAtOnce(HWND window, UINT withinMs) {
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, withinMs, &result) != 0;
}

using Clock = std::chrono::steady_clock;

// One WM_NULL's round trip.
struct Trip {
    Clock::time_point start, end;
    bool answered;
    long long ms() const { return std::chrono::duration_cast<std::chrono::milliseconds>(end - start).count(); }
};

// Sends WM_NULL to a window again and again on a thread of its own, until stopped, and keeps
// every round trip.
class NullProbe {
public:
    explicit NullProbe(HWND window)
        : thread_([this, window] {
              while (!stop_) {
                  const Clock::time_point start = Clock::now();
                  const bool answered = answersAtOnce(window, 2000);
                  const Trip trip{start, Clock::now(), answered};
                  {
                      std::lock_guard lock(mutex_);
                      trips_.push_back(trip);
                  }
                  Sleep(10);
              }
          }) {}
    ~NullProbe() { stop(); }
    NullProbe(const NullProbe&) = delete;
    NullProbe& operator=(const NullProbe&) = delete;

    void stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    std::vector<Trip> trips() {
        std::lock_guard lock(mutex_);
        return trips_;
    }

private:
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<Trip> trips_;
    std::thread thread_;
};

// A window of this test on a thread of its own that does nothing but answer.
class IdleWindow {
public:
    IdleWindow() {
        thread_ = std::thread([this] {
            window_ = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
            threadId_ = GetCurrentThreadId();
            ready_ = true;
            MSG message;
            while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
            DestroyWindow(window_);
        });
        while (!ready_) Sleep(1);
    }
    ~IdleWindow() {
        PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
        thread_.join();
    }
    IdleWindow(const IdleWindow&) = delete;
    IdleWindow& operator=(const IdleWindow&) = delete;
    HWND hwnd() const { return window_; }

private:
    std::thread thread_;
    std::atomic<bool> ready_{false};
    HWND window_ = nullptr;
    DWORD threadId_ = 0;
};

// How zapito's main window answered while it was probed. A round trip is timed at the same time
// to an idle window of this test: zapito's slow answer while that one was slow as well was the
// loaded machine running everything late, and tells nothing of zapito.
class Responsiveness {
public:
    explicit Responsiveness(HWND zapito) : zapito_(zapito), idle_(idleWindow_.hwnd()) {}

    void stop() {
        zapito_.stop();
        idle_.stop();
    }
    // Round trips that were not the machine's delay.
    int judged(long long limitMs) { return static_cast<int>(zapito_.trips().size()) - excused(limitMs); }
    // zapito's round trips over the limit, or unanswered, while the idle window answered at once:
    // what zapito itself held up.
    std::string slowAnswers(long long limitMs) {
        std::ostringstream text;
        const std::vector<Trip> idle = idle_.trips();
        for (const Trip& trip : zapito_.trips())
            if (slow(trip, limitMs) && !machineSlow(trip, idle, limitMs))
                text << (trip.answered ? std::to_string(trip.ms()) + " ms" : std::string("no answer")) << "; ";
        return text.str();
    }

private:
    static bool slow(const Trip& trip, long long limitMs) { return !trip.answered || trip.ms() > limitMs; }
    // An idle window's round trip overlapping this one took half the limit: the machine stalled.
    static bool machineSlow(const Trip& trip, const std::vector<Trip>& idle, long long limitMs) {
        for (const Trip& other : idle)
            if (other.start < trip.end && other.end > trip.start && (!other.answered || other.ms() * 2 > limitMs))
                return true;
        return false;
    }
    int excused(long long limitMs) {
        const std::vector<Trip> idle = idle_.trips();
        int count = 0;
        for (const Trip& trip : zapito_.trips()) count += slow(trip, limitMs) && machineSlow(trip, idle, limitMs);
        return count;
    }

    IdleWindow idleWindow_;
    NullProbe zapito_;
    NullProbe idle_;
};

}  // namespace

class BusyJwCadTest : public ZapitoSession {};

TEST_F(BusyJwCadTest, WhileJwCadIsBusyZapitoAnswersShowsGroupNamesAndAfterwardsTheRightGroup) {
    constexpr DWORD kPauseMs = 4000;  // under the 5 s after which Windows calls a program hung
    constexpr long long kAnswerWithinMs = 300;
    ASSERT_NO_FATAL_FAILURE(startZapito({.hiderTimeMs = 600}));
    // The group bar captioned "レイヤグループ": the group comes from its pushed-in cell.
    ASSERT_NO_FATAL_FAILURE(
        startJw10StandIn({.scale = 100, .layerLayout = 161, .groupLayout = 161, .currentGroup = 5, .digitCaption = false}));
    HWND zapitoMain = topLevelWindow(zapito->id(), L"TfmMain");
    ASSERT_TRUE(zapitoMain);
    // The click below must not meet the logo's hiding.
    ASSERT_NO_FATAL_FAILURE(waitForTitleLogoToGo());
    // Every place now: nothing is asked of the stand-in while it is stopped.
    const POINT layer3 = jw10Place(kLayerBar, 3), layer7 = jw10Place(kLayerBar, 7), group9 = jw10Place(kGroupBar, 9);

    ASSERT_TRUE(hoverAndExpect(layer3, layerName(5, 3)));
    ASSERT_TRUE(waitUntil([&] { return !popupOnScreen(); }, 600 + 100 + 1000));

    // Jw_cad goes busy with the cursor resting on the layer cell.
    PostMessageW(standInWindow, kStandInPauseMessage, kPauseMs, 0);
    ASSERT_TRUE(waitUntil([&] { return !answersAtOnce(standInWindow, 50); }, 2000)) << "the stand-in did not stop";
    const DWORD pausedAt = GetTickCount();
    Responsiveness probe(zapitoMain);

    // A group cell's name comes as usual; the click on it reaches Jw_cad only after the pause.
    EXPECT_TRUE(hoverAndExpect(group9, groupName(9)));
    clickAt(group9);

    // Throughout the pause zapito's main window answers.
    ASSERT_TRUE(waitUntil([&] { return answersAtOnce(standInWindow, 50); }, kPauseMs + 2000));
    probe.stop();
    EXPECT_GE(GetTickCount() - pausedAt, kPauseMs - 1000) << "the stand-in was stopped for less than it was told";
    EXPECT_GT(probe.judged(kAnswerWithinMs), 20);
    EXPECT_EQ(probe.slowAnswers(kAnswerWithinMs), "") << "zapito's main window did not answer within "
                                                     << kAnswerWithinMs << " ms";

    // Jw_cad has taken the click, group 9 now pushed in: the next layer cell names its layer.
    EXPECT_TRUE(hoverAndExpect(layer7, layerName(9, 7)));
}

// Each question is answered in time, but all of a poll's questions share 20 ms: the read stops
// unfinished, and zapito stays free.
TEST_F(BusyJwCadTest, AJwCadAnsweringEvery15MsLeavesZapitoAnsweringAndNamesNoWrongLayer) {
    constexpr DWORD kSlowMs = 4000;
    constexpr long long kAnswerWithinMs = 60;
    ASSERT_NO_FATAL_FAILURE(startZapito({.hiderTimeMs = 600}));
    ASSERT_NO_FATAL_FAILURE(
        startJw10StandIn({.scale = 100, .layerLayout = 161, .groupLayout = 161, .currentGroup = 5, .digitCaption = false}));
    HWND zapitoMain = topLevelWindow(zapito->id(), L"TfmMain");
    ASSERT_TRUE(zapitoMain);
    ASSERT_NO_FATAL_FAILURE(waitForTitleLogoToGo());
    const POINT layer3 = jw10Place(kLayerBar, 3), layer7 = jw10Place(kLayerBar, 7), layer9 = jw10Place(kLayerBar, 9);

    ASSERT_TRUE(hoverAndExpect(layer3, layerName(5, 3)));
    ASSERT_TRUE(waitUntil([&] { return !popupOnScreen(); }, 600 + 100 + 1000));

    PostMessageW(standInWindow, kStandInSlowMessage, kSlowMs, 0);
    ASSERT_TRUE(waitUntil([&] { return GetPropW(standInWindow, kStandInSlowProperty) != nullptr; }, 2000))
        << "the stand-in did not slow down";
    Responsiveness probe(zapitoMain);

    // Another layer cell meanwhile: its popup may name group 5's layer, or nothing while the
    // group is unknown, never another size of name.
    SetCursorPos(layer7.x, layer7.y);
    const RECT right = expectedPopupRect(layer7, expectedPopupSize(layerName(5, 7), settings.fontSize));
    std::vector<RECT> wrong;
    bool stillSlow = true;
    waitUntil(
        [&] {
            stillSlow = GetPropW(standInWindow, kStandInSlowProperty) != nullptr;
            const auto view = viewPopup(zapito->id());
            if (stillSlow && view && showsOnScreen(*view) && !EqualRect(&view->rect, &right)) wrong.push_back(view->rect);
            return !stillSlow;
        },
        kSlowMs + 2000);
    probe.stop();
    EXPECT_FALSE(stillSlow) << "the stand-in stayed slow";
    EXPECT_TRUE(wrong.empty()) << "a popup other than group 5's layer 7 showed";
    EXPECT_GT(probe.judged(kAnswerWithinMs), 20);
    EXPECT_EQ(probe.slowAnswers(kAnswerWithinMs), "") << "zapito's main window did not answer within "
                                                     << kAnswerWithinMs << " ms";

    // Jw_cad answers at once again: the read finishes and a cell names its layer (another cell:
    // layer 7's popup may have come and gone).
    EXPECT_TRUE(hoverAndExpect(layer9, layerName(5, 9)));
}
