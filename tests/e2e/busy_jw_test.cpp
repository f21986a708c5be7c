// zapito.exe while the Jw_cad stand-in is busy: its user-interface thread stopped for seconds,
// as Jw_cad's is while it redraws a large drawing or prints, or looking at its messages only
// every 15 ms.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <optional>
#include <utility>
#include <chrono>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include "standin/standin_control.h"
#include "win32/system/cp932.h"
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

class BusyJwCadTest : public ZapitoSession {
protected:
    // zapito, and the stand-in as Jw_cad 10 with group 5 current and its group bar captioned
    // "レイヤグループ": the group comes from its pushed-in cell, asked of the stand-in.
    void startBoth(const std::wstring& controlFile = L"") {
        ASSERT_NO_FATAL_FAILURE(startZapito({.hiderTimeMs = 600}));
        ASSERT_NO_FATAL_FAILURE(startJw10StandIn({.scale = 100, .layerLayout = 161, .groupLayout = 161,
                                                  .currentGroup = 5, .digitCaption = false, .controlFile = controlFile}));
        zapitoMain = topLevelWindow(zapito->id(), L"TfmMain");
        ASSERT_TRUE(zapitoMain);
        // The clicks below must not meet the logo's hiding.
        ASSERT_NO_FATAL_FAILURE(waitForTitleLogoToGo());
    }
    // The ms from `since` until the popup shows `text`; nothing when it does not within `withinMs`.
    std::optional<DWORD> msUntilPopup(const std::wstring& text, DWORD since, DWORD withinMs) {
        std::optional<DWORD> at;
        waitUntil(
            [&] {
                const auto view = viewPopup(zapito->id());
                if (view && showsOnScreen(*view) && view->title == text) at = GetTickCount() - since;
                return at.has_value();
            },
            withinMs);
        return at;
    }
    // Clicks the group cell, then goes straight on to the layer cell, as a hand does: the ms from
    // the click to the popup naming that layer of the new group.
    std::optional<DWORD> clickGroupThenLayer(int group, int layer, DWORD withinMs) {
        const POINT groupCell = jw10Place(kGroupBar, group), layerCell = jw10Place(kLayerBar, layer);
        SetCursorPos(groupCell.x, groupCell.y);
        Sleep(60);
        const DWORD clicked = GetTickCount();
        clickAt(groupCell);
        Sleep(20);
        SetCursorPos(layerCell.x, layerCell.y);
        return msUntilPopup(layerName(group, layer), clicked, withinMs);
    }

    HWND zapitoMain = nullptr;
};

TEST_F(BusyJwCadTest, WhileJwCadIsHungZapitoAnswersAsksOneReadAndNamesTheRightGroupAfterwards) {
    constexpr DWORD kPauseMs = 4500;  // under the 5 s after which Windows calls a program hung
    constexpr long long kAnswerWithinMs = 60;
    ASSERT_NO_FATAL_FAILURE(startBoth());
    const POINT layer3 = jw10Place(kLayerBar, 3), group9 = jw10Place(kGroupBar, 9);
    ASSERT_TRUE(hoverAndExpect(layer3, layerName(5, 3)));
    ASSERT_TRUE(waitUntil([&] { return !popupOnScreen(); }, 600 + 100 + 1000));

    // Jw_cad stops with the cursor resting on the layer cell.
    PostMessageW(standInWindow, kStandInPauseMessage, kPauseMs, 0);
    ASSERT_TRUE(waitUntil([&] { return !answersAtOnce(standInWindow, 50); }, 2000)) << "the stand-in did not stop";
    const DWORD pausedAt = GetTickCount();
    Responsiveness probe(zapitoMain);

    // Group cells name themselves without a question; layer cells come and go meanwhile.
    EXPECT_TRUE(hoverAndExpect(group9, groupName(9)));
    for (int layer : {7, 9, 2, 4}) {
        const POINT at = jw10Place(kLayerBar, layer);
        SetCursorPos(at.x, at.y);
        pumpFor(400);
    }
    // Just before the stand-in goes on, zapito's thread is held still, so that what the stand-in
    // finds queued is what was sent during the pause, not the read its answers start at once.
    while (GetTickCount() - pausedAt < kPauseMs - 500) pumpFor(10);
    probe.stop();
    const DWORD zapitoThreadId = GetWindowThreadProcessId(zapitoMain, nullptr);
    HANDLE zapitoThread = OpenThread(THREAD_SUSPEND_RESUME, FALSE, zapitoThreadId);
    ASSERT_TRUE(zapitoThread);
    ASSERT_NE(SuspendThread(zapitoThread), static_cast<DWORD>(-1));
    const bool resumed = waitUntil([&] { return GetPropW(standInWindow, kStandInPauseQuestionsProperty) != nullptr; },
                                   kPauseMs + 2000);
    ResumeThread(zapitoThread);
    CloseHandle(zapitoThread);
    ASSERT_TRUE(resumed) << "the stand-in did not go on";
    const DWORD resumedAt = GetTickCount();
    EXPECT_GE(resumedAt - pausedAt, kPauseMs - 1000) << "the stand-in was stopped for less than it was told";

    // The cursor rests on layer cell 4 all the while: its name comes soon after the pause.
    const std::optional<DWORD> after = msUntilPopup(layerName(5, 4), resumedAt, 1000);
    EXPECT_TRUE(after) << "no popup naming group 5's layer 4 within 1 s of the pause";
    const auto queued = reinterpret_cast<INT_PTR>(GetPropW(standInWindow, kStandInPauseQuestionsProperty)) - 1;
    EXPECT_GE(queued, 1) << "zapito asked nothing while the stand-in was stopped";
    EXPECT_LE(queued, 16) << "more than one read's questions queued in a stopped Jw_cad";
    EXPECT_GT(probe.judged(kAnswerWithinMs), 20);
    EXPECT_EQ(probe.slowAnswers(kAnswerWithinMs), "") << "zapito's main window did not answer within "
                                                     << kAnswerWithinMs << " ms";
    RecordProperty("name_after_pause_ms", after ? static_cast<int>(*after) : -1);
    std::printf("questions queued during the pause: %d; layer name %d ms after it\n", static_cast<int>(queued),
                after ? static_cast<int>(*after) : -1);
}

// Each answer takes up to 15 ms, and all 16 questions are handled at one look at the queue.
TEST_F(BusyJwCadTest, AJwCadAnsweringEvery15MsLeavesZapitoAnsweringAndNamesTheClickedGroupsLayer) {
    constexpr DWORD kSlowMs = 6000;
    constexpr long long kAnswerWithinMs = 60;
    constexpr DWORD kNameWithinMs = 500;
    ASSERT_NO_FATAL_FAILURE(startBoth());
    ASSERT_TRUE(hoverAndExpect(jw10Place(kLayerBar, 3), layerName(5, 3)));
    // The hand over the drawing first, long enough for zapito to settle on a source of moves
    // that hears them (under Wine the low-level hook).
    const POINT away = awayFromButtons();
    for (int step = 0; step < 40; ++step) {
        SetCursorPos(away.x + step * 3, away.y + (step % 5));
        pumpFor(20);
    }
    // Quiet: a group clicked, then a layer cell.
    std::vector<DWORD> quiet;
    for (const auto& [group, layer] : {std::pair{9, 7}, std::pair{3, 10}, std::pair{13, 2}}) {
        const std::optional<DWORD> ms = clickGroupThenLayer(group, layer, kNameWithinMs);
        ASSERT_TRUE(ms) << "quiet: no popup naming group " << group << "'s layer " << layer;
        quiet.push_back(*ms);
    }

    PostMessageW(standInWindow, kStandInSlowMessage, kSlowMs, 0);
    ASSERT_TRUE(waitUntil([&] { return GetPropW(standInWindow, kStandInSlowProperty) != nullptr; }, 2000))
        << "the stand-in did not slow down";
    Responsiveness probe(zapitoMain);
    std::vector<DWORD> slow;
    for (const auto& [group, layer] : {std::pair{2, 4}, std::pair{11, 8}, std::pair{6, 1}}) {
        const std::optional<DWORD> ms = clickGroupThenLayer(group, layer, kNameWithinMs);
        EXPECT_TRUE(ms) << "15 ms answers: no popup naming group " << group << "'s layer " << layer << " within "
                        << kNameWithinMs << " ms of the click";
        if (ms) slow.push_back(*ms);
    }
    // Another layer cell, no click: within 500 ms as well.
    const POINT layer12 = jw10Place(kLayerBar, 12);
    const DWORD moved = GetTickCount();
    SetCursorPos(layer12.x, layer12.y);
    EXPECT_TRUE(msUntilPopup(layerName(6, 12), moved, kNameWithinMs));
    const bool stillSlow = GetPropW(standInWindow, kStandInSlowProperty) != nullptr;
    probe.stop();
    EXPECT_TRUE(stillSlow) << "the stand-in's slow time ran out before the end: the figures are not all slow ones";
    EXPECT_GT(probe.judged(kAnswerWithinMs), 20);
    EXPECT_EQ(probe.slowAnswers(kAnswerWithinMs), "") << "zapito's main window did not answer within "
                                                     << kAnswerWithinMs << " ms";
    std::ostringstream figures;
    figures << "group click to the right layer name, ms: quiet";
    for (const DWORD ms : quiet) figures << " " << ms;
    figures << "; 15 ms answers";
    for (const DWORD ms : slow) figures << " " << ms;
    std::printf("%s\n", figures.str().c_str());
}

// The group changed another way than on the group bar (a key, a command): the stand-in's control
// file makes it current and draws it while the cursor rests on a layer cell.
TEST_F(BusyJwCadTest, AGroupChangedWhileTheCursorRestsNeverShowsTheOldGroupsLayerOnceDrawn) {
    const std::wstring control = L"group.txt";
    ASSERT_NO_FATAL_FAILURE(startBoth(control));
    int current = 5;
    const int order[] = {9, 2, 14, 0, 7, 12};
    for (std::size_t round = 0; round < std::size(order); ++round) {
        const int next = order[round];
        // Resting on a layer cell whose popup has come and gone, or moving on right after.
        const bool moveOn = round % 2 == 1;
        const int restLayer = static_cast<int>(round % 16), moveLayer = static_cast<int>((round + 5) % 16);
        SCOPED_TRACE(testing::Message() << "group " << current << " to " << next << (moveOn ? ", moving on" : ", resting"));
        ASSERT_TRUE(hoverAndExpect(jw10Place(kLayerBar, restLayer), layerName(current, restLayer)));
        ASSERT_TRUE(waitUntil([&] { return !popupOnScreen(); }, 600 + 100 + 1000));
        pumpFor(static_cast<DWORD>(37 * round % 250));  // another moment of the poll's cycle each round

        folder.writeFile(control, std::string(1, "0123456789ABCDEF"[next]));
        const auto drawn = [&] {
            return GetPropW(standInWindow, kStandInDrawnGroupProperty) == reinterpret_cast<HANDLE>(static_cast<INT_PTR>(next + 1));
        };
        ASSERT_TRUE(waitUntil(drawn, 2000)) << "the stand-in did not take the control file";
        const int layer = moveOn ? moveLayer : restLayer;
        if (moveOn) {
            const POINT at = jw10Place(kLayerBar, layer);
            SetCursorPos(at.x, at.y);
        }
        // From here on every popup names the new group's layer.
        std::vector<std::wstring> wrong;
        bool right = false;
        waitUntil(
            [&] {
                const auto view = viewPopup(zapito->id());
                if (view && showsOnScreen(*view)) {
                    if (view->title == layerName(next, layer))
                        right = true;
                    else
                        wrong.push_back(view->title);
                }
                return false;
            },
            700);
        EXPECT_TRUE(wrong.empty()) << wrong.size() << " looks at the popup saw another name, the first \""
                                   << (wrong.empty() ? std::string() : wideToCp932(wrong.front())) << "\"";
        EXPECT_TRUE(right) << "no popup naming group " << next << "'s layer " << layer;
        current = next;
    }
}
