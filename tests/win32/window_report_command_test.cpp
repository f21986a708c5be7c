// The tray menu's window report command: the report reaches the clipboard as CR LF text through
// code page 932, and a clipboard held by another program is reported, not taken for success.
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>

#include "core/debug_log.h"
#include "core/services.h"
#include "message_pump.h"
#include "support/clipboard_text.h"
#include "support/fake_platform.h"
#include "support/fake_window_system.h"
#include "support/held_clipboard.h"
#include "win32/shell/main_window.h"
#include "win32/shell/menu_ids.h"
#include "win32/shell/window_report_command.h"
#include "win32/system/clipboard.h"
#include "win32/system/win32_process_facts.h"

namespace {

class WindowReportCommandTest : public CoreTest {
protected:
    WindowReportCommandTest() {
        services().windows = &windows;
        owner = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    }
    ~WindowReportCommandTest() override { DestroyWindow(owner); }

    FakeWindowSystem windows;
    HWND owner = nullptr;
};

}  // namespace

TEST_F(WindowReportCommandTest, TheReportGoesToTheClipboardAsCrLfTextFromCodePage932) {
    EXPECT_EQ(clipboardText("[Jw_cad]\nbar layer text=\"\x83\x8C\x83\x43\x83\x84\"\n"),
              L"[Jw_cad]\r\nbar layer text=\"レイヤ\"\r\n");

    const ReportCopy copy = copyJwWindowReport(owner, CursorSource::mouseHook, {});
    EXPECT_TRUE(copy.copied);
    EXPECT_EQ(copy.balloon, L"Jw_cad の画面情報をコピーしました");
    EXPECT_EQ(clipboardText(), L"[Jw_cad]\r\nnone reason=\"no running process of Jw_win.exe\"\r\n"
                               L"tracking source=mouse-hook\r\n");
}

TEST_F(WindowReportCommandTest, AClipboardHeldElsewhereIsReportedAndKeepsItsText) {
    ASSERT_TRUE(putOnClipboard(owner, L"what the user copied"));
    {
        HeldClipboard held;
        ASSERT_TRUE(held.opened());
        const ReportCopy copy = copyJwWindowReport(owner, CursorSource::winEvent, {});
        EXPECT_FALSE(copy.copied);
        EXPECT_NE(copy.balloon.find(L"コピーできませんでした"), std::wstring::npos);
    }
    EXPECT_EQ(clipboardText(), L"what the user copied");
}

class TrayEntryTest : public CoreTest {
protected:
    TrayEntryTest() {
        services().windows = &windows;
        windows.setScreenSize({1024, 768});
        // With setting.ini in the current folder there is no first-run dialog.
        folder.write("setting.ini", "");
    }
    FakeWindowSystem windows;
    TempFolder folder;
    CurrentFolder current{folder.path()};
};

TEST_F(TrayEntryTest, TheTrayEntryCopiesTheReport) {
    TfmMain window(GetModuleHandleW(nullptr));
    ASSERT_TRUE(putOnClipboard(window.hwnd(), L"before"));
    SendMessageW(window.hwnd(), WM_COMMAND, MenuId::pmJwReport, 0);
    const std::optional<std::wstring> text = clipboardText();
    ASSERT_TRUE(text);
    // No Jw_cad seen in front yet: the first source is the one named.
    EXPECT_EQ(*text, L"[Jw_cad]\r\nnone reason=\"no running process of Jw_win.exe\"\r\ntracking source=winevent\r\n");
}

TEST(ProcessFactsTest, ReadsTheVersionResourceAndTheBitsOfARunningProcess) {
    // This test program carries zapito's version resource.
    Win32ProcessFacts facts;
    const auto version = facts.fileVersion(GetCurrentProcessId());
    ASSERT_TRUE(version);
    const std::string dotted = std::to_string((*version)[0]) + "." + std::to_string((*version)[1]) + "." +
                               std::to_string((*version)[2]);
    EXPECT_EQ(dotted, ZAPITO_VERSION);
    EXPECT_EQ(facts.bits(GetCurrentProcessId()), static_cast<int>(sizeof(void*) * 8));
    // A process that is gone tells nothing.
    EXPECT_FALSE(facts.fileVersion(0));
    EXPECT_FALSE(facts.bits(0));
}
