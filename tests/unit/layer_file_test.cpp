/*
 * Checks how layer-name files turn into rows of the shared name table. A test typically writes
 * files into a temporary folder, puts a path into one of the numbered CM slots, selects it through
 * CM::intLayNameNun and calls fcReadLayName, then compares the table with the expected rows and
 * looks at the recorded dialogs and the debug log. The table outlives a read, so the order of
 * reads within a test matters. Failures fall into groups: a path that is no file restores the
 * defaults, a file that cannot be read keeps the rows and shows a message, and a drawing that does
 * not parse keeps the rows and only logs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/debug_log.h"
#include "core/shared_state.h"
#include "layers/layer_file.h"
#include "layers/layer_names.h"
#include "support/fake_platform.h"
#include "support/jww_builder.h"

using namespace std::string_literals;

namespace {

using Rows = std::map<int, std::vector<std::string>>;  // group -> its entries; missing ones are empty

// Every row must hold its entries from `rows` (missing ones empty), every other row its defaults.
void expectTable(const Rows& rows) {
    // A newly constructed table serves as the reference for untouched rows, so the default names
    // are not spelled out a second time here.
    const LayerNameTable defaults;
    for (int g = 0; g < kLayerGroups; ++g) {
        const auto named = rows.find(g);
        for (int i = 0; i < kRowEntries; ++i) {
            std::string expected = defaults.entry(g, i);
            // Naming a group replaces its whole row: with {3, {"three"}} entry 0 must be "three"
            // and the entries after it empty, not their defaults. Only a group absent from `rows`
            // is held against the defaults.
            if (named != rows.end()) expected = i < int(named->second.size()) ? named->second[i] : "";
            EXPECT_EQ(layerNameTable().entry(g, i), expected) << "group " << g << " entry " << i;
        }
    }
}

std::string repeat(char c, std::size_t n) { return std::string(n, c); }

// Delegates to the real store but cannot open one chosen path, as with a file locked by another program.
class UnopenableFileStore final : public FileStore {
public:
    explicit UnopenableFileStore(std::string path) : path_(std::move(path)) {}
    // The kind still comes from the real store, so the blocked path counts as an existing file.
    // Otherwise the reader would treat it as absent and restore the defaults, which is a different
    // case from a failed open.
    FileKind fileKind(const std::string& path) override { return real_.fileKind(path); }
    std::optional<std::string> readUpTo(const std::string& path, std::size_t maxBytes) override {
        if (path == path_) return std::nullopt;
        return real_.readUpTo(path, maxBytes);
    }
    // Both read calls refuse the path, so the simulated lock does not depend on which of them the
    // reader tries first.
    std::optional<std::string> readStart(const std::string& path, std::size_t maxBytes) override {
        if (path == path_) return std::nullopt;
        return real_.readStart(path, maxBytes);
    }
    bool writeFile(const std::string& path, const std::string& bytes) override { return real_.writeFile(path, bytes); }
    bool replaceFile(const std::string& path, const std::string& bytes) override {
        return real_.replaceFile(path, bytes);
    }

private:
    std::string path_;
    StdFileStore real_;
};

}  // namespace

class LayerFileTest : public CoreTest {
protected:
    TempFolder folder;

    // Registers `bytes` as layer-name file 1 and reads it.
    void readFile1(const std::string& bytes, const std::string& name = "names.jwf") {
        // Slot and number are both set before the read, because fcReadLayName takes its input from
        // them. A second call with the default name overwrites the first file, and intLayNameNun
        // is back at 1 afterwards, so a test using another slot must select it again.
        folder.write(name, bytes);
        CM::strLayFile1 = folder.file(name);
        CM::intLayNameNun = 1;
        fcReadLayName();
    }
};

TEST_F(LayerFileTest, LinesOfTheFileSetTheirGroupsRows) {
    const std::string example =
        "    LAYNAM_0=0ｸﾞﾙｰﾌﾟ,0-0ﾚｲﾔ,0-1ﾚｲﾔ,0-2ﾚｲﾔ,0-3ﾚｲﾔ,0-4ﾚｲﾔ,0-5ﾚｲﾔ,0-6ﾚｲﾔ,0-7ﾚｲﾔ,0-8ﾚｲﾔ,0-9ﾚｲﾔ,"
        "0-Aﾚｲﾔ,0-Bﾚｲﾔ,0-Cﾚｲﾔ,0-Dﾚｲﾔ,0-Eﾚｲﾔ,0-Fﾚｲﾔ";
    // The prefix "LAYNAM_1=" takes 9 bytes, so with the filler the text is exactly one chunk of
    // 1023 bytes: 9 + 1014. Whatever follows without a line end starts the next chunk and is
    // parsed as a line of its own, which is how "LAYNAM_2=tail" comes to set group 2.
    const std::string chunkHead = "LAYNAM_1=" + repeat('a', kLayerFileChunkBytes - 9);
    struct Case {
        const char* what;
        std::string bytes;
        Rows rows;
    };
    // Entry 0 is the group's name and entries 1 to 16 its layers. Empty fields are dropped rather
    // than stored, so "LAYNAM_2=G,,b" puts "b" in entry 1, not entry 2. Cases with empty `rows`
    // expect the whole table at its defaults. The NUL case needs the "s" suffix: as a plain
    // literal it would end at the NUL, and its second line would never reach the file.
    const std::vector<Case> cases = {
        {"the example line with four leading spaces", example,
         {{0, {"0ｸﾞﾙｰﾌﾟ", "0-0ﾚｲﾔ", "0-1ﾚｲﾔ", "0-2ﾚｲﾔ", "0-3ﾚｲﾔ", "0-4ﾚｲﾔ", "0-5ﾚｲﾔ", "0-6ﾚｲﾔ", "0-7ﾚｲﾔ",
               "0-8ﾚｲﾔ", "0-9ﾚｲﾔ", "0-Aﾚｲﾔ", "0-Bﾚｲﾔ", "0-Cﾚｲﾔ", "0-Dﾚｲﾔ", "0-Eﾚｲﾔ", "0-Fﾚｲﾔ"}}}},
        {"missing fields are empty", "  LAYNAM_A=Walls,w0,w1\n", {{10, {"Walls", "w0", "w1"}}}},
        {"an empty field takes no place", "LAYNAM_2=G,,b\n", {{2, {"G", "b"}}}},
        {"leading and trailing commas", ",,LAYNAM_2=x\nLAYNAM_2=,,G,b,,\n", {{2, {"G", "b"}}}},
        {"fields after the 17th are ignored",
         "LAYNAM_4=g,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19\n",
         {{4, {"g", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16"}}}},
        {"CR LF line ends", "LAYNAM_5=a,b\r\nLAYNAM_6=c,d\r\n", {{5, {"a", "b"}}, {6, {"c", "d"}}}},
        {"LF line ends and no final line end", "LAYNAM_5=a,b\nLAYNAM_6=c,d", {{5, {"a", "b"}}, {6, {"c", "d"}}}},
        {"the last line for a group wins", "LAYNAM_4=first\nLAYNAM_4=second,x\n", {{4, {"second", "x"}}}},
        {"blanks and \"=\" belong to the names", "LAYNAM_7 = a=b , c\n", {{7, {" a=b ", " c"}}}},
        {"a second digit is skipped up to the \"=\"", "LAYNAM_10=x\n", {{1, {"x"}}}},
        {"prefix in other case, lowercase digit, leading tab, comment",
         "layNam_1=x\nLAYNAM_a=x\n\tLAYNAM_1=x\n   # LAYNAM_0=x\n#LAYNAM_0=x\n", {}},
        {"a layer-name line without \"=\" is skipped", "LAYNAM_3\nLAYNAM_3 x,y\nLAYNAM_\n", {}},
        {"an empty file", "", {}},
        {"other keys and END", "LAYNAM_N = 1\nLAYCOL_0 = 2\nEND\n", {}},
        {"a NUL byte ends the line", "LAYNAM_6=ab\0cd,ef\nLAYNAM_7=g\n"s,
         {{6, {"ab"}}, {7, {"g"}}}},
        {"a lone CR is part of the name", "LAYNAM_8=a\rb,c\n", {{8, {"a\rb", "c"}}}},
        {"a long line is read in chunks of 1023 bytes", chunkHead + "LAYNAM_2=tail\nLAYNAM_3=next\n",
         {{1, {repeat('a', kLayerFileChunkBytes - 9)}}, {2, {"tail"}}, {3, {"next"}}}},
        {"a line of exactly 1023 bytes before its LF", chunkHead + "\nLAYNAM_3=next\n",
         {{1, {repeat('a', kLayerFileChunkBytes - 9)}}, {3, {"next"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rows survive from one read to the next, so without this reset a case would also see the
        // groups set by the cases before it.
        fcSetDefaultLayName();
        readFile1(c.bytes);
        expectTable(c.rows);
        EXPECT_TRUE(dialogs.messages.empty());
        EXPECT_TRUE(dialogs.errors.empty());
    }
    EXPECT_EQ(debugLogIndex(), -1);
}

TEST_F(LayerFileTest, RealJwCadFileWithBlanksCrLfAndOtherKeys) {
    CM::strLayFile2 = ZAPITO_TEST_DATA "/jw_win_realistic.jwf";
    CM::intLayNameNun = 2;
    fcReadLayName();
    EXPECT_EQ(CM::strLayFile, CM::strLayFile2);
    const std::vector<std::string> groupNames = {" 平面図", " 立面図", " 断面図", " 設備", " 外構", " 構造",
                                                 " 詳細", " 展開図", " 天井伏図", " 屋根伏図", " 配置図",
                                                 " 表示", " 家具配置", " 機能図", " 予備", " 下書き"};
    // The blank before each name is expected: text after the "=" is stored untrimmed, so a blank
    // written there becomes part of the group's name.
    for (int g = 0; g < kLayerGroups; ++g) EXPECT_EQ(fcstrL(g, 0), groupNames[g]) << g;
    const Rows expected = {
        {0, {" 平面図", "通り芯", "壁", "柱", "建具", "家具", "寸法", "文字", "補助線"}},
        {11, {" 表示", "ソファ", "十字線", "機能"}},
        {14, {" 予備"}},
    };
    // Goes through all entries of the three chosen groups, so that entries the file leaves out are
    // seen to be empty. Group 14 has a name only, hence its 16 layers must all be "".
    for (const auto& [group, entries] : expected)
        for (int i = 0; i < kRowEntries; ++i)
            EXPECT_EQ(fcstrL(group, i), i < int(entries.size()) ? entries[i] : "") << group << " " << i;
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(LayerFileTest, RowsNotNamedKeepDefaultsThenEarlierNamesUntilAMissingFileRestoresDefaults) {
    readFile1("LAYNAM_3=three\n");
    expectTable({{3, {"three"}}});

    folder.write("other.jwf", "LAYNAM_5=five\n");
    CM::strLayFile2 = folder.file("other.jwf");
    CM::intLayNameNun = 2;
    fcReadLayName();
    // Group 3 comes from the first file and group 5 from the second: reading another file adds to
    // the table and does not clear it first.
    expectTable({{3, {"three"}}, {5, {"five"}}});

    // A missing file: defaults everywhere; the message only where "setting.ini" lies in the current folder.
    CM::strLayFile3 = "VOID";
    CM::intLayNameNun = 3;
    {
        CurrentFolder here(folder.path());
        fcReadLayName();
    }
    expectTable({});
    EXPECT_EQ(debugLogIndex(), -1);

    // Puts a named row back, since the table already holds the defaults and a second reset could
    // not be told from no reset at all.
    readFile1("LAYNAM_3=three\n");
    folder.write("setting.ini", "");
    CM::intLayNameNun = 3;
    {
        CurrentFolder here(folder.path());
        fcReadLayName();  // file 3 still "VOID", relative to the current folder
    }
    expectTable({});
    // The log index is -1 while nothing is logged and 0 after the first entry, so this also proves
    // that the earlier read, without "setting.ini", logged nothing.
    ASSERT_EQ(debugLogIndex(), 0);
    EXPECT_NE(debugLogRing()[0].find("レイヤ名取得ファイルが存在しないため、\nデフォルトレイヤ名を使用します。"),
              std::string::npos);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(LayerFileTest, ARelativeNameMeansTheExesFolderWhateverTheCurrentFolder) {
    // Started from the Run key with a current folder that could not be changed: System32.
    TempFolder current;
    current.write("names.jwf", "LAYNAM_1=the current folder's\n");
    folder.write("names.jwf", "LAYNAM_1=beside the exe\n");
    // Both folders hold a names.jwf with different content, so the name found in the table tells
    // which folder the relative path was resolved against.
    services().executableFolder = folder.path();
    CurrentFolder here(current.path());
    CM::strLayFile1 = "names.jwf";
    CM::intLayNameNun = 1;
    fcReadLayName();
    expectTable({{1, {"beside the exe"}}});
    // A path of its own place is left as it is.
    CM::strLayFile1 = current.file("names.jwf");
    fcReadLayName();
    expectTable({{1, {"the current folder's"}}});
}

TEST_F(LayerFileTest, SelectionByNumberAndAnUnknownNumberKeepsThePreviousPath) {
    const std::vector<std::string*> slots = {&CM::strLayFile1, &CM::strLayFile2, &CM::strLayFile3,
                                             &CM::strLayFile4, &CM::strLayFile5};
    for (int n = 1; n <= 5; ++n) {
        const std::string name = "file" + std::to_string(n) + ".jwf";
        folder.write(name, "LAYNAM_0=from " + std::to_string(n) + "\n");
        *slots[n - 1] = folder.file(name);
    }
    for (int n = 1; n <= 5; ++n) {
        CM::intLayNameNun = n;
        fcReadLayName();
        EXPECT_EQ(CM::strLayFile, *slots[n - 1]);
        EXPECT_EQ(fcstrL(0, 0), "from " + std::to_string(n));
    }
    EXPECT_EQ(debugLogIndex(), -1);

    // The new content tells a real second read from a table merely left alone. Number 0 selects no
    // slot, so CM::strLayFile still holds the path of file 5 from the loop's last round, and that
    // file is read.
    folder.write("file5.jwf", "LAYNAM_0=read again\n");
    CM::intLayNameNun = 0;
    fcReadLayName();
    EXPECT_EQ(CM::strLayFile, *slots[4]);
    EXPECT_EQ(fcstrL(0, 0), "read again");
    ASSERT_EQ(debugLogIndex(), 0);
    const std::string& entry = debugLogRing()[0];
    const std::string message = "switch(CM::intLayNameNunCM )でエラー発生 (AnsiString)CM::intLayNameNun=0";
    // Only the end of the entry is compared, as other text may stand before the message. The
    // length is asserted first because the unsigned subtraction below would wrap for a shorter
    // entry and make substr throw.
    ASSERT_GE(entry.size(), message.size());
    EXPECT_EQ(entry.substr(entry.size() - message.size()), message);
}

TEST_F(LayerFileTest, AFolderOfThatNameCountsAsMissing) {
    readFile1("LAYNAM_3=three\n");
    // The path exists but is no file, so it must take the branch that restores the defaults,
    // without the message that a file failing to open would bring.
    std::filesystem::create_directory(folder.file("folder.jwf"));
    CM::strLayFile1 = folder.file("folder.jwf");
    fcReadLayName();
    expectTable({});
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(LayerFileTest, AFileThatCannotBeOpenedShowsTheMessageAndChangesNothing) {
    readFile1("LAYNAM_3=three\n");
    // Built only after readFile1, which both fills row 3 through the real store and sets the path
    // that is to be blocked. The next read then uses the same path, and only the failed open
    // differs.
    UnopenableFileStore locked(CM::strLayFile1);
    services().files = &locked;
    fcReadLayName();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], "レイヤ名ファイルErrorだよ。" + CM::strLayFile1);
    expectTable({{3, {"three"}}});
}

TEST_F(LayerFileTest, AFileOverTheSizeCapIsTreatedAsUnreadable) {
    readFile1("LAYNAM_3=three\n");
    // Sparse files: the size costs no writing.
    folder.write("big.jwf", "LAYNAM_5=five\n");
    // One byte over the limit must refuse the file as a whole: group 5 is named at its very start,
    // yet its row must not appear.
    std::filesystem::resize_file(folder.file("big.jwf"), kLayerFileMaxBytes + 1);
    CM::strLayFile2 = folder.file("big.jwf");
    CM::intLayNameNun = 2;
    fcReadLayName();
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{"レイヤ名ファイルErrorだよ。" + CM::strLayFile2});
    expectTable({{3, {"three"}}});

    // A file of exactly the limit is still read. The message count stays at 1 from the refused
    // read, and the zero bytes that pad the file set no rows.
    std::filesystem::resize_file(folder.file("big.jwf"), kLayerFileMaxBytes);
    fcReadLayName();
    EXPECT_EQ(dialogs.messages.size(), 1u);
    expectTable({{3, {"three"}}, {5, {"five"}}});
}

TEST_F(LayerFileTest, AnExceptionEndsTheReadingKeepsEarlierRowsAndIsShown) {
    folder.write("names.jwf", "LAYNAM_1=one\nLAYNAM_2=two\nLAYNAM_3=three\n");
    int stored = 0;
    // The callback gets one parsed line at a time and stores it itself. The throw on the second
    // call comes before setRow, so row 2 keeps its defaults. A count of 2 shows that the third
    // line is not delivered, and the exception's text ends up in the error dialog instead of
    // leaving the function.
    readLayerNameFile(folder.file("names.jwf"), [&](LayerNameLine&& line) {
        if (++stored == 2) throw std::runtime_error("broken row");
        layerNameTable().setRow(line.group, std::move(line.row));
    });
    EXPECT_EQ(stored, 2);
    expectTable({{1, {"one"}}});
    EXPECT_EQ(dialogs.errors, std::vector<std::string>{"broken row"});
}

TEST_F(LayerFileTest, JunkBytesAndHugeLinesNeitherCrashNorHideLaterLines) {
    std::string junk;
    // The bytes look random but are the same on every run, so a failure can be repeated. The
    // unsigned product may wrap without harm, because 256 divides the range it wraps at.
    for (unsigned i = 0; i < 3'000'000; ++i) junk += static_cast<char>((i * 7919u + i / 13u) % 256u);
    // A lead byte of a double-byte character as the last byte of a chunk splits it; no harm done.
    const std::string splitLead = "LAYNAM_9=" + repeat('b', kLayerFileChunkBytes - 10) + "\x83\x5C,x\n";
    // The line ends around the junk and the long run of "z" let the LAYNAM lines start at the
    // beginning of a line. The roughly 5 MB in total must stay within kLayerFileMaxBytes, or the
    // file would be refused with a message.
    readFile1(junk + "\n" + repeat('z', 2'000'000) + "\nLAYNAM_C=after junk\n" + splitLead);
    EXPECT_EQ(fcstrL(12, 0), "after junk");
    // 9 prefix bytes, 1013 times "b" and the lead byte 0x83 fill the 1023 bytes of the chunk. The
    // name therefore ends in a lone 0x83, and the rest, starting with 0x5C, is read as a separate
    // line that names no group.
    EXPECT_EQ(fcstrL(9, 0), repeat('b', kLayerFileChunkBytes - 10) + "\x83");
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(LayerFileTest, ARegisteredDrawingGivesAllItsNamesWhateverTheFileIsCalled) {
    jww::Drawing d;
    for (int g = 0; g < 16; ++g) {
        // Layer l of the drawing lands in entry l + 1 of its group's row, as entry 0 holds the
        // group's name. So entry 16 is layer F, and the layer 7 emptied below shows up as entry 8.
        for (int l = 0; l < 16; ++l) d.layer(g, l) = jww::wide(u"層" + std::u16string(1, u"0123456789ABCDEF"[l]));
        d.groups[g] = jww::narrow("群" + std::to_string(g));
    }
    d.layer(2, 7) = jww::wide(u"");  // empty in the drawing, empty in the table
    // Content decides: a drawing under any name, a settings file even when named .jww.
    folder.write("drawing.jwf", d.bytes());
    folder.write("settings.jww", "LAYNAM_4=four,f0\r\n");
    CM::intLayNameNun = 1;
    CM::strLayFile1 = folder.file("drawing.jwf");
    fcReadLayName();
    for (int g = 0; g < 16; ++g) {
        EXPECT_EQ(layerNameTable().entry(g, 0), "群" + std::to_string(g));
        EXPECT_EQ(layerNameTable().entry(g, 16), "層F");
    }
    EXPECT_EQ(layerNameTable().entry(2, 8), "");
    EXPECT_EQ(layerNameTable().entry(2, 9), "層8");

    CM::strLayFile1 = folder.file("settings.jww");
    fcReadLayName();
    EXPECT_EQ(layerNameTable().entry(4, 0), "four");
    EXPECT_EQ(layerNameTable().entry(4, 1), "f0");
    EXPECT_EQ(layerNameTable().entry(5, 0), "群5") << "rows the settings file does not name keep the drawing's";
}

TEST_F(LayerFileTest, ADrawingThatDoesNotReadChangesNothingAndSaysWhyInTheRing) {
    folder.write("names.jwf", "LAYNAM_3=three\n");
    CM::intLayNameNun = 1;
    CM::strLayFile1 = folder.file("names.jwf");
    fcReadLayName();
    jww::Drawing d;
    d.version = 800;
    folder.write("future.jww", d.bytes());
    // A valid drawing cut off after 2000 bytes, so that reading starts well and then runs out of
    // data, unlike the other file, which is complete but carries another version number.
    folder.write("cut.jww", jww::Drawing().bytes().substr(0, 2000));
    for (const char* name : {"future.jww", "cut.jww"}) {
        CM::strLayFile1 = folder.file(name);
        fcReadLayName();
        // Row 3 was read once before the loop, so this also shows that the first failed drawing
        // left nothing behind for the second.
        expectTable({{3, {"three"}}});
        // The newest ring entry must contain the file's name, which ties it to this round of the
        // loop and not to the previous one.
        EXPECT_NE(debugLogRing()[debugLogIndex()].find(name),
                  std::string::npos);
    }
    EXPECT_TRUE(dialogs.messages.empty());
}
