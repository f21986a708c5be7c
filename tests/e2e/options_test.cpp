// The options dialog of the real zapito.exe, opened from its tray menu and confirmed with OK.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "win32/options/options_dialog.h"
#include "win32/shell/menu_ids.h"
#include "zapito_session.h"

namespace {

constexpr BYTE kAlphaFor60Percent = 152;

struct ControlSearch {
    int id;
    HWND found;
};

BOOL CALLBACK matchControlId(HWND child, LPARAM data) {
    auto* s = reinterpret_cast<ControlSearch*>(data);
    if (GetDlgCtrlID(child) != s->id) return TRUE;
    s->found = child;
    return FALSE;
}

HWND controlById(HWND dialog, int id) {
    ControlSearch search{id, nullptr};
    EnumChildWindows(dialog, matchControlId, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace

using OptionsTest = ZapitoSession;

TEST_F(OptionsTest, OpacityAndColoursChosenInTheDialogReachTheNextPopupAndTheSettingsFile) {
    ASSERT_NO_FATAL_FAILURE(startZapito({.transparency = 80, .hiderTimeMs = 5000}));
    HWND main = topLevelWindow(zapito->id(), kMainWindowClass);
    ASSERT_TRUE(main);
    PostMessageW(main, WM_COMMAND, MenuId::pmOption, 0);
    HWND dialog = nullptr;
    // Shown once it is filled.
    ASSERT_TRUE(waitUntil([&] { return (dialog = topLevelWindow(zapito->id(), L"TfmOption")) && IsWindowVisible(dialog); },
                          5000))
        << "the tray menu's options entry opened no dialog";

    // The opacity bar moved as by the mouse, the colours by preset 2 (yellow on blue, black frame).
    HWND bar = controlById(dialog, TfmOption::tbTransparency);
    ASSERT_TRUE(bar);
    SendMessageW(bar, TBM_SETPOS, TRUE, 60);
    SendMessageW(GetParent(bar), WM_HSCROLL, MAKEWPARAM(TB_ENDTRACK, 0), reinterpret_cast<LPARAM>(bar));
    SendMessageW(controlById(dialog, TfmOption::bbtDefColor1 + 1), BM_CLICK, 0, 0);
    SendMessageW(controlById(dialog, TfmOption::btOK), BM_CLICK, 0, 0);
    ASSERT_TRUE(waitUntil([&] { return !IsWindow(dialog); }, 5000)) << "OK did not close the dialog";

    const auto ini = folder.readFile(L"setting.ini");
    ASSERT_TRUE(ini);
    for (const char* line : {"PopupWindowTransparency=60\r\n", "16FontColor=FFFF00\r\n", "16BuckGroundColor=0000FF\r\n",
                             "16BorderColor=000000\r\n"})
        EXPECT_NE(ini->find(line), std::string::npos) << line << " not in setting.ini:\n" << *ini;

    ASSERT_NO_FATAL_FAILURE(startStandIn(161, 161, 0));
    // The logo hides about 2 s after start and gives the stand-in the front again; Wine without a
    // window manager then stacks the stand-in's X window over the top-most popup. With the
    // dialog's time spent, that can land just after the popup came up. Let it happen first.
    ASSERT_NO_FATAL_FAILURE(waitForTitleLogoToGo());
    const auto shown = hoverAndExpect(layerButton(3), layerName(0, 3));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->view.alpha, kAlphaFor60Percent);
    const RECT at = shown->view.rect;
    // Black is also what a window not yet painted shows: wait for the blue inside first.
    EXPECT_TRUE(waitUntil([&] { return screenPixel(at.left + 1, at.top + 1) == RGB(0, 0, 0xFF); }, 2000))
        << "background not blue: " << std::hex << screenPixel(at.left + 1, at.top + 1);
    EXPECT_EQ(screenPixel(at.left, at.top), RGB(0, 0, 0)) << "border not black";
}
