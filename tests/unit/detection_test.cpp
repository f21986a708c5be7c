#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/debug_log.h"
#include "core/shared_state.h"
#include "layers/layer_names.h"
#include "support/fake_platform.h"
#include "support/fake_window_system.h"
#include "tracking/detection.h"

namespace {

// Code page 932 bytes: ソ ends in the backslash byte; ゃ ends in 0xE1, which is also a lead byte.
const std::string kSo = "\x83\x5C";
// Followed by a backslash, the bytes are 82 E1 5C. Walking forward pairs 82 with E1 and leaves 5C
// as a real separator.
const std::string kSmallYa = "\x82\xE1";

}  // namespace

// The result is an offset: everything before it is the folder with its separator, the rest is the
// file name. A backslash or a colon ends the folder, but a forward slash does not, so
// "C:/jww/Jw_win.exe" splits after the colon. With no separator the offset is 0, and with a
// separator at the end it is the length of the path.
TEST(ExecutableFileStart, SkipsTrailBytesByWalkingFromTheStart) {
    EXPECT_EQ(std::string("ソ"), kSo);  // the sources are compiled to code page 932
    struct Case {
        std::string path, folder, file;
    };
    const std::vector<Case> cases = {
        {"C:\\jww\\Jw_win.exe", "C:\\jww\\", "Jw_win.exe"},
        {"C:Jw_win.exe", "C:", "Jw_win.exe"},
        {"Jw_win.exe", "", "Jw_win.exe"},
        {"C:\\jww\\", "C:\\jww\\", ""},
        {"", "", ""},
        {"C:\\jww\\Jw" + kSo + "win.exe", "C:\\jww\\", "Jw" + kSo + "win.exe"},
        {"C:\\" + kSo + "\\Jw_win.exe", "C:\\" + kSo + "\\", "Jw_win.exe"},
        {"C:\\" + kSo + kSo + "\\" + kSo, "C:\\" + kSo + kSo + "\\", kSo},
        // Read backwards, the 0xE1 of ゃ would look like the lead byte of its backslash.
        {"C:\\" + kSmallYa + "\\Jw_win.exe", "C:\\" + kSmallYa + "\\", "Jw_win.exe"},
        {"C:\\a\\b:c.exe", "C:\\a\\b:", "c.exe"},
        {"C:/jww/Jw_win.exe", "C:", "/jww/Jw_win.exe"},
        {"C:\\jww\\x\x83", "C:\\jww\\", "x\x83"},  // a lead byte cut off at the end
    };
    for (const Case& c : cases) {
        const std::size_t fileStart = executableFileStart(c.path);
        EXPECT_EQ(c.path.substr(0, fileStart), c.folder) << c.path;
        EXPECT_EQ(c.path.substr(fileStart), c.file) << c.path;
    }
}

// Two top-level windows of different processes, with the Jw_cad one in front and its executable
// under the default name. Tests change one of these facts and ask again.
class DetectionTest : public CoreTest {
protected:
    static constexpr std::uint32_t kJw = 10, kOther = 20;

    DetectionTest() {
        // The code under test reaches windows through this pointer, so it must be set before the
        // first detection call.
        services().windows = &windows;
        jwMain = windows.addWindow(0, "TJwMain", "jw_win", Rect{0, 0, 1000, 800}, kJw);
        other = windows.addWindow(0, "Notepad", "メモ帳", Rect{0, 0, 500, 400}, kOther);
        windows.setProcessPath(kJw, "C:\\jww\\Jw_win.exe");
        windows.setForegroundWindow(jwMain);
    }

    FakeWindowSystem windows;
    WindowHandle jwMain = 0, other = 0;
};

TEST_F(DetectionTest, ExecutableNameIsComparedExactly) {
    struct Case {
        std::string path;
        bool changeName;
        std::string configuredName;
        bool recognised;
    };
    // With the change switched off the name must be Jw_win.exe; switched on, it must be the
    // configured name. Letter case and a trailing space count, and a path without a folder is
    // accepted. The last ソ case configures ".exe", which is what a split at the trail byte 5C
    // would wrongly leave as the file name.
    const std::vector<Case> cases = {
        {"C:\\jww\\Jw_win.exe", false, "", true},
        {"C:\\jww\\Jw_win.exe", false, "other.exe", true},  // the configured name is ignored when off
        {"C:\\jww\\jw_win.exe", false, "", false},
        {"C:\\jww\\Jw_win.exe ", false, "", false},
        {"C:\\jww\\Jw_win.exe", true, "jw_win.exe", false},
        {"C:\\jww\\Jw_win.exe", true, "Jw_win.exe", true},
        {"D:\\cad\\JwNew.exe", true, "JwNew.exe", true},
        {"D:\\cad\\JwNew.exe", false, "JwNew.exe", false},
        {"D:\\cad\\Jw" + kSo + ".exe", true, "Jw" + kSo + ".exe", true},
        {"D:\\cad\\Jw" + kSo + ".exe", true, ".exe", false},
        {"Jw_win.exe", false, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " / " + c.configuredName);
        windows.setProcessPath(kJw, c.path);
        CM::blJwEXEFileNameChange = c.changeName;
        CM::strJwEXEFileName = c.configuredName;
        EXPECT_EQ(fcIsJwActive(), c.recognised);
        // The window is recorded even when the name does not match, so a set hwndJw does not mean
        // that Jw_cad was found.
        EXPECT_EQ(CM::hwndJw, jwMain);
    }
}

TEST_F(DetectionTest, ProcessThatCannotBeOpenedOrReadIsNotJwCad) {
    windows.setProcessCannotOpen(kJw);
    EXPECT_FALSE(fcIsJwActive());
    windows.setProcessPathUnreadable(kJw);
    EXPECT_FALSE(fcIsJwActive());
    // An unreadable path counts as empty, which must not match an empty configured name.
    CM::blJwEXEFileNameChange = true;
    EXPECT_FALSE(fcIsJwActive());
    // Neither failure yields a folder to keep.
    EXPECT_EQ(CM::strJwwFolder, "");
}

TEST_F(DetectionTest, ForegroundWindowIsRecordedWhoeverOwnsIt) {
    windows.setForegroundWindow(other);
    EXPECT_FALSE(fcIsJwActive());
    EXPECT_EQ(CM::hwndJw, other);

    // Handle 0 stands for no foreground window; it is recorded too and replaces the previous
    // handle.
    windows.setForegroundWindow(0);
    EXPECT_FALSE(fcIsJwActive());
    EXPECT_EQ(CM::hwndJw, 0u);

    const WindowHandle dialog = windows.addWindow(0, "#32770", "印刷", Rect{0, 0, 300, 200}, kJw);
    windows.setForegroundWindow(dialog);  // any window of Jw_cad's process counts
    EXPECT_TRUE(fcIsJwActive());
    EXPECT_EQ(CM::hwndJw, dialog);
}

TEST_F(DetectionTest, FolderOfTheFirstJwCadStaysForTheRun) {
    windows.setProcessPath(kJw, "Jw_win.exe");  // no folder: nothing to keep yet
    EXPECT_TRUE(fcIsJwActive());
    EXPECT_EQ(CM::strJwwFolder, "");
    windows.setProcessPath(kJw, "C:\\" + kSo + "\\Jw_win.exe");
    EXPECT_TRUE(fcIsJwActive());
    windows.setProcessPath(kJw, "D:\\jww8\\Jw_win.exe");
    EXPECT_TRUE(fcIsJwActive());
    // The direct check sees the D: path as well, and it too must leave the kept folder alone.
    EXPECT_TRUE(fcCheckJwProcess(jwMain, "Jw_win.exe"));
    EXPECT_EQ(CM::strJwwFolder, "C:\\" + kSo + "\\");
}

class PollTickTest : public DetectionTest {
protected:
    PollTickTest() {
        const WindowHandle dock = windows.addWindow(jwMain, "AfxControlBar", "", Rect{}, kJw);
        layerBar = windows.addWindow(dock, "ToolbarWindow32", "レイヤ", Rect{200, 100, 600, 126}, kJw);
        groupBar = windows.addWindow(dock, "ToolbarWindow32", "3", Rect{100, 100, 126, 500}, kJw);
        windows.setCursorPos(Point{224, 110});  // layer button 1
    }

    WindowHandle layerBar = 0, groupBar = 0;
};

TEST_F(PollTickTest, JwCadInFrontFindsTheToolbarsAndTestsTheCursor) {
    EXPECT_TRUE(trLosShowFlagTimerTimer());
    EXPECT_EQ(CM::intLaySize_L, 161);
    EXPECT_EQ(CM::intLaySize_G, 116);
    EXPECT_EQ(CM::intGroupNo, 3);
    EXPECT_TRUE(CM::blShowFlag);
    EXPECT_EQ(CM::strHitKey, "1");
    // The name is looked up by group and layer: group 3 comes from the toolbar text, and hit key
    // "1" goes with layer argument 2.
    EXPECT_EQ(CM::strPopText, fcstrL(3, 2));
    EXPECT_EQ(debugLogIndex(), -1);
}

TEST_F(PollTickTest, JwCadNotInFrontChangesNothingButTheWindow) {
    CM::blShowFlag = true;
    CM::strHitKey = "5";
    windows.setForegroundWindow(other);
    EXPECT_FALSE(trLosShowFlagTimerTimer());
    // The tick stops before the search for toolbars; the unchanged cursor position below shows
    // that it stops before reading the cursor as well.
    EXPECT_EQ(windows.childVisits(), 0);
    EXPECT_EQ(CM::hwndJw, other);
    EXPECT_TRUE(CM::blShowFlag);
    EXPECT_EQ(CM::strHitKey, "5");
    // The cursor was placed at (224, 110), so a tick that read it would have changed this value.
    EXPECT_EQ(CM::ptCursor, (Point{0, 0}));
    EXPECT_EQ(CM::intLaySize_L, 0);
}

TEST_F(PollTickTest, RenamedExecutableTakesEffectAtTheNextTick) {
    windows.setProcessPath(kJw, "C:\\jww\\JwNew.exe");
    trLosShowFlagTimerTimer();
    EXPECT_EQ(CM::intLaySize_L, 0);
    // Nothing but the settings changes between the two ticks, so the name has to be compared anew
    // each time and an earlier refusal must not be remembered.
    CM::blJwEXEFileNameChange = true;
    CM::strJwEXEFileName = "JwNew.exe";
    trLosShowFlagTimerTimer();
    EXPECT_EQ(CM::strHitKey, "1");
}

TEST_F(PollTickTest, KeptToolbarsAreReReadWithoutAWalk) {
    const Point away{700, 700}, layerButton1{224, 110};
    windows.setCursorPos(away);
    EXPECT_TRUE(trLosShowFlagTimerTimer());
    // The first tick has to search the window tree. Its visit count is the baseline: as long as
    // the count stays equal, later ticks are using the toolbar handles already found.
    const int walk = windows.childVisits();
    ASSERT_GT(walk, 0);
    // Eight polls 250 apart move the clock on by 2000, and the kept handles must not expire in
    // that time.
    for (int poll = 1; poll <= 8; ++poll) {
        tickClock.now += 250;
        trLosShowFlagTimerTimer();
        EXPECT_EQ(windows.childVisits(), walk) << "poll " << poll;
        EXPECT_FALSE(CM::blShowFlag);
    }

    // The group changes while the cursor is away; on a layer button the very next poll takes the
    // name from the new group.
    windows.setWindowText(groupBar, "7");
    windows.setCursorPos(layerButton1);
    trLosShowFlagTimerTimer();
    EXPECT_EQ(CM::intGroupNo, 7);
    EXPECT_EQ(CM::strPopText, fcstrL(7, 2));

    // A toolbar moved under a resting cursor is found at the next poll.
    windows.setCursorPos(away);
    trLosShowFlagTimerTimer();
    // The bar keeps its width of 400, so button 1 is still 24 from its left edge, as 224 was from
    // 200. A hit here proves that the rectangle is read again although the handle is kept.
    windows.setWindowRect(layerBar, Rect{690, 690, 1090, 716});
    windows.setCursorPos(Point{690 + 24, 700});  // its button 1
    trLosShowFlagTimerTimer();
    EXPECT_TRUE(CM::blShowFlag);
    EXPECT_EQ(CM::strHitKey, "1");
    EXPECT_EQ(windows.childVisits(), walk);

    // Another window of Jw_cad in front is walked at once.
    const WindowHandle dialog = windows.addWindow(0, "#32770", "印刷", Rect{0, 0, 300, 200}, kJw);
    windows.setForegroundWindow(dialog);
    // Taken before the dialog's first poll, so the final comparison covers the searches caused by
    // both changes of foreground window.
    const int before = windows.childVisits();
    windows.setCursorPos(away);
    trLosShowFlagTimerTimer();
    EXPECT_EQ(CM::intLaySize_L, 161) << "the dialog has no toolbars; the main window's are found from it";
    windows.setForegroundWindow(jwMain);
    trLosShowFlagTimerTimer();
    EXPECT_GT(windows.childVisits(), before);
}
