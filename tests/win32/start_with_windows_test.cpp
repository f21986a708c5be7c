// "Start with Windows": the Run value as the program writes, reads and deletes it, and the tray
// entry's mark. Each test works on a Run key of its own, not the user's.
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "core/services.h"
#include "support/fake_platform.h"
#include "support/fake_window_system.h"
#include "win32/shell/main_window.h"
#include "win32/shell/menu_ids.h"
#include "win32/system/startup_entry.h"

namespace {

class StartWithWindowsTest : public CoreTest {
protected:
    StartWithWindowsTest() : key(L"Software\\zapito tests\\Run " + std::to_wstring(GetCurrentProcessId())) {}
    ~StartWithWindowsTest() override { RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\zapito tests"); }

    // The value's type and text as the registry has them; type 0 when there is none.
    struct Raw {
        DWORD type = 0;
        std::wstring text;
    };
    Raw raw() const {
        Raw value;
        wchar_t text[40000] = {};
        DWORD bytes = sizeof text - sizeof(wchar_t);
        if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), L"zapito", RRF_RT_ANY, &value.type, text, &bytes) !=
            ERROR_SUCCESS)
            return {};
        value.text = text;
        return value;
    }
    void writeRaw(const std::wstring& text) const {
        writeRawBytes(text, static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    }
    // The first `bytes` of the text with its null, as another tool may write it: an odd count
    // leaves half a character at the end.
    void writeRawBytes(const std::wstring& text, DWORD bytes) const {
        HKEY handle = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &handle,
                                  nullptr),
                  ERROR_SUCCESS);
        EXPECT_EQ(RegSetValueExW(handle, L"zapito", 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()), bytes),
                  ERROR_SUCCESS);
        RegCloseKey(handle);
    }

    std::wstring key;
};

TEST_F(StartWithWindowsTest, TheValueHoldsTheQuotedPathOfAnyFolderAndGoesAgain) {
    const std::wstring longFolder(300, L'd');
    const std::wstring paths[] = {
        L"C:\\Program Files\\zapito\\zapito.exe",
        L"C:\\ツール ł\\Ŝtart\\zapito.exe",  // outside code page 932: kept exactly, no "?"
        L"D:\\" + longFolder + L"\\zapito.exe",  // longer than MAX_PATH
    };
    const StartupEntry entry(HKEY_CURRENT_USER, key);
    for (const std::wstring& path : paths) {
        SCOPED_TRACE(std::string(path.begin(), path.begin() + 20));
        ASSERT_EQ(entry.write(path), ERROR_SUCCESS);
        const Raw value = raw();
        EXPECT_EQ(value.type, static_cast<DWORD>(REG_SZ));
        EXPECT_TRUE(value.text == L"\"" + path + L"\"");
        EXPECT_TRUE(entry.starts(path));
        EXPECT_FALSE(entry.starts(L"C:\\zapito.exe"));

        ASSERT_EQ(entry.erase(), ERROR_SUCCESS);
        EXPECT_EQ(raw().type, 0u);
        EXPECT_FALSE(entry.starts(path));
        // Unchecking twice, or a value the user removed, is no error.
        EXPECT_EQ(entry.erase(), ERROR_SUCCESS);
    }
}

TEST_F(StartWithWindowsTest, TheValueStartsThisExeWhateverItsCaseAndQuotes) {
    const std::wstring exe = L"C:\\Tools ł\\Zapito\\zapito.exe";
    const StartupEntry entry(HKEY_CURRENT_USER, key);
    const struct {
        std::wstring value;
        bool starts;
    } cases[] = {
        {L"\"C:\\Tools ł\\Zapito\\zapito.exe\"", true},
        {L"\"c:\\TOOLS Ł\\zapito\\ZAPITO.EXE\"", true},  // the case of letters outside ASCII too
        {L"C:\\Tools ł\\Zapito\\zapito.exe", true},       // written by hand without quotes
        {L"\"C:\\Tools l\\Zapito\\zapito.exe\"", false},  // l is not ł
        {L"\"C:\\Old copy\\zapito.exe\"", false},
        {L"\"C:\\Tools ł\\Zapito\\zapito.exe\" /x", false},
        {L"", false},
    };
    for (const auto& c : cases) {
        writeRaw(c.value);
        EXPECT_EQ(entry.starts(exe), c.starts) << std::string(c.value.begin(), c.value.end());
    }
}

// Half a character at the end: the rest is read, in a value shorter or longer than the first
// read's buffer alike.
TEST_F(StartWithWindowsTest, AValueOfOddByteLengthReadsAsItsWholeCharacters) {
    const StartupEntry entry(HKEY_CURRENT_USER, key);
    for (const std::wstring& value : {std::wstring(L"\"C:\\Tools\\zapito.exe\""),
                                      L"\"C:\\" + std::wstring(400, L'o') + L"\\zapito.exe\""}) {
        SCOPED_TRACE(value.size());
        const DWORD whole = static_cast<DWORD>(value.size() * sizeof(wchar_t));
        for (const DWORD bytes : {whole + 1, whole - 1}) {
            writeRawBytes(value, bytes);
            const std::optional<std::wstring> read = entry.command();
            ASSERT_TRUE(read.has_value()) << bytes << " bytes";
            EXPECT_TRUE(*read == value.substr(0, bytes / sizeof(wchar_t))) << bytes << " bytes";
        }
    }
}

class StartWithWindowsMenuTest : public StartWithWindowsTest {
protected:
    StartWithWindowsMenuTest() {
        services().windows = &windows;
        windows.setScreenSize({1024, 768});
        folder.write("setting.ini", "");  // no first-run dialog
    }
    static std::wstring ownPath() {
        std::vector<wchar_t> path(32768);
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        return std::wstring(path.data(), length);
    }
    // The mark as the menu shows it when it opens.
    static bool marked(TfmMain& window) {
        HMENU menu = window.trayMenu().handle();
        SendMessageW(window.hwnd(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
        return (GetMenuState(menu, MenuId::pmStartWithWindows, MF_BYCOMMAND) & MF_CHECKED) != 0;
    }
    static void click(TfmMain& window) {
        SendMessageW(window.hwnd(), WM_COMMAND, MenuId::pmStartWithWindows, 0);
    }

    FakeWindowSystem windows;
    TempFolder folder;
    CurrentFolder current{folder.path()};
};

TEST_F(StartWithWindowsMenuTest, CheckingWritesThisExeUncheckingDeletesAndAnotherCopyShowsUnchecked) {
    TfmMain window(GetModuleHandleW(nullptr), StartupEntry(HKEY_CURRENT_USER, key));
    ASSERT_TRUE(window.hwnd());
    EXPECT_FALSE(marked(window));

    click(window);
    EXPECT_TRUE(raw().text == L"\"" + ownPath() + L"\"");
    EXPECT_TRUE(marked(window));

    click(window);
    EXPECT_EQ(raw().type, 0u);
    EXPECT_FALSE(marked(window));

    // Another copy of the program registered itself: not this one, so unchecked; checking
    // puts this one in its place.
    writeRaw(L"\"C:\\Other copy\\zapito.exe\"");
    EXPECT_FALSE(marked(window));
    click(window);
    EXPECT_TRUE(raw().text == L"\"" + ownPath() + L"\"");
    EXPECT_TRUE(marked(window));
    EXPECT_TRUE(dialogs.errors.empty());
}

// A value of odd byte length, longer than the first read's buffer, from another tool: the menu
// opens, and the entry shows whether it starts this exe.
TEST_F(StartWithWindowsMenuTest, AValueOfOddByteLengthOpensTheMenuAndCheckingWritesThisExe) {
    TfmMain window(GetModuleHandleW(nullptr), StartupEntry(HKEY_CURRENT_USER, key));
    ASSERT_TRUE(window.hwnd());
    const std::wstring other = L"\"C:\\" + std::wstring(400, L'o') + L"\\zapito.exe\"";
    writeRawBytes(other, static_cast<DWORD>(other.size() * sizeof(wchar_t) + 1));
    EXPECT_FALSE(marked(window));
    click(window);
    EXPECT_TRUE(raw().text == L"\"" + ownPath() + L"\"");
    EXPECT_TRUE(marked(window));

    // This exe's own value with half a character more: it starts this exe.
    const std::wstring ours = L"\"" + ownPath() + L"\"";
    writeRawBytes(ours, static_cast<DWORD>(ours.size() * sizeof(wchar_t) + 1));
    EXPECT_TRUE(marked(window));
    EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(StartWithWindowsMenuTest, AFailedWriteSaysSoAndChangesNothing) {
    // A key handle that is no key: every write fails.
    TfmMain window(GetModuleHandleW(nullptr), StartupEntry(reinterpret_cast<HKEY>(0x7ffe0), L"Run"));
    ASSERT_TRUE(window.hwnd());
    click(window);
    ASSERT_EQ(dialogs.errors.size(), 1u);
    EXPECT_EQ(dialogs.errors[0].rfind("Windows 起動時に自動実行するよう登録できませんでした。\r\n", 0), 0u)
        << dialogs.errors[0];
    EXPECT_FALSE(marked(window));
    EXPECT_TRUE(dialogs.messages.empty());
}

}  // namespace
