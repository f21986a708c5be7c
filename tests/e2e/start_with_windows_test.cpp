// "Start with Windows" from the real program in a folder with a space and a character code page
// 932 cannot write: the user's Run value names it exactly, unchecking takes it away, and exiting
// leaves it as the user set it.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "win32/shell/menu_ids.h"
#include "zapito_session.h"

namespace {

constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

std::optional<std::wstring> runValue() {
    wchar_t text[4096] = {};
    DWORD bytes = sizeof text - sizeof(wchar_t);
    if (RegGetValueW(HKEY_CURRENT_USER, kRunKey, L"zapito", RRF_RT_REG_SZ, nullptr, text, &bytes) != ERROR_SUCCESS)
        return std::nullopt;
    return std::wstring(text);
}

void setRunValue(const std::optional<std::wstring>& value) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kRunKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return;
    if (value)
        RegSetValueExW(key, L"zapito", 0, REG_SZ, reinterpret_cast<const BYTE*>(value->c_str()),
                       static_cast<DWORD>((value->size() + 1) * sizeof(wchar_t)));
    else
        RegDeleteValueW(key, L"zapito");
    RegCloseKey(key);
}

class StartWithWindowsE2eTest : public ZapitoSession {
protected:
    StartWithWindowsE2eTest() : ZapitoSession(L"zapito ł ") {}
    // The prefix's value as it was, whatever the test leaves.
    ~StartWithWindowsE2eTest() override { setRunValue(before); }

    void clickEntry() {
        SendMessageW(topLevelWindow(zapito->id(), kMainWindowClass), WM_COMMAND, MenuId::pmStartWithWindows, 0);
    }
    static std::string narrow(const std::optional<std::wstring>& text) {
        if (!text) return "<none>";
        std::string out;
        for (wchar_t c : *text) out += c < 128 ? static_cast<char>(c) : '?';
        return out;
    }

    std::optional<std::wstring> before = runValue();
};

TEST_F(StartWithWindowsE2eTest, CheckingWritesTheExactQuotedPathUncheckingDeletesItAndExitLeavesIt) {
    // Another copy's entry, which checking replaces.
    setRunValue(L"\"C:\\Old copy\\zapito.exe\"");
    ASSERT_NO_FATAL_FAILURE(startZapito());
    ASSERT_NE(folder.path().find(L'ł'), std::wstring::npos);

    clickEntry();
    const std::optional<std::wstring> written = runValue();
    EXPECT_TRUE(written == L"\"" + folder.zapitoExe() + L"\"") << narrow(written);

    clickEntry();
    EXPECT_EQ(runValue(), std::nullopt) << narrow(runValue());
    EXPECT_TRUE(zapito->running());

    // The user's choice outlives the program: exit leaves the value as it is.
    clickEntry();
    ASSERT_TRUE(runValue().has_value());
    PostMessageW(topLevelWindow(zapito->id(), kMainWindowClass), WM_COMMAND, MenuId::pmEnd, 0);
    ASSERT_TRUE(zapito->waitForExit(10000)) << "the exit command did not end the program";
    EXPECT_TRUE(runValue() == L"\"" + folder.zapitoExe() + L"\"") << narrow(runValue());
}

}  // namespace
