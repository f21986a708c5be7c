// The cursor watch as the main window drives it, on the fake clock: the 250 ms poll, the move
// events of whichever source the watch installed (when that source hears them), the samples it
// asks for, and after each look the popup form with its tick's timer as it asks, and its worker.
#include "tracking/cursor_watch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/debug_log.h"
#include "core/services.h"
#include "core/shared_state.h"
#include "layers/layer_names.h"
#include "popup/popup_form.h"
#include "popup_fakes.h"
#include "support/fake_platform.h"
#include "support/fake_window_system.h"
#include "support/jw10_cells.h"
#include "tracking/detection.h"

namespace {

constexpr std::uint32_t kJw = 10, kOther = 20;
constexpr Rect kLayerBar{100, 50, 520, 76};  // one row of 16
constexpr Rect kGroupBar{560, 50, 980, 76};
constexpr Point kDrawingArea{500, 600};
constexpr Point kBesideBar{171, 90};    // below the layer bar, inside its 24 px band
constexpr Point kOverOtherProgram{1100, 300};

Point layerCell(int index) { return {kLayerBar.left + 5 + 19 * index + 9, kLayerBar.top + 13}; }
Point groupCell(int index) { return {kGroupBar.left + 5 + 19 * index + 9, kGroupBar.top + 13}; }
Point below(Point p, int by) { return {p.x, p.y + by}; }

// Which sources the system makes heard; records what the watch asks of the platform, and passes
// on the moves it hears as the platform does: only those the bands let through.
class FakeSources final : public CursorSourceControl {
public:
    void useEvents(std::optional<CursorSource> source) override {
        installed = source;
        installs.push_back(source);
    }
    void runSamples(bool on) override {
        samples = on;
        if (on) ++samplesStarted;
    }
    void publishBands(const BarBands& published) override { bands.publish(published); }
    std::uint32_t movesHeard() const override { return heard; }
    bool hears(CursorSource source) const {
        return source == CursorSource::winEvent ? winEventHeard : mouseHookHeard;
    }
    // A move the system makes: whether the installed source passes it on to the watch.
    bool passesOn(Point at) {
        if (!installed || !hears(*installed)) return false;
        ++heard;
        return crossing.passes(bands, at);
    }

    bool winEventHeard = true, mouseHookHeard = true;
    std::optional<CursorSource> installed;
    std::vector<std::optional<CursorSource>> installs;
    bool samples = false;
    int samplesStarted = 0;
    std::uint32_t heard = 0;
    PublishedBands bands;
    BandCrossing crossing;
};

class CursorWatchTest : public CoreTest {
protected:
    CursorWatchTest() {
        services().windows = &windows;
        services().tickClock = &time;
        jwMain = windows.addWindow(0, "TJwMain", "jw_win", Rect{0, 0, 1000, 800}, kJw);
        layerBar = windows.addWindow(jwMain, "ToolbarWindow32", "レイヤ", kLayerBar, kJw);
        groupBar = windows.addWindow(jwMain, "ToolbarWindow32", "0", kGroupBar, kJw);
        other = windows.addWindow(0, "Notepad", "メモ帳", Rect{1000, 0, 1280, 800}, kOther);
        windows.setProcessPath(kJw, "C:\\jww\\Jw_win.exe");
        windows.setProcessPath(kOther, "C:\\Windows\\notepad.exe");
        windows.setForegroundWindow(jwMain);
        windows.setCursorPos(kDrawingArea);
        CM::intScreenWidth = 1280;
        CM::intScreenHeight = 1024;
        CM::intPopupHiderTime = 1000;
        CM::intPopupDelayTime = 0;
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
                ++polls;
                afterLook(watch.poll());
            }
            if (sources.samples && nextSample && time.now >= *nextSample) {
                ++samples;
                if (const auto jwInFront = watch.sample()) afterLook(*jwInFront);
            }
            if (sources.samples) {
                if (!nextSample || time.now >= *nextSample) nextSample = time.now + CursorWatch::kSampleMs;
            } else {
                nextSample.reset();
            }
            if (nextTick && time.now == *nextTick) setTickTimer(form.tickTimerFired());
            if (time.now == nextWorker) {
                nextWorker += 100;
                if (form.countdown().isArmed()) form.worker().fcHideTimer();
                for (; applied < sink.posted().size(); ++applied) form.applyRequest(sink.posted()[applied].request);
            }
            noteVisibility();
        }
        time.now = end;
    }

    // What the main window and the popup window do after a look.
    void afterLook(bool jwInFront) {
        if (!jwInFront) return;
        if (const auto timer = form.lookFoundJwCad()) setTickTimer(*timer);
    }
    void setTickTimer(const TfmShow::TickTimer& timer) {
        nextTick = timer.inMs ? std::optional<std::uint32_t>(time.now + *timer.inMs) : std::nullopt;
    }

    void noteVisibility() {
        for (; seen < surface.log.size(); ++seen) {
            if (surface.log[seen].rfind("text 3,4 ", 0) == 0) drawn = surface.log[seen].substr(9);
            if (surface.log[seen] == "show") {
                shownAt.push_back(time.now);
                shownTexts.push_back(drawn);
            }
        }
    }

    // The cursor moves; the installed source, if the system makes it heard, tells the watch.
    void moveCursor(Point to) {
        windows.setCursorPos(to);
        movedAt = time.now;
        shownBeforeMove = shownAt.size();
        if (sources.passesOn(to)) {
            ++events;
            if (const auto jwInFront = watch.moveEvent(*sources.installed, to)) afterLook(*jwInFront);
        }
        noteVisibility();
    }

    // Another window comes to the front; the platform tells the watch at once.
    void bringToFront(WindowHandle window) {
        windows.setForegroundWindow(window);
        afterLook(watch.foregroundChanged());
        noteVisibility();
    }

    // A hand moving over the drawing, a few pixels every 20 ms, long enough for the watch to
    // settle on a source that hears it.
    void wanderOverTheDrawing(std::uint32_t ms) {
        const std::uint32_t end = time.now + ms;
        for (int x = kDrawingArea.x; time.now < end; x += 3) {
            moveCursor({x, kDrawingArea.y});
            runUntil(std::min(end, time.now + 20));
        }
    }

    // Moves along a straight path from the cursor's place to `to` in `ms`, a step every 10 ms.
    void glide(Point to, std::uint32_t ms) {
        const Point from = windows.cursorPos();
        const int steps = static_cast<int>(ms / 10);
        for (int i = 1; i <= steps; ++i) {
            moveCursor({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
            runUntil(time.now + 10);
        }
    }

    // Time from the last move until the popup showing `text`; nothing when no popup or more than
    // one came within 600 ms of it, or another text.
    std::optional<std::uint32_t> latencyTo(const std::string& text) {
        runUntil(time.now + 600);
        if (shownAt.size() != shownBeforeMove + 1 || shownTexts.back() != text) return std::nullopt;
        return shownAt.back() - movedAt;
    }

    FakeWindowSystem windows;
    WindowHandle jwMain = 0, layerBar = 0, groupBar = 0, other = 0;
    FakeTime time;
    RecordingSink sink{time};
    RecordingSurface surface;
    TfmShow form{surface, time, time, time, sink, fcIsJwActive};
    FakeSources sources;
    CursorWatch watch{sources, nullptr};

    std::uint32_t nextPoll = 0, nextWorker = 0;
    std::optional<std::uint32_t> nextSample, nextTick;
    std::size_t applied = 0, seen = 0;
    int polls = 0, samples = 0, events = 0;
    std::vector<std::uint32_t> shownAt;
    std::string drawn;
    std::vector<std::string> shownTexts;
    std::uint32_t movedAt = 0;
    std::size_t shownBeforeMove = 0;
};

struct SourceCase {
    const char* name;
    bool winEventHeard, mouseHookHeard;
    CursorSource settlesOn;
};
const SourceCase kSourceCases[] = {
    {"the WinEvent hook heard", true, true, CursorSource::winEvent},
    {"only the low-level hook heard (Wine)", false, true, CursorSource::mouseHook},
    {"no hook heard", false, false, CursorSource::samples},
};

}  // namespace

TEST_F(CursorWatchTest, FromRestThePopupComesAsTheSourceInUseAllowsAndAnEventSourceNeedsNoSamples) {
    for (const SourceCase& c : kSourceCases) {
        SCOPED_TRACE(c.name);
        forgetToolbarWalk();
        sources.winEventHeard = c.winEventHeard;
        sources.mouseHookHeard = c.mouseHookHeard;
        // A change of desktop: the first source is tried again.
        watch.restart();
        windows.setForegroundWindow(other);
        runUntil(time.now + 300);
        EXPECT_EQ(sources.installed, std::nullopt) << "nothing installed while Jw_cad is not in front";
        windows.setForegroundWindow(jwMain);
        runUntil(time.now + 300);
        EXPECT_EQ(watch.source(), CursorSource::winEvent);
        wanderOverTheDrawing(1500);
        ASSERT_EQ(watch.source(), c.settlesOn);
        const bool events = c.settlesOn != CursorSource::samples;
        EXPECT_EQ(sources.installed,
                  events ? std::optional<CursorSource>(c.settlesOn) : std::optional<CursorSource>());
        const int samplesBefore = samples;

        // 1. From a button whose popup has gone, onto the next button.
        moveCursor(layerCell(3));
        runUntil(time.now + 2000);
        moveCursor(layerCell(4));
        const auto step = latencyTo(fcstrL(0, 5));
        ASSERT_TRUE(step);
        EXPECT_LE(*step, events ? 0u : CursorWatch::kSampleMs);
        runUntil(time.now + 1500);

        // 2. From a rest 200 px below a bar, in one jump.
        for (int cell : {6, 11}) {
            moveCursor(below(layerCell(cell), 200));
            runUntil(time.now + 1000 + 37 * cell);  // at rest, at some moment of the poll's cycle
            moveCursor(layerCell(cell));
            const auto jump = latencyTo(fcstrL(0, cell + 1));
            ASSERT_TRUE(jump);
            EXPECT_LE(*jump, events ? 0u : 250u) << "with samples alone, the poll sees the jump";
            runUntil(time.now + 1500);
        }

        // 3. Along a 200 ms path from the drawing onto a group button.
        moveCursor(kDrawingArea);
        runUntil(time.now + 1000);
        glide(groupCell(9), 200);
        const auto path = latencyTo(fcstrL(9, 0));
        ASSERT_TRUE(path);
        EXPECT_LE(*path, events ? 0u : 250u);
        runUntil(time.now + 1500);

        if (events) {
            EXPECT_EQ(samples, samplesBefore) << "no samples beside a source that is heard";
        }
    }
}

TEST_F(CursorWatchTest, TheWatchdogMovesOnOnlyForMovesOverJwCadThatTwoPollsFindUnheard) {
    sources.winEventHeard = false;
    runUntil(time.now + 10);
    ASSERT_EQ(sources.installed, std::optional<CursorSource>(CursorSource::winEvent));

    // Moves over another program's window, which a hook may not see: no verdict.
    for (int i = 0; i < 8; ++i) {
        moveCursor({kOverOtherProgram.x + i, kOverOtherProgram.y});
        runUntil(time.now + 250);
    }
    EXPECT_EQ(watch.source(), CursorSource::winEvent);
    // Unheard moves over Jw_cad far apart, a still poll between them: each starts the count again.
    for (int i = 0; i < 4; ++i) {
        moveCursor({kDrawingArea.x + i, kDrawingArea.y});
        runUntil(time.now + 500);
    }
    EXPECT_EQ(watch.source(), CursorSource::winEvent);
    // Two polls in a row that find the cursor moved and nothing heard: the next source.
    moveCursor({kDrawingArea.x + 5, kDrawingArea.y});
    runUntil(nextPoll);
    moveCursor({kDrawingArea.x + 9, kDrawingArea.y});
    runUntil(nextPoll);
    EXPECT_EQ(watch.source(), CursorSource::mouseHook);
    EXPECT_EQ(sources.installed, std::optional<CursorSource>(CursorSource::mouseHook));

    // The low-level hook is heard: however long it moves, it stays.
    wanderOverTheDrawing(2000);
    EXPECT_EQ(watch.source(), CursorSource::mouseHook);
    // An event left in the queue by the source before counts for nothing.
    EXPECT_EQ(watch.moveEvent(CursorSource::winEvent), std::nullopt);

    // A change of desktop or session: the first source again, installed afresh.
    const std::size_t installs = sources.installs.size();
    watch.restart();
    EXPECT_EQ(watch.source(), CursorSource::winEvent);
    ASSERT_EQ(sources.installs.size(), installs + 1);
    EXPECT_EQ(sources.installs.back(), std::optional<CursorSource>(CursorSource::winEvent));
    watch.restart();
    EXPECT_EQ(sources.installs.size(), installs + 2) << "installed again even when the source is the same";

    // Neither hook heard: the samples, for good; leaving Jw_cad and coming back keeps them.
    sources.mouseHookHeard = false;
    wanderOverTheDrawing(2000);
    EXPECT_EQ(watch.source(), CursorSource::samples);
    EXPECT_EQ(sources.installed, std::nullopt);
    windows.setForegroundWindow(other);
    runUntil(time.now + 250);
    windows.setForegroundWindow(jwMain);
    runUntil(time.now + 250);
    EXPECT_EQ(watch.source(), CursorSource::samples);

    // Each change of source is logged once a run.
    int winEventToHook = 0, toSamples = 0;
    for (const std::string& line : debugLogRing()) {
        if (line.find("WinEventフックから低レベルマウスフックに") != std::string::npos) ++winEventToHook;
        if (line.find("低レベルマウスフックから25ミリ秒ごとのサンプルに") != std::string::npos) ++toSamples;
    }
    EXPECT_EQ(winEventToHook, 1);
    EXPECT_EQ(toSamples, 1);
}

TEST_F(CursorWatchTest, AnotherProgramInFrontBetweenPollsRemovesTheSourceAtTheFirstEvent) {
    runUntil(time.now + 10);
    moveCursor(layerCell(2));
    runUntil(time.now + 100);
    ASSERT_EQ(shownTexts.size(), 1u);
    windows.setForegroundWindow(other);
    moveCursor(layerCell(7));
    EXPECT_EQ(sources.installed, std::nullopt);
    runUntil(time.now + 1000);
    EXPECT_EQ(shownTexts.size(), 1u) << "no name while another program is in front";
}

TEST_F(CursorWatchTest, AtRestOnlyThePollLooksAndTheSamplesRunOnlyNearABarWhenTheyAreTheSource) {
    struct Rest {
        const char* name;
        Point at;
        bool samplesRun;  // when they are the source
    };
    const Rest rests[] = {
        {"on a button", layerCell(3), true},
        {"beside a bar", kBesideBar, true},
        {"in the drawing area", kDrawingArea, false},
    };
    for (const bool hooksHeard : {true, false}) {
        sources.winEventHeard = sources.mouseHookHeard = hooksHeard;
        watch.restart();
        wanderOverTheDrawing(1500);
        for (const Rest& rest : rests) {
            SCOPED_TRACE(std::string(rest.name) + (hooksHeard ? ", hook heard" : ", samples"));
            moveCursor(rest.at);
            runUntil(time.now + 2000);  // a button's popup comes and goes meanwhile
            const int samplesBefore = samples, pollsBefore = polls, eventsBefore = events;
            runUntil(time.now + 10000);
            EXPECT_EQ(polls - pollsBefore, 40);
            EXPECT_EQ(events, eventsBefore);
            const bool sampled = !hooksHeard && rest.samplesRun;
            EXPECT_EQ(samples - samplesBefore, sampled ? 400 : 0);
        }
    }
}

TEST_F(CursorWatchTest, ALayerCellReachedFromTheGroupBarNamesTheGroupAClickThereMadeCurrent) {
    // Jw_cad 10: no digit in the group bar's caption; the group is the cell drawn pushed in.
    addJw10Cells(windows, layerBar, {kLayerBar.left + 5, kLayerBar.top + 2}, kJw);
    const Jw10Cells group = addJw10Cells(windows, groupBar, {kGroupBar.left + 5, kGroupBar.top + 2}, kJw);
    windows.setWindowText(groupBar, "レイヤグループ");
    windows.setButtonPushed(group.cells[0], true);
    for (const bool hookHeard : {true, false}) {
        SCOPED_TRACE(hookHeard ? "move events" : "samples");
        sources.winEventHeard = sources.mouseHookHeard = hookHeard;
        wanderOverTheDrawing(1500);
        const int cell = hookHeard ? 5 : 9;
        moveCursor(groupCell(cell));
        runUntil(time.now + 100);
        // A click makes that group current; the hand goes straight on to a layer cell, before
        // the next poll.
        for (const WindowHandle c : group.cells) windows.setButtonPushed(c, false);
        windows.setButtonPushed(group.cells[cell], true);
        glide({layerCell(6).x, layerCell(6).y}, 40);
        const std::uint32_t nextPollAt = nextPoll;
        runUntil(time.now + 1);
        ASSERT_FALSE(shownTexts.empty());
        // A move's or a sample's look asks the cells as the poll's does, before the next poll.
        EXPECT_EQ(shownTexts.back(), fcstrL(cell, 7)) << "at once, in the new group";
        EXPECT_LT(shownAt.back(), nextPollAt);
        if (hookHeard) {
            EXPECT_EQ(shownAt.back(), movedAt);
        }
        runUntil(time.now + 1500);
    }
}

TEST_F(CursorWatchTest, WithADelayThePopupComesAtTheDelaysEndHoweverOftenTheMovesComeMeanwhile) {
    CM::intPopupDelayTime = 400;
    for (const SourceCase& c : kSourceCases) {
        SCOPED_TRACE(c.name);
        sources.winEventHeard = c.winEventHeard;
        sources.mouseHookHeard = c.mouseHookHeard;
        watch.restart();
        wanderOverTheDrawing(1500);
        ASSERT_EQ(watch.source(), c.settlesOn);
        const bool events = c.settlesOn != CursorSource::samples;
        for (int cell : {2, 13}) {
            moveCursor(layerCell(cell - 1));
            runUntil(time.now + 2500);
            // Onto the next cell; the hand trembles on it, a pixel every 15 ms, while the delay runs.
            moveCursor(layerCell(cell));
            const std::uint32_t arrived = time.now;
            const std::size_t shownBefore = shownAt.size();
            for (int i = 1; i <= 20; ++i) {
                runUntil(time.now + 15);
                const Point p = layerCell(cell);
                windows.setCursorPos({p.x + i % 2, p.y});
                if (sources.passesOn({p.x + i % 2, p.y}))
                    if (const auto jwInFront = watch.moveEvent(*sources.installed)) afterLook(*jwInFront);
            }
            runUntil(arrived + 1000);
            ASSERT_EQ(shownAt.size(), shownBefore + 1);
            EXPECT_EQ(shownTexts.back(), fcstrL(0, cell + 1));
            const std::uint32_t latency = shownAt.back() - arrived;
            EXPECT_GE(latency, 400u);
            EXPECT_LE(latency, 400u + (events ? 1u : CursorWatch::kSampleMs));
        }
    }
}

// Jw_cad 10: the group from its cells, whose answers come 20 ms after the questions, as a busy
// Jw_cad gives them. From a rest beside the bar (where every poll asks), a jump onto a layer cell
// shows the popup the delay after those answers, and a group clicked meanwhile is named.
TEST_F(CursorWatchTest, WithTheGroupFromJwCadsAnswersADelayedPopupComesTheDelayAfterThem) {
    CM::intPopupDelayTime = 400;
    windows.destroyWindow(groupBar);
    groupBar = windows.addWindow(jwMain, "ToolbarWindow32", "レイヤグループ", kGroupBar, kJw);
    const std::vector<WindowHandle> groups = addJw10Cells(windows, groupBar, {kGroupBar.left + 5, kGroupBar.top + 2}, kJw).cells;
    windows.setButtonPushed(groups[6], true);
    windows.holdAnswers(true);
    std::uint32_t askedAt = 0;
    bool asked = false;
    const auto runAnswering = [&](std::uint32_t end) {
        while (time.now < end) {
            runUntil(time.now + 1);
            if (windows.queuedQuestions() == 0) continue;
            if (!asked) askedAt = time.now;
            asked = true;
            if (time.now - askedAt < 20) continue;
            windows.answerQuestions();
            asked = false;
            if (const auto jwInFront = watch.cellsAnswered()) afterLook(*jwInFront);
        }
    };
    sources.winEventHeard = false;
    wanderOverTheDrawing(1500);
    ASSERT_EQ(watch.source(), CursorSource::mouseHook);
    int group = 6;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        const int cell = 2 + 2 * round;
        moveCursor(below(layerCell(cell), 20));
        runAnswering(time.now + 1200 + 97 * round);  // any moment of the poll's cycle
        if (round % 2 == 1) {
            // Another group clicked while the cursor rests beside the bar.
            windows.setButtonPushed(groups[group], false);
            group = (group + 5) % 16;
            windows.setButtonPushed(groups[group], true);
        }
        moveCursor(layerCell(cell));
        const std::uint32_t arrived = time.now;
        const std::size_t shownBefore = shownAt.size();
        runAnswering(arrived + 1000);
        ASSERT_EQ(shownAt.size(), shownBefore + 1);
        EXPECT_EQ(shownTexts.back(), fcstrL(group, cell + 1));
        // The answers to a read already out, then to the one sent for this cell: 20 ms each.
        const std::uint32_t latency = shownAt.back() - arrived;
        EXPECT_GE(latency, 420u);
        EXPECT_LE(latency, 442u);
    }
}

TEST_F(CursorWatchTest, AWindowOfJwCadsOwnInFrontKeepsTheSourceAndAnotherProgramsKeepsItsVerdict) {
    const WindowHandle dialog = windows.addWindow(jwMain, "#32770", "線属性", Rect{300, 300, 600, 500}, kJw);
    sources.winEventHeard = false;
    wanderOverTheDrawing(1500);
    ASSERT_EQ(watch.source(), CursorSource::mouseHook);
    struct Away {
        const char* name;
        WindowHandle window;
        bool keepsSource;
    };
    for (const Away& away : {Away{"a dialog of Jw_cad", dialog, true}, Away{"another program", other, false}}) {
        SCOPED_TRACE(away.name);
        moveCursor(below(layerCell(2), 200));
        const std::size_t installs = sources.installs.size();
        bringToFront(away.window);
        runUntil(time.now + 800);
        if (away.keepsSource) {
            EXPECT_EQ(sources.installs.size(), installs) << "not removed, not installed again";
        } else {
            EXPECT_EQ(sources.installed, std::nullopt) << "nothing hooked while another program is in front";
        }
        bringToFront(jwMain);
        EXPECT_EQ(sources.installed, std::optional<CursorSource>(CursorSource::mouseHook)) << "the verdict holds";
        EXPECT_EQ(sources.installs.size(), installs + (away.keepsSource ? 0 : 2));
        // From a rest, one jump onto a button before the next poll: at once.
        runUntil(time.now + 20);
        moveCursor(layerCell(2));
        const auto jump = latencyTo(fcstrL(0, 3));
        ASSERT_TRUE(jump);
        EXPECT_EQ(*jump, 0u);
        runUntil(time.now + 1500);
        moveCursor(layerCell(9));
        runUntil(time.now + 1500);
    }
    EXPECT_EQ(watch.source(), CursorSource::mouseHook);
}

TEST_F(CursorWatchTest, BlindMovesWithAPollBetweenThatHearsTheSourceKeepIt) {
    sources.winEventHeard = false;
    wanderOverTheDrawing(1500);
    ASSERT_EQ(watch.source(), CursorSource::mouseHook);
    // A move the hook does not hear (a window closing under the cursor moves nothing it sees),
    // then a poll that hears it, then another blind move: two blind polls, never in a row.
    for (int round = 0; round < 6; ++round) {
        sources.mouseHookHeard = false;
        moveCursor({kDrawingArea.x + round, kDrawingArea.y + 40});
        runUntil(nextPoll);
        sources.mouseHookHeard = true;
        moveCursor({kDrawingArea.x + round, kDrawingArea.y + 50});
        runUntil(nextPoll);
    }
    EXPECT_EQ(watch.source(), CursorSource::mouseHook);
    // Blind polls in a row of a source that was heard: the chain again from its first, but only
    // after more of them than a source never heard is given.
    sources.mouseHookHeard = false;
    for (int poll = 1; poll <= CursorWatch::kSilentPollsOnceHeard; ++poll) {
        EXPECT_EQ(watch.source(), CursorSource::mouseHook) << "after " << poll - 1 << " blind polls";
        moveCursor({kDrawingArea.x, kDrawingArea.y + 40 + 10 * poll});
        runUntil(nextPoll);
    }
    EXPECT_EQ(watch.source(), CursorSource::winEvent);
}

TEST_F(CursorWatchTest, OnlyMovesInABarsBandArePassedOnAndTheFirstOneOutOfIt) {
    sources.winEventHeard = false;
    wanderOverTheDrawing(1500);
    ASSERT_EQ(watch.source(), CursorSource::mouseHook);
    // Over the drawing: every move heard, none passed on.
    const int eventsBefore = events;
    const std::uint32_t heardBefore = sources.heard;
    wanderOverTheDrawing(2000);
    EXPECT_EQ(events, eventsBefore);
    EXPECT_EQ(sources.heard - heardBefore, 100u) << "the watchdog still hears each one";
    EXPECT_EQ(watch.source(), CursorSource::mouseHook);
    struct Move {
        Point to;
        bool passed;
    };
    const Move moves[] = {
        {{kLayerBar.left - 30, kLayerBar.top}, false},      // left of the band
        {{kLayerBar.left - 20, kLayerBar.top}, true},       // into it, beside the bar
        {layerCell(4), true},                               // onto a button
        {{layerCell(4).x, kLayerBar.bottom + 24}, true},    // the band's lower edge
        {{layerCell(4).x, kLayerBar.bottom + 25}, true},    // out: passed on once
        {{layerCell(4).x, kLayerBar.bottom + 60}, false},
        {kDrawingArea, false},
        {groupCell(3), true},                               // into the other bar's band
        {{groupCell(3).x, 400}, true},
        {{groupCell(3).x, 410}, false},
    };
    for (const Move& move : moves) {
        SCOPED_TRACE(testing::Message() << move.to.x << "," << move.to.y);
        const int before = events;
        moveCursor(move.to);
        EXPECT_EQ(events - before, move.passed ? 1 : 0);
        runUntil(time.now + 10);
    }
    // The move out of a bar reached the watch: the popup's name is taken back at once.
    moveCursor(layerCell(7));
    ASSERT_EQ(shownTexts.back(), fcstrL(0, 8));
    moveCursor({layerCell(7).x, kLayerBar.bottom + 100});
    EXPECT_EQ(CM::strHitKey, "59603") << "off the bars";
}
