// A start that takes nothing from the user: the logo neither takes the foreground nor leaves
// anything else of zapito on a screen, and the popup goes as soon as Jw_cad leaves the front.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "zapito_session.h"

namespace {

struct ProcessWindows {
    DWORD processId;
    std::vector<std::wstring> visibleClasses;
};

BOOL CALLBACK collectVisible(HWND window, LPARAM context) {
    auto* windows = reinterpret_cast<ProcessWindows*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != windows->processId || !IsWindowVisible(window)) return TRUE;
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    windows->visibleClasses.push_back(name);
    return TRUE;
}

// The classes of the process's visible top-level windows.
std::vector<std::wstring> visibleTopLevelClasses(DWORD processId) {
    ProcessWindows windows{processId, {}};
    EnumWindows(collectVisible, reinterpret_cast<LPARAM>(&windows));
    return windows.visibleClasses;
}

DWORD foregroundProcess() {
    DWORD id = 0;
    GetWindowThreadProcessId(GetForegroundWindow(), &id);
    return id;
}

}  // namespace

using QuietStartTest = ZapitoSession;

TEST_F(QuietStartTest, TheLogoTakesNoForegroundAndNothingElseOfZapitoShows) {
    // The user works in another program when zapito starts, as at logon from the Run key.
    ASSERT_NO_FATAL_FAILURE(startStandIn());
    const DWORD user = foregroundProcess();
    ASSERT_EQ(user, standIn->id());
    ASSERT_NO_FATAL_FAILURE(writeZapitoFiles(settings));
    ASSERT_NO_FATAL_FAILURE(launchZapito());

    // Sampled through the logo's two seconds and a little after its hiding.
    std::set<std::wstring> seen;
    int samples = 0, foregroundTaken = 0;
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < 2600) {
        for (const std::wstring& name : visibleTopLevelClasses(zapito->id())) seen.insert(name);
        if (foregroundProcess() == zapito->id()) ++foregroundTaken;
        ++samples;
        pumpFor(20);
    }
    EXPECT_EQ(foregroundTaken, 0) << "of " << samples << " samples, zapito was in front";
    EXPECT_EQ(foregroundProcess(), user) << "the foreground did not stay with the user's program";
    EXPECT_EQ(seen, std::set<std::wstring>{L"TfmMain"}) << "something besides the logo showed";
    EXPECT_TRUE(visibleTopLevelClasses(zapito->id()).empty()) << "the logo stayed";
}

TEST_F(QuietStartTest, APopupGoesWithinHalfASecondWhenAnotherProgramComesInFront) {
    ASSERT_NO_FATAL_FAILURE(startZapito({.hiderTimeMs = 8000}));
    ASSERT_NO_FATAL_FAILURE(startStandIn());
    ASSERT_NO_FATAL_FAILURE(waitForTitleLogoToGo());
    ASSERT_TRUE(hoverAndExpect(layerButton(3), layerName(0, 3)));

    // Another program of the user's: a window of this test's own process.
    HWND other = CreateWindowExW(0, L"STATIC", L"another program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 300,
                                 200, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(other);
    SetForegroundWindow(other);
    ASSERT_TRUE(waitUntil([&] { return GetForegroundWindow() == other; }, 3000)) << "the other window is not in front";
    const DWORD inFront = GetTickCount();
    EXPECT_TRUE(waitUntil([&] { return !popupOnScreen(); }, 500)) << "the popup stayed over the other program";
    const DWORD hiddenAfter = GetTickCount() - inFront;
    RecordProperty("hiddenAfterMs", static_cast<int>(hiddenAfter));

    // Back in Jw_cad on the same button: nothing new comes up.
    DestroyWindow(other);
    ASSERT_NO_FATAL_FAILURE(bringStandInToFront());
    EXPECT_FALSE(waitUntil([&] { return popupOnScreen(); }, 800)) << "the same button showed its name again";
}
