// The version dialog and the version text, read from this test program's version resource,
// which is zapito.exe's own (the same resource script is linked in).
#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "app/memory_lines.h"
#include "core/services.h"
#include "support/fake_platform.h"
#include "win32/shell/version_dialog.h"
#include "win32/shell/version_info.h"
#include "win32/system/cp932.h"

namespace {

// Opens the modal version dialog on the test's own thread and has a timer read and close it from
// inside the dialog's message loop. showAndInspect publishes its record through g_inspection,
// starts the timer and is then held in showVersionDialog. inspectDialog finds the dialog, copies
// what it shows into the record, runs the test's action and presses the default button, which lets
// the held call return. The tests judge that copy, as the windows are gone by then. Since the
// record is reached through one global pointer, only one inspection can run at a time.
struct Control {
    std::wstring className, text;
    int id = 0;
    RECT rect{};
};

std::wstring textOf(HWND window) {
    // The buffer holds 511 characters and the terminator; a longer text comes back cut.
    wchar_t text[512] = {};
    GetWindowTextW(window, text, 512);
    return text;
}

// What the open dialog shows, and the action the test takes on it before it is closed.
struct Inspection {
    std::function<void(HWND)> act;  // runs once with the open dialog
    std::wstring title;
    SIZE client{};
    UINT defaultId = 0;
    std::vector<Control> controls;
    // Stays false when no tick ever found the dialog, so the tests assert it before they look at
    // the rest.
    bool done = false;
};
// A timer callback gets no pointer from its caller, so the callbacks reach the record here. Null
// except while showAndInspect runs.
Inspection* g_inspection = nullptr;

// Picks the first visible window of the system's dialog class and ends the enumeration by
// returning FALSE. Without a match the caller's handle keeps its null, and the next tick looks
// again.
BOOL CALLBACK findDialog(HWND window, LPARAM result) {
    wchar_t name[32] = {};
    GetClassNameW(window, name, 32);
    if (std::wstring(name) != L"#32770" || !IsWindowVisible(window)) return TRUE;
    *reinterpret_cast<HWND*>(result) = window;
    return FALSE;
}

BOOL CALLBACK collectControl(HWND control, LPARAM) {
    Control c;
    wchar_t name[64] = {};
    GetClassNameW(control, name, 64);
    c.className = name;
    c.text = textOf(control);
    c.id = GetDlgCtrlID(control);
    // Screen coordinates, which is enough for the tests: they only compare the controls with one
    // another.
    GetWindowRect(control, &c.rect);
    g_inspection->controls.push_back(c);
    return TRUE;
}

// Runs inside the dialog's modal loop.
void CALLBACK inspectDialog(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND dialog = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), findDialog, reinterpret_cast<LPARAM>(&dialog));
    // Returning before KillTimer keeps the timer going until the dialog is up. The done flag turns
    // away a tick that was already queued when the timer was stopped.
    if (!dialog || g_inspection->done) return;
    KillTimer(nullptr, timer);
    g_inspection->done = true;
    g_inspection->title = textOf(dialog);
    RECT client{};
    GetClientRect(dialog, &client);
    // A client rectangle starts at 0,0, so its right and bottom are the width and height.
    g_inspection->client = {client.right, client.bottom};
    // The reply carries a marker in its high word and the button's id in the low word.
    g_inspection->defaultId = LOWORD(SendMessageW(dialog, DM_GETDEFID, 0, 0));
    EnumChildWindows(dialog, collectControl, 0);
    // Comes after the reading, so the record shows the dialog untouched, and before the closing,
    // as the action needs live buttons.
    if (g_inspection->act) g_inspection->act(dialog);
    // Enter presses the default button, which closes the dialog.
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(g_inspection->defaultId, BN_CLICKED), 0);
}

Inspection showAndInspect(std::function<void(HWND)> act = {}) {
    Inspection inspection;
    inspection.act = std::move(act);
    g_inspection = &inspection;
    // Without a window the system chooses the timer's id itself, so the returned value is the one
    // to stop it by.
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, inspectDialog);
    showVersionDialog(GetModuleHandleW(nullptr), nullptr);
    // Does nothing if inspectDialog has stopped the timer already. Otherwise it keeps a later tick
    // from meeting the null pointer set next.
    KillTimer(nullptr, timer);
    g_inspection = nullptr;
    return inspection;
}

// Matches the whole text and returns the first hit or null. The pointer leads into the inspection
// and is good only as long as that lives.
const Control* find(const Inspection& inspection, const std::wstring& text) {
    for (const Control& c : inspection.controls)
        if (c.text == text) return &c;
    return nullptr;
}

class VersionDialogTest : public CoreTest {
protected:
    TempFolder folder;
    // Makes the temporary folder the program's own, so that each test decides which files lie
    // beside the executable.
    VersionDialogTest() { services().executableFolder = folder.path(); }
};

TEST_F(VersionDialogTest, VersionTextsComeFromTheExecutablesVersionResource) {
    EXPECT_EQ(fcGetVerInfo("FileVersion"), ZAPITO_VERSION);
    EXPECT_EQ(fcGetVerInfo("ProductName"), "ざぴとEXE");
    EXPECT_EQ(fcGetVerInfo("NoSuchKey"), "");
    // A file without version information.
    folder.write("plain.exe", "MZ");
    EXPECT_EQ(versionString(cp932ToWide(folder.file("plain.exe")), "FileVersion"), "取得失敗だべ２");
}

TEST_F(VersionDialogTest, ShowsTitleVersionMemoryAndButtonsAtTheDesignedSize) {
    MEMORYSTATUSEX memory{};
    // GlobalMemoryStatusEx fails unless the structure's size is filled in first.
    memory.dwLength = sizeof memory;
    ASSERT_TRUE(GlobalMemoryStatusEx(&memory));
    const Inspection shown = showAndInspect();
    ASSERT_TRUE(shown.done);

    EXPECT_EQ(shown.title, L"ざぴとEXEバージョン情報");
    EXPECT_EQ(shown.client.cx, 483);
    EXPECT_EQ(shown.client.cy, 147);
    for (const std::wstring& label : {std::wstring(L"Jw_cad レイヤネームポップアップソフト"),
                                      L"ざぴとEXE Ver ; " + cp932ToWide(ZAPITO_VERSION), std::wstring(L"【メモリー情報】")})
        EXPECT_TRUE(find(shown, label)) << "label missing";
    // One line says where the settings are kept, below everything else and within the dialog.
    const Control* place = find(shown, cp932ToWide("設定の保存先: " + folder.file("setting.ini")));
    ASSERT_TRUE(place) << "no line for the settings' place";
    // Screen y grows downwards: a control may end exactly where the line begins, but not below
    // that.
    for (const Control& c : shown.controls) {
        if (&c != place) {
            EXPECT_LE(c.rect.bottom, place->rect.top) << wideToCp932(c.text);
        }
    }

    // The total is fixed; the free memory moves between our reading and the dialog's.
    const MemoryLines expected = memoryLines(memory.ullTotalPhys, memory.ullAvailPhys);
    EXPECT_TRUE(find(shown, cp932ToWide(expected.total)));
    // Bytes to whole MB: 8589934592 >> 20 is 8192.
    const long long totalMb = static_cast<long long>(memory.ullTotalPhys >> 20);
    // -1 stands for a line that was not found, which the checks after the loop reject.
    long long usedMb = -1, freeMb = -1;
    const std::wregex used(L"使用物理メモリ：(\\d+)MB (\\d+)%"), available(L"空き物理メモリ：(\\d+)MB (\\d+)%");
    for (const Control& c : shown.controls) {
        std::wsmatch m;
        if (std::regex_match(c.text, m, used)) usedMb = std::stoll(m[1].str());
        if (std::regex_match(c.text, m, available)) freeMb = std::stoll(m[1].str());
    }
    ASSERT_GE(usedMb, 0);
    ASSERT_GE(freeMb, 0);
    // Memory that leaves the free count joins the used one, so the sum holds even when both have
    // moved. The 1 MB allows for each being shown as a whole number.
    EXPECT_NEAR(static_cast<double>(usedMb + freeMb), static_cast<double>(totalMb), 1.0);

    // Buttons top to bottom; OK is the default and closed the dialog.
    const Control* support = find(shown, L"サポート");
    const Control* help = find(shown, L"ヘルプ");
    const Control* ok = find(shown, L"OK");
    ASSERT_TRUE(support && help && ok);
    EXPECT_LT(support->rect.top, help->rect.top);
    EXPECT_LT(help->rect.top, ok->rect.top);
    EXPECT_EQ(shown.defaultId, static_cast<UINT>(ok->id));
    EXPECT_EQ(ok->id, IDOK);
}

TEST_F(VersionDialogTest, SupportOpensTheWebSiteAndHelpTheReadme) {
    std::filesystem::create_directory(folder.file("guide"));
    folder.write("guide\\index.html", "<html></html>");
    folder.write("readme.txt", "x");
    const Inspection shown = showAndInspect([](HWND dialog) {
        for (const wchar_t* caption : {L"サポート", L"ヘルプ"}) {
            HWND button = FindWindowExW(dialog, nullptr, L"BUTTON", caption);
            // Sent, not posted: the button's handler has finished before the next button is
            // pressed and before the dialog is closed.
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                         reinterpret_cast<LPARAM>(button));
        }
    });
    ASSERT_TRUE(shown.done);
    // The build decides what is expected: the guide page beside the executable when no web address
    // is set, otherwise that address.
    if (std::string(ZAPITO_WEBSITE_URL).empty())
        EXPECT_EQ(shell.openedDocuments, std::vector<std::string>{folder.file("guide\\index.html")});
    else
        EXPECT_EQ(shell.openedAddresses, std::vector<std::string>{ZAPITO_WEBSITE_URL});
    EXPECT_EQ(shell.startedPrograms, std::vector<std::string>{"notepad.exe \"" + folder.file("readme.txt") + "\""});
    EXPECT_TRUE(dialogs.messages.empty());
}

}  // namespace
