// The real main window driven through its tray-menu commands, with the dialogs and the shell
// replaced by doubles.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/app_error.h"
#include "core/debug_log.h"
#include "core/services.h"
#include "core/shared_state.h"
#include "message_pump.h"
#include "settings/settings.h"
#include "support/fake_platform.h"
#include "support/fake_window_system.h"
#include "win32/shell/main_window.h"
#include "win32/shell/menu_ids.h"

namespace {

// Makes a real TfmMain, sends it window messages and checks what happened through the doubles, the
// shared settings and the files in a temporary folder. The fixture puts its fake window system
// into services() and writes an empty setting.ini before a test body creates the window. Tests
// that need another file store, window system or set of dialogs replace the pointer in services()
// first, so the window meets the replacement from its first timer tick. Two tests use SendMessageW
// and can check at once; the other two pump messages until a timer has done its work.
class MainWindowTest : public CoreTest {
protected:
    MainWindowTest() {
        services().windows = &windows;
        windows.setScreenSize({1024, 768});
        // With setting.ini in the current folder there is no first-run dialog.
        folder.write("setting.ini", "");
    }
    // SendMessageW returns only after the window procedure has handled the command, so callers can
    // check the result on the next line without pumping.
    void sendCommand(TfmMain& window, UINT id) { SendMessageW(window.hwnd(), WM_COMMAND, id, 0); }

    FakeWindowSystem windows;
    TempFolder folder;
    // Must stay below folder: members are built in declaration order, and this one needs
    // folder.path(). Destruction runs the other way, so this object goes before the folder it was
    // given.
    CurrentFolder current{folder.path()};
};

TEST_F(MainWindowTest, TheDebugLogIsWrittenOnlyWhenTheUserSaysYes) {
    TfmMain window(GetModuleHandleW(nullptr));
    ASSERT_TRUE(window.hwnd());
    // Logged before the command, so that the file written after Yes has a known entry to look for.
    fcAddDebugLog("何か予期せぬこと");

    dialogs.answerYes = false;
    sendCommand(window, MenuId::pmDebugLog);
    EXPECT_EQ(dialogs.questions, std::vector<std::string>{"デバッグログを吐き出しますか？"});
    EXPECT_FALSE(std::filesystem::exists(folder.file("DebugLog.txt")));
    EXPECT_TRUE(shell.openedDocuments.empty());

    dialogs.answerYes = true;
    sendCommand(window, MenuId::pmDebugLog);
    // The double keeps adding to its list, so the earlier question answered with No is counted
    // here too.
    EXPECT_EQ(dialogs.questions.size(), 2u);
    const std::string written = folder.read("DebugLog.txt");
    // rfind with position 0 can match only at the very start, so 0 means that the file begins with
    // this header.
    EXPECT_EQ(written.rfind("ざぴとEXEデバッグ情報 zapito.exe Ver:\r\n\r\n", 0), 0u);
    EXPECT_NE(written.find("何か予期せぬこと\r\n"), std::string::npos);
    EXPECT_EQ(shell.openedDocuments, std::vector<std::string>{"DebugLog.txt"});
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(MainWindowTest, ASettingsFileRetryThatThrowsIsNotTheLastTry) {
    services().executableFolder = folder.path();
    folder.write("setting.ini", "[PopupStyle]\r\nFontSize=20\r\n");
    // Declared before the window and therefore destroyed after it, so the store is still there for
    // as long as the window can retry.
    HeldSettingsStore store;
    services().files = &store;
    fcLoadSetting();
    ASSERT_TRUE(settingsFileUnread());

    store.held = false;
    store.throwingReads = 1;
    TfmMain window(GetModuleHandleW(nullptr));
    // Tried about once a second: the first try throws, a later one reads the file.
    EXPECT_TRUE(pumpUntil([] { return !settingsFileUnread(); }, 5000));
    // Zero shows that the throwing read really took place, so the success above came from a later
    // try.
    EXPECT_EQ(store.throwingReads, 0);
    EXPECT_EQ(CM::intFontSize, 20);
}

TEST_F(MainWindowTest, AnExitWhoseSaveFailsAsksAndEndsOnYesOrKeepsRunningOnNo) {
    // A settings file that stays unread is never written over: the save at exit fails.
    services().executableFolder = folder.path();
    const std::string userFile = "[PopupStyle]\r\nFontSize=20\r\n";
    folder.write("setting.ini", userFile);
    HeldSettingsStore store;
    services().files = &store;
    fcLoadSetting();
    ASSERT_TRUE(settingsFileUnread());
    TfmMain window(GetModuleHandleW(nullptr));
    // Kept in a local so that IsWindow can still be asked about the handle once the window is
    // gone.
    HWND hwnd = window.hwnd();

    dialogs.answerYes = false;
    SendMessageW(hwnd, WM_CLOSE, 0, 0);
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.questions[0], folder.file("setting.ini") + " に書き込めません\r\n" +
                                        "設定を保存できませんでした。保存せずに終了しますか？");
    EXPECT_TRUE(IsWindow(hwnd)) << "No keeps the program running";
    // The failed save is reported inside the question alone, with no separate error box.
    EXPECT_TRUE(dialogs.errors.empty());

    dialogs.answerYes = true;
    SendMessageW(hwnd, WM_CLOSE, 0, 0);
    EXPECT_EQ(dialogs.questions.size(), 2u);
    EXPECT_FALSE(IsWindow(hwnd)) << "Yes ends it";
    MSG quit;
    // The filter takes only WM_QUIT, and PM_REMOVE clears it from the thread's queue, where it
    // would otherwise end a later message loop early.
    EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the message loop ends";
    EXPECT_EQ(folder.read("setting.ini"), userFile);
}

TEST_F(MainWindowTest, APollThatFailsOnEveryTickOpensOneErrorBoxAtATime) {
    // Jw_cad's windows cannot be looked at: every poll tick fails.
    class FailingWindows final : public WindowSystem {
    public:
        // The only member that throws; the others give empty answers, apart from the screen size.
        WindowHandle foregroundWindow() override { throw AppError("ウィンドウを調べられません"); }
        std::uint32_t windowProcessId(WindowHandle) override { return 0; }
        ImageResult processImage(std::uint32_t, std::string&) override { return ImageResult::cannotOpen; }
        void enumChildWindows(WindowHandle, ChildVisitor&) override {}
        std::string className(WindowHandle) override { return {}; }
        std::string windowText(WindowHandle) override { return {}; }
        Rect windowRect(WindowHandle) override { return {}; }
        void enumTopLevelWindows(ChildVisitor&) override {}
        std::optional<Rect> liveWindowRect(WindowHandle) override { return std::nullopt; }
        bool windowVisible(WindowHandle) override { return false; }
        int controlId(WindowHandle) override { return 0; }
        std::uint32_t windowStyle(WindowHandle) override { return 0; }
        bool askPushed(WindowHandle, std::uint32_t) override { return false; }
        WindowScaling windowScaling(WindowHandle) override { return {}; }
        Point cursorPos() override { return {}; }
        WindowHandle windowAt(Point) override { return 0; }
        Size screenSize() override { return {1024, 768}; }
    } failing;
    // A real error box runs a message loop until the user closes it: here, for a second, in
    // which the 250 ms poll timer keeps firing.
    class BoxDialogs final : public UserDialogs {
    public:
        std::vector<std::string> errors;
        int open = 0;
        int mostOpenAtOnce = 0;
        void showMessage(const std::string&) override {}
        bool askYesNo(const std::string&) override { return false; }
        void showError(const std::string& text) override {
            errors.push_back(text);
            ++open;
            mostOpenAtOnce = std::max(mostOpenAtOnce, open);
            // Only the outermost box pumps. A second box opened from inside would raise open to 2,
            // be recorded in mostOpenAtOnce and return at once instead of nesting further.
            if (open == 1) pumpFor(1000);
            --open;
        }
    } boxes;
    services().windows = &failing;
    services().dialogs = &boxes;
    TfmMain window(GetModuleHandleW(nullptr));
    ASSERT_TRUE(window.hwnd());

    // The box pumps inside the dispatch of the failing tick, so this condition is not tested until
    // that box has closed. By then about four more ticks (1000 / 250) have had the chance to fail.
    ASSERT_TRUE(pumpUntil([&] { return !boxes.errors.empty(); }, 3000));
    EXPECT_EQ(boxes.mostOpenAtOnce, 1);
    EXPECT_EQ(boxes.errors, std::vector<std::string>{"ウィンドウを調べられません"});
    // The ticks that failed while the box was open are in the diagnostic ring.
    const std::string& latest = debugLogRing()[debugLogIndex()];
    EXPECT_NE(latest.find("エラー表示中に次のエラー発生: ウィンドウを調べられません"), std::string::npos) << latest;
}

}  // namespace
