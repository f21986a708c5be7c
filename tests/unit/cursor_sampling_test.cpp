// The hover as the program runs it, on the fake clock: the 250 ms poll, the cursor samples the
// sampling rate asks for, the popup's tick and its worker, each at its own time, as the main
// window and the popup window drive them.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "core/debug_log.h"
#include "core/services.h"
#include "core/shared_state.h"
#include "layers/layer_names.h"
#include "popup/popup_form.h"
#include "popup_fakes.h"
#include "support/fake_platform.h"
#include "support/jw10_cells.h"
#include "tracking/cursor_sample.h"
#include "tracking/detection.h"
#include "tracking/fake_window_system.h"
#include "tracking/sampling_rate.h"

namespace {

constexpr std::uint32_t kJw = 10, kOther = 20;
constexpr Rect kLayerBar{100, 50, 520, 76};  // one row of 16
constexpr Point kAway{500, 600};
constexpr Point kBesideBar{171, 90};  // below the layer bar, inside the near margin

Point layerCell(int index) { return {kLayerBar.left + 5 + 19 * index + 9, kLayerBar.top + 13}; }
Point groupCell(int index) { return {560 + 5 + 19 * index + 9, 50 + 13}; }
Point centre(Rect r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

class CursorSamplingTest : public CoreTest {
protected:
    CursorSamplingTest() {
        services().windows = &windows;
        services().tickClock = &time;
        jwMain = windows.addWindow(0, "TJwMain", "jw_win", Rect{0, 0, 1000, 800}, kJw);
        layerBar = windows.addWindow(jwMain, "ToolbarWindow32", "レイヤ", kLayerBar, kJw);
        groupBar = windows.addWindow(jwMain, "ToolbarWindow32", "0", Rect{560, 50, 980, 76}, kJw);
        other = windows.addWindow(0, "Notepad", "メモ帳", Rect{0, 0, 500, 400}, kOther);
        windows.setProcessPath(kJw, "C:\\jww\\Jw_win.exe");
        windows.setProcessPath(kOther, "C:\\Windows\\notepad.exe");
        windows.setForegroundWindow(jwMain);
        windows.setCursorPos(kAway);
        CM::intScreenWidth = 1280;
        CM::intScreenHeight = 1024;
        CM::intPopupHiderTime = 1000;
        CM::blPopFadeOut = false;  // the fade's own sleeps would move the clock under the loop
        time.now = 1000;
        nextPoll = time.now;
        nextWorker = time.now;
    }

    // Runs every timer that comes due up to `end`, millisecond by millisecond.
    void runUntil(std::uint32_t end) {
        for (; time.now <= end; ++time.now) {
            if (time.now == nextPoll) {
                nextPoll += 250;
                poll();
            }
            if (nextSample && time.now == *nextSample) {
                nextSample = *nextSample + SamplingRate::kFastMs;
                ++samples;
                const CursorSample sample = fcSampleCursor(jwWindow);
                if (sample == CursorSample::otherCell) {
                    ++samplePolls;
                    poll(PollOrigin::sample);
                }
                else
                    afterLook(sample == CursorSample::sameCell);
            }
            if (nextTick && time.now == *nextTick) {
                form.trShowTimerTimer();
                scheduleTick();
            }
            if (time.now == nextWorker) {
                nextWorker += 100;
                if (form.countdown().isArmed()) form.worker().fcHideTimer();
                for (; applied < sink.posted().size(); ++applied) form.applyRequest(sink.posted()[applied].request);
            }
            noteVisibility();
        }
        time.now = end;
    }

    void poll(PollOrigin origin = PollOrigin::timer) {
        if (origin == PollOrigin::timer) ++polls;
        const bool jwInFront = trLosShowFlagTimerTimer(nullptr, origin);
        jwWindow = jwInFront ? CM::hwndJw : 0;
        afterLook(jwInFront);
    }

    // What the main window does after a poll or a sample.
    void afterLook(bool jwInFront) {
        if (jwInFront) {
            form.fcCursorSampled();
            if (!tickScheduled || form.waiting()) scheduleTick();
        }
        const bool fast = rate.fast({jwInFront, CM::ptCursor, jwInFront && fcNearToolbars(CM::ptCursor),
                                     jwInFront && (form.waiting() || form.popupOnScreen())});
        if (fast && !nextSample) nextSample = time.now + SamplingRate::kFastMs;
        if (!fast) nextSample.reset();
    }

    // What the popup window does with the tick's timer.
    void scheduleTick() {
        const auto next = form.nextTickMs();
        nextTick = next ? std::optional<std::uint32_t>(time.now + *next) : std::nullopt;
        tickScheduled = next.has_value();
    }

    void noteVisibility() {
        for (; seen < surface.log.size(); ++seen) {
            if (surface.log[seen].rfind("text 3,4 ", 0) == 0) drawn = surface.log[seen].substr(9);
            if (surface.log[seen] == "show") {
                shownAt.push_back(time.now);
                shownTexts.push_back(drawn);
            }
            if (surface.log[seen] == "hide") hiddenAt.push_back(time.now);
        }
    }

    void moveCursor(Point to) {
        windows.setCursorPos(to);
        movedAt = time.now;
    }

    // The cursor drifts along below the layer bar, a pixel every 10 ms, as a hand comes closer.
    void driftBesideBar(std::uint32_t ms) {
        const std::uint32_t end = time.now + ms;
        for (int x = kBesideBar.x; time.now < end; ++x) {
            moveCursor({x, kBesideBar.y});
            runUntil(std::min(end, time.now + 10));
        }
    }

    FakeWindowSystem windows;
    WindowHandle jwMain = 0, layerBar = 0, groupBar = 0, other = 0;
    FakeTime time;
    RecordingSink sink{time};
    RecordingSurface surface;
    TfmShow form{surface, time, time, time, sink, fcIsJwActive};
    SamplingRate rate;

    std::uint32_t nextPoll = 0, nextWorker = 0;
    std::optional<std::uint32_t> nextSample, nextTick;
    bool tickScheduled = false;
    WindowHandle jwWindow = 0;
    std::size_t applied = 0, seen = 0;
    int polls = 0, samples = 0, samplePolls = 0;
    std::vector<std::uint32_t> shownAt, hiddenAt;
    std::string drawn;
    std::vector<std::string> shownTexts;
    std::uint32_t movedAt = 0;
};

}  // namespace

TEST_F(CursorSamplingTest, FromACursorMovingBesideTheBarAPopupComesWithinASampleOfTheDelayAtAnyMomentOfThePoll) {
    for (int delay : {0, 400}) {
        CM::intPopupDelayTime = delay;
        // Every phase of the poll's cycle, in steps of 7 ms.
        for (std::uint32_t phase = 0; phase < 250; phase += 7) {
            SCOPED_TRACE(testing::Message() << "delay " << delay << ", " << phase << " ms into the cycle");
            driftBesideBar(600 + phase);
            const std::size_t before = shownAt.size();
            const int cell = static_cast<int>(phase / 7 % 16);
            moveCursor(layerCell(cell));
            runUntil(time.now + 600);
            ASSERT_EQ(shownAt.size(), before + 1) << "one popup for the hover";
            const std::uint32_t latency = shownAt.back() - movedAt;
            EXPECT_GE(latency, static_cast<std::uint32_t>(delay));
            EXPECT_LE(latency, delay + SamplingRate::kFastMs);
            EXPECT_EQ(shownTexts.back(), fcstrL(0, cell + 1));
            runUntil(time.now + 1200);  // the popup goes
        }
    }
}

TEST_F(CursorSamplingTest, ACursorParkedOnACellCostsOnlyThePollOnceItsPopupHasGoneUntilItMoves) {
    moveCursor(kBesideBar);
    runUntil(time.now + 600);
    moveCursor(layerCell(3));
    runUntil(time.now + 500);
    ASSERT_EQ(shownAt.size(), 1u);
    EXPECT_GT(samples, 0) << "sampled while the popup is up";

    runUntil(shownAt.back() + 1300);
    ASSERT_EQ(hiddenAt.size(), 1u) << "the display time is unchanged";
    EXPECT_GE(hiddenAt.back() - shownAt.back(), 1000u);
    const int samplesParked = samples, pollsParked = polls;
    runUntil(time.now + 3000);
    EXPECT_EQ(samples, samplesParked) << "the slow rate after the popup has gone";
    EXPECT_EQ(polls - pollsParked, 12);
    EXPECT_EQ(shownAt.size(), 1u) << "the same cell does not show again";

    // A move within the cell wakes the samples until the next look finds it parked again.
    moveCursor({layerCell(3).x + 2, layerCell(3).y});
    runUntil(time.now + 300);
    EXPECT_GT(samples, samplesParked);
    const int samplesAfterMove = samples;
    runUntil(time.now + 1000);
    EXPECT_EQ(samples, samplesAfterMove);

    // A move to another cell is seen by the next poll, which shows the name at once.
    moveCursor(layerCell(9));
    runUntil(time.now + 300);
    ASSERT_EQ(shownAt.size(), 2u);
    EXPECT_LE(shownAt.back() - movedAt, 250u);
    EXPECT_EQ(shownTexts.back(), fcstrL(0, 10));
}

TEST_F(CursorSamplingTest, NoSamplesAwayFromTheBarsOrWithAnotherProgramInFront) {
    runUntil(time.now + 2000);
    EXPECT_EQ(samples, 0) << "the cursor away from the bars";
    EXPECT_EQ(polls, 9);

    moveCursor(kBesideBar);
    runUntil(time.now + 300);
    ASSERT_GT(samples, 0) << "next to a bar";

    // Another program comes to the front: the next sample sees it and the samples stop; a
    // cursor on a cell then shows nothing.
    windows.setForegroundWindow(other);
    runUntil(time.now + 30);
    const int samplesWithOtherInFront = samples;
    moveCursor(layerCell(5));
    runUntil(time.now + 1500);
    EXPECT_EQ(samples, samplesWithOtherInFront);
    EXPECT_TRUE(shownAt.empty());

    // Back in front: the next poll finds the cell and shows it.
    windows.setForegroundWindow(jwMain);
    movedAt = time.now;
    runUntil(time.now + 300);
    ASSERT_EQ(shownAt.size(), 1u);
    EXPECT_LE(shownAt.back() - movedAt, 250u);
}

TEST_F(CursorSamplingTest, ANameIsShownFromTheBarsAsAPollReadsThemNotFromWhatASampleAssumed) {
    driftBesideBar(600);
    moveCursor(groupCell(5));
    runUntil(time.now + 100);
    ASSERT_EQ(shownTexts.size(), 1u);
    EXPECT_EQ(shownTexts.back(), fcstrL(5, 0));
    // A click makes group 5 current; the cursor goes on to a layer cell before the next poll.
    windows.setWindowText(groupBar, "5");
    moveCursor(layerCell(6));
    runUntil(time.now + 100);
    ASSERT_EQ(shownTexts.size(), 2u);
    EXPECT_EQ(shownTexts.back(), fcstrL(5, 7)) << "the layer's name in the group now current";
    EXPECT_LE(shownAt.back() - movedAt, SamplingRate::kFastMs);
}

TEST_F(CursorSamplingTest, ParkedOnACellOnAllInAGapOrBesideABarTheSamplesStopUntilAPollSeesAMove) {
    // Jw_cad 10's cells in the layer bar, on the fixed grid's places, with "ALL" after them.
    const Jw10Cells cells = addJw10Cells(windows, layerBar, {kLayerBar.left + 5, kLayerBar.top + 2}, kJw);
    struct Place {
        const char* name;
        Point at;
    };
    const Place places[] = {
        {"a cell", layerCell(3)},
        {"ALL", centre(cells.allButton)},
        {"the bar's margin, left of cell 0", {kLayerBar.left + 2, kLayerBar.top + 13}},
        {"beside the bar", kBesideBar},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        moveCursor(place.at);
        runUntil(time.now + 2500);  // a cell's popup comes and goes meanwhile
        const int samplesParked = samples, pollsParked = polls;
        runUntil(time.now + 3000);
        EXPECT_EQ(samples, samplesParked) << "no samples while the cursor rests";
        EXPECT_EQ(polls - pollsParked, 12);

        // A pixel's move: the next poll sees it, and the samples run until two of them find the
        // cursor resting again.
        moveCursor({place.at.x + 1, place.at.y});
        runUntil(time.now + 1000);
        EXPECT_GE(samples - samplesParked, 1);
        EXPECT_LE(samples - samplesParked, 2);
    }
    EXPECT_EQ(shownTexts, std::vector<std::string>{fcstrL(0, 4)}) << "only the cell shows a name";
}

TEST_F(CursorSamplingTest, AGroupCellThatNeverAnswersCostsOneTimeoutPerPollAndNonePerSample) {
    addJw10Cells(windows, layerBar, {kLayerBar.left + 5, kLayerBar.top + 2}, kJw);
    const Jw10Cells group = addJw10Cells(windows, groupBar, {565, 52}, kJw);
    windows.setWindowText(groupBar, "レイヤグループ");
    windows.setButtonPushed(group.cells[3], true);
    // Jw_cad answers for cells 0 to 4, then is busy.
    windows.setButtonAnswers(group.cells[5], false);

    // The cursor sweeps the group bar, a pixel every 10 ms: samples run, and those that find
    // another cell run a poll at once.
    moveCursor(groupCell(0));
    runUntil(time.now + 10);
    const int pollsBefore = polls, asked = windows.buttonStateQueries(), unanswered = windows.unansweredQueries();
    for (int x = groupCell(0).x; x <= groupCell(15).x; ++x) {
        moveCursor({x, groupCell(0).y});
        runUntil(time.now + 10);
    }
    const int sweepPolls = polls - pollsBefore;
    ASSERT_GT(sweepPolls, 10);
    EXPECT_GT(samples, 4 * sweepPolls);
    EXPECT_GT(samplePolls, 10) << "samples found other cells";
    EXPECT_EQ(windows.unansweredQueries() - unanswered, sweepPolls) << "one timeout per timer poll";
    EXPECT_EQ(windows.buttonStateQueries() - asked, 6 * sweepPolls) << "nothing asked after the silent cell";
    // The group cells show their names as usual.
    ASSERT_FALSE(shownTexts.empty());
    EXPECT_EQ(shownTexts.back(), fcstrL(15, 0));

    // On a layer cell: no name without the group, and the log says why once.
    const std::size_t shown = shownTexts.size();
    moveCursor(layerCell(6));
    runUntil(time.now + 1000);
    EXPECT_EQ(shownTexts.size(), shown) << "no layer's name without the group";
    int logged = 0;
    for (const std::string& line : debugLogRing())
        if (line.find("グループボタンが応答しません") != std::string::npos) ++logged;
    EXPECT_EQ(logged, 1);

    // Jw_cad answers again: the next poll near the bars reads group 3.
    windows.setButtonAnswers(group.cells[5], true);
    runUntil(time.now + 300);
    ASSERT_EQ(shownTexts.size(), shown + 1);
    EXPECT_EQ(shownTexts.back(), fcstrL(3, 7));
}
