// Errors that escape a window's handler or an enumeration callback: shown with the standard
// error box (here the dialogs double), the rest of the event abandoned, and the program goes on.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/app_error.h"
#include "core/debug_log.h"
#include "support/fake_platform.h"
#include "win32/system/win32_window_system.h"
#include "win32/window_base.h"

namespace {

constexpr UINT kRun = WM_APP + 10;  // runs the test's action in the handler
constexpr UINT kPing = WM_APP + 11;
// Differs from 0, the value SendMessageW gives back when the handler ended in an error, so the two
// outcomes can be told apart.
constexpr LRESULT kPong = 4242;

// Lets a test raise an error inside a real window message: kRun calls whatever is in `action`,
// while kPing touches nothing the test set and shows that the same window still answers
// afterwards.
class ActionWindow final : public WindowBase {
public:
    // Set it before sending kRun: calling an empty std::function throws std::bad_function_call,
    // which would look like one more error from the handler.
    std::function<void()> action;

    ActionWindow() {
        HINSTANCE instance = GetModuleHandleW(nullptr);
        registerClass(instance, L"ZapitoActionWindow");
        createWindow(0, L"ZapitoActionWindow", L"", WS_POPUP, 0, 0, 10, 10, nullptr, instance);
    }

protected:
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == kRun) {
            action();
            return kPong;  // not reached when the action throws
        }
        if (message == kPing) return kPong;
        return WindowBase::handleMessage(message, wParam, lParam);
    }
};

class HandlerErrorTest : public CoreTest {};

TEST_F(HandlerErrorTest, AnErrorEscapingAHandlerIsShownAndTheWindowGoesOn) {
    struct Case {
        const char* what;
        std::function<void()> action;
        std::string shown;
    };
    const std::vector<Case> cases{
        {"program error", [] { throw AppError("setting.iniに書き込めません"); }, "setting.iniに書き込めません"},
        {"standard error", [] { throw std::runtime_error("broken"); }, "broken"},
        {"foreign value", [] { throw 7; }, ""},
    };
    ActionWindow window;
    ASSERT_TRUE(window.hwnd());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The double collects errors across the cases, and the comparison below allows for just
        // one.
        dialogs.errors.clear();
        window.action = c.action;
        // A message sent within one thread runs the handler before SendMessageW returns, so the
        // box is already recorded on the next line.
        EXPECT_EQ(SendMessageW(window.hwnd(), kRun, 0, 0), 0);
        EXPECT_EQ(dialogs.errors, std::vector<std::string>{c.shown});
        EXPECT_EQ(SendMessageW(window.hwnd(), kPing, 0, 0), kPong);
    }
}

TEST_F(HandlerErrorTest, AnErrorWhileTheErrorBoxIsOpenGoesToTheDiagnosticRing) {
    ActionWindow window;
    window.action = [] { throw AppError("first"); };
    // The real box runs a message loop in which the failing handler can run again.
    class ReentrantDialogs final : public UserDialogs {
    public:
        HWND window = nullptr;
        ActionWindow* owner = nullptr;
        std::vector<std::string> errors;
        void showMessage(const std::string&) override {}
        bool askYesNo(const std::string&) override { return false; }
        // The nested kRun is handled completely while the first showError is still on the stack.
        // Its error "second" must not add an entry to `errors`, or a failing handler could pile
        // box upon box.
        void showError(const std::string& text) override {
            errors.push_back(text);
            owner->action = [] { throw AppError("second"); };
            SendMessageW(window, kRun, 0, 0);
        }
    } reentrant;
    reentrant.window = window.hwnd();
    reentrant.owner = &window;
    // From here errors go to this double in place of the fixture's `dialogs`, so its window and
    // owner are filled in first.
    services().dialogs = &reentrant;

    SendMessageW(window.hwnd(), kRun, 0, 0);
    EXPECT_EQ(reentrant.errors, std::vector<std::string>{"first"});
    ASSERT_EQ(debugLogIndex(), 0);
    EXPECT_NE(debugLogRing()[0].find("エラー表示中に次のエラー発生: second"), std::string::npos) << debugLogRing()[0];

    // Once the box is closed, the next error has a box of its own again.
    window.action = [] { throw AppError("third"); };
    SendMessageW(window.hwnd(), kRun, 0, 0);
    // The box for "third" again sends a kRun that throws "second"; that one too stays out of the
    // list.
    EXPECT_EQ(reentrant.errors, (std::vector<std::string>{"first", "third"}));
}

TEST_F(HandlerErrorTest, AnErrorInAChildEnumerationStopsItAndReachesTheHandlersCaller) {
    ActionWindow window;
    HWND frame = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(frame);
    for (int i = 0; i < 3; ++i)
        CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 5, 5, frame, nullptr, nullptr, nullptr);

    class ThrowingVisitor final : public WindowSystem::ChildVisitor {
    public:
        int visits = 0;
        bool visit(WindowHandle) override {
            // The first child returns true and the walk goes on; the second throws. With three
            // children under the frame, a count of 3 would mean the enumeration ran on past the
            // error.
            if (++visits == 2) throw AppError("visitor failed");
            return true;
        }
    } visitor;
    Win32WindowSystem system;
    window.action = [&] { system.enumChildWindows(reinterpret_cast<WindowHandle>(frame), visitor); };

    EXPECT_EQ(SendMessageW(window.hwnd(), kRun, 0, 0), 0);
    EXPECT_EQ(visitor.visits, 2);
    EXPECT_EQ(dialogs.errors, std::vector<std::string>{"visitor failed"});
    EXPECT_EQ(SendMessageW(window.hwnd(), kPing, 0, 0), kPong);
    // Destroys the three children along with the frame.
    DestroyWindow(frame);
}

}  // namespace
