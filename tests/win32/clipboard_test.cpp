// Text put on the clipboard: it replaces what was there and is owned by the window that put it; a
// clipboard another program holds is not taken and keeps what the user copied.
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>

#include "support/clipboard_text.h"
#include "support/held_clipboard.h"
#include "win32/system/clipboard.h"

namespace {

class ClipboardTest : public ::testing::Test {
protected:
    ClipboardTest() {
        owner = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    }
    ~ClipboardTest() override { DestroyWindow(owner); }

    HWND owner = nullptr;
};

}  // namespace

TEST_F(ClipboardTest, TheTextReplacesWhatWasThereAndIsOwnedByTheWindowThatPutIt) {
    const std::wstring texts[] = {L"before", L"レイヤ\t壁芯\r\n2\t4\r\n", L""};
    for (const std::wstring& text : texts) {
        ASSERT_TRUE(putOnClipboard(owner, text));
        EXPECT_EQ(clipboardText(), std::optional<std::wstring>(text));
        EXPECT_EQ(GetClipboardOwner(), owner);
    }
}

TEST_F(ClipboardTest, AClipboardHeldElsewhereIsNotTakenAndKeepsWhatTheUserCopied) {
    ASSERT_TRUE(putOnClipboard(owner, L"what the user copied"));
    {
        HeldClipboard held;
        ASSERT_TRUE(held.opened());
        EXPECT_FALSE(putOnClipboard(owner, L"ours"));
    }
    EXPECT_EQ(clipboardText(), std::optional<std::wstring>(L"what the user copied"));
    // Nothing was left open: once the other program lets go, the clipboard takes text again.
    EXPECT_TRUE(putOnClipboard(owner, L"ours"));
    EXPECT_EQ(clipboardText(), std::optional<std::wstring>(L"ours"));
}
