// Where the current group comes from, and what a layer cell shows for it: the group bar's
// caption digit first, else the one group cell pushed in as the timer's poll read it, else
// nothing at all rather than another group's layer names.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/debug_log.h"
#include "core/services.h"
#include "core/shared_state.h"
#include "layers/layer_names.h"
#include "support/fake_platform.h"
#include "support/jw10_cells.h"
#include "tracking/detection.h"
#include "tracking/fake_window_system.h"
#include "tracking/toolbars.h"

namespace {

constexpr std::uint32_t kJw = 10;
constexpr Rect kLayerBar{100, 50, 520, 76}, kGroupBar{560, 50, 980, 76};
const std::string kNameCaption = "レイヤグループ";

Point layerCell(int index) { return {kLayerBar.left + 5 + 19 * index + 9, kLayerBar.top + 13}; }
Point groupCell(int index) { return {kGroupBar.left + 5 + 19 * index + 9, kGroupBar.top + 13}; }

// Jw_cad with both bars of Jw_cad 10's cells, the group bar captioned without a digit.
struct JwWindows {
    JwWindows() {
        jwMain = windows.addWindow(0, "TJwMain", "jw_win", Rect{0, 0, 1000, 800}, kJw);
        layerBar = windows.addWindow(jwMain, "ToolbarWindow32", "レイヤ", kLayerBar, kJw);
        addJw10Cells(windows, layerBar, {kLayerBar.left + 5, kLayerBar.top + 2}, kJw);
        addGroupBar();
        windows.setProcessPath(kJw, "C:\\jww\\Jw_win.exe");
        windows.setForegroundWindow(jwMain);
    }
    void addGroupBar() {
        groupBar = windows.addWindow(jwMain, "ToolbarWindow32", kNameCaption, kGroupBar, kJw);
        group = addJw10Cells(windows, groupBar, {kGroupBar.left + 5, kGroupBar.top + 2}, kJw).cells;
    }

    FakeWindowSystem windows;
    WindowHandle jwMain = 0, layerBar = 0, groupBar = 0;
    std::vector<WindowHandle> group;
};

class GroupSourceTest : public CoreTest {
protected:
    GroupSourceTest() { use(jw); }

    // Starts afresh with these windows, as at program start.
    void use(JwWindows& windows) {
        CM::restoreInitialValues();
        clearDebugLog();
        forgetToolbarWalk();
        services().windows = &windows.windows;
        CM::intGroupNo = 12;  // a group seen before, never to be taken for the current one
    }

    // A poll with the cursor there; true when it asks for a popup.
    bool pollAt(JwWindows& windows, Point cursor, PollOrigin origin = PollOrigin::timer) {
        windows.windows.setCursorPos(cursor);
        EXPECT_TRUE(trLosShowFlagTimerTimer(nullptr, origin));
        return CM::blShowFlag;
    }
    bool pollAt(Point cursor, PollOrigin origin = PollOrigin::timer) { return pollAt(jw, cursor, origin); }

    static int logLinesWith(const std::string& text) {
        int lines = 0;
        for (const std::string& line : debugLogRing())
            if (line.find(text) != std::string::npos) ++lines;
        return lines;
    }

    JwWindows jw;
};

}  // namespace

TEST_F(GroupSourceTest, TheLayerCellNamesTheGroupOnlyWhenItIsKnown) {
    struct Case {
        const char* name;
        std::function<void(JwWindows&)> arrange;
        CurrentGroup expected;
        int questions;       // put to Jw_cad's cells by the poll
        const char* logged;  // why the group is unknown
    };
    const Case cases[] = {
        {"the caption's digit, whatever is pushed",
         [](JwWindows& t) {
             t.windows.setWindowText(t.groupBar, "9");
             t.windows.setButtonPushed(t.group[3], true);
         },
         {9, GroupSource::caption}, 0, nullptr},
        {"one cell pushed", [](JwWindows& t) { t.windows.setButtonPushed(t.group[6], true); },
         {6, GroupSource::pushed}, 16, nullptr},
        {"none pushed", [](JwWindows&) {}, {}, 16, "押し込まれたグループボタンがありません"},
        {"two pushed, the mouse held on another cell",
         [](JwWindows& t) {
             t.windows.setButtonPushed(t.group[6], true);
             t.windows.setButtonPushed(t.group[10], true);
         },
         {}, 11, "2つ以上あります"},
        {"a cell that does not answer",
         [](JwWindows& t) {
             t.windows.setButtonPushed(t.group[6], true);
             t.windows.setButtonAnswers(t.group[2], false);
         },
         {}, 3, "応答しません"},
        {"no group bar at all", [](JwWindows& t) { t.windows.destroyWindow(t.groupBar); }, {}, 0,
         "ツールバーが見つかりません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JwWindows t;
        use(t);
        c.arrange(t);
        const int asked = t.windows.buttonStateQueries();
        const bool shows = pollAt(t, layerCell(4));
        EXPECT_EQ(fcCurrentGroup().group, c.expected.group);
        EXPECT_EQ(fcCurrentGroup().source, c.expected.source);
        EXPECT_EQ(t.windows.buttonStateQueries() - asked, c.questions);
        if (c.expected.source == GroupSource::unknown) {
            EXPECT_FALSE(shows) << "nothing rather than group C's layer";
            EXPECT_EQ(CM::strHitKey, "59603");
            EXPECT_EQ(logLinesWith(c.logged), 1);
        } else {
            EXPECT_TRUE(shows);
            EXPECT_EQ(CM::strHitKey, "4");
            EXPECT_EQ(CM::strPopText, fcstrL(c.expected.group, 5));
            EXPECT_EQ(debugLogIndex(), -1);
        }
        // Group cells name themselves in every case.
        if (c.expected.source != GroupSource::unknown || t.windows.windowVisible(t.groupBar)) {
            EXPECT_TRUE(pollAt(t, groupCell(10)));
            EXPECT_EQ(CM::strPopText, fcstrL(10, 0));
        }
    }
}

// A Jw_cad that looks at its queue only every so often answers each question in time; all of a
// poll's questions still share one 20 ms, and a read left unfinished is no read.
TEST_F(GroupSourceTest, APollsQuestionsShareTwentyMsAndAReadLeftUnfinishedLeavesTheGroupUnknown) {
    struct Case {
        std::uint32_t answerMs;
        std::uint32_t clockAt;  // when the poll starts
        std::vector<std::uint32_t> waits;  // what each question was given
        bool known;
    };
    const Case cases[] = {
        {1, 5000, {20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5}, true},
        {5, 5000, {20, 15, 10, 5}, false},  // nothing left for the fifth: not asked
        {5, 0xFFFFFFF6u, {20, 15, 10, 5}, false},  // the same across the clock's wrap-around
        {15, 5000, {20, 5}, false},  // the second is given the 5 ms left, and goes unanswered
        {25, 5000, {20}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.answerMs << " ms an answer from " << c.clockAt);
        JwWindows t;
        use(t);
        t.windows.setButtonPushed(t.group[9], true);
        t.windows.setAnswerTime(c.answerMs, [this](std::uint32_t ms) { tickClock.now += ms; });
        tickClock.now = c.clockAt;
        const bool shows = pollAt(t, layerCell(4));
        EXPECT_LE(tickClock.now - c.clockAt, 20u) << "held up past the poll's 20 ms";
        EXPECT_EQ(t.windows.questionWaits(), c.waits);
        EXPECT_EQ(shows, c.known);
        if (c.known) {
            EXPECT_EQ(CM::strPopText, fcstrL(9, 5));
        } else {
            EXPECT_EQ(fcCurrentGroup().source, GroupSource::unknown) << "no layer name from a part of the cells";
        }
    }
}

TEST_F(GroupSourceTest, AnUnknownGroupIsLoggedOncePerWalk) {
    for (int poll = 0; poll < 6; ++poll) EXPECT_FALSE(pollAt(layerCell(poll)));
    EXPECT_EQ(logLinesWith("現在のグループが分かりません"), 1);
    EXPECT_EQ(debugLogIndex(), 0);
    // The group bar resized (docked in another shape): a new walk, which logs again.
    jw.windows.setWindowRect(jw.groupBar, Rect{560, 50, 990, 76});
    EXPECT_FALSE(pollAt(layerCell(7)));
    EXPECT_FALSE(pollAt(layerCell(8)));
    EXPECT_EQ(logLinesWith("現在のグループが分かりません"), 2);
}

TEST_F(GroupSourceTest, ThePushedCellHoldsOnlyAsReadByATimerPollSinceTheLastWalk) {
    jw.windows.setButtonPushed(jw.group[6], true);
    ASSERT_TRUE(pollAt(layerCell(4)));
    EXPECT_EQ(CM::strPopText, fcstrL(6, 5));

    // Within the poll's cycle a sample's poll sends nothing and keeps the timer poll's read.
    const int asked = jw.windows.buttonStateQueries();
    ASSERT_TRUE(pollAt(layerCell(5), PollOrigin::sample));
    EXPECT_EQ(CM::strPopText, fcstrL(6, 6));
    EXPECT_EQ(jw.windows.buttonStateQueries(), asked);

    // The bar rebuilt with group 9 pushed in (its cells are new windows): a sample's poll walks
    // again but asks nothing, so the group is not known until the timer's poll reads the new cells.
    jw.windows.destroyWindow(jw.groupBar);
    jw.addGroupBar();
    jw.windows.setButtonPushed(jw.group[9], true);
    EXPECT_FALSE(pollAt(layerCell(6), PollOrigin::sample)) << "not group 6's layer";
    EXPECT_EQ(fcCurrentGroup().source, GroupSource::unknown);
    ASSERT_TRUE(pollAt(layerCell(6)));
    EXPECT_EQ(CM::strPopText, fcstrL(9, 7));

    // The cursor on the group bar, where a click changes the group after the read: the read no
    // longer holds for a sample's poll, only a timer poll's new read does.
    ASSERT_TRUE(pollAt(groupCell(2)));
    jw.windows.setButtonPushed(jw.group[9], false);
    jw.windows.setButtonPushed(jw.group[2], true);
    EXPECT_FALSE(pollAt(layerCell(3), PollOrigin::sample)) << "not group 9's layer";
    ASSERT_TRUE(pollAt(layerCell(3)));
    EXPECT_EQ(CM::strPopText, fcstrL(2, 4));
}
