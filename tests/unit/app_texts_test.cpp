/*
 * Checks two text helpers that need no fixture: one builds the path of a version resource query,
 * the other cuts text to a byte limit without leaving half a character.
 */
#include <gtest/gtest.h>

#include "text/cp932_text.h"
#include "app/version_query.h"

// Language comes first, then code page, each padded to four digits: 0x0411 and 0x03A4 give
// 041103a4.
TEST(AppVersionQuery, PathNamesTheTableAsEightLowerCaseHexDigits) {
    EXPECT_EQ(versionQueryPath(0x0411, 0x03A4, "FileVersion"), "\\StringFileInfo\\041103a4\\FileVersion");
    EXPECT_EQ(versionQueryPath(0x0409, 0x04B0, "ProductName"), "\\StringFileInfo\\040904b0\\ProductName");
    EXPECT_EQ(versionQueryPath(0xFFFF, 0xFFFF, "x"), "\\StringFileInfo\\ffffffff\\x");
}

TEST(AppCp932Text, CutNeverSplitsADoubleByteCharacter) {
    const std::string kana = "ﾚｲﾔ";      // three single-byte half-width katakana
    const std::string layer = "レイヤ";  // three double-byte characters
    struct Case {
        std::string text;
        std::size_t maxBytes;
        std::string expected;
    } cases[] = {
        {"abc", 253, "abc"},
        {"abcdef", 3, "abc"},
        {kana, 2, kana.substr(0, 2)},
        {layer, 6, layer},
        {layer, 5, layer.substr(0, 4)},  // the third character would need bytes 5 and 6
        {layer, 1, ""},
        {std::string("a") + layer, 4, std::string("a") + layer.substr(0, 2)},
        {std::string("\x81"), 5, std::string("\x81")},  // a lone lead byte at the end stays as read
    };
    // The limits count CP932 bytes. Literals compiled as UTF-8 would hold nine bytes each, so the
    // test stops here instead of failing case by case.
    ASSERT_EQ(kana.size(), 3u);
    ASSERT_EQ(layer.size(), 6u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxBytes);
        EXPECT_EQ(cutCp932(c.text, c.maxBytes), c.expected);
    }
}
