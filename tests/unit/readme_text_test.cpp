// readme.txt is opened in Notepad on every Windows we list: Windows 7's Notepad reads it only as
// code page 932 with CR LF line ends, so a section pasted in with bare line feeds or as UTF-8
// shows as one long line or as garbage there.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "text/cp932_text.h"

namespace {

std::string readmeBytes() {
    std::ifstream in(ZAPITO_TEST_DATA "/../../src/win32/res/readme.txt", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool isCp932TrailByte(unsigned char byte) { return byte >= 0x40 && byte <= 0xFC && byte != 0x7F; }

}  // namespace

TEST(ReadmeTextTest, IsCodePage932WithCrLfLineEnds) {
    const std::string text = readmeBytes();
    ASSERT_GT(text.size(), 1000u) << "readme.txt not found or cut short";
    int line = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\n') {
            ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "a bare line feed ends line " << line;
            ++line;
        } else if (byte == '\r') {
            ASSERT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "a bare carriage return on line " << line;
        } else if (isCp932LeadByte(byte)) {
            ASSERT_TRUE(i + 1 < text.size() && isCp932TrailByte(static_cast<unsigned char>(text[i + 1])))
                << "no code page 932 character on line " << line;
            ++i;
        }
    }
    // The menu entries' names as the program shows them, byte for byte.
    for (const std::string entry : {"Jw_cad の画面情報をコピー", "Windows 起動時に自動実行", "デバッグログを吐出す"})
        EXPECT_NE(text.find(entry), std::string::npos) << "readme.txt does not name the entry " << entry;
}
