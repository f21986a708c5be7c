#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core/debug_log.h"
#include "core/shared_state.h"
#include "layers/layer_names.h"
#include "popup/popup_form.h"
#include "popup_fakes.h"
#include "support/fake_platform.h"

using Log = std::vector<std::string>;
using Kind = PopupRequest::Kind;

class PopupFormTest : public CoreTest {
protected:
    PopupFormTest() {
        CM::intScreenWidth = 1280;
        CM::intScreenHeight = 1024;
        CM::strFontName = "ＭＳ ゴシック";
        CM::intFontSize = 12;
        CM::colFontColor = 0x000000;
        CM::colBorderColor = 0x0000FF;
        CM::colBuckGroundColor = 0xE1FFFF;
        CM::intTransparency = 100;
        CM::intPosType = 2;
        CM::intPopVoluntaryXPos = 500, CM::intPopVoluntaryYPos = 400;
        CM::intPopupHiderTime = 1000;
        time.now = 7000;
    }

    // A poll's request: the cursor on a button with this key and name.
    void request(const std::string& key, const std::string& text) {
        CM::strHitKey = key;
        CM::strPopText = text;
        CM::blShowFlag = true;
    }

    // The text of every drawing since the log was last cleared.
    std::vector<std::string> drawnTexts() {
        std::vector<std::string> texts;
        for (const std::string& line : surface.log)
            if (line.rfind("text 3,4 ", 0) == 0) texts.push_back(line.substr(9));
        return texts;
    }

    FakeTime time;
    RecordingSink sink{time};
    RecordingSurface surface;
    bool jwInFront = true;
    TfmShow form{surface, time, time, time, sink, [this] { return jwInFront; }};
};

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

TEST_F(PopupFormTest, HandshakeTakesARequestOnlyWithJwCadInFrontAndRedrawsOnlyOnANewKey) {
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
        {"layer 0 then group 0 share the key: no redraw",
         {{true, true, "0", "layer 0", true, false}, {true, true, "0", "group 0", false, false}}},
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
            form.fcPollRaisedShowFlag();
            EXPECT_TRUE(CM::blShowFlag) << what;
        } else {
            form.trShowTimerTimer();
        }
        EXPECT_EQ(drawnTexts().size(), step.drawn ? 1u : 0u) << what;
        EXPECT_EQ(time.notified, step.drawn) << what << ": the worker is woken by a showing";
        EXPECT_EQ(form.tickNeeded(), step.tickNeededAfter) << what;
    }
    // A poll that raised nothing takes nothing over.
    CM::blShowFlag = false;
    CM::strHitKey = "9";
    surface.log.clear();
    form.fcPollRaisedShowFlag();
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
        {"then layer 0: the shared key shows nothing new", false, "0", "L0", false},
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
    // 300 ms into the fade the poll finds another button and the popup tick shows it; the next
    // poll raises the flag again, which stops the fade at its next step.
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
