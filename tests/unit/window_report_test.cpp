// The Jw_cad window report on the fake window system: which process it describes, its lines for
// Jw_cad 10's bars docked and floating and for an older bar, and that it leaves the tracker alone.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/debug_log.h"
#include "core/shared_state.h"
#include "support/fake_platform.h"
#include "support/jw_toolbars.h"
#include "tracking/bar_cells.h"
#include "tracking/detection.h"
#include "support/fake_window_system.h"
#include "tracking/kept_bars.h"
#include "tracking/toolbars.h"
#include "tracking/window_report.h"
#include "tracking/window_report_read.h"
#include "tracking/cell_read.h"

namespace {

// Lower-case digits without a prefix, as the report prints handles after "0x". The cast matches
// the argument to %llx whatever integer type the handle has, and 24 bytes hold the 16 digits of a
// 64-bit value and the terminator.
std::string hexOf(WindowHandle window) {
    char text[24];
    std::snprintf(text, sizeof text, "%llx", static_cast<unsigned long long>(window));
    return text;
}

}  // namespace

namespace {

constexpr std::uint32_t kJw = 10, kOther = 20, kSecondJw = 30;
constexpr std::uint32_t kOwnerDrawn = 0x0B;

// Answers from its public fields, which a test may change between two reports. Only the version
// query records the process ID it was asked about; the other two ignore their arguments, so they
// cannot show that the right process was queried.
class FakeProcessFacts final : public ProcessFacts {
public:
    std::optional<std::array<unsigned, 4>> version{{10, 3, 0, 0}};
    std::optional<int> processBits = 32;
    DpiAwareness awareness = DpiAwareness::unaware;
    std::vector<std::uint32_t> askedFor;
    std::optional<std::array<unsigned, 4>> fileVersion(std::uint32_t processId) override {
        askedFor.push_back(processId);
        return version;
    }
    std::optional<int> bits(std::uint32_t) override { return processBits; }
    DpiAwareness dpiAwareness(std::uint32_t, WindowHandle) override { return awareness; }
};

std::string rectText(const Rect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// Adds the offset to both corners, so the size is kept while a slot's rectangle relative to the
// bar becomes a screen rectangle.
Rect moved(Rect r, Point by) { return {r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y}; }

class WindowReportTest : public CoreTest {
protected:
    // The frame must stay the first window added: the expected texts spell its handle out as
    // stretch-window=0x1. The process path matters as much as the windows, since the report picks
    // its process by the executable's name.
    WindowReportTest() {
        services().windows = &windows;
        frame = windows.addWindow(0, "Afx:00400000:8", "無題 - jw_win", Rect{0, 0, 1200, 900}, kJw);
        dock = windows.addWindow(frame, "AfxControlBar140s", "", Rect{0, 0, 1200, 60}, kJw);
        windows.setProcessPath(kJw, "C:\\jww\\Jw_win.exe");
        displays.list = {{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 144}, {{1920, 0, 3200, 1024}, {1920, 0, 3200, 1024}, 96}};
    }

    // A Jw_cad 10 bar: its 16 cells created in `creation` order, then "ALL" and a hidden extra
    // cell. The cells' rectangles by index.
    std::vector<Rect> addJw10Bar(WindowHandle parent, int barId, int code, CellSize c, Point origin,
                                 const std::string& caption, const std::vector<int>& creation, int pushed = -1) {
        // The bar's size follows from the layout code and the cell size. One row of 25 x 28 cells
        // at 20,5 gives 20,5,501,37, which is the rectangle the docked test expects.
        const Size size = jw_toolbars::barSize(code, {c.width, c.height});
        const Rect barRect{origin.x, origin.y, origin.x + size.width, origin.y + size.height};
        bar = windows.addWindow(parent, "ToolbarWindow32", caption, barRect, kJw);
        windows.setControlId(bar, barId);
        // The visible bit is masked out here, yet the report shows 0x50800000 again: the fake
        // supplies that bit from the window's visibility, not from this value.
        windows.setStyle(bar, 0x50800000 & ~kWindowStyleVisible);
        std::vector<Rect> rects(16);
        // The creation list must name each index from 0 to 15 once; an index left out would keep
        // an empty rectangle. Results are stored by grid index, so callers can compare in grid
        // order whatever the order of creation.
        for (const int i : creation) {
            rects[i] = moved(jw_toolbars::slotRect(code, {c.width, c.height}, i), origin);
            const WindowHandle cell = windows.addWindow(bar, "Button", "", rects[i], kJw);
            // The cells share one control ID, so the ID cannot tell them apart and their grid
            // index has to come from their position.
            windows.setControlId(cell, kCellControlId);
            windows.setStyle(cell, kOwnerDrawn);
            // With the default of -1 no index matches and no cell is pushed.
            windows.setButtonPushed(cell, i == pushed);
        }
        // This button has the cells' control ID but not their owner-drawn style, so it must be
        // listed as a plain child and not counted among the 16.
        const WindowHandle all = windows.addWindow(bar, "Button", "ALL", Rect{1, 2, 3, 4}, kJw);
        windows.setControlId(all, kCellControlId);
        // The opposite near miss: owner-drawn and placed exactly over cell 0, but hidden and
        // without the control ID. Counting it would give 17 cells, two of them at the same place.
        const WindowHandle hidden = windows.addWindow(bar, "Button", "", rects[0], kJw);
        windows.setStyle(hidden, kOwnerDrawn);
        windows.setVisible(hidden, false);
        return rects;
    }

    // Builds the expected lines in grid order. The style reads 0x1000000b because the visible bit
    // joins the 0x0B set on the cell; pass -1 when no cell is pushed.
    static std::string cellLines(const std::vector<Rect>& rects, int pushed) {
        std::string lines;
        for (int i = 0; i < 16; ++i)
            lines += "cell " + std::to_string(i) + " rect=" + rectText(rects[i]) + " id=0x810e style=0x1000000b pushed=" +
                     (i == pushed ? "1" : "0") + "\n";
        return lines;
    }

    // Gathers the answers as the tray command does, the clock moved on to the report's time
    // limit when they do not all come at once.
    std::string report() {
        WindowReportRead read;
        // start returns true when nothing is left to wait for. Otherwise advance is called at the
        // time limit, where it must finish even with answers outstanding; the shared clock then
        // stays moved on for the rest of the test.
        if (!read.start(windowReportQuestions(windows, lastJwSighting(), jwExecutableName()), windows, tickClock.now)) {
            tickClock.now += kReportAnswersMs;
            EXPECT_TRUE(read.advance(windows, tickClock.now));
        }
        return buildWindowReport(windows, &displays, facts, lastJwSighting(), jwExecutableName(), read.answers());
    }

    // Jw_cad was in front at one poll, then the tray menu took the front.
    void seeJwCadThenLeave() {
        // The poll has to run while the frame is in front, because that is what leaves the
        // sighting the report later uses. Moving the front to the shell window afterwards must not
        // erase it. A failed assertion here returns from this helper only, not from the calling
        // test.
        windows.setForegroundWindow(frame);
        ASSERT_TRUE(fcIsJwActive());
        windows.setForegroundWindow(windows.addWindow(0, "Shell_TrayWnd", "", Rect{0, 1040, 1920, 1080}, kOther));
    }

    FakeWindowSystem windows;
    FakeDisplays displays;
    FakeProcessFacts facts;
    WindowHandle frame = 0, dock = 0, bar = 0;
};

// Holds only with the default facts and the two displays set up by the fixture; a test that
// changes either has to spell out its own header.
const std::string kHeader =
    "[Jw_cad]\n"
    "process pid=10 exe=\"C:\\jww\\Jw_win.exe\" version=10.3.0.0 bits=32 dpi=unaware\n"
    "monitor rect=0,0,1920,1080 work=0,0,1920,1040 dpi=144 primary=1\n"
    "monitor rect=1920,0,3200,1024 work=1920,0,3200,1024 dpi=96 primary=0\n";

// Covers the "ALL" line and the start of the hidden button's line. It stops at "rect=" because
// that rectangle equals cell 0's and differs from bar to bar; the caller appends it and the empty
// text.
const std::string kChildren =
    "child class=\"Button\" id=0x810e rect=1,2,3,4 text=\"ALL\"\n"
    "child class=\"Button\" id=0x0 rect=";

}  // namespace

TEST_F(WindowReportTest, DockedBarsWithCellsAreListedInGridOrderWithTheGroupFromThePushedCell) {
    // Created backwards: the lines still run in the grid's order.
    std::vector<int> backwards;
    // Creation order 15 down to 0 makes a report that simply followed the window order come out
    // reversed.
    for (int i = 15; i >= 0; --i) backwards.push_back(i);
    const std::vector<Rect> layerCells =
        addJw10Bar(dock, 0x8056, kLayoutOneRow, {25, 28}, {20, 5}, "レイヤ", backwards);
    // The caption "レイヤグループ" has no digit, so the current group can only come from pushed cell 6.
    // The layer bar has no pushed cell, so its lines all read pushed=0.
    const std::vector<Rect> groupCells =
        addJw10Bar(dock, 0x8058, kLayoutTwoColumns, {25, 28}, {600, 5}, "レイヤグループ", backwards, 6);
    seeJwCadThenLeave();
    // Taken after the poll, so the comparison at the end covers only what building the report
    // does.
    const int logged = debugLogIndex();

    const std::string expected =
        kHeader +
        "bar layer id=0x8056 rect=20,5,501,37 cells=16 class=\"ToolbarWindow32\" text=\"レイヤ\" style=0x50800000 "
        "visible=1 place=docked found=caption as=cells detail=\"25x28\" stretch=none stretch-window=0x1 stretch-monitor=unknown stretch-dpi=unknown\n" +
        cellLines(layerCells, -1) + kChildren + rectText(layerCells[0]) + " text=\"\"\n" +
        "bar group id=0x8058 rect=600,5,653,304 cells=16 class=\"ToolbarWindow32\" text=\"レイヤグループ\" "
        "style=0x50800000 visible=1 place=docked found=caption as=cells detail=\"25x28\" stretch=none stretch-window=0x1 stretch-monitor=unknown stretch-dpi=unknown\n" +
        cellLines(groupCells, 6) + kChildren + rectText(groupCells[0]) + " text=\"\"\n" +
        "group current=6 from=pushed\n";
    EXPECT_EQ(report(), expected);
    // Exactly one version query, for the Jw_cad process: the shell window's process is not looked
    // into.
    EXPECT_EQ(facts.askedFor, std::vector<std::uint32_t>{kJw});
    // The tracker's kept bars and the log the user may dump next are as they were.
    EXPECT_FALSE(keptBars().found(Toolbar::layer));
    EXPECT_EQ(debugLogIndex(), logged);
}

TEST_F(WindowReportTest, AFloatingGroupBarIsFoundInItsOwnWindowWithTheGroupFromItsCaption) {
    std::vector<int> inOrder;
    for (int i = 0; i < 16; ++i) inOrder.push_back(i);
    addJw10Bar(dock, 0x8056, kLayoutOneRow, {19, 21}, {20, 5}, "レイヤ", inOrder);
    // Another program's window between Jw_cad's, and a bar-like window of it, are passed over.
    const WindowHandle stranger = windows.addWindow(0, "Notepad", "", Rect{0, 0, 500, 500}, kOther);
    // Class and caption would both pass for a group bar showing group 3; only the owning process
    // rules this window out.
    windows.addWindow(stranger, "ToolbarWindow32", "3", Rect{0, 0, 100, 100}, kOther);
    // A second top-level window of the same process. The bar inside it is reported as floating,
    // and its stretch-window is this handle, not the main frame's.
    const WindowHandle miniFrame = windows.addWindow(0, "Afx:00400000:a", "レイヤグループ", Rect{200, 500, 300, 800}, kJw);
    // Caption "3" and pushed cell 9 disagree on purpose, so the last line of the report shows
    // which source is preferred.
    const std::vector<Rect> cells = addJw10Bar(miniFrame, 0x8058, kLayoutOneColumn, {19, 21}, {202, 520}, "3", inOrder, 9);
    seeJwCadThenLeave();

    const std::string text = report();
    EXPECT_NE(text.find("\nbar group id=0x8058 rect=202,520,225,917 cells=16 class=\"ToolbarWindow32\" text=\"3\" "
                        "style=0x50800000 visible=1 place=floating found=caption as=cells detail=\"19x21\" stretch=none "
                        "stretch-window=0x" + hexOf(miniFrame) + " stretch-monitor=unknown stretch-dpi=unknown\n" +
                        cellLines(cells, 9)),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("place=docked found=caption as=cells detail=\"19x21\""), std::string::npos) << text;
    // The caption's digit wins over the pushed cell.
    EXPECT_TRUE(text.ends_with("\ngroup current=3 from=caption\n")) << text;
}

TEST_F(WindowReportTest, OlderBarsWithoutCellsReportTheGridTheTrackerWouldUseAndLogNothing) {
    // A bar stretched wider than any grid, 30 px high, which holds no row of 21 px buttons, and a
    // group bar known only by its ID whose size fits no rule (which the tracker would log).
    const WindowHandle layer = windows.addWindow(dock, "ToolbarWindow32", "レイヤ", Rect{10, 10, 510, 40}, kJw);
    windows.setControlId(layer, 0x8056);
    // The bar is 15 x 490, narrower than the smallest width the size rules accept, so it ends at
    // the fallback 82.
    const WindowHandle group = windows.addWindow(dock, "ToolbarWindow32", "", Rect{600, 10, 615, 500}, kJw);
    windows.setControlId(group, 0x8058);
    // A hidden bar is still reported, with visible=0. With its caption empty, the control ID is
    // the only thing left to find it by.
    windows.setVisible(group, false);
    // Quotes, a percent sign and a tab in the text check the escaping within a whole report: they
    // come out as %22, %25 and %09.
    windows.addWindow(group, "Button", "\"F\"%\t", Rect{600, 10, 610, 20}, kJw);
    seeJwCadThenLeave();

    const std::string expected =
        kHeader +
        "bar layer id=0x8056 rect=10,10,510,40 cells=0 class=\"ToolbarWindow32\" text=\"レイヤ\" style=0x10000000 "
        "visible=1 place=docked found=caption as=unreadable detail=\"82\" stretch=none stretch-window=0x1 stretch-monitor=unknown stretch-dpi=unknown\n"
        "bar group id=0x8058 rect=600,10,615,500 cells=0 class=\"ToolbarWindow32\" text=\"\" style=0x0 "
        "visible=0 place=docked found=id as=unreadable detail=\"82\" stretch=none stretch-window=0x1 stretch-monitor=unknown stretch-dpi=unknown\n"
        "child class=\"Button\" id=0x0 rect=600,10,610,20 text=\"%22F%22%25%09\"\n"
        "group current=unknown from=unknown\n";
    EXPECT_EQ(report(), expected);
    // The index is still -1, so even the size that fits no rule was evaluated without writing to
    // the log.
    EXPECT_EQ(debugLogIndex(), -1);
}

TEST_F(WindowReportTest, ToolbarsStretchedByWindowsReportTheirFactor) {
    // 150 %: the one-row toolbar of 369 x 25 shows as 554 x 38; 125 %: four rows of 79 x 115 as 99 x 144.
    windows.addWindow(dock, "ToolbarWindow32", "レイヤ", Rect{10, 10, 564, 48}, kJw);
    windows.addWindow(dock, "ToolbarWindow32", "4", Rect{600, 10, 699, 154}, kJw);
    seeJwCadThenLeave();

    const std::string expected =
        kHeader +
        "bar layer id=0x0 rect=10,10,564,48 cells=0 class=\"ToolbarWindow32\" text=\"レイヤ\" style=0x10000000 "
        "visible=1 place=docked found=caption as=stretched detail=\"1.50\" stretch=none stretch-window=0x1 stretch-monitor=unknown stretch-dpi=unknown\n"
        "bar group id=0x0 rect=600,10,699,154 cells=0 class=\"ToolbarWindow32\" text=\"4\" style=0x10000000 "
        "visible=1 place=docked found=caption as=stretched detail=\"1.25\" stretch=none stretch-window=0x1 stretch-monitor=unknown stretch-dpi=unknown\n"
        "group current=4 from=caption\n";
    EXPECT_EQ(report(), expected);
}

// The factor, and the top-level window and monitor it came from: Jw_cad's frame for a docked bar.
TEST_F(WindowReportTest, AToolbarStretchedByWindowsSaysWhichWindowAndMonitorTheFactorCameFrom) {
    // With monitors and scaling set, the factor can be derived and not only guessed from the size:
    // 120 dpi over the process's 96 gives 1.25. Tests that skip this setup read stretch=none and
    // unknown for monitor and dpi.
    windows.setMonitors({{{0, 0, 1920, 1080}, 120}, {{1920, 0, 3840, 1080}, 144}});
    windows.setScaling(kJw, {DpiAwareness::unaware, 0, 96, 0, {}});
    // 384 x 25 at 1.25.
    windows.addWindow(dock, "ToolbarWindow32", "レイヤ", Rect{10, 10, 490, 41}, kJw);
    seeJwCadThenLeave();
    const std::string text = report();
    // Shadows the fixture's frame with the top-level window the scaling query names for the dock,
    // so the check follows that query's own answer.
    const WindowHandle frame = windows.windowScaling(dock).topLevel;
    EXPECT_NE(text.find("as=stretched detail=\"1.25@384x25\" stretch=1.25 stretch-window=0x" + hexOf(frame) +
                        " stretch-monitor=0,0,1920,1080 stretch-dpi=120\n"),
              std::string::npos)
        << text;
}

TEST_F(WindowReportTest, AToolbarWithTwoPossibleReadingsReportsBoth) {
    // 461 x 31 with a child window: Jw_cad 10's one row at 24 x 27 cells, or the 100 % one row
    // stretched by 1.25.
    const WindowHandle layer = windows.addWindow(dock, "ToolbarWindow32", "レイヤ", Rect{10, 10, 471, 41}, kJw);
    // The child window is what keeps the Jw_cad 10 reading open. The size alone also fits the
    // stretched one, as 369 x 1.25 is 461.25 and 25 x 1.25 is 31.25.
    windows.addWindow(layer, "Button", "ALL", Rect{400, 12, 430, 39}, kJw);
    windows.addWindow(dock, "ToolbarWindow32", "4", Rect{600, 10, 699, 154}, kJw);
    seeJwCadThenLeave();
    const std::string text = report();
    EXPECT_NE(text.find("text=\"レイヤ\" style=0x10000000 visible=1 place=docked found=caption "
                        "as=scaled+stretched detail=\"24x27 1.25\" stretch=none stretch-window=0x1 stretch-monitor=unknown stretch-dpi=unknown\n"),
              std::string::npos)
        << text;
}

TEST_F(WindowReportTest, DescribesTheJwCadLastSeenElseTheFirstRunningOneElseSaysNone) {
    windows.setProcessPath(kOther, "C:\\Windows\\notepad.exe");
    windows.setProcessPath(kSecondJw, "D:\\old\\Jw_win.exe");
    windows.addWindow(0, "Notepad", "", Rect{0, 0, 100, 100}, kOther);
    // Added after the fixture's frame, so with no sighting yet the process with ID 10 comes first
    // and is the one described.
    const WindowHandle second = windows.addWindow(0, "Afx:00400000:8", "b.jww - jw_win", Rect{0, 0, 800, 600}, kSecondJw);
    windows.addWindow(second, "ToolbarWindow32", "レイヤ", Rect{10, 10, 400, 35}, kSecondJw);

    // Never seen in front: the first process by the top-level windows' order.
    EXPECT_EQ(report().substr(0, kHeader.find('\n') + 1 + 14), "[Jw_cad]\nprocess pid=10");

    // Seen in front: that one, also once its window is gone and others came first.
    windows.setForegroundWindow(second);
    ASSERT_TRUE(fcIsJwActive());
    // No poll follows, so this change of front window leaves no new sighting and the second
    // process stays the last one seen.
    windows.setForegroundWindow(frame);
    windows.destroyWindow(second);
    // The window that was seen no longer exists. The new one belongs to the same process, so the
    // report must follow the process ID and not the remembered handle.
    const WindowHandle reopened = windows.addWindow(0, "Afx:00400000:8", "c.jww - jw_win", Rect{0, 0, 900, 700}, kSecondJw);
    windows.addWindow(reopened, "ToolbarWindow32", "レイヤ", Rect{10, 10, 400, 35}, kSecondJw);
    windows.setForegroundWindow(windows.addWindow(0, "Shell_TrayWnd", "", Rect{}, kOther));
    std::string text = report();
    EXPECT_NE(text.find("process pid=30 exe=\"D:\\old\\Jw_win.exe\""), std::string::npos) << text;
    EXPECT_NE(text.find("bar layer id=0x0 rect=10,10,400,35 cells=0"), std::string::npos) << text;

    // That process gone: the first one running again.
    windows.setProcessCannotOpen(kSecondJw);
    EXPECT_NE(report().find("process pid=10 "), std::string::npos);

    // The executable's name from the setting; none running by that name.
    CM::blJwEXEFileNameChange = true;
    CM::strJwEXEFileName = "jw_cad10.exe";
    EXPECT_EQ(report(), "[Jw_cad]\nnone reason=\"no running process of jw_cad10.exe\"\n");
}

TEST_F(WindowReportTest, FactsThatCannotBeHadReadUnknown) {
    facts.version.reset();
    facts.processBits.reset();
    facts.awareness = DpiAwareness::unknown;
    windows.setForegroundWindow(frame);
    ASSERT_TRUE(fcIsJwActive());
    // A null display source gives "monitor unknown", and the empty answers are fine because the
    // dock holds no bar here. Without a bar there is no source for the current group either.
    EXPECT_EQ(buildWindowReport(windows, nullptr, facts, lastJwSighting(), jwExecutableName(), {}),
              "[Jw_cad]\n"
              "process pid=10 exe=\"C:\\jww\\Jw_win.exe\" version=unknown bits=unknown dpi=unknown\n"
              "monitor unknown\n"
              "group current=unknown from=unknown\n");

    const std::pair<DpiAwareness, std::string> awareness[] = {{DpiAwareness::system, "system"},
                                                              {DpiAwareness::perMonitor, "per-monitor"},
                                                              {DpiAwareness::perMonitorV2, "per-monitor-v2"}};
    for (const auto& [value, text] : awareness) {
        facts.awareness = value;
        // The line break in the searched text matters: without it "per-monitor" would also be
        // found in "per-monitor-v2".
        EXPECT_NE(report().find(" dpi=" + text + "\n"), std::string::npos) << text;
    }
}

TEST_F(WindowReportTest, ABusyJwCadIsAskedOneBarAtATimeAndItsSilentCellsReadUnknown) {
    std::vector<int> inOrder;
    for (int i = 0; i < 16; ++i) inOrder.push_back(i);
    addJw10Bar(dock, 0x8056, kLayoutOneRow, {25, 28}, {20, 5}, "レイヤ", inOrder, 3);
    addJw10Bar(dock, 0x8058, kLayoutOneRow, {25, 28}, {600, 5}, "レイヤグループ", inOrder, 9);
    seeJwCadThenLeave();
    // From here on questions queue up unanswered until the test releases them, which makes the
    // order of asking visible.
    windows.holdAnswers(true);

    WindowReportRead read;
    // False means answers are still awaited. The questions come in one batch per bar, and only the
    // first batch is sent at the start.
    ASSERT_FALSE(read.start(windowReportQuestions(windows, lastJwSighting(), jwExecutableName()), windows, tickClock.now));
    EXPECT_EQ(windows.queuedQuestions(), 16u) << "the layer bar's cells alone";
    windows.answerQuestions(15);
    EXPECT_FALSE(read.advance(windows, tickClock.now + 10));
    EXPECT_EQ(windows.queuedQuestions(), 1u) << "nothing more while one is out";
    // Releases the last layer answer, but the next batch goes out only when advance is called
    // again.
    windows.answerQuestions();
    EXPECT_FALSE(read.advance(windows, tickClock.now + 20));
    EXPECT_EQ(windows.queuedQuestions(), 16u) << "then the group bar's";
    // The group bar's cells never answer: the report comes at its time limit.
    for (std::size_t i = 0; i < 16; ++i) windows.setButtonAnswers(windows.queuedWindow(i), false);
    // One millisecond short of the limit it still waits. The limit runs from the start of the
    // whole read, not from the group bar's batch, so answers from the layer bar do not extend it.
    EXPECT_FALSE(read.advance(windows, tickClock.now + kReportAnswersMs - 1));
    ASSERT_TRUE(read.advance(windows, tickClock.now + kReportAnswersMs));
    const std::string text = buildWindowReport(windows, &displays, facts, lastJwSighting(), jwExecutableName(), read.answers());
    const std::size_t group = text.find("bar group ");
    ASSERT_NE(group, std::string::npos) << text;
    // The line before "cell 4" is that of cell 3, so this finds the pushed state at the end of the
    // right line.
    EXPECT_NE(text.find(" pushed=1\ncell 4 "), std::string::npos) << "layer 3 pushed: " << text;
    // The first unknown in the whole text is also the first one after the group bar's start, so
    // the layer cells above kept their answers.
    EXPECT_EQ(text.find(" pushed=unknown"), text.find(" pushed=unknown", group)) << text;
    // Cell 9 is pushed in the fake, but its answer never came, so it must not show as pushed.
    EXPECT_EQ(text.find(" pushed=1", group), std::string::npos) << text;
    EXPECT_NE(text.find("group current=unknown from=unknown\n"), std::string::npos) << text;
}

TEST_F(WindowReportTest, AJwCadThatOwesTheTrackerAnswersIsAskedNothing) {
    std::vector<int> inOrder;
    for (int i = 0; i < 16; ++i) inOrder.push_back(i);
    addJw10Bar(dock, 0x8058, kLayoutOneRow, {25, 28}, {600, 5}, "レイヤグループ", inOrder, 9);
    // A single bar with cells gives a single batch, which the tracker's read and the report's read
    // then share.
    const std::vector<std::vector<WindowHandle>> batches = windowReportQuestions(windows, lastJwSighting(), jwExecutableName());
    ASSERT_EQ(batches.size(), 1u);
    windows.holdAnswers(true);
    CellRead tracker(CellReadChannel::groupCells);
    // Puts the 16 questions out with answers held, so the tracker's read stays open while the
    // report tries to start.
    ASSERT_TRUE(tracker.start(batches[0], windows, tickClock.now));

    WindowReportRead read;
    EXPECT_FALSE(read.start(batches, windows, tickClock.now + 100)) << "waits for the tracker's read";
    // Still the tracker's own 16 queries: starting the report's read added none.
    EXPECT_EQ(windows.buttonStateQueries(), 16);
    // Once the tracker's deadline has passed, the report's read ends as well and does not send its
    // questions late, so the count below stays at 16 and there are no answers.
    EXPECT_TRUE(read.advance(windows, tickClock.now + kCellReadDeadlineMs)) << "the tracker's read past its deadline";
    EXPECT_EQ(windows.buttonStateQueries(), 16);
    EXPECT_TRUE(read.answers().empty());
}

TEST(ReportTextTest, QuotesKeepALineParseableAndLeaveDoubleByteTextAlone) {
    // The percent sign is escaped too, so a literal "%22" in a text stays distinct from an escaped
    // quote. Backslashes are left as they are, which keeps paths readable and does not split
    // characters whose second byte is 0x5C.
    const std::pair<std::string, std::string> cases[] = {
        {"", "\"\""},
        {"C:\\jww\\Jw_win.exe", "\"C:\\jww\\Jw_win.exe\""},
        {"a \"b\" 100%", "\"a %22b%22 100%25\""},
        {"line\r\nnext\x7F", "\"line%0D%0Anext%7F\""},
        // "ソ" and "表" end in 0x5C; "レイヤグループ" has trail bytes in 0x40 to 0x7E.
        {"\x83\x5C\x95\x5C", "\"\x83\x5C\x95\x5C\""},
        {"レイヤグループ", "\"レイヤグループ\""},
    };
    for (const auto& [text, quoted] : cases) EXPECT_EQ(quotedReportText(text), quoted) << text;
}

TEST(ReportGroupSourceTest, CaptionDigitElseOnePushedCellElseUnknown) {
    using Answer = WindowSystem::PushAnswer;
    // All four vectors start as 16 cells that are not pushed. In silent, the cell without an
    // answer at 3 comes before the pushed one at 11, so the search must give up before it reaches
    // that one.
    std::vector<Answer> none(16, Answer::notPushed), one = none, two = none, silent = none;
    one[11] = Answer::pushed;
    two[2] = two[5] = Answer::pushed;
    silent[11] = Answer::pushed;
    silent[3] = Answer::noAnswer;
    struct Case {
        std::string caption;
        std::vector<Answer> pushed;
        int current;
        GroupSource from;
    };
    // "10" is not a one-character group caption, so the pushed cell decides. "a" is no caption
    // either, as small letters do not count, and with no cells the result is -1.
    const Case cases[] = {
        {"7", one, 7, GroupSource::caption},
        {"F", none, 15, GroupSource::caption},
        {"レイヤグループ", one, 11, GroupSource::pushed},
        {"レイヤグループ", none, -1, GroupSource::unknown},
        {"レイヤグループ", two, -1, GroupSource::unknown},
        {"a", {}, -1, GroupSource::unknown},
        {"10", one, 11, GroupSource::pushed},
        {"レイヤグループ", silent, -1, GroupSource::unknown},
        {"3", silent, 3, GroupSource::caption},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // The tracker's own rule, as the report applies it to the answers in grid order.
        int asked = 0;
        // The callback counts its calls, which shows how early the search stops as well as what it
        // finds.
        const GroupCellRead cells = onePushedCell(static_cast<int>(c.pushed.size()), [&](int i) {
            ++asked;
            return c.pushed[static_cast<std::size_t>(i)];
        });
        // The caption is tried first, so "3" gives group 3 even though its cell read ended at the
        // silent cell.
        const CurrentGroup group = currentGroupOf(c.caption, &cells);
        EXPECT_EQ(group.group, c.current);
        EXPECT_EQ(group.source, c.from);
        // No question after a silent cell or a second pushed one.
        if (c.pushed == silent) {
            // Cells 0 to 3 were asked, the last of them silent.
            EXPECT_EQ(asked, 4);
        }
        if (c.pushed == two) {
            // Cells 0 to 5 were asked: the second pushed cell, at 5, settles that no single group
            // can be named.
            EXPECT_EQ(asked, 6);
        }
    }
}
