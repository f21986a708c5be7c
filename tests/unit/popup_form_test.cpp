// The popup window's logic: what a request draws and shows, when it waits, and what cuts a fade.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/debug_log.h"
#include "core/shared_state.h"
#include "layers/group_scale.h"
#include "layers/layer_names.h"
#include "popup_form_fixture.h"

using Log = std::vector<std::string>;
using Kind = PopupRequest::Kind;

TEST_F(PopupFormTest, NewKeyDrawsPlacesShowsAndStartsTheDisplayClock) {
    request("3", "壁 Walls");
    form.trShowTimerTimer();
    // 8 bytes of text at 8 px each, 16 px high, plus the padding.
    EXPECT_EQ(surface.log, (Log{"style", "measure 壁 Walls", "size 70,24", "frame 70,24", "text 3,4 壁 Walls",
                                "move 500,400", "alpha 254", "show", "pump"}));
    EXPECT_EQ(surface.style.fontName, "ＭＳ ゴシック");
    EXPECT_EQ(surface.style.fontSize, 12);
    EXPECT_EQ(surface.style.fontColour, 0x000000u);
    EXPECT_EQ(surface.style.borderColour, 0x0000FFu);
    EXPECT_EQ(surface.style.backgroundColour, 0xE1FFFFu);
    EXPECT_EQ(CM::strShownKey, "3");
    EXPECT_FALSE(CM::blShowFlag);
    EXPECT_TRUE(form.countdown().isArmed());
    EXPECT_EQ(form.countdown().dblPopShowTime, 7000.0);
}

TEST_F(PopupFormTest, EmptyTextGivesAPopupSixPixelsWide) {
    request("4645", "");
    form.trShowTimerTimer();
    EXPECT_EQ(surface.log[2], "size 6,24");
    EXPECT_EQ(surface.log[3], "frame 6,24");
}

TEST_F(PopupFormTest, HandshakeTakesARequestOnlyWithJwCadInFrontAndRedrawsOnlyOnANewKeyOrName) {
    struct Tick {
        bool jwInFront;
        bool request;  // a poll raised the flag before this tick
        const char* key;
        const char* text;
        bool drawn;
        bool flagAfter;
    };
    struct Case {
        const char* what;
        std::vector<Tick> ticks;
    };
    const Case cases[] = {
        {"the same key twice draws once", {{true, true, "3", "L3", true, false}, {true, true, "3", "L3", false, false}}},
        {"layer 0 then group 0 share the key, not the name: each shows",
         {{true, true, "0", "layer 0", true, false}, {true, true, "0", "group 0", true, false}}},
        {"layer 0 then group 0 of the same name: no redraw",
         {{true, true, "0", "same", true, false}, {true, true, "0", "same", false, false}}},
        {"another button, then back to the first, shows each",
         {{true, true, "3", "L3", true, false}, {true, true, "4", "L4", true, false}, {true, true, "3", "L3", true, false}}},
        {"Jw_cad not in front keeps the flag until it is",
         {{false, true, "5", "L5", false, true}, {false, false, "5", "L5", false, true}, {true, false, "5", "L5", true, false}}},
        {"no flag, nothing to do", {{true, false, "6", "L6", false, false}}},
        {"a gap in the button area lets the same button show again",
         {{true, true, "2", "L2", true, false}, {true, true, "4645", "", true, false}, {true, true, "2", "L2", true, false}}},
    };
    for (const Case& c : cases) {
        CM::strShownKey.clear();
        for (std::size_t i = 0; i < c.ticks.size(); ++i) {
            const Tick& t = c.ticks[i];
            surface.log.clear();
            if (t.request) request(t.key, t.text);
            jwInFront = t.jwInFront;
            form.trShowTimerTimer();
            EXPECT_EQ(drawnTexts(), t.drawn ? std::vector<std::string>{t.text} : std::vector<std::string>{})
                << c.what << ", tick " << i;
            EXPECT_EQ(CM::blShowFlag, t.flagAfter) << c.what << ", tick " << i;
        }
    }
}

TEST_F(PopupFormTest, PollShowsANewNameAtOnceAndTheTickRunsOnlyWhileARequestIsPending) {
    struct Step {
        const char* what;  // "poll <key>": a poll that raised the flag; "tick": the 100 ms tick
        bool jwInFront;
        bool drawn;
        bool tickNeededAfter;
    };
    const Step steps[] = {
        {"poll 3", true, true, true},  // shown at the poll, the flag left for the tick
        {"tick", true, false, false},  // taken over: the timer may stop
        {"poll 3", true, false, true},  // the same button: nothing drawn, the tick still clears the flag
        {"tick", false, false, true},  // Jw_cad went away: the request waits
        {"tick", false, false, true},
        {"tick", true, false, false},
        {"poll 4", true, true, true},
        {"tick", true, false, false},
    };
    CM::strShownKey.clear();
    for (const Step& step : steps) {
        surface.log.clear();
        jwInFront = step.jwInFront;
        time.notified = false;
        const std::string what = step.what;
        if (what.rfind("poll ", 0) == 0) {
            request(what.substr(5), "L" + what.substr(5));
            form.cursorSampled();
            EXPECT_TRUE(CM::blShowFlag) << what;
        } else {
            form.trShowTimerTimer();
        }
        EXPECT_EQ(drawnTexts().size(), step.drawn ? 1u : 0u) << what;
        EXPECT_EQ(time.notified, step.drawn) << what << ": the worker is woken by a showing";
        EXPECT_EQ(form.nextTickMs().has_value(), step.tickNeededAfter) << what;
    }
    // A poll that raised nothing takes nothing over.
    CM::blShowFlag = false;
    CM::strHitKey = "9";
    surface.log.clear();
    form.cursorSampled();
    EXPECT_TRUE(surface.log.empty());
}

TEST_F(PopupFormTest, SameKeyAfterTheHideDoesNotShowAgain) {
    request("7", "L7");
    form.trShowTimerTimer();
    form.worker().fcHideTimer();  // too early: nothing
    time.now += 1000;
    form.worker().fcHideTimer();
    for (const auto& p : sink.posted()) form.applyRequest(p.request);
    surface.log.clear();
    for (int i = 0; i < 5; ++i) {
        request("7", "L7");
        form.trShowTimerTimer();
    }
    EXPECT_TRUE(surface.log.empty());
    EXPECT_FALSE(form.countdown().isArmed());
}

TEST_F(PopupFormTest, JwCadLeavingTheFrontHidesAPopupAtOnceAndKeepsItsKey) {
    CM::blPopFadeOut = true;
    CM::intFadeOutTime = 40;
    // Hidden when up, and when fading: the fade's remaining steps act on a hidden window.
    for (const bool fading : {false, true}) {
        SCOPED_TRACE(fading ? "fading" : "up");
        const std::size_t before = sink.posted().size();
        request(fading ? "8" : "7", "L");
        form.trShowTimerTimer();
        if (fading) {
            time.now += 1000;
            form.worker().fcHideTimer();
            ASSERT_GT(sink.posted().size(), before + 1);
            form.applyRequest(sink.posted()[before].request);  // the fade has begun
        }
        const std::string shownKey = CM::strShownKey;
        surface.log.clear();
        form.jwCadLeftFront();
        EXPECT_EQ(surface.log, (Log{"alpha 0", "hide"})) << "at once, without a fade";
        EXPECT_FALSE(form.popupOnScreen());
        EXPECT_FALSE(form.countdown().isArmed()) << "nothing left for the worker";
        EXPECT_EQ(CM::strShownKey, shownKey);

        // Nothing more once hidden; back in front on the same button, nothing new.
        surface.log.clear();
        form.jwCadLeftFront();
        for (int i = 0; i < 3; ++i) {
            request(shownKey, "L");
            form.trShowTimerTimer();
        }
        const auto posted = sink.posted();
        for (std::size_t i = before + 1; i < posted.size(); ++i) form.applyRequest(posted[i].request);
        for (const std::string& entry : surface.log) EXPECT_NE(entry, "show") << "shown again";
    }
}

TEST_F(PopupFormTest, ANameThatChangesUnderTheRestingCursorIsShownAgain) {
    LayerNameRow row;
    struct Step {
        const char* what;
        bool namesReadAgain;  // a drawing saved, a file rewritten or switched before this poll
        const char* key;
        const char* text;
        bool drawn;
    };
    const Step steps[] = {
        {"first showing", false, "3", "L3", true},
        {"resting", false, "3", "L3", false},
        {"names read again, the same name", true, "3", "L3", false},
        {"names read again, a new name", true, "3", "L3 new", true},
        {"resting on the new name", false, "3", "L3 new", false},
        {"another button: group 0", false, "0", "G0", true},
        {"then layer 0: the shared key with another name shows it", false, "0", "L0", true},
    };
    CM::strShownKey.clear();
    for (const Step& step : steps) {
        if (step.namesReadAgain) layerNameTable().setRow(5, row);
        surface.log.clear();
        request(step.key, step.text);
        form.trShowTimerTimer();
        EXPECT_EQ(drawnTexts(), step.drawn ? std::vector<std::string>{step.text} : std::vector<std::string>{})
            << step.what;
    }
    // Also once the popup has been hidden: the new name comes up again.
    form.worker().fcHideTimer();
    time.now += 1000;
    form.worker().fcHideTimer();
    for (const auto& p : sink.posted()) form.applyRequest(p.request);
    layerNameTable().setDrawingNames(std::nullopt);
    surface.log.clear();
    request("0", "L0 saved");
    form.trShowTimerTimer();
    EXPECT_EQ(drawnTexts(), std::vector<std::string>{"L0 saved"});
    EXPECT_TRUE(form.countdown().isArmed());
}

TEST_F(PopupFormTest, TheCursorBackOnTheSameButtonShowsItsNameWhenTheNameIsAnother) {
    // The cursor rests on a button until its popup has gone, leaves the toolbars, something
    // changes, and it comes back. The texts are made as the hit test makes them, from the
    // current group, the names and the option.
    struct Button {
        int group, index;  // index 0: the group's own button; 1 to 16: layers 0 to F
    };
    struct Case {
        const char* what;
        void (*before)();  // before the first rest
        Button first;
        void (*meanwhile)();  // while the cursor is away
        Button back;
        bool shown;
    };
    const auto nothing = [] {};
    const auto renameLayer3 = [] {
        LayerNameRow row;
        row[4] = "新しい壁芯";
        layerNameTable().setRow(2, row);
    };
    const auto sameNameOn3And4 = [] {
        LayerNameRow row;
        row[4] = row[5] = "同名";
        layerNameTable().setRow(2, row);
    };
    const auto scaleOn = [] { CM::blShowGroupScale = true; };
    const Case cases[] = {
        {"nothing changed", nothing, {2, 4}, nothing, {2, 4}, false},
        {"another group is current", nothing, {2, 4}, nothing, {5, 4}, true},
        {"the names file read again with a new name", nothing, {2, 4}, renameLayer3, {2, 4}, true},
        {"the names read again, the same name", nothing, {2, 4}, [] { layerNameTable().setRow(9, {}); }, {2, 4}, false},
        {"the group scale switched on, layer button", nothing, {2, 4}, scaleOn, {2, 4}, true},
        {"the group scale switched on, group button", nothing, {2, 0}, scaleOn, {2, 0}, true},
        {"another key with the same text", sameNameOn3And4, {2, 4}, nothing, {2, 5}, true},
    };
    const auto keyOf = [](Button b) { return b.index == 0 ? std::to_string(-b.group) : std::to_string(b.index - 1); };
    for (const Case& c : cases) {
        fcSetDefaultLayName();
        DrawingGroups groups;
        groups.groups[2].scale = 100.0;
        // A drawing with no names of its own: only the scale that the option adds.
        layerNameTable().setDrawingNames(LayerNameRows{}, groups);
        CM::blShowGroupScale = false;
        CM::strShownKey.clear();
        surface.log.clear();
        c.before();
        request(keyOf(c.first), popupText(c.first.group, c.first.index));
        form.trShowTimerTimer();
        ASSERT_EQ(drawnTexts().size(), 1u) << c.what << ": the first rest";
        time.now += 1000;
        form.worker().fcHideTimer();
        for (const auto& p : sink.posted()) form.applyRequest(p.request);
        // Off the toolbars: the poll raises no flag, and the shown key stays.
        CM::blShowFlag = false;
        form.cursorSampled();
        c.meanwhile();

        surface.log.clear();
        const std::string text = popupText(c.back.group, c.back.index);
        request(keyOf(c.back), text);
        EXPECT_EQ(form.restingPopupDone(), !c.shown) << c.what << ": the tick must run for a new name only";
        form.trShowTimerTimer();
        EXPECT_EQ(drawnTexts(), c.shown ? std::vector<std::string>{text} : std::vector<std::string>{}) << c.what;
    }
}

TEST_F(PopupFormTest, UnknownPositionModeLeavesThePopupInPlaceAndLogsTheMode) {
    CM::intPosType = 7;
    request("1", "L1");
    form.trShowTimerTimer();
    EXPECT_EQ(surface.log, (Log{"style", "measure L1", "size 22,24", "frame 22,24", "text 3,4 L1", "alpha 254",
                                "show", "pump"}));
    ASSERT_EQ(debugLogIndex(), 0);
    const std::string entry = debugLogRing()[0];
    const std::string message = "switch(CM::intPosType)内で予期せぬ出力: 7";
    EXPECT_EQ(entry.substr(entry.size() - message.size()), message);
}

TEST_F(PopupFormTest, OpacityFollowsTheSettingOnEveryShow) {
    for (int percent : {20, 0, 150}) {
        CM::intTransparency = percent;
        request("k" + std::to_string(percent), "x");
        surface.log.clear();
        form.trShowTimerTimer();
        const int alpha = percent == 20 ? 50 : percent == 0 ? 0 : 254;
        EXPECT_EQ(surface.log[6], "alpha " + std::to_string(alpha)) << percent;
        EXPECT_EQ(surface.log[7], "show") << "0 % is shown, invisibly";
    }
}

TEST_F(PopupFormTest, WorkerRequestsAreAppliedInOrderUntilANewPopupIsShown) {
    CM::blPopFadeOut = true;
    CM::intFadeOutTime = 40;  // steps of exactly a quarter
    request("1", "L1");
    form.trShowTimerTimer();
    time.now += 1000;
    form.worker().fcHideTimer();
    const auto posted = sink.posted();
    ASSERT_EQ(posted.size(), 5u);  // 100, 75, 50, 25 %, then the hide

    // The fade as it reaches the user-interface thread with nothing shown since it began.
    surface.log.clear();
    for (const auto& p : posted) form.applyRequest(p.request);
    EXPECT_EQ(surface.log, (Log{"alpha 254", "alpha 191", "alpha 127", "alpha 63", "alpha 0", "hide"}));

    // The same requests when a new name was shown before they arrived: all dropped.
    request("2", "L2");
    form.trShowTimerTimer();
    surface.log.clear();
    for (const auto& p : posted) form.applyRequest(p.request);
    EXPECT_TRUE(surface.log.empty());
    EXPECT_TRUE(form.countdown().isArmed());
}

TEST_F(PopupFormTest, FadeCutShortByANewButtonLeavesTheNewPopupAlone) {
    CM::blPopFadeOut = true;
    request("1", "L1");
    form.trShowTimerTimer();
    time.now += 1000;
    // 300 ms into the fade the poll finds another button and the popup tick shows it, which
    // stops the fade at its next step; the next poll raises the flag again for the new button.
    time.onSleep = [this] {
        if (time.now == 8300) {
            request("2", "L2");
            for (const auto& p : sink.posted()) form.applyRequest(p.request);
            form.trShowTimerTimer();
            CM::blShowFlag = true;  // the next poll finds the button again
        }
    };
    form.worker().fcHideTimer();
    time.onSleep = nullptr;
    const auto posted = sink.posted();
    ASSERT_FALSE(posted.empty());
    ASSERT_EQ(posted.back().request.kind, Kind::hide);
    EXPECT_EQ(posted.back().at, 8300u);

    surface.log.clear();
    form.applyRequest(posted.back().request);
    EXPECT_TRUE(surface.log.empty()) << "the hide is dropped";
    EXPECT_TRUE(form.countdown().isArmed());
    EXPECT_EQ(form.countdown().dblPopShowTime, 8300.0);
}

// The cursor resting on the button keeps asking for its popup, every sample: that lets the fade
// run out. Only a popup for another button or another name cuts it, as soon as it is wanted.
TEST_F(PopupFormTest, OnlyAPopupForAnotherButtonOrNameCutsAFade) {
    struct Case {
        const char* what;
        std::string key, text;  // under the cursor from 250 ms into the fade
        int delay;
        std::uint32_t hiddenAt;
        std::size_t steps;
    };
    const Case cases[] = {
        {"the cursor resting on the same button", "1", "L1", 0, 9000, 100},
        {"another button", "2", "L2", 0, 8250, 25},
        {"another button, still in its delay", "2", "L2", 400, 8250, 25},
        {"the same button, its name changed", "1", "L1 改", 0, 8250, 25},
    };
    CM::blPopFadeOut = true;
    CM::intFadeOutTime = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CM::strShownKey.clear();
        CM::intPopupDelayTime = 0;
        FakeTime clock;
        RecordingSink posted{clock};
        RecordingSurface window;
        TfmShow popup{window, clock, clock, clock, posted, [] { return true; }};
        clock.now = 7000;
        request("1", "L1");
        popup.cursorSampled();
        ASSERT_EQ(CM::strShownKey, "1");
        CM::intPopupDelayTime = c.delay;
        // A look at the cursor at every fade step.
        clock.onSleep = [&] {
            if (clock.now >= 8250)
                request(c.key, c.text);
            else
                request("1", "L1");
            popup.cursorSampled();
        };
        clock.now = 8000;
        popup.worker().fcHideTimer();
        clock.onSleep = nullptr;

        std::size_t steps = 0;
        for (const auto& p : posted.posted()) steps += p.request.kind == Kind::setOpacity;
        ASSERT_FALSE(posted.posted().empty());
        EXPECT_EQ(posted.posted().back().request.kind, Kind::hide);
        EXPECT_EQ(posted.posted().back().at, c.hiddenAt);
        EXPECT_EQ(steps, c.steps);
    }
}

TEST_F(PopupFormTest, CreationPutsThePopupBelowTheScreenAndTheWorkerHidesItAfterTheDisplayTime) {
    SteadyTime realTime;
    CM::intPopupHiderTime = 100;
    CM::blPopFadeOut = false;
    RecordingSink realSink{realTime};
    RecordingSurface realSurface;
    {
        TfmShow created{realSurface, realTime, realTime, realTime, realSink, [] { return false; }};
        const std::uint32_t before = realTime.nowMs();
        created.FormCreate();
        EXPECT_EQ(realSurface.log, (Log{"topmost", "top 1024"}));
        const std::uint32_t after = realTime.nowMs();
        double shownAt = 0;
        {
            std::lock_guard lock(created.countdown().csPopup);
            shownAt = created.countdown().dblPopShowTime;
        }
        EXPECT_GE(shownAt, before);
        EXPECT_LE(shownAt, after);

        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (realSink.posted().empty() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const auto posted = realSink.posted();
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_EQ(posted[0].request.kind, Kind::hide);
        EXPECT_GE(posted[0].at - before, 100u);
        created.FormClose();
    }  // destruction joins the worker
}

TEST_F(PopupFormTest, APopupWaitsUntilTheCursorHasRestedOnItsCellForTheDelay) {
    // Each step at a time after the start: "on K" a poll or sample finding the cursor on cell K,
    // "off" one finding it off the bars, "tick" the popup tick.
    struct Step {
        std::uint32_t at;
        std::string event;
        const char* drawn;  // the text drawn by this step, "" for none
        std::optional<std::uint32_t> nextTick;
    };
    struct Case {
        const char* what;
        int delay;
        std::vector<Step> steps;
    };
    const std::optional<std::uint32_t> none;
    const Case cases[] = {
        {"shown once the delay is over, by the tick at its end",
         400,
         {{0, "on 3", "", 400}, {250, "on 3", "", 150}, {399, "tick", "", 1}, {400, "tick", "L3", none}}},
        {"shown by a sample that comes after the delay",
         400,
         {{0, "on 3", "", 400}, {425, "on 3", "L3", 100}}},
        {"a move to another cell starts the wait anew",
         400,
         {{0, "on 3", "", 400}, {250, "on 4", "", 400}, {400, "tick", "", 250}, {649, "on 4", "", 1},
          {650, "tick", "L4", none}}},
        {"leaving the bars cancels the wait; coming back waits again",
         400,
         {{0, "on 3", "", 400}, {200, "off", "", none}, {400, "tick", "", none}, {500, "on 3", "", 400},
          {899, "on 3", "", 1}, {900, "on 3", "L3", 100}}},
        {"0 shows at once", 0, {{0, "on 3", "L3", 100}, {100, "tick", "", none}, {150, "on 4", "L4", 100}}},
        {"a hand-edited delay beyond the range waits what a save would keep, 50 ms",
         3000,
         {{0, "on 3", "", 50}, {50, "on 3", "L3", 100}}},
    };
    for (const Case& c : cases) {
        CM::strShownKey.clear();
        CM::blShowFlag = false;
        CM::intPopupDelayTime = c.delay;
        const std::uint32_t start = time.now = 100000;
        form.cursorSampled();  // off the bars: nothing carried over from the last case
        for (const Step& step : c.steps) {
            time.now = start + step.at;
            surface.log.clear();
            if (step.event == "tick") {
                form.trShowTimerTimer();
            } else if (step.event == "off") {
                CM::strHitKey = "59603";
                CM::blShowFlag = false;
                form.cursorSampled();
            } else {
                const std::string key = step.event.substr(3);
                request(key, "L" + key);
                form.cursorSampled();
            }
            const std::string what = std::string(c.what) + ", " + step.event + " at " + std::to_string(step.at);
            EXPECT_EQ(drawnTexts(), *step.drawn ? std::vector<std::string>{step.drawn} : std::vector<std::string>{})
                << what;
            EXPECT_EQ(form.nextTickMs(), step.nextTick) << what;
            if (*step.drawn) {
                EXPECT_EQ(form.countdown().dblPopShowTime, static_cast<double>(time.now))
                    << what << ": the display time counts from the showing";
            }
        }
    }
}
