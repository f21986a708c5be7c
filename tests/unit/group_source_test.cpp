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
#include "support/fake_window_system.h"
#include "tracking/cell_read.h"
#include "tracking/cursor_sample.h"
#include "tracking/toolbars.h"

namespace {

constexpr std::uint32_t kJw = 10;
constexpr Rect kLayerBar{100, 50, 520, 76}, kGroupBar{560, 50, 980, 76};
const std::string kNameCaption = "レイヤグループ";

Point layerCell(int index) { return {kLayerBar.left + 5 + 19 * index + 9, kLayerBar.top + 13}; }
Point groupCell(int index) { return {kGroupBar.left + 5 + 19 * index + 9, kGroupBar.top + 13}; }
Point below(Point p, int by) { return {p.x, p.y + by}; }

// Jw_cad with both bars of Jw_cad 10's cells, the group bar captioned without a digit.
struct JwWindows {
    JwWindows() {
        jwMain = windows.addWindow(0, "TJwMain", "jw_win", Rect{0, 0, 1000, 800}, kJw);
        layerBar = windows.addWindow(jwMain, "ToolbarWindow32", "レイヤ", kLayerBar, kJw);
        layer = addJw10Cells(windows, layerBar, {kLayerBar.left + 5, kLayerBar.top + 2}, kJw).cells;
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
    std::vector<WindowHandle> layer, group;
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
         {}, 16, "2つ以上あります"},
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
        EXPECT_EQ(lastFoundGroup().group, c.expected.group);
        EXPECT_EQ(lastFoundGroup().source, c.expected.source);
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

// A caption digit, as Jw_cad before 10 shows the group: each look asks the caption once (the hit
// test and the decision whether to ask the cells share it) and sees a change at once.
TEST_F(GroupSourceTest, EachLookOnALayerCellAsksTheCaptionOnceAndSeesItsChange) {
    jw.windows.setWindowText(jw.groupBar, "9");
    ASSERT_TRUE(pollAt(layerCell(4)));
    for (const auto& [caption, group] : {std::pair{"9", 9}, std::pair{"3", 3}, std::pair{"F", 15}}) {
        SCOPED_TRACE(caption);
        jw.windows.setWindowText(jw.groupBar, caption);
        for (const PollOrigin origin : {PollOrigin::timer, PollOrigin::sample, PollOrigin::moveEvent}) {
            const int asked = jw.windows.windowTextQueries();
            ASSERT_TRUE(pollAt(layerCell(4), origin));
            EXPECT_EQ(CM::strPopText, fcstrL(group, 5));
            // The layer bar's caption is not asked at rest; the group bar's once.
            EXPECT_EQ(jw.windows.windowTextQueries() - asked, 1);
        }
    }
    EXPECT_EQ(jw.windows.buttonStateQueries(), 0) << "a digit in the caption needs no question";
}

// Jw_cad 10's cells are read once a poll: moves along the bar between polls ask nothing of them,
// nor does a look at another cell (it asks the bars' rectangles only), while the next poll, or a
// look after the bar moved, reads them again.
TEST_F(GroupSourceTest, MovesAlongABarReadTheCellsOnceAPollOrWhenTheBarMoved) {
    jw.windows.setWindowText(jw.groupBar, "9");
    ASSERT_TRUE(pollAt(layerCell(4)));
    int asked = jw.windows.liveRectQueries();
    for (int cell = 5; cell < 12; ++cell) {
        EXPECT_EQ(takeCursorSample(jw.jwMain, layerCell(cell)), CursorSample::otherCell);
        EXPECT_EQ(CM::strPopText, fcstrL(9, cell + 1));
    }
    EXPECT_EQ(jw.windows.liveRectQueries(), asked) << "a move along the bar asks no rectangle";
    ASSERT_TRUE(pollAt(layerCell(12), PollOrigin::moveEvent));
    EXPECT_EQ(CM::strPopText, fcstrL(9, 13));
    EXPECT_EQ(jw.windows.liveRectQueries() - asked, 2) << "the two bars' rectangles, no cell's";

    const auto shift = [&](WindowHandle window, int dx, int dy) {
        const Rect r = jw.windows.windowRect(window);
        jw.windows.setWindowRect(window, {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy});
    };
    // Every cell one place to the right in a bar that stays: the timer's poll reads them.
    for (const WindowHandle cell : jw.layer) shift(cell, 19, 0);
    ASSERT_TRUE(pollAt(layerCell(4)));
    EXPECT_EQ(CM::strPopText, fcstrL(9, 4)) << "the cell there now is layer 3";
    // The bar moved down with its cells: the next look of any kind reads them.
    shift(jw.layerBar, 0, 30);
    for (const WindowHandle cell : jw.layer) shift(cell, 0, 30);
    asked = jw.windows.liveRectQueries();
    ASSERT_TRUE(pollAt(below(layerCell(7), 30), PollOrigin::moveEvent));
    EXPECT_EQ(CM::strPopText, fcstrL(9, 7));
    EXPECT_EQ(jw.windows.liveRectQueries() - asked, 2 + 16);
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

// The cells are asked without waiting: all 16 at once, answered later, in any order, or never.
class AskedCellsTest : public GroupSourceTest {
protected:
    AskedCellsTest() {
        jw.windows.setButtonPushed(jw.group[6], true);
        tickClock.now = 10000;
    }
    // A poll `ms` after the last look.
    bool pollAfter(std::uint32_t ms, Point cursor, PollOrigin origin = PollOrigin::timer) {
        tickClock.now += ms;
        return pollAt(cursor, origin);
    }
    void pushInstead(int from, int to) {
        jw.windows.setButtonPushed(jw.group[from], false);
        jw.windows.setButtonPushed(jw.group[to], true);
    }
};

TEST_F(AskedCellsTest, AHungJwCadGetsOneReadOfQuestionsAndTheLayerCellsShowNothing) {
    jw.windows.holdAnswers(true);
    for (const WindowHandle cell : jw.group) jw.windows.setButtonAnswers(cell, false);
    // Four seconds of polls, moves and samples over the layer cells.
    for (int look = 0; look < 48; ++look) {
        const Point at = layerCell(look % 5);
        EXPECT_FALSE(pollAfter(85, at, look % 3 == 0 ? PollOrigin::timer : PollOrigin::sample));
    }
    EXPECT_EQ(jw.windows.buttonStateQueries(), 16) << "nothing more while the first read's answers are out";
    EXPECT_EQ(jw.windows.queuedQuestions(), 16u);
    EXPECT_EQ(logLinesWith("グループボタンが応答しません"), 1);

    // Jw_cad goes on: its late answers end the read but name nothing, the next poll asks afresh.
    for (const WindowHandle cell : jw.group) jw.windows.setButtonAnswers(cell, true);
    jw.windows.answerQuestions();
    EXPECT_FALSE(pollAfter(10, layerCell(2), PollOrigin::sample)) << "answers given before the input queued meanwhile";
    EXPECT_EQ(jw.windows.buttonStateQueries(), 32);
    jw.windows.answerQuestions();
    EXPECT_TRUE(pollAfter(1, layerCell(2), PollOrigin::sample));
    EXPECT_EQ(CM::strPopText, fcstrL(6, 3));
}

TEST_F(AskedCellsTest, AReadPastItsDeadlineIsUnansweredAndACellsGoneEndIt) {
    jw.windows.holdAnswers(true);
    EXPECT_FALSE(pollAt(layerCell(4)));
    jw.windows.answerQuestions(15);  // one answer still out
    EXPECT_FALSE(pollAfter(kCellReadDeadlineMs - 1, layerCell(4), PollOrigin::sample));
    EXPECT_EQ(logLinesWith("応答しません"), 0) << "not yet past its deadline";
    EXPECT_FALSE(pollAfter(1, layerCell(4), PollOrigin::sample));
    EXPECT_EQ(logLinesWith("応答しません"), 1);

    // Jw_cad rebuilt its group bar: the cell that owed an answer is gone, and so is the read.
    const int asked = jw.windows.buttonStateQueries();
    jw.windows.destroyWindow(jw.groupBar);
    jw.addGroupBar();
    jw.windows.setButtonPushed(jw.group[11], true);
    EXPECT_FALSE(pollAfter(250, layerCell(4)));
    EXPECT_EQ(jw.windows.buttonStateQueries(), asked + 16);
    jw.windows.answerQuestions();
    EXPECT_TRUE(pollAfter(1, layerCell(4), PollOrigin::answers));
    EXPECT_EQ(CM::strPopText, fcstrL(11, 5));
}

TEST_F(AskedCellsTest, AnAnswerToAnotherReadOrFromAnotherWindowIsDropped) {
    jw.windows.holdAnswers(true);
    EXPECT_FALSE(pollAt(layerCell(4)));
    ASSERT_EQ(jw.windows.queuedQuestions(), 16u);
    const std::uint32_t tag = jw.windows.queuedTag(6);
    // A read before this one (its number one less), and this one's tag from another cell.
    EXPECT_FALSE(cellAnswerArrived(tag - 16, jw.group[6], true));
    EXPECT_FALSE(cellAnswerArrived(tag, jw.group[7], true));
    EXPECT_FALSE(cellAnswerArrived(tag | 0x80000000u, jw.group[6], true)) << "the window report's channel";
    // Answered in reverse order, each once.
    for (std::size_t left = 16; left > 0; --left) EXPECT_TRUE(jw.windows.answerQuestionAt(left - 1));
    EXPECT_FALSE(cellAnswerArrived(tag, jw.group[6], false)) << "a second answer to the same question";
    EXPECT_TRUE(pollAfter(1, layerCell(4), PollOrigin::answers));
    EXPECT_EQ(CM::strPopText, fcstrL(6, 5));
}

TEST_F(AskedCellsTest, TheLastGroupNamesALayerCellOnlyWhileItStillHolds) {
    ASSERT_TRUE(pollAt(layerCell(4)));
    ASSERT_EQ(CM::strPopText, fcstrL(6, 5));
    jw.windows.holdAnswers(true);

    // Resting: the poll's read is out, the last one still holds.
    pushInstead(6, 9);
    EXPECT_TRUE(pollAfter(250, layerCell(4)));
    EXPECT_EQ(CM::strPopText, fcstrL(6, 5));
    // The first answers agree with it; cell 6's does not: Jw_cad has drawn a change.
    jw.windows.answerQuestions(3);
    EXPECT_TRUE(pollAfter(1, layerCell(4), PollOrigin::answers));
    ASSERT_EQ(jw.windows.queuedWindow(3), jw.group[6]);
    jw.windows.answerQuestionAt(3);
    EXPECT_FALSE(pollAfter(1, layerCell(4), PollOrigin::answers)) << "not group 6's layer";
    jw.windows.answerQuestions();
    EXPECT_TRUE(pollAfter(1, layerCell(4), PollOrigin::answers));
    EXPECT_EQ(CM::strPopText, fcstrL(9, 5));

    // Onto another layer cell: only a read sent since names it, whatever the clock.
    EXPECT_FALSE(pollAfter(5, layerCell(5), PollOrigin::moveEvent));
    jw.windows.answerQuestions();
    EXPECT_TRUE(pollAfter(1, layerCell(5), PollOrigin::answers));
    EXPECT_EQ(CM::strPopText, fcstrL(9, 6));

    // To the group bar (a click there) and back to the same cell: come anew.
    EXPECT_TRUE(pollAfter(5, groupCell(2), PollOrigin::moveEvent));
    pushInstead(9, 2);
    EXPECT_FALSE(pollAfter(5, layerCell(5), PollOrigin::moveEvent)) << "not group 9's layer";
    jw.windows.answerQuestions();
    EXPECT_TRUE(pollAfter(1, layerCell(5), PollOrigin::answers));
    EXPECT_EQ(CM::strPopText, fcstrL(2, 6));

    // A read two polls old holds no more, however long the newer one takes.
    EXPECT_TRUE(pollAfter(249, layerCell(5)));
    EXPECT_TRUE(pollAfter(249, layerCell(5), PollOrigin::sample)) << "sent 498 ms ago";
    EXPECT_FALSE(pollAfter(2, layerCell(5), PollOrigin::sample));
}

TEST_F(AskedCellsTest, MovesAndSamplesAskWhenNoReadWasSentSinceTheLastPoll) {
    // The poll found the cursor far from the bars: nothing asked.
    EXPECT_FALSE(pollAt({300, 400}));
    EXPECT_EQ(jw.windows.buttonStateQueries(), 0);
    // A sample near the bar, not on a cell: a read, then no other until the next poll.
    EXPECT_FALSE(pollAfter(25, {kLayerBar.left, kLayerBar.bottom + 10}, PollOrigin::sample));
    EXPECT_EQ(jw.windows.buttonStateQueries(), 16);
    EXPECT_FALSE(pollAfter(25, {kLayerBar.left + 2, kLayerBar.bottom + 10}, PollOrigin::sample));
    EXPECT_EQ(jw.windows.buttonStateQueries(), 16);
    EXPECT_FALSE(pollAfter(25, {kLayerBar.left + 4, kLayerBar.bottom + 10}));
    EXPECT_EQ(jw.windows.buttonStateQueries(), 32);
    // Another cell always asks: only answers given since name it.
    EXPECT_TRUE(pollAfter(25, layerCell(8), PollOrigin::sample));
    EXPECT_EQ(jw.windows.buttonStateQueries(), 48);
}
