/*
 * Exercises the step that turns a toolbar's width and height into a layout code, and the search
 * that applies it to the child windows of the main window. The tests build a window tree in a fake
 * window system, run the search, then read the results from the shared CM fields and the debug
 * log. The log index is -1 while nothing has been logged and otherwise points at the newest entry,
 * so tests compare it before and after a call. Values from an earlier pass stay in CM until a
 * match overwrites them, so several tests depend on the order of their passes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/debug_log.h"
#include "core/shared_state.h"
#include "support/fake_platform.h"
#include "support/fake_window_system.h"
#include "tracking/toolbars.h"

namespace {

const std::string kStamp = "2008/3/7 9:5:2 ";  // the fixture's clock

// The height is followed directly by Japanese text with no space, and the whole string is compared
// for equality, so any change in spacing or line breaks fails the test.
std::string sizeMessage(int width, int height) {
    return kStamp + "fcCheckLaySize内でバグが発生しました。\nツールバー取得時のデータが不正な値です。\nW= " +
           std::to_string(width) + " H= " + std::to_string(height) + "とりあえず82とみなしておきます。";
}

struct SizeCase {
    int width, height, code;
    bool logged;
};

}  // namespace

class LaySizeTest : public CoreTest {};

// The cases sit on both sides of the limits: 361 x 29 gives 161, but one pixel more in height or
// less in width drops to 82. The code 82 alone is ambiguous: 361 x 30 gets it by a rule and logs
// nothing, while 21 x 410 gets it as the fallback and logs.
TEST_F(LaySizeTest, FirstRuleThatHoldsGivesTheCode) {
    const std::vector<SizeCase> cases = {
        {361, 29, 161, false}, {361, 30, 82, false},  {360, 29, 82, false},  {181, 54, 82, false},
        {181, 55, 44, false},  {71, 119, 44, false},  {71, 120, 28, false},  {31, 229, 28, false},
        {31, 230, 116, false}, {21, 409, 116, false}, {400, -5, 161, false}, {21, 410, 82, true},
        {20, 409, 82, true},   {-3, 10, 82, true},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const int before = debugLogIndex();
        EXPECT_EQ(fcCheckLaySize(c.width, c.height), c.code);
        if (c.logged) {
            ASSERT_EQ(debugLogIndex(), before + 1);
            EXPECT_EQ(debugLogRing()[debugLogIndex()], sizeMessage(c.width, c.height));
        } else {
            EXPECT_EQ(debugLogIndex(), before);
        }
    }
}

TEST_F(LaySizeTest, MessageIsTheExactCodePage932Bytes) {
    fcCheckLaySize(21, 410);
    // The 16 bytes compared below are 14 ASCII letters plus one two-byte character. Hex escapes
    // pin the bytes themselves, whatever encoding the Japanese literals are compiled with.
    const std::string& entry = debugLogRing()[0];
    // "内" is 0x93 0xE0 in code page 932; the line breaks are single line feeds.
    EXPECT_EQ(entry.substr(kStamp.size(), 16), "fcCheckLaySize\x93\xE0");
    EXPECT_EQ(entry.find('\r'), std::string::npos);
    EXPECT_NE(entry.find("\nW= 21 H= 410\x82\xC6"), std::string::npos);  // no space before "と"
}

TEST_F(LaySizeTest, NullHandleReachingARectangleCaptureIsLoggedAndChangesNothing) {
    FakeWindowSystem windows;
    services().windows = &windows;
    // A non-zero start value tells an untouched field from one reset to 0.
    CM::intTop_L = CM::intTop_G = 7;
    fcGetLayerToolbarRect_L(0);
    fcGetLayerToolbarRect_G(0);
    EXPECT_EQ(debugLogRing()[0], kStamp + "fcGetLayerToolbarRect_L内でウインドウハンドルがNULLでした。");
    EXPECT_EQ(debugLogRing()[1], kStamp + "fcGetLayerToolbarRect_G内でウインドウハンドルがNULLでした。");
    EXPECT_EQ(CM::intTop_L, 7);
    EXPECT_EQ(CM::intTop_G, 7);
}

// Jw_cad's main window with ordinary children; tests add toolbars where they need them.
class DiscoveryTest : public CoreTest {
protected:
    static constexpr std::uint32_t kJwProcess = 42;

    DiscoveryTest() {
        services().windows = &windows;
        jw = windows.addWindow(0, "TJwMain", "無題 - jw_win", Rect{0, 0, 1200, 900}, kJwProcess);
        const WindowHandle frame = windows.addWindow(jw, "AfxFrameOrView", "", Rect{0, 0, 1200, 900}, kJwProcess);
        windows.addWindow(frame, "Button", "OK", Rect{1, 1, 40, 20}, kJwProcess);
        dock = windows.addWindow(jw, "AfxControlBar", "", Rect{0, 0, 1200, 60}, kJwProcess);
        CM::hwndJw = jw;
    }

    // Toolbars go under dock, one level below the direct children of jw, and the search meets them
    // in the order they are added.
    WindowHandle toolbar(const std::string& caption, Rect rect, const std::string& cls = "ToolbarWindow32") {
        return windows.addWindow(dock, cls, caption, rect, kJwProcess);
    }

    FakeWindowSystem windows;
    WindowHandle jw = 0, dock = 0;
};

TEST_F(DiscoveryTest, FindsBothToolbarsBelowAnIntermediateWindowAndReadsTheGroup) {
    toolbar("レイヤ", Rect{300, 100, 700, 126});   // 400 x 26: one row
    toolbar("7", Rect{200, 100, 243, 329});        // 43 x 229: two columns
    fcFindToolbars();
    EXPECT_EQ((std::vector{CM::intTop_L, CM::intLeft_L, CM::intWidth_L, CM::intHeight_L, CM::intLaySize_L}),
              (std::vector{100, 300, 400, 26, 161}));
    EXPECT_EQ((std::vector{CM::intTop_G, CM::intLeft_G, CM::intWidth_G, CM::intHeight_G, CM::intLaySize_G}),
              (std::vector{100, 200, 43, 229, 28}));
    EXPECT_EQ(CM::intGroupNo, 7);
    EXPECT_EQ(debugLogIndex(), -1);
}

// Each window misses by one detail, such as a small letter, two digits, a trailing blank or a
// class name in another case, so the fields keep their initial 0.
TEST_F(DiscoveryTest, OnlyExactClassAndCaptionCount) {
    toolbar("a", Rect{0, 0, 400, 26});
    toolbar("10", Rect{0, 0, 400, 26});
    toolbar("", Rect{0, 0, 400, 26});
    toolbar("レイヤ ", Rect{0, 0, 400, 26});
    toolbar("レイヤ", Rect{0, 0, 400, 26}, "Static");
    toolbar("レイヤ", Rect{0, 0, 400, 26}, "toolbarwindow32");
    toolbar("3", Rect{0, 0, 400, 26}, "ToolbarWindow32x");
    fcFindToolbars();
    EXPECT_EQ(CM::intLaySize_L, 0);
    EXPECT_EQ(CM::intLaySize_G, 0);
    EXPECT_EQ(CM::intWidth_L, 0);
    EXPECT_EQ(CM::intGroupNo, 0);
}

TEST_F(DiscoveryTest, GroupCaptionsGiveTheirNumber) {
    const WindowHandle group = toolbar("0", Rect{0, 0, 50, 229});
    // Order matters: "レイヤグループ" names no number, so the 15 from "F" stays, and "b" is ignored, so
    // the 12 from "C" stays.
    const std::vector<std::pair<std::string, int>> cases = {
        {"0", 0}, {"9", 9}, {"A", 10}, {"F", 15}, {"レイヤグループ", 15}, {"C", 12}, {"b", 12}};
    for (const auto& [caption, expectedGroup] : cases) {
        SCOPED_TRACE(caption);
        windows.setWindowText(group, caption);
        windows.setWindowRect(group, Rect{0, 0, 50, 229});
        // Cleared so that 28 can only come from this pass.
        CM::intLaySize_G = 0;
        fcFindToolbars();
        // Every group caption measures the toolbar; small letters are not group captions.
        EXPECT_EQ(CM::intLaySize_G, caption == "b" ? 0 : 28);
        EXPECT_EQ(CM::intGroupNo, expectedGroup);
    }
}

TEST_F(DiscoveryTest, LaterMatchOverwritesUntilBothAreFoundThenNoWindowIsVisited) {
    toolbar("レイヤ", Rect{10, 10, 410, 36});
    toolbar("レイヤ", Rect{20, 20, 270, 74});  // 250 x 54: two rows
    toolbar("B", Rect{0, 0, 100, 119});
    // Its 28 x 400 would give code 116 and left edge 30, so a visit here would show in the values
    // checked below.
    const WindowHandle late = toolbar("レイヤ", Rect{30, 30, 58, 430});
    windows.addWindow(late, "Child", "", Rect{}, kJwProcess);

    fcFindToolbars();
    EXPECT_EQ(CM::intLeft_L, 20);
    EXPECT_EQ(CM::intLaySize_L, 82);
    EXPECT_EQ(CM::intGroupNo, 11);
    // frame, its button, dock, then the three toolbars up to "B": nothing after it.
    EXPECT_EQ(windows.childVisits(), 6);
}

TEST_F(DiscoveryTest, PassThatFindsNothingKeepsThePreviousValues) {
    toolbar("レイヤ", Rect{300, 100, 700, 126});
    toolbar("4", Rect{200, 100, 250, 329});
    fcFindToolbars();
    CM::hwndJw = windows.addWindow(0, "#32770", "印刷", Rect{0, 0, 300, 200}, kJwProcess);
    windows.addWindow(CM::hwndJw, "Button", "OK", Rect{}, kJwProcess);
    fcFindToolbars();
    EXPECT_EQ(CM::intLeft_L, 300);
    EXPECT_EQ(CM::intLaySize_L, 161);
    EXPECT_EQ(CM::intLaySize_G, 28);
    EXPECT_EQ(CM::intGroupNo, 4);
}

TEST_F(DiscoveryTest, UnclassifiableToolbarIsLoggedOnEveryPass) {
    toolbar("レイヤ", Rect{0, 0, 20, 500});
    fcFindToolbars();
    fcFindToolbars();
    EXPECT_EQ(CM::intLaySize_L, 82);
    // Each pass: the size rules' message, then why the toolbar shows nothing.
    EXPECT_EQ(debugLogIndex(), 3);
    // Two entries per pass put the second pass at indexes 2 and 3.
    EXPECT_EQ(debugLogRing()[2], sizeMessage(20, 500));
    EXPECT_NE(debugLogRing()[3].find("fcGetLayerToolbarRect_L"), std::string::npos);
    EXPECT_NE(debugLogRing()[3].find("W= 20 H= 500"), std::string::npos);
}
