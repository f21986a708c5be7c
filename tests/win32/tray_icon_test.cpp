// The notification-area icon when the shell refuses it at first (at logon, or after Explorer
// restarted): offered again on a timer until accepted, with the failures logged sparingly.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "core/debug_log.h"
#include "message_pump.h"
#include "support/fake_platform.h"
#include "win32/shell/tray_icon.h"

namespace {

// Stands in for Shell_NotifyIconW: refuses the next `refusals` adds and modifies, then accepts.
struct FakeTray {
    static inline int refusals = 0;
    static inline std::vector<DWORD> calls;
    static BOOL WINAPI notify(DWORD message, PNOTIFYICONDATAW) {
        calls.push_back(message);
        if (message == NIM_DELETE) return TRUE;
        if (refusals > 0) {
            if (message == NIM_MODIFY) --refusals;  // each attempt tries NIM_ADD, then NIM_MODIFY
            SetLastError(ERROR_TIMEOUT);
            return FALSE;
        }
        return message == NIM_ADD;
    }
    static int count(DWORD message) {
        int n = 0;
        for (DWORD m : calls) n += m == message;
        return n;
    }
};

// A plain window that hands its timer ticks to the icon, as the main window does.
TrayIcon* g_icon = nullptr;

LRESULT CALLBACK ownerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER && g_icon && g_icon->onTimer(wParam)) return 0;
    return DefWindowProcW(window, message, wParam, lParam);
}

class TrayIconTest : public CoreTest {
protected:
    void SetUp() override {
        FakeTray::refusals = 0;
        FakeTray::calls.clear();
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = ownerProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"ZapitoTrayOwner";
        RegisterClassExW(&windowClass);
        owner = CreateWindowExW(0, L"ZapitoTrayOwner", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
        ASSERT_TRUE(owner);
    }
    void TearDown() override {
        g_icon = nullptr;
        DestroyWindow(owner);
    }
    int loggedEntries() const { return debugLogIndex() + 1; }

    HWND owner = nullptr;
};

TEST_F(TrayIconTest, ARefusedIconIsOfferedAgainOnTheTimerUntilTheShellTakesIt) {
    FakeTray::refusals = 3;
    {
        TrayIcon icon(owner, WM_APP + 1, nullptr, L"tip", &FakeTray::notify, 20);
        g_icon = &icon;
        EXPECT_FALSE(icon.added());
        ASSERT_TRUE(pumpUntil([&] { return icon.added(); }, 3000));
        EXPECT_EQ(FakeTray::count(NIM_ADD), 4);

        // Accepted: the timer is gone, nothing is offered any more.
        pumpFor(150);
        EXPECT_EQ(FakeTray::count(NIM_ADD), 4);
        // Only the first failure is logged, with what the system said.
        ASSERT_EQ(loggedEntries(), 1);
        EXPECT_NE(debugLogRing()[0].find("TrayIcon::tryAddでエラー発生 失敗回数=1 GetLastError=1460"),
                  std::string::npos)
            << debugLogRing()[0];
        g_icon = nullptr;
    }
    EXPECT_EQ(FakeTray::count(NIM_DELETE), 1);
}

TEST_F(TrayIconTest, ALastingRefusalIsLoggedOnlyNowAndThen) {
    FakeTray::refusals = 2 * TrayIcon::kLogEvery + 5;
    {
        TrayIcon icon(owner, WM_APP + 1, nullptr, L"tip", &FakeTray::notify, 60000);
        for (int tick = 0; tick < 2 * TrayIcon::kLogEvery + 10 && !icon.added(); ++tick)
            EXPECT_TRUE(icon.onTimer(TrayIcon::kRetryTimer));
        EXPECT_TRUE(icon.added());
        EXPECT_FALSE(icon.onTimer(TrayIcon::kRetryTimer + 1));  // another timer of the owner
    }
    // Failures 1, 1 + kLogEvery and 1 + 2 kLogEvery.
    ASSERT_EQ(loggedEntries(), 3);
    EXPECT_NE(debugLogRing()[1].find("失敗回数=" + std::to_string(TrayIcon::kLogEvery + 1) + " "), std::string::npos);
    EXPECT_NE(debugLogRing()[2].find("失敗回数=" + std::to_string(2 * TrayIcon::kLogEvery + 1) + " "),
              std::string::npos);
    EXPECT_EQ(FakeTray::count(NIM_DELETE), 1);
}

TEST_F(TrayIconTest, AfterExplorerRestartsTheIconIsAddedAgainAndRetriedIfRefused) {
    TrayIcon icon(owner, WM_APP + 1, nullptr, L"tip", &FakeTray::notify, 20);
    g_icon = &icon;
    ASSERT_TRUE(icon.added());
    EXPECT_EQ(FakeTray::count(NIM_ADD), 1);

    icon.restore();  // the new taskbar takes it at once
    EXPECT_TRUE(icon.added());
    EXPECT_EQ(FakeTray::count(NIM_ADD), 2);

    FakeTray::refusals = 1;  // the new taskbar is not ready yet
    icon.restore();
    EXPECT_FALSE(icon.added());
    ASSERT_TRUE(pumpUntil([&] { return icon.added(); }, 3000));
    EXPECT_EQ(FakeTray::count(NIM_ADD), 4);
    EXPECT_EQ(loggedEntries(), 1);
    g_icon = nullptr;
}

TEST_F(TrayIconTest, AnIconNeverAddedIsNotDeleted) {
    FakeTray::refusals = 1000;
    { TrayIcon icon(owner, WM_APP + 1, nullptr, L"tip", &FakeTray::notify, 60000); }
    EXPECT_EQ(FakeTray::count(NIM_DELETE), 0);
}

// Keeps what a balloon asked for.
struct BalloonTray {
    static inline std::vector<NOTIFYICONDATAW> modified;
    static BOOL WINAPI notify(DWORD message, PNOTIFYICONDATAW data) {
        if (message == NIM_MODIFY) modified.push_back(*data);
        return TRUE;
    }
};

TEST_F(TrayIconTest, ABalloonChangesOnlyTheInfoOfTheIconThatIsUp) {
    BalloonTray::modified.clear();
    {
        TrayIcon icon(owner, WM_APP + 1, nullptr, L"ざぴと", &BalloonTray::notify, 60000);
        ASSERT_TRUE(icon.showBalloon(L"コピーしました", false));
        ASSERT_TRUE(icon.showBalloon(std::wstring(300, L'x'), true));
    }
    ASSERT_EQ(BalloonTray::modified.size(), 2u);
    const NOTIFYICONDATAW& told = BalloonTray::modified[0];
    EXPECT_EQ(told.uFlags, static_cast<UINT>(NIF_INFO));
    EXPECT_EQ(told.hWnd, owner);
    EXPECT_EQ(told.uID, 1u);
    EXPECT_EQ(told.dwInfoFlags, static_cast<DWORD>(NIIF_INFO));
    EXPECT_EQ(std::wstring(told.szInfo), L"コピーしました");
    EXPECT_EQ(std::wstring(told.szInfoTitle), L"ざぴと");
    // A failure warns; a text too long for the balloon is cut, not overrun.
    EXPECT_EQ(BalloonTray::modified[1].dwInfoFlags, static_cast<DWORD>(NIIF_WARNING));
    EXPECT_EQ(std::wstring(BalloonTray::modified[1].szInfo), std::wstring(255, L'x'));

    // No icon, no balloon.
    FakeTray::refusals = 1000;
    TrayIcon refused(owner, WM_APP + 1, nullptr, L"tip", &FakeTray::notify, 60000);
    const std::size_t calls = FakeTray::calls.size();
    EXPECT_FALSE(refused.showBalloon(L"x", false));
    EXPECT_EQ(FakeTray::calls.size(), calls);
}

}  // namespace
