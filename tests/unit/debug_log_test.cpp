#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "core/debug_log.h"
#include "core/shared_state.h"
#include "support/fake_platform.h"

class DebugLogTest : public CoreTest {};

TEST_F(DebugLogTest, SharedStateStartsWithItsInitialValues) {
    EXPECT_EQ(CM::hwndJw, 0u);
    EXPECT_EQ(CM::intLaySize_L, 0);
    EXPECT_EQ(CM::intTransparency, 0);
    EXPECT_EQ(CM::intFadeOutTime, 1000);
    EXPECT_TRUE(CM::blPopFadeOut);
    EXPECT_FALSE(CM::blShowFlag);
    EXPECT_FALSE(CM::blJwEXEFileNameChange);
    EXPECT_TRUE(CM::strHitKey.empty());
    EXPECT_TRUE(CM::strJwEXEFileName.empty());
    static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free);
}

TEST_F(DebugLogTest, EntryIsUtcStampWithoutLeadingZeros) {
    struct Case {
        UtcTime time;
        const char* stamp;
    };
    const Case cases[] = {
        {{2008, 3, 7, 9, 5, 2}, "2008/3/7 9:5:2 abc"},
        {{2026, 12, 14, 0, 0, 0}, "2026/12/14 0:0:0 abc"},
        {{1999, 10, 31, 23, 59, 59}, "1999/10/31 23:59:59 abc"},
    };
    for (const Case& c : cases) {
        // Emptying the ring makes each case land in slot 0, where the check below looks.
        clearDebugLog();
        utcClock.now = c.time;
        fcAddDebugLog("abc");
        EXPECT_EQ(debugLogRing()[0], c.stamp);
    }
}

TEST_F(DebugLogTest, RingKeepsTheLastTwentyAndDumpListsSlotOrder) {
    utcClock.now = {2008, 3, 7, 9, 5, 2};
    for (int i = 1; i <= 25; ++i) fcAddDebugLog("m" + std::to_string(i));
    EXPECT_EQ(debugLogIndex(), 4);

    TempFolder folder;
    CurrentFolder inFolder(folder.path());
    ASSERT_TRUE(fcWriteDebugLog(""));

    std::string expected = "ざぴとEXEデバッグ情報 zapito.exe Ver:\r\n\r\n";
    for (int slot = 0; slot < 20; ++slot) {
        const int message = slot < 5 ? 21 + slot : 1 + slot;
        expected += "2008/3/7 9:5:2 m" + std::to_string(message) + "\r\n\r\n";
    }
    EXPECT_EQ(folder.read("DebugLog.txt"), expected);
    ASSERT_EQ(shell.openedDocuments.size(), 1u);
    EXPECT_EQ(shell.openedDocuments[0], "DebugLog.txt");
}

TEST_F(DebugLogTest, EmptyRingDumpsHeaderAndFortyEmptyLines) {
    TempFolder folder;
    CurrentFolder inFolder(folder.path());
    ASSERT_TRUE(fcWriteDebugLog(""));
    const std::string text = folder.read("DebugLog.txt");
    EXPECT_EQ(text.rfind("ざぴとEXEデバッグ情報 zapito.exe Ver:\r\n\r\n", 0), 0u);
    size_t lines = 0;
    for (size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
    EXPECT_EQ(lines, 42u);
    EXPECT_EQ(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')), lines);  // only CR LF ends
}

TEST_F(DebugLogTest, MessageWithLineFeedSpreadsOverTwoLines) {
    fcAddDebugLog("a\nb");
    TempFolder folder;
    CurrentFolder inFolder(folder.path());
    ASSERT_TRUE(fcWriteDebugLog(""));
    EXPECT_NE(folder.read("DebugLog.txt").find("2008/3/7 9:5:2 a\r\nb\r\n\r\n"), std::string::npos);
}

TEST_F(DebugLogTest, UnopenableFileGivesMessageBoxAndFalse) {
    fcAddDebugLog("kept");
    TempFolder folder;
    CurrentFolder inFolder(folder.path());
    // A folder where the file should be cannot be opened for writing, even by root.
    std::filesystem::create_directory(folder.file("DebugLog.txt"));
    EXPECT_FALSE(fcWriteDebugLog(""));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], "ファイルを開けません！");
    EXPECT_TRUE(shell.openedDocuments.empty());
    EXPECT_EQ(debugLogIndex(), 0);
    EXPECT_NE(debugLogRing()[0].find("kept"), std::string::npos);
}
